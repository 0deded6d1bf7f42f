// HistoryItemModel: the image cache files of picture clippings, written off the GUI thread.
#include "history/historyitemmodel.h"

#include "common/userwarning.h"
#include "common/utils.h"
#include "history/clippingitem.h"
#include "history/copytocache.h"
#include "history/historyindex.h"
#include "history/itemrole.h"
#include "history/makethumbnail.h"
#include "history/thumbnailcache.h"

#include <QFile>
#include <QThreadPool>

#include <algorithm>

namespace {

const QString ImageWarning = QStringLiteral("image-save");

QString cacheFile(const QUuid &id, const QString &fileName)
{
    return Utils::imagesPath() + "/" + id.toString() + "/" + fileName;
}

CopyToCache *newCopy(const QImage &image, const QUrl &url, const QUuid &id, const QString &fileName)
{
    return image.isNull() ? new CopyToCache(url, id, fileName, Utils::imageFolderName())
                          : new CopyToCache(image, id, fileName, Utils::imageFolderName());
}

} // namespace

void HistoryItemModel::startImageJobs(const QImage &image, const QUrl &url, const QUuid &id, const QString &fileName,
                                      std::shared_ptr<PendingPictures::Outcome> outcome,
                                      QList<std::pair<QUuid, QString>> compareWith)
{
    if (!outcome)
        outcome = std::make_shared<PendingPictures::Outcome>();
    // The pool owns the job; what it did comes back to this thread.
    CopyToCache *copy = newCopy(image, url, id, fileName);
    copy->compareWith(std::move(compareWith));
    m_thumbnails->expect(id);
    copy->whenDone(this, [this, id, fileName, outcome](const CopyToCache::Result &result) {
        outcome->error = result.error;
        outcome->sameAs = result.sameAs;
        outcome->state = result.written ? PendingPictures::Written : PendingPictures::Failed;
        pictureWritten(id, fileName, *outcome);
    });
    QThreadPool::globalInstance()->start(copy);
}

void HistoryItemModel::pictureWritten(const QUuid &id, const QString &fileName, const PendingPictures::Outcome &outcome)
{
    // It may move a row: the rows are a merge's until its own are in.
    if (mergeHoldsRows()) {
        m_loading->wait([this, id, fileName, outcome] {
            pictureWritten(id, fileName, outcome);
            return false;
        });
        return;
    }
    if (!holdsLivePicture(id)) {
        // Removed, trimmed or refused while it was written: nothing of it stays in the cache.
        m_thumbnails->drop(id);
        removeImageFolder(id);
        return;
    }
    if (m_pictures.supersedes(id, &outcome)) {
        // Edited meanwhile: the later picture is written now, after this one, which it replaces.
        if (outcome.state == PendingPictures::Written && !namesFile(id, fileName))
            QFile::remove(cacheFile(id, fileName));
        const auto [picture, later] = m_pictures.waitedFor(id);
        startImageJobs(picture.image, picture.url, id, picture.fileName, later,
                       picture.saved ? QList<std::pair<QUuid, QString>>() : cachedPictures(id));
        return;
    }
    if (outcome.state != PendingPictures::Written) {
        // A full or read-only disk fails every image alike: told once, until an image is saved
        // again. The picture waits for the next save.
        showUserWarningOnce(ImageWarning, tr("An image clipping cannot be saved:") + "\n" + outcome.error);
        return;
    }
    clearUserWarning(ImageWarning);
    // Its clipping may go into the history file now, or the earlier copy moved.
    const bool pending = pictureInCache(id, fileName);
    if (!outcome.sameAs.isNull() && keepEarlierPicture(id, outcome.sameAs)) {
        requestSave(true);
        return;
    }
    QThreadPool::globalInstance()->start(
        new MakeThumbnail(fileName, id, this, [this, id](const QImage &thumbnail) { applyThumbnail(thumbnail, id); }));
    if (pending)
        requestSave(true);
}

bool HistoryItemModel::pictureInCache(const QUuid &id, const QString &fileName)
{
    const std::shared_ptr<const SavedClipping> saved = m_pictures.savedInstead(id);
    if (saved && saved->record.fileName != fileName && Utils::isPlainFileName(saved->record.fileName))
        m_replacedPictures.append({id, saved->record.fileName});
    return m_pictures.remove(id);
}

int HistoryItemModel::pictureRow(const QUuid &id) const
{
    if (const int row = m_index->firstRowWithId(id); row >= 0)
        return row;
    // Below a trim under way the lookups hold none of the rows; those that stay are its own.
    for (const QStandardItem *stayer : m_loading->trim().stayers()) {
        if (ClippingItem::isHistoryRow(stayer) && ClippingItem::idOf(stayer) == id)
            return stayer->row();
    }
    return -1;
}

