#pragma once

#include <QSortFilterProxyModel>

class QStandardItemModel;
struct HistoryFilterState;

// What every view shows of the history: no tombstones, no rows a trim takes or a change that waits
// removes, and only the clippings that match at least one active filter of the header carousel.
// Rows keep the history's order. A change of the filter state takes effect when invalidate() is
// called (the carousel's filterChanged()).
class HistoryFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The filter state is not owned and may be null: then no filter is active.
    HistoryFilterModel(QObject *parent, const HistoryFilterState *carousel);

    // Filters every row again: many rows of the history were marked to leave at once. The views
    // lay out what stays anew, which costs less than taking out each stretch of rows that goes.
    void filterRowsAgain() { invalidate(); }

    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const HistoryFilterState *m_carousel;
    // The source when its items can be read directly.
    const QStandardItemModel *m_standard = nullptr;
};
