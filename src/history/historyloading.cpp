#include "history/historyloading.h"

#include "history/clippingitem.h"
#include "history/historyindex.h"
#include "history/historysnapshot.h"
#include "logging/synclog.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QTimer>

#include <numeric>

namespace {

// Once the window is up, the rest of a long history comes in passes this long, so the window
// answers between them; while the file is still being read, it is looked at this often.
const int LoadingPassMsecs = 25;
const int ReadingLookMsecs = 10;

} // namespace

HistoryLoading::HistoryLoading(QStandardItemModel *rows, History *history)
    : m_rows(rows)
    , m_history(history)
    , m_trim(rows)
{
}

HistoryLoading::~HistoryLoading() = default;

void HistoryLoading::reset()
{
    // The rows a trim marked leave first: nothing else takes them out.
    continueTrim(QDeadlineTimer(QDeadlineTimer::Forever));
    m_restPending = false;
    m_settling = false;
    m_load.reset();
    m_successors.clear();
}

void HistoryLoading::abandon()
{
    // A reading of the rest of the history nobody takes any more.
    if (m_restPending && !m_load)
        HistoryFileReading::cancel();
}

bool HistoryLoading::showFirstPage(HistoryFileReading::Outcome &page)
{
    QList<ClippingItem *> items = page.clippings.take();
    HistoryLoad::Plan plan = HistoryLoad::Plan::of(items, HistoryLoad::Ties::AsTheyCome);
    // Two live clippings with one id are given ids of their own by a whole load.
    if (plan.liveIdRepeated) {
        qDeleteAll(items);
        m_history->addFirstPage(HistoryDocument(), {}, HistoryLoad::Plan());
        return false;
    }
    m_shown.clear();
    for (int index : m_history->addFirstPage(page.document, items, std::move(plan)))
        m_shown.append({page.pageIndexes[index], items[index]});
    m_path = page.path;
    m_documentClippings = page.documentClippings;
    m_pageVersion = page.version;
    m_restPending = true;
    return true;
}

void HistoryLoading::continueLoading()
{
    if (!m_timer) {
        m_timer = new QTimer(m_rows);
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, m_rows, [this] { pass(); });
    }
    m_timer->start(0);
}

void HistoryLoading::pass()
{
    const QDeadlineTimer deadline(LoadingPassMsecs);
    const bool restIn = continueRest(deadline);
    // What waited once the add rules find what they look for at once.
    if (restIn && continueTrim(deadline) && m_history->lookups().catchUp(deadline)) {
        // A merge would build the lookups at once, holding the window.
        settled();
        // A change that waited may trim many rows in turn: the rest waits for that.
        if (applyWaiting(deadline) && SyncLog::writePending(deadline))
            return;
    }
    // While the file is still being read there is nothing to do but look again.
    m_timer->start(m_restPending && !m_load ? ReadingLookMsecs : 0);
}

void HistoryLoading::finishLoading(bool orTrim)
{
    while (m_restPending)
        continueRest(QDeadlineTimer(QDeadlineTimer::Forever));
    if (!orTrim && m_trim.isUnderWay())
        return;
    do {
        continueTrim(QDeadlineTimer(QDeadlineTimer::Forever));
        m_history->lookups().catchUp();
        settled();
    } while (!applyWaiting(QDeadlineTimer(QDeadlineTimer::Forever)) && m_trim.isUnderWay());
}

void HistoryLoading::trimLater(qsizetype count, const QStandardItem *top, QList<const QStandardItem *> stayers)
{
    m_trim.start(count, top, std::move(stayers));
    continueLoading();
}

bool HistoryLoading::continueTrim(const QDeadlineTimer &deadline)
{
    if (!m_trim.isUnderWay())
        return true;
    if (!m_trim.removeSome(deadline))
        return false;
    m_history->trimEnded();
    m_settling = true;
    return true;
}

void HistoryLoading::settled()
{
    if (!m_settling)
        return;
    m_settling = false;
    m_history->loadEnded();
}

