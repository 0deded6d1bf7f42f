#include "historygenerator.h"

#include "common/safefile.h"
#include "common/utils.h"
#include "history/historydocument.h"
#include "history/historysnapshot.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace HistoryGenerator {

namespace {

QImage picture(QRandomGenerator &random, int size)
{
    if (size > 0) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(int(random.bounded(360)), 160, 200));
        return image;
    }
    QImage image(400 + int(random.bounded(800)), 300 + int(random.bounded(500)), QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(random.bounded(360)), 160, 200));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (int line = 0; line < 30; ++line)
        painter.drawLine(int(random.bounded(image.width())), int(random.bounded(image.height())),
            int(random.bounded(image.width())), int(random.bounded(image.height())));
    return image;
}

// The rows that uses of one kind pick: many, spread evenly below the newest clippings, texts only,
// kind apart from the other kinds.
std::vector<SavedClipping *> spread(const std::vector<std::shared_ptr<SavedClipping>> &rows, int many, int kind)
{
    std::vector<SavedClipping *> picked;
    const qsizetype count = qsizetype(rows.size());
    const qsizetype from = std::min<qsizetype>(1000, count / 10);
    for (int k = 0; k < many && count > from; ++k) {
        for (qsizetype i = from + (count - from) * (2 * k + 1) / (2 * qsizetype(many)) + kind; i < count; ++i) {
            SavedClipping *row = rows[size_t(i)].get();
            if (!row->record.removed && row->record.type == 0 && !row->record.locked && !row->record.pinned
                && !row->record.text.endsWith(QLatin1String(" (edited)"))) {
                picked.push_back(row);
                break;
            }
        }
    }
    return picked;
}

// What the program leaves in the file after the uses the options ask for, each made a second after
// the one before, after the newest clipping and the removals.
void use(std::vector<std::shared_ptr<SavedClipping>> &rows, const Options &options, const QDateTime &newest)
{
    qint64 second = options.removals;
    const auto now = [&] { return newest.addSecs(++second).toString(Qt::ISODate); };
    // An edit and a lock keep the clipping where it stands.
    const auto changeInPlace = [&now](ClippingRecord &record) {
        record.placed = record.time;
        record.time = now();
    };
    for (SavedClipping *row : spread(rows, options.edits, 0)) {
        row->record.text += QLatin1String(" (edited)");
        row->record.brief = Utils::makeOneLiner(row->record.text);
        changeInPlace(row->record);
    }
    // Given the texts of the newest clippings: one text twice, the newer copy far down.
    std::vector<const SavedClipping *> newestTexts;
    for (size_t i = 0; i < rows.size() && newestTexts.size() < 100; ++i) {
        if (!rows[i]->record.removed && rows[i]->record.type == 0)
            newestTexts.push_back(rows[i].get());
    }
    int repeated = 0;
    for (SavedClipping *row : spread(rows, options.repeats, 1)) {
        if (newestTexts.empty())
            break;
        const SavedClipping *original = newestTexts[size_t(2 + 7 * repeated++) % newestTexts.size()];
        row->record.text = original->record.text;
        row->record.brief = original->record.brief;
        row->record.time = now();
    }
    for (SavedClipping *row : spread(rows, options.locks, 2)) {
        row->record.locked = true;
        changeInPlace(row->record);
    }
    // A pin moves its clipping to the top.
    for (SavedClipping *row : spread(rows, options.pins, 3)) {
        const auto at = std::find_if(rows.begin(), rows.end(), [row](const auto &r) { return r.get() == row; });
        std::shared_ptr<SavedClipping> pinned = std::move(*at);
        rows.erase(at);
        pinned->record.pinned = true;
        pinned->record.time = now();
        rows.insert(rows.begin(), std::move(pinned));
    }
}

} // namespace

