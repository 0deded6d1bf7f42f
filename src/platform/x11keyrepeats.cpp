#include "platform/x11keyrepeats.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

X11KeyRepeats::X11KeyRepeats(Display *display)
    : m_display(display)
{
    m_repeating.set();
}

void X11KeyRepeats::pressed(int keycode, unsigned long time)
{
    m_pressedAt.insert(keycode, time);
}

bool X11KeyRepeats::released(int keycode, unsigned long time)
{
    const auto found = m_pressedAt.constFind(keycode);
    if (found == m_pressedAt.constEnd())
        return false;
    const unsigned long pressed = found.value();
    m_pressedAt.erase(found);
    return repeated(keycode, pressed, time);
}

QList<int> X11KeyRepeats::repeatedBy(unsigned long time)
{
    QList<int> keys;
    for (auto it = m_pressedAt.begin(); it != m_pressedAt.end();) {
        if (repeated(it.key(), it.value(), time)) {
            keys.append(it.key());
            it = m_pressedAt.erase(it);
        } else {
            ++it;
        }
    }
    return keys;
}

bool X11KeyRepeats::repeated(int keycode, unsigned long pressed, unsigned long time)
{
    readSettings();
    // Server times are 32 bits and wrap after 49 days.
    const quint32 held = quint32(time) - quint32(pressed);
    return m_enabled && keycode >= 0 && keycode < 256 && m_repeating[size_t(keycode)] && held >= m_delay;
}

void X11KeyRepeats::readSettings()
{
    if (m_read)
        return;
    m_read = true;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return;
    if (XkbGetControls(m_display, XkbRepeatKeysMask | XkbPerKeyRepeatMask | XkbControlsEnabledMask, keyboard)
            == Success
        && keyboard->ctrls) {
        const XkbControlsRec &controls = *keyboard->ctrls;
        m_enabled = controls.enabled_ctrls & XkbRepeatKeysMask;
        m_delay = controls.repeat_delay;
        for (int keycode = 0; keycode < 256; ++keycode)
            m_repeating[size_t(keycode)] = controls.per_key_repeat[keycode / 8] & (1 << (keycode % 8));
    }
    XkbFreeKeyboard(keyboard, 0, True);
}
