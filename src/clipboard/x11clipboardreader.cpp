#include "clipboard/x11clipboardreader.h"

#include "clipboard/clipboardlistener.h"
#include "clipboard/clipboardtools.h"
#include "clipboard/privatedisplay.h"
#include "common/imagelimits.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QSet>
#include <QSocketNotifier>
#include <QStringConverter>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

const qint64 X11ClipboardReader::MaxFormatSize = qint64(256) * 1024 * 1024;

namespace {

const int RequestorWindows = 4;
// Longer than a responsive owner takes for one answer.
const int StallTime = 500;
const qint64 TargetsLimit = 64 * 1024;
// In the order they are looked for; the first one offered is read.
const char *const TextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING"};
const char *const HtmlTarget = "text/html";
const char *const UriListTarget = "text/uri-list";
// The text of older X clients, offered by some of them alone.
const char *const CompoundTextTarget = "COMPOUND_TEXT";
// The toolkit answers for it from the URL list whatever the content holds under its name.
const char *const MozillaUrlTarget = "text/x-moz-url";
// The toolkit's own picture format: PNG bytes, offered by its programs beside the other encodings.
const char *const ToolkitImageTarget = "application/x-qt-image";

unsigned long atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

// Xlib hands format-32 items over as longs and format-16 items as shorts.
QByteArray propertyBytes(const unsigned char *data, int format, unsigned long items)
{
    if (!data)
        return QByteArray();
    const qsizetype unit = format == 32 ? qsizetype(sizeof(long)) : format == 16 ? qsizetype(sizeof(short)) : 1;
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(items) * unit);
}

bool isTextTarget(const QString &name)
{
    static const QStringList aliases{"UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT"};
    return aliases.contains(name) || name.startsWith(QLatin1String("text/plain"));
}

// A format as the toolkit names it to its own programs.
QString toolkitName(const QString &target)
{
    if (target == QLatin1String("UTF8_STRING") || target == QLatin1String("STRING") || target == QLatin1String("TEXT"))
        return QStringLiteral("text/plain");
    if (target == QLatin1String("PIXMAP"))
        return QStringLiteral("image/ppm");
    if (target == QLatin1String("text/x-moz-url"))
        return QString::fromLatin1(UriListTarget);
    return target;
}

// The picture format the history records of what is offered: the first that decodes here, PNG
// before the others; none when no picture is offered.
QString recordedPicture(const QHash<QString, Atom> &offered)
{
    QList<QByteArray> images = QImageReader::supportedMimeTypes();
    images.removeAll("image/png");
    images.prepend("image/png");
    for (const QByteArray &name : std::as_const(images)) {
        if (offered.contains(QString::fromLatin1(name)))
            return QString::fromLatin1(name);
    }
    return QString();
}

QString decodeHtml(const QByteArray &bytes)
{
    // Some browsers offer their HTML as UTF-16 with a byte-order mark.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        auto decoder = QStringDecoder(QStringDecoder::Utf16);
        return decoder(bytes);
    }
    return QString::fromUtf8(bytes);
}

// The size of a picture too large to decode, or an invalid size.
QSize setImage(QMimeData *data, const QString &format, const QByteArray &bytes)
{
    const QImage image = QImage::fromData(bytes);
    if (!image.isNull()) {
        data->setImageData(image);
        return QSize();
    }
    qDebug().noquote() << "The clipboard's" << format << "does not decode";
    return ImageLimits::refusedSize(bytes);
}

QString decodeCompoundText(Display *display, const QByteArray &bytes)
{
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.constData()));
    property.encoding = XInternAtom(display, CompoundTextTarget, False);
    property.format = 8;
    property.nitems = static_cast<unsigned long>(bytes.size());
    char **list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < Success || !list)
        return QString();
    QStringList parts;
    for (int n = 0; n < count; ++n)
        parts.append(QString::fromUtf8(list[n]));
    XFreeStringList(list);
    return parts.join('\n');
}

QList<QUrl> decodeUriList(const QByteArray &bytes)
{
    QList<QUrl> urls;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#'))
            urls.append(QUrl::fromEncoded(trimmed));
    }
    return urls;
}

} // namespace

X11ClipboardReader *X11ClipboardReader::create(QObject *parent, Finished finished)
{
    Display *display = openPrivateDisplay();
    return display ? new X11ClipboardReader(display, parent, std::move(finished)) : nullptr;
}

