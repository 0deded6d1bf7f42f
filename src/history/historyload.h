#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <atomic>
#include <functional>
#include <limits>
#include <vector>

class ClippingItem;
class QDeadlineTimer;
class QStandardItem;

// A loaded document's clippings going into the history one at a time by the add rules, worked out
// on the side: which the rules refuse, which replace or are dropped for a copy already in, which
// the limit trims, and where the rest go, with the sync log lines, removals noted and pictures let
// go that adding each through HistoryItemModel::addItem() gives, the last trim included. The
// outcome then goes into the model in a few inserts. A clipping takes microseconds however long
// the history is, where each insert into a model under a filtered view costs the whole list.
//
// The rules keep the history in its order (ClippingItem::goesAbove, equals as they came), so
// each clipping's place in the outcome is known from the start; the rows the history holds already
// must be clippings of the plan, in that order. They may have come before their turn (the newest
// page of a long history, shown first): each goes through the rules again at its turn, and until
// then the others meet it no more than they would in a load of the whole document. Or they are the
// history's rows before a merge, in from the start: only the document's clippings come.
class HistoryLoad
{
public:
    // How clippings of one second, and of one pin, are ordered among themselves: by their ids, as
    // every computer orders the clippings it merges, or as they came (a file's order, which its load
    // keeps).
    enum class Ties { ById, AsTheyCome };

    // What a plan reads of a row of the history, taken on the thread that holds the rows.
    struct RowKeys
    {
        bool pinned = false;
        qint64 place = 0;
        QUuid id;
        QString brief;
        // Whether the row is found by its brief (see ClippingItem::matchesByBrief).
        bool byBrief = true;

        static RowKeys of(const QStandardItem *row);
    };

    // Where each of a document's clippings stands in the history's order, and which of them share
    // an id or a brief: worked out from the clippings (and rows) alone, where the document was read.
    struct Plan
    {
        // By document index, its place among all the clippings in the history's order.
        std::vector<int> places;
        // By document index, the next clipping with the same id (brief) in a ring; empty when no
        // two share one.
        std::vector<int> sameId;
        std::vector<int> sameBrief;
        // Whether two clippings not removed share an id (a whole load gives them ids of their own).
        bool liveIdRepeated = false;

        // Once stop is set, the plan is left unfinished: the clippings are not to be added.
        static Plan of(const QList<ClippingItem *> &items, Ties ties, const std::atomic<bool> *stop = nullptr);
        // For the history's rows, and then a merged document's clippings, by their keys: the rows
        // as they stand, each clipping where adding it by the add rules puts it.
        static Plan ofMerge(const std::vector<RowKeys> &rows, const std::vector<RowKeys> &clippings);
    };

    // What the add rules ask of the history.
    struct Rules
    {
        int keepItems = 0;
        // The sync log line of a rule that refuses the clipping; empty when none does.
        std::function<QString(const ClippingItem *)> refusal;
        // The clipping goes in now.
        std::function<void(ClippingItem *)> arrive;
        // The clipping with this id is replaced by a newer copy, changed at msecs.
        std::function<void(const QUuid &id, qint64 msecs)> replaced;
        // The row goes for the limit.
        std::function<void(const ClippingItem *)> trimmed;
    };

    // One line of the sync log, made into text when it is written.
    struct Line
    {
        enum Kind : quint8 { Whole, AlreadyIn, Added, Removing };
        Kind kind;
        int position;
        // The clipping's text, or the whole line.
        QString text;

        QString toString() const;
    };

    // The clippings that go in one insert, at row once those before them are in.
    struct Run
    {
        int row = 0;
        QList<QStandardItem *> items;
    };

    // items, by document index, are this load's but those at the indexes in rows, which are the
    // history's rows; arrivals are the indexes of the clippings that come, rows included unless they
    // are in (a merge's), in their order.
    enum class Rows { Come, AreIn };
    HistoryLoad(QList<ClippingItem *> items, Plan plan, Rules rules, const QList<qsizetype> &rows,
                QList<qsizetype> arrivals, Rows rowsAre = Rows::Come);
    // Deletes the clippings it still holds.
    ~HistoryLoad();

    HistoryLoad(const HistoryLoad &) = delete;
    HistoryLoad &operator=(const HistoryLoad &) = delete;

    // Lets clippings come until the deadline, the last trim after the last of them; true once all
    // have come.
    bool arrive(const QDeadlineTimer &deadline);
    bool arrived() const { return m_next > m_arrivals.size(); }
    // Before the first arrival: the row at index goes, as removing it from the history leaves it.
    void remove(qsizetype index);
    // Whether the clipping at index went, or was dropped.
    bool isGone(qsizetype index) const
    {
        const State state = m_states[size_t(index)];
        return state == RowGone || state == Dropped;
    }

    // The sync log lines written since the last call.
    QList<Line> takeLines();

    // Once all have come: the document indexes of the rows the history ends with, in order, and the
    // clipping at an index while it is the load's or the history's.
    const std::vector<int> &outcome() const { return m_outcome; }
    ClippingItem *item(qsizetype index) const { return m_items[index]; }
    // Then the history's rows that went, once, for the history to remove (and delete) before it
    // inserts, and the clippings to insert; each at most count at a time, in at most maxRuns runs
    // of neighbours, in order.
    QList<QStandardItem *> takeRowsGone(qsizetype count, qsizetype maxRuns);
    QList<Run> takeRuns(qsizetype count, qsizetype maxRuns = std::numeric_limits<qsizetype>::max());
    bool allTaken() const { return m_taken >= qsizetype(m_outcome.size()); }
    // The clippings that went for a newer copy of theirs, or a row for an older one already in:
    // their id -> that copy's id.
    const QHash<QUuid, QUuid> &successors() const { return m_successors; }

private:
    // Counts of clippings in the places before a place, with the k-th of them: a Fenwick tree.
    class Counts
    {
    public:
        explicit Counts(qsizetype places);
        void add(int place, int delta);
        // How many are in the places before place.
        int before(int place) const;
        // The place of the (rank + 1)-th, or -1.
        int placeOf(int rank) const;
        int total() const { return m_total; }

    private:
        std::vector<int> m_tree;
        int m_total = 0;
        int m_highBit = 1;
    };

    // A row is RowWaiting until its turn, then Row, or RowGone once it went.
    enum State : quint8 { Waiting, Dropped, In, RowWaiting, Row, RowGone, Taken };

    void admit(qsizetype index);
    // The clipping in the history that index meets by its id or brief, or -1.
    qsizetype duplicateOf(qsizetype index) const;
    void trim();
    void show(qsizetype index);
    void hide(qsizetype index);
    void drop(qsizetype index);
    int rowOf(qsizetype index) const { return m_in.before(m_plan.places[size_t(index)]); }
    void line(Line::Kind kind, const QString &text, int position = 0);

    QList<ClippingItem *> m_items;
    std::vector<State> m_states;
    Plan m_plan;
    Rules m_rules;
    QList<qsizetype> m_arrivals;
    qsizetype m_next = 0;
    // By place, the document index there.
    std::vector<int> m_byPlace;
    Counts m_in;
    Counts m_unlockedIn;
    QList<Line> m_lines;
    QHash<QUuid, QUuid> m_successors;
    // The outcome in order, and how many of it were taken.
    std::vector<int> m_outcome;
    qsizetype m_taken = 0;
    // The rows gone are taken from below this index up.
    qsizetype m_goneBefore = 0;
};
