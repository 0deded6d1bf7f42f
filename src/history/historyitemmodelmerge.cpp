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
#include "logging/synclog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMetaObject>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <numeric>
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

// What a merge's plan reads of the clippings.
std::vector<HistoryLoad::RowKeys> keysOf(const QList<ClippingItem *> &clippings)
{
    std::vector<HistoryLoad::RowKeys> keys;
    keys.reserve(size_t(clippings.size()));
    for (const ClippingItem *clipping : clippings)
        keys.push_back(HistoryLoad::RowKeys::of(clipping));
    return keys;
}

} // namespace HistoryMergeWork

using namespace HistoryMergeWork;

// What a merge takes in, and where it is: the document's removals and clippings, then the rows'
// outcome worked out by a load (HistoryLoad) on the side.
struct HistoryItemModel::MergeUnderWay
{
    quint64 serial = 0;
    QByteArray online;
    SyncDirection direction = BothWays;
    MergeEnded ended;
    // Unless the download replaces the history: the rows before the merge, and what online holds.
    std::optional<HistorySnapshot> before;
    QHash<QUuid, ClippingRecord> onlineChanges;
    QList<std::pair<QString, QString>> removals;
    // The document's clippings, until the load takes them.
    QList<ClippingItem *> items;
    AddRules rules;
    // From the plan on the rows are the load's until its outcome is in; what the user does
    // meanwhile waits for it.
    bool holding = false;
    std::unique_ptr<HistoryLoad> load;

    MergeUnderWay() = default;
    MergeUnderWay(const MergeUnderWay &) = delete;
    MergeUnderWay &operator=(const MergeUnderWay &) = delete;
    ~MergeUnderWay() { qDeleteAll(items); }
};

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
    // What the merge's plan reads of the clippings.
    std::vector<HistoryLoad::RowKeys> keys;
};

// A merge's passes last this long, so the window answers between them.
int HistoryItemModel::s_mergePassMsecs = 25;

namespace {

// While the rows of a trim leave, a merge looks again this often whether they are gone.
const int TrimLookMsecs = 10;

} // namespace

bool HistoryItemModel::mergeHoldsRows() const
{
    return m_merging && m_merging->holding;
}

bool HistoryItemModel::takeInMerged(MergeUnderWay &merge, HistoryDocument &document, LoadedClippings clippings,
                                    QHash<QUuid, ClippingRecord> changes)
{
    merge.before = snapshot();
    merge.onlineChanges = std::move(changes);
    warnOfUnsafeFileNames(clippings);
    // Into an empty history the clippings go in as a load's do.
    if (rowCount() == 0) {
        applyRemovals(document);
        addClippings(std::move(clippings), HistoryLoad::Ties::ById);
        return true;
    }
    merge.removals = std::move(document.removals);
    merge.rules = documentRules();
    merge.items = clippings.take();
    merge.holding = true;
    return false;
}

std::vector<HistoryLoad::RowKeys> HistoryItemModel::rowKeys() const
{
    std::vector<HistoryLoad::RowKeys> keys;
    keys.reserve(size_t(rowCount()));
    for (int row = 0; row < rowCount(); ++row)
        keys.push_back(HistoryLoad::RowKeys::of(item(row)));
    return keys;
}

void HistoryItemModel::startMergeLoad(MergeUnderWay &merge, HistoryLoad::Plan plan)
{
    const int rows = rowCount();
    QList<ClippingItem *> items;
    items.reserve(rows + merge.items.size());
    for (int row = 0; row < rows; ++row)
        items.append(static_cast<ClippingItem *>(item(row)));
    items.append(std::exchange(merge.items, {}));
    QList<qsizetype> held(rows);
    std::iota(held.begin(), held.end(), 0);
    QList<qsizetype> arrivals(items.size() - rows);
    std::iota(arrivals.begin(), arrivals.end(), qsizetype(rows));
    merge.load = std::make_unique<HistoryLoad>(std::move(items), std::move(plan), loadRules(merge.rules), held,
                                               std::move(arrivals), HistoryLoad::Rows::AreIn);
    // The removals first, each taking the row of its clipping as applyRemoval() would.
    for (const auto &[idText, timeText] : std::as_const(merge.removals)) {
        const auto removal = noteRemoval(idText, timeText);
        if (!removal)
            continue;
        const int row = m_index->firstRowWithId(removal->first);
        if (row >= 0 && !merge.load->isGone(row) && ClippingItem::removalTakes(removal->second, item(row)))
            merge.load->remove(row);
    }
    merge.removals.clear();
}

bool HistoryItemModel::rowsAreClippings() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (item(row)->type() != ClippingItem::Type)
            return false;
    }
    return true;
}

