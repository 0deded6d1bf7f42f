// Two or three computers share one sync folder: each has its own engine, history and snippets, and
// its own data files. The settings store is one per process, so each computer's turn starts by
// pointing the document paths and add rules at that computer.
#include "sync/synctestsupport.h"

#include "historytestsupport.h"
#include "history/historyfilereading.h"
#include "oauth/o2google.h"
#include "oauth/referencecipher.h"
#include "snippets/snippetmodel.h"
#include "sync/drivestandin.h"
#include "sync/notifier.h"
#include "googledrivetestsupport.h"
#include "websocketstandin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

using namespace SyncTest;

namespace {

struct SyncedComputer
{
    QString dataFolder;
    Sync *engine = nullptr;
    HistoryItemModel *history = nullptr;
    SnippetModel *snippets = nullptr;
    int keepItems = 20;
    int passesEnded = 0;
    int uploads = 0;
    QString lastStatus;
};

QStandardItem *snippetGroup(const QString &title)
{
    auto *group = new QStandardItem(title);
    group->setData(QUuid::createUuid(), IdRole);
    group->setData(QDateTime::currentDateTime(), TimeRole);
    return group;
}

QStandardItem *snippet(const QString &title, const QString &text)
{
    auto *item = new QStandardItem(title);
    item->setData(text, TextRole);
    item->setData(QUuid::createUuid(), IdRole);
    item->setData(QDateTime::currentDateTime(), TimeRole);
    return item;
}

// Each row as every computer must hold it: text, marks and id.
QStringList rowsOf(const HistoryItemModel &history)
{
    QStringList rows;
    for (int row = 0; row < history.rowCount(); ++row) {
        const QStandardItem *item = history.item(row);
        rows.append(QString("%1 removed=%2 locked=%3 pinned=%4 %5")
                        .arg(item->data(TextRole).toString())
                        .arg(item->data(RemovedRole).toBool())
                        .arg(item->data(LockedRole).toBool())
                        .arg(item->data(Qt::CheckStateRole).toBool())
                        .arg(item->data(IdRole).toUuid().toString()));
    }
    return rows;
}

// Each group and snippet as every computer must hold it.
QStringList snippetRows(const SnippetModel &model)
{
    QStringList rows;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QStandardItem *group = model.item(g);
        rows.append(group->data(Qt::DisplayRole).toString() + " " + group->data(IdRole).toUuid().toString());
        for (int s = 0; s < group->rowCount(); ++s) {
            const QStandardItem *item = group->child(s);
            rows.append("  " + item->data(Qt::DisplayRole).toString() + ": " + item->data(TextRole).toString() + " "
                        + item->data(IdRole).toUuid().toString());
        }
    }
    return rows;
}

QStringList snippetTexts(const SnippetModel &model)
{
    QStringList result;
    for (int g = 0; g < model.rowCount(); ++g) {
        for (int s = 0; s < model.item(g)->rowCount(); ++s)
            result.append(model.item(g)->child(s)->data(TextRole).toString());
    }
    return result;
}

} // namespace

class TestSyncTwoComputers : public QObject
{
    Q_OBJECT

    QObject m_owner;
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_shared;
    SyncedComputer m_a;
    // The process-wide models belong to this computer, so change notices and syncAll reach it.
    SyncedComputer m_b;
    SyncedComputer m_c;

    void setUp(SyncedComputer &computer, const QString &name, bool encrypt, const QString &passphrase)
    {
        computer.dataFolder = m_root->filePath(name);
        QDir().mkpath(computer.dataFolder);
        computer.engine->initialize("LocalFolder", ReportState, settingsMap(m_shared, encrypt, passphrase));
        computer.engine->setQueueDelay(50);
        computer.keepItems = 20;
        computer.history->clear();
        computer.history->lastDownloadId.clear();
        computer.snippets->clear();
        computer.snippets->removedItems.clear();
        computer.snippets->lastDownloadId.clear();
    }

    void use(const SyncedComputer &computer)
    {
        QSettings settings = Utils::settings();
        settings.setValue("HistoryFilePath", computer.dataFolder + "/History.json");
        settings.setValue("SnippetFilePath", computer.dataFolder + "/Snippets.json");
        settings.setValue("KeepItems", QString::number(computer.keepItems));
    }

    // Lets the computer's queue run (the debounce timer starts it) until its pass has ended.
    static bool waitForPass(SyncedComputer &computer, int passesBefore)
    {
        return QTest::qWaitFor(
            [&] {
                return computer.passesEnded > passesBefore && !computer.engine->queueTimer()->isActive()
                    && computer.engine->queue().isEmpty() && !computer.engine->isOperationInFlight();
            },
            10000);
    }

    // A change on the computer: its documents are saved and handed to its engine, as on a copy.
    bool saveAndSync(SyncedComputer &computer)
    {
        use(computer);
        const int before = computer.passesEnded;
        computer.history->save(true);
        computer.snippets->save(true, nullptr);
        return waitForPass(computer, before);
    }

    // What a change notice or the tray's sync does: a merge of both documents.
    bool mergeBoth(SyncedComputer &computer)
    {
        use(computer);
        const int before = computer.passesEnded;
        computer.engine->sync(SyncFile::History, computer.history, BothWays);
        computer.engine->sync(SyncFile::Snippets, computer.snippets, BothWays);
        return waitForPass(computer, before);
    }

    // A copies a text; B merges it by itself, on a change notice, and nothing else.
    bool copyOnAReachesB(const QString &text)
    {
        // B's pass must wait until A's has ended and the documents are B's again.
        m_b.engine->setQueueDelay(1000);
        use(m_a);
        m_a.history->addItem(HistoryTest::textItem(text, QDateTime::currentDateTime()));
        const int before = m_b.passesEnded;
        if (!saveAndSync(m_a))
            return false;
        use(m_b);
        return waitForPass(m_b, before) && HistoryTest::texts(*m_b.history) == QStringList{text};
    }

