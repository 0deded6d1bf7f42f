#include "history/historyindex.h"

#include "history/clippingitem.h"

#include <QStandardItemModel>
#include <QThreadPool>

#include <algorithm>
#include <future>
#include <utility>

namespace {

// The insert test of the add rules for one row: the new item goes above a row it would be out of
// order below.
bool goesBefore(bool pinned, qint64 place, const QUuid &id, const QStandardItem *row)
{
    return ClippingItem::goesAbove(pinned, place, id, ClippingItem::isPinnedItem(row), ClippingItem::placeMsecsOf(row),
                                   ClippingItem::idOf(row));
}

// A load's block of rows is indexed when the index is first needed, not while the window waits.
const int LateBlock = 1000;
// Rows indexed between two looks at the clock: a row takes a fraction of a microsecond.
const int RowsPerLook = 4096;

} // namespace

bool HistoryIndex::outOfOrder(bool upperPinned, qint64 upperPlace, const QUuid &upperId, bool lowerPinned,
                              qint64 lowerPlace, const QUuid &lowerId)
{
    return ClippingItem::goesAbove(lowerPinned, lowerPlace, lowerId, upperPinned, upperPlace, upperId);
}

HistoryIndex::HistoryIndex(QStandardItemModel *model)
    : QObject(model)
    , m_model(model)
{
    connect(model, &QAbstractItemModel::rowsInserted, this, &HistoryIndex::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &HistoryIndex::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &HistoryIndex::onRowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &HistoryIndex::onDataChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &HistoryIndex::rebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &HistoryIndex::rebuild);
    connect(model, &QAbstractItemModel::rowsMoved, this, &HistoryIndex::rebuild);
    rebuild();
}

const QStandardItem *HistoryIndex::itemAt(int row) const
{
    return m_model->item(row);
}

void HistoryIndex::rebuild()
{
    goLate(0);
    catchUp();
}

void HistoryIndex::goLate(int first)
{
    if (m_late && m_indexed <= first)
        return;
    m_late = true;
    m_indexed = first;
    if (first > 0)
        return;
    m_keys.clear();
    m_byBrief.clear();
    m_byId.clear();
    m_disorder = 0;
}

int HistoryIndex::rowsToIndex() const
{
    if (!m_holding)
        return m_model->rowCount();
    return m_held.isValid() ? std::min(m_held.row() + 1, m_model->rowCount()) : 0;
}

bool HistoryIndex::catchUp(const QDeadlineTimer &deadline)
{
    if (!m_late)
        return true;
    const int rows = rowsToIndex();
    reserveFor(rows);
    while (m_indexed < rows) {
        const int end = std::min(rows, m_indexed + RowsPerLook);
        for (; m_indexed < end; ++m_indexed) {
            addItem(itemAt(m_indexed));
            m_disorder += pairDisorder(m_indexed - 1);
        }
        if (m_indexed < rows && deadline.hasExpired())
            return false;
    }
    // The rows below the held one wait for the trim's end.
    if (!m_holding)
        m_late = false;
    return true;
}

void HistoryIndex::holdAt(const QStandardItem *lastKept)
{
    // Freeing the tables of a long history takes the window a long moment; nothing of them is read
    // there but their own keys.
    QThreadPool::globalInstance()->start(
        [keys = std::exchange(m_keys, {}), byBrief = std::exchange(m_byBrief, {}), byId = std::exchange(m_byId, {})] {});
    m_disorder = 0;
    m_late = true;
    m_indexed = 0;
    m_holding = true;
    m_held = lastKept ? QPersistentModelIndex(m_model->indexFromItem(lastKept)) : QPersistentModelIndex();
}

void HistoryIndex::releaseHold()
{
    m_holding = false;
    m_held = QPersistentModelIndex();
}

bool HistoryIndex::counts(const QStandardItem *item)
{
    return ClippingItem::isHistoryRow(item);
}

