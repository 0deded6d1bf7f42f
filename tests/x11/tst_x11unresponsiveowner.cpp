// Clipboard owners that misbehave: one that takes the clipboard and never answers froze the program
// for about 90 s (each read waited 5 s and was asked again on every poll), a huge text was copied
// whole several times only to be refused by the size rule, a malformed INCR reply was read past
// its end, and the clipboard monitor waited for each format of a late owner, whole.
#include "clipboard/clipboardlistener.h"
#include "clipboard/clipboardtools.h"
#include "clipboard/x11clipboardreader.h"
#include "historytestsupport.h"
#include "platform/platform.h"
#include "platform/pastetiming.h"
#include "snippets/inputmanager.h"
#include "window/monitor.h"
#include "window/monitorlist.h"
#include "messagelog.h"
#include "x11testsupport.h"

#include <QBuffer>
#include <QLabel>
#include <QRandomGenerator>

#include <functional>
#include <memory>

namespace {

// A file manager's cut: its own format.
const QString CopiedFiles = QStringLiteral("x-special/gnome-copied-files");

// One of the test tree's own clients that take the clipboard: kestovan_silentowner answers no
// request, kestovan_hostileowner answers with the malformed reply or as late as its argument says.
class OwnerTool
{
public:
    explicit OwnerTool(const QString &tool, const QStringList &arguments = QStringList())
    {
        m_process.start(QStringLiteral(KESTOVAN_BINARY_DIR "/tests/") + tool, arguments);
    }

    ~OwnerTool()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool owning()
    {
        return QTest::qWaitFor([this] { return lines().contains("owning"); }, 10000);
    }

    // The targets it has been asked for, in order.
    QStringList requests()
    {
        QStringList targets;
        for (const QString &line : lines()) {
            if (line.startsWith(QLatin1String("request ")))
                targets.append(line.mid(8));
        }
        return targets;
    }

private:
    QStringList lines()
    {
        m_output += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_output).split('\n', Qt::SkipEmptyParts);
    }

    QProcess m_process;
    QByteArray m_output;
};

// Formats by target name, and the bytes each gives.
using Formats = QMap<QString, QByteArray>;

// What another client gets from the clipboard for the target; the event loop runs meanwhile, so
// that the program can answer.
QByteArray clipboardAs(const QString &target)
{
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", target});
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000)) {
        xclip.kill();
        xclip.waitForFinished(1000);
    }
    return xclip.readAllStandardOutput();
}

// The longest time the event loop went without running a 20 ms timer, over the given time or until
// done() holds.
qint64 longestStall(int milliseconds, const std::function<bool()> &done = {})
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(20);
    if (done)
        (void)QTest::qWaitFor(done, milliseconds);
    else
        QTest::qWait(milliseconds);
    return qMax(longest, clock.elapsed() - last);
}

} // namespace

class TestX11UnresponsiveOwner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void testOwnerThatNeverAnswersBlocksNothingAndIsAskedOnce();
    void testNextOwnerIsReadAtOnce();
    void testExpansionNeitherWaitsForNorPastesLateAfterAnOwnerThatNeverAnswers_data();
    void testExpansionNeitherWaitsForNorPastesLateAfterAnOwnerThatNeverAnswers();
    void testExpansionPastesTheSnippetAndGivesBackTheWholeContent_data();
    void testExpansionPastesTheSnippetAndGivesBackTheWholeContent();
    void testCopyTheToolkitHasNotHeardOfOutlivesTheNextExpansion();
    void testTextOverTheSizeRuleIsNotTransferred();
    void testLargeTextWithinTheRuleIsReadAndFingerprintedByHash();
    void testMalformedReplyIsRefused_data();
    void testMalformedReplyIsRefused();
    void testMonitorShowsAnotherOwnersContentWithoutWaitingForIt_data();
    void testMonitorShowsAnotherOwnersContentWithoutWaitingForIt();

private:
    HistoryItemModel *model() { return HistoryItemModel::instance(); }
    QString topText() { return model()->index(0, 0).data(TextRole).toString(); }

    QObject m_owner;
};

void TestX11UnresponsiveOwner::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    HistoryTest::resetStore();
    HistoryItemModel::initialize(&m_owner, nullptr, nullptr);
    model()->load();
}

