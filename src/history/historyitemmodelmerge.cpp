// HistoryItemModel: the sync engine's merge partner.
#include "history/historyitemmodel.h"

#include "history/clippingitem.h"
#include "history/historydocument.h"
#include "history/historyindex.h"
#include "history/historysnapshot.h"
#include "history/itemrole.h"
#include "history/loadedclippings.h"
#include "common/isync.h"
#include "common/utils.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMetaObject>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

bool HistoryItemModel::isWritten(const HistorySnapshot &rows) const
{
    // Rows are shared, never changed: the same rows are the same document.
    return !m_written.sha256.isEmpty() && m_written.path == filePath() && m_written.rows == rows.rows
        && m_written.removals == rows.removals;
}

QString HistoryItemModel::hash()
{
    // A sync pass follows the write that asked for it, which hashed what it wrote.
    const HistorySnapshot rows = snapshot();
    if (isWritten(rows))
        return m_written.sha256;
    return QString::fromLatin1(QCryptographicHash::hash(rows.toJson(), QCryptographicHash::Sha256).toHex());
}

std::function<QString()> HistoryItemModel::hashWork()
{
    const HistorySnapshot rows = snapshot();
    if (isWritten(rows))
        return [hash = m_written.sha256] { return hash; };
    // The rows are shared and never changed: the writer needs nothing else of the model.
    return [rows] { return QString::fromLatin1(QCryptographicHash::hash(rows.toJson(), QCryptographicHash::Sha256).toHex()); };
}

// Named, not anonymous: the merge under way holds what these work out.
namespace HistoryMergeWork {

// A merge adds clippings in passes this long, so the window answers between them.
const int MergePassMsecs = 25;

// The image files a document's live clippings name, as the sync engine takes them.
QList<QString> picturesOf(const HistoryDocument &document)
{
    QList<QString> pictures;
    for (const ClippingRecord &record : document.clippings) {
        if (record.removed || (record.type != 1 && record.type != 2) || !Utils::isPlainFileName(record.fileName))
            continue;
        pictures.append(QUuid::fromString(record.id).toString() + "/" + record.fileName);
    }
    return pictures;
}

// A removal a document lists, as a copy of its clipping.
ClippingRecord removalRecord(const QString &id, const QString &time)
{
    ClippingRecord record;
    record.id = id;
    record.time = time;
    record.removed = true;
    return record;
}

// The copy of each clipping a document holds or removes, by id.
QHash<QUuid, ClippingRecord> changesOf(const HistoryDocument &document)
{
    QHash<QUuid, ClippingRecord> changes;
    changes.reserve(document.clippings.size() + document.removals.size());
    for (const ClippingRecord &record : document.clippings)
        changes.insert(QUuid::fromString(record.id), record);
    for (const auto &[id, time] : document.removals)
        changes.insert(QUuid::fromString(id), removalRecord(id, time));
    return changes;
}

// Whether a document with these changes holds every clipping and removal of rows, as they are or
// as copies that win over them (ClippingItem::replaces), as every computer decides alike.
bool holdsAll(const QHash<QUuid, ClippingRecord> &changes, const HistorySnapshot &rows)
{
    const auto holds = [&changes](const QString &id, const ClippingRecord &local) {
        const auto online = changes.constFind(QUuid::fromString(id));
        return online != changes.cend() && !ClippingItem::replaces(local, *online);
    };
    for (const std::shared_ptr<const SavedClipping> &row : rows.rows) {
        if (!holds(row->record.id, row->record))
            return false;
    }
    for (const auto &[id, time] : rows.removals) {
        if (!holds(id, removalRecord(id, time)))
            return false;
    }
    return true;
}

} // namespace HistoryMergeWork

using namespace HistoryMergeWork;

bool HistoryItemModel::merge(QByteArray online, QByteArray &result, SyncDirection direction)
{
    finishLoading();
    // Unless the download replaces the history: the rows before the merge, and what online holds.
    std::optional<HistorySnapshot> before;
    QHash<QUuid, ClippingRecord> onlineChanges;
    if (!online.isEmpty()) {
        // Read the whole document before touching a row: a download that turns out unreadable
        // must leave the local history as it was.
        HistoryDocument document;
        if (!parseDocument(online, &document)) {
            qWarning() << "Deserializing the history data failed.";
            return false;
        }
        m_onlinePictures = picturesOf(document);
        if (direction == FromServer) {
            clear();
            m_removals.clear();
        } else {
            before = snapshot();
            onlineChanges = changesOf(document);
        }
        addDocument(document);
    }

    offerPictures();

    const HistorySnapshot rows = snapshot();
    // At the limit, a clipping online but trimmed here is added and trimmed again: nothing changed.
    const bool unchanged = before && before->rows == rows.rows && before->removals == rows.removals;
    if (isWritten(rows) && !m_written.bytes.isNull()) {
        // The history file holds these bytes already.
        result.append(m_written.bytes);
    } else {
        result.append(rows.toJson());
        if (!unchanged)
            save(false, &result);
    }
    // Not kept for longer than the pass needs them: a large history is many megabytes.
    m_written.bytes = QByteArray();
    // Online holds all this history holds and more than its limit keeps: an upload would only take
    // that away, for the other computers to bring it back.
    if (unchanged && holdsAll(onlineChanges, rows))
        return false;
    return result != online;
}

