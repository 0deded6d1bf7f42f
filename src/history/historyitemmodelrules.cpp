// HistoryItemModel: the add rules, the trim, capture, and the user's edits of clippings.
#include "history/historyitemmodel.h"

#include "history/clippingitem.h"
#include "history/loadedclippings.h"
#include "history/historyfiltermodel.h"
#include "history/historyindex.h"
#include "history/historysnapshot.h"
#include "history/itemrole.h"
#include "history/mergelog.h"
#include "history/removaltimes.h"
#include "common/compactjson.h"
#include "common/safefile.h"
#include "logging/logburst.h"
#include "logging/synclog.h"
#include "common/utils.h"

#include <QDebug>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <future>
#include <limits>
#include <numeric>
#include <tuple>

namespace {

const int DefaultIgnoreSize = 4;
// A loaded document's sync log lines are written this many at a time, and its rows inserted (or
// removed) this many at a time, in at most so many inserts, while the window answers: each costs
// the filtered list's length.
const qsizetype LinesPerWrite = 2048;
const qsizetype RowsPerInsert = 20000;
const qsizetype RunsPerInsert = 64;
// A trim of no more rows than this, in no more runs between the locked rows that stay, is made at
// once. A larger one marks its rows, which are then gone for every reader, and takes them out of
// the model a part at a time.
const qsizetype RowsTrimmedAtOnce = 1000;
const int RunsTrimmedAtOnce = 16;
// A trim names this many of its clippings in the sync log, a line each, and counts the rest in one
// line: a line per clipping of a long history would push everything else out of the log.
const qsizetype TrimLinesNamed = 1000;
// A large trim makes the lookups again of the rows that stay when there are no more of them than
// this (made at once when asked for); from more it forgets its rows as they leave.
const int RowsIndexedAgain = 20000;
// The rows beyond the limit are looked at in up to this many slices of at least this many rows,
// side by side.
const int TrimSlices = 4;
const int RowsPerTrimSlice = 100000;
// From this many removals a trim leaves, their texts for the file are written ahead side by side.
const qsizetype RemovalsWrittenAhead = 2000;
// A text clipping's members besides its texts, and the icon of an application first seen with it.
const qint64 StoredRowMargin = 64 * 1024;

// Removes the rows, in ascending order, a run of neighbours at a time from the bottom up.
void removeRowsInRuns(QStandardItemModel &model, const std::vector<int> &rows)
{
    for (size_t end = rows.size(); end > 0;) {
        size_t first = end - 1;
        while (first > 0 && rows[first - 1] == rows[first] - 1)
            --first;
        model.removeRows(rows[first], int(end - first));
        end = first;
    }
}

QString shortName(const QStandardItem *item)
{
    return MergeLog::shortName(ClippingItem::textOf(item));
}

QString timeText(const QStandardItem *item)
{
    if (item->type() == ClippingItem::Type)
        return static_cast<const ClippingItem *>(item)->timeText();
    return Utils::storedTime(item->data(TimeRole).toDateTime());
}

// The brief of a picture that came without a file name: "640 x 400 (Editor)", or "640 x 400" when
// the application is unknown.
QString sizeBrief(const QSize &size, const QString &application)
{
    const QString brief = QString("%1 x %2").arg(size.width()).arg(size.height());
    return application.isEmpty() ? brief : brief + QString(" (%1)").arg(application);
}

// A name for the image cache made from an application's name, which any program can choose.
QString generatedFileName(const QString &application, const QSize &size)
{
    QString name = application + QString("-%1x%2.png").arg(size.width()).arg(size.height());
    name.replace('/', '-').replace('\\', '-').replace(QChar(0), '-');
    while (name.contains(".."))
        name.replace("..", ".");
    return name;
}

} // namespace

std::pair<int, int> HistoryItemModel::textLimits()
{
    QSettings settings = Utils::settings();
    const int ignoreSize = settings.value("IgnoreSize").toInt();
    // 0 is what a missing key or a non-number reads as; taken literally it refuses every text and
    // recording stops without a word.
    return {settings.value("IgnoreLength").toInt(), ignoreSize < 1 ? DefaultIgnoreSize : ignoreSize};
}

HistoryItemModel::AddRules HistoryItemModel::readRules()
{
    QSettings settings = Utils::settings();
    AddRules rules;
    rules.keepItems = settings.value("KeepItems").toInt();
    rules.includeImages = settings.value("IncludeImages").toBool();
    std::tie(rules.ignoreLength, rules.ignoreSize) = textLimits();
    if (const int stored = settings.value("IgnoreSize").toInt(); stored < 1) {
        if (!m_warnedIgnoreSize)
            qWarning() << "IgnoreSize" << stored << "is not a size; using" << DefaultIgnoreSize;
        m_warnedIgnoreSize = true;
    }
    return rules;
}

HistoryItemModel::AddRules HistoryItemModel::documentRules()
{
    AddRules rules = readRules();
    rules.keepRowMarks = false;
    return rules;
}

bool HistoryItemModel::addItem(QStandardItem *item)
{
    finishLoading();
    return addItem(item, readRules());
}

QString HistoryItemModel::refusal(const QStandardItem *item, const AddRules &rules) const
{
    if (!m_removals.isEmpty()) {
        const auto removal = m_removals.constFind(ClippingItem::idOf(item));
        if (removal != m_removals.cend() && ClippingItem::removalTakes(*removal, item))
            return QLatin1String("Clipping '") + shortName(item) + QLatin1String("' was removed -> ignored");
    }
    const QString application = ClippingItem::applicationOf(item);
    if (m_excludedApplications.contains(application))
        return QLatin1String("Clipping '") + shortName(item) + QLatin1String("' comes from excluded application: '")
            + application + QLatin1String("' -> ignored");

    const int type = ClippingItem::typeOf(item);
    if (type == 1 || type == 2) {
        if (!rules.includeImages)
            return QLatin1String("Adding images '") + shortName(item) + QLatin1String("' to history is disabled.");
    } else if (type == 0 && !ClippingItem::isRemovedItem(item)) {
        // A removed clipping has no text left to measure, and must still arrive to carry its removal.
        const qsizetype length = ClippingItem::textOf(item).size();
        if (length < rules.ignoreLength)
            return QLatin1String("Text '") + shortName(item) + QLatin1String("' too small (") + QString::number(length)
                + QLatin1String(" vs ") + QString::number(rules.ignoreLength) + QLatin1String("). Ignored.");
        const qint64 limit = qint64(rules.ignoreSize) * 1024;
        if (length > limit)
            return QLatin1String("Text '") + shortName(item) + QLatin1String("' too large (") + QString::number(length)
                + QLatin1String(" vs ") + QString::number(limit) + QLatin1String("). Ignored.");
    }
    return QString();
}