void TestX11UnresponsiveOwner::init()
{
    HistoryTest::setSetting("IgnoreSize", "4");
    model()->updateExcludeList();
}

void TestX11UnresponsiveOwner::testOwnerThatNeverAnswersBlocksNothingAndIsAskedOnce()
{
    const int rows = model()->rowCount();
    OwnerTool owner("kestovan_silentowner");
    QVERIFY(owner.owning());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("did not answer for TARGETS"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The clipboard's owner does not answer; it is not asked again"));

    // Two time-outs' worth of polls: the event loop never waits on the owner.
    const qint64 stall = longestStall(2 * X11ClipboardReader::ReplyTimeout + 2000);
    QVERIFY2(stall < 500, qPrintable(QString("the event loop stalled for %1 ms").arg(stall)));
    QCOMPARE(owner.requests(), QStringList{"TARGETS"});
    QCOMPARE(model()->rowCount(), rows);

    // Remembered: the synchronous readers leave it alone too.
    QVERIFY(!ClipboardListener::clipboardAnswers());
    QTest::ignoreMessage(QtWarningMsg, "The clipboard's owner does not answer; nothing is pasted.");
    QElapsedTimer paste;
    paste.start();
    ClipboardTools::pastePlainTextFromClipboard();
    QVERIFY(paste.elapsed() < 500);
    QCOMPARE(owner.requests(), QStringList{"TARGETS"});
}

void TestX11UnresponsiveOwner::testNextOwnerIsReadAtOnce()
{
    {
        MessageLog log;
        OwnerTool owner("kestovan_silentowner");
        QVERIFY(owner.owning());
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QtWarningMsg, "it is not asked again until the clipboard changes owner") > 0,
                                 2 * X11ClipboardReader::ReplyTimeout);
        QVERIFY(!ClipboardListener::clipboardAnswers());
        QCOMPARE(owner.requests(), QStringList{"TARGETS"});
    }
    X11Test::XclipOwner next("after the silent one");
    QTRY_COMPARE_WITH_TIMEOUT(topText(), QString("after the silent one"), 3000);
    QVERIFY(ClipboardListener::clipboardAnswers());
}

void TestX11UnresponsiveOwner::testExpansionNeitherWaitsForNorPastesLateAfterAnOwnerThatNeverAnswers_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("requests");
    // The longest the snippet may wait for the owner.
    QTest::addColumn<int>("waited");
    // The snippet waited for the owner the whole time of the save, 3.1 s.
    QTest::newRow("never answering") << "kestovan_silentowner" << QStringList() << QStringList{"TARGETS"}
                                     << PasteTiming::OwnerSilence + 1000;
    // Each chunk came within the time-out of a request: the snippet waited as long as the owner sent.
    QTest::newRow("sending its text in slow chunks")
        << "kestovan_hostileowner" << QStringList{"slow-chunks"} << QStringList{"TARGETS", "UTF8_STRING"}
        << PasteTiming::ClipboardSaveLimit + 1000;
}

// The expansion saved the clipboard through the toolkit: about 5 s per format the owner offered,
// with the program frozen, and the snippet pasted when the front window was another one.
void TestX11UnresponsiveOwner::testExpansionNeitherWaitsForNorPastesLateAfterAnOwnerThatNeverAnswers()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, requests);
    QFETCH(int, waited);
    OwnerTool owner(tool, arguments);
    QVERIFY(owner.owning());
    MessageLog log;
    QElapsedTimer clock;
    clock.start();
    qint64 pastedAt = -1;
    // Our own writes only: the owner's notice may come now, and reading its content would wait on it.
    const QMetaObject::Connection watch = connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [&] {
        if (QGuiApplication::clipboard()->ownsClipboard()
            && QGuiApplication::clipboard()->text() == QLatin1String("expanded text"))
            pastedAt = clock.elapsed();
    });
    InputManager::instance()->substitute(0, "expanded text", getApplicationName());
    const qint64 stall = longestStall(X11ClipboardReader::ReplyTimeout + 2000);
    disconnect(watch);
    QVERIFY2(stall < 500, qPrintable(QString("the event loop stalled for %1 ms").arg(stall)));
    QVERIFY2(pastedAt >= 0 && pastedAt < waited,
             qPrintable(QString("the snippet went on the clipboard after %1 ms").arg(pastedAt)));
    // Asked once, by the history's read.
    QCOMPARE(owner.requests(), requests);
    // Nothing could be saved whole, so nothing comes back over the snippet.
    QVERIFY(log.count(QtWarningMsg, "it is not put back") > 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("expanded text"));
}

