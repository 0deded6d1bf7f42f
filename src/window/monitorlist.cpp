#include "window/monitorlist.h"

#include "clipboard/clipboardtools.h"
#include "widgets/customscrollbar.h"
#include "common/theme.h"

#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QResizeEvent>
#include <QtMath>
#include <QVBoxLayout>

namespace {
const QString ImageFormat = QStringLiteral("application/x-qt-image");
const QString HexDumpName = QStringLiteral("hexDump");
const QString PictureName = QStringLiteral("picture");
const int BytesPerLine = 16;
const int HexPartWidth = BytesPerLine * 3;
const int HexLineLength = HexPartWidth + BytesPerLine;
const int EntryMargin = 9;

QFont monospace(QFont font)
{
    font.setFamily("Courier New");
    // "Courier New" is rarely installed here; the hint keeps the dump aligned in any fallback.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}
} // namespace

MonitorList::MonitorList(QWidget *parent)
    : QListWidget(parent)
{
    new CustomScrollBar(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A dump is in the size of the text beside it; narrower, its lines would be cut.
    const qreal line = QFontMetricsF(monospace(font())).horizontalAdvance(QString(HexLineLength, QLatin1Char('0')));
    setMinimumWidth(qCeil(line) + 2 * EntryMargin + 2 * frameWidth());
    // Empty until its window is shown, which reads the clipboard anyway: the window is built at
    // start, and a clipboard owner that does not answer must not hold the start up.
}

MonitorList::~MonitorList() = default;

bool MonitorList::isText(const QByteArray &data)
{
    if (data.isEmpty())
        return false;
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 32 || byte > 126) && byte != 13 && byte != 10)
            return false;
    }
    return true;
}

QString MonitorList::convertToHex(QByteArray data, qint64 size)
{
    QString result;
    QString hex;
    QString chars;
    for (int i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data.at(i));
        hex += QString("%1 ").arg(byte, 2, 16, QChar('0'));
        chars += (byte >= 32 && byte <= 126) ? QChar(byte) : QChar('.');
        if (i % BytesPerLine == BytesPerLine - 1) {
            result += hex + chars + "\n";
            hex.clear();
            chars.clear();
        }
        if (i == ShownBytes - 1) {
            result += tr("+%1 bytes more").arg((size >= 0 ? size : data.size()) - ShownBytes);
            break;
        }
    }
    if (!chars.isEmpty())
        result += hex.leftJustified(HexPartWidth, ' ') + chars;
    return result;
}

QStringList MonitorList::formatsOf(const QMimeData *data)
{
    QStringList formats = data->formats();
    // Not content, and asking for some of them (DELETE) makes the owner act.
    formats.removeIf(&ClipboardTools::isPseudoFormat);
    return formats;
}

QByteArray MonitorList::fingerprint(const QMimeData *data)
{
    if (!data)
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &format : formatsOf(data)) {
        const QByteArray bytes = data->data(format);
        hash.addData(format.toUtf8());
        hash.addData(QByteArray::number(bytes.size()) + '\0');
        hash.addData(bytes);
    }
    return hash.result();
}

bool MonitorList::differsFromShown(const QMimeData *data) const
{
    return fingerprint(data) != m_shown;
}

void MonitorList::setMimeData(const QMimeData *data, const QHash<QString, qint64> &sizes)
{
    clear();
    m_shown = fingerprint(data);
    m_sizes = sizes;
    if (!data)
        return;

    for (const QString &format : formatsOf(data)) {
        auto *item = new QListWidgetItem(this);
        item->setData(FormatRole, format);
        bool hex = false;
        if (format == ImageFormat) {
            item->setData(ImageRole, data->imageData());
        } else {
            const QByteArray bytes = data->data(format);
            if (bytes.isEmpty() || isText(bytes)) {
                item->setData(DataRole, bytes);
            } else {
                item->setData(DataRole, convertToHex(bytes, m_sizes.value(format, bytes.size())));
                hex = true;
            }
        }
        QWidget *widget = createItemWidget(item, hex);
        item->setSizeHint(widget->sizeHint());
        setItemWidget(item, widget);
    }
}

QString MonitorList::boundedText(const QByteArray &bytes, qint64 size)
{
    // A picture offered as text (XPM, XBM) runs to megabytes, which a label lays out for seconds.
    if (size <= ShownBytes)
        return QString::fromUtf8(bytes);
    return QString::fromUtf8(bytes.left(ShownBytes)) + "\n" + tr("+%1 bytes more").arg(size - ShownBytes);
}

QWidget *MonitorList::createItemWidget(QListWidgetItem *item, bool hex)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(EntryMargin, EntryMargin, EntryMargin, EntryMargin);
    layout->setSpacing(4);

    auto *heading = new QLabel(item->data(FormatRole).toString(), widget);
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::Bold);
    headingFont.setPointSizeF(headingFont.pointSizeF() + 2);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto *content = new QLabel(widget);
    const QVariant image = item->data(ImageRole);
    if (image.isValid()) {
        content->setObjectName(PictureName);
        content->setPixmap(fittedPicture(image));
    } else {
        const QVariant value = item->data(DataRole);
        QString text = value.toString();
        if (value.metaType().id() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            text = boundedText(bytes, m_sizes.value(item->data(FormatRole).toString(), bytes.size()));
        }
        // Clipboard data is shown as it is: markup in it must not be rendered.
        content->setTextFormat(Qt::PlainText);
        content->setText(text);
    }
    if (hex) {
        content->setObjectName(HexDumpName);
        content->setFont(monospace(font()));
    }
    layout->addWidget(content, 1);

    QPalette palette = this->palette();
    const QBrush text(getColor(COLOR_TEXT), Qt::SolidPattern);
    palette.setBrush(QPalette::All, QPalette::Text, text);
    heading->setPalette(palette);
    content->setPalette(palette);

    return widget;
}

QPixmap MonitorList::fittedPicture(const QVariant &image) const
{
    // As wide as the entries at most, never enlarged; a picture is scaled before it is converted,
    // which a screen-sized one takes far longer for.
    const int width = viewport()->width() - 2 * EntryMargin;
    if (image.metaType().id() == QMetaType::QPixmap) {
        const QPixmap pixmap = image.value<QPixmap>();
        return width > 0 && pixmap.width() > width ? pixmap.scaledToWidth(width, Qt::SmoothTransformation) : pixmap;
    }
    const QImage picture = image.value<QImage>();
    return QPixmap::fromImage(width > 0 && picture.width() > width ? picture.scaledToWidth(width, Qt::SmoothTransformation)
                                                                   : picture);
}

void MonitorList::fitPictures()
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *entry = item(row);
        QWidget *widget = itemWidget(entry);
        auto *picture = widget ? widget->findChild<QLabel *>(PictureName) : nullptr;
        if (!picture)
            continue;
        picture->setPixmap(fittedPicture(entry->data(ImageRole)));
        entry->setSizeHint(widget->sizeHint());
    }
}

void MonitorList::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fitPictures();
}