bool HistoryItemModel::addItem(QStandardItem *item, const AddRules &rules)
{
    for (;;) {
        if (const QString refused = refusal(item, rules); !refused.isEmpty()) {
            MergeLog::write(refused);
            return false;
        }

        const int type = ClippingItem::typeOf(item);
        const int duplicate = m_index->findDuplicate(ClippingItem::briefOf(item), ClippingItem::idOf(item),
                                                     type == 0 && ClippingItem::matchesByBrief(item));
        if (duplicate < 0)
            break;

        MergeLog::write(MergeLog::alreadyIn(ClippingItem::textOf(item), duplicate));
        const QStandardItem *row = this->item(duplicate);
        if (!ClippingItem::replaces(item, row))
            return false;

        MergeLog::write(MergeLog::newer(ClippingItem::textOf(item), timeText(item), timeText(row)));
        ClippingItem::carryOver(row, item);
        if (rules.keepRowMarks && !ClippingItem::isPinnedItem(item))
            item->setData(ClippingItem::isPinnedItem(row), Qt::CheckStateRole);
        if (rules.keepRowMarks && !ClippingItem::isLockedItem(item))
            item->setData(ClippingItem::isLockedItem(row), LockedRole);
        // A computer that still holds the older copy would bring the text back once the newer
        // one is removed.
        if (const QUuid replaced = ClippingItem::idOf(row); replaced != ClippingItem::idOf(item) && !replaced.isNull()) {
            noteRemoval(replaced, ClippingItem::timeMsecsOf(item));
            // The row was on the screen while the copy waited: what the user did to it goes to the copy.
            if (m_loading->applyingWaiting())
                m_loading->noteSuccessor(replaced, ClippingItem::idOf(item));
        }
        removeRow(duplicate);
    }

    removeExtraItems(rules);
    const int position = m_index->insertPosition(ClippingItem::isPinnedItem(item), ClippingItem::placeMsecsOf(item),
                                                 ClippingItem::idOf(item));
    MergeLog::write(MergeLog::added(ClippingItem::textOf(item), position));
    admit(item);
    insertRow(position, item);
    return true;
}

void HistoryItemModel::admit(QStandardItem *item)
{
    // A removal read from a file or another computer keeps nothing of the clipping either.
    if (ClippingItem::isRemovedItem(item))
        eraseRemovedContent(item);
    // Newer than its removal: the row itself tells now.
    if (!m_removals.isEmpty())
        m_removals.remove(ClippingItem::idOf(item));
}

void HistoryItemModel::letGo(const QStandardItem *row)
{
    // The removal outlives its tombstone.
    if (ClippingItem::isRemovedItem(row) && !ClippingItem::idOf(row).isNull())
        noteRemoval(ClippingItem::idOf(row), ClippingItem::timeMsecsOf(row));
    removeImageFolder(row);
}

void HistoryItemModel::noteRemoval(const QUuid &id, qint64 msecs)
{
    const auto known = m_removals.find(id);
    if (known == m_removals.end())
        m_removals.insert(id, msecs);
    else if (*known < msecs)
        *known = msecs;
}

void HistoryItemModel::applyRemovals(const HistoryDocument &document, bool removeOlderRows)
{
    for (const auto &[idText, timeText] : document.removals)
        applyRemoval(idText, timeText, removeOlderRows);
}

std::optional<std::pair<QUuid, qint64>> HistoryItemModel::noteRemoval(const QString &idText, const QString &timeText)
{
    const QUuid id = QUuid::fromString(idText);
    const qint64 msecs = ClippingItem::toMsecs(QDateTime::fromString(timeText, Qt::ISODate));
    if (id.isNull() || msecs == ClippingItem::InvalidTime)
        return std::nullopt;
    noteRemoval(id, msecs);
    return std::make_pair(id, msecs);
}

void HistoryItemModel::applyRemoval(const QString &idText, const QString &timeText, bool removeOlderRows)
{
    const auto removal = noteRemoval(idText, timeText);
    if (!removal || !removeOlderRows)
        return;
    const int row = m_index->firstRowWithId(removal->first);
    if (row >= 0 && ClippingItem::removalTakes(removal->second, item(row)))
        removeItem(row);
}

std::vector<int> HistoryItemModel::addInOrder(QList<ClippingItem *> items, HistoryLoad::Plan plan, const AddRules &rules,
                                              std::shared_ptr<HistoryIndex::Tables> tables, bool holdLog)
{
    // Refusals, duplicates, the limit and the places, all worked out before any row goes in.
    QList<qsizetype> arrivals(items.size());
    std::iota(arrivals.begin(), arrivals.end(), 0);
    HistoryLoad load(items, std::move(plan), loadRules(rules), {}, std::move(arrivals));
    load.arrive(QDeadlineTimer(QDeadlineTimer::Forever));
    writeLoadLines(load.takeLines(), holdLog);
    insertLoaded(load, QDeadlineTimer(QDeadlineTimer::Forever));
    // The lookups stand for the rows only when the rows are the clippings as they came.
    if (tables && rowCount() == items.size())
        m_index->adopt(std::move(tables));
    return load.outcome();
}

