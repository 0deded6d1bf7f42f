#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPersistentModelIndex>
#include <QtGlobal>

class QDeadlineTimer;
class QStandardItem;
class QStandardItemModel;

// The rows a trim of many clippings marked to leave (ClippingItem::isLeaving()), taken out of the
// model a part at a time between the window's events. They are gone for every reader of the
// history from the moment they are marked; they go from the bottom up, where taking rows out of a
// long list costs least.
class HistoryTrim
{
public:
    explicit HistoryTrim(QStandardItemModel *rows);

    // count rows were marked, none above the row top; from top on, only the stayers stay.
    void start(qsizetype count, const QStandardItem *top, QList<const QStandardItem *> stayers);
    bool isUnderWay() const { return m_left > 0; }
    // While under way: the row from which rows leave, and the rows from it on that stay, in order;
    // else the row count and none.
    int top() const;
    QList<const QStandardItem *> stayers() const;
    // Takes marked rows out until the deadline; true once none is left.
    bool removeSome(const QDeadlineTimer &deadline);
    // The rows went otherwise (the history was emptied).
    void reset();

private:
    QStandardItemModel *m_rows;
    qsizetype m_count = 0;
    qsizetype m_left = 0;
    // It stays, or leaves last.
    QPersistentModelIndex m_top;
    QList<const QStandardItem *> m_stayers;
    QElapsedTimer m_timer;
};
