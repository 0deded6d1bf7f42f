#include "messagelog.h"
#include "platform/keycodes.h"
#include "platform/keysynthesis.h"
#include "platform/platform.h"
#include "platform/platformbackend.h"
#include "platform/pressedkeysrecord.h"
#include "platform/x11keysynthesizer.h"
#include "x11/x11testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <QWidget>

#include <X11/keysym.h>

#include <memory>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

using namespace X11Test;

namespace {

const QByteArray KilledWhilePressing = "--killed-while-pressing";

// A run of the program killed in the middle of erasing a keyword: its BackSpace pressed, and not
// yet let go of.
int killedWhilePressing(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::unique_ptr<X11KeySynthesizer> synthesizer(X11KeySynthesizer::create(qgetenv("DISPLAY"), nullptr));
    if (!synthesizer || !synthesizer->hold())
        return 1;
    synthesizer->postKey(MacKey::Delete, true, 0, false);
    synthesizer->sync();
    std::puts("pressed");
    std::fflush(stdout);
    ::raise(SIGKILL);
    return 0;
}

} // namespace

class X11KeySynthesisTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(checkAccessibility(false));
        m_originalMapping = m_connection.keyboardMapping();
        QVERIFY(!m_originalMapping.isEmpty());
        QVERIFY(m_probe.start());
    }

    void init()
    {
        QVERIFY(activate(m_probe.window()));
        QVERIFY(m_probe.clear());
        m_probe.forgetLines();
    }

    void cleanup()
    {
        // Nothing we post may leave a key held.
        QTRY_COMPARE(m_connection.keysDown(), QList<int>());
    }

    void testControlVPastesIntoActiveWindow()
    {
        const QString text = QStringLiteral("pasted \u2713 text");
        QGuiApplication::clipboard()->setText(text);
        sendCommandV();
        QTRY_COMPARE(m_probe.text(), text);
        QVERIFY(m_probe.lines().contains(QStringLiteral("KEY:Ctrl+V")));
    }

    void testPasteReachesFrontApplicationAfterOurWindowHid()
    {
        // As with the history window: it takes the focus, hides, gives the focus back and pastes.
        QWidget history;
        history.setWindowTitle(QStringLiteral("History"));
        history.resize(300, 200);
        history.show();
        QVERIFY(QTest::qWaitForWindowExposed(&history));
        QVERIFY(activate(quint32(history.winId())));
        const QString text = QStringLiteral("from history");
        QGuiApplication::clipboard()->setText(text);
        history.hide();
        activateTarget();
        QTRY_COMPARE(m_connection.inputFocus(), m_probe.window());
        sendCommandV();
        QTRY_COMPARE(m_probe.text(), text);
    }

    void testHeldShiftDoesNotTurnPasteIntoControlShiftV()
    {
        const QString text = QStringLiteral("after shift");
        QGuiApplication::clipboard()->setText(text);
        // The user still holds the Shift of Ctrl+Shift+V and lets go a moment later.
        QVERIFY(xdotool({"keydown", "shift"}));
        QVERIFY(QProcess::startDetached(QStringLiteral("sh"), {"-c", "sleep 0.3; xdotool keyup shift"}));
        sendCommandV();
        QTRY_COMPARE(m_probe.text(), text);
        const QStringList lines = m_probe.lines();
        QVERIFY(lines.contains(QStringLiteral("KEY:Ctrl+V")));
        QVERIFY(!lines.contains(QStringLiteral("KEY:Ctrl+Shift+V")));
    }

    void testUnicodeTextArrivesIntact()
    {
        const QString text = QStringLiteral("Gr\u00fc\u00dfe \u20ac\U0001F600 \u00e6\u00f8\u00e5 ok");
        typeString(text.toUtf8().constData());
        QTRY_COMPARE(m_probe.text(), text);
        tapKeyCode(MacKey::Delete, 0);
        tapKeyCode(MacKey::Left, 0);
        typeString("X");
        QTRY_COMPARE(m_probe.text(), QStringLiteral("Gr\u00fc\u00dfe \u20ac\U0001F600 \u00e6\u00f8\u00e5 Xo"));
    }

    void testRepeatedForeignCharactersStayIntact()
    {
        // More distinct characters than a few borrowed key codes, each several times over.
        const QString text = QStringLiteral("\u00e4\u00f6\u00fc\u20ac\U0001F600\u00df\u00e6\u00f8").repeated(3);
        typeString(text.toUtf8().constData());
        QTRY_COMPARE(m_probe.text(), text);
    }

    void testCharacterByCharacterTyping()
    {
        const QString text = QStringLiteral("a\u00e9\U0001F600!");
        for (QChar unit : text) {
            toggleUniKey(unit.unicode(), true);
            toggleUniKey(unit.unicode(), false);
        }
        QTRY_COMPARE(m_probe.text(), text);
    }

    void testShiftLeftSelects()
    {
        typeString("abcd");
        QTRY_COMPARE(m_probe.text(), QStringLiteral("abcd"));
        tapKeyCode(MacKey::Left, 0);
        tapKeyCode(MacKey::Left, MacFlag::Shift);
        tapKeyCode(MacKey::Left, MacFlag::Shift);
        typeString("Z");
        QTRY_COMPARE(m_probe.text(), QStringLiteral("aZd"));
    }

    void testKeyboardMappingIsRestoredAfterTyping()
    {
        typeString("\u00fc\u20ac\U0001F600\u03a9");
        QTRY_COMPARE(m_probe.text(), QStringLiteral("\u00fc\u20ac\U0001F600\u03a9"));
        QTRY_COMPARE(m_connection.keyboardMapping(), m_originalMapping);
    }

    void testReleaseModifiersLetsGoOfSyntheticModifiers()
    {
        QVERIFY(xdotool({"keydown", "ctrl"}));
        QTRY_VERIFY(m_connection.modifierState() & XCB_MOD_MASK_CONTROL);
        releaseModifiers();
        QVERIFY(!(m_connection.modifierState() & XCB_MOD_MASK_CONTROL));
    }

    void testModifierRepostLeavesNoKeyHeld()
    {
        toggleKeyCode(MacKey::Shift, true, 0);
        toggleKeyCode(MacKey::Control, true, 0);
        QCOMPARE(m_connection.keysDown(), QList<int>());
    }

    // Before the program holds the keys and pastes, another client does what the steps say: an
    // xdotool command, or "grab": it holds the keyboard, as an open menu or a password prompt does.
    // held: whether the program can hold the keys; the probe ends with the text.
    void testPasteAmongKeysOfOthers_data()
    {
        QTest::addColumn<QList<QStringList>>("steps");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("text");
        // Control+V waited a second for the Shift to be let go of, and the keyboard was held as long.
        QTest::newRow("Shift held by another program") << QList<QStringList>{{"keydown", "shift"}} << true << "pasted";
        // The program's V went to the key the user held: the server took both presses for one, and
        // the paste was lost.
        QTest::newRow("the user's V still down") << QList<QStringList>{{"keydown", "v"}} << true << "vpasted";
        // The keys typed went to the menu, and the program's Backspaces and Control+V after them.
        QTest::newRow("keyboard held by another client") << QList<QStringList>{{"grab"}} << false << "";
    }

    void testPasteAmongKeysOfOthers()
    {
        QFETCH(QList<QStringList>, steps);
        QFETCH(bool, held);
        QFETCH(QString, text);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        QStringList keysHeld;
        for (const QStringList &step : std::as_const(steps)) {
            if (step == QStringList{"grab"}) {
                QVERIFY(m_connection.grabKeyboard());
            } else {
                QVERIFY(xdotool(step));
                keysHeld.append(step.last());
            }
        }
        const auto letGo = qScopeGuard([&] {
            m_connection.ungrabKeyboard();
            for (const QString &key : std::as_const(keysHeld))
                xdotool({"keyup", key});
        });
        MessageLog log;
        QCOMPARE(keyboardHeldElsewhere(), !held);
        QCOMPARE(holdKeys([] { sendCommandV(); }), held);
        if (!held)
            return;
        releaseKeys();
        QTRY_COMPARE(m_probe.text(), text);
        QVERIFY(m_probe.lines().contains(QStringLiteral("KEY:Ctrl+V")));
        QCOMPARE(log.count(QtWarningMsg, "Modifier keys are still held"), 0);
    }

    // How a run that ended without letting go left the record of its keys: "keys" names the keys
    // it had down, under the display's name as that run had it; "pipe" and "large" stand in its
    // place. The next run lets go of what is named, says so or what was wrong, and leaves no record.
    void testKeysAnEarlierRunLeftDownAreLetGo_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("displaySuffix");
        QTest::addColumn<QString>("said");
        // Control made every key typed afterwards a shortcut, and starting the program again did not
        // help.
        QTest::newRow("keys named") << "keys" << QByteArray() << "^Let go of keys an earlier run left pressed";
        // Named ":0.0", the record was not the one ":0" looked for: Control stayed down.
        QTest::newRow("keys named under the display's screen")
            << "keys" << QByteArray(".0") << "^Let go of keys an earlier run left pressed";
        // Opened while every client waited for the program, it froze the display until something read
        // the pipe.
        QTest::newRow("a pipe") << "pipe" << QByteArray() << "is not a regular file.*removed";
        QTest::newRow("larger than a record can be") << "large" << QByteArray() << "more than the 1024.*removed";
    }

    void testKeysAnEarlierRunLeftDownAreLetGo()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, displaySuffix);
        QFETCH(QString, said);
        const QByteArray display = qgetenv("DISPLAY");
        const QString path = PressedKeysRecord(display).path();
        const auto leaveNothing = qScopeGuard([&] {
            xdotool({"keyup", "shift", "ctrl", "BackSpace"});
            QFile::remove(path);
            QFile::remove(PressedKeysRecord(display + displaySuffix).path());
        });
        // Shift stands for a key the user holds, which the record never names.
        QVERIFY(xdotool({"keydown", "shift"}));
        const int shift = m_connection.keycodeOf(XK_Shift_L);
        if (record == QLatin1String("keys")) {
            QVERIFY(xdotool({"keydown", "ctrl", "BackSpace"}));
            PressedKeysRecord earlier(display + displaySuffix);
            for (int keycode : m_connection.keysDown()) {
                if (keycode != shift)
                    earlier.pressing(keycode);
            }
            QCOMPARE(m_connection.keysDown().size(), 3);
        } else if (record == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile large(path);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.write(QByteArray(2000, '9')) == 2000);
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(said));
        const std::unique_ptr<X11KeySynthesizer> started(X11KeySynthesizer::create(display, nullptr));
        QVERIFY(started);
        QCOMPARE(m_connection.keysDown(), QList<int>{shift});
        QVERIFY(xdotool({"keyup", "shift"}));
        QVERIFY(!QFileInfo::exists(path));
    }

    // Killed at a key of its own, the program left it down until the next start: a BackSpace
    // repeating meanwhile ate the text.
    void testKillBetweenAPressAndItsReleaseLeavesNoKeyDown()
    {
        QProcess killed;
        killed.start(QCoreApplication::applicationFilePath(), {KilledWhilePressing});
        QVERIFY(killed.waitForFinished(10000));
        const QList<int> down = m_connection.keysDown();
        const auto letGo = qScopeGuard([] { xdotool({"keyup", "BackSpace"}); });
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        QVERIFY2(killed.readAllStandardOutput().contains("pressed"), "the run was not killed at its key");
        QCOMPARE(down, QList<int>());
    }

    void testCharacterTableReadsServerLayout()
    {
        QCOMPARE(createStringForKey(0), QStringLiteral("a"));
        QCOMPARE(keyCodeForChar('z'), quint16(6));
        QCOMPARE(keyCodeForChar('1'), quint16(18));
        tapKey('Q', 0);
        QTRY_COMPARE(m_probe.text(), QStringLiteral("Q"));
    }

private:
    Probe m_probe;
    Connection m_connection;
    QList<quint32> m_originalMapping;
};

int main(int argc, char **argv)
{
    if (argc == 2 && KilledWhilePressing == argv[1])
        return killedWhilePressing(argc, argv);
    QApplication app(argc, argv);
    X11KeySynthesisTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_x11keysynthesis.moc"