X11ClipboardReader::X11ClipboardReader(Display *display, QObject *parent, Finished finished)
    : QObject(parent)
    , m_display(display)
    , m_finished(std::move(finished))
    , m_notifier(new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this))
    , m_timeout(new QTimer(this))
{
    m_property = atom(display, "KESTOVAN_CLIPBOARD");
    m_clipboard = atom(display, "CLIPBOARD");
    m_targets = atom(display, "TARGETS");
    m_incr = atom(display, "INCR");

    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        qWarning().noquote() << "The clipboard's owner did not answer for" << m_current.name;
        finish(Unanswered);
    });
    connect(m_notifier, &QSocketNotifier::activated, this, &X11ClipboardReader::readEvents);
}

X11ClipboardReader::~X11ClipboardReader()
{
    delete m_notifier;
    for (const unsigned long window : std::as_const(m_windows))
        XDestroyWindow(m_display, window);
    XCloseDisplay(m_display);
}

bool X11ClipboardReader::stalled() const
{
    return m_busy && m_sinceProgress.elapsed() > StallTime;
}

quint32 X11ClipboardReader::owner()
{
    const quint32 window = quint32(XGetSelectionOwner(m_display, m_clipboard));
    takeQueuedEvents();
    return window;
}

bool X11ClipboardReader::ownContentIsCurrent()
{
    if (!QGuiApplication::clipboard()->ownsClipboard())
        return false;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return true;
    // The toolkit's windows are named from its connection's share of window ids.
    const xcb_setup_t *setup = xcb_get_setup(x11->connection());
    return (owner() & ~setup->resource_id_mask) == setup->resource_id_base;
}

void X11ClipboardReader::takeQueuedEvents()
{
    // Round trips and flushes read whatever has arrived into Xlib's queue, where the socket
    // notifier never sees it: a fast answer would wait there until the time-out.
    if (XEventsQueued(m_display, QueuedAlready) > 0)
        QMetaObject::invokeMethod(this, &X11ClipboardReader::readEvents, Qt::QueuedConnection);
}

void X11ClipboardReader::cancel()
{
    m_timeout->stop();
    m_busy = false;
    m_pending.clear();
    m_parts.clear();
    m_partNames.clear();
    m_buffer.clear();
    m_incremental = false;
}

void X11ClipboardReader::start(qint64 textLimit, Contents contents)
{
    startFor(owner(), textLimit, contents);
}

void X11ClipboardReader::startFor(quint32 owner, qint64 textLimit, Contents contents)
{
    m_textLimit = textLimit;
    if (begin(contents, owner))
        ask({m_targets, QStringLiteral("TARGETS"), TargetsLimit});
}

void X11ClipboardReader::readFormats(const QStringList &formats)
{
    m_textLimit = -1;
    if (!begin(Contents::Everything, owner()))
        return;
    QList<QByteArray> names;
    for (const QString &format : formats)
        names.append(format.toLatin1());
    QList<char *> pointers;
    for (QByteArray &name : names)
        pointers.append(name.data());
    QList<Atom> atoms(pointers.size(), None);
    if (!pointers.isEmpty())
        XInternAtoms(m_display, pointers.data(), int(pointers.size()), False, atoms.data());
    for (qsizetype n = 0; n < formats.size(); ++n)
        m_pending.append({atoms.at(n), formats.at(n), MaxFormatSize});
    if (m_pending.isEmpty())
        finish(Read);
    else
        ask(m_pending.takeFirst());
}

bool X11ClipboardReader::begin(Contents contents, quint32 owner)
{
    cancel();
    m_contents = contents;
    m_owner = owner;
    m_whole = true;
    m_leftOut.clear();
    m_fullSizes.clear();
    m_picture.clear();
    if (!m_owner) {
        m_busy = false;
        m_finished(std::make_unique<QMimeData>(), NoOwner, 0);
        return false;
    }
    m_busy = true;
    // Each read asks from the next of a few windows: a late answer to an earlier read, or the chunks
    // of an owner given up on, go to a window that is not listened to. They are never destroyed
    // meanwhile: an owner that writes to a window that is gone may end on the error.
    if (m_windows.size() < RequestorWindows) {
        m_windows.append(XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0));
        XSelectInput(m_display, m_windows.last(), PropertyChangeMask);
    }
    m_window = m_windows.at(m_nextWindow);
    m_nextWindow = (m_nextWindow + 1) % RequestorWindows;
    return true;
}

