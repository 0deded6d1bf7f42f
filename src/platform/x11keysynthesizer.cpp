#include "platform/x11keysynthesizer.h"

#include "platform/keycodes.h"
#include "platform/pastetiming.h"
#include "platform/platformlog.h"
#include "platform/pressedkeysrecord.h"
#include "platform/x11connectionsahead.h"
#include "platform/x11keyboards.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <utility>

namespace {

constexpr std::array<quint64, 4> postedModifierFlags{MacFlag::Shift, MacFlag::Control, MacFlag::Option,
                                                     MacFlag::Command};

} // namespace

quint32 X11KeySynthesizer::Keymap::symbol(int code, int column) const
{
    if (code < minCode || code > maxCode || column < 0 || column >= perCode)
        return NoSymbol;
    return symbols.value((code - minCode) * perCode + column);
}

bool X11KeySynthesizer::Keymap::isEmpty(int code) const
{
    for (int column = 0; column < perCode; ++column) {
        if (symbol(code, column) != NoSymbol)
            return false;
    }
    return code >= minCode && code <= maxCode;
}

int X11KeySynthesizer::Keymap::find(quint32 keysym, int columns, int *foundColumn) const
{
    for (int column = 0; column < qMin(columns, perCode); ++column) {
        for (int code = minCode; code <= maxCode; ++code) {
            if (symbol(code, column) == keysym) {
                if (foundColumn)
                    *foundColumn = column;
                return code;
            }
        }
    }
    return 0;
}

void X11KeySynthesizer::Keymap::bind(int code, quint32 keysym, quint32 shifted)
{
    if (code < minCode || code > maxCode)
        return;
    for (int column = 0; column < perCode; ++column)
        symbols[(code - minCode) * perCode + column] = column == 0 ? keysym : column == 1 ? shifted : NoSymbol;
}

bool X11KeySynthesizer::Keymap::isLetter(int code) const
{
    KeySym lower = NoSymbol, upper = NoSymbol;
    XConvertCase(symbol(code, 0), &lower, &upper);
    return lower != upper && symbol(code, 0) == lower && symbol(code, 1) == upper;
}

X11KeySynthesizer::ServerGrab::ServerGrab(X11KeySynthesizer &synthesizer)
    : m_synthesizer(synthesizer)
{
    m_synthesizer.holdServer();
}

X11KeySynthesizer::ServerGrab::~ServerGrab()
{
    m_synthesizer.freeServer();
}

X11KeySynthesizer *X11KeySynthesizer::create(const QByteArray &displayName, QObject *parent)
{
    Display *display = X11ConnectionsAhead::openDisplay(displayName);
    if (!display) {
        qCWarning(lcPlatform) << "Cannot reach the X display" << displayName << "to post keys.";
        return nullptr;
    }
    return new X11KeySynthesizer(display, displayName, parent);
}

X11KeySynthesizer::X11KeySynthesizer(Display *display, const QByteArray &displayName, QObject *parent)
    : QObject(parent)
    , m_display(display)
    , m_keyboards(std::make_unique<X11Keyboards>(display))
    , m_record(std::make_unique<PressedKeysRecord>(displayName))
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    m_hasXTest = XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor);
    if (!m_hasXTest)
        qCWarning(lcPlatform) << "The X server has no XTEST extension: keys cannot be posted.";
    // A key held down while the keyboard is held then repeats as presses alone, told from new ones.
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(m_display, True, &detectable);
    XSetWindowAttributes attributes{};
    m_probeWindow = XCreateWindow(m_display, DefaultRootWindow(m_display), -1, -1, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, 0, &attributes);
    // Asks the server's time.
    XSelectInput(m_display, m_probeWindow, PropertyChangeMask);
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setInterval(PasteTiming::RestoreMappingDelay);
    connect(&m_restoreTimer, &QTimer::timeout, this, &X11KeySynthesizer::restoreMapping);
    m_leftDown.setSingleShot(true);
    connect(&m_leftDown, &QTimer::timeout, this, &X11KeySynthesizer::writeLeftDown);
    if (m_hasXTest)
        letGoOfKeysLeftDown();
}

X11KeySynthesizer::~X11KeySynthesizer()
{
    release();
    // Leave no key held and no borrowed key code bound, even when quitting right after typing.
    for (int keycode : std::as_const(m_heldCharacters))
        fakeKey(keycode, false);
    m_heldCharacters.clear();
    const QSet<int> ownDown = m_ownDown;
    for (int keycode : ownDown)
        fakeKey(keycode, false);
    writeWaiting();
    restoreMapping();
    XSync(m_display, False);
    m_record->settle();
    m_keyboards.reset();
    XCloseDisplay(m_display);
}

