#include "history/historytrim.h"

#include "history/clippingitem.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// Rows taken out at once: the deadline is looked at between two such parts.
const int RowsPerRemoval = 4096;

} // namespace

HistoryTrim::HistoryTrim(QStandardItemModel *rows)
    : m_rows(rows)
{
}

void HistoryTrim::start(qsizetype count, const QStandardItem *top, QList<const QStandardItem *> stayers)
{
    m_count = count;
    m_left = count;
    m_top = QPersistentModelIndex(m_rows->indexFromItem(top));
    m_stayers = std::move(stayers);
    m_timer.start();
}

int HistoryTrim::top() const
{
    return m_left > 0 && m_top.isValid() ? m_top.row() : m_rows->rowCount();
}

QList<const QStandardItem *> HistoryTrim::stayers() const
{
    return m_left > 0 && m_top.isValid() ? m_stayers : QList<const QStandardItem *>();
}

void HistoryTrim::reset()
{
    m_left = 0;
    m_count = 0;
    m_top = QPersistentModelIndex();
    m_stayers.clear();
}

bool HistoryTrim::removeSome(const QDeadlineTimer &deadline)
{
    // From the bottom: rows may have come in above since.
    int row = m_rows->rowCount() - 1;
    while (m_left > 0 && row >= 0) {
        // Rows that stay (locked ones) are passed over.
        while (row >= 0 && !ClippingItem::isLeavingItem(m_rows->item(row)))
            --row;
        if (row < 0)
            break;
        int first = row;
        while (first > 0 && row - first + 1 < RowsPerRemoval && ClippingItem::isLeavingItem(m_rows->item(first - 1)))
            --first;
        m_rows->removeRows(first, row - first + 1);
        m_left -= row - first + 1;
        row = first - 1;
        if (m_left > 0 && deadline.hasExpired())
            return false;
    }
    qDebug().noquote() << "Profile: Trimming" << m_count << "clippings from the history took" << m_timer.elapsed() << "ms";
    reset();
    return true;
}
