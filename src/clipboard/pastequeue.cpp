#include "clipboard/pastequeue.h"

namespace {

const QString QueuedTextFormat = QStringLiteral("text/plain");
const QString QueuedUtf8Format = QStringLiteral("text/plain;charset=utf-8");

} // namespace

PasteQueue::PasteQueue(const QString &text)
    : m_texts{text}
{
}

void PasteQueue::append(const QString &text)
{
    m_texts.append(text);
}

void PasteQueue::dropLast()
{
    if (m_texts.size() > 1)
        m_texts.removeLast();
}

bool PasteQueue::serveNext()
{
    // Asked for more often than pasted, it gives the last one again.
    if (m_served >= m_texts.size())
        return false;
    return ++m_served > 1;
}

QString PasteQueue::current() const
{
    return m_texts.at(qBound(qsizetype(0), m_served - 1, m_texts.size() - 1));
}

QStringList PasteQueue::formats() const
{
    return {QueuedTextFormat, QueuedUtf8Format};
}

QVariant PasteQueue::retrieveData(const QString &format, QMetaType type) const
{
    if (format != QueuedTextFormat && format != QueuedUtf8Format)
        return {};
    if (type.id() == QMetaType::QString)
        return current();
    return current().toUtf8();
}