void TestX11UnresponsiveOwner::testExpansionPastesTheSnippetAndGivesBackTheWholeContent_data()
{
    QTest::addColumn<int>("late");
    QTest::addColumn<QString>("typedMeanwhile");
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<int>("pasteLate");
    // What the owner offers besides its text, as kestovan_hostileowner names it.
    QTest::addColumn<QString>("formats");
    QTest::addColumn<QStringList>("requests");
    // Copied by another client once the owner has been asked for every format.
    QTest::addColumn<QByteArray>("copiedMeanwhile");
    // What another application gets from the clipboard once it has been given back.
    QTest::addColumn<Formats>("given");
    // The application typed into: a Qt entry, a GTK one, or a shell's line in a terminal.
    QTest::addColumn<QString>("entry");
    const QString qt = QStringLiteral("Qt");
    const QStringList text{"TARGETS", "UTF8_STRING"};
    const Formats lateText{{"UTF8_STRING", "late text"}};
    const Formats cut{{"UTF8_STRING", "late text"}, {CopiedFiles, "cut\nfile:///tmp/plan.ods"}};
    QTest::newRow("answering 600 ms late") << 600 << "" << false << 0 << "" << text << QByteArray() << lateText << qt;
    // Typed while the owner is asked, the keys reach the application at once: the keyboard is held
    // only for the paste. They come again after the snippet.
    QTest::newRow("answering 1.2 s late") << 1200 << "xy" << false << 0 << "" << text << QByteArray() << lateText << qt;
    // Typed again once the application asked for the snippet, they came before it: GTK reads the
    // answer after the events that came before it, and asks for a second form of the text first.
    QTest::newRow("into a GTK entry") << 1200 << "xy" << false << 0 << "" << text << QByteArray() << lateText << "GTK";
    // Control+V was the shell's "next key literally": the keyword was erased and nothing came.
    QTest::newRow("into a terminal")
        << 600 << "xy" << false << 0 << "" << text << QByteArray() << lateText << "xterm";
    // "HELLO" came again as "hello": the Shift of a capital undid Caps Lock.
    QTest::newRow("typed with Caps Lock on")
        << 1200 << "hello" << true << 0 << "" << text << QByteArray() << lateText << qt;
    // Only what the history keeps came back: text, HTML, files and a picture.
    QTest::newRow("with a format of its own")
        << 600 << "" << false << 0 << "own-format" << text + QStringList{CopiedFiles} << QByteArray() << cut << qt;
    // Put back 500 ms after the paste, the old content was what the application pasted.
    QTest::newRow("into an application busy 1 s")
        << 0 << "" << false << 1000 << "" << text << QByteArray() << lateText << qt;
    // The snippet went over the copy, and the owner's content came back over it.
    QTest::newRow("a copy made while the owner is asked")
        << 600 << "" << false << 0 << "own-format-held" << text + QStringList{CopiedFiles}
        << QByteArray("copied meanwhile") << Formats{{"UTF8_STRING", "copied meanwhile"}} << qt;
    // Nothing was read, and the clipboard came back empty.
    QTest::newRow("offering only COMPOUND_TEXT")
        << 600 << "" << false << 0 << "compound-text" << QStringList{"TARGETS", "COMPOUND_TEXT"} << QByteArray()
        << Formats{{"COMPOUND_TEXT", "caf\xe9 late"}, {"UTF8_STRING", "caf\xc3\xa9 late"}} << qt;
    // Both came back offered without data.
    QTest::newRow("offering a link and a pixmap")
        << 600 << "" << false << 0 << "link-and-pixmap" << text + QStringList{"PIXMAP"} << QByteArray() << lateText
        << qt;
    // Read one by one past the time the save is given, none came back though most had been read.
    // The first of its own formats is read within that time, whatever the machine's load.
    QTest::newRow("answering each of seven formats 500 ms late")
        << 500 << "" << false << 0 << "seven-formats" << text + QStringList{"x-kestovan/part-1"} << QByteArray()
        << Formats{{"UTF8_STRING", "late text"}, {"x-kestovan/part-1", "part 1"}} << qt;
}

