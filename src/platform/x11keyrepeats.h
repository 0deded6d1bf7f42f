#pragma once

#include <QHash>
#include <QList>

#include <bitset>

typedef struct _XDisplay Display;

// The server repeats a key held down into the window that has the focus and tells no other client:
// how much such a key typed cannot be counted. These are the keys seen pressed and not yet let go
// of, and whether one has been held long enough to repeat, by the server's own settings and clock.
class X11KeyRepeats
{
public:
    explicit X11KeyRepeats(Display *display);

    // The server's repeat settings changed.
    void settingsChanged() { m_read = false; }
    void clear() { m_pressedAt.clear(); }
    void pressed(int keycode, unsigned long time);
    // Whether the key, let go of at time, may have repeated since it was pressed.
    bool released(int keycode, unsigned long time);
    bool anyPressed() const { return !m_pressedAt.isEmpty(); }
    // The keys still down that may have repeated by time; they are forgotten.
    QList<int> repeatedBy(unsigned long time);

private:
    bool repeated(int keycode, unsigned long pressed, unsigned long time);
    void readSettings();

    Display *m_display;
    QHash<int, unsigned long> m_pressedAt;
    bool m_read = false;
    bool m_enabled = true;
    unsigned int m_delay = 660;
    std::bitset<256> m_repeating;
};
