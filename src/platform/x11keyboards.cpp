#include "platform/x11keyboards.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

namespace {

// The server marks each XTest device with this property.
bool isXTestDevice(Display *display, int id)
{
    const Atom property = XInternAtom(display, "XTEST Device", True);
    if (property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    const bool found = XIGetProperty(display, id, property, 0, 1, False, AnyPropertyType, &type, &format, &items,
                                     &after, &data)
            == Success
        && type != None;
    if (data)
        XFree(data);
    return found;
}

XDevice *deviceOf(void *device)
{
    return static_cast<XDevice *>(device);
}

} // namespace

X11Keyboards::X11Keyboards(Display *display)
    : m_display(display)
{
}

X11Keyboards::~X11Keyboards()
{
    close();
}

void X11Keyboards::close()
{
    for (const Keyboard &keyboard : std::as_const(m_keyboards)) {
        if (keyboard.device)
            XCloseDevice(m_display, deviceOf(keyboard.device));
    }
    m_keyboards.clear();
    m_xtest = -1;
}

void X11Keyboards::refresh()
{
    close();
    int count = 0;
    XIDeviceInfo *devices = XIQueryDevice(m_display, XIAllDevices, &count);
    if (!devices)
        return;
    int core = -1;
    for (int i = 0; i < count; ++i) {
        if (devices[i].use == XIMasterKeyboard && core < 0)
            core = devices[i].deviceid;
    }
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo &info = devices[i];
        if (info.use != XISlaveKeyboard || info.attachment != core)
            continue;
        XDevice *device = XOpenDevice(m_display, XID(info.deviceid));
        if (!device)
            continue;
        if (m_xtest < 0 && isXTestDevice(m_display, info.deviceid))
            m_xtest = int(m_keyboards.size());
        m_keyboards.append({info.deviceid, device});
    }
    XIFreeDeviceInfo(devices);
}

X11Keyboards::Keys X11Keyboards::keysOf(const Keyboard &keyboard)
{
    Keys keys;
    XDeviceState *state = XQueryDeviceState(m_display, deviceOf(keyboard.device));
    if (!state)
        return keys;
    auto *part = reinterpret_cast<XInputClass *>(state->data);
    for (int i = 0; i < state->num_classes; ++i) {
        if (part->c_class == KeyClass) {
            const auto *keyState = reinterpret_cast<XKeyState *>(part);
            for (int code = 0; code < 256 && code / 8 < int(sizeof keyState->keys); ++code)
                keys[code] = keyState->keys[code / 8] & (1 << (code % 8));
        }
        part = reinterpret_cast<XInputClass *>(reinterpret_cast<char *>(part) + part->length);
    }
    XFreeDeviceState(state);
    return keys;
}

X11Keyboards::Keys X11Keyboards::xtestKeys()
{
    return m_xtest < 0 ? Keys() : keysOf(m_keyboards.at(m_xtest));
}

QList<int> X11Keyboards::holders(int keycode)
{
    QList<int> found;
    if (keycode <= 0 || keycode > 255)
        return found;
    for (int i = 0; i < m_keyboards.size(); ++i) {
        if (keysOf(m_keyboards.at(i))[keycode])
            found.append(i);
    }
    return found;
}

void X11Keyboards::post(int keyboard, int keycode, bool down)
{
    if (keyboard < 0 || keyboard >= m_keyboards.size())
        return;
    XDevice *device = deviceOf(m_keyboards.at(keyboard).device);
    XTestFakeDeviceKeyEvent(m_display, device, unsigned(keycode), down ? True : False, nullptr, 0, CurrentTime);
}
