// X11KeySynthesizer: holding the user's keys while the program posts its own, and posting them
// afterwards as they were typed.
#include "platform/x11keysynthesizer.h"

#include "platform/keycodes.h"
#include "platform/platformlog.h"
#include "platform/pressedkeysrecord.h"
#include "platform/x11keyboards.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

namespace {

Bool isCoreKeyEvent(Display *, XEvent *event, XPointer)
{
    return event->type == KeyPress || event->type == KeyRelease;
}

template <typename Key>
bool releasedAfter(const QList<Key> &keys, qsizetype press)
{
    const int keycode = keys.at(press).keycode;
    return std::any_of(keys.cbegin() + press + 1, keys.cend(),
                       [keycode](const Key &later) { return !later.down && later.keycode == keycode; });
}

} // namespace

bool X11KeySynthesizer::hold()
{
    release();
    if (!m_hasXTest || keyboardHeldElsewhere()) {
        qCDebug(lcPlatform) << "The keyboard cannot be held: another client holds it.";
        return false;
    }
    m_keyboards->refresh();
    m_keymap.reset();
    holdServer();
    m_serverHeld = true;
    // Checked again now that nobody can take it: no key of ours goes to a menu opened meanwhile.
    if (keyboardHeldElsewhere()) {
        qCDebug(lcPlatform) << "The keyboard cannot be held: another client holds it.";
        endHold();
        return false;
    }
    m_rows = modifierKeycodes();
    return true;
}

void X11KeySynthesizer::keepHolding()
{
    if (!m_serverHeld)
        return;
    m_down.reset();
    m_downAtHold = keysDown();
    m_keyboardHeld = XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync,
                                   CurrentTime)
        == GrabSuccess;
    if (!m_keyboardHeld)
        qCDebug(lcPlatform) << "The keyboard could not be held; keys go on reaching the application in front.";
    m_serverHeld = false;
    freeServer();
}

bool X11KeySynthesizer::defer(std::function<void()> post)
{
    if (!m_keyboardHeld)
        return false;
    m_deferred.append(std::move(post));
    return true;
}

void X11KeySynthesizer::release(const std::function<void()> &ownKeysPosted)
{
    if (!holding()) {
        if (ownKeysPosted)
            ownKeysPosted();
        return;
    }
    // Keys typed from now on come after the held ones.
    const ServerGrab serverGrab(*this);
    m_releasing = true;
    if (m_keyboardHeld) {
        // Every key the grab took is here once the server has handled what came before.
        sync();
        dropRepeats();
        letGoOfKeysStillDown();
        letGoOfKeyboard();
    }
    if (std::exchange(m_serverHeld, false))
        freeServer();
    m_down.reset();
    postDeferred();
    sync();
    if (ownKeysPosted)
        ownKeysPosted();
    replay(std::exchange(m_held, {}));
    sync();
    endHold();
}

void X11KeySynthesizer::endHold()
{
    if (std::exchange(m_serverHeld, false))
        freeServer();
    m_keyboardHeld = false;
    m_releasing = false;
    m_keymap.reset();
    m_rows.clear();
    m_down.reset();
    m_held.clear();
    m_deferred.clear();
    m_stillDown.clear();
}

void X11KeySynthesizer::takeEvents()
{
    // The key monitor takes the other events of this connection.
    XEvent event;
    while (XCheckIfEvent(m_display, &event, isCoreKeyEvent, nullptr)) {
        if (m_keyboardHeld)
            m_held.append({int(event.xkey.keycode), event.type == KeyPress, event.xkey.state, event.xkey.serial});
    }
}

void X11KeySynthesizer::dropRepeats()
{
    // Nobody saw them: a key held down meanwhile, or during a stop of the program, floods the
    // text with its repeats.
    Keys down = m_downAtHold;
    m_held.removeIf([&down](const HeldKey &key) {
        if (!key.down) {
            down.reset(key.keycode);
            return false;
        }
        if (down[key.keycode])
            return true;
        down.set(key.keycode);
        return false;
    });
}

void X11KeySynthesizer::letGoOfKeysStillDown()
{
    // A press posted for a key a keyboard still holds is dropped: such a key is let go of, through
    // that keyboard, while the grab takes the release, so that its press goes in once.
    const X11ModifierRows::Rows rows = modifierKeycodes();
    const Keys down = keysDown();
    QList<int> stillDown;
    for (qsizetype i = 0; i < m_held.size(); ++i) {
        const HeldKey &key = m_held.at(i);
        if (key.down && down[key.keycode] && !X11ModifierRows::contains(rows, key.keycode)
            && !stillDown.contains(key.keycode) && !releasedAfter(m_held, i))
            stillDown.append(key.keycode);
    }
    if (stillDown.isEmpty())
        return;
    const unsigned long first = NextRequest(m_display);
    for (int keycode : std::as_const(stillDown)) {
        const QList<int> keyboards = holders(keycode);
        for (int keyboard : keyboards)
            postThrough(keyboard, keycode, false);
        m_stillDown.insert(keycode, keyboards);
    }
    sync();
    // The grab brought those releases here; they are ours, not the user's.
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                [&](const HeldKey &key) {
                                    return !key.down && key.serial >= first && stillDown.contains(key.keycode);
                                }),
                 m_held.end());
}