HistoryLoad::Rules HistoryItemModel::loadRules(const AddRules &rules)
{
    HistoryLoad::Rules load;
    load.keepItems = rules.keepItems;
    load.refusal = [this, rules](const ClippingItem *item) { return refusal(item, rules); };
    load.arrive = [this](ClippingItem *item) { admit(item); };
    load.replaced = [this](const QUuid &id, qint64 msecs) { noteRemoval(id, msecs); };
    load.trimmed = [this](const ClippingItem *row) { letGo(row); };
    return load;
}

void HistoryItemModel::writeLoadLines(const QList<HistoryLoad::Line> &lines, bool hold)
{
    for (qsizetype begin = 0; begin < lines.size(); begin += LinesPerWrite) {
        auto write = [part = lines.mid(begin, LinesPerWrite)] {
            const LogBurst burst;
            for (const HistoryLoad::Line &line : part)
                MergeLog::write(line.toString());
        };
        // A line per clipping is more than the first window can wait for.
        if (hold)
            SyncLog::addLater(std::move(write));
        else
            write();
    }
}

bool HistoryItemModel::insertLoaded(HistoryLoad &load, const QDeadlineTimer &deadline)
{
    // The rows counted for the places to insert at are those that stay. Many go at once when a
    // merge brings newer clippings than the limit leaves room for: they go in runs.
    for (;;) {
        const QList<QStandardItem *> gone = load.takeRowsGone(RowsPerInsert, RunsPerInsert);
        if (gone.isEmpty())
            break;
        std::vector<int> rows;
        rows.reserve(size_t(gone.size()));
        for (const QStandardItem *row : gone)
            rows.push_back(row->row());
        std::sort(rows.begin(), rows.end());
        removeRowsInRuns(*this, rows);
        if (deadline.hasExpired())
            return false;
    }
    // As the first addItem() would: the column before the rows.
    if (!load.allTaken() && columnCount() < 1)
        setColumnCount(1);
    while (!load.allTaken()) {
        // A merge of clippings from all over the history makes many small ones.
        for (HistoryLoad::Run &run : deadline.isForever() ? load.takeRuns(qsizetype(load.outcome().size()))
                                                          : load.takeRuns(RowsPerInsert, RunsPerInsert))
            insertLoadedRun(run.row, run.items);
        if (deadline.hasExpired())
            break;
    }
    return load.allTaken();
}

void HistoryItemModel::removeExtraItems()
{
    finishLoading();
    removeExtraItems(readRules());
}

namespace {

// The rows a trim looks at, those that go (marked to leave) and those that stay, in order.
struct TrimScan
{
    qsizetype count = 0;
    // The first of those that go, as many as a trim at once takes and one more, and the last.
    std::vector<int> rows;
    int last = -1;
    QList<const QStandardItem *> stayers;
    bool marked = true;
    // Those that go that are removals, or pictures.
    std::vector<int> removed;
    std::vector<int> pictures;
};

// Looks at the rows from from to to (excluded), below the limit. Only their marks are read, and the
// mark to leave written: slices of a long history are looked at side by side.
TrimScan scanRows(const QStandardItemModel &model, int from, int to)
{
    TrimScan scan;
    for (int row = from; row < to; ++row) {
        QStandardItem *clipping = model.item(row);
        if (ClippingItem::isLockedItem(clipping) || !ClippingItem::isHistoryRow(clipping)) {
            scan.stayers.append(clipping);
            continue;
        }
        if (scan.count++ <= RowsTrimmedAtOnce)
            scan.rows.push_back(row);
        scan.last = row;
        if (clipping->type() == ClippingItem::Type)
            static_cast<ClippingItem *>(clipping)->setLeaving();
        else
            scan.marked = false;
        if (ClippingItem::isRemovedItem(clipping))
            scan.removed.push_back(row);
        const int type = ClippingItem::typeOf(clipping);
        if (type == 1 || type == 2)
            scan.pictures.push_back(row);
    }
    return scan;
}

} // namespace

void HistoryItemModel::removeExtraItems(const AddRules &rules)
{
    // Below 1 the trim would never end; trimming to 1 after a typo would wipe the history.
    if (rules.keepItems < 1) {
        if (!m_warnedKeepItems)
            qWarning() << "KeepItems" << rules.keepItems << "is below 1; the history is not trimmed.";
        m_warnedKeepItems = true;
        return;
    }
    // A trim under way ends first: the rows counted are those that stay.
    if (m_loading->isTrimming())
        finishLoading();
    const int first = firstTrimmedRow(rules.keepItems);
    const int rows = rowCount();
    if (rows <= first)
        return;
    // The first n - 1 rows stay, and below them the locked ones: the rest go, each as it would
    // alone (a tombstone leaves its removal behind), newest first. A long history is looked at in
    // slices side by side.
    const int slices = std::clamp((rows - first) / RowsPerTrimSlice, 1, TrimSlices);
    std::vector<std::future<TrimScan>> scans;
    for (int slice = 1; slice < slices; ++slice) {
        scans.push_back(std::async(std::launch::async, scanRows, std::cref(*this), first + int(qint64(rows - first) * slice / slices),
                                   first + int(qint64(rows - first) * (slice + 1) / slices)));
    }
    Trimmed trimmed;
    int last = -1;
    std::vector<int> removed;
    std::vector<int> pictures;
    const auto take = [&](TrimScan scan) {
        trimmed.count += scan.count;
        for (int row : scan.rows) {
            if (qsizetype(trimmed.rows.size()) > RowsTrimmedAtOnce)
                break;
            if (trimmed.rows.empty() || trimmed.rows.back() != row - 1)
                ++trimmed.runs;
            trimmed.rows.push_back(row);
        }
        trimmed.stayers.append(scan.stayers);
        trimmed.marked = trimmed.marked && scan.marked;
        if (scan.last >= 0)
            last = scan.last;
        removed.insert(removed.end(), scan.removed.cbegin(), scan.removed.cend());
        pictures.insert(pictures.end(), scan.pictures.cbegin(), scan.pictures.cend());
    };
    take(scanRows(*this, first, first + (rows - first) / slices));
    for (std::future<TrimScan> &scan : scans)
        take(scan.get());
    std::vector<QUuid> noted;
    noted.reserve(removed.size());
    for (int row : removed) {
        const QUuid id = ClippingItem::idOf(item(row));
        if (id.isNull())
            continue;
        noteRemoval(id, ClippingItem::timeMsecsOf(item(row)));
        noted.push_back(id);
    }
    writeRemovalTextsAhead(noted);
    for (int row : pictures)
        trimmed.folders.append(ClippingItem::idOf(item(row)));
    for (qsizetype i = 0; i < qsizetype(trimmed.rows.size()) && i < TrimLinesNamed; ++i)
        trimmed.named.append(ClippingItem::textOf(item(trimmed.rows[size_t(i)])));
    if (trimmed.count == 0)
        return;
    // The file as last built counted the rows that go: until it is built again, a copy goes in as
    // after a load, and the oldest clippings do not make room for it.
    m_documentBaseExact = false;
    for (const QString &text : std::as_const(trimmed.named))
        MergeLog::write(MergeLog::removing(text));
    if (trimmed.count > trimmed.named.size())
        MergeLog::write(MergeLog::removingMore(trimmed.count - trimmed.named.size(), ClippingItem::textOf(item(last))));
    if ((trimmed.count <= RowsTrimmedAtOnce && trimmed.runs <= RunsTrimmedAtOnce) || !trimmed.marked)
        removeNow(trimmed);
    else
        removeLater(trimmed, first);
}