    QStringList sharedFiles(const QString &prefix) const
    {
        return QDir(m_shared).entryList({prefix + "#*.json"}, QDir::Files, QDir::Time);
    }

    // The newest stored version of a document, read with a decoder of the test's own.
    QByteArray newestVersion(const QString &prefix, const QString &passphrase = QString()) const
    {
        const QStringList files = sharedFiles(prefix);
        if (files.isEmpty())
            return QByteArray();
        QByteArray stored = readFile(m_shared + "/" + files.first());
        if (stored.startsWith("|ENCRYPTED|")) {
            QByteArray compressed;
            if (!ReferenceCipher::decrypt(ReferenceCipher::passphraseKey(passphrase), stored.mid(11), &compressed))
                return QByteArray();
            stored = compressed;
        }
        return qUncompress(stored);
    }

private slots:
    void initTestCase()
    {
        // Read when the engines build their Google Drive targets.
        qputenv("KESTOVAN_GOOGLE_CLIENT_ID", "two-computers.apps.example");
        qputenv("KESTOVAN_GOOGLE_CLIENT_SECRET", "two-computers-secret");
        for (SyncedComputer *computer : {&m_a, &m_b, &m_c}) {
            computer->engine = new Sync(&m_owner);
            connect(computer->engine, &Sync::syncStatus, this, [computer](SyncStatus status, QString text) {
                if (status != SyncStatus::Busy)
                    ++computer->passesEnded;
                computer->lastStatus = text;
            });
            connect(computer->engine, &Sync::contentUploaded, this, [computer] { ++computer->uploads; });
        }
        m_a.history = new HistoryItemModel(&m_owner, m_a.engine);
        m_a.snippets = new SnippetModel(&m_owner, m_a.engine);
        m_c.history = new HistoryItemModel(&m_owner, m_c.engine);
        m_c.snippets = new SnippetModel(&m_owner, m_c.engine);
        HistoryItemModel::initialize(&m_owner, m_b.engine, nullptr);
        SnippetModel::initialize(&m_owner, m_b.engine);
        m_b.history = HistoryItemModel::instance();
        m_b.snippets = SnippetModel::instance();

        // The snippet model keeps a daily backup in the data folder.
        QDir().mkpath(Utils::dataPath() + "/backups");
        QSettings settings = Utils::settings();
        settings.setValue("IgnoreSize", "4");
        settings.setValue("IgnoreLength", "3");
        settings.setValue("IncludeImages", true);
    }

    void init()
    {
        SyncLogDialog::c_log.clear();
        m_root = std::make_unique<QTemporaryDir>();
        m_shared = m_root->filePath("shared");
        QDir().mkpath(m_shared);
        setUp(m_a, "a", false, QString());
        setUp(m_b, "b", false, QString());
        setUp(m_c, "c", false, QString());
    }

    void testChangesReachTheOtherComputerBothWays();
    void testEncryptedFolderConverges();
    void testChangeNoticesStartAMerge();
    void testSharedFolderChangeReachesTheOtherComputerByItself();
    void testSharedFolderChangeReachesAComputerWhateverTheClocks_data();
    void testSharedFolderChangeReachesAComputerWhateverTheClocks();
    void testDriveChangeReachesTheOtherComputerThroughANotice();
    void testSnippetChangesOfOneSecondConverge_data();
    void testSnippetChangesOfOneSecondConverge();
    void testDifferentKeepItemsSettle();
    void testDifferentPassphrasesAreReportedOnEveryPass();
    void testVersionStoredBeforeANewerOneReachesEveryComputer();
    void testPlainComputerInAnEncryptedFolderIsToldOnEveryPass();
    void testFolderBackSyncsByItself_data();
    void testFolderBackSyncsByItself();
    void testThousandsOfFilesKeepTheWindowAnswering();
    void testChangeAtQuitReachesTheSharedFolder();
    void testPassWaitsForTheRestOfALongHistory();
    void testChangesOfOneSecondConverge_data();
    void testChangesOfOneSecondConverge();
    void testReaderOfTheTimeAloneSeesEveryChange_data();
    void testReaderOfTheTimeAloneSeesEveryChange();
};

void TestSyncTwoComputers::testChangesReachTheOtherComputerBothWays()
{
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("copied on A", QDateTime::currentDateTime().addSecs(-60)));
    QStandardItem *group = snippetGroup("Greetings");
    m_a.snippets->addItems(group, {snippet("Hello", "Hello from A")});
    QVERIFY(saveAndSync(m_a));

    // The folder holds one version of each, named by the hash of exactly what A keeps on disk.
    const QStringList history = sharedFiles("History");
    QCOMPARE(history.size(), 1);
    const QByteArray historyOnDisk = readFile(m_a.dataFolder + "/History.json");
    QCOMPARE(newestVersion("History"), historyOnDisk);
    QCOMPARE(history.first(), "History#" + sha256(historyOnDisk) + ".json");
    QCOMPARE(QJsonDocument::fromJson(historyOnDisk).object().value("magic").toInt(), c_historyMagic);
    QVERIFY(historyOnDisk.contains("copied on A"));
    const QStringList snippets = sharedFiles("Snippets");
    QCOMPARE(snippets.size(), 1);
    QCOMPARE(newestVersion("Snippets"), readFile(m_a.dataFolder + "/Snippets.json"));
    QCOMPARE(QJsonDocument::fromJson(newestVersion("Snippets")).object().value("magic").toInt(), c_snippetsMagic);

    // B starts empty and takes both documents on its first full sync.
    use(m_b);
    const int before = m_b.passesEnded;
    m_b.engine->syncAll(BothWays);
    QVERIFY(waitForPass(m_b, before));
    QCOMPARE(HistoryTest::texts(*m_b.history), QStringList{"copied on A"});
    QCOMPARE(snippetTexts(*m_b.snippets), QStringList{"Hello from A"});
    QVERIFY(readFile(m_b.dataFolder + "/History.json").contains("copied on A"));
    QVERIFY(readFile(m_b.dataFolder + "/Snippets.json").contains("Hello from A"));

    // B's own change goes back to A.
    use(m_b);
    m_b.history->addItem(HistoryTest::textItem("copied on B", QDateTime::currentDateTime()));
    m_b.snippets->addItems(snippetGroup("Replies"), {snippet("Thanks", "Thanks from B")});
    QVERIFY(saveAndSync(m_b));
    QVERIFY(mergeBoth(m_a));
    QCOMPARE(HistoryTest::texts(*m_a.history), (QStringList{"copied on B", "copied on A"}));
    QCOMPARE(snippetTexts(*m_a.snippets).size(), 2);
    QVERIFY(snippetTexts(*m_a.snippets).contains("Thanks from B"));

    // Once both have merged, they hold the same documents and nothing more is stored.
    QVERIFY(mergeBoth(m_b));
    use(m_a);
    const QString historyHashA = m_a.history->hash();
    const QString snippetHashA = m_a.snippets->hash();
    use(m_b);
    QCOMPARE(m_b.history->hash(), historyHashA);
    QCOMPARE(m_b.snippets->hash(), snippetHashA);
    const int uploads = m_a.uploads + m_b.uploads;
    QVERIFY(mergeBoth(m_a));
    QVERIFY(mergeBoth(m_b));
    QCOMPARE(m_a.uploads + m_b.uploads, uploads);
    QVERIFY(!logTexts().contains("Sync: Merge failed for History.json"));
}

