// The floor of bench/startup.sh: a bare Qt Widgets program started the way the program is, that
// grabs the history hotkey and shows an empty frameless window of the history window's size when
// it is pressed, and hides it on Escape. Whatever the program takes beyond this is its own.
//   barewindow picture WIDTHxHEIGHT [SEED]
//       instead copies a picture of that size, a screenshot as a Qt program offers it (in every
//       image format Qt can write), and holds the clipboard until it ends.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdio>

namespace {

class BareWindow : public QWidget
{
public:
    BareWindow()
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
        resize(400, 500);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            hide();
    }
};

class HotkeyFilter : public QAbstractNativeEventFilter
{
public:
    HotkeyFilter(xcb_keycode_t key, QWidget *window)
        : m_key(key)
        , m_window(window)
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS
            || static_cast<const xcb_key_press_event_t *>(message)->detail != m_key)
            return false;
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return true;
    }

private:
    xcb_keycode_t m_key;
    QWidget *m_window;
};

// Something like a screen: panels, lines of text and a photo, which no encoding makes trivially
// small. The seed varies it, so that each copy is a new picture.
QImage screenLike(const QSize &size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    QPainter painter(&image);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(38, 50, 56));
    background.setColorAt(1, QColor(84, 110, 122));
    painter.fillRect(image.rect(), background);
    for (int panel = 0; panel < 12; ++panel) {
        const QRect area(random.bounded(size.width()), random.bounded(size.height()), 120 + random.bounded(600),
                         80 + random.bounded(400));
        painter.fillRect(area, QColor::fromHsv(random.bounded(360), 40 + random.bounded(120), 200));
        painter.setPen(Qt::black);
        for (int line = 0; line < area.height() / 18; ++line)
            painter.drawText(area.left() + 8, area.top() + 18 * (line + 1), QString("Line %1 of panel %2, seed %3").arg(line).arg(panel).arg(seed));
    }
    painter.end();
    // A photo in one corner: noise that only lossy encodings shrink.
    const int photoWidth = size.width() / 3;
    const int photoHeight = size.height() / 3;
    for (int y = 0; y < photoHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < photoWidth; ++x)
            line[x] = qRgb(x * 255 / photoWidth, random.bounded(256), y * 255 / photoHeight);
    }
    return image;
}

int copyPicture(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList sides = QString::fromLocal8Bit(argv[2]).split('x');
    const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
    if (size.isEmpty()) {
        std::fprintf(stderr, "barewindow: no picture size in %s\n", argv[2]);
        return 2;
    }
    QGuiApplication::clipboard()->setImage(screenLike(size, argc > 3 ? QByteArray(argv[3]).toUInt() : 1));
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "picture") == 0)
        return copyPicture(argc, argv);
    // The probe knows the program's windows by this instance name.
    qputenv("RESOURCE_NAME", "kestovan");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication app(argc, argv);
    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "barewindow: not on X11\n");
        return 1;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto key = xcb_keycode_t(XKeysymToKeycode(x11->display(), XK_v));
    // Control+Shift+V, whatever Caps Lock and Num Lock are.
    for (uint16_t locks : {0, int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2), int(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2)})
        xcb_grab_key(connection, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | locks, key, XCB_GRAB_MODE_ASYNC,
                     XCB_GRAB_MODE_ASYNC);
    xcb_flush(connection);

    BareWindow window;
    HotkeyFilter filter(key, &window);
    app.installNativeEventFilter(&filter);
    return app.exec();
}