void HistoryItemModel::writeRemovalTextsAhead(const std::vector<QUuid> &ids)
{
    // A few are written as they are saved.
    if (qsizetype(ids.size()) < RemovalsWrittenAhead)
        return;
    const int parts = TrimSlices;
    std::vector<std::future<std::vector<std::pair<QUuid, RemovalText>>>> written;
    for (int part = 0; part < parts; ++part) {
        std::vector<std::pair<QUuid, qint64>> removals;
        for (size_t i = ids.size() * size_t(part) / size_t(parts); i < ids.size() * size_t(part + 1) / size_t(parts); ++i)
            removals.push_back({ids[i], m_removals.value(ids[i])});
        written.push_back(std::async(std::launch::async, [removals = std::move(removals)] {
            RemovalTimes times;
            std::vector<std::pair<QUuid, RemovalText>> texts;
            texts.reserve(removals.size());
            for (const auto &[id, msecs] : removals)
                texts.push_back({id, RemovalText{msecs, id.toString(), times.text(msecs)}});
            return texts;
        }));
    }
    for (auto &part : written) {
        for (auto &[id, text] : part.get())
            m_removalTexts.insert(id, std::move(text));
    }
}

int HistoryItemModel::firstTrimmedRow(int keepItems) const
{
    // Rows that only show a change that waits are not the history's.
    QList<int> provisional;
    for (const QPersistentModelIndex &row : m_provisionalRows) {
        if (row.isValid())
            provisional.append(row.row());
    }
    std::sort(provisional.begin(), provisional.end());
    int first = keepItems - 1;
    for (int row : std::as_const(provisional)) {
        if (row > first)
            break;
        ++first;
    }
    return first;
}

void HistoryItemModel::removeNow(const Trimmed &trimmed)
{
    for (const QUuid &id : trimmed.folders)
        removeImageFolder(id);
    if (qsizetype(trimmed.rows.size()) < trimmed.count) {
        // Many rows, not all of them clippings, which alone can be marked: one at a time.
        for (int row = rowCount() - 1; row >= trimmed.rows.front(); --row) {
            const QStandardItem *clipping = item(row);
            if (ClippingItem::isLeavingItem(clipping)
                || (clipping->type() != ClippingItem::Type && !ClippingItem::isLockedItem(clipping)))
                removeRow(row);
        }
        return;
    }
    // A run between locked rows at a time.
    removeRowsInRuns(*this, trimmed.rows);
}

void HistoryItemModel::removeLater(const Trimmed &trimmed, int first)
{
    // A picture the disk refused is not written again for a clipping that is gone; the folders go
    // off the window's thread, never following a link.
    QList<QString> folders;
    folders.reserve(trimmed.folders.size());
    for (const QUuid &id : trimmed.folders) {
        m_pictures.remove(id);
        folders.append(Utils::imagesPath() + "/" + id.toString());
    }
    if (!folders.isEmpty()) {
        QThreadPool::globalInstance()->start([folders] {
            for (const QString &folder : folders) {
                if (!SafeFile::removeFolder(folder))
                    qWarning() << "Unable to remove the image folder" << folder;
            }
        });
    }
    // The lookups of a few rows that stay are made again; of many, the rows that go are forgotten
    // as they leave.
    if (first <= RowsIndexedAgain) {
        int lastKept = first - 1;
        while (lastKept >= 0 && !ClippingItem::isHistoryRow(item(lastKept)))
            --lastKept;
        m_index->holdAt(lastKept >= 0 ? item(lastKept) : nullptr);
    }
    // The views let the rows go at once: what a view does next with a long list of rows (a copy
    // sends it to its top) costs more than that.
    if (auto *filter = qobject_cast<HistoryFilterModel *>(m_proxy))
        filter->filterRowsAgain();
    m_loading->trimLater(trimmed.count, item(first), trimmed.stayers);
}

void HistoryItemModel::trimEnded()
{
    m_index->releaseHold();
}

void HistoryItemModel::removeImageFolder(const QStandardItem *clipping)
{
    const int type = ClippingItem::typeOf(clipping);
    if (type == 1 || type == 2)
        removeImageFolder(ClippingItem::idOf(clipping));
}

void HistoryItemModel::removeImageFolder(const QUuid &id)
{
    // A picture the disk refused is not written again for a clipping that is gone.
    m_pictures.remove(id);
    const QString folder = Utils::imagesPath() + "/" + id.toString();
    // A link in the folder's place goes, not what it points to.
    if (!SafeFile::removeFolder(folder))
        qWarning() << "Unable to remove the image folder" << folder;
}