void TestSyncTwoComputers::testEncryptedFolderConverges()
{
    setUp(m_a, "a", true, "shared secret");
    setUp(m_b, "b", true, "shared secret");
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("private note", QDateTime::currentDateTime()));
    m_a.snippets->addItems(snippetGroup("Private"), {snippet("Pin", "1234 5678")});
    QVERIFY(saveAndSync(m_a));

    for (const QString &prefix : {QString("History"), QString("Snippets")}) {
        const QStringList files = sharedFiles(prefix);
        QCOMPARE(files.size(), 1);
        const QByteArray stored = readFile(m_shared + "/" + files.first());
        QVERIFY(stored.startsWith("|ENCRYPTED|"));
        QVERIFY(!stored.contains("private note"));
        const QByteArray plain = newestVersion(prefix, "shared secret");
        QCOMPARE(plain, readFile(m_a.dataFolder + "/" + prefix + ".json"));
        QCOMPARE(files.first(), prefix + "#" + sha256(plain) + ".json");
    }

    QVERIFY(mergeBoth(m_b));
    QCOMPARE(HistoryTest::texts(*m_b.history), QStringList{"private note"});
    QCOMPARE(snippetTexts(*m_b.snippets), QStringList{"1234 5678"});

    // A third computer with another passphrase reads nothing and loses nothing.
    setUp(m_b, "c", true, "other secret");
    use(m_b);
    m_b.history->addItem(HistoryTest::textItem("mine only", QDateTime::currentDateTime()));
    const int before = m_b.passesEnded;
    m_b.history->save(true);
    QVERIFY(waitForPass(m_b, before));
    QVERIFY(logHas("Sync: Decrypt failed"));
    QCOMPARE(HistoryTest::texts(*m_b.history), QStringList{"mine only"});
    QCOMPARE(sharedFiles("History").size(), 1);
}

void TestSyncTwoComputers::testChangeNoticesStartAMerge()
{
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("noticed", QDateTime::currentDateTime()));
    QVERIFY(saveAndSync(m_a));
    const QString version = sharedFiles("History").first();

    // The notification server passes on the version name another computer stored.
    use(m_b);
    int before = m_b.passesEnded;
    m_b.engine->onDataUpdated(version);
    QCOMPARE(m_b.engine->queue().size(), 1);
    QCOMPARE(m_b.engine->queue().first().file, QString("History.json"));
    QVERIFY(waitForPass(m_b, before));
    QCOMPARE(HistoryTest::texts(*m_b.history), QStringList{"noticed"});

    // The folder watcher passes on the plain name.
    before = m_b.passesEnded;
    m_b.engine->onDataUpdated("Snippets.json");
    QCOMPARE(m_b.engine->queue().first().file, QString("Snippets.json"));
    QVERIFY(waitForPass(m_b, before));

    // Other files are no documents.
    QTest::ignoreMessage(QtWarningMsg, "Unknown data content: \"action_20240101T000000_History.json\"");
    m_b.engine->onDataUpdated("action_20240101T000000_History.json");
    QTest::ignoreMessage(QtWarningMsg, "Unknown data content: \"history.json\"");
    m_b.engine->onDataUpdated("history.json");
    QVERIFY(m_b.engine->queue().isEmpty());
}

void TestSyncTwoComputers::testSharedFolderChangeReachesTheOtherComputerByItself()
{
    // Only B watches the folder: the process has one set of models, and they are B's.
    Utils::settings().setValue("SyncFolder", m_shared);
    m_b.engine->notifier()->initialize("LocalFolder");
    QCOMPARE(m_b.engine->notifier()->watchedFolder(), m_shared);
    QVERIFY(m_a.engine->notifier()->watchedFolder() != m_shared);

    QVERIFY(copyOnAReachesB("seen in the folder"));
    QVERIFY(logHas("Notifier: Changes in path " + m_shared));
    m_b.engine->notifier()->close();
}

void TestSyncTwoComputers::testSharedFolderChangeReachesAComputerWhateverTheClocks_data()
{
    QTest::addColumn<int>("fromB");
    // B saw "Changes in path" and merged nothing: the check kept files newer than its own clock.
    QTest::newRow("B's clock 30 s ahead") << -30;
    QTest::newRow("B's clock an hour behind") << 3600;
}

