#include "clipboard/clipboardsaver.h"

#include "clipboard/clipboardlistener.h"
#include "clipboard/clipboardownerwatch.h"
#include "clipboard/clipboardtools.h"
#include "clipboard/x11clipboardreader.h"
#include "platform/pastetiming.h"

#include <QClipboard>
#include <QDebug>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <memory>
#include <utility>

ClipboardSaver::ClipboardSaver(QObject *parent)
    : QObject(parent)
    , m_limit(new QTimer(this))
    , m_silence(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        giveUp(QStringLiteral("did not give its whole content within %1 ms").arg(PasteTiming::ClipboardSaveLimit));
    });
    // Often enough that the snippet is not felt to wait beyond the silence.
    m_silence->setInterval(PasteTiming::OwnerSilence / 10);
    connect(m_silence, &QTimer::timeout, this, &ClipboardSaver::checkSilence);
}

ClipboardSaver *ClipboardSaver::shared()
{
    static QPointer<ClipboardSaver> saver;
    if (!saver)
        saver = new ClipboardSaver(QCoreApplication::instance());
    return saver;
}

X11ClipboardReader *ClipboardSaver::reader()
{
    if (!m_readerMade) {
        m_readerMade = true;
        m_reader = X11ClipboardReader::create(
            this, [this](std::unique_ptr<QMimeData> read, X11ClipboardReader::Outcome outcome, quint32) {
                readFinished(std::move(read), outcome);
            });
        if (m_reader)
            m_ownerWatch = ClipboardOwnerWatch::create(this);
        // Queued: the watch also reports from inside the saver's own catch-up.
        if (m_ownerWatch)
            connect(m_ownerWatch, &ClipboardOwnerWatch::changed, this, &ClipboardSaver::takeNewerContent,
                    Qt::QueuedConnection);
    }
    return m_reader;
}

quint64 ClipboardSaver::ownerChanges()
{
    if (!m_ownerWatch)
        return 0;
    m_ownerWatch->catchUp();
    return m_ownerWatch->changes();
}

bool ClipboardSaver::takeNewerContent()
{
    const quint64 changes = ownerChanges();
    if (!m_done || changes == m_changes)
        return false;
    // What is still to come from the owner before would belong to content the user has replaced,
    // and the requests that remain would go to the new owner.
    m_changes = changes;
    m_reader->cancel();
    m_waitingForListener = false;
    m_partial.reset();
    if (m_reader->ownContentIsCurrent())
        finish(ClipboardTools::saveClipboard());
    else
        takeContent();
    return true;
}

void ClipboardSaver::save(std::function<void(std::unique_ptr<QMimeData> saved)> done)
{
    cancel();
    // Through the toolkit, each format of another client's content would be asked for with a wait
    // of seconds, however long its owner kept silent.
    if (!reader() || m_reader->ownContentIsCurrent()) {
        done(ClipboardTools::saveClipboard());
        return;
    }
    m_done = std::move(done);
    m_limit->start(PasteTiming::ClipboardSaveLimit);
    m_silence->start();
    m_changes = ownerChanges();
    takeContent();
}

bool ClipboardSaver::holds(const QMimeData *data)
{
    if (!data || QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard) != data)
        return false;
    return !reader() || m_reader->ownContentIsCurrent();
}

void ClipboardSaver::takeContent()
{
    if (ClipboardListener *listener = ClipboardListener::ofHistory()) {
        // Asked again while it still answers the history's read, a slow owner seemed not to answer.
        const ClipboardListener::Reading reading = listener->currentReading();
        if (reading.data) {
            std::unique_ptr<QMimeData> copy = ClipboardTools::copyOf(reading.data.get());
            if (reading.leftOut.isEmpty()) {
                finish(std::move(copy));
                return;
            }
            m_partial = std::move(copy);
            m_reader->readFormats(reading.leftOut);
            return;
        }
        if (listener->readingCurrent()) {
            waitForListener(listener);
            return;
        }
    }
    if (!ClipboardListener::clipboardAnswers()) {
        qWarning() << "The clipboard's owner does not answer; it is not put back.";
        finish(nullptr);
        return;
    }
    m_reader->start(-1, X11ClipboardReader::Contents::Everything);
}

void ClipboardSaver::waitForListener(ClipboardListener *listener)
{
    if (m_listener != listener) {
        if (m_listener)
            disconnect(m_listener, nullptr, this, nullptr);
        m_listener = listener;
        connect(listener, &ClipboardListener::readDone, this, &ClipboardSaver::listenerDone, Qt::QueuedConnection);
        connect(listener, &QObject::destroyed, this, &ClipboardSaver::listenerDone, Qt::QueuedConnection);
    }
    m_waitingForListener = true;
}

void ClipboardSaver::listenerDone()
{
    if (std::exchange(m_waitingForListener, false))
        takeContent();
}

void ClipboardSaver::readFinished(std::unique_ptr<QMimeData> read, int outcome)
{
    if (outcome == X11ClipboardReader::Unanswered) {
        qWarning() << "The clipboard's owner does not answer; it is not put back.";
        finish(nullptr);
        return;
    }
    finish(withPartial(std::move(read)));
}

std::unique_ptr<QMimeData> ClipboardSaver::withPartial(std::unique_ptr<QMimeData> read)
{
    std::unique_ptr<QMimeData> partial = std::move(m_partial);
    if (!partial)
        return read;
    if (read) {
        for (const QString &format : read->formats())
            partial->setData(format, read->data(format));
    }
    return partial;
}

void ClipboardSaver::checkSilence()
{
    const bool listener = m_waitingForListener && m_listener;
    const qint64 silence = listener ? m_listener->readSilence() : m_reader ? m_reader->silence() : 0;
    // Taking what came may have ended the save.
    if (m_done && silence >= PasteTiming::OwnerSilence)
        giveUp(QStringLiteral("did not answer for %1 ms").arg(silence));
}

void ClipboardSaver::giveUp(const QString &why)
{
    const bool listener = m_waitingForListener && m_listener;
    std::unique_ptr<QMimeData> saved = withPartial(listener ? m_listener->readSoFar()
                                                   : m_reader && m_reader->busy() ? m_reader->readSoFar()
                                                   : nullptr);
    if (saved && saved->formats().isEmpty())
        saved.reset();
    const QStringList unread = !listener && m_reader ? m_reader->unread() : QStringList();
    qWarning().noquote() << QStringLiteral("The clipboard's owner %1; %2.%3")
                                .arg(why, saved ? QStringLiteral("what it gave is put back")
                                                : QStringLiteral("it is not put back"),
                                     unread.isEmpty() ? QString() : " Not given: " + unread.join(", "));
    const std::function<void(std::unique_ptr<QMimeData>)> done = std::exchange(m_done, nullptr);
    cancel();
    if (done)
        done(std::move(saved));
}

void ClipboardSaver::cancel()
{
    m_limit->stop();
    m_silence->stop();
    m_waitingForListener = false;
    if (m_reader)
        m_reader->cancel();
    m_partial.reset();
    m_done = nullptr;
}

void ClipboardSaver::finish(std::unique_ptr<QMimeData> saved)
{
    if (takeNewerContent())
        return;
    m_limit->stop();
    m_silence->stop();
    const std::function<void(std::unique_ptr<QMimeData>)> done = std::exchange(m_done, nullptr);
    if (done)
        done(std::move(saved));
}