bool HistoryLoading::continueRest(const QDeadlineTimer &deadline)
{
    if (!m_restPending)
        return true;
    if (!m_load) {
        if (!deadline.isForever() && !HistoryFileReading::ready(m_path))
            return false;
        std::optional<HistoryFileReading::Outcome> taken = HistoryFileReading::take(m_path);
        if (!taken || !startRest(*taken)) {
            // Past its first page the document is damaged, or is not what the page stood for:
            // it is loaded the usual way in place of the page.
            m_restPending = false;
            m_history->loadWhole(m_path, std::move(taken));
            m_history->loadEnded();
            return true;
        }
    }
    if (!m_load->arrived()) {
        m_load->arrive(deadline);
        m_history->holdLoadLines(m_load->takeLines());
        if (!m_load->arrived())
            return false;
    }
    if (!m_history->insertLoaded(*m_load, deadline))
        return false;
    endRest();
    return true;
}

bool HistoryLoading::restFollowsPage(const HistoryFileReading::Outcome &reading) const
{
    const QStandardItemModel &model = *m_rows;
    // Another program may have replaced the file between the two readings.
    if (reading.read != SafeFile::ReadResult::Read || !reading.version.looksLike(m_pageVersion) || !reading.parsed
        || reading.document.magic != HistorySnapshot::Magic || reading.document.version > HistorySnapshot::Version
        || reading.clippings.size() != m_documentClippings)
        return false;
    const std::optional<HistoryLoad::Plan> &plan = reading.clippings.plan();
    if (!plan || plan->liveIdRepeated)
        return false;
    // The rows are still those the page showed, besides rows that only show a change that waits.
    // The rest goes in around them whatever it brings.
    qsizetype shown = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QStandardItem *item = model.item(row);
        if (ClippingItem::isProvisionalItem(item))
            continue;
        if (shown == m_shown.size() || item != m_shown[shown].second)
            return false;
        ++shown;
    }
    return shown == m_shown.size();
}

bool HistoryLoading::startRest(HistoryFileReading::Outcome &reading)
{
    if (!restFollowsPage(reading))
        return false;
    m_history->restTaken(reading);
    // The rows shown stand for their clippings, which come before their turn; a page's clipping
    // that did not become a row comes again.
    QList<ClippingItem *> items = reading.clippings.take();
    QList<qsizetype> rows;
    for (const auto &[index, row] : std::as_const(m_shown)) {
        delete std::exchange(items[index], row);
        rows.append(index);
    }
    QList<qsizetype> arrivals(items.size());
    std::iota(arrivals.begin(), arrivals.end(), 0);
    m_load = std::make_unique<HistoryLoad>(std::move(items), *reading.clippings.takePlan(), m_history->documentLoadRules(),
                                           rows, std::move(arrivals));
    m_restSize = reading.size;
    return true;
}

void HistoryLoading::endRest()
{
    m_successors = m_load->successors();
    // Its tables of a long history take the window a long moment to free, and hold none of its rows.
    QThreadPool::globalInstance()->start([done = std::shared_ptr<HistoryLoad>(std::move(m_load))] {});
    m_restPending = false;
    m_shown.clear();
    m_history->restIn(m_restSize);
    m_settling = true;
}

QList<QPersistentModelIndex> HistoryLoading::follow(QList<QPersistentModelIndex> sources, const QList<QUuid> &ids)
{
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (sources[i].isValid() || ids[i].isNull())
            continue;
        QUuid id = ids[i];
        for (int hops = 0; m_successors.contains(id) && hops < m_successors.size(); ++hops)
            id = m_successors.value(id);
        if (const int row = m_history->lookups().firstRowWithId(id); row >= 0)
            sources[i] = m_rows->index(row, 0);
    }
    return sources;
}

bool HistoryLoading::changeWaits() const
{
    // Not for the sync log lines a load holds back: those of a change go in behind them.
    return m_restPending || m_trim.isUnderWay() || m_settling || !m_waiting.isEmpty();
}

bool HistoryLoading::applyWaiting(const QDeadlineTimer &deadline)
{
    // Each change finishes the load first, which comes back here: the changes go in from the
    // first call, one after another.
    if (m_applying)
        return false;
    const QScopedValueRollback applying(m_applying, true);
    // One write for them all: a quit waits for every write asked for.
    bool changed = false;
    // One that trims many rows holds the others until they are gone.
    while (!m_waiting.isEmpty() && !deadline.hasExpired() && !m_trim.isUnderWay())
        changed = m_waiting.takeFirst()() || changed;
    if (changed)
        m_history->saveWaited();
    return m_waiting.isEmpty();
}