// A tool mirrors A's folder into B's and keeps the times A's clock gave the files.
void TestSyncTwoComputers::testSharedFolderChangeReachesAComputerWhateverTheClocks()
{
    QFETCH(int, fromB);
    const QString mirrored = m_root->filePath("mirrored by A");
    QVERIFY(QDir().mkpath(mirrored));
    m_a.engine->initialize("LocalFolder", ReportState, settingsMap(mirrored));
    Utils::settings().setValue("SyncFolder", m_shared);
    m_b.engine->notifier()->initialize("LocalFolder");

    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("copied on A", QDateTime::currentDateTime()));
    QVERIFY(saveAndSync(m_a));
    const int before = m_b.passesEnded;
    use(m_b);
    const QDateTime modified = QDateTime::currentDateTime().addSecs(fromB);
    for (const QString &name : QDir(mirrored).entryList(QDir::Files)) {
        const QString part = m_shared + "/." + name + ".part";
        QVERIFY(writeFile(part, readFile(mirrored + "/" + name), modified));
        QVERIFY(QFile::rename(part, m_shared + "/" + name));
    }
    QVERIFY(waitForPass(m_b, before));
    QTRY_COMPARE_WITH_TIMEOUT(HistoryTest::texts(*m_b.history), QStringList{"copied on A"}, 10000);
    m_b.engine->notifier()->close();
}

void TestSyncTwoComputers::testDriveChangeReachesTheOtherComputerThroughANotice()
{
    DriveStandIn drive;
    WebSocketStandIn service;
    QVERIFY(service.listen());
    // The service passes each notice on to the user's other computers.
    service.onMessage = [&service](QWebSocket *from, const QString &message) {
        const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
        if (object.value("operation") == "notify")
            service.sendToOthers(from, QJsonDocument(object).toJson(QJsonDocument::Compact));
    };
    qputenv("KESTOVAN_GOOGLE_API_URL", drive.base().toUtf8());
    qputenv("KESTOVAN_GOOGLE_ACCOUNTS_URL", drive.base().toUtf8());
    qputenv("KESTOVAN_NOTIFIER_URL", service.url().toUtf8());
    O2Google *o2 = googleDriveOf(*m_a.engine)->o2();
    o2->setToken(drive.accessToken);
    o2->setRefreshToken("refresh-1");
    o2->setExtraTokens({{"id_token", "e30.eyJzdWIiOiJzYW1lLXVzZXIifQ.c2ln"}});
    o2->setLinked(true);
    for (SyncedComputer *computer : {&m_a, &m_b})
        computer->engine->initialize("GoogleDrive", ReportState, settingsMap());
    QTRY_COMPARE_WITH_TIMEOUT(service.received.filter("\"register\"").size(), 2, 10000);
    QVERIFY(service.received.first().contains("\"user\":\"same-user\""));
    // B's models are the process's: A's notices would merge them under A's name.
    disconnect(m_a.engine->notifier(), &Notifier::dataUpdated, nullptr, nullptr);

    QVERIFY(copyOnAReachesB("seen through Drive"));
    const QStringList notices = service.received.filter("\"notify\"");
    QVERIFY(!notices.isEmpty());
    QVERIFY(notices.first().startsWith("{\"content\":\"History#"));
    QVERIFY(logCount("Notifier: Received message: {\"content\":\"History#") > 0);

    connect(m_a.engine->notifier(), &Notifier::dataUpdated, m_a.engine, &Sync::onDataUpdated);
    o2->unlink();
}

void TestSyncTwoComputers::testSnippetChangesOfOneSecondConverge_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("outcome");
    // A and C kept A's text, B kept B's, also after restarts.
    QTest::newRow("snippet edited on both in one second") << "edit both" << "  Thanks: edited on B";
    QTest::newRow("group renamed on both in one second") << "rename both" << "Replies by B";
    // Stamped in the second the samples were made, the edit went nowhere; made later, B's samples
    // outweighed it.
    QTest::newRow("sample edited as the samples were made") << "edit sample" << "edited sample";
    // The undo had the second of the edit, and B kept the edit.
    QTest::newRow("edited and undone in one second") << "edit and undo" << "  Thanks: thanks";
    // Stamped by B's clock 5 minutes ahead, B's edit outweighed A's edit made after it.
    QTest::newRow("edited after an edit from a clock ahead") << "edit after B" << "  Thanks: edited on A";
}

