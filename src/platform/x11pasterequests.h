#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

struct xcb_connection_t;

// Tells when another client has taken the text this program holds on the clipboard, or on the
// primary selection a terminal pastes from: its request reaches the toolkit's own connection, and
// once it has read the answer it deletes the property the answer went into. Asking is not taking: a
// GTK application reads the answer later, while it handles the events that came before it, and asks
// again for another form when one is refused.
class X11PasteRequests : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Null when the toolkit has no X connection.
    static X11PasteRequests *create(QObject *parent);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // Emitted before the toolkit answers, for each paste of the clipboard asked for: not for
    // another form of it asked for once one was refused. requestor is the window the text goes to.
    void textAsked(quint32 requestor);
    // requestor is the window the text went to.
    void textTaken(quint32 requestor);

private:
    // A request answered and not read yet.
    struct Request
    {
        quint32 requestor = 0;
        quint32 property = 0;
        quint64 number = 0;
    };

    X11PasteRequests(xcb_connection_t *connection, QObject *parent);

    void asked(quint32 requestor, quint32 property, bool clipboard);
    void read(quint32 requestor, quint32 property);

    xcb_connection_t *m_connection;
    quint32 m_clipboard = 0;
    quint32 m_primary = 0;
    QList<quint32> m_textTargets;
    QList<Request> m_unread;
    quint64 m_requests = 0;
};