std::shared_ptr<HistoryIndex::Tables> HistoryIndex::build(const QList<ClippingItem *> &items)
{
    auto tables = std::make_shared<Tables>();
    tables->items = items;
    const qsizetype count = items.size();
    // Three tables apart, each on a thread of its own when there are many rows.
    const auto policy = count >= LateBlock ? std::launch::async : std::launch::deferred;
    auto ids = std::async(policy, [&tables, &items, count] {
        tables->byId.reserve(count);
        for (const ClippingItem *item : items) {
            if (tables->byId.contains(item->id()))
                tables->repeatedId = true;
            tables->byId.insert(item->id(), item);
        }
    });
    auto briefs = std::async(policy, [&tables, &items, count] {
        tables->byBrief.reserve(count);
        for (const ClippingItem *item : items) {
            if (item->clippingType() == 0 && ClippingItem::matchesByBrief(item) && tables->byBrief.contains(item->brief()))
                tables->repeatedBrief = true;
            // A removed clipping is erased as it goes in, and then found by its id only.
            if (!item->isRemoved())
                tables->byBrief.insert(item->brief(), item);
        }
    });
    tables->keys.reserve(count);
    const ClippingItem *previous = nullptr;
    for (const ClippingItem *item : items) {
        Keys keys;
        keys.byBrief = !item->isRemoved();
        keys.brief = keys.byBrief ? item->brief() : QString("");
        keys.id = item->id();
        keys.place = item->placeMsecs();
        keys.pinned = item->isPinned();
        tables->keys.insert(item, keys);
        if (previous
            && outOfOrder(previous->isPinned(), previous->placeMsecs(), previous->id(), keys.pinned, keys.place, keys.id))
            ++tables->disorder;
        previous = item;
    }
    ids.get();
    briefs.get();
    return tables;
}

bool HistoryIndex::repeats(const Tables &tables)
{
    return tables.repeatedId || tables.repeatedBrief;
}

bool HistoryIndex::repeatsId(const Tables &tables)
{
    return tables.repeatedId;
}

void HistoryIndex::adopt(std::shared_ptr<Tables> tables)
{
    const int rows = m_model->rowCount();
    bool same = tables && tables->items.size() == rows;
    for (int row = 0; same && row < rows; ++row)
        same = itemAt(row) == tables->items.at(row);
    if (!same) {
        // Not the rows they were built for: the rows are indexed afresh when next asked.
        goLate(0);
        return;
    }
    m_keys = std::move(tables->keys);
    m_byBrief = std::move(tables->byBrief);
    m_byId = std::move(tables->byId);
    m_disorder = tables->disorder;
    m_late = false;
}

void HistoryIndex::reserveFor(qsizetype items)
{
    // Reserving rehashes even when the table is big enough already.
    if (items <= m_keys.capacity())
        return;
    m_keys.reserve(items);
    m_byBrief.reserve(items);
    m_byId.reserve(items);
}

void HistoryIndex::addItem(const QStandardItem *item)
{
    if (!item || !counts(item))
        return;
    Keys keys;
    keys.brief = ClippingItem::briefOf(item);
    keys.byBrief = ClippingItem::matchesByBrief(item);
    keys.id = ClippingItem::idOf(item);
    keys.place = ClippingItem::placeMsecsOf(item);
    keys.pinned = ClippingItem::isPinnedItem(item);
    if (keys.byBrief)
        m_byBrief.insert(keys.brief, item);
    m_byId.insert(keys.id, item);
    m_keys.insert(item, keys);
}

void HistoryIndex::removeItem(const QStandardItem *item)
{
    const auto it = m_keys.constFind(item);
    if (it == m_keys.constEnd())
        return;
    if (it->byBrief)
        m_byBrief.remove(it->brief, item);
    m_byId.remove(it->id, item);
    m_keys.erase(it);
}

int HistoryIndex::pairDisorder(int row) const
{
    if (row < 0 || row + 1 >= m_model->rowCount())
        return 0;
    return disorder(itemAt(row), itemAt(row + 1));
}

int HistoryIndex::disorder(const QStandardItem *upper, const QStandardItem *lower) const
{
    const auto upperKeys = m_keys.constFind(upper);
    const auto lowerKeys = m_keys.constFind(lower);
    if (upperKeys == m_keys.constEnd() || lowerKeys == m_keys.constEnd())
        return 0;
    return outOfOrder(upperKeys->pinned, upperKeys->place, upperKeys->id, lowerKeys->pinned, lowerKeys->place,
                      lowerKeys->id)
        ? 1 : 0;
}

bool HistoryIndex::indexesAny(int first, int last) const
{
    for (int row = first; row <= last; ++row) {
        if (m_keys.contains(itemAt(row)))
            return true;
    }
    return false;
}