// Snippets changed on two computers: every computer ends with the same groups and snippets.
void TestSyncTwoComputers::testSnippetChangesOfOneSecondConverge()
{
    QFETCH(QString, change);
    QFETCH(QString, outcome);
    const auto snippetIndex = [](SnippetModel *model) { return model->index(0, 0, model->index(0, 0)); };
    use(m_a);
    if (change == "edit sample")
        m_a.snippets->addExampleSnippets();
    else
        m_a.snippets->addItems(snippetGroup("Replies"), {snippet("Thanks", "thanks")});
    const QDateTime second = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + 1);
    QVERIFY(saveAndSync(m_a));
    if (change != "edit sample")
        QVERIFY(mergeBoth(m_b));

    use(m_a);
    if (change == "edit both") {
        m_a.snippets->setData(snippetIndex(m_a.snippets), "edited on A", TextRole);
        m_a.snippets->setData(snippetIndex(m_a.snippets), second.addMSecs(100), TimeRole);
    } else if (change == "rename both") {
        m_a.snippets->setData(m_a.snippets->index(0, 0), "Replies by A", Qt::DisplayRole);
        m_a.snippets->setData(m_a.snippets->index(0, 0), second.addMSecs(100), TimeRole);
    } else if (change == "edit sample") {
        m_a.snippets->setData(snippetIndex(m_a.snippets), "edited sample", TextRole);
        m_a.snippets->stampChange(snippetIndex(m_a.snippets));
    } else if (change == "edit and undo") {
        // Early in a second, so that the undo is made in the same second when the machine is not busy.
        QVERIFY(QTest::qWaitFor([] { return QTime::currentTime().msec() < 100; }, 2000));
        m_a.snippets->setData(snippetIndex(m_a.snippets), "edited", TextRole);
        m_a.snippets->stampChange(snippetIndex(m_a.snippets));
        QVERIFY(saveAndSync(m_a));
        m_a.snippets->setData(snippetIndex(m_a.snippets), "thanks", TextRole);
        m_a.snippets->stampChange(snippetIndex(m_a.snippets));
    }
    QVERIFY(saveAndSync(m_a));
    use(m_b);
    if (change == "edit both") {
        m_b.snippets->setData(snippetIndex(m_b.snippets), "edited on B", TextRole);
        m_b.snippets->setData(snippetIndex(m_b.snippets), second.addMSecs(900), TimeRole);
    } else if (change == "rename both") {
        m_b.snippets->setData(m_b.snippets->index(0, 0), "Replies by B", Qt::DisplayRole);
        m_b.snippets->setData(m_b.snippets->index(0, 0), second.addMSecs(900), TimeRole);
    } else if (change == "edit sample") {
        m_b.snippets->addExampleSnippets();
    } else if (change == "edit after B") {
        const QDateTime ahead = QDateTime::currentDateTime().addSecs(300);
        m_b.snippets->setData(snippetIndex(m_b.snippets), "edited on B", TextRole);
        m_b.snippets->setData(snippetIndex(m_b.snippets), ahead, TimeRole);
        QVERIFY(saveAndSync(m_b));
        QVERIFY(mergeBoth(m_a));
        use(m_a);
        m_a.snippets->setData(snippetIndex(m_a.snippets), "edited on A", TextRole);
        // Typed: a change for each key, which must not run the time further ahead.
        for (int key = 0; key < 3; ++key)
            m_a.snippets->stampChange(snippetIndex(m_a.snippets));
        QCOMPARE(snippetIndex(m_a.snippets).data(TimeRole).toDateTime().toSecsSinceEpoch(), ahead.toSecsSinceEpoch() + 1);
        QVERIFY(saveAndSync(m_a));
    }
    QVERIFY(saveAndSync(m_b));
    QVERIFY(mergeBoth(m_a));
    QVERIFY(mergeBoth(m_b));

    const QStringList rows = snippetRows(*m_a.snippets);
    QCOMPARE(snippetRows(*m_b.snippets), rows);
    QVERIFY2(rows.filter(outcome).size() == 1, qPrintable(rows.join('\n')));
    // In step: passes store no further version.
    const int uploads = m_a.uploads + m_b.uploads;
    QVERIFY(mergeBoth(m_a));
    QVERIFY(mergeBoth(m_b));
    QCOMPARE(m_a.uploads + m_b.uploads, uploads);
    // A restart reads the same back.
    use(m_a);
    SnippetModel restarted(nullptr, nullptr);
    restarted.load();
    QCOMPARE(snippetRows(restarted), rows);
}

// A keeps 200 clippings and B 20: B's merge trims what A stored, and A's merge restores it. Each
// stored version wakes the other computer, so without care they would store versions for ever.
void TestSyncTwoComputers::testDifferentKeepItemsSettle()
{
    m_a.keepItems = 200;
    m_b.keepItems = 20;
    use(m_a);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 0; i < 30; ++i)
        m_a.history->addItem(HistoryTest::textItem(QString("clipping %1").arg(i), start.addSecs(i)));
    QVERIFY(saveAndSync(m_a));

    QList<int> uploadsPerRound;
    for (int round = 0; round < 5; ++round) {
        const int before = m_a.uploads + m_b.uploads;
        QVERIFY(mergeBoth(m_b));
        QVERIFY(mergeBoth(m_a));
        uploadsPerRound.append(m_a.uploads + m_b.uploads - before);
    }
    QCOMPARE(uploadsPerRound.mid(2), (QList<int>{0, 0, 0}));
    QVERIFY(sharedFiles("History").size() <= 3);
    use(m_a);
    QCOMPARE(m_a.history->rowCount(), 30);
    use(m_b);
    QVERIFY(m_b.history->rowCount() <= 20);
}

// A reads none of B's versions and merges its own older one instead. That used to be said once;
// later passes skipped B's versions in silence and said "successful" while the histories drifted.
void TestSyncTwoComputers::testDifferentPassphrasesAreReportedOnEveryPass()
{
    setUp(m_a, "a", true, "old secret");
    setUp(m_b, "b", true, "new secret");
    // B was given the new passphrase and still reads the old one; A was not.
    m_b.engine->initialize("LocalFolder", ReportState, settingsMap(m_shared, true, "new secret", "old secret"));
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("from A", QDateTime::currentDateTime().addSecs(-60)));
    QVERIFY(saveAndSync(m_a));
    use(m_b);
    m_b.history->addItem(HistoryTest::textItem("from B", QDateTime::currentDateTime()));
    QVERIFY(saveAndSync(m_b));
    QCOMPARE(HistoryTest::texts(*m_b.history), (QStringList{"from B", "from A"}));

    for (int pass = 0; pass < 3; ++pass) {
        QVERIFY(mergeBoth(m_a));
        QVERIFY2(m_a.lastStatus.startsWith("Decryption failed for History.json")
                && m_a.lastStatus.contains("the passphrases of your computers may differ."),
            qPrintable(m_a.lastStatus));
    }
    // The newest version A can read stays in use: nothing is blocked or lost.
    use(m_a);
    QCOMPARE(HistoryTest::texts(*m_a.history), QStringList{"from A"});
    QVERIFY(logHas("Sync: Decrypt failed"));
}

