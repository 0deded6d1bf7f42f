#include "platform/keycodes.h"
#include "platform/keymonitor.h"
#include "platform/keysynthesis.h"
#include "platform/platform.h"
#include "platform/platformbackend.h"
#include "x11/x11testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace X11Test;

namespace {

// The keyboard of the X server itself, not the XTest one the program and xdotool share: it stands
// for the keyboard the user types on. Its keys repeat while held down, as a real one's do.
class OtherKeyboard
{
public:
    OtherKeyboard()
        : m_display(XOpenDisplay(nullptr))
    {
        int count = 0;
        XIDeviceInfo *devices = m_display ? XIQueryDevice(m_display, XIAllDevices, &count) : nullptr;
        for (int i = 0; i < count && !m_device; ++i) {
            if (devices[i].use == XISlaveKeyboard && !QByteArray(devices[i].name).contains("XTEST"))
                m_device = XOpenDevice(m_display, XID(devices[i].deviceid));
        }
        if (devices)
            XIFreeDeviceInfo(devices);
    }

    ~OtherKeyboard()
    {
        if (m_device)
            XCloseDevice(m_display, m_device);
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool post(const QString &key, bool down)
    {
        const KeyCode keycode = keycodeOf(key);
        if (!m_device || !keycode)
            return false;
        XTestFakeDeviceKeyEvent(m_display, m_device, keycode, down ? True : False, nullptr, 0, CurrentTime);
        XSync(m_display, False);
        return true;
    }

    // How long a key must be held down to repeat a few times. The server makes the repeats itself,
    // and nobody but the client that holds the keyboard sees them.
    int repeatingTime() const
    {
        unsigned int delay = 660, interval = 40;
        if (m_display)
            XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &delay, &interval);
        return int(delay + 5 * interval);
    }

private:
    KeyCode keycodeOf(const QString &key) const
    {
        return m_display ? XKeysymToKeycode(m_display, XStringToKeysym(key.toLatin1().constData())) : 0;
    }

    Display *m_display;
    XDevice *m_device = nullptr;
};

struct Event
{
    QString text;
    int keyCode;
};

QList<Event> eventsOf(const QSignalSpy &spy)
{
    QList<Event> events;
    for (const QList<QVariant> &arguments : spy)
        events.append({arguments.at(0).toString(), arguments.at(1).toInt()});
    return events;
}

QString textsOf(const QSignalSpy &spy)
{
    QStringList texts;
    for (const Event &event : eventsOf(spy))
        texts.append(event.text.isEmpty() ? QStringLiteral("<break>") : event.text);
    return texts.join(QLatin1Char('|'));
}

} // namespace