void X11KeySynthesizer::letGoOfKeyboard()
{
    // A key pressed before the hold and let go of meanwhile: the application saw its press, and the
    // grab took its release. Pressed again for the grab, it is let go of once the grab has ended. Not
    // a key whose press does more than a release undoes: a lock, a layout switch, the server's own.
    const Keys down = keysDown();
    const X11ModifierRows::Rows rows = modifierKeycodes();
    const Keymap &map = keymap();
    const auto pressedAgainSafely = [&](int keycode) {
        const quint32 keysym = map.symbol(keycode, 0);
        if (KeyCodes::isModifierKeysym(keysym)) {
            return !X11ModifierRows::isLock(rows, keycode)
                && std::any_of(X11ModifierRows::Flagged.cbegin(), X11ModifierRows::Flagged.cend(),
                               [&](const auto &row) { return rows.value(row.first).contains(keycode); });
        }
        return keysym != NoSymbol && (keysym & 0xFFFFFF00) != 0x1008FE00;
    };
    Keys seen;
    QList<int> released;
    m_held.removeIf([&](const HeldKey &key) {
        if (seen[key.keycode])
            return false;
        seen.set(key.keycode);
        if (key.down || !m_downAtHold[key.keycode] || down[key.keycode] || !pressedAgainSafely(key.keycode))
            return false;
        released.append(key.keycode);
        return true;
    });
    for (int keycode : std::as_const(released))
        fakeKey(keycode, true);
    write([this] { XUngrabKeyboard(m_display, CurrentTime); });
    m_keyboardHeld = false;
    for (int keycode : std::as_const(released))
        fakeKey(keycode, false);
}

void X11KeySynthesizer::postDeferred()
{
    const QList<std::function<void()>> deferred = std::exchange(m_deferred, {});
    for (const std::function<void()> &post : deferred)
        post();
}

void X11KeySynthesizer::replay(const QList<HeldKey> &held)
{
    if (held.isEmpty())
        return;
    Replay replay;
    replay.rows = modifierKeycodes();
    replay.locks = replay.locksLeft = lockState();
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (held.at(i).down)
            replayPress(replay, held, i);
        else
            replayRelease(replay, held.at(i));
    }
    giveBackUsersModifiers(replay);
    setLocks(replay, replay.locksLeft);
}

void X11KeySynthesizer::replayPress(Replay &replay, const QList<HeldKey> &held, qsizetype index)
{
    const HeldKey &key = held.at(index);
    const bool releasedLater = releasedAfter(held, index);
    if (X11ModifierRows::contains(replay.rows, key.keycode)) {
        // The server has switched a lock already. A modifier still held is down for it, and pressed
        // again and let go here it would be let go under the user's finger. So would one the user
        // pressed again since: the press of ours would be lost on it, and the release taken from
        // it; setModifiers() gives each key its own.
        if (releasedLater && !X11ModifierRows::isLock(replay.rows, key.keycode) && !keysDown()[key.keycode]) {
            fakeKey(key.keycode, true);
            replay.posted.insert(key.keycode);
        }
        return;
    }
    setModifiers(replay, key.state);
    setLocks(replay, key.state);
    const QList<int> holding = releasedLater ? QList<int>() : m_stillDown.value(key.keycode);
    if (!holding.isEmpty()) {
        // Still under the user's finger: down again on the keyboard that holds it, it repeats as
        // the user expects, and goes up when the user lets go.
        postThrough(holding.first(), key.keycode, true);
        return;
    }
    fakeKey(key.keycode, true);
    if (releasedLater)
        replay.posted.insert(key.keycode);
    else
        fakeKey(key.keycode, false); // left down it would repeat for ever: nobody would let go of it
}

void X11KeySynthesizer::replayRelease(Replay &replay, const HeldKey &key)
{
    // A release without its press here belongs to a key pressed before the hold that is not pressed
    // again (letGoOfKeyboard), or to a repeat dropped.
    if (replay.posted.remove(key.keycode))
        fakeKey(key.keycode, false);
}

void X11KeySynthesizer::setModifiers(Replay &replay, unsigned int state)
{
    // Exactly the user's modifiers of the press, as the server has them after each change.
    const Keys down = keysDown();
    for (const auto &[row, flag] : X11ModifierRows::Flagged) {
        const QList<int> &codes = replay.rows.at(row);
        const bool wanted = state & (1u << row);
        const bool isDown = std::any_of(codes.cbegin(), codes.cend(), [&down](int code) { return down[code]; });
        if (wanted && !isDown && !codes.isEmpty()) {
            fakeKey(codes.first(), true);
        } else if (!wanted && isDown) {
            for (int code : codes) {
                if (down[code])
                    letGoOf(replay, code);
            }
        }
    }
}

void X11KeySynthesizer::letGoOf(Replay &replay, int keycode)
{
    if (m_ownDown.contains(keycode)) {
        fakeKey(keycode, false);
        return;
    }
    const QList<int> keyboards = holders(keycode);
    for (int keyboard : keyboards) {
        postThrough(keyboard, keycode, false);
        replay.taken.append({keyboard, keycode});
    }
}

void X11KeySynthesizer::setLocks(Replay &replay, unsigned int state)
{
    for (const int row : X11ModifierRows::Locks) {
        const unsigned int mask = 1u << row;
        if (((state ^ replay.locks) & mask) && !replay.rows.at(row).isEmpty()) {
            fakeKey(replay.rows.at(row).first(), true);
            fakeKey(replay.rows.at(row).first(), false);
            replay.locks = lockState();
        }
    }
}

void X11KeySynthesizer::giveBackUsersModifiers(Replay &replay)
{
    // Ours go up, and what the user holds is down again through the keyboard that holds it, unless
    // that keyboard has it down again already.
    const QSet<int> ownDown = m_ownDown;
    for (int keycode : ownDown) {
        if (X11ModifierRows::contains(replay.rows, keycode))
            fakeKey(keycode, false);
    }
    for (const Taken &key : std::as_const(replay.taken)) {
        if (!holders(key.keycode).contains(key.keyboard))
            postThrough(key.keyboard, key.keycode, true);
    }
}
