#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <memory>

class QFileSystemWatcher;
class WebSocketClient;

// Tells the sync engine when another computer stored a new version of a document. With Google
// Drive it keeps a web socket to the notification service: it registers this computer under the
// signed-in user, relays the engine's notices and turns the service's into dataUpdated. With a
// shared folder it watches the folder and turns changed document versions into dataUpdated.
class Notifier : public QObject
{
    Q_OBJECT

public:
    // The numbers are what the status signal carries.
    enum CONNECTION_STATUS {
        CONNECTING = 0,
        CONNECTED = 1,
        ERROR = 2,
        DISCONNECTED = 3,
    };

    // Each disconnection in a row waits one more unit before the next attempt, up to this many.
    static constexpr int c_reconnectUnit = 15000;
    static constexpr int c_maxReconnectUnits = 240;
    // A folder is checked this long after it changed, when the writer has likely finished.
    static constexpr int c_folderCheckDelay = 1000;
    // The service sends short notices and client lists; anything longer is not from it.
    static constexpr qint64 c_maxMessageSize = 1024 * 1024;
    // Received frames are logged up to this many characters.
    static constexpr int c_maxLoggedMessage = 1000;
    // A server that takes the connection but does not finish the opening handshake within this
    // time is left, and tried again later like a lost connection.
    static constexpr int c_handshakeTimeOut = 30000;
    // A folder that goes away or has another in its place (a share unmounted, or mounted again)
    // may send no event at all: which folder the path names is looked at this often.
    static constexpr int c_folderLookInterval = 1000;

    explicit Notifier(QObject *parent = nullptr);
    ~Notifier() override;

    // Starts the mode of the target ("GoogleDrive", "LocalFolder"; any other name: none), ending
    // the mode of another target first.
    void initialize(QString target);
    // Reads the signed-in user's identity from the stored sign-in.
    void updateID();
    void close();
    // Asks the service for the list of this user's computers.
    void update();
    static QString getType();

    // Folder changes are handled only while listening; the engine switches it off while it works.
    void setListening(bool listening);
    bool isListening() const { return m_listening; }

    QString target() const { return m_target; }
    QString userId() const { return m_userId; }
    bool isConnected() const { return m_connected; }
    int reconnectCount() const { return m_reconnectCount; }
    // The wait before the next connection attempt after this many disconnections in a row.
    static int reconnectDelayAfter(int disconnections, int unit);
    int reconnectDelay() const { return reconnectDelayAfter(m_reconnectCount, m_reconnectUnit); }
    // Tests shorten the reconnection unit and the folder check delay.
    void setReconnectUnit(int milliseconds) { m_reconnectUnit = milliseconds; }
    void setFolderCheckDelay(int milliseconds) { m_folderCheckDelay = milliseconds; }
    void setHandshakeTimeOut(int milliseconds) { m_handshakeTimeOut = milliseconds; }
    // The folder being watched; empty outside folder mode.
    QString watchedFolder() const;

signals:
    void status(Notifier::CONNECTION_STATUS status);
    // The plain name of a document, or the remote name of one of its versions.
    void dataUpdated(QString content);
    void clientList(QList<QMap<QString, QString>> clients);

public slots:
    void notify(QString content);
    // `error` is a QAbstractSocket::SocketError.
    void onError(int error);
    void onConnected();
    void onDisconnected();
    void onReceived(QString message);
    void onDirectoryChanged(const QString &path);

private:
    void connectToServer();
    void handshakeTimedOut();
    void watchFolder(const QString &folder);
    // A document version in the folder as a check last saw it. Changes are told by what the files
    // are, never by their times against this computer's clock: the clocks of the computers differ,
    // and a file may keep the time another computer gave it.
    struct FileStamp
    {
        qint64 modified = 0;
        qint64 size = 0;
        bool operator==(const FileStamp &other) const { return modified == other.modified && size == other.size; }
    };
    using FolderFiles = QHash<QString, FileStamp>;
    struct FolderScan
    {
        FolderFiles files;
        // Which documents have a version that is new or changed; without files to compare with,
        // which have a version at all.
        bool history = false;
        bool snippets = false;
    };
    // On any thread.
    static FolderScan scanFolder(const QString &path, const FolderFiles *known);
    // Reads what the folder holds before any change is checked against it, on the scan thread.
    void takeBaseline();
    void baselineTaken(const QString &path, quint64 generation, const FolderScan &scan);
    // Scans the folder on a thread of its own; folderScanned reports what changed.
    void checkFolder(const QString &path);
    void folderScanned(const QString &path, quint64 generation, const FolderScan &scan);
    // Which folder the path names, as a device and inode; none while it names no folder.
    struct FolderIdentity
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FolderIdentity &other) const
        {
            return exists == other.exists && device == other.device && inode == other.inode;
        }
    };
    static FolderIdentity identityOf(const QString &folder);
    // Looks, on the scan thread, which folder the path names now.
    void lookAtFolder();
    // A folder back, or another in the old one's place, is watched again, and what it holds is
    // merged at once: the computer's own changes made meanwhile, the others' stored meanwhile.
    void folderLooked(const QString &path, const FolderIdentity &identity);
    void folderBack();
    void send(const QJsonObject &message);
    void ignore(const QString &reason);

    QPointer<QFileSystemWatcher> m_watcher;
    QString m_folder;
    // Made when first needed, from the network library, which loads then; null when it cannot.
    WebSocketClient *socket();
    std::unique_ptr<WebSocketClient> m_socket;
    QString m_userId;
    bool m_connected = false;
    qint32 m_reconnectCount = 0;
    QString m_target;
    // The versions the last scan found, and which watch they belong to: a scan of an earlier
    // watch, also of the same folder, must not stand for this one's.
    FolderFiles m_known;
    quint64 m_watchGeneration = 0;
    bool m_baselinePending = false;
    // A change noticed before the baseline was read may be in it.
    bool m_changedBeforeBaseline = false;
    bool m_listening = true;
    // A change arrived while not listening: it is checked once listening again, or another
    // computer's version stored meanwhile would wait for the next change, maybe for hours.
    bool m_missedChange = false;
    bool m_missedFolderBack = false;
    // The folder the watch was set up on.
    FolderIdentity m_watchedFolder;
    QTimer m_folderLook;
    bool m_looking = false;
    // One check covers every change before it: a check is scheduled or a scan runs, and a change
    // during the scan asks for one more.
    bool m_checkScheduled = false;
    bool m_scanning = false;
    bool m_changedWhileScanning = false;
    QThreadPool m_scanPool;
    int m_reconnectUnit = c_reconnectUnit;
    int m_folderCheckDelay = c_folderCheckDelay;
    int m_handshakeTimeOut = c_handshakeTimeOut;
    QTimer m_handshakeTimer;
    // Set from the start of a connection attempt until it connected or was seen to end.
    bool m_attemptOpen = false;
};