void HistoryIndex::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const bool appended = last + 1 == m_model->rowCount();
    if (m_late) {
        // Rows that only show a change that waits are never indexed; among those indexed, the rows
        // below them move down, and their neighbours are a pair no more.
        bool counted = false;
        for (int row = first; row <= last && !counted; ++row)
            counted = counts(itemAt(row));
        if (!counted) {
            if (first < m_indexed) {
                if (first > 0 && last + 1 < m_model->rowCount())
                    m_disorder -= disorder(itemAt(first - 1), itemAt(last + 1));
                m_indexed += last - first + 1;
            }
            return;
        }
        // Rows added below those left for later wait with them.
        if (!appended || first < m_indexed)
            goLate(0);
        return;
    }
    if (last - first + 1 >= LateBlock) {
        // Nothing held may point at a row that moves before the rebuild.
        goLate(appended ? first : 0);
        return;
    }
    for (int row = first; row <= last; ++row)
        addItem(itemAt(row));
    // The rows above and below the inserted block were neighbours until now.
    if (first > 0 && last + 1 < m_model->rowCount())
        m_disorder -= disorder(itemAt(first - 1), itemAt(last + 1));
    for (int row = first - 1; row <= last; ++row)
        m_disorder += pairDisorder(row);
}

void HistoryIndex::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (m_late) {
        // Rows it never took (see onRowsRemoved()) leave the index as it is.
        if (first < m_indexed && indexesAny(first, std::min(last, m_indexed - 1)))
            goLate(0);
        return;
    }
    for (int row = first - 1; row <= last; ++row)
        m_disorder -= pairDisorder(row);
    for (int row = first; row <= last; ++row)
        removeItem(itemAt(row));
}

void HistoryIndex::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (m_late) {
        // Rows above those left for later that it never took: the rows below them move up, and the
        // rows around them are a pair now.
        if (first < m_indexed) {
            m_indexed -= std::min(last + 1, m_indexed) - first;
            if (first < m_indexed)
                m_disorder += pairDisorder(first - 1);
        }
        return;
    }
    m_disorder += pairDisorder(first - 1);
}

void HistoryIndex::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (topLeft.parent().isValid())
        return;
    const int first = topLeft.row();
    // Rows left for later are read as they are when they are indexed.
    const int last = m_late ? std::min(bottomRight.row(), m_indexed - 1) : bottomRight.row();
    if (last < first)
        return;
    for (int row = first; row <= last; ++row) {
        // An item replaced in place (setItem) is unknown here; start afresh rather than guess.
        if (!m_keys.contains(itemAt(row)) && counts(itemAt(row))) {
            rebuild();
            return;
        }
    }
    for (int row = first - 1; row <= last; ++row)
        m_disorder -= pairDisorder(row);
    for (int row = first; row <= last; ++row) {
        const QStandardItem *item = itemAt(row);
        if (!m_keys.contains(item))
            continue;
        Keys &keys = m_keys[item];
        const QString brief = ClippingItem::briefOf(item);
        const bool byBrief = ClippingItem::matchesByBrief(item);
        if (brief != keys.brief || byBrief != keys.byBrief) {
            if (keys.byBrief)
                m_byBrief.remove(keys.brief, item);
            if (byBrief)
                m_byBrief.insert(brief, item);
            keys.brief = brief;
            keys.byBrief = byBrief;
        }
        const QUuid id = ClippingItem::idOf(item);
        if (id != keys.id) {
            m_byId.remove(keys.id, item);
            m_byId.insert(id, item);
            keys.id = id;
        }
        keys.place = ClippingItem::placeMsecsOf(item);
        keys.pinned = ClippingItem::isPinnedItem(item);
    }
    for (int row = first - 1; row <= last; ++row)
        m_disorder += pairDisorder(row);
}

int HistoryIndex::findDuplicate(const QString &brief, const QUuid &id, bool matchBrief)
{
    catchUp();
    return findDuplicateSoFar(brief, id, matchBrief);
}

int HistoryIndex::findDuplicateSoFar(const QString &brief, const QUuid &id, bool matchBrief) const
{
    int best = -1;
    m_byId.lowestRow(id, &best);
    if (matchBrief)
        m_byBrief.lowestRow(brief, &best);
    return best;
}

int HistoryIndex::firstRowWithId(const QUuid &id)
{
    catchUp();
    int best = -1;
    m_byId.lowestRow(id, &best);
    return best;
}

bool HistoryIndex::inOrder()
{
    catchUp();
    return m_disorder == 0;
}

int HistoryIndex::insertPosition(bool pinned, qint64 placeMsecs, const QUuid &id)
{
    catchUp();
    const int rows = m_model->rowCount();
    if (m_disorder != 0) {
        for (int row = 0; row < rows; ++row) {
            if (goesBefore(pinned, placeMsecs, id, itemAt(row)))
                return row;
        }
        return rows;
    }
    // In the usual order the test is false for a leading run of rows and true for the rest.
    int low = 0;
    int high = rows;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (goesBefore(pinned, placeMsecs, id, itemAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