void X11KeySynthesizer::letGoOfKeysLeftDown()
{
    const QList<int> left = m_record->takeLeftDown();
    if (left.isEmpty())
        return;
    m_keyboards->refresh();
    const Keys xtest = m_keyboards->xtestKeys();
    QList<int> released;
    for (int keycode : left) {
        if (xtest[keycode]) {
            XTestFakeKeyEvent(m_display, unsigned(keycode), False, CurrentTime);
            released.append(keycode);
        }
    }
    XSync(m_display, False);
    if (!released.isEmpty())
        qCWarning(lcPlatform) << "Let go of keys an earlier run left pressed:" << released;
}

X11KeySynthesizer::Keymap X11KeySynthesizer::readKeymap()
{
    Keymap keymap;
    XDisplayKeycodes(m_display, &keymap.minCode, &keymap.maxCode);
    int perCode = 0;
    KeySym *symbols = XGetKeyboardMapping(m_display, KeyCode(keymap.minCode),
                                          keymap.maxCode - keymap.minCode + 1, &perCode);
    if (!symbols)
        return Keymap();
    keymap.perCode = perCode;
    const int count = (keymap.maxCode - keymap.minCode + 1) * perCode;
    keymap.symbols.reserve(count);
    for (int i = 0; i < count; ++i)
        keymap.symbols.append(quint32(symbols[i]));
    XFree(symbols);
    return keymap;
}

const X11KeySynthesizer::Keymap &X11KeySynthesizer::keymap()
{
    // While holding, only the program changes it.
    if (!inHold() || !m_keymap)
        m_keymap = readKeymap();
    return *m_keymap;
}

int X11KeySynthesizer::keycodeForMacKey(quint16 macCode, bool byCharacter, const Keymap &keymap)
{
    const quint32 keysym = KeyCodes::keysymForMacKey(macCode);
    const int evdev = KeyCodes::evdevCodeForMacKey(macCode);
    const int positional = evdev >= 0 && !keymap.isEmpty(evdev + 8) ? evdev + 8 : 0;
    if (KeyCodes::isCharacterPosition(macCode) && !byCharacter)
        return positional ? positional : keymap.find(keysym, keymap.perCode);
    if (const int code = keymap.find(keysym, keymap.perCode))
        return code;
    return positional;
}

X11ModifierRows::Rows X11KeySynthesizer::modifierKeycodes()
{
    if (inHold() && !m_rows.isEmpty())
        return m_rows;
    X11ModifierRows::Rows rows(8);
    XModifierKeymap *map = XGetModifierMapping(m_display);
    if (!map)
        return rows;
    for (int row = 0; row < 8; ++row) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            const int keycode = map->modifiermap[row * map->max_keypermod + i];
            if (keycode)
                rows[row].append(keycode);
        }
    }
    XFreeModifiermap(map);
    return rows;
}

X11KeySynthesizer::Keys X11KeySynthesizer::keysDown()
{
    if (m_serverHeld && m_down)
        return *m_down;
    char bits[32] = {};
    XQueryKeymap(m_display, bits);
    Keys keys;
    for (int keycode = 0; keycode < 256; ++keycode)
        keys[keycode] = bits[keycode / 8] & (1 << (keycode % 8));
    // As they will be once what waits for a release goes.
    for (const UnwrittenKey &key : std::as_const(m_unwrittenKeys))
        keys[key.keycode] = key.down;
    // No other client's keys come in while the server is held. A key of a real keyboard pressed in
    // that millisecond still would; it is not looked for again.
    if (m_serverHeld)
        m_down = keys;
    return keys;
}

unsigned int X11KeySynthesizer::lockState()
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int state = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &state);
    return state;
}

quint64 X11KeySynthesizer::heldModifierFlags()
{
    const Keys down = keysDown();
    const X11ModifierRows::Rows rows = modifierKeycodes();
    quint64 flags = 0;
    for (const auto &[row, flag] : X11ModifierRows::Flagged) {
        for (int keycode : rows.value(row)) {
            if (down[keycode])
                flags |= flag;
        }
    }
    return flags;
}

bool X11KeySynthesizer::anyKeyHeld()
{
    return keysDown().any();
}

void X11KeySynthesizer::holdServer()
{
    if (m_serverGrabs++ == 0)
        XGrabServer(m_display);
}

