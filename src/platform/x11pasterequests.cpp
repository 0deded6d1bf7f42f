#include "platform/x11pasterequests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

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
    , m_connection(connection)
{
    const char name[] = "CLIPBOARD";
    if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr)) {
        m_clipboard = reply->atom;
        std::free(reply);
    }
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
    if (m_clipboard && request->selection == m_clipboard && isText(request->target))
        emit textRequested(request->requestor);
    return false;
}

bool X11PasteRequests::isText(quint32 target)
{
    const auto known = m_textTargets.constFind(target);
    if (known != m_textTargets.constEnd())
        return *known;
    bool text = false;
    if (xcb_get_atom_name_reply_t *reply =
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, target), nullptr)) {
        const QString name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        // The names toolkits ask for text by; TARGETS and the like only ask about the content.
        text = name == QLatin1String("UTF8_STRING") || name == QLatin1String("STRING") || name == QLatin1String("TEXT")
            || name == QLatin1String("COMPOUND_TEXT") || name.startsWith(QLatin1String("text/plain"));
    }
    m_textTargets.insert(target, text);
    return text;
}