int write(const QString &path, const Options &options)
{
    const int clippings = std::max(0, options.clippings);
    const int removals = std::min(clippings, std::max(0, options.removals));
    const int kept = clippings - removals;
    const int images = std::min(kept, std::max(0, options.images));
    const int applications = std::max(1, options.applications);

    QList<QString> icons;
    icons.reserve(std::min(applications, clippings));
    for (int i = 0; i < std::min(applications, std::max(1, clippings)); ++i) {
        QPixmap icon(64, 64);
        icon.fill(QColor::fromHsv((i * 9) % 360, 200, 220));
        icons.append(HistorySnapshot::iconText(icon));
    }

    QRandomGenerator random(options.seed);
    const QDateTime newest = options.newest.isValid() ? options.newest : QDateTime::currentDateTime();
    std::vector<std::shared_ptr<SavedClipping>> rows;
    rows.reserve(size_t(clippings));
    int imagesLeft = images;
    int removalsLeft = removals;
    int keptBefore = 0;
    for (int i = 0; i < clippings; ++i) {
        auto row = std::make_shared<SavedClipping>();
        ClippingRecord &record = row->record;
        record.id = QUuid::createUuid().toString();
        // Spread evenly: row i is a removal when the removals left are at least their share.
        if (removalsLeft > 0 && qint64(removalsLeft) * clippings >= qint64(clippings - i) * removals) {
            record.removed = true;
            record.placed = newest.addSecs(-7 * qint64(i)).toString(Qt::ISODate);
            record.time = newest.addSecs(removals - --removalsLeft).toString(Qt::ISODate);
            rows.push_back(std::move(row));
            continue;
        }
        const int app = applications == clippings ? i : int(random.bounded(applications));
        record.application = QString("Application %1").arg(app);
        record.time = newest.addSecs(-7 * qint64(i)).toString(Qt::ISODate);
        row->icon = icons.at(app % icons.size());
        // Likewise among the clippings kept for the pictures.
        const bool image = imagesLeft > 0 && qint64(imagesLeft) * kept >= qint64(kept - keptBefore++) * images;
        if (image) {
            --imagesLeft;
            const QImage shot = picture(random, options.imageSize);
            record.type = 1;
            record.brief = QString("%1 x %2 (%3)").arg(shot.width()).arg(shot.height()).arg(record.application);
            record.text = record.brief;
            record.fileName = record.application + QString("-%1x%2.png").arg(shot.width()).arg(shot.height());
            const QString folder = Utils::imagesPath() + "/" + record.id;
            if (!QDir().mkpath(folder) || !shot.save(folder + "/" + record.fileName, "PNG")) {
                std::fprintf(stderr, "historygenerator: cannot write a picture into %s\n", qPrintable(folder));
                return -1;
            }
        } else {
            const int length = options.textLength > 0 ? options.textLength : 20 + int(random.bounded(160));
            record.text = QString("%1 ").arg(i) + Utils::generateRandomString(length);
            record.brief = Utils::makeOneLiner(record.text);
        }
        rows.push_back(std::move(row));
    }
    use(rows, options, newest);
    HistorySnapshot snapshot;
    snapshot.rows.assign(rows.begin(), rows.end());

    QString error;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())
        || !SafeFile::writeDocument(path, snapshot.toJson(), &error, nullptr, SafeFile::Links::Replace,
                                    SafeFile::MaxHistorySize)) {
        std::fprintf(stderr, "historygenerator: cannot write %s: %s\n", qPrintable(path), qPrintable(error));
        return -1;
    }
    return countClippings(path);
}

int countClippings(const QString &path)
{
    QByteArray bytes;
    if (SafeFile::read(path, &bytes, nullptr, SafeFile::MaxHistorySize) != SafeFile::ReadResult::Read)
        return -1;
    HistoryDocument document;
    QString error;
    if (!HistoryDocumentReader::read(bytes, &document, &error))
        return -1;
    return int(document.clippings.size());
}

QDateTime newestTime(const QString &path)
{
    QByteArray bytes;
    if (SafeFile::read(path, &bytes) != SafeFile::ReadResult::Read)
        return QDateTime();
    HistoryDocument document;
    QString error;
    if (!HistoryDocumentReader::read(bytes, &document, &error))
        return QDateTime();
    QDateTime newest;
    for (const ClippingRecord &record : std::as_const(document.clippings)) {
        const QDateTime time = QDateTime::fromString(record.time, Qt::ISODate);
        if (time.isValid() && (!newest.isValid() || newest < time))
            newest = time;
    }
    return newest;
}

} // namespace HistoryGenerator
