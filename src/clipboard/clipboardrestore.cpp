#include "clipboard/clipboardrestore.h"

#include "clipboard/clipboardlistener.h"
#include "clipboard/clipboardsaver.h"
#include "platform/pastetiming.h"
#include "platform/platformbackend.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

ClipboardRestore::ClipboardRestore(QObject *parent)
    : QObject(parent)
    , m_saver(ClipboardSaver::shared())
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ClipboardRestore::restoreWhenIdle);
    connect(PlatformBackend::instance(), &PlatformBackend::frontTookClipboardText, this, &ClipboardRestore::taken);
}

ClipboardRestore::~ClipboardRestore() = default;

ClipboardRestore *ClipboardRestore::shared()
{
    static QPointer<ClipboardRestore> restore;
    if (!restore)
        restore = new ClipboardRestore(QCoreApplication::instance());
    return restore;
}

bool ClipboardRestore::pending()
{
    return m_pending && m_saver->holds(m_pasted);
}

void ClipboardRestore::saved(std::unique_ptr<QMimeData> content)
{
    if (pending())
        return;
    m_saved = std::move(content);
    m_pending = true;
    m_untaken = 0;
    m_timer->stop();
}

void ClipboardRestore::forget()
{
    m_saved.reset();
    m_pending = false;
    m_untaken = 0;
    m_timer->stop();
}

void ClipboardRestore::pasted(const QMimeData *pasted)
{
    m_pasted = pasted;
    ++m_untaken;
    m_timer->start(PasteTiming::SnippetTakeLimit);
}

void ClipboardRestore::notPasted(const QMimeData *onClipboard)
{
    m_pasted = onClipboard;
    if (m_untaken == 0)
        restore();
}

void ClipboardRestore::whenTaken(std::function<void()> next)
{
    if (!m_waiting.isEmpty() || (m_untaken > 0 && pending()))
        m_waiting.append(std::move(next));
    else
        next();
}

void ClipboardRestore::taken()
{
    if (!m_pending)
        return;
    // A busy application asks late: the request of an earlier paste may come after a later one.
    if (m_untaken > 0)
        --m_untaken;
    if (m_untaken == 0) {
        m_timer->start(PasteTiming::SnippetTaken);
        emit pastesTaken();
        runWaiting();
    }
}

bool ClipboardRestore::runWaiting()
{
    if (m_waiting.isEmpty())
        return false;
    // One at a time: each text waits until the one pasted before it has been taken.
    m_untaken = 0;
    while (!m_waiting.isEmpty() && m_untaken == 0)
        m_waiting.takeFirst()();
    return true;
}

void ClipboardRestore::restoreWhenIdle()
{
    // Never asked for: what waited for it goes on.
    if (runWaiting())
        return;
    if (m_putOff && m_putOff()) {
        m_timer->start(PasteTiming::SnippetTaken);
        return;
    }
    restore();
}

void ClipboardRestore::restore()
{
    m_pending = false;
    m_untaken = 0;
    std::unique_ptr<QMimeData> saved = std::move(m_saved);
    // Only our own text is taken back; what was there before is not a new copy of the user's.
    if (!saved || !m_saver->holds(m_pasted))
        return;
    ClipboardListener::ignoreOwnData(saved.get());
    QGuiApplication::clipboard()->setMimeData(saved.release(), QClipboard::Clipboard);
}