QStringList X11ClipboardReader::unread() const
{
    QStringList names;
    if (m_busy)
        names.append(m_current.name);
    for (const Request &request : m_pending)
        names.append(request.name);
    return names;
}

qint64 X11ClipboardReader::silence()
{
    readEvents();
    return m_busy ? m_sinceProgress.elapsed() : 0;
}

void X11ClipboardReader::ask(const Request &request)
{
    m_current = request;
    m_incremental = false;
    m_tooLarge = false;
    m_buffer.clear();
    m_received = 0;
    XDeleteProperty(m_display, m_window, m_property);
    XConvertSelection(m_display, m_clipboard, request.target, m_property, m_window, CurrentTime);
    XFlush(m_display);
    restartTimeout();
    takeQueuedEvents();
}

void X11ClipboardReader::restartTimeout()
{
    m_timeout->start(ReplyTimeout);
    m_sinceProgress.start();
}

void X11ClipboardReader::readEvents()
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (!m_busy)
            continue;
        if (event.type == SelectionNotify) {
            const XSelectionEvent &answer = event.xselection;
            if (answer.requestor != m_window || answer.target != m_current.target || m_incremental)
                continue;
            if (answer.property == None)
                partDone(QByteArray(), false); // the owner cannot give this format
            else if (answer.property == m_property)
                readReply();
        } else if (event.type == PropertyNotify) {
            const XPropertyEvent &change = event.xproperty;
            if (m_incremental && change.window == m_window && change.atom == m_property
                && change.state == PropertyNewValue)
                readChunk();
        }
    }
}

void X11ClipboardReader::readReply()
{
    const unsigned long property = m_property;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The size first: nothing is taken over before it is known.
    if (XGetWindowProperty(m_display, m_window, property, 0, 0, False, AnyPropertyType, &type, &format, &items,
                           &after, &data)
        != Success) {
        partDone(QByteArray(), false);
        return;
    }
    if (data)
        XFree(data);

    if (type == m_incr) {
        // The content follows in chunks. The property holds a lower bound of its size as one
        // format-32 item (a long in Xlib), or nothing, as xclip sends it; any other shape would be
        // read past its end.
        data = nullptr;
        long size = 0;
        const bool wellFormed = XGetWindowProperty(m_display, m_window, property, 0, 1, False, AnyPropertyType,
                                                   &type, &format, &items, &after, &data)
                == Success
            && type == m_incr && format == 32;
        if (wellFormed && data && items == 1)
            size = *reinterpret_cast<long *>(data);
        if (data)
            XFree(data);
        if (!wellFormed) {
            qDebug().noquote() << "The clipboard's owner sent a malformed INCR reply for" << m_current.name;
            partDone(QByteArray(), false);
            return;
        }
        // Too large: the chunks are still taken and thrown away, since an owner in the middle of a
        // transfer answers no one else until it ends.
        m_tooLarge = size > m_current.limit && !m_current.cut;
        if (m_tooLarge)
            qDebug().noquote() << "Not reading the clipboard's" << m_current.name << "of" << size << "bytes";
        m_incremental = true;
        XDeleteProperty(m_display, m_window, property);
        XFlush(m_display);
        restartTimeout();
        return;
    }

    if (qint64(after) > m_current.limit && m_current.cut) {
        data = nullptr;
        unsigned long rest = 0;
        const bool read = XGetWindowProperty(m_display, m_window, property, 0, long((m_current.limit + 3) / 4), False,
                                             AnyPropertyType, &type, &format, &items, &rest, &data)
            == Success;
        const QByteArray first = propertyBytes(data, format, items).left(m_current.limit);
        if (data)
            XFree(data);
        XDeleteProperty(m_display, m_window, property);
        XFlush(m_display);
        m_received = qint64(after);
        partDone(first, read);
        return;
    }
    if (qint64(after) > m_current.limit) {
        qDebug().noquote() << "Not reading the clipboard's" << m_current.name << "of" << after << "bytes";
        m_tooLarge = true;
        XDeleteProperty(m_display, m_window, property);
        XFlush(m_display);
        partDone(QByteArray(), false);
        return;
    }
    data = nullptr;
    unsigned long rest = 0;
    if (XGetWindowProperty(m_display, m_window, property, 0, long((after + 3) / 4), True, AnyPropertyType, &type,
                           &format, &items, &rest, &data)
        != Success) {
        partDone(QByteArray(), false);
        return;
    }
    const QByteArray bytes = propertyBytes(data, format, items);
    if (data)
        XFree(data);
    // Xlib hands 32-bit items over as longs, and the toolkit serves every format as bytes: such a
    // format, a pixmap's id for one, could not be given back as it came.
    if (format == 32 && m_current.target != m_targets) {
        qDebug().noquote() << "Not keeping the clipboard's" << m_current.name << "of 32-bit items";
        partDone(QByteArray(), false);
        return;
    }
    partDone(bytes, true);
}

