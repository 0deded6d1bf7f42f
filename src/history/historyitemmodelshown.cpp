// HistoryItemModel: what a change that waits for the history's work under way shows at once.
#include "history/historyitemmodel.h"

#include "history/clippingitem.h"
#include "history/historyindex.h"
#include "history/itemrole.h"
#include "common/utils.h"

#include <algorithm>

namespace {

bool goesAbove(const QStandardItem *upper, const QStandardItem *lower)
{
    return ClippingItem::goesAbove(ClippingItem::isPinnedItem(upper), ClippingItem::placeMsecsOf(upper),
                                   ClippingItem::idOf(upper), ClippingItem::isPinnedItem(lower),
                                   ClippingItem::placeMsecsOf(lower), ClippingItem::idOf(lower));
}

} // namespace

void HistoryItemModel::holdBack(Shown &shown, const QModelIndex &row)
{
    QStandardItem *clipping = itemFromIndex(row);
    if (!clipping || clipping->type() != ClippingItem::Type)
        return;
    static_cast<ClippingItem *>(clipping)->setHeldBack(true);
    shown.heldBack.append(row);
    emit dataChanged(row, row);
}

int HistoryItemModel::orderedRow(const QStandardItem *item) const
{
    // The rows keep the history's order while work is under way: the first one it goes above.
    int low = 0;
    int high = rowCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (goesAbove(item, this->item(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

QModelIndex HistoryItemModel::showProvisional(Shown &shown, ClippingItem *item, int row)
{
    item->setProvisional();
    if (row < 0)
        row = orderedRow(item);
    insertRow(row, item);
    const QPersistentModelIndex shownRow(index(row, 0));
    m_provisionalRows.append(shownRow);
    shown.provisional.append(shownRow);
    return shownRow;
}

QDateTime HistoryItemModel::shownOnTop(bool pinned, const QDateTime &now) const
{
    // Where timeOnTop() puts it, from the rows shown: above every row of its block up to the latest
    // second a time made now may take (which the clipping itself takes by an id above theirs), below
    // those another computer stamped further ahead. Shown a second on, it stands there alike for
    // every row the load still brings; it is never saved.
    const qint64 latest = ClippingItem::latestSecond(now);
    ClippingItem top;
    top.setData(pinned, Qt::CheckStateRole);
    top.setData(ClippingItem::startOfSecond(latest + 1, now), TimeRole);
    const int row = orderedRow(&top);
    if (row >= rowCount() || ClippingItem::isPinnedItem(item(row)) != pinned)
        return now;
    const qint64 second = ClippingItem::secondOf(ClippingItem::toMsecs(now));
    const qint64 topSecond = ClippingItem::secondOf(ClippingItem::placeMsecsOf(item(row)));
    if (topSecond == ClippingItem::InvalidTime || second > topSecond)
        return now;
    return ClippingItem::startOfSecond(topSecond + 1, now);
}

QModelIndex HistoryItemModel::showChanged(Shown &shown, const QModelIndex &row, bool moves,
                                          const std::function<void(ClippingItem *)> &change)
{
    const QStandardItem *clipping = itemFromIndex(row);
    if (!clipping || clipping->type() != ClippingItem::Type)
        return QModelIndex();
    auto *copy = static_cast<ClippingItem *>(clipping->clone());
    change(copy);
    // On top of its block; in its place, it stands where the row does: above it, held back.
    if (moves)
        ClippingItem::moveTo(copy, shownOnTop(copy->isPinned(), copy->time()));
    const int place = moves ? -1 : row.row();
    holdBack(shown, row);
    return showProvisional(shown, copy, place);
}

void HistoryItemModel::showText(Shown &shown, const QString &text, const QString &html, const QPixmap &icon,
                                const QString &application, const QDateTime &time, const QUuid &id)
{
    auto *clipping = newTextClipping(text, html, icon, application, time, id);
    // What the add rules would refuse never shows.
    if (!refusal(clipping, readRules()).isEmpty()) {
        delete clipping;
        return;
    }
    // The row of the same text it replaces, and whose pin it takes, among the rows looked up so far.
    const int earlier = m_index->findDuplicateSoFar(ClippingItem::briefOf(clipping), id, ClippingItem::matchesByBrief(clipping));
    if (earlier >= 0) {
        clipping->setData(ClippingItem::isPinnedItem(item(earlier)), Qt::CheckStateRole);
        holdBack(shown, index(earlier, 0));
    }
    ClippingItem::moveTo(clipping, shownOnTop(ClippingItem::isPinnedItem(clipping), time));
    showProvisional(shown, clipping);
}

void HistoryItemModel::unshow(const Shown &shown)
{
    for (const QPersistentModelIndex &row : shown.provisional) {
        if (row.isValid())
            removeRow(row.row());
    }
    m_provisionalRows.removeIf([](const QPersistentModelIndex &row) { return !row.isValid(); });
    for (const QPersistentModelIndex &row : shown.heldBack) {
        QStandardItem *clipping = itemFromIndex(row);
        if (!clipping || clipping->type() != ClippingItem::Type)
            continue;
        static_cast<ClippingItem *>(clipping)->setHeldBack(false);
        emit dataChanged(row, row);
    }
}

std::vector<HistoryItemModel::ProvisionalRow> HistoryItemModel::provisionalRows() const
{
    QList<int> rows;
    for (const QPersistentModelIndex &row : m_provisionalRows) {
        if (row.isValid())
            rows.append(row.row());
    }
    std::sort(rows.begin(), rows.end());
    std::vector<ProvisionalRow> shown;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ProvisionalRow provisional{item(rows[i]), -1};
        // One that shows a change in its row's place stands right above that row, the history's
        // order aside: clippings of one second keep a file's order.
        qsizetype below = i + 1;
        int row = rows[i] + 1;
        while (below < rows.size() && rows[below] == row) {
            ++below;
            ++row;
        }
        if (const QStandardItem *held = item(row); held && ClippingItem::idOf(held) == ClippingItem::idOf(provisional.item)
            && ClippingItem::placeMsecsOf(held) == ClippingItem::placeMsecsOf(provisional.item))
            provisional.aboveRow = row - int(below);
        shown.push_back(provisional);
    }
    return shown;
}

int HistoryItemModel::provisionalAbove(const std::vector<ProvisionalRow> &shown, const QStandardItem *item, int row)
{
    int above = 0;
    for (const ProvisionalRow &provisional : shown) {
        if (provisional.aboveRow >= 0 ? provisional.aboveRow < row : goesAbove(provisional.item, item))
            ++above;
    }
    return above;
}

void HistoryItemModel::insertLoadedRun(int row, const QList<QStandardItem *> &items)
{
    if (m_provisionalRows.isEmpty()) {
        invisibleRootItem()->insertRows(row, items);
        return;
    }
    // Each clipping goes below as many provisional rows as go above it, more for those further
    // down: the run goes in parts between them.
    const std::vector<ProvisionalRow> shown = provisionalRows();
    qsizetype begin = 0;
    while (begin < items.size()) {
        const int above = provisionalAbove(shown, items[begin], row);
        qsizetype low = begin + 1;
        qsizetype high = items.size();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (provisionalAbove(shown, items[middle], row) == above)
                low = middle + 1;
            else
                high = middle;
        }
        invisibleRootItem()->insertRows(row + int(begin) + above, items.mid(begin, low - begin));
        begin = low;
    }
}