// C stored its copy moments before another computer stored A's change again, newer and without
// C's: only the newest version was merged, so C's copy never reached A or B, C found its own
// content in the newer version, and every pass said "Synchronization successful.".
void TestSyncTwoComputers::testVersionStoredBeforeANewerOneReachesEveryComputer()
{
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("from A", QDateTime::currentDateTime().addSecs(-60)));
    QVERIFY(saveAndSync(m_a));
    const QString fromA = m_shared + "/" + sharedFiles("History").first();
    QVERIFY(mergeBoth(m_b));
    QVERIFY(mergeBoth(m_c));
    use(m_c);
    m_c.history->addItem(HistoryTest::textItem("from C", QDateTime::currentDateTime()));
    QVERIFY(saveAndSync(m_c));
    QCOMPARE(sharedFiles("History").size(), 2);
    // A's change stored once more, after C's version: what B's re-upload of it was.
    QFile again(fromA);
    QVERIFY(again.open(QIODevice::ReadWrite));
    QVERIFY(again.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    again.close();

    for (SyncedComputer *computer : {&m_a, &m_b, &m_c}) {
        QVERIFY(mergeBoth(*computer));
        QCOMPARE(HistoryTest::texts(*computer->history), (QStringList{"from C", "from A"}));
        QCOMPARE(computer->lastStatus, QString("Synchronization successful."));
    }
}

// C has "Encrypt data" off in a folder that A and B encrypt. A refused C's version and said so on
// that pass only: once it had read B's newer version, its passes said "Synchronization
// successful." while C's copies never arrived, and C was told nothing.
void TestSyncTwoComputers::testPlainComputerInAnEncryptedFolderIsToldOnEveryPass()
{
    setUp(m_a, "a", true, "shared secret");
    setUp(m_b, "b", true, "shared secret");
    setUp(m_c, "c", false, "shared secret");
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("from A", QDateTime::currentDateTime().addSecs(-60)));
    QVERIFY(saveAndSync(m_a));
    use(m_c);
    m_c.history->addItem(HistoryTest::textItem("from C", QDateTime::currentDateTime().addSecs(-30)));
    QVERIFY(saveAndSync(m_c));
    const QString told = "Your other computers encrypt History.json, but \"Encrypt data\" is off here";
    QVERIFY2(m_c.lastStatus.startsWith(told), qPrintable(m_c.lastStatus));
    const QString plain = sharedFiles("History").first();
    QVERIFY(!readFile(m_shared + "/" + plain).startsWith("|ENCRYPTED|"));

    use(m_b);
    m_b.history->addItem(HistoryTest::textItem("from B", QDateTime::currentDateTime()));
    QVERIFY(saveAndSync(m_b));
    const QString refused = "Synchronization refused what is not encrypted while encryption is on: " + plain;
    QVERIFY2(m_b.lastStatus.startsWith(refused), qPrintable(m_b.lastStatus));
    SyncLogDialog::c_log.clear();
    QVERIFY(mergeBoth(m_a));
    QVERIFY2(m_a.lastStatus.startsWith(refused), qPrintable(m_a.lastStatus));
    QVERIFY(logHas("Sync: Not in step: " + m_a.lastStatus));
    QCOMPARE(HistoryTest::texts(*m_a.history), (QStringList{"from B", "from A"}));
    QVERIFY(mergeBoth(m_c));
    QVERIFY2(m_c.lastStatus.startsWith(told), qPrintable(m_c.lastStatus));
}

void TestSyncTwoComputers::testFolderBackSyncsByItself_data()
{
    QTest::addColumn<bool>("emptyInItsPlace");
    // Each change logged only "No valid sync available" while the window said "Synchronization
    // successful.".
    QTest::newRow("gone for a while") << false;
    // What was copied meanwhile went into the empty folder, and nothing took it to the folder back
    // until the next change anywhere.
    QTest::newRow("an empty folder in its place") << true;
}

// The folder went away for a while (a share not mounted, removed), and came back.
void TestSyncTwoComputers::testFolderBackSyncsByItself()
{
    QFETCH(bool, emptyInItsPlace);
    Utils::settings().setValue("SyncFolder", m_shared);
    m_b.engine->notifier()->initialize("LocalFolder");
    const QString away = m_shared + "-away";
    QVERIFY(QDir().rename(m_shared, away));
    if (emptyInItsPlace) {
        QVERIFY(QDir().mkpath(m_shared));
        QTRY_COMPARE_WITH_TIMEOUT(logCount("Notifier: Monitoring folder: " + m_shared), 2, 10000);
    }
    use(m_b);
    const int before = m_b.passesEnded;
    m_b.history->addItem(HistoryTest::textItem("copied while away", QDateTime::currentDateTime()));
    m_b.history->save(true);
    if (emptyInItsPlace) {
        // The folder goes once B is done with it: the pass stores the snippets after the history,
        // and a file written meanwhile kept the folder from being removed.
        QVERIFY(waitForPass(m_b, before));
        QCOMPARE(sharedFiles("History").size(), 1);
        // B's look at the versions it stored may start another pass meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(m_shared).removeRecursively(), 10000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_b.lastStatus,
            "Synchronization is not working: the sync folder " + m_shared + " cannot be found.", 10000);
        QVERIFY(!m_b.engine->queue().isEmpty());
    }

    QVERIFY(QDir().rename(away, m_shared));
    QTRY_COMPARE_WITH_TIMEOUT(sharedFiles("History").size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_b.lastStatus, QString("Synchronization successful."), 10000);
    QVERIFY(newestVersion("History").contains("copied while away"));
    m_b.engine->notifier()->close();
}