void X11ClipboardReader::readChunk()
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // Deleting the chunk asks the owner for the next one.
    if (XGetWindowProperty(m_display, m_window, m_property, 0, long(MaxFormatSize / 4), True, AnyPropertyType, &type,
                           &format, &items, &after, &data)
        != Success) {
        m_incremental = false;
        partDone(QByteArray(), false);
        return;
    }
    const QByteArray chunk = propertyBytes(data, format, items);
    if (data)
        XFree(data);
    XFlush(m_display);
    if (chunk.isEmpty()) {
        m_incremental = false;
        partDone(m_tooLarge ? QByteArray() : m_buffer, !m_tooLarge);
        return;
    }
    m_received += chunk.size();
    if (m_current.cut) {
        m_buffer.append(chunk.left(m_current.limit - m_buffer.size()));
    } else if (!m_tooLarge && qint64(m_buffer.size()) + chunk.size() > m_current.limit) {
        qDebug().noquote() << "Not reading the clipboard's" << m_current.name << "beyond" << m_current.limit << "bytes";
        m_tooLarge = true;
        m_buffer.clear();
    }
    if (!m_tooLarge && !m_current.cut)
        m_buffer.append(chunk);
    restartTimeout();
}

void X11ClipboardReader::partDone(const QByteArray &bytes, bool received)
{
    m_timeout->stop();
    if (m_tooLarge)
        m_whole = false;
    if (m_current.name == QLatin1String("TARGETS")) {
        // An owner that lists no formats offers nothing that could be read.
        if (!received) {
            finish(Read);
            return;
        }
        chooseFormats(bytes);
    } else if (received) {
        m_parts.insert(m_current.name, bytes);
        m_partNames.append(m_current.name);
        if (m_received > bytes.size())
            m_fullSizes.insert(toolkitName(m_current.name), m_received);
    } else if (m_current.text && m_tooLarge) {
        // Text too large for the history: its HTML would be refused with it.
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [](const Request &request) { return request.name == QLatin1String(HtmlTarget); }),
                        m_pending.end());
    }
    if (m_pending.isEmpty())
        finish(Read);
    else
        ask(m_pending.takeFirst());
}

void X11ClipboardReader::chooseFormats(const QByteArray &targets)
{
    const auto *atoms = reinterpret_cast<const Atom *>(targets.constData());
    const int count = int(targets.size() / qsizetype(sizeof(Atom)));
    QHash<QString, Atom> offered;
    QStringList inOrder;
    if (count > 0) {
        QList<char *> names(count, nullptr);
        if (XGetAtomNames(m_display, const_cast<Atom *>(atoms), count, names.data())) {
            for (int n = 0; n < count; ++n) {
                if (names.at(n)) {
                    offered.insert(QString::fromLatin1(names.at(n)), atoms[n]);
                    inOrder.append(QString::fromLatin1(names.at(n)));
                    XFree(names.at(n));
                }
            }
        }
    }

    const qint64 textLimit = m_textLimit >= 0 ? qMin(m_textLimit, MaxFormatSize) : MaxFormatSize;
    const auto want = [&](const QString &name, qint64 limit, bool text = false, bool cut = false) {
        if (offered.contains(name))
            m_pending.append({offered.value(name), name, limit, text, cut});
    };
    if (m_contents == Contents::Preview) {
        // One picture is read whole to be shown: the toolkit's own, or the one the history records
        // (a GTK program or a browser offers PNG and other encodings, but not the toolkit's).
        m_picture = offered.contains(QLatin1String(ToolkitImageTarget)) ? QString::fromLatin1(ToolkitImageTarget)
                                                                         : recordedPicture(offered);
        // One of the formats the toolkit names alike, in the order the owner lists them.
        QSet<QString> named;
        for (const QString &name : std::as_const(inOrder)) {
            if (ClipboardTools::isPseudoFormat(name) || named.contains(toolkitName(name)))
                continue;
            named.insert(toolkitName(name));
            const bool picture = name == m_picture;
            want(name, picture ? MaxFormatSize : textLimit, false, !picture);
        }
        return;
    }
    want(ClipboardListener::ApplicationFormat, TargetsLimit);
    for (const char *name : TextTargets) {
        if (offered.contains(QLatin1String(name))) {
            want(QLatin1String(name), textLimit, true);
            break;
        }
    }
    want(QLatin1String(HtmlTarget), MaxFormatSize);
    want(QLatin1String(UriListTarget), MaxFormatSize);
    want(recordedPicture(offered), MaxFormatSize);
    // The other spellings of the text and the other encodings of the picture say nothing more.
    // An owner that offers no other text has it read in its compound form.
    const bool textRead =
        std::any_of(m_pending.cbegin(), m_pending.cend(), [](const Request &request) { return request.text; });
    // In the order the owner lists them: what a save has time for is what it names first.
    QStringList others;
    for (const QString &name : std::as_const(inOrder)) {
        const bool wanted = std::any_of(m_pending.cbegin(), m_pending.cend(),
                                        [&name](const Request &request) { return request.name == name; });
        const bool spelling = isTextTarget(name) && (textRead || name != QLatin1String(CompoundTextTarget));
        if (!wanted && !spelling && !name.startsWith(QLatin1String("image/"))
            && name != QLatin1String(MozillaUrlTarget) && !ClipboardTools::isPseudoFormat(name)
            && !others.contains(name))
            others.append(name);
    }
    if (m_contents != Contents::Everything) {
        m_leftOut = others;
        return;
    }
    for (const QString &name : std::as_const(others))
        want(name, MaxFormatSize);
}