bool HistoryItemModel::eraseRemovedContent(QStandardItem *clipping)
{
    if (!ClippingItem::holdsContent(clipping))
        return false;
    removeImageFolder(clipping);
    ClippingItem::eraseContent(clipping);
    return true;
}

void HistoryItemModel::removeItem(int row)
{
    const QStandardItem *clipping = item(row);
    if (!clipping)
        return;
    letGo(clipping);
    MergeLog::write(MergeLog::removing(ClippingItem::textOf(clipping)));
    removeRow(row);
}

void HistoryItemModel::addText(const QString &text, const QString &html, QPixmap icon, QString application,
                               const QDateTime &time)
{
    addTextAs(text, html, icon, application, time, QUuid());
}

ClippingItem *HistoryItemModel::newTextClipping(const QString &text, const QString &html, const QPixmap &icon,
                                                const QString &application, const QDateTime &time, const QUuid &id)
{
    auto *clipping = new ClippingItem;
    clipping->setData(Utils::makeOneLiner(text), Qt::DisplayRole);
    clipping->setData(0, TypeRole);
    clipping->setData(html, HtmlRole);
    clipping->setData(text, TextRole);
    clipping->setData(time, TimeRole);
    clipping->setData(id.isNull() ? QUuid::createUuid() : id, IdRole);
    clipping->setData(html.isEmpty() ? text : html, Qt::ToolTipRole);
    clipping->setData(icon, Qt::DecorationRole);
    clipping->setData(false, RemovedRole);
    clipping->setData(application, ApplicationRole);
    return clipping;
}

void HistoryItemModel::addTextAs(const QString &text, const QString &html, const QPixmap &icon,
                                 const QString &application, const QDateTime &time, const QUuid &id)
{
    if (changeWaits()) {
        // Shown at once; what the user does to it meanwhile follows its id.
        const QUuid shownId = id.isNull() ? QUuid::createUuid() : id;
        Shown shown;
        if (changeShows())
            showText(shown, text, html, icon, application, time, shownId);
        m_loading->wait([=, this] {
            unshow(shown);
            addTextAs(text, html, icon, application, time, shownId);
            return false;
        });
        return;
    }
    auto *clipping = newTextClipping(text, html, icon, application, time, id);
    // What the file takes with the copy.
    const qint64 stored = textBytes(clipping) + StoredRowMargin;
    makeNewest(clipping);
    // The row shown meanwhile had the id it was to have: what the user did to it follows.
    if (!id.isNull() && ClippingItem::idOf(clipping) != id && m_loading->applyingWaiting())
        m_loading->noteSuccessor(id, ClippingItem::idOf(clipping));
    // Old clippings make room only for a copy the rules take.
    if (refusal(clipping, readRules()).isEmpty() && !makeRoom(stored)) {
        MergeLog::write(QLatin1String("Text '") + ClippingItem::briefOf(clipping).left(50) + QLatin1String("' too large for the history file (")
            + QString::number(stored) + QLatin1String(" bytes). Ignored."));
        emit clippingNotRecorded(tr("The copied text was not recorded: the pinned and locked clippings leave no room "
                                    "for it in the %1 MB the clippings file may take.").arg(m_capacity / (1024 * 1024)));
        delete clipping;
        return;
    }
    if (addItem(clipping))
        m_addedBytes += stored;
    else
        delete clipping;
}

void HistoryItemModel::addImage(const QUrl &url, const QImage &image, QPixmap icon, QString application, QDateTime time)
{
    QString fileName;
    if (!url.isEmpty() && !url.toString().startsWith("data:")) {
        fileName = url.fileName();
        if (fileName.isEmpty())
            fileName = url.path().split('/').last();
    }
    QString brief = fileName;
    if (fileName.isEmpty()) {
        brief = sizeBrief(image.size(), application);
        fileName = generatedFileName(application, image.size());
    }

    auto *clipping = new ClippingItem;
    clipping->setData(brief, Qt::DisplayRole);
    clipping->setData(brief, TextRole);
    clipping->setData(1, TypeRole);
    clipping->setData(time, TimeRole);
    clipping->setData(QUuid::createUuid(), IdRole);
    clipping->setData(icon, Qt::DecorationRole);
    clipping->setData(false, RemovedRole);
    clipping->setData(application, ApplicationRole);
    clipping->setData(fileName, FileNameRole);
    makeNewest(clipping);
    const QUuid id = ClippingItem::idOf(clipping);

    // Its clipping goes into the history file once the picture is in the cache, as the only copy
    // of it there.
    const auto outcome = m_pictures.add({id, image, url, fileName, nullptr});
    startImageJobs(image, url, id, fileName, outcome, cachedPictures());
    if (!addItem(clipping))
        delete clipping;
}

void HistoryItemModel::clipboardChanged(std::shared_ptr<const QMimeData> data, QPixmap icon, QString application)
{
    Copy copy{std::move(data), std::move(icon), std::move(application), QDateTime::currentDateTime(), QUuid()};
    // The add rules look through the whole history: while the rest of a long one comes in, or a
    // merge's rows, the copy waits for them rather than taking them all in at once, and the window
    // answers meanwhile. A text shows at once, with the id its clipping takes.
    if (changeWaits()) {
        Shown shown;
        const QMimeData *mime = copy.data.get();
        if (changeShows() && !mime->hasUrls() && !mime->hasImage() && mime->hasText()) {
            copy.id = QUuid::createUuid();
            showText(shown, mime->text(), mime->html(), copy.icon, copy.application, copy.time, copy.id);
        }
        m_loading->wait([this, copy = std::move(copy), shown] {
            unshow(shown);
            return record(copy);
        });
        return;
    }
    if (record(copy))
        requestSave(true);
}

QModelIndex HistoryItemModel::nextToPaste()
{
    if (m_loading->changesWait())
        finishLoading();
    return getNextIndex();
}