bool HistoryItemModel::mergeStep(MergeUnderWay &merge, const QDeadlineTimer &deadline)
{
    if (!merge.load) {
        if (!rowsAreClippings()) {
            // Rows of another kind are not the load's: the clippings go in one by one.
            for (const auto &[id, time] : std::as_const(merge.removals))
                applyRemoval(id, time, true);
            for (ClippingItem *clipping : std::exchange(merge.items, {})) {
                if (!addItem(clipping, merge.rules))
                    delete clipping;
            }
            removeExtraItems(merge.rules);
            return true;
        }
        startMergeLoad(merge, HistoryLoad::Plan::ofMerge(rowKeys(), keysOf(merge.items)));
    }
    // A line per clipping takes as long as working the clipping out: the lines wait, and go out a
    // part at a time in each pass, as many as the rest of the pass leaves time for.
    HistoryLoad &load = *merge.load;
    // Some of them in every pass, however short.
    const auto writeLines = [&deadline] { return SyncLog::writePending(deadline.hasExpired() ? QDeadlineTimer(1) : deadline); };
    if (!writeLines())
        return false;
    if (!load.arrived()) {
        load.arrive(deadline.isForever() ? deadline : QDeadlineTimer(deadline.remainingTime() / 2));
        writeLoadLines(load.takeLines(), true);
        if (!load.arrived() || !writeLines())
            return false;
    }
    // The lookups of the rows put in, before the next change asks them.
    return insertLoaded(load, deadline) && m_index->catchUp(deadline) && writeLines();
}

void HistoryItemModel::mergeRowsIn(MergeUnderWay &merge)
{
    if (merge.load) {
        // A change that waited follows a row the merge replaced to the copy that stands for it.
        if (m_loading->changesWait()) {
            const QHash<QUuid, QUuid> &successors = merge.load->successors();
            for (auto it = successors.cbegin(); it != successors.cend(); ++it)
                m_loading->noteSuccessor(it.key(), it.value());
        }
        // Its tables of a long history take the window a long moment to free, and hold none of its
        // rows.
        QThreadPool::globalInstance()->start([done = std::shared_ptr<HistoryLoad>(std::move(merge.load))] {});
    }
    if (!merge.holding)
        return;
    merge.holding = false;
    m_loading->applyWaiting(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool HistoryItemModel::mergeChangedNothing(const MergeUnderWay &merge, const HistorySnapshot &rows)
{
    // At the limit, a clipping online but trimmed here is added and trimmed again: nothing changed.
    return merge.before && merge.before->rows == rows.rows && merge.before->removals == rows.removals;
}

bool HistoryItemModel::mergeUploads(const MergeUnderWay &merge, const HistorySnapshot &rows, const QByteArray &result)
{
    // Online holds all this history holds and more than its limit keeps: an upload would only take
    // that away, for the other computers to bring it back.
    if (mergeChangedNothing(merge, rows) && holdsAll(merge.onlineChanges, rows))
        return false;
    return result != merge.online;
}

bool HistoryItemModel::merge(QByteArray online, QByteArray &result, SyncDirection direction)
{
    finishLoading();
    MergeUnderWay merge;
    merge.online = online;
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
            addDocument(document, HistoryLoad::Ties::ById);
        } else {
            // Before the clippings are taken out of the document.
            QHash<QUuid, ClippingRecord> changes = changesOf(document);
            if (!takeInMerged(merge, document, LoadedClippings(document), std::move(changes))) {
                mergeStep(merge, QDeadlineTimer(QDeadlineTimer::Forever));
                mergeRowsIn(merge);
            }
        }
    }

    offerPictures();
    const HistorySnapshot rows = snapshot();
    if (isWritten(rows) && !m_written.bytes.isNull()) {
        // The history file holds these bytes already.
        result.append(m_written.bytes);
    } else {
        result.append(rows.toJson());
        if (!mergeChangedNothing(merge, rows))
            save(false, &result);
    }
    // Not kept for longer than the pass needs them: a large history is many megabytes.
    m_written.bytes = QByteArray();
    return mergeUploads(merge, rows, result);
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

void HistoryItemModel::mergeLater(QByteArray online, SyncDirection direction, MergeEnded ended)
{
    // The rows of a trim under way go on leaving a part at a time while the document is read.
    finishMerge();
    m_loading->finishLoading(false);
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
            reading->keys = keysOf(reading->clippings.items());
        }
        QMetaObject::invokeMethod(this, [this, reading] { mergeRead(reading); }, Qt::QueuedConnection);
    });
}