// 3,000 versions dropped into the folder kept the window dead for 40 s: each change event had the
// whole folder scanned on the GUI thread.
void TestSyncTwoComputers::testThousandsOfFilesKeepTheWindowAnswering()
{
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("one of thousands", QDateTime::currentDateTime()));
    const QByteArray version = qCompress(m_a.history->serialize());
    Utils::settings().setValue("SyncFolder", m_shared);
    m_b.engine->notifier()->initialize("LocalFolder");
    use(m_b);

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        longestGap = qMax(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    clock.start();
    tick.start(10);
    std::atomic<bool> written{false};
    std::thread writer([this, &version, &written] {
        for (int i = 0; i < 3000; ++i)
            writeFile(m_shared + QString("/History#%1.json").arg(i, 64, 16, QChar('0')), version);
        written = true;
    });
    const bool merged = QTest::qWaitFor(
        [&] {
            return written && HistoryTest::texts(*m_b.history) == QStringList{"one of thousands"}
                && m_b.engine->queue().isEmpty() && !m_b.engine->isOperationInFlight();
        },
        60000);
    writer.join();
    tick.stop();
    m_b.engine->notifier()->close();
    QVERIFY(merged);
    QVERIFY2(longestGap < 2000, qPrintable(QString("the GUI thread stood still for %1 ms").arg(longestGap)));
    // Each check covers every change before it.
    QVERIFY2(logCount("Notifier: Changes in path") < 20, qPrintable(QString::number(logCount("Notifier: Changes in path"))));
}

// A change saved moments before quitting, such as the removals of "Clear history on exit", waited
// out the queue delay, and the program was gone by then: the newest shared version still held the
// cleared text until this computer started again.
void TestSyncTwoComputers::testChangeAtQuitReachesTheSharedFolder()
{
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("cleared at quit", QDateTime::currentDateTime().addSecs(-60)));
    QVERIFY(saveAndSync(m_a));
    m_a.engine->setQueueDelay(600000);
    m_a.history->markAllAsRemoved();
    m_a.history->flushSaves();
    QCOMPARE(m_a.engine->queue().size(), 1);

    m_a.engine->syncBeforeQuit();
    QCOMPARE(sharedFiles("History").size(), 2);
    const QJsonArray clippings = QJsonDocument::fromJson(newestVersion("History")).object().value("clippings").toArray();
    QCOMPARE(clippings.size(), 1);
    QVERIFY(clippings.first().toObject().value("removed").toBool());
    QVERIFY(!newestVersion("History").contains("cleared at quit"));
}

// The pass at start came while the rest of a long history was still to come in, and the merge took
// it in at once: at a million clippings the window stood still for seconds.
void TestSyncTwoComputers::testPassWaitsForTheRestOfALongHistory()
{
    m_a.keepItems = 2000;
    use(m_a);
    {
        HistoryItemModel written(nullptr, nullptr);
        const QDateTime newest = QDateTime::currentDateTime();
        for (int i = 0; i < 1000; ++i)
            written.addItem(HistoryTest::textItem(QString("clipping %1").arg(i), newest.addSecs(-i)));
        QVERIFY(written.save(false));
    }
    HistoryFileReading::start(HistoryItemModel::filePath(), 0);
    m_a.history->load();
    QCOMPARE(m_a.history->rowCount(), int(HistoryFileReading::FirstPageClippings));
    QObject watch;
    bool insertedByThePass = false;
    connect(m_a.history, &QAbstractItemModel::rowsInserted, &watch,
            [this, &insertedByThePass] { insertedByThePass = insertedByThePass || m_a.engine->isOperationInFlight(); });

    const int before = m_a.passesEnded;
    m_a.engine->sync(SyncFile::History, m_a.history, BothWays);
    m_a.engine->sync(SyncFile::Snippets, m_a.snippets, BothWays);
    // The snippets go meanwhile, and the history asked for again waits as one merge.
    QTRY_COMPARE_WITH_TIMEOUT(sharedFiles("Snippets").size(), 1, 10000);
    m_a.engine->sync(SyncFile::History, m_a.history, BothWays);
    m_a.history->continueLoading();
    QVERIFY(waitForPass(m_a, before));
    QVERIFY(!insertedByThePass);
    QCOMPARE(logCount("Sync: Merging content for History.json"), 1);
    QCOMPARE(QJsonDocument::fromJson(newestVersion("History")).object().value("clippings").toArray().size(), 1000);
}

void TestSyncTwoComputers::testChangesOfOneSecondConverge_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("outcome");
    // Each kept its own text: a tie of times went to the copy already in.
    QTest::newRow("edited on both in one second") << "edit both" << "edited on B removed=0 locked=0";
    // Removed on A, live and locked on B, for good.
    QTest::newRow("removed on one and locked on the other in one second") << "remove and lock" << " removed=1 locked=0";
    // Each put its own copy above the other's.
    QTest::newRow("copied in one second on each") << "copy both" << "";
    // In place on A, at the top on B.
    QTest::newRow("edited on one") << "edit one" << "edited on A removed=0 locked=0";
}

