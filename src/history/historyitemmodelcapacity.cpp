// HistoryItemModel: keeping the history file within its capacity, the oldest clippings giving way
// to new copies.
#include "history/historyitemmodel.h"

#include "common/compactjson.h"
#include "common/userwarning.h"
#include "history/clippingitem.h"
#include "history/itemrole.h"

#include <QDebug>

namespace {

// The oldest clippings giving way is told once.
const QString CapacityWarning = QStringLiteral("history-capacity");

} // namespace

qint64 HistoryItemModel::textBytes(const QStandardItem *row)
{
    return CompactJson::encodedSize(ClippingItem::textOf(row)) + CompactJson::encodedSize(ClippingItem::briefOf(row))
        + CompactJson::encodedSize(row->data(HtmlRole).toString())
        + CompactJson::encodedSize(ClippingItem::applicationOf(row));
}

void HistoryItemModel::setFileCapacity(qint64 bytes)
{
    m_capacity = bytes;
}

bool HistoryItemModel::makeRoom(qint64 bytes)
{
    const qint64 excess = documentSizeEstimate() + bytes - m_capacity;
    if (excess <= 0)
        return true;
    // A file as read may hold clippings the load left out: the size is known from the first save
    // on, and until then the copy goes in.
    if (!m_documentBaseExact)
        return true;
    // Pinned clippings are at the top: above the first of them, nothing is older.
    qint64 freed = 0;
    int keep = rowCount();
    while (freed < excess && keep > 0 && !ClippingItem::isPinnedItem(item(keep - 1))) {
        --keep;
        if (!ClippingItem::isLockedItem(item(keep)))
            freed += textBytes(item(keep));
    }
    if (freed < excess)
        return false;

    const int before = rowCount();
    // The trim lets the rows from keep on go, but the locked ones.
    AddRules rules = readRules();
    rules.keepItems = keep + 1;
    removeExtraItems(rules);
    // The room made is counted.
    m_documentBaseExact = true;
    m_addedBytes -= freed;
    qDebug().noquote() << "The history file reached its" << m_capacity << "bytes:" << before - rowCount()
                       << "of the oldest clippings made room for a copy of" << bytes << "bytes";
    showUserWarningOnce(CapacityWarning, tr("The clippings file has reached the %1 MB it may take: the oldest clippings "
                                            "that are neither pinned nor locked now make room for new copies.")
                                             .arg(m_capacity / (1024 * 1024)));
    return true;
}
