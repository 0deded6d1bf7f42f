#pragma once

#include <QList>

#include <bitset>

typedef struct _XDisplay Display;

// The keyboards attached to the core keyboard and the keys each holds: the XTest keyboard, which
// every client posting keys shares, and the user's own. A key is let go of and pressed again
// through the keyboard that holds it: a release through another one does not free it everywhere,
// and a press through another one stays down after the user has let go.
class X11Keyboards
{
public:
    using Keys = std::bitset<256>;

    explicit X11Keyboards(Display *display);
    ~X11Keyboards();
    X11Keyboards(const X11Keyboards &) = delete;
    X11Keyboards &operator=(const X11Keyboards &) = delete;

    // Lists the keyboards again; one may have been plugged in or out.
    void refresh();
    // The keys the XTest keyboard holds; none when it cannot be read.
    Keys xtestKeys();
    // Keyboards (by index) that hold the key, read from the server.
    QList<int> holders(int keycode);
    // A press or release of the key through that keyboard.
    void post(int keyboard, int keycode, bool down);

private:
    struct Keyboard
    {
        int id = 0;
        // The XInput device opened for it (XDevice, which has no name to declare it by here).
        void *device = nullptr;
    };

    Keys keysOf(const Keyboard &keyboard);
    void close();

    Display *m_display;
    QList<Keyboard> m_keyboards;
    // Index of the XTest keyboard, -1 while there is none.
    int m_xtest = -1;
};
