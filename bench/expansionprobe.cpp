// The driver of bench/expansion.sh: a window that stands for the application a keyword is typed
// into.
//   expansionprobe KEYWORD
// Shows a window and prints "ready WINDOW" once it is mapped, then takes commands on stdin:
//   type BUSY_MS [SHIFT]
//                  types a space and KEYWORD through XTest, 20 ms a key, and pastes as an
//                  application does: BUSY_MS after a Control+V reaches the window it asks for the
//                  clipboard's UTF8_STRING. With SHIFT 1, Shift is pressed through XTest right after
//                  the keyword, as another program would, and let go of once the trial ends. Once the
//                  paste is in and the keyboard has been free for a second (at most 10 s after the
//                  keyword), prints
//                    "hold MS focus N in MS pasted TEXT"
//                  hold: from the first moment another client held the keyboard after the keyword to
//                  the last, -1 when nobody held it (asked every millisecond or so); focus: how many
//                  times the window lost the focus to a grab; in: from the keyword's last key to the
//                  pasted text's arrival, -1 when nothing came.
//   typein DELAY_MS TEXT
//                  types TEXT through XTest into the window that has the focus (another
//                  application's entry), DELAY_MS a key (each down for half of it), and once the
//                  keyboard has been free for a second after the last key (at most 10 s after it)
//                  prints "hold MS holds N":
//                  the longest time another client held the keyboard at a stretch, -1 when nobody
//                  did, and how many times it did.
//   typehold DELAY_MS HOLD_MS KEY TEXT
//                  the same, and DELAY_MS after TEXT holds KEY (a keysym name) HOLD_MS down on the
//                  keyboard of the X server itself, whose keys repeat as a real keyboard's do.
//   quit
#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int KeyInterval = 20;
constexpr double QuietAfter = 1000;
constexpr double TrialLimit = 10000;

double now()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Trial
{
    double keyword = 0;
    double firstGrab = -1;
    double lastUngrab = -1;
    // Of one stretch of holding, and the longest.
    double heldSince = -1;
    double longestHold = -1;
    int holds = 0;
    double lastFocusChange = 0;
    int focusLosses = 0;
    double pasteAt = -1;
    double pasted = -1;
    std::string text;
};

class Probe
{
public:
    Probe(Display *display, std::string keyword)
        : m_display(display)
        , m_keyword(std::move(keyword))
        , m_clipboard(XInternAtom(display, "CLIPBOARD", False))
        , m_utf8(XInternAtom(display, "UTF8_STRING", False))
        , m_property(XInternAtom(display, "EXPANSIONPROBE_PASTE", False))
    {
        m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 120, 0, 0, 0xffffff);
        XClassHint hint{const_cast<char *>("expansionprobe"), const_cast<char *>("ExpansionProbe")};
        XSetClassHint(display, m_window, &hint);
        XSelectInput(display, m_window, KeyPressMask | FocusChangeMask | StructureNotifyMask);
        XMapWindow(display, m_window);
        // Never mapped: a grab on it fails as "not viewable" unless another client holds the keyboard.
        XSetWindowAttributes attributes{};
        m_unmapped = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                   0, &attributes);
        XFlush(display);
    }

    Window window() const { return m_window; }

    void waitForMap()
    {
        for (;;) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify)
                return;
        }
    }

    void typeIn(int delay, const std::string &text, const std::string &heldKey = {}, int holdFor = 0)
    {
        m_trial = Trial();
        // A hold while the text is typed counts too.
        m_trial.keyword = now();
        type(text, delay);
        if (!heldKey.empty()) {
            serve(delay);
            hold(heldKey, holdFor);
        }
        // Nothing comes to this window: the trial ends once the keyboard is free.
        m_trial.pasted = m_trial.keyword;
        m_trial.lastFocusChange = m_trial.keyword;
        while (!finished())
            serve(10);
        const Trial &t = m_trial;
        std::printf("hold %.0f holds %d\n", t.longestHold, t.holds);
        std::fflush(stdout);
    }

    void run(int busy, bool shift)
    {
        m_trial = Trial();
        m_busy = busy;
        typeKeyword();
        const KeyCode shiftKey = XKeysymToKeycode(m_display, XK_Shift_L);
        if (shift) {
            XTestFakeKeyEvent(m_display, shiftKey, True, 0);
            XSync(m_display, False);
        }
        while (!finished())
            serve(10);
        if (shift) {
            XTestFakeKeyEvent(m_display, shiftKey, False, 0);
            XSync(m_display, False);
        }
        const Trial &t = m_trial;
        std::printf("hold %.0f focus %d in %.0f pasted %s\n",
                    t.firstGrab < 0 ? -1.0 : t.lastUngrab - t.firstGrab, t.focusLosses,
                    t.pasted < 0 ? -1.0 : t.pasted - t.keyword, t.text.c_str());
        std::fflush(stdout);
    }

