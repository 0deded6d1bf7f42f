#pragma once

#include "platform/x11modifierrows.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>

class PressedKeysRecord;
class X11Keyboards;
typedef struct _XDisplay Display;

// Posts synthetic keys through XTest on a connection of its own, which the key monitor shares: what
// the monitor reports and the keys held here come in the server's one order. Characters that no key
// types are typed by binding them for a moment to a key code that has no symbols. A press of the
// program's waits here until its release, and both go to the server in one write: a run killed at
// any moment leaves no key of its down, and a round trip meanwhile sends nothing early. One a
// caller leaves down until the event loop turns goes then, and the next run lets go of it should
// this one be killed.
class X11KeySynthesizer : public QObject
{
    Q_OBJECT

public:
    // Null when the display cannot be reached.
    static X11KeySynthesizer *create(const QByteArray &displayName, QObject *parent);
    ~X11KeySynthesizer() override;

    Display *display() const { return m_display; }
    bool hasXTest() const { return m_hasXTest; }
    quint64 heldModifierFlags();
    bool anyKeyHeld();
    void postKey(quint16 macCode, bool down, quint64 flags, bool byCharacter);
    void postSystemKey(int systemKey, bool down);
    bool postCharacter(char32_t codePoint, bool down);
    QString characterForKeyCode(quint16 macCode);
    // Returns once the server has handled everything posted, but for keys of ours waiting for
    // their release.
    void sync();
    // The server's time now.
    unsigned long serverTime();

    // Whether another client holds the keyboard: a menu, a password prompt, a game.
    bool keyboardHeldElsewhere();
    // Holds the user's keys back from the application in front. First the server is held: what the
    // program posts meanwhile goes in at once, with no other client's keys among it (a real
    // keyboard's still reach the server in that millisecond). Then (keepHolding)
    // the keyboard: the user's keys wait here, and what the program posts waits for release().
    // False, holding nothing, when another client holds the keyboard.
    bool hold();
    // From now on the keyboard is held and the server is free: the program is about to wait.
    void keepHolding();
    bool holding() const { return m_serverHeld || m_keyboardHeld; }
    // Lets the keyboard go: the release of a key pressed before and let go of meanwhile reaches
    // the application, then what the program posted meanwhile; ownKeysPosted runs, then the user's
    // keys go in order, each with the modifiers it was pressed with, without the repeats of a key
    // held down meanwhile.
    void release(const std::function<void()> &ownKeysPosted = {});

signals:
    // A key a caller left down went to the server once the event loop turned, after the caller
    // had finished: the server has handled it now.
    void leftDownWritten();

private:
    using Keys = std::bitset<256>;

    struct HeldKey
    {
        int keycode = 0;
        bool down = false;
        unsigned int state = 0;
        // The request of ours the server had handled last.
        unsigned long serial = 0;
    };

    struct Keymap
    {
        int minCode = 0;
        int maxCode = 0;
        int perCode = 0;
        QList<quint32> symbols;

        quint32 symbol(int code, int column) const;
        bool isEmpty(int code) const;
        // Key code with the keysym in one of the first columns (level 1, level 2 of the first group).
        int find(quint32 keysym, int columns, int *column = nullptr) const;
        // The key code types the first keysym, and the second with Shift.
        void bind(int code, quint32 keysym, quint32 shifted);
        // Whether the key types a letter and Shift its other case: Caps Lock turns it too.
        bool isLetter(int code) const;
    };

    // A modifier of the user's let go of around a key of ours, through the keyboard that holds it.
    struct Taken
    {
        int keyboard = 0;
        int keycode = 0;
    };

    // What the replay of the held keys changes and must leave as it found it.
    struct Replay
    {
        X11ModifierRows::Rows rows;
        unsigned int locks = 0;
        unsigned int locksLeft = 0;
        // Pressed here and not let go of yet: keys whose release is still to come in the held ones.
        QSet<int> posted;
        // The user's modifiers let go of for a key typed without them.
        QList<Taken> taken;
    };

    // Keeps every other client's requests out while it lives. Nested ones share the server grab.
    class ServerGrab
    {
    public:
        explicit ServerGrab(X11KeySynthesizer &synthesizer);
        ~ServerGrab();
        ServerGrab(const ServerGrab &) = delete;
        ServerGrab &operator=(const ServerGrab &) = delete;

    private:
        X11KeySynthesizer &m_synthesizer;
    };

    X11KeySynthesizer(Display *display, const QByteArray &displayName, QObject *parent);