bool HistoryItemModel::record(const Copy &copy)
{
    const QMimeData *data = copy.data.get();
    const QPixmap &icon = copy.icon;
    const QString &application = copy.application;
    updateApplications(application, icon);

    bool handled = false;
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        if (urls.size() != 1) {
            qDebug() << "Too many files copied to clipboard" << urls;
            handled = true;
        } else if (urls.first().isLocalFile()) {
            const QString name = urls.first().fileName().toLower();
            if (name.endsWith(".png") || name.endsWith(".jpg") || name.endsWith(".webp") || name.endsWith(".gif"))
                addImage(urls.first(), QImage(), icon, application, copy.time);
            else
                qDebug() << "The copied file is not supported image file" << urls.first();
            handled = true;
        } else {
            qDebug() << "There's an url but it's not a local file" << urls.first().path();
        }
    }

    if (!handled) {
        if (data->hasImage()) {
            const QVariant imageData = data->imageData();
            QImage image = qvariant_cast<QImage>(imageData);
            if (image.isNull())
                image = qvariant_cast<QPixmap>(imageData).toImage();
            const QUrl url = data->hasUrls() ? data->urls().first() : QUrl();
            addImage(url, image, icon, application, copy.time);
        } else if (data->hasText()) {
            addTextAs(data->text(), data->html(), icon, application, copy.time, copy.id);
        } else {
            qDebug() << "Unknown clipboard content:" << data->formats();
            return false;
        }
    }

    // A copy that waited for the load goes in below a window the user has been using meanwhile.
    if (!m_loading->applyingWaiting())
        emit clippingAdded();
    m_nextIndex = index(0, 0);
    return true;
}

bool HistoryItemModel::changeWaits() const
{
    return (m_loading->changeWaits() || mergeHoldsRows()) && !m_loading->applyingWaiting();
}

bool HistoryItemModel::changeShows() const
{
    return m_loading->changeWaits() && !mergeHoldsRows() && !m_loading->applyingWaiting();
}

void HistoryItemModel::whenLoaded(const QList<QModelIndex> &indexes, std::function<void(const QList<QPersistentModelIndex> &)> change,
                                  const ShowChange &show)
{
    QList<QPersistentModelIndex> sources;
    for (const QModelIndex &index : indexes)
        sources.append(toSourceIndex(index));
    if (!changeWaits()) {
        change(sources);
        return;
    }
    // The rows the load leaves may be other copies of these clippings: they are followed by id.
    QList<QUuid> ids;
    for (const QPersistentModelIndex &source : std::as_const(sources))
        ids.append(source.isValid() ? ClippingItem::idOf(itemFromIndex(source)) : QUuid());
    Shown shown;
    if (show && changeShows())
        show(sources, shown);
    m_loading->wait([this, sources, ids, change = std::move(change), shown] {
        unshow(shown);
        change(m_loading->follow(sources, ids));
        return false;
    });
}

const QStandardItem *HistoryItemModel::topOfBlock(bool pinned, qint64 latestSecond)
{
    // Above every row of a later second, and below every other: a null id is the smallest.
    int top = m_index->insertPosition(pinned, (latestSecond + 1) * 1000, QUuid());
    // The rows that only show changes still waiting are none of the history's: a change made
    // before them goes below them once they are made.
    while (top < rowCount() && !ClippingItem::isHistoryRow(item(top)))
        ++top;
    return top < rowCount() && ClippingItem::isPinnedItem(item(top)) == pinned ? item(top) : nullptr;
}

QDateTime HistoryItemModel::timeOnTop(bool pinned, const QStandardItem *own, const QDateTime &now, QUuid *id)
{
    const QDateTime time = own ? ClippingItem::changeTime(own, now) : now;
    // Rows another computer stamped further ahead of this clock stay above.
    const qint64 latest = ClippingItem::latestSecond(now);
    const QStandardItem *top = topOfBlock(pinned, latest);
    if (!top || top == own)
        return time;
    const qint64 second = ClippingItem::secondOf(ClippingItem::toMsecs(time));
    const qint64 topSecond = ClippingItem::secondOf(ClippingItem::placeMsecsOf(top));
    if (topSecond < second)
        return time;
    // Above the top in its second by a larger id, else by the second after: a new copy takes an id
    // above the top's, so that times do not run ahead while the user copies quickly.
    const QUuid topId = ClippingItem::idOf(top);
    const QUuid candidate = id ? ClippingItem::idAbove(topId) : (own ? ClippingItem::idOf(own) : QUuid());
    const bool aboveById = !candidate.isNull() && topId < candidate;
    const qint64 wanted = aboveById ? topSecond : topSecond + 1;
    if (wanted > latest)
        return time;
    if (id && aboveById)
        *id = candidate;
    return wanted == second ? time : ClippingItem::startOfSecond(wanted, now);
}

void HistoryItemModel::makeNewest(QStandardItem *copy)
{
    finishLoading();
    const int duplicate = m_index->findDuplicate(ClippingItem::briefOf(copy), ClippingItem::idOf(copy),
                                                 ClippingItem::typeOf(copy) == 0 && ClippingItem::matchesByBrief(copy));
    const QStandardItem *own = duplicate >= 0 ? item(duplicate) : nullptr;
    // The copy takes the pin of an earlier copy it replaces.
    const bool pinned = own ? ClippingItem::isPinnedItem(own) : ClippingItem::isPinnedItem(copy);
    QUuid id = ClippingItem::idOf(copy);
    const QDateTime now = copy->data(TimeRole).toDateTime();
    const QDateTime time = timeOnTop(pinned, own, now, &id);
    if (id != ClippingItem::idOf(copy))
        copy->setData(id, IdRole);
    if (time != now)
        copy->setData(time, TimeRole);
}