private:
    bool finished() const
    {
        const double time = now();
        if (time - m_trial.keyword > TrialLimit)
            return true;
        return m_trial.pasted >= 0 && time - m_trial.lastFocusChange > QuietAfter;
    }

    // Whether another client holds the keyboard: the server says so before it looks at the window.
    bool keyboardHeld()
    {
        const int status = XGrabKeyboard(m_display, m_unmapped, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess)
            XUngrabKeyboard(m_display, CurrentTime);
        return status == AlreadyGrabbed || status == GrabFrozen;
    }

    void watchHold()
    {
        if (m_trial.keyword == 0)
            return;
        if (!keyboardHeld()) {
            m_trial.heldSince = -1;
            return;
        }
        const double time = now();
        if (m_trial.heldSince < 0) {
            m_trial.heldSince = time;
            ++m_trial.holds;
        }
        m_trial.longestHold = std::max(m_trial.longestHold, time - m_trial.heldSince);
        if (m_trial.firstGrab < 0)
            m_trial.firstGrab = time;
        m_trial.lastUngrab = time;
        m_trial.lastFocusChange = time;
    }

    // Takes the events that come within the time, and asks for the clipboard when it is time to.
    void serve(int milliseconds)
    {
        const double until = now() + milliseconds;
        do {
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, 1);
            takeEvents();
            watchHold();
            if (m_trial.pasteAt >= 0 && now() >= m_trial.pasteAt) {
                m_trial.pasteAt = -1;
                XConvertSelection(m_display, m_clipboard, m_utf8, m_property, m_window, CurrentTime);
                XFlush(m_display);
            }
        } while (now() < until);
    }

    void typeKeyword() { type(" " + m_keyword, KeyInterval); }

    // The keyboard of the X server itself, not the XTest one: the server repeats its keys.
    XDevice *serverKeyboard()
    {
        if (m_keyboard)
            return m_keyboard;
        int count = 0;
        XIDeviceInfo *devices = XIQueryDevice(m_display, XIAllDevices, &count);
        for (int i = 0; i < count && !m_keyboard; ++i) {
            if (devices[i].use == XISlaveKeyboard && !std::strstr(devices[i].name, "XTEST"))
                m_keyboard = XOpenDevice(m_display, XID(devices[i].deviceid));
        }
        if (devices)
            XIFreeDeviceInfo(devices);
        return m_keyboard;
    }

    void hold(const std::string &key, int milliseconds)
    {
        const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(key.c_str()));
        XDevice *keyboard = serverKeyboard();
        if (!code || !keyboard) {
            std::fprintf(stderr, "expansionprobe: cannot hold %s\n", key.c_str());
            return;
        }
        XTestFakeDeviceKeyEvent(m_display, keyboard, code, True, nullptr, 0, CurrentTime);
        XSync(m_display, False);
        serve(milliseconds);
        XTestFakeDeviceKeyEvent(m_display, keyboard, code, False, nullptr, 0, CurrentTime);
        XSync(m_display, False);
    }

    void type(const std::string &text, int delay)
    {
        const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
        for (const char &c : text) {
            const KeySym symbol = c == ' ' ? XK_space : KeySym(static_cast<unsigned char>(c));
            const KeyCode code = XKeysymToKeycode(m_display, symbol);
            const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != symbol;
            // As xdotool types: the key down for half the delay, with Shift around it.
            if (shifted)
                XTestFakeKeyEvent(m_display, shift, True, 0);
            XTestFakeKeyEvent(m_display, code, True, 0);
            XSync(m_display, False);
            // The keyword is typed with its last key's press: an expansion begins while it is down.
            if (&c == &text.back())
                m_trial.keyword = now();
            serve(delay / 2);
            XTestFakeKeyEvent(m_display, code, False, 0);
            if (shifted)
                XTestFakeKeyEvent(m_display, shift, False, 0);
            XSync(m_display, False);
            if (&c != &text.back())
                serve(delay - delay / 2);
        }
    }

    void takeEvents()
    {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            const double time = now();
            // Until the keyword is typed, what comes belongs to an expansion before.
            if (m_trial.keyword == 0)
                continue;
            if (event.type == FocusOut && event.xfocus.mode == NotifyGrab && event.xfocus.detail != NotifyPointer) {
                ++m_trial.focusLosses;
                m_trial.lastFocusChange = time;
            } else if (event.type == FocusIn && event.xfocus.mode == NotifyUngrab
                       && event.xfocus.detail != NotifyPointer) {
                m_trial.lastFocusChange = time;
            } else if (event.type == KeyPress && (event.xkey.state & ControlMask)
                       && XLookupKeysym(&event.xkey, 0) == XK_v && m_trial.pasted < 0) {
                m_trial.pasteAt = time + m_busy;
            } else if (event.type == SelectionNotify && event.xselection.target == m_utf8) {
                m_trial.pasted = time;
                m_trial.text = event.xselection.property == None ? "(refused)" : readPaste();
            }
        }
    }

    std::string readPaste()
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        std::string text = "(unreadable)";
        if (XGetWindowProperty(m_display, m_window, m_property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                               &items, &after, &data)
                == Success
            && data && format == 8)
            text.assign(reinterpret_cast<const char *>(data), items);
        if (data)
            XFree(data);
        return text;
    }

    Display *m_display;
    std::string m_keyword;
    Atom m_clipboard;
    Atom m_utf8;
    Atom m_property;
    Window m_window = None;
    Window m_unmapped = None;
    int m_busy = 0;
    XDevice *m_keyboard = nullptr;
    Trial m_trial;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: expansionprobe KEYWORD\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "expansionprobe: no X display\n");
        return 2;
    }
    const std::unique_ptr<Display, int (*)(Display *)> connection(display, XCloseDisplay);
    Probe probe(display, argv[1]);
    probe.waitForMap();
    std::printf("ready %lu\n", probe.window());
    std::fflush(stdout);

    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        int busy = 0;
        int shift = 0;
        int delay = 0;
        int textAt = 0;
        int holdFor = 0;
        char key[64] = {};
        if (std::sscanf(line, "type %d %d", &busy, &shift) >= 1) {
            probe.run(busy, shift != 0);
        } else if (std::sscanf(line, "typein %d %n", &delay, &textAt) == 1 && textAt > 0) {
            std::string text(line + textAt);
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            probe.typeIn(delay, text);
        } else if (std::sscanf(line, "typehold %d %d %63s %n", &delay, &holdFor, key, &textAt) == 3 && textAt > 0) {
            std::string text(line + textAt);
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            probe.typeIn(delay, text, key, holdFor);
        } else if (std::strncmp(line, "quit", 4) == 0) {
            break;
        }
    }
    return 0;
}
