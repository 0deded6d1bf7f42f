#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ClipboardListener;
class ClipboardOwnerWatch;
class QMimeData;
class QTimer;
class X11ClipboardReader;

// Saves the whole clipboard before the program writes over it for a moment, and never blocks on
// another application for it: content of this process is copied at once; another client's is taken
// from the history's reading of it while the clipboard has had no other owner since, the formats
// the history does not keep asked for after that reading, and otherwise read without blocking. An
// owner is waited for PasteTiming::ClipboardSaveLimit at most, and no longer than
// PasteTiming::OwnerSilence for one answer; what it has given whole by then is what is saved. Content
// another client puts on the clipboard during the save is the user's newer copy: it is saved instead.
class ClipboardSaver : public QObject
{
    Q_OBJECT

public:
    explicit ClipboardSaver(QObject *parent);
    // The program's one saver, made with the application, which its X connection must not outlive.
    static ClipboardSaver *shared();

    // done receives the saved content, or null when it could not be saved whole. It runs at once
    // when there is nothing to wait for.
    void save(std::function<void(std::unique_ptr<QMimeData> saved)> done);
    // Forgets a save in progress; its done never runs.
    void cancel();
    // Whether the clipboard still holds data, which this program put there. The X server is asked
    // who owns it: the toolkit believes it does until it has handled the notice that another client
    // took it.
    bool holds(const QMimeData *data);

private:
    X11ClipboardReader *reader();
    quint64 ownerChanges();
    bool takeNewerContent();
    void takeContent();
    void waitForListener(ClipboardListener *listener);
    void listenerDone();
    void readFinished(std::unique_ptr<QMimeData> read, int outcome);
    // The history's reading, if any, with what was read laid over it.
    std::unique_ptr<QMimeData> withPartial(std::unique_ptr<QMimeData> read);
    void checkSilence();
    // Saves what the owner has given so far; why says what it did not do.
    void giveUp(const QString &why);
    void finish(std::unique_ptr<QMimeData> saved);

    X11ClipboardReader *m_reader = nullptr;
    bool m_readerMade = false;
    ClipboardOwnerWatch *m_ownerWatch = nullptr;
    // The owner changes counted when the content being saved was first asked for.
    quint64 m_changes = 0;
    QPointer<ClipboardListener> m_listener;
    bool m_waitingForListener = false;
    QTimer *m_limit;
    QTimer *m_silence;
    // The history's reading, while the formats it left out are read.
    std::unique_ptr<QMimeData> m_partial;
    std::function<void(std::unique_ptr<QMimeData> saved)> m_done;
};