void HistoryItemModel::touchItem(QModelIndex index)
{
    const QDateTime now = QDateTime::currentDateTime();
    whenLoaded({index}, [this, now](const QList<QPersistentModelIndex> &rows) {
        if (!rows.constFirst().isValid())
            return;
        const QStandardItem *row = itemFromIndex(rows.constFirst());
        QStandardItem *clone = row->clone();
        ClippingItem::moveTo(clone, timeOnTop(ClippingItem::isPinnedItem(row), row, now));
        if (!addItem(clone))
            delete clone;
        requestSave(true);
    }, [this, now](const QList<QPersistentModelIndex> &rows, Shown &shown) {
        showChanged(shown, rows.constFirst(), true, [now](ClippingItem *clipping) { clipping->setData(now, TimeRole); });
    });
}

QModelIndex HistoryItemModel::togglePin(QModelIndex index)
{
    const QModelIndex source = toSourceIndex(index);
    if (!source.isValid())
        return QModelIndex();
    // As the row showed it: pressed twice while the load is under way, it is pinned once.
    const bool pinned = !ClippingItem::isPinnedItem(itemFromIndex(source));
    const QDateTime now = QDateTime::currentDateTime();
    // Where the row went, when it went now.
    auto moved = std::make_shared<QModelIndex>();
    whenLoaded({source}, [this, pinned, now, moved](const QList<QPersistentModelIndex> &rows) {
        if (!rows.constFirst().isValid())
            return;
        QStandardItem *clipping = itemFromIndex(rows.constFirst());
        // On top of its block, where every computer orders it.
        const QDateTime time = timeOnTop(pinned, clipping, now);
        const QList<QStandardItem *> taken = takeRow(rows.constFirst().row());
        clipping->setData(pinned, Qt::CheckStateRole);
        ClippingItem::moveTo(clipping, time);
        const int row =
            m_index->insertPosition(pinned, ClippingItem::placeMsecsOf(clipping), ClippingItem::idOf(clipping));
        insertRow(row, taken);
        requestSave(true);
        *moved = this->index(row, 0);
    }, [this, pinned, now, moved](const QList<QPersistentModelIndex> &rows, Shown &shown) {
        *moved = showChanged(shown, rows.constFirst(), true, [pinned, now](ClippingItem *clipping) {
            clipping->setData(pinned, Qt::CheckStateRole);
            clipping->setData(now, TimeRole);
        });
    });
    return *moved;
}

void HistoryItemModel::lockItem(QModelIndex index, bool locked)
{
    const QDateTime now = QDateTime::currentDateTime();
    whenLoaded({index}, [this, locked, now](const QList<QPersistentModelIndex> &rows) {
        QStandardItem *clipping = itemFromIndex(rows.constFirst());
        if (!clipping)
            return;
        clipping->setData(locked, LockedRole);
        // In its place: moved to the top on the other computers, it would make their trim make room.
        ClippingItem::changeInPlace(clipping, ClippingItem::changeTime(clipping, now));
        requestSave(true);
    }, [this, locked](const QList<QPersistentModelIndex> &rows, Shown &shown) {
        showChanged(shown, rows.constFirst(), false, [locked](ClippingItem *clipping) { clipping->setData(locked, LockedRole); });
    });
}

QString HistoryItemModel::editRefusal(const QString &text)
{
    const auto [ignoreLength, ignoreSize] = textLimits();
    if (text.size() < ignoreLength)
        return tr("The history keeps no text shorter than %n characters (\"Ignore text smaller than\"): your other "
                  "computers and the next start would drop this one.", nullptr, ignoreLength);
    if (qint64(text.size()) > qint64(ignoreSize) * 1024)
        return tr("The history keeps no text larger than %n kB (\"Ignore text larger than\"): your other "
                  "computers and the next start would drop this one.", nullptr, ignoreSize);
    return QString();
}