void HistoryItemModel::mergeRead(std::shared_ptr<MergeReading> reading)
{
    if (!m_merging || m_merging->serial != reading->serial)
        return;
    // The merge takes the rows that stay once those of a trim under way are gone.
    if (m_loading->isTrimming()) {
        QTimer::singleShot(TrimLookMsecs, this, [this, reading] { mergeRead(reading); });
        return;
    }
    MergeUnderWay &merge = *m_merging;
    // Read whole before a row is touched: a download that turns out unreadable leaves the history
    // as it was.
    if (!acceptDocument(reading->read, reading->error, reading->document)) {
        qWarning() << "Deserializing the history data failed.";
        const MergeEnded ended = std::move(merge.ended);
        m_merging.reset();
        ended(QByteArray(), false, false);
        return;
    }
    finishLoading();
    m_onlinePictures = std::move(reading->pictures);
    if (merge.direction == FromServer) {
        clear();
        m_removals.clear();
        applyRemovals(reading->document);
        addClippings(std::move(reading->clippings), HistoryLoad::Ties::ById);
        mergeAdded();
        return;
    }
    if (takeInMerged(merge, reading->document, std::move(reading->clippings), std::move(reading->changes))) {
        mergeAdded();
        return;
    }
    // Where each clipping goes among the rows is worked out on a worker, from the rows' keys taken
    // here: the rows wait for the merge meanwhile.
    m_mergeWorkers.start([this, serial = merge.serial, rows = rowKeys(), clippings = std::move(reading->keys)] {
        auto plan = std::make_shared<HistoryLoad::Plan>(HistoryLoad::Plan::ofMerge(rows, clippings));
        QMetaObject::invokeMethod(
            this, [this, serial, plan] { mergePlanned(serial, std::move(*plan)); }, Qt::QueuedConnection);
    });
}

void HistoryItemModel::mergePlanned(quint64 serial, HistoryLoad::Plan plan)
{
    // Finished at once meanwhile, or left for another merge.
    if (!m_merging || m_merging->serial != serial || !m_merging->holding || m_merging->load)
        return;
    if (rowsAreClippings())
        startMergeLoad(*m_merging, std::move(plan));
    mergePass();
}

void HistoryItemModel::mergePass()
{
    if (!mergeHoldsRows())
        return;
    // The rows of a trim under way leave first: the add rules count those that stay.
    if (m_loading->isTrimming() || !mergeStep(*m_merging, QDeadlineTimer(s_mergePassMsecs))) {
        if (!m_mergeTimer) {
            m_mergeTimer = new QTimer(this);
            m_mergeTimer->setSingleShot(true);
            connect(m_mergeTimer, &QTimer::timeout, this, &HistoryItemModel::mergePass);
        }
        m_mergeTimer->start(0);
        return;
    }
    mergeRowsIn(*m_merging);
    mergeAdded();
}

void HistoryItemModel::finishMerge()
{
    if (!mergeHoldsRows())
        return;
    if (m_mergeTimer)
        m_mergeTimer->stop();
    mergeStep(*m_merging, QDeadlineTimer(QDeadlineTimer::Forever));
    mergeRowsIn(*m_merging);
    mergeAdded();
}

void HistoryItemModel::mergeAdded()
{
    MergeUnderWay &merge = *m_merging;
    offerPictures();
    HistorySnapshot rows = snapshot();
    // The history file holds these bytes already.
    const QByteArray written = isWritten(rows) ? m_written.bytes : QByteArray();
    // Not kept for longer than the pass needs them: a large history is many megabytes.
    m_written.bytes = QByteArray();
    const bool save = written.isNull() && !mergeChangedNothing(merge, rows);
    m_mergeWorkers.start([this, merging = m_merging, rows = std::move(rows), written, save] {
        const QByteArray result = written.isNull() ? rows.toJson() : written;
        const bool changed = mergeUploads(*merging, rows, result);
        QMetaObject::invokeMethod(
            this,
            [this, serial = merging->serial, rows, result, save, changed] {
                if (!m_merging || m_merging->serial != serial)
                    return;
                const auto end = [this, serial, result, changed](bool kept) {
                    if (!m_merging || m_merging->serial != serial)
                        return;
                    const MergeEnded ended = std::move(m_merging->ended);
                    // Its tables of a long history take the window a long moment to free, and hold
                    // none of its rows any more.
                    QThreadPool::globalInstance()->start([done = std::exchange(m_merging, nullptr)] {});
                    ended(result, changed, kept);
                };
                if (!save) {
                    end(true);
                    return;
                }
                // Told once the merged history is on the disk: the engine then counts the version
                // as taken in, and not when the write failed.
                m_mergedWrite = MergedWrite{rows.rows, rows.removals, result, m_saveSerial + 1, end};
                requestSave(false);
            },
            Qt::QueuedConnection);
    });
}

void HistoryItemModel::mergedWriteSettled(bool written)
{
    if (!m_mergedWrite)
        return;
    const std::function<void(bool)> settled = std::move(m_mergedWrite->written);
    m_mergedWrite.reset();
    if (settled)
        settled(written);
}