bool HistoryItemModel::namesFile(const QUuid &id, const QString &fileName) const
{
    const int row = pictureRow(id);
    if (row >= 0 && item(row)->data(FileNameRole).toString() == fileName)
        return true;
    const std::shared_ptr<const SavedClipping> saved = m_pictures.savedInstead(id);
    return saved && saved->record.fileName == fileName;
}

QString HistoryItemModel::savedFileName(const QStandardItem *clipping) const
{
    const QUuid id = ClippingItem::idOf(clipping);
    if (m_pictures.isEmpty() || m_pictures.maySave(id))
        return clipping->data(FileNameRole).toString();
    const std::shared_ptr<const SavedClipping> saved = m_pictures.savedInstead(id);
    return saved ? saved->record.fileName : QString();
}

QStringList HistoryItemModel::imageFiles() const
{
    QStringList files;
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem *clipping = item(row);
        const int type = ClippingItem::typeOf(clipping);
        if ((type != 1 && type != 2) || !ClippingItem::isHistoryRow(clipping))
            continue;
        const QString folder = ClippingItem::idOf(clipping).toString() + "/";
        const std::shared_ptr<const SavedClipping> saved = m_pictures.savedInstead(ClippingItem::idOf(clipping));
        for (const QString &name : {clipping->data(FileNameRole).toString(), saved ? saved->record.fileName : QString()}) {
            if (Utils::isPlainFileName(name))
                files.append(folder + name);
        }
    }
    return files;
}

bool HistoryItemModel::holdsLivePicture(const QUuid &id) const
{
    const int row = pictureRow(id);
    return row >= 0 && !ClippingItem::isRemovedItem(item(row));
}

bool HistoryItemModel::keepEarlierPicture(const QUuid &id, const QUuid &earlierId)
{
    const int row = pictureRow(id);
    const int earlier = pictureRow(earlierId);
    if (row < 0 || earlier < 0 || ClippingItem::isRemovedItem(item(earlier)))
        return false;
    // As equal texts are: one clipping, moved to the top with the time of the new copy. The earlier
    // keeps its id, which other computers know.
    QStandardItem *clone = item(earlier)->clone();
    // The new copy's time may lie ahead already: the bound holds from the clock.
    const QDateTime time = std::min(item(row)->data(TimeRole).toDateTime(), QDateTime::currentDateTime());
    removeItem(row);
    const QStandardItem *earlierRow = item(pictureRow(earlierId));
    ClippingItem::moveTo(clone, timeOnTop(ClippingItem::isPinnedItem(clone), earlierRow, time));
    if (!addItem(clone))
        delete clone;
    return true;
}

QList<std::pair<QUuid, QString>> HistoryItemModel::cachedPictures(const QUuid &except) const
{
    QList<std::pair<QUuid, QString>> files;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QStandardItem *clipping = item(row);
        const int type = ClippingItem::typeOf(clipping);
        if ((type != 1 && type != 2) || ClippingItem::isRemovedItem(clipping) || !ClippingItem::isHistoryRow(clipping))
            continue;
        const QString fileName = clipping->data(FileNameRole).toString();
        const QUuid id = ClippingItem::idOf(clipping);
        if (id != except && Utils::isPlainFileName(fileName))
            files.append({id, cacheFile(id, fileName)});
    }
    return files;
}

void HistoryItemModel::retryPictures()
{
    if (m_pictures.isEmpty())
        return;
    const auto again = m_pictures.retry([this](const QUuid &id) { return holdsLivePicture(id); });
    // An edited picture is the clipping's own, whatever other picture it equals.
    for (const auto &[picture, outcome] : again)
        startImageJobs(picture.image, picture.url, picture.id, picture.fileName, outcome,
                       picture.saved ? QList<std::pair<QUuid, QString>>() : cachedPictures(picture.id));
}

bool HistoryItemModel::writePicturesNow()
{
    if (m_pictures.isEmpty())
        return false;
    bool written = false;
    const auto again = m_pictures.retry([this](const QUuid &id) { return holdsLivePicture(id); });
    for (const auto &[picture, outcome] : again) {
        const std::unique_ptr<CopyToCache> copy(newCopy(picture.image, picture.url, picture.id, picture.fileName));
        if (copy->copyHere().written) {
            pictureInCache(picture.id, picture.fileName);
            written = true;
        } else {
            outcome->state = PendingPictures::Failed;
        }
    }
    return written;
}