void HistoryItemModel::offerPictures()
{
    if (!Utils::settings().value("IncludeImages").toBool())
        return;
    QList<QString> images;
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem *clipping = item(row);
        const int type = ClippingItem::typeOf(clipping);
        if (ClippingItem::isRemovedItem(clipping) || (type != 1 && type != 2) || !ClippingItem::isHistoryRow(clipping))
            continue;
        // As the history file names it: a picture is stored once its file is written.
        const QString fileName = savedFileName(clipping);
        if (!fileName.isEmpty())
            images.append(ClippingItem::idOf(clipping).toString() + "/" + fileName);
    }
    // What the newest online history shows stays online, though this computer keeps fewer
    // clippings; what was removed here goes.
    QList<QString> listedOnline;
    for (const QString &picture : std::as_const(m_onlinePictures)) {
        const QUuid id = QUuid::fromString(picture.section('/', 0, 0));
        const int row = m_index->firstRowWithId(id);
        if (row >= 0 ? !ClippingItem::isRemovedItem(item(row)) : !m_removals.contains(id))
            listedOnline.append(picture);
    }
    if (m_sync)
        m_sync->syncImages(images, listedOnline);
}

// The online document as read on a worker.
struct HistoryItemModel::MergeReading
{
    quint64 serial = 0;
    bool read = false;
    QString error;
    // Its clippings are taken into clippings.
    HistoryDocument document;
    QList<QString> pictures;
    QHash<QUuid, ClippingRecord> changes;
    LoadedClippings clippings;
};

struct HistoryItemModel::MergeUnderWay
{
    quint64 serial = 0;
    QByteArray online;
    SyncDirection direction = BothWays;
    MergeEnded ended;
    // Unless the download replaces the history: the rows before the merge, and what online holds.
    std::optional<HistorySnapshot> before;
    QHash<QUuid, ClippingRecord> onlineChanges;
    // What goes in, in order: the removals, then the clippings.
    QList<std::pair<QString, QString>> removals;
    qsizetype nextRemoval = 0;
    QList<ClippingItem *> items;
    qsizetype next = 0;
    AddRules rules;

    MergeUnderWay() = default;
    MergeUnderWay(const MergeUnderWay &) = delete;
    MergeUnderWay &operator=(const MergeUnderWay &) = delete;
    ~MergeUnderWay()
    {
        for (qsizetype i = next; i < items.size(); ++i)
            delete items[i];
    }
};

void HistoryItemModel::mergeLater(QByteArray online, SyncDirection direction, MergeEnded ended)
{
    finishLoading();
    if (m_merging)
        qWarning() << "A merge of the history began while another was under way; that one is left unfinished.";
    auto merge = std::make_shared<MergeUnderWay>();
    merge->serial = ++m_mergeSerial;
    merge->online = online;
    merge->direction = direction;
    merge->ended = std::move(ended);
    m_merging = merge;
    if (online.isEmpty()) {
        mergeAdded();
        return;
    }
    // Reading a whole history and making its clippings take seconds.
    m_mergeWorkers.start([this, online, serial = merge->serial] {
        auto reading = std::make_shared<MergeReading>();
        reading->serial = serial;
        reading->read = HistoryDocumentReader::read(online, &reading->document, &reading->error);
        if (reading->read && reading->document.magic == HistorySnapshot::Magic) {
            reading->pictures = picturesOf(reading->document);
            reading->changes = changesOf(reading->document);
            reading->clippings = LoadedClippings(reading->document);
        }
        QMetaObject::invokeMethod(this, [this, reading] { mergeRead(reading); }, Qt::QueuedConnection);
    });
}