// Asked again while the history's read still waited, past a 500 ms limit the owner seemed not to
// answer: the snippet took its place, and the keyboard was held all the while.
void TestX11UnresponsiveOwner::testExpansionPastesTheSnippetAndGivesBackTheWholeContent()
{
    QFETCH(int, late);
    QFETCH(QString, typedMeanwhile);
    QFETCH(bool, capsLock);
    QFETCH(int, pasteLate);
    QFETCH(QString, formats);
    QFETCH(QStringList, requests);
    QFETCH(QByteArray, copiedMeanwhile);
    QFETCH(Formats, given);
    QFETCH(QString, entry);
    const bool gtk = entry == QLatin1String("GTK");
    const bool terminal = entry == QLatin1String("xterm");
    QStringList owner{QString("late-%1").arg(late)};
    if (!formats.isEmpty())
        owner.append(formats);
    X11Test::Probe probe({"--paste-late", QString::number(pasteLate)});
    X11Test::GtkEntry gtkEntry;
    X11Test::Terminal terminalLine;
    QVERIFY(gtk ? gtkEntry.start() : terminal ? terminalLine.start() : probe.start());
    QVERIFY(X11Test::activate(gtk ? gtkEntry.window() : terminal ? terminalLine.window() : probe.window()));
    if (capsLock)
        QVERIFY(X11Test::xdotool({"key", "Caps_Lock"}));
    const auto capsLockOff = qScopeGuard([capsLock] {
        if (capsLock)
            X11Test::xdotool({"key", "Caps_Lock"});
    });
    const QString typed = capsLock ? typedMeanwhile.toUpper() : typedMeanwhile;
    setupKeyListener();
    const auto noListener = qScopeGuard([] { removeKeyListener(); });
    OwnerTool tool("kestovan_hostileowner", owner);
    QVERIFY(tool.owning());
    // Copied just now: the history is still reading it when the keyword is typed.
    QTRY_VERIFY(tool.requests().contains("TARGETS"));
    MessageLog log;
    QStringList texts;
    QObject watch;
    // Our own writes only: reading the owner's content here would ask it once more.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &watch, [&] {
        if (QGuiApplication::clipboard()->ownsClipboard())
            texts.append(QGuiApplication::clipboard()->text());
    });
    InputManager::instance()->substitute(0, "expanded text", getApplicationName());
    if (!typedMeanwhile.isEmpty())
        QVERIFY(X11Test::xdotool({"type", typedMeanwhile}));
    std::optional<X11Test::XclipOwner> copy;
    if (!copiedMeanwhile.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(tool.requests() == requests, requests.size() * late + 2000);
        copy.emplace(copiedMeanwhile);
    }
    // Each format is asked for once, and the content comes back as soon as the application has
    // pasted, long before the snippet's time is up.
    QTRY_VERIFY_WITH_TIMEOUT(texts.size() >= 2,
                             qMax(int(requests.size()) * late, PasteTiming::ClipboardSaveLimit) + pasteLate + 2000);
    QCOMPARE(texts, (QStringList{"expanded text", QString::fromUtf8(given.value("UTF8_STRING"))}));
    QCOMPARE(log.count(QtWarningMsg, "it is not put back"), 0);
    // Each asked for once; what comes after those a row names was asked when the save ended.
    const QStringList asked = tool.requests();
    QCOMPARE(asked.mid(0, requests.size()), requests);
    QCOMPARE(QSet<QString>(asked.cbegin(), asked.cend()).size(), asked.size());
    // Every format offered has data; none comes back empty.
    for (const QString &target : QString::fromLatin1(clipboardAs("TARGETS")).split('\n', Qt::SkipEmptyParts)) {
        if (!ClipboardTools::isPseudoFormat(target))
            QVERIFY2(!clipboardAs(target).isEmpty(), qPrintable(target + " is offered without data"));
    }
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        QCOMPARE(clipboardAs(it.key()), it.value());
    if (gtk || terminal) {
        QCOMPARE(gtk ? gtkEntry.close() : terminalLine.close(), "expanded text" + typed);
        return;
    }
    QTRY_COMPARE(probe.text(), "expanded text" + typed);
    QVERIFY2(typed.isEmpty() || probe.lines().contains("TEXT:" + typed),
             "the keys typed while the owner was asked were held until the paste");
}

