#include "clipboard/clipboardrestore.h"

#include "clipboard/clipboardlistener.h"
#include "clipboard/clipboardsaver.h"
#include "clipboard/pastequeue.h"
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
    PlatformBackend *backend = PlatformBackend::instance();
    // Direct: the toolkit answers that request once this returns.
    connect(backend, &PlatformBackend::frontAsksForClipboardText, this, &ClipboardRestore::asked, Qt::DirectConnection);
    connect(backend, &PlatformBackend::frontTookClipboardText, this, &ClipboardRestore::taken);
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

void ClipboardRestore::put(const QString &text, bool selectionToo)
{
    if (selectionToo) {
        auto *selection = new QMimeData;
        selection->setText(text);
        QGuiApplication::clipboard()->setMimeData(selection, QClipboard::Selection);
        m_selection = selection;
    }
    if (pending()) {
        m_pasted->append(text);
        return;
    }
    ClipboardListener::ignoreOwnText(text);
    auto *queue = new PasteQueue(text);
    QGuiApplication::clipboard()->setMimeData(queue, QClipboard::Clipboard);
    m_pasted = queue;
}

void ClipboardRestore::pasted()
{
    ++m_untaken;
    m_timer->start(PasteTiming::SnippetTakeLimit);
}

void ClipboardRestore::notPasted()
{
    if (m_pasted && m_pasted->size() > 1)
        m_pasted->dropLast();
    else if (m_untaken == 0)
        restore();
}

void ClipboardRestore::asked()
{
    // What the clipboard gives changes without a write: the history is told, or it would record it.
    if (m_pasted && m_saver->holds(m_pasted) && m_pasted->serveNext())
        ClipboardListener::ignoreOwnText(m_pasted->current());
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
    }
}

void ClipboardRestore::restoreWhenIdle()
{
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
    // What the user had selected lost its selection when the text took it: none is left, as in any
    // application where the selection is gone.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_selection && clipboard->ownsSelection() && clipboard->mimeData(QClipboard::Selection) == m_selection)
        clipboard->clear(QClipboard::Selection);
    std::unique_ptr<QMimeData> saved = std::move(m_saved);
    // Only our own text is taken back; what was there before is not a new copy of the user's.
    if (!saved || !m_saver->holds(m_pasted))
        return;
    ClipboardListener::ignoreOwnData(saved.get());
    QGuiApplication::clipboard()->setMimeData(saved.release(), QClipboard::Clipboard);
}