void HistoryItemModel::mergeRead(std::shared_ptr<MergeReading> reading)
{
    if (!m_merging || m_merging->serial != reading->serial)
        return;
    MergeUnderWay &merge = *m_merging;
    // Read whole before a row is touched: a download that turns out unreadable leaves the history
    // as it was.
    if (!acceptDocument(reading->read, reading->error, reading->document)) {
        qWarning() << "Deserializing the history data failed.";
        const MergeEnded ended = std::move(merge.ended);
        m_merging.reset();
        ended(QByteArray(), false);
        return;
    }
    finishLoading();
    m_onlinePictures = std::move(reading->pictures);
    if (merge.direction == FromServer || rowCount() == 0) {
        // Into an empty history the clippings go in a few inserts, as a load's do.
        if (merge.direction == FromServer) {
            clear();
            m_removals.clear();
        } else {
            merge.before = snapshot();
            merge.onlineChanges = std::move(reading->changes);
        }
        applyRemovals(reading->document);
        addClippings(std::move(reading->clippings));
        mergeAdded();
        return;
    }
    merge.before = snapshot();
    merge.onlineChanges = std::move(reading->changes);
    merge.removals = std::move(reading->document.removals);
    merge.rules = documentRules();
    warnOfUnsafeFileNames(reading->clippings);
    merge.items = reading->clippings.take();
    mergePass();
}

bool HistoryItemModel::mergePart(MergeUnderWay &merge, const QDeadlineTimer &deadline)
{
    // One at a time by the add rules, as a merge of the whole document at once adds them; what the
    // user does between two parts meets the history as those before it left it.
    while (merge.nextRemoval < merge.removals.size()) {
        const auto &[id, time] = merge.removals.at(merge.nextRemoval++);
        applyRemoval(id, time, true);
        if (deadline.hasExpired())
            return false;
    }
    while (merge.next < merge.items.size()) {
        ClippingItem *clipping = merge.items.at(merge.next++);
        if (!addItem(clipping, merge.rules))
            delete clipping;
        if (deadline.hasExpired())
            return merge.next == merge.items.size();
    }
    return true;
}

void HistoryItemModel::mergePass()
{
    if (!m_merging)
        return;
    // The rows of a trim under way leave first: the add rules count those that stay.
    if (m_loading->isTrimming() || !mergePart(*m_merging, QDeadlineTimer(MergePassMsecs))) {
        if (!m_mergeTimer) {
            m_mergeTimer = new QTimer(this);
            m_mergeTimer->setSingleShot(true);
            connect(m_mergeTimer, &QTimer::timeout, this, &HistoryItemModel::mergePass);
        }
        m_mergeTimer->start(0);
        return;
    }
    removeExtraItems(m_merging->rules);
    mergeAdded();
}

void HistoryItemModel::mergeAdded()
{
    MergeUnderWay &merge = *m_merging;
    offerPictures();
    HistorySnapshot rows = snapshot();
    // At the limit, a clipping online but trimmed here is added and trimmed again: nothing changed.
    const bool unchanged = merge.before && merge.before->rows == rows.rows && merge.before->removals == rows.removals;
    // The history file holds these bytes already.
    const QByteArray written = isWritten(rows) ? m_written.bytes : QByteArray();
    // Not kept for longer than the pass needs them: a large history is many megabytes.
    m_written.bytes = QByteArray();
    const bool save = written.isNull() && !unchanged;
    m_mergeWorkers.start([this, serial = merge.serial, rows = std::move(rows), written, unchanged, save,
                          changes = merge.onlineChanges, online = merge.online] {
        const QByteArray result = written.isNull() ? rows.toJson() : written;
        // Online holds all this history holds and more than its limit keeps: an upload would only
        // take that away, for the other computers to bring it back.
        const bool changed = !(unchanged && holdsAll(changes, rows)) && result != online;
        QMetaObject::invokeMethod(
            this,
            [this, serial, rows, result, save, changed] {
                if (!m_merging || m_merging->serial != serial)
                    return;
                const auto end = [this, serial, result, changed] {
                    if (!m_merging || m_merging->serial != serial)
                        return;
                    const MergeEnded ended = std::move(m_merging->ended);
                    // Its tables of a long history take the window a long moment to free, and hold
                    // none of its rows any more.
                    QThreadPool::globalInstance()->start([done = std::exchange(m_merging, nullptr)] {});
                    ended(result, changed);
                };
                if (!save) {
                    end();
                    return;
                }
                // Told once the merged history is on the disk: the engine then counts the version
                // as taken in.
                m_mergedWrite = MergedWrite{rows.rows, rows.removals, result, m_saveSerial + 1, end};
                requestSave(false);
            },
            Qt::QueuedConnection);
    });
}

void HistoryItemModel::mergedWriteSettled()
{
    if (!m_mergedWrite)
        return;
    const std::function<void()> written = std::move(m_mergedWrite->written);
    m_mergedWrite.reset();
    if (written)
        written();
}