void HistoryItemModel::updateItem(QModelIndex index, QString text)
{
    // What the add rules refuse would be lost at the next load and on the other computers.
    if (const QString refused = editRefusal(text); !refused.isEmpty()) {
        qWarning().noquote() << "The edit was not taken:" << refused;
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    whenLoaded({index}, [this, text, now](const QList<QPersistentModelIndex> &rows) {
        const QModelIndex index = rows.constFirst();
        QStandardItem *clipping = itemFromIndex(index);
        if (!clipping)
            return;
        clipping->setData(Utils::makeOneLiner(text), Qt::DisplayRole);
        clipping->setData(text, TextRole);
        // The old HTML no longer matches the text, and plain text is no HTML: offer none.
        clipping->setData(QString(""), HtmlRole);
        clipping->setData(text, Qt::ToolTipRole);
        // As a lock: the clipping keeps its place here and on the other computers.
        ClippingItem::changeInPlace(clipping, ClippingItem::changeTime(clipping, now));
        requestSave(true);
        emit dataChanged(index, index);
    }, [this, text](const QList<QPersistentModelIndex> &rows, Shown &shown) {
        showChanged(shown, rows.constFirst(), false, [text](ClippingItem *clipping) {
            clipping->setData(Utils::makeOneLiner(text), Qt::DisplayRole);
            clipping->setData(text, TextRole);
            clipping->setData(QString(""), HtmlRole);
            clipping->setData(text, Qt::ToolTipRole);
        });
    });
}

void HistoryItemModel::updateItem(QModelIndex index, QImage image)
{
    const QDateTime now = QDateTime::currentDateTime();
    whenLoaded({index}, [this, image, now](const QList<QPersistentModelIndex> &rows) { updatePicture(rows.constFirst(), image, now); });
}

void HistoryItemModel::updatePicture(const QModelIndex &index, const QImage &image, const QDateTime &now)
{
    QStandardItem *clipping = itemFromIndex(index);
    if (!clipping)
        return;
    const QUuid id = ClippingItem::idOf(clipping);
    const QString fileName = clipping->data(FileNameRole).toString();
    if (!Utils::isPlainFileName(fileName)) {
        qWarning() << "The image clipping has no usable file name:" << fileName;
        return;
    }
    // The history file keeps the clipping as it was until the edited picture is written (a new
    // picture still being written keeps it out).
    const std::shared_ptr<const SavedClipping> saved =
        m_pictures.contains(id) ? m_pictures.savedInstead(id) : HistorySnapshot::rowOf(clipping);
    ClippingItem::changeInPlace(clipping, ClippingItem::changeTime(clipping, now));
    // A brief that gives the size follows the picture (a crop changes it), and so does the name of
    // a file named after it; a file name the picture came with stays.
    static const QRegularExpression sized(QStringLiteral("^(\\d+) x (\\d+)(?: \\((.*)\\))?$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QString brief = ClippingItem::briefOf(clipping);
    QString newName = fileName;
    if (const QRegularExpressionMatch match = sized.match(brief); match.hasMatch() && brief != fileName) {
        const QString resized = sizeBrief(image.size(), match.captured(3));
        clipping->setData(resized, Qt::DisplayRole);
        clipping->setData(resized, TextRole);
        const QString sizeSuffix = QString("-%1x%2.png").arg(match.captured(1), match.captured(2));
        if (fileName.endsWith(sizeSuffix))
            newName = fileName.chopped(sizeSuffix.size()) + QString("-%1x%2.png").arg(image.width()).arg(image.height());
    }
    if (newName != fileName)
        clipping->setData(newName, FileNameRole);
    // Two writes of one file at once could end with the earlier picture: one under way is let finish.
    const bool writing = m_pictures.writing(id);
    const auto outcome = m_pictures.add({id, image, QUrl(), newName, saved});
    if (!writing)
        startImageJobs(image, QUrl(), id, newName, outcome);
    emit dataChanged(index, index);
}

void HistoryItemModel::reverseItems(QList<QModelIndex> indexes)
{
    whenLoaded(indexes, [this](const QList<QPersistentModelIndex> &sources) { reverseRows(sources); });
}

void HistoryItemModel::reverseRows(const QList<QPersistentModelIndex> &sources)
{
    QList<int> rows;
    for (const QPersistentModelIndex &source : std::as_const(sources)) {
        if (source.isValid() && !rows.contains(source.row()))
            rows.append(source.row());
    }
    std::sort(rows.begin(), rows.end());

    QList<QList<QStandardItem *>> taken;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        taken.append(takeRow(*it));
    for (int i = 0; i < rows.size(); ++i)
        insertRow(rows.at(i), taken.at(i));
    requestSave(true);
}

void HistoryItemModel::markItemAsRemoved(QModelIndex index)
{
    markItemsAsRemoved({index});
}

void HistoryItemModel::markItemsAsRemoved(QList<QModelIndex> indices)
{
    // Every index is mapped first: each tombstone leaves the proxy and shifts its rows.
    const QDateTime now = QDateTime::currentDateTime();
    whenLoaded(indices, [this, now](const QList<QPersistentModelIndex> &sources) { markRowsAsRemoved(sources, now); },
               [this](const QList<QPersistentModelIndex> &sources, Shown &shown) {
                   for (const QPersistentModelIndex &source : sources)
                       holdBack(shown, source);
               });
}

void HistoryItemModel::markRowsAsRemoved(const QList<QPersistentModelIndex> &sources, const QDateTime &now)
{
    for (const QPersistentModelIndex &source : sources) {
        QStandardItem *clipping = itemFromIndex(source);
        if (!clipping)
            continue;
        // The removal keeps the clipping's place, as other computers order it.
        ClippingItem::changeInPlace(clipping, ClippingItem::changeTime(clipping, now));
        clipping->setData(true, RemovedRole);
        clipping->setData(false, LockedRole);
        clipping->setData(false, Qt::CheckStateRole);
        if (eraseRemovedContent(clipping))
            emit dataChanged(source, source);
    }
    resetNextIndexAfterRemoval();
    requestSave(true);
}

void HistoryItemModel::markAllAsRemoved()
{
    const QDateTime now = QDateTime::currentDateTime();
    whenLoaded({}, [this, now](const QList<QPersistentModelIndex> &) { markAllRowsAsRemoved(now); });
}

void HistoryItemModel::markAllRowsAsRemoved(const QDateTime &now)
{
    const int rows = rowCount();
    int first = -1;
    int last = -1;
    for (int row = 0; row < rows; ++row) {
        QStandardItem *clipping = item(row);
        if (ClippingItem::isLockedItem(clipping))
            continue;
        if (clipping->type() == ClippingItem::Type) {
            // One change report for the whole range instead of one per row.
            auto *fast = static_cast<ClippingItem *>(clipping);
            ClippingItem::changeInPlace(fast, ClippingItem::changeTime(fast, now), true);
            fast->setDataQuietly(true, RemovedRole);
            fast->setDataQuietly(false, Qt::CheckStateRole);
            eraseRemovedContent(fast);
            if (first < 0)
                first = row;
            last = row;
        } else {
            ClippingItem::changeInPlace(clipping, ClippingItem::changeTime(clipping, now));
            clipping->setData(true, RemovedRole);
            clipping->setData(false, Qt::CheckStateRole);
            eraseRemovedContent(clipping);
        }
    }
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, 0));
    resetNextIndexAfterRemoval();
    requestSave(true);
}

void HistoryItemModel::updateExcludeList()
{
    const QStringList excluded = Utils::settings().value("ExcludedApplications").toStringList();
    // The load under way goes on by the rules it began with.
    whenLoaded({}, [this, excluded](const QList<QPersistentModelIndex> &) { excludeApplications(excluded); });
    // With the size rule, so the listener need not copy a text only for it to be refused here.
    emit captureRulesChanged(qint64(readRules().ignoreSize) * 1024);
}

void HistoryItemModel::excludeApplications(const QStringList &excluded)
{
    m_excludedApplications = QSet<QString>(excluded.cbegin(), excluded.cend());

    bool marked = false;
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem *clipping = item(row);
        if (m_excludedApplications.contains(ClippingItem::applicationOf(clipping)) && !ClippingItem::isRemovedItem(clipping)) {
            clipping->setData(true, RemovedRole);
            if (eraseRemovedContent(clipping))
                emit dataChanged(index(row, 0), index(row, 0));
            marked = true;
        }
    }
    if (marked)
        requestSave(true);
}