// The toolkit believes it owns the clipboard until it has handled the notice that another client
// took it: the next keyword then kept what the expansion before had saved, and put that back over
// the copy.
void TestX11UnresponsiveOwner::testCopyTheToolkitHasNotHeardOfOutlivesTheNextExpansion()
{
    X11Test::Probe probe({"--paste-late", "1000"});
    QVERIFY(probe.start());
    QVERIFY(X11Test::activate(probe.window()));
    X11Test::XclipOwner before("copied before");
    QTRY_COMPARE(topText(), QString("copied before"));
    InputManager::instance()->substitute(0, "expanded text", getApplicationName());
    QTRY_VERIFY(QGuiApplication::clipboard()->ownsClipboard());
    X11Test::Connection server;
    const quint32 ours = server.clipboardOwner();
    const auto ownText = [&] { return server.clipboardOwner() == ours ? QGuiApplication::clipboard()->text() : QString(); };

    // Busy meanwhile, the program takes no event while the copy is made.
    X11Test::XclipOwner meanwhile("copied meanwhile");
    QElapsedTimer busy;
    busy.start();
    while (server.clipboardOwner() == ours && busy.elapsed() < 5000)
        QThread::msleep(10);
    QVERIFY(server.clipboardOwner() != ours);
    QVERIFY2(QGuiApplication::clipboard()->ownsClipboard(), "the toolkit has heard of the copy already");
    InputManager::instance()->substitute(0, "second text", getApplicationName());

    // Once the busy application has pasted, the copy is put back, not what the first one saved.
    QTRY_COMPARE(ownText(), QString("second text"));
    QTRY_COMPARE_WITH_TIMEOUT(ownText(), QString("copied meanwhile"), PasteTiming::SnippetTakeLimit + 2000);
}

void TestX11UnresponsiveOwner::testTextOverTheSizeRuleIsNotTransferred()
{
    const int rows = model()->rowCount();
    const QString before = model()->clipboardListener->lastContent;
    MessageLog log;
    // Whether the owner says the size first or sends it in chunks, no more than the limit is taken.
    X11Test::XclipOwner owner(QByteArray(6 * 1024 * 1024, 'h'));
    QTRY_VERIFY_WITH_TIMEOUT(log.count(QtDebugMsg, "Not reading the clipboard's UTF8_STRING") > 0, 5000);
    QVERIFY(log.count(QtDebugMsg, "UTF8_STRING beyond") == log.count(QtDebugMsg, "UTF8_STRING beyond 12288 bytes"));
    QTRY_VERIFY(ClipboardListener::clipboardAnswers());
    QCOMPARE(model()->rowCount(), rows);
    QCOMPARE(model()->clipboardListener->lastContent, before);

    // A transfer left half done would leave the owner serving no one else. (xclip ignores other
    // requests while a transfer runs, so it is asked again until ours has been drained.)
    QByteArray targets;
    for (int attempt = 0; attempt < 5 && !targets.contains("UTF8_STRING"); ++attempt) {
        QProcess other;
        other.start("xclip", {"-o", "-selection", "clipboard", "-t", "TARGETS"});
        if (!QTest::qWaitFor([&] { return other.state() == QProcess::NotRunning; }, 2000)) {
            other.kill();
            other.waitForFinished(1000);
        }
        targets = other.readAllStandardOutput();
    }
    QVERIFY2(targets.contains("UTF8_STRING"), "the owner was left in the middle of a transfer");
}

void TestX11UnresponsiveOwner::testLargeTextWithinTheRuleIsReadAndFingerprintedByHash()
{
    HistoryTest::setSetting("IgnoreSize", "8192");
    model()->updateExcludeList();
    QByteArray large(3 * 1024 * 1024, 'l');
    large.append("end");
    X11Test::XclipOwner owner(large);
    QTRY_COMPARE_WITH_TIMEOUT(model()->index(0, 0).data(TextRole).toString().size(), large.size(), 10000);
    QVERIFY(topText().endsWith("lend"));
    // The listener keeps a hash of it, not a second copy.
    QVERIFY(model()->clipboardListener->lastContent.size() < 100);
    QCOMPARE(model()->clipboardListener->lastContent, ClipboardListener::textFingerprint(QString::fromLatin1(large)));
}