void X11ClipboardReader::finish(Outcome outcome)
{
    m_timeout->stop();
    m_busy = false;
    m_pending.clear();
    m_incremental = false;
    m_refusedImage = QSize();
    std::unique_ptr<QMimeData> data = outcome == Read ? content() : std::make_unique<QMimeData>();
    m_parts.clear();
    m_partNames.clear();
    m_buffer.clear();
    m_finished(std::move(data), outcome, m_owner);
}

std::unique_ptr<QMimeData> X11ClipboardReader::content()
{
    auto data = std::make_unique<QMimeData>();
    if (m_contents == Contents::Preview) {
        const qint64 shown = m_textLimit >= 0 ? m_textLimit : MaxFormatSize;
        for (const QString &name : std::as_const(m_partNames)) {
            const QByteArray bytes = m_parts.value(name);
            if (name == m_picture) {
                m_refusedImage = setImage(data.get(), name, bytes);
                // The toolkit's own format is the picture; any other is shown by its bytes too.
                if (data->hasImage() && name == QLatin1String(ToolkitImageTarget))
                    continue;
            }
            // A picture that does not decode is shown by its first bytes, as the other formats are.
            if (bytes.size() > shown)
                m_fullSizes.insert(name, bytes.size());
            data->setData(toolkitName(name), bytes.left(shown));
        }
        return data;
    }
    for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
        const QString &name = it.key();
        const QByteArray &bytes = it.value();
        if (name == ClipboardListener::ApplicationFormat)
            data->setData(name, bytes);
        else if (name == QLatin1String("STRING"))
            data->setText(QString::fromLatin1(bytes));
        else if (name == QLatin1String(HtmlTarget))
            data->setHtml(decodeHtml(bytes));
        else if (name == QLatin1String(UriListTarget))
            data->setUrls(decodeUriList(bytes));
        else if (name == QLatin1String(CompoundTextTarget))
            data->setData(name, bytes);
        else if (name.startsWith(QLatin1String("image/")) && m_contents == Contents::Kept)
            m_refusedImage = setImage(data.get(), name, bytes);
        else if (isTextTarget(name))
            data->setText(QString::fromUtf8(bytes));
        else
            data->setData(name, bytes);
    }
    // Given back as it came, and as text to those that ask for it by another name.
    if (m_parts.contains(QLatin1String(CompoundTextTarget)) && !data->hasFormat(QStringLiteral("text/plain")))
        data->setText(decodeCompoundText(m_display, m_parts.value(QLatin1String(CompoundTextTarget))));
    const bool pictureRead = std::any_of(m_parts.keyBegin(), m_parts.keyEnd(),
                                         [](const QString &name) { return name.startsWith(QLatin1String("image/")); });
    if (m_contents == Contents::Kept && pictureRead && !data->hasImage())
        m_whole = false;
    return data;
}