void X11KeySynthesizer::freeServer()
{
    if (--m_serverGrabs == 0) {
        XUngrabServer(m_display);
        XFlush(m_display);
    }
}

void X11KeySynthesizer::fakeKey(int keycode, bool down)
{
    if (!m_hasXTest || keycode <= 0 || keycode > 255)
        return;
    if (down) {
        letOthersGoOf(keycode);
        m_ownDown.insert(keycode);
    } else {
        m_ownDown.remove(keycode);
        m_record->released(keycode);
    }
    m_unwrittenKeys.append({-1, keycode, down});
    if (m_down)
        m_down->set(keycode, down);
    write([this, keycode, down] { XTestFakeKeyEvent(m_display, unsigned(keycode), down ? True : False, CurrentTime); });
}

void X11KeySynthesizer::write(std::function<void()> request)
{
    m_unwritten.append(std::move(request));
    if (m_ownDown.isEmpty())
        writeWaiting();
    else if (!m_leftDown.isActive())
        m_leftDown.start(0);
}

void X11KeySynthesizer::writeWaiting()
{
    // Xlib may send any part of its buffer at the next round trip: a group goes in whole or not at all.
    const QList<std::function<void()>> requests = std::exchange(m_unwritten, {});
    m_unwrittenKeys.clear();
    for (const std::function<void()> &request : requests)
        request();
}

void X11KeySynthesizer::writeLeftDown()
{
    if (m_unwritten.isEmpty() || m_ownDown.isEmpty())
        return;
    // No file while every other client waits.
    if (m_serverGrabs > 0) {
        m_leftDown.start(0);
        return;
    }
    for (int keycode : std::as_const(m_ownDown))
        m_record->pressing(keycode);
    writeWaiting();
    sync();
    emit leftDownWritten();
}

void X11KeySynthesizer::letOthersGoOf(int keycode)
{
    // Its press typed already: let go of now, its release comes to a key that is up, and the
    // server drops it. A modifier of the user's is let go of by letGoOfUsersModifiers().
    if (m_ownDown.contains(keycode) || !keysDown()[keycode]
        || X11ModifierRows::contains(modifierKeycodes(), keycode))
        return;
    const QList<int> keyboards = holders(keycode);
    for (int keyboard : keyboards)
        postThrough(keyboard, keycode, false);
}

QList<int> X11KeySynthesizer::holders(int keycode)
{
    QList<int> found = m_keyboards->holders(keycode);
    for (const UnwrittenKey &key : std::as_const(m_unwrittenKeys)) {
        if (key.keyboard < 0 || key.keycode != keycode)
            continue;
        found.removeAll(key.keyboard);
        if (key.down)
            found.append(key.keyboard);
    }
    return found;
}

void X11KeySynthesizer::postThrough(int keyboard, int keycode, bool down)
{
    m_unwrittenKeys.append({keyboard, keycode, down});
    if (m_down)
        m_down->set(keycode, down);
    write([this, keyboard, keycode, down] { m_keyboards->post(keyboard, keycode, down); });
}

QList<X11KeySynthesizer::Taken> X11KeySynthesizer::letGoOfUsersModifiers(quint64 kept)
{
    const Keys down = keysDown();
    const X11ModifierRows::Rows rows = modifierKeycodes();
    QList<Taken> taken;
    for (const auto &[row, flag] : X11ModifierRows::Flagged) {
        if (kept & flag)
            continue;
        for (int keycode : rows.value(row)) {
            if (!down[keycode] || m_ownDown.contains(keycode))
                continue;
            const QList<int> keyboards = holders(keycode);
            for (int keyboard : keyboards) {
                postThrough(keyboard, keycode, false);
                taken.append({keyboard, keycode});
            }
        }
    }
    return taken;
}

int X11KeySynthesizer::usersKeyTyping(int keycode, bool shifted)
{
    if (!inHold() || m_ownDown.contains(keycode) || !keysDown()[keycode]
        || X11ModifierRows::contains(modifierKeycodes(), keycode))
        return -1;
    const quint64 held = heldModifierFlags();
    if ((held & ~MacFlag::Shift) || bool(held & MacFlag::Shift) != shifted)
        return -1;
    const QList<int> keyboards = holders(keycode);
    return keyboards.isEmpty() ? -1 : keyboards.first();
}

void X11KeySynthesizer::pressAgain(const QList<Taken> &taken)
{
    for (const Taken &key : taken)
        postThrough(key.keyboard, key.keycode, true);
}