    // Posting (x11keysynthesizer.cpp).
    const Keymap &keymap();
    Keymap readKeymap();
    int keycodeForMacKey(quint16 macCode, bool byCharacter, const Keymap &keymap);
    X11ModifierRows::Rows modifierKeycodes();
    Keys keysDown();
    unsigned int lockState();
    void holdServer();
    void freeServer();
    // From hold() to the end of release(): the user's modifiers are let go of around each key of
    // the program's, and the layout is the program's to change.
    bool inHold() const { return holding() || m_releasing; }
    // A key of ours, through XTest.
    void fakeKey(int keycode, bool down);
    // Hands the request to Xlib once no key of ours waits for its release, after those before it.
    void write(std::function<void()> request);
    void writeWaiting();
    // A caller left a key of ours down until the event loop turned: it goes now, noted first.
    void writeLeftDown();
    // Somebody else holds the key down: the server would take a press of ours for a repeat of it,
    // and lose one of them.
    void letOthersGoOf(int keycode);
    void postThrough(int keyboard, int keycode, bool down);
    QList<Taken> letGoOfUsersModifiers(quint64 kept);
    // While holding: the keyboard of the user's that holds the key down, when the modifiers held
    // now make it type its shifted character or, shifted false, its plain one; -1 otherwise.
    int usersKeyTyping(int keycode, bool shifted);
    void pressAgain(const QList<Taken> &taken);
    void releaseModifiers(quint64 flags);
    // Keyboards (by index) that hold the key, as they will once what waits for a release goes.
    QList<int> holders(int keycode);
    // A key code that had no symbols in map, bound to keysym (to both cases of a letter); 0 when
    // there is none.
    int bindSpareKeycode(quint32 keysym, const Keymap &map);
    void restoreMapping();
    void letGoOfKeysLeftDown();
    void warnOnce(const QString &what);

    // Holding (x11keyhold.cpp).
    // While the keyboard is held, a key posted waits for release(); true then.
    bool defer(std::function<void()> post);
    void takeEvents();
    void dropRepeats();
    void letGoOfKeysStillDown();
    void letGoOfKeyboard();
    void postDeferred();
    void replay(const QList<HeldKey> &held);
    void replayPress(Replay &replay, const QList<HeldKey> &held, qsizetype index);
    void replayRelease(Replay &replay, const HeldKey &key);
    void setModifiers(Replay &replay, unsigned int state);
    void letGoOf(Replay &replay, int keycode);
    void setLocks(Replay &replay, unsigned int state);
    void giveBackUsersModifiers(Replay &replay);
    void endHold();

    Display *m_display;
    bool m_hasXTest = false;
    // Never mapped: a grab of the keyboard on it fails, and tells whether another client holds it.
    unsigned long m_probeWindow = 0;
    std::unique_ptr<X11Keyboards> m_keyboards;
    std::unique_ptr<PressedKeysRecord> m_record;
    // Key codes that had no symbols when borrowing began, and what each is bound to now.
    QList<int> m_spareKeycodes;
    QHash<int, quint32> m_boundKeycodes;
    int m_nextReuse = 0;
    // Characters pressed and not yet released, with the key code that typed them.
    QHash<char32_t, int> m_heldCharacters;
    // Keys of ours that are down.
    QSet<int> m_ownDown;
    // A key posted and not yet handed to Xlib: through a keyboard of the user's, or ours (-1).
    struct UnwrittenKey
    {
        int keyboard = -1;
        int keycode = 0;
        bool down = false;
    };
    // Requests waiting for the release of a key of ours, and the keys they post, for keysDown()
    // and holders().
    QList<std::function<void()>> m_unwritten;
    QList<UnwrittenKey> m_unwrittenKeys;
    QTimer m_leftDown;
    QTimer m_restoreTimer;
    int m_serverGrabs = 0;
    bool m_serverHeld = false;
    bool m_keyboardHeld = false;
    bool m_releasing = false;
    // While holding: the layout, its modifier rows and the keys down, as the program's keys change
    // them; no other client's keys come in while the server is held.
    std::optional<Keymap> m_keymap;
    X11ModifierRows::Rows m_rows;
    std::optional<Keys> m_down;
    // Down when the keyboard was taken: a press of one of them while held is a repeat.
    Keys m_downAtHold;
    QList<HeldKey> m_held;
    // Posted while the keyboard is held, to go in before the held keys.
    QList<std::function<void()>> m_deferred;
    // Keys the user still held when the keyboard was let go, let go of through these keyboards so
    // that their presses could be posted in order: each is pressed again through the first.
    QHash<int, QList<int>> m_stillDown;
    QSet<QString> m_warned;
};
