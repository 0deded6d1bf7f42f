#include "platform/x11pasterequests.h"

#include "platform/pastetiming.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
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
    , m_connection(connection)
{
    // The names toolkits ask for text by; TARGETS and the like only ask about the content.
    static const char *const names[] = {"CLIPBOARD", "PRIMARY", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain",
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
    m_primary = m_textTargets.takeFirst();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11PasteRequests::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_SELECTION_REQUEST: {
        const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
        const bool clipboard = m_clipboard != XCB_ATOM_NONE && request->selection == m_clipboard;
        const bool primary = m_primary != XCB_ATOM_NONE && request->selection == m_primary;
        if ((clipboard || primary) && m_textTargets.contains(request->target))
            asked(request->requestor, request->property != XCB_ATOM_NONE ? request->property : request->target,
                  clipboard);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->state == XCB_PROPERTY_DELETE)
            read(change->window, change->atom);
        break;
    }
    default:
        break;
    }
    return false;
}

void X11PasteRequests::asked(quint32 requestor, quint32 property, bool clipboard)
{
    // Sent before the toolkit answers, on its own connection: the deletion cannot come first. The
    // window may be gone already; that error is nobody's business.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_discard_reply(m_connection,
                      xcb_change_window_attributes_checked(m_connection, requestor, XCB_CW_EVENT_MASK, &mask).sequence);
    // A form refused before leaves the property alone: the one asked for now is what counts.
    const qsizetype again = m_unread.removeIf(
        [&](const Request &unread) { return unread.requestor == requestor && unread.property == property; });
    if (again == 0 && clipboard)
        emit textAsked(requestor);
    const quint64 number = ++m_requests;
    m_unread.append({requestor, property, number});
    // A client that leaves the property where it is has read the answer by then, or never will.
    QTimer::singleShot(PasteTiming::AnswerRead, this, [this, requestor, property, number] {
        const auto found = std::find_if(m_unread.cbegin(), m_unread.cend(),
                                        [number](const Request &unread) { return unread.number == number; });
        if (found != m_unread.cend())
            read(requestor, property);
    });
}

void X11PasteRequests::read(quint32 requestor, quint32 property)
{
    const qsizetype removed = m_unread.removeIf(
        [&](const Request &unread) { return unread.requestor == requestor && unread.property == property; });
    if (removed > 0)
        emit textTaken(requestor);
}
