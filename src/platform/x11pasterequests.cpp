#include "platform/x11pasterequests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

X11PasteRequests *X11PasteRequests::create(QObject *parent)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return new X11PasteRequests(x11->connection(), parent);
}

X11PasteRequests::X11PasteRequests(xcb_connection_t *connection, QObject *parent)
    : QObject(parent)
{
    // The names toolkits ask for text by; TARGETS and the like only ask about the content.
    static const char *const names[] = {"CLIPBOARD", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain",
                                        "STRING", "TEXT", "COMPOUND_TEXT"};
    QList<xcb_intern_atom_cookie_t> cookies;
    for (const char *name : names)
        cookies.append(xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name));
    for (const xcb_intern_atom_cookie_t cookie : std::as_const(cookies)) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        m_textTargets.append(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        std::free(reply);
    }
    m_clipboard = m_textTargets.takeFirst();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11PasteRequests::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_SELECTION_REQUEST)
        return false;
    const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
    if (m_clipboard != XCB_ATOM_NONE && request->selection == m_clipboard && m_textTargets.contains(request->target))
        emit textRequested(request->requestor);
    return false;
}