// A and B change the history within one second. The file keeps the second of each change, and the
// computers are in step only when each computes the same outcome and order from it.
void TestSyncTwoComputers::testChangesOfOneSecondConverge()
{
    QFETCH(QString, change);
    QFETCH(QString, outcome);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-120);
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("older clipping", start));
    m_a.history->addItem(HistoryTest::textItem("newer clipping", start.addSecs(30)));
    QVERIFY(saveAndSync(m_a));
    QVERIFY(mergeBoth(m_b));
    QCOMPARE(rowsOf(*m_b.history), rowsOf(*m_a.history));
    const QUuid changed = m_a.history->item(1)->data(IdRole).toUuid();

    // The moments of one second at which each computer made its change.
    const QDateTime second = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    const QDateTime onA = second.addMSecs(100);
    const QDateTime onB = second.addMSecs(900);
    use(m_a);
    if (change == "edit both" || change == "edit one") {
        m_a.history->updateItem(m_a.history->index(1, 0), QString("edited on A"));
        m_a.history->item(1)->setData(onA, TimeRole);
    } else if (change == "remove and lock") {
        m_a.history->markItemAsRemoved(m_a.history->index(1, 0));
        m_a.history->item(1)->setData(onA, TimeRole);
    } else {
        m_a.history->addItem(HistoryTest::textItem("copied on A", onA));
    }
    // Saved while the documents are A's.
    m_a.history->flushSaves();
    QVERIFY(saveAndSync(m_a));
    use(m_b);
    if (change == "edit both") {
        m_b.history->updateItem(m_b.history->index(1, 0), QString("edited on B"));
        m_b.history->item(1)->setData(onB, TimeRole);
    } else if (change == "remove and lock") {
        m_b.history->lockItem(m_b.history->index(1, 0), true);
        m_b.history->item(1)->setData(onB, TimeRole);
    } else if (change == "copy both") {
        m_b.history->addItem(HistoryTest::textItem("copied on B", onB));
    }
    m_b.history->flushSaves();
    QVERIFY(saveAndSync(m_b));
    QVERIFY(mergeBoth(m_a));
    QVERIFY(mergeBoth(m_b));

    QCOMPARE(rowsOf(*m_b.history), rowsOf(*m_a.history));
    const QStringList rows = rowsOf(*m_a.history);
    if (!outcome.isEmpty()) {
        // Changed in place, on both.
        QCOMPARE(m_a.history->item(1)->data(IdRole).toUuid(), changed);
        QVERIFY2(rows.at(1).startsWith(outcome), qPrintable(rows.join('\n')));
    }
    // In step: passes store no further version, a re-upload of the same content included.
    const int stored = int(sharedFiles("History").size());
    const int uploads = m_a.uploads + m_b.uploads;
    QVERIFY(mergeBoth(m_a));
    QVERIFY(mergeBoth(m_b));
    QCOMPARE(int(sharedFiles("History").size()), stored);
    QCOMPARE(m_a.uploads + m_b.uploads, uploads);

    // A restart reads the saved file back to the same rows.
    use(m_a);
    m_a.history->flushSaves();
    HistoryItemModel restarted(nullptr, nullptr);
    restarted.load();
    QCOMPARE(rowsOf(restarted), rows);
}

void TestSyncTwoComputers::testReaderOfTheTimeAloneSeesEveryChange_data()
{
    QTest::addColumn<QString>("change");
    // Each kept its time and wrote "changed": a reader of the time alone dropped it as not newer.
    QTest::newRow("edited here") << "edit";
    QTest::newRow("locked here") << "lock";
    QTest::newRow("removed here") << "remove";
    // A computer that knows nothing of places edits the clipping and stores its version.
    QTest::newRow("edited by the reader") << "edit there";
}

// Another computer reads the history's versions as a document of clippings whose "time" is their
// last change, and knows no other member.
void TestSyncTwoComputers::testReaderOfTheTimeAloneSeesEveryChange()
{
    QFETCH(QString, change);
    const auto clippingsOf = [](const QByteArray &json) {
        QHash<QString, QJsonObject> clippings;
        for (const QJsonValue &value : QJsonDocument::fromJson(json).object().value("clippings").toArray())
            clippings.insert(value.toObject().value("id").toString(), value.toObject());
        return clippings;
    };
    const auto timeOf = [](const QJsonObject &clipping) { return QDateTime::fromString(clipping.value("time").toString(), Qt::ISODate); };
    const QDateTime copied = QDateTime::currentDateTime().addSecs(-120);
    use(m_a);
    m_a.history->addItem(HistoryTest::textItem("older clipping", copied));
    m_a.history->addItem(HistoryTest::textItem("changed clipping", copied.addSecs(30)));
    m_a.history->addItem(HistoryTest::textItem("newer clipping", copied.addSecs(60)));
    QVERIFY(saveAndSync(m_a));
    QVERIFY(mergeBoth(m_b));
    const QString id = m_a.history->item(1)->data(IdRole).toUuid().toString();
    const QJsonObject read = clippingsOf(newestVersion("History")).value(id);

    use(m_a);
    if (change == "edit") {
        m_a.history->updateItem(m_a.history->index(1, 0), QString("edited clipping"));
    } else if (change == "lock") {
        m_a.history->lockItem(m_a.history->index(1, 0), true);
    } else if (change == "remove") {
        m_a.history->markItemAsRemoved(m_a.history->index(1, 0));
    } else {
        QJsonObject document = QJsonDocument::fromJson(newestVersion("History")).object();
        QJsonArray clippings;
        for (const QJsonValue &value : document.value("clippings").toArray()) {
            // The members it knows.
            QJsonObject clipping;
            for (const char *key : {"application", "brief", "filename", "html", "id", "locked", "pinned", "removed", "text",
                                    "time", "type"}) {
                if (value.toObject().contains(key))
                    clipping.insert(key, value.toObject().value(key));
            }
            if (clipping.value("id").toString() == id) {
                clipping["text"] = "edited there";
                clipping["brief"] = "edited there";
                clipping["time"] = Utils::storedTime(QDateTime::currentDateTime());
            }
            clippings.append(clipping);
        }
        document["clippings"] = clippings;
        const QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Compact);
        QVERIFY(writeFile(m_shared + "/" + Sync::addHash(json, "History.json"), qCompress(json)));
    }
    m_a.history->flushSaves();
    QVERIFY(mergeBoth(m_a));
    QVERIFY(mergeBoth(m_b));

    // The change is newer by its time alone, and ends alike on both computers.
    const QJsonObject stored = clippingsOf(newestVersion("History")).value(id);
    QVERIFY2(timeOf(stored) > timeOf(read), qPrintable(stored.value("time").toString()));
    QCOMPARE(rowsOf(*m_b.history), rowsOf(*m_a.history));
    const QStringList rows = rowsOf(*m_a.history);
    QVERIFY2(rows.join('\n').contains(change == "edit" ? "edited clipping" : change == "edit there" ? "edited there" : id),
             qPrintable(rows.join('\n')));
    // Changed here, in its place on both.
    if (change != "edit there")
        QCOMPARE(m_b.history->item(1)->data(IdRole).toUuid().toString(), id);
}

KESTOVAN_SYNC_TEST_MAIN(TestSyncTwoComputers)
#include "tst_synctwocomputers.moc"