void TestX11UnresponsiveOwner::testMalformedReplyIsRefused_data()
{
    QTest::addColumn<QString>("mode");
    // The size of an INCR transfer is one format-32 item, which Xlib hands over as a long.
    QTest::newRow("INCR size in format 8") << "incr-format-8";
    QTest::newRow("INCR size in format 16") << "incr-format-16";
}

void TestX11UnresponsiveOwner::testMalformedReplyIsRefused()
{
    QFETCH(QString, mode);
    const int rows = model()->rowCount();
    {
        MessageLog log;
        OwnerTool owner("kestovan_hostileowner", {mode});
        QVERIFY(owner.owning());
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QtDebugMsg, "malformed INCR reply for UTF8_STRING") > 0, 5000);
        QVERIFY(ClipboardListener::clipboardAnswers());
    }
    // Refused like any other bad answer: nothing of it is recorded, and the next owner is read at once.
    const QString next = "after " + mode;
    X11Test::XclipOwner owner(next.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(topText(), next, 3000);
    QCOMPARE(model()->rowCount(), rows + 1);
}

void TestX11UnresponsiveOwner::testMonitorShowsAnotherOwnersContentWithoutWaitingForIt_data()
{
    QTest::addColumn<QStringList>("lateOwner");
    // Otherwise xclip offers this content under the target.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("target");
    // The entry looked at, and what it shows.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("answering each request 600 ms late")
        << QStringList{"late-600"} << QByteArray() << QString() << "text/plain" << "late text";
    // Only its first bytes are taken.
    QTest::newRow("offering a text of 6 MB") << QStringList() << QByteArray(6 * 1024 * 1024, 'm') << QString()
                                             << "text/plain" << QString(1600, 'm') + "\n+6289856 bytes more";
    // As GTK programs and browsers offer a picture: never under the toolkit's own name.
    QImage screen(1920, 1080, QImage::Format_RGB32);
    QRandomGenerator noise(83);
    for (int y = 0; y < screen.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(screen.scanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            line[x] = noise.generate();
    }
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && screen.save(&buffer, "PNG"));
    QTest::newRow("a screen-sized PNG of another toolkit")
        << QStringList() << png << "image/png" << "application/x-qt-image" << "a picture of 1920x1080";
}

void TestX11UnresponsiveOwner::testMonitorShowsAnotherOwnersContentWithoutWaitingForIt()
{
    QFETCH(QStringList, lateOwner);
    QFETCH(QByteArray, content);
    QFETCH(QString, target);
    QFETCH(QString, format);
    QFETCH(QString, text);
    Monitor monitor;
    monitor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&monitor));
    MonitorList *list = monitor.list();
    const auto entry = [list, format]() -> QListWidgetItem * {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(MonitorList::FormatRole) == format)
                return list->item(row);
        }
        return nullptr;
    };
    const auto shown = [&] {
        QListWidgetItem *item = entry();
        if (!item)
            return QString();
        const QImage picture = item->data(MonitorList::ImageRole).value<QImage>();
        if (!picture.isNull())
            return QString("a picture of %1x%2").arg(picture.width()).arg(picture.height());
        return list->itemWidget(item)->findChildren<QLabel *>().at(1)->text();
    };
    // Measured from the copy on.
    std::unique_ptr<OwnerTool> late;
    std::unique_ptr<X11Test::XclipOwner> large;
    if (lateOwner.isEmpty())
        large = std::make_unique<X11Test::XclipOwner>(content, target);
    else
        late = std::make_unique<OwnerTool>("kestovan_hostileowner", lateOwner);
    const qint64 stall = longestStall(10000, [&] { return shown() == text; });
    QVERIFY2(stall < 500, qPrintable(QString("the event loop stalled for %1 ms").arg(stall)));
    QCOMPARE(shown(), text);
    QVERIFY(entry()->data(MonitorList::DataRole).toByteArray().size() <= MonitorList::ShownBytes);
}

KESTOVAN_HISTORY_TEST_MAIN(TestX11UnresponsiveOwner)
#include "tst_x11unresponsiveowner.moc"