class X11KeyMonitorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(m_probe.start());
    }

    void init()
    {
        QVERIFY(activate(m_probe.window()));
        QVERIFY(m_probe.clear());
        setupKeyListener();
    }

    void cleanup()
    {
        // A failed step leaves the keys held.
        if (PlatformBackend::instance()->keysHeld())
            releaseKeys();
        removeKeyListener();
    }

    void testTypedTextArrivesWithoutModifierBreaks()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        QVERIFY(xdotool({"type", "--delay", "20", "A::b"}));
        QTRY_COMPARE(textsOf(spy), QStringLiteral("A|:|:|b"));
        QTRY_COMPARE(m_probe.text(), QStringLiteral("A::b"));
        QCOMPARE(eventsOf(spy).at(0).keyCode, 0);  // the A key
        QCOMPARE(eventsOf(spy).at(3).keyCode, 11); // the B key
    }

    void testBackspaceArrivesAsDeleteKeyCode()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        QVERIFY(xdotool({"type", "xy"}));
        QVERIFY(xdotool({"key", "BackSpace"}));
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(eventsOf(spy).at(2).keyCode, int(MacKey::Delete));
    }

    void testCharactersOfAnotherLayoutArrive_data()
    {
        QTest::addColumn<QStringList>("typing");
        QTest::addColumn<QString>("texts");
        QTest::newRow("keys of the layout")
            << QStringList{"type", "--delay", "20", "Gr\u00fc\u00dfe w\u00f6rld"}
            << QStringLiteral("G|r|\u00fc|\u00df|e| |w|\u00f6|r|l|d");
        // The dead key was a break, and the character it composed arrived as the bare letter.
        QTest::newRow("a dead key and the character it composes")
            << QStringList{"key", "--delay", "20", "w", "dead_circumflex", "e", "z", "7", "dead_acute", "e", "q"}
            << QStringLiteral("w|\u00ea|z|7|\u00e9|q");
    }

    void testCharactersOfAnotherLayoutArrive()
    {
        QFETCH(QStringList, typing);
        QFETCH(QString, texts);
        QVERIFY(run("setxkbmap", {"de"}));
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        const bool typed = xdotool(typing);
        const qsizetype count = texts.count(QLatin1Char('|')) + 1;
        const bool arrived = QTest::qWaitFor([&] { return spy.count() >= count; }, 5000);
        QVERIFY(run("setxkbmap", {"us"}));
        QVERIFY(typed);
        QVERIFY(arrived);
        QCOMPARE(textsOf(spy), texts);
    }

    // The layout is read at the first key press, so a lock taken before the monitor started
    // must come from the server, not from a fresh state.
    void testLockTakenBeforeTheMonitorStartedCounts()
    {
        removeKeyListener();
        QVERIFY(xdotool({"key", "Caps_Lock"}));
        setupKeyListener();
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        const bool typed = xdotool({"key", "--delay", "20", "a", "b"});
        const bool arrived = QTest::qWaitFor([&] { return spy.count() >= 2; }, 5000);
        QVERIFY(xdotool({"key", "Caps_Lock"}));
        QVERIFY(typed);
        QVERIFY(arrived);
        QCOMPARE(textsOf(spy), QStringLiteral("A|B"));
    }

    void testControlChordAndClicksAreBreaks()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        // On the probe's margin: no menu there grabs the keyboard.
        QVERIFY(xdotool({"mousemove", "--window", QString::number(m_probe.window()), "3", "3"}));
        QVERIFY(xdotool({"type", "a"}));
        QVERIFY(xdotool({"key", "ctrl+a"}));
        QVERIFY(xdotool({"key", "super+b"}));
        QVERIFY(xdotool({"click", "2"}));
        QVERIFY(xdotool({"click", "1"}));
        QVERIFY(xdotool({"click", "3"}));
        QVERIFY(xdotool({"type", "c"}));
        QTRY_COMPARE(textsOf(spy), QStringLiteral("a|<break>|<break>|<break>|<break>|c"));
        for (const Event &event : eventsOf(spy).mid(1, 4))
            QCOMPARE(event.keyCode, 0);
    }

    void testTypingIntoOwnWindowIsNotSeen()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Our own window"));
        auto *edit = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(activate(quint32(window.winId())));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        QVERIFY(xdotool({"type", "zz"}));
        QTRY_COMPARE(edit->text(), QStringLiteral("zz"));
        window.hide();

        QVERIFY(activate(m_probe.window()));
        QVERIFY(xdotool({"type", "m"}));
        QTRY_COMPARE(m_probe.text(), QStringLiteral("m"));
        QTRY_COMPARE(textsOf(spy), QStringLiteral("m"));
    }

    void testOwnSyntheticKeysAreNotSeen()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        typeString("q\u00e9");
        tapKeyCode(MacKey::Delete, 0);
        tapKeyCode(MacKey::Left, MacFlag::Shift);
        QTRY_COMPARE(m_probe.text(), QStringLiteral("q"));
        // Keyword expansion takes the monitor away around its keys and puts it back at once.
        const bool wasInstalled = removeKeyListener();
        QVERIFY(wasInstalled);
        tapKeyCode(MacKey::Delete, 0);
        setupKeyListener();
        QTRY_COMPARE(m_probe.text(), QString());
        QVERIFY(xdotool({"type", "n"}));
        QTRY_COMPARE(m_probe.text(), QStringLiteral("n"));
        QTRY_COMPARE(textsOf(spy), QStringLiteral("n"));
    }

    // Keyword expansion holds the keyboard while it posts: what the user types meanwhile comes after
    // what it posted, with the modifiers it was typed with, and is seen once, as it is posted.
    void testKeysPressedWhileHeldComeAfterThePostedOnes()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        // Posted while the keyboard is held, the program's own keys wait for the release too, and go
        // in first.
        QVERIFY(holdKeys());
        QVERIFY(xdotool({"type", "Ab"}));
        // Posted among the user's keys, our Control is on none of them.
        PlatformBackend::instance()->postKey(MacKey::Control, true, 0);
        QVERIFY(xdotool({"type", "d"}));
        PlatformBackend::instance()->postKey(MacKey::Control, false, 0);
        // A Shift the user holds meanwhile is not on our keys: on a paste's Control+V it made the
        // history window's hotkey.
        QVERIFY(xdotool({"keydown", "shift"}));
        tapKeyCode(MacKey::A, 0);
        QVERIFY(xdotool({"keyup", "shift"}));
        typeString("q");
        QVERIFY(!QTest::qWaitFor([&] { return !m_probe.text().isEmpty(); }, 200));
        releaseKeys();
        QTRY_COMPARE(m_probe.text(), QStringLiteral("aqAbd"));
        QTRY_COMPARE(textsOf(spy), QStringLiteral("A|b|d"));
        QVERIFY(xdotool({"type", "c"}));
        QTRY_COMPARE(m_probe.text(), QStringLiteral("aqAbdc"));
    }

    // Each step is an xdotool command; "ours": a Backspace of the program's own, as it erases a
    // keyword, or with a text, that text typed again as after a keyword; "other", keydown or keyup
    // and a key: that key on the user's own keyboard, not the XTest one; "repeats": the keys held
    // down stay down until they have repeated a few times. "before" runs before the keyboard is
    // held, "during" while it is, "after" once it is let go, and the probe ends with a text the
    // regular expression "text" matches whole, and with every key it saw pressed let go of.
    void testKeysTypedWhileHeldComeAsTyped_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<QStringList>>("before");
        QTest::addColumn<QList<QStringList>>("during");
        QTest::addColumn<QList<QStringList>>("after");
        QTest::addColumn<QString>("text");
        // The modifier stayed down through the replay: the key typed before it got it too.
        QTest::newRow("Shift pressed after a plain key")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"key", "b"}, {"keydown", "shift"}}
            << QList<QStringList>{{"key", "b"}, {"keyup", "shift"}} << "bB";
        QTest::newRow("Control pressed after a plain key")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"key", "b"}, {"keydown", "ctrl"}}
            << QList<QStringList>{{"key", "b"}, {"keyup", "ctrl"}} << "b";
        QTest::newRow("AltGr pressed after a plain key")
            << "de" << QList<QStringList>{}
            << QList<QStringList>{{"key", "e"}, {"keydown", "ISO_Level3_Shift"}}
            << QList<QStringList>{{"key", "e"}, {"keyup", "ISO_Level3_Shift"}} << "e\u20ac";
        // Switched by the server as it was pressed, and again as it was posted.
        QTest::newRow("Caps Lock pressed after a plain key")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"key", "a"}, {"key", "Caps_Lock"}, {"key", "b"}}
            << QList<QStringList>{{"key", "c"}, {"key", "Caps_Lock"}} << "aBC";
        // Posted again while its device still held it, the press was dropped.
        QTest::newRow("key still down when the hold ends")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"keydown", "k"}} << QList<QStringList>{{"keyup", "k"}} << "k";
        // Let go of for a Backspace of ours, the user's Shift was missing on the key typed after it.
        QTest::newRow("Shift held across a key of ours")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"keydown", "shift"}, {"ours"}, {"key", "semicolon"}, {"keyup", "shift"}}
            << QList<QStringList>{} << ":";
        // Typed again while the user held Shift, the text came out in capitals.
        QTest::newRow("Shift held across a text of ours")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"keydown", "shift"}, {"ours", "q"}, {"key", "semicolon"}, {"keyup", "shift"}}
            << QList<QStringList>{} << "q:";
        // Let go of through XTest and pressed again there, it stayed down for XTest after the user
        // let go: the next Shift of an XTest client was lost.
        QTest::newRow("Shift held on the user's keyboard across a key of ours")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"other", "keydown", "Shift_L"}, {"ours"}, {"key", "semicolon"}}
            << QList<QStringList>{{"other", "keyup", "Shift_L"}, {"type", "A"}} << ":A";
        // Every repeat of the key held down came out after the hold.
        QTest::newRow("key held down until it repeats")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"other", "keydown", "a"}, {"repeats"}, {"other", "keyup", "a"}}
            << QList<QStringList>{} << "a";
        // The grab took its release, and the application saw the key held for ever.
        QTest::newRow("key pressed before the hold and let go of during it")
            << "us" << QList<QStringList>{{"keydown", "b"}} << QList<QStringList>{{"keyup", "b"}}
            << QList<QStringList>{} << "b";
        // Pressed again for the first capital and let go of after it, Shift was let go of under the
        // user's finger: the next capital came in lower case.
        QTest::newRow("Shift pressed again after a capital")
            << "us" << QList<QStringList>{}
            << QList<QStringList>{{"keydown", "shift"}, {"key", "e"}, {"keyup", "shift"}, {"keydown", "shift"},
                                  {"key", "l"}}
            << QList<QStringList>{{"key", "l"}, {"keyup", "shift"}} << "ELL";
        // Posted with its release, the key typed once and never repeated while the user held it.
        QTest::newRow("key held down from the hold on")
            << "us" << QList<QStringList>{} << QList<QStringList>{{"other", "keydown", "a"}}
            << QList<QStringList>{{"repeats"}, {"other", "keyup", "a"}} << "aaa+";
        // Erased and typed again as after a keyword, it was let go of for the key of ours.
        QTest::newRow("key held down across its own erasing and typing again")
            << "us" << QList<QStringList>{{"other", "keydown", "a"}} << QList<QStringList>{{"ours"}, {"ours", "a"}}
            << QList<QStringList>{{"repeats"}, {"other", "keyup", "a"}} << "aaa+";
    }

    void testKeysTypedWhileHeldComeAsTyped()
    {
        QFETCH(QString, layout);
        QFETCH(QList<QStringList>, before);
        QFETCH(QList<QStringList>, during);
        QFETCH(QList<QStringList>, after);
        QFETCH(QString, text);
        QVERIFY(run("setxkbmap", {layout}));
        const auto usLayout = qScopeGuard([] { run("setxkbmap", {"us"}); });
        for (const QStringList &step : std::as_const(before))
            QVERIFY(takeStep(step));
        QVERIFY(holdKeys());
        for (const QStringList &step : std::as_const(during))
            QVERIFY(takeStep(step));
        releaseKeys();
        for (const QStringList &step : std::as_const(after))
            QVERIFY(takeStep(step));
        QVERIFY(xdotool({"type", "."}));
        const QRegularExpression typed(QRegularExpression::anchoredPattern(text + "\\."));
        QTRY_VERIFY2(typed.match(m_probe.text()).hasMatch(), qPrintable(m_probe.text()));
        QTRY_COMPARE(m_probe.heldKeys(), 0);
        Connection connection;
        QCOMPARE(connection.keysDown(), QList<int>());
    }

    // The server repeats a key held down into the application and tells no one else: how much it
    // typed is not known. Repeats of a key let go of before the keys are held, and of one still
    // down then, passed unseen, and a keyword before them was erased short and the snippet landed
    // among them.
    void testKeyThatRepeatedIsABreak()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        QVERIFY(takeStep({"other", "keydown", "a"}));
        QVERIFY(takeStep({"repeats"}));
        QVERIFY(takeStep({"other", "keyup", "a"}));
        QVERIFY(takeStep({"other", "keydown", "b"}));
        QVERIFY(takeStep({"repeats"}));
        const bool held = holdKeys();
        QVERIFY(takeStep({"other", "keyup", "b"}));
        releaseKeys();
        QVERIFY(held);
        QTRY_COMPARE(textsOf(spy), QStringLiteral("a|<break>|b|<break>"));
    }

    // A round trip on the connection the monitor shares reads its events into Xlib's queue, where
    // the socket no longer tells of them: the key waited there until the next key came.
    void testKeyReadByAnotherRequestIsReported()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        Connection connection;
        const int m = connection.keycodeOf(XK_m);
        QVERIFY(xdotool({"keydown", "m"}));
        const auto letGo = qScopeGuard([] { xdotool({"keyup", "m"}); });
        // Without running the event loop, which would read the key at once.
        QElapsedTimer pressed;
        pressed.start();
        while (!connection.keysDown().contains(m) && pressed.elapsed() < 5000)
            QThread::msleep(1);
        QVERIFY(!keyboardHeldElsewhere());
        QTRY_COMPARE(textsOf(spy), QStringLiteral("m"));
    }

    void testRemovedMonitorSeesNothing()
    {
        QSignalSpy spy(KeyMonitor::instance(), &KeyMonitor::keyboardEvent);
        QVERIFY(removeKeyListener());
        QVERIFY(xdotool({"type", "x"}));
        QTRY_COMPARE(m_probe.text(), QStringLiteral("x"));
        setupKeyListener();
        QVERIFY(xdotool({"type", "y"}));
        QTRY_COMPARE(m_probe.text(), QStringLiteral("xy"));
        QTRY_COMPARE(textsOf(spy), QStringLiteral("y"));
    }

private:
    bool takeStep(const QStringList &step)
    {
        if (step == QStringList{"ours"}) {
            tapKeyCode(MacKey::Delete, 0);
            return true;
        }
        if (step.first() == QStringLiteral("ours")) {
            typeString(step.at(1).toUtf8().constData());
            return true;
        }
        if (step.first() == QStringLiteral("other"))
            return m_otherKeyboard.post(step.at(2), step.at(1) == QStringLiteral("keydown"));
        if (step.first() == QStringLiteral("repeats")) {
            // The user holds the key down: a time the test waits on purpose, not for a result.
            QTest::qWait(m_otherKeyboard.repeatingTime());
            return true;
        }
        return xdotool(step);
    }

    Probe m_probe;
    OtherKeyboard m_otherKeyboard;
};

QTEST_MAIN(X11KeyMonitorTest)
#include "tst_x11keymonitor.moc"
