#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

struct xcb_connection_t;

// Tells when another client asks for the text this program holds on the clipboard: the requests
// reach the toolkit's own connection, and this sees each of them as the toolkit takes it.
class X11PasteRequests : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Null when the toolkit has no X connection.
    static X11PasteRequests *create(QObject *parent);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // requestor is the window the text goes to.
    void textRequested(quint32 requestor);

private:
    X11PasteRequests(xcb_connection_t *connection, QObject *parent);

    quint32 m_clipboard = 0;
    QList<quint32> m_textTargets;
};
