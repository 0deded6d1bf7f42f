#pragma once

#include "common/safefile.h"
#include "history/historyfilereading.h"
#include "history/historyload.h"
#include "history/historytrim.h"

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ClippingItem;
class HistoryIndex;
class QDeadlineTimer;
class QStandardItemModel;
class QTimer;
struct HistoryDocument;

// The load of a long history under way. Its newest clippings are shown at once (the first page);
// the rest comes in below them a part at a time once the window is up, so the window answers
// meanwhile; then the lookups of the add rules are built, what waited for the load goes in, in
// the order it came, and the sync log lines are written. A load ends exactly as a load of the
// whole file would. A trim of many rows goes the same way: its rows leave a part at a time, and
// what the user does meanwhile waits for it, to go in as it would once they were gone.
class HistoryLoading
{
public:
    // What the load asks of the history it fills.
    class History
    {
    public:
        virtual ~History() = default;
        // Empties the history and adds a first page's clippings as a load of the whole document
        // would add them to an empty history; the items' indexes of the rows, in order.
        virtual std::vector<int> addFirstPage(const HistoryDocument &document, QList<ClippingItem *> items,
                                              HistoryLoad::Plan plan) = 0;
        // The add rules for a document's clippings.
        virtual HistoryLoad::Rules documentLoadRules() = 0;
        virtual void holdLoadLines(const QList<HistoryLoad::Line> &lines) = 0;
        // Removes the rows the load let go, and inserts what it added, until the deadline; true
        // once all is in.
        virtual bool insertLoaded(HistoryLoad &load, const QDeadlineTimer &deadline) = 0;
        // Loads the file from what was read ahead, or by reading it now.
        virtual void loadWhole(const QString &path, std::optional<HistoryFileReading::Outcome> taken) = 0;
        // The reading the rest comes from, and then the rest in, from a file of size bytes.
        virtual void restTaken(const HistoryFileReading::Outcome &reading) = 0;
        virtual void restIn(qint64 size) = 0;
        // The load is over, whichever way it went.
        virtual void loadEnded() = 0;
        virtual HistoryIndex &lookups() = 0;
        // Writes what the changes that waited did.
        virtual void saveWaited() = 0;
        // The rows of a trim are gone: the lookups may take the rows left below them.
        virtual void trimEnded() = 0;
    };

    HistoryLoading(QStandardItemModel *rows, History *history);
    ~HistoryLoading();

    HistoryLoading(const HistoryLoading &) = delete;
    HistoryLoading &operator=(const HistoryLoading &) = delete;

    // A new load begins: nothing of the last one is followed any more.
    void reset();
    // Shows the newest clippings of a long history as the whole load leaves them at its top; false,
    // with an empty history, when it cannot show them so.
    bool showFirstPage(HistoryFileReading::Outcome &page);
    // Lets the rest come in, a pass at a time between the window's events.
    void continueLoading();
    // Adds what is left at once, waiting for the reading when it is still under way, and then
    // what waited for it. A trim under way ends too, unless orTrim is false (for a save): its rows
    // are gone for every reader already, and what waits for it goes in after it.
    void finishLoading(bool orTrim = true);
    // While the rest of a long history is still to come in, or the rows of a trim leave, and then
    // the lookups are built.
    bool isLoading() const { return m_restPending || m_trim.isUnderWay() || m_settling; }
    // count rows were marked to leave (ClippingItem::setLeaving()), the first of them top, and
    // below it only the stayers stay: they leave a part at a time.
    void trimLater(qsizetype count, const QStandardItem *top, QList<const QStandardItem *> stayers);
    bool isTrimming() const { return m_trim.isUnderWay(); }
    const HistoryTrim &trim() const { return m_trim; }
    // The rows of sources, whose clippings had these ids, once the load is in: a row the rest
    // merged into a newer copy of its text stands for that copy, and one loaded again in place of
    // the first page for its clipping there.
    QList<QPersistentModelIndex> follow(QList<QPersistentModelIndex> sources, const QList<QUuid> &ids);
    // Gives up a reading of the rest that nobody will take.
    void abandon();

    // Whether a change made now waits: the load or a trim is still at work on the rows or the
    // lookups, or changes made earlier wait.
    bool changeWaits() const;
    // A change that goes in once the rest is in; it returns whether the history is to be saved.
    void wait(std::function<bool()> change) { m_waiting.append(std::move(change)); }
    bool changesWait() const { return !m_waiting.isEmpty(); }
    // Applies the changes that waited, in the order they came, until the deadline; true once none
    // waits.
    bool applyWaiting(const QDeadlineTimer &deadline);
    // While the changes that waited go in: a row one of them replaces was on the screen meanwhile.
    bool applyingWaiting() const { return m_applying; }
    void noteSuccessor(const QUuid &replaced, const QUuid &successor) { m_successors.insert(replaced, successor); }

private:
    // A pass of the load once the window is up: the rest, then the lookups, then the log lines.
    void pass();
    // One step of the rest coming in below the first page, until the deadline; true once nothing
    // is left to do.
    bool continueRest(const QDeadlineTimer &deadline);
    // One step of a trim, until the deadline; true once its rows are gone.
    bool continueTrim(const QDeadlineTimer &deadline);
    // Takes the reading of the whole file for the rest; false, changing nothing, when the rest
    // cannot follow the page shown (the file is damaged past it, or is not what the page stood
    // for), which is then loaded the usual way in its place.
    bool startRest(HistoryFileReading::Outcome &reading);
    bool restFollowsPage(const HistoryFileReading::Outcome &reading) const;
    void endRest();

    QStandardItemModel *m_rows;
    History *m_history;
    // Set while a first page is shown and the rest of the file is not yet in: the rows shown with
    // their document indexes, the document's clippings, the file the page was read from (and its
    // path), and the rest coming in.
    bool m_restPending = false;
    QString m_path;
    QList<std::pair<qsizetype, ClippingItem *>> m_shown;
    qsizetype m_documentClippings = 0;
    SafeFile::FileVersion m_pageVersion;
    qint64 m_restSize = 0;
    std::unique_ptr<HistoryLoad> m_load;
    QTimer *m_timer = nullptr;
    // Rows the rest, or a change that waited for it, merged into a newer copy: their ids -> that
    // copy's.
    QHash<QUuid, QUuid> m_successors;
    QList<std::function<bool()>> m_waiting;
    bool m_applying = false;
    HistoryTrim m_trim;
    // Set once the rest is in, or a trim's rows are gone, until the lookups are built: the end is
    // told then.
    bool m_settling = false;
    void settled();
};
