#pragma once

#include <QByteArray>
#include <QHash>
#include <QListWidget>

class QMimeData;

// The list of the clipboard monitor: one entry per format of the clipboard content, showing text
// formats as text, binary formats as a hex dump and the image as a picture fitted to the list's
// width. A dump is drawn in the text's size; the list is never narrower than its lines.
class MonitorList : public QListWidget
{
    Q_OBJECT

public:
    // Item data of an entry.
    enum Role {
        FormatRole = 257, // the format name (MIME type)
        ImageRole = 266,  // the image, for "application/x-qt-image" only
        DataRole = 271,   // the raw bytes of a text format, or the hex dump of a binary one
    };

    // What is shown of a format at most.
    static constexpr int ShownBytes = 1600;

    explicit MonitorList(QWidget *parent = nullptr);
    ~MonitorList() override;

    // Rebuilds the list from the data; no data leaves it empty. sizes: the size each format had
    // where the data holds only its first bytes.
    void setMimeData(const QMimeData *data, const QHash<QString, qint64> &sizes = {});
    // Whether the data differs from what the list shows.
    bool differsFromShown(const QMimeData *data) const;

    // 16 bytes a line: lower-case hex, then the printable characters; at most 1600 bytes, then how
    // many more there are of size (by default the data's).
    static QString convertToHex(QByteArray data, qint64 size = -1);
    // Text: not empty, only printable ASCII, CR and LF.
    static bool isText(const QByteArray &data);
    // Identifies the content of the data: its formats and their bytes.
    static QByteArray fingerprint(const QMimeData *data);
    // The formats an application offers, without the targets an X11 owner answers about itself.
    static QStringList formatsOf(const QMimeData *data);

    QWidget *createItemWidget(QListWidgetItem *item, bool hex);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A text format as shown: at most as many bytes as a dump shows, then how many more there are
    // of size.
    static QString boundedText(const QByteArray &bytes, qint64 size);
    // The picture no wider than the entries.
    QPixmap fittedPicture(const QVariant &image) const;
    void fitPictures();

    QByteArray m_shown;
    QHash<QString, qint64> m_sizes;
};