void X11KeySynthesizer::releaseModifiers(quint64 flags)
{
    // Lets go of each modifier whichever of its keys holds it; while the keyboard is held, only of
    // the keys we pressed: the user's are let go of around each key of ours only.
    const Keys down = keysDown();
    const X11ModifierRows::Rows rows = modifierKeycodes();
    for (const auto &[row, rowFlag] : X11ModifierRows::Flagged) {
        if (!(flags & rowFlag))
            continue;
        for (int keycode : rows.value(row)) {
            if (down[keycode] && (!inHold() || m_ownDown.contains(keycode)))
                fakeKey(keycode, false);
        }
    }
}

void X11KeySynthesizer::postKey(quint16 macCode, bool down, quint64 flags, bool byCharacter)
{
    if (defer([=] { postKey(macCode, down, flags, byCharacter); }))
        return;
    const quint64 modifier = KeyCodes::flagForModifierMacKey(macCode);
    if (modifier && !down) {
        releaseModifiers(modifier);
        return;
    }
    const Keymap &map = keymap();
    const int keycode = keycodeForMacKey(macCode, byCharacter, map);
    if (!keycode) {
        warnOnce(QStringLiteral("No X key for key code %1.").arg(macCode));
        return;
    }
    if (!down) {
        fakeKey(keycode, false);
        XFlush(m_display);
        return;
    }
    // X events carry the server's modifier state, so the flags are keys held around the press. A
    // modifier the user holds while the keys are held makes another chord with our key (Shift on a
    // paste's Control+V is the history window's hotkey): it is let go of for our key alone.
    const QList<Taken> taken = inHold() ? letGoOfUsersModifiers(flags | modifier) : QList<Taken>();
    const quint64 held = heldModifierFlags();
    QList<int> pressed;
    for (quint64 flag : postedModifierFlags) {
        if (!(flags & flag) || (held & flag) || flag == modifier)
            continue;
        if (const int modifierKey = map.find(KeyCodes::keysymForModifierFlag(flag), map.perCode)) {
            fakeKey(modifierKey, true);
            pressed.prepend(modifierKey);
        }
    }
    fakeKey(keycode, true);
    for (int modifierKey : std::as_const(pressed))
        fakeKey(modifierKey, false);
    pressAgain(taken);
    XFlush(m_display);
}

void X11KeySynthesizer::postSystemKey(int systemKey, bool down)
{
    if (defer([=] { postSystemKey(systemKey, down); }))
        return;
    const quint32 keysym = KeyCodes::keysymForSystemKey(systemKey);
    const Keymap &map = keymap();
    const int keycode = keysym ? map.find(keysym, map.perCode) : 0;
    if (!keycode) {
        warnOnce(QStringLiteral("No X key for system key %1.").arg(systemKey));
        return;
    }
    fakeKey(keycode, down);
    XFlush(m_display);
}

bool X11KeySynthesizer::postCharacter(char32_t codePoint, bool down)
{
    if (!m_hasXTest)
        return false;
    const quint32 keysym = KeyCodes::keysymForCodePoint(codePoint);
    if (down && !keysym)
        return false;
    if (defer([=] { postCharacter(codePoint, down); }))
        return true;
    if (!down) {
        const int keycode = m_heldCharacters.take(codePoint);
        fakeKey(keycode, false);
        XFlush(m_display);
        if (m_heldCharacters.isEmpty() && !m_boundKeycodes.isEmpty())
            m_restoreTimer.start();
        return true;
    }
    m_restoreTimer.stop();
    const Keymap &map = keymap();
    int column = 0;
    int keycode = map.find(keysym, 2, &column);
    if (!keycode) {
        keycode = bindSpareKeycode(keysym, map);
        column = map.symbol(keycode, 0) == keysym ? 0 : 1;
    }
    if (!keycode)
        return false;
    // Caps Lock gives a letter the other case, and Shift takes it back.
    if (map.isLetter(keycode) && (lockState() & LockMask))
        column = 1 - column;
    // Typed again after a keyword while the user still holds its key: pressed again through the
    // keyboard that holds it, the key types it and goes on repeating until the user lets go.
    if (const int keyboard = usersKeyTyping(keycode, column == 1); keyboard >= 0) {
        postThrough(keyboard, keycode, false);
        postThrough(keyboard, keycode, true);
        XFlush(m_display);
        m_heldCharacters.insert(codePoint, 0);
        return true;
    }
    // The characters typed after a keyword come again as typed, not with the modifiers held now.
    const QList<Taken> taken = inHold() ? letGoOfUsersModifiers(0) : QList<Taken>();
    int shift = 0;
    if (column == 1 && !(heldModifierFlags() & MacFlag::Shift))
        shift = map.find(KeyCodes::keysymForModifierFlag(MacFlag::Shift), map.perCode);
    fakeKey(shift, true);
    fakeKey(keycode, true);
    fakeKey(shift, false);
    pressAgain(taken);
    XFlush(m_display);
    m_heldCharacters.insert(codePoint, keycode);
    return true;
}

