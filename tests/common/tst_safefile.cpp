#include "common/safefile.h"
#include "filesizelimit.h"
#include "pipeinplace.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestSafeFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.path() + "/" + name; }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // A pipe at the end of the link name, where a data file is expected. A read that waits on it
    // all the same is let go, and then reads nothing.
    std::unique_ptr<PipeInPlace> linkToPipe(const QString &name) const
    {
        QFile::remove(path("pipe"));
        auto pipe = std::make_unique<PipeInPlace>(path("pipe"));
        QFile::link(path("pipe"), path(name));
        return pipe;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void testReplacesTheFileAndLeavesNoTemporaryFile()
    {
        const QString target = path("replace.json");
        write(target, "old content that is longer than the new one");
        QString error;
        QVERIFY2(SafeFile::write(target, "new", &error), qPrintable(error));
        QCOMPARE(read(target), QByteArray("new"));
        QVERIFY(!QFile::exists(SafeFile::temporaryPath(target)));
        QCOMPARE(SafeFile::temporaryPath(target), target + "-tmp");
    }

    void testCreatesAMissingFile()
    {
        const QString target = path("created.json");
        QVERIFY(SafeFile::write(target, "first"));
        QCOMPARE(read(target), QByteArray("first"));
    }

    void testFullDiskKeepsTheOldFile()
    {
        KESTOVAN_SMALL_DISK_OR_SKIP(disk, 64 * 1024, QString());
        const QString target = disk.path() + "/full.json";
        write(target, "precious");
        QVERIFY(disk.fill());

        QString error;
        bool openFailed = true;
        QVERIFY(!SafeFile::write(target, QByteArray(64 * 1024, 'x'), &error, &openFailed));
        QVERIFY(!openFailed);
        QVERIFY2(error.contains("No space left on device"), qPrintable(error));
        QCOMPARE(read(target), QByteArray("precious"));
        QVERIFY(!QFileInfo::exists(SafeFile::temporaryPath(target)));

        QVERIFY(!SafeFile::copy(target, disk.path() + "/copy.json", &error));
        QVERIFY(!QFileInfo::exists(disk.path() + "/copy.json"));
    }

    void testNoRoomLeftFailsTheCheckedWrite()
    {
        // The same check as on a full disk, where no disk can be mounted.
        QFile file(path("limited.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QString error;
        bool written = true;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.set());
            written = SafeFile::writeAll(file.handle(), QByteArray(64 * 1024, 'x'), &error);
        }
        QVERIFY(!written);
        QVERIFY2(error.contains("File too large"), qPrintable(error));
    }

    void testReadOnlyFolderFailsAtOpen()
    {
        KESTOVAN_SMALL_DISK_OR_SKIP(disk, 64 * 1024, QString());
        const QString target = disk.path() + "/kept.json";
        write(target, "precious");
        QVERIFY(disk.setReadOnly(true));
        QString error;
        bool openFailed = false;
        QVERIFY(!SafeFile::write(target, "new", &error, &openFailed));
        QVERIFY(openFailed);
        QVERIFY2(error.contains("Read-only file system"), qPrintable(error));
        QCOMPARE(read(target), QByteArray("precious"));
    }

    void testUnopenableTemporaryFileKeepsTheOldFile()
    {
        const QString target = path("unopenable.json");
        write(target, "precious");
        QVERIFY(QDir().mkpath(SafeFile::temporaryPath(target)));
        QString error;
        bool openFailed = false;
        QVERIFY(!SafeFile::write(target, "new", &error, &openFailed));
        QVERIFY(openFailed);
        QVERIFY(error.contains("cannot be opened for writing"));
        QCOMPARE(read(target), QByteArray("precious"));
    }

    void testPlantedTemporaryLinkIsNeverWrittenThrough()
    {
        const QString victim = path("victim.txt");
        write(victim, "not yours");
        const QString target = path("planted.json");
        QVERIFY(QFile::link(victim, SafeFile::temporaryPath(target)));
        QString error;
        QVERIFY2(SafeFile::write(target, "saved", &error), qPrintable(error));
        QCOMPARE(read(victim), QByteArray("not yours"));
        QCOMPARE(read(target), QByteArray("saved"));
        QVERIFY(!QFileInfo(target).isSymLink());
    }

    void testLinkedFileIsWrittenThroughOrReplacedAsAsked()
    {
        const QString elsewhere = path("elsewhere.json");
        write(elsewhere, "old");
        const QString linked = path("linked.json");
        QVERIFY(QFile::link(elsewhere, linked));

        QVERIFY(SafeFile::write(linked, "through the link", nullptr, nullptr, SafeFile::Links::WriteThrough));
        QVERIFY(QFileInfo(linked).isSymLink());
        QCOMPARE(read(elsewhere), QByteArray("through the link"));
        QVERIFY(!QFileInfo::exists(SafeFile::temporaryPath(linked)));

        QVERIFY(SafeFile::write(linked, "replaced", nullptr, nullptr, SafeFile::Links::Replace));
        QVERIFY(!QFileInfo(linked).isSymLink());
        QCOMPARE(read(linked), QByteArray("replaced"));
        QCOMPARE(read(elsewhere), QByteArray("through the link"));
    }

    void testFailedRenameReportsAndCleansUp()
    {
        // A non-empty folder cannot be replaced by a file.
        const QString target = path("folder.json");
        QVERIFY(QDir().mkpath(target + "/inside"));
        QString error;
        QVERIFY(!SafeFile::write(target, "new", &error));
        QVERIFY(error.contains("Renaming"));
        QVERIFY(QFileInfo(target + "/inside").isDir());
        QVERIFY(!QFile::exists(SafeFile::temporaryPath(target)));
    }

    void testEmptyContentNeverReplacesAFile()
    {
        const QString target = path("empty.json");
        write(target, "precious");
        QString error;
        QVERIFY(!SafeFile::write(target, QByteArray(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(read(target), QByteArray("precious"));
    }

    void testCopyNeverReplacesATarget()
    {
        const QString source = path("source.png");
        write(source, QByteArray(3 * 1024 * 1024 + 5, 's'));
        QString error;
        QVERIFY2(SafeFile::copy(source, path("copied.png"), &error), qPrintable(error));
        QCOMPARE(read(path("copied.png")), read(source));
        QVERIFY(!SafeFile::copy(source, path("copied.png"), &error));
        QVERIFY(error.contains("already exists"));
        QVERIFY(!SafeFile::copy(path("no such file"), path("other.png"), &error));
        QVERIFY(!QFileInfo::exists(path("other.png")));
    }

    void testReadGivesTheWholeFileOrRefusesIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("result");
        const QByteArray large = QByteArray("{\"clippings\": [") + QByteArray(4 * 1024 * 1024 + 7, 'x');
        const int read = int(SafeFile::ReadResult::Read);
        QTest::newRow("within the limit") << "small.json" << QByteArray("{}") << read;
        QTest::newRow("empty") << "empty.json" << QByteArray() << read;
        QTest::newRow("truncated JSON") << "truncated.json" << QByteArray("{\"version\": 1, \"clipp") << read;
        QTest::newRow("byte order mark") << "bom.json" << QByteArray("\xEF\xBB\xBF{}") << read;
        QTest::newRow("large, read in slices side by side") << "large.json" << large << read;
        QTest::newRow("whole pages") << "pages.json" << QByteArray(2 * 4096, '[') << read;
        QTest::newRow("sparse, over the limit") << "huge.json" << QByteArray() << int(SafeFile::ReadResult::TooLarge);
        QTest::newRow("a pipe through a link") << "pipe.json" << QByteArray() << int(SafeFile::ReadResult::Unreadable);
        QTest::newRow("missing") << "missing.json" << QByteArray() << int(SafeFile::ReadResult::Missing);
        QTest::newRow("link to nothing") << "dangling.json" << QByteArray() << int(SafeFile::ReadResult::Missing);
    }

    void testReadGivesTheWholeFileOrRefusesIt()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, result);
        if (result == int(SafeFile::ReadResult::Read))
            write(path(name), content);
        QFile huge(path("huge.json"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(SafeFile::MaxDocumentSize + 1));
        huge.close();
        const auto pipe = linkToPipe("pipe.json");
        QVERIFY(pipe->made());
        QFile::link(path("nowhere"), path("dangling.json"));

        QByteArray bytes("stale");
        QString error;
        QCOMPARE(int(SafeFile::read(path(name), &bytes, &error, SafeFile::MaxDocumentSize)), result);
        QCOMPARE(bytes, content);
        QVERIFY2(!pipe->released(), "the read waited on the pipe");
    }

    void testOversizedFileIsKeptAsideByRenaming()
    {
        const QString target = path("oversized.json");
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(SafeFile::MaxDocumentSize + 1));
        file.close();
        const QString aside = SafeFile::keepAside(target);
        QVERIFY(!aside.isEmpty());
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QFileInfo(aside).size(), SafeFile::MaxDocumentSize + 1);
        QFile::remove(aside);
    }

    // Each round keeps aside another version of one file; the copies left hold the newest versions.
    void testCopiesKeptAsideStayUnlessBounded_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<SafeFile::Aside>("aside");
        QTest::addColumn<SafeFile::Kept>("kept");
        QTest::addColumn<int>("left");
        // The user was told of each copy at its start.
        QTest::newRow("damaged at five starts") << "broken" << SafeFile::Aside::Copy << SafeFile::Kept::Every << 5;
        QTest::newRow("versions another program brought five times")
            << "replaced" << SafeFile::Aside::Link << SafeFile::Kept::Newest << SafeFile::KeptAsideCopies;
    }

    void testCopiesKeptAsideStayUnlessBounded()
    {
        QFETCH(QString, word);
        QFETCH(SafeFile::Aside, aside);
        QFETCH(SafeFile::Kept, kept);
        QFETCH(int, left);
        const QString folder = path(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/History.json";
        const int rounds = 5;
        int removed = 0;
        for (int round = 0; round < rounds; ++round) {
            QVERIFY(SafeFile::write(target, "version " + QByteArray::number(round)));
            int gone = -1;
            QVERIFY(!SafeFile::keepAside(target, word, aside, kept, &gone).isEmpty());
            removed += gone;
        }
        QCOMPARE(removed, rounds - left);
        QSet<QByteArray> held;
        QSet<QByteArray> newest;
        for (const QString &copy : QDir(folder).entryList({"History.json.*." + word}, QDir::Files))
            held.insert(read(folder + "/" + copy));
        for (int round = rounds - left; round < rounds; ++round)
            newest.insert("version " + QByteArray::number(round));
        QCOMPARE(held, newest);
    }

    void testRemovingAFolderNeverFollowsALink()
    {
        const QString outside = path("outside");
        QVERIFY(QDir().mkpath(outside + "/deep"));
        write(outside + "/keep.png", "keep");
        write(outside + "/deep/keep.png", "keep");

        // The folder itself is a link, and a folder that holds a link.
        const QString linkedFolder = path("{linked}");
        QVERIFY(QFile::link(outside, linkedFolder));
        const QString holder = path("{holder}");
        QVERIFY(QDir().mkpath(holder));
        write(holder + "/own.png", "own");
        QVERIFY(QFile::link(outside, holder + "/link"));

        QVERIFY(SafeFile::removeFolder(linkedFolder));
        QVERIFY(SafeFile::removeFolder(holder));
        QVERIFY(!QFileInfo(linkedFolder).isSymLink());
        QVERIFY(!QFileInfo::exists(holder));
        QCOMPARE(read(outside + "/keep.png"), QByteArray("keep"));
        QCOMPARE(read(outside + "/deep/keep.png"), QByteArray("keep"));
        QVERIFY(SafeFile::removeFolder(path("{never there}")));
    }
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
