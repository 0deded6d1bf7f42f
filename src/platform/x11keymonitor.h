#pragma once

#include "platform/x11keyrepeats.h"

#include <QObject>

#include <functional>

class KeyMonitor;
class QSocketNotifier;
typedef struct _XDisplay Display;
struct xkb_compose_state;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// The global key monitor on X11: raw key and button presses of the whole desktop through XInput 2,
// turned into text with the keyboard's own layout and state (XKB). It shares the connection of key
// synthesis, whose events (the keys a grab brings) it leaves alone: while the program holds the
// server, what it reports is exactly what reached the application in front. A round trip of key
// synthesis reads this monitor's events into Xlib's queue, where the socket no longer tells of
// them: whatever is queued is read each time the event loop turns, so no caller need say so.
class X11KeyMonitor : public QObject
{
    Q_OBJECT

public:
    X11KeyMonitor(Display *display, KeyMonitor *monitor, std::function<bool()> ownWindowFocused, QObject *parent);
    ~X11KeyMonitor() override;

    // False when the display or its XInput 2 extension cannot be used.
    bool start();
    void stop();
    // Drops the input events the server has sent so far: called after posting synthetic keys, so the
    // monitor never reports our own typing.
    void discardPending();
    // Reports the input events the server has sent so far, with our own window focused or not.
    void deliverPending(bool ownWindowFocused);
    // Reports a break for each key held down long enough to have repeated into the application by
    // now (the server's time, asked only when a key is down): no count of what it typed is known.
    void deliverRepeated(bool ownWindowFocused, const std::function<unsigned long()> &now);
    // While the keyboard is held, key presses are reported as the held keys are posted, not when
    // they are pressed.
    void setKeysHeld(bool held) { m_keysHeld = held; }

private:
    // Reports what another reader of the connection left in its queue.
    void readQueued();
    bool open();
    void close();
    void readEvents(bool deliver);
    void rebuildKeymap();
    void handleRawEvent(int type, const void *rawEvent);
    // The text the key types as applications compose it: none while a dead key waits for the next
    // key, the composed character with that one.
    bool compose(quint32 keysym, QString *text);

    KeyMonitor *m_monitor;
    std::function<bool()> m_ownWindowFocused;
    Display *m_display;
    bool m_opened = false;
    QSocketNotifier *m_notifier = nullptr;
    int m_xiOpcode = 0;
    int m_xkbEventBase = 0;
    int m_keyboardDevice = -1;
    xkb_context *m_context = nullptr;
    xkb_keymap *m_keymap = nullptr;
    xkb_state *m_state = nullptr;
    xkb_compose_state *m_compose = nullptr;
    bool m_composeRead = false;
    bool m_keymapStale = true;
    bool m_listening = false;
    bool m_keysHeld = false;
    X11KeyRepeats m_repeats;
};