int X11KeySynthesizer::bindSpareKeycode(quint32 keysym, const Keymap &map)
{
    if (m_spareKeycodes.isEmpty()) {
        for (int code = map.minCode; code <= map.maxCode; ++code) {
            if (map.isEmpty(code))
                m_spareKeycodes.append(code);
        }
        m_nextReuse = 0;
    }
    if (m_spareKeycodes.isEmpty()) {
        warnOnce(QStringLiteral("Every key code has symbols; characters outside the layout cannot be typed."));
        return 0;
    }
    int keycode = 0;
    for (int code : std::as_const(m_spareKeycodes)) {
        if (!m_boundKeycodes.contains(code)) {
            keycode = code;
            break;
        }
    }
    if (!keycode) {
        // All borrowed: take back the one used longest ago.
        keycode = m_spareKeycodes.at(m_nextReuse);
        m_nextReuse = (m_nextReuse + 1) % m_spareKeycodes.size();
    }
    // A letter as on a key of the layout: with both cases the server gives it the type Caps Lock
    // turns, and turns back with Shift; one case alone, toolkits turn it with Caps Lock for ever.
    KeySym lower = NoSymbol, upper = NoSymbol;
    XConvertCase(keysym, &lower, &upper);
    const bool letter = lower != upper;
    const KeySym symbols[2] = {letter ? lower : keysym, letter ? upper : keysym};
    write([this, keycode, symbols] {
        XChangeKeyboardMapping(m_display, keycode, 2, const_cast<KeySym *>(symbols), 1);
    });
    m_boundKeycodes.insert(keycode, keysym);
    if (m_keymap)
        m_keymap->bind(keycode, quint32(symbols[0]), quint32(symbols[1]));
    return keycode;
}

void X11KeySynthesizer::restoreMapping()
{
    if (!m_heldCharacters.isEmpty())
        return; // restarted when the last held character is released
    if (!m_deferred.isEmpty() || !m_unwritten.isEmpty()) {
        m_restoreTimer.start();
        return;
    }
    KeySym none[2] = {NoSymbol, NoSymbol};
    for (auto it = m_boundKeycodes.constBegin(); it != m_boundKeycodes.constEnd(); ++it) {
        XChangeKeyboardMapping(m_display, it.key(), 2, none, 1);
        if (m_keymap)
            m_keymap->bind(it.key(), NoSymbol, NoSymbol);
    }
    m_boundKeycodes.clear();
    m_spareKeycodes.clear();
    XSync(m_display, False);
}

QString X11KeySynthesizer::characterForKeyCode(quint16 macCode)
{
    const Keymap keymap = readKeymap();
    const int keycode = keycodeForMacKey(macCode, false, keymap);
    return keycode ? KeyCodes::textForKeysym(keymap.symbol(keycode, 0)) : QString();
}

void X11KeySynthesizer::sync()
{
    XSync(m_display, False);
    takeEvents();
    if (!inHold())
        m_record->settle();
}

unsigned long X11KeySynthesizer::serverTime()
{
    // A change of a property of its own carries the time the server made it.
    const Atom property = XInternAtom(m_display, "KESTOVAN_TIME", False);
    XChangeProperty(m_display, m_probeWindow, property, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XSync(m_display, False);
    XEvent event;
    unsigned long time = CurrentTime;
    while (XCheckTypedWindowEvent(m_display, m_probeWindow, PropertyNotify, &event))
        time = event.xproperty.time;
    return time;
}

bool X11KeySynthesizer::keyboardHeldElsewhere()
{
    // The server names another client's grab before it looks at the window, which is never
    // mapped: no grab begins, and the window typed into sees nothing.
    const int status = XGrabKeyboard(m_display, m_probeWindow, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess)
        XUngrabKeyboard(m_display, CurrentTime);
    return status == AlreadyGrabbed || status == GrabFrozen;
}

void X11KeySynthesizer::warnOnce(const QString &what)
{
    if (!m_warned.contains(what)) {
        m_warned.insert(what);
        qCWarning(lcPlatform).noquote() << what;
    }
}
