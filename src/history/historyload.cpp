#include "history/historyload.h"

#include "history/clippingitem.h"
#include "history/itemrole.h"
#include "history/mergelog.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <future>
#include <numeric>
#include <optional>

namespace {

// How many clippings come between two looks at the clock.
const qsizetype ArrivalsPerLook = 256;

// Clippings between two looks whether a plan is still wanted.
const int ClippingsPerLook = 65536;

bool stopped(const std::atomic<bool> *stop, qsizetype index)
{
    return stop && index % ClippingsPerLook == 0 && *stop;
}

// The rings of the clippings whose key is the same, by index; empty when no two share one. Those
// that have no key are alone.
template<typename Key, typename KeyOf>
std::vector<int> ringsOf(qsizetype count, KeyOf keyOf, const std::atomic<bool> *stop)
{
    std::vector<int> next(static_cast<size_t>(count));
    QHash<Key, int> last;
    last.reserve(count);
    bool shared = false;
    for (int i = 0; i < int(count); ++i) {
        if (stopped(stop, i))
            return {};
        next[size_t(i)] = i;
        const std::optional<Key> key = keyOf(i);
        if (!key)
            continue;
        const auto found = last.find(*key);
        if (found == last.end()) {
            last.insert(*key, i);
            continue;
        }
        next[size_t(i)] = next[size_t(*found)];
        next[size_t(*found)] = i;
        *found = i;
        shared = true;
    }
    if (!shared)
        next.clear();
    return next;
}

// Whether a ring of clippings with one id holds two that are not removed.
bool repeatsLiveId(const QList<ClippingItem *> &items, const std::vector<int> &sameId)
{
    std::vector<bool> seen(sameId.size());
    for (size_t first = 0; first < sameId.size(); ++first) {
        int live = 0;
        for (size_t other = first; !seen[other]; other = size_t(sameId[other])) {
            seen[other] = true;
            live += items[qsizetype(other)]->isRemoved() ? 0 : 1;
        }
        if (live > 1)
            return true;
    }
    return false;
}

} // namespace

HistoryLoad::Plan HistoryLoad::Plan::of(const QList<ClippingItem *> &items, Ties ties, const std::atomic<bool> *stop)
{
    Plan plan;
    // Each clipping is found by its id; a removed one, erased as it goes in, no more by its brief.
    auto ids = std::async(std::launch::async, [&items, stop] {
        return ringsOf<QUuid>(items.size(), [&items](qsizetype i) { return std::optional<QUuid>(items[i]->id()); }, stop);
    });
    plan.sameBrief = ringsOf<QString>(items.size(), [&items](qsizetype i) {
        return ClippingItem::matchesByBrief(items[i]) ? std::optional<QString>(items[i]->brief()) : std::nullopt;
    }, stop);
    if (stop && *stop) {
        ids.get();
        return plan;
    }

    // The history's order (ClippingItem::goesAbove), equals (copies of one id) as they came.
    const qsizetype count = items.size();
    struct Key
    {
        bool pinned;
        qint64 place;
        QUuid id;
    };
    std::vector<Key> keys(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        keys[size_t(i)] = {items[i]->isPinned(), items[i]->placeMsecs(), items[i]->id()};
    const auto before = [&keys, ties](int a, int b) {
        const Key &upper = keys[size_t(a)];
        const Key &lower = keys[size_t(b)];
        if (ties == Ties::AsTheyCome)
            return ClippingItem::goesAboveBySecond(upper.pinned, upper.place, lower.pinned, lower.place);
        return ClippingItem::goesAbove(upper.pinned, upper.place, upper.id, lower.pinned, lower.place, lower.id);
    };
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
    plan.places.resize(size_t(count));
    for (int place = 0; place < int(count); ++place)
        plan.places[size_t(order[size_t(place)])] = place;

    plan.sameId = ids.get();
    plan.liveIdRepeated = repeatsLiveId(items, plan.sameId);
    return plan;
}

HistoryLoad::RowKeys HistoryLoad::RowKeys::of(const QStandardItem *row)
{
    return {ClippingItem::isPinnedItem(row), ClippingItem::placeMsecsOf(row), ClippingItem::idOf(row),
            ClippingItem::briefOf(row), ClippingItem::matchesByBrief(row)};
}

HistoryLoad::Plan HistoryLoad::Plan::ofMerge(const std::vector<RowKeys> &rows, const std::vector<RowKeys> &clippings)
{
    Plan plan;
    const size_t first = rows.size();
    const size_t count = first + clippings.size();
    const auto keysAt = [&rows, &clippings, first](qsizetype i) -> const RowKeys & {
        return size_t(i) < first ? rows[size_t(i)] : clippings[size_t(i) - first];
    };
    auto ids = std::async(std::launch::async, [&keysAt, count] {
        return ringsOf<QUuid>(qsizetype(count), [&keysAt](qsizetype i) { return std::optional<QUuid>(keysAt(i).id); },
                              nullptr);
    });
    plan.sameBrief = ringsOf<QString>(qsizetype(count), [&keysAt](qsizetype i) {
        const RowKeys &keys = keysAt(i);
        return keys.byBrief ? std::optional<QString>(keys.brief) : std::nullopt;
    }, nullptr);

    // The clippings in the history's order, each below the rows it does not go above, as adding
    // them one by one leaves them.
    const auto above = [](const RowKeys &upper, const RowKeys &lower) {
        return ClippingItem::goesAbove(upper.pinned, upper.place, upper.id, lower.pinned, lower.place, lower.id);
    };
    std::vector<int> sorted(clippings.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    const auto clippingAbove = [&clippings, &above](int a, int b) { return above(clippings[size_t(a)], clippings[size_t(b)]); };
    if (!std::is_sorted(sorted.begin(), sorted.end(), clippingAbove))
        std::stable_sort(sorted.begin(), sorted.end(), clippingAbove);
    plan.places.resize(count);
    int place = 0;
    size_t row = 0;
    for (int index : sorted) {
        const RowKeys &clipping = clippings[size_t(index)];
        for (; row < first && !above(clipping, rows[row]); ++row)
            plan.places[row] = place++;
        plan.places[first + size_t(index)] = place++;
    }
    for (; row < first; ++row)
        plan.places[row] = place++;
    plan.sameId = ids.get();
    return plan;
}

HistoryLoad::Counts::Counts(qsizetype places)
    : m_tree(size_t(places) + 1, 0)
{
    while (m_highBit * 2 <= int(places))
        m_highBit *= 2;
}

void HistoryLoad::Counts::add(int place, int delta)
{
    m_total += delta;
    for (size_t i = size_t(place) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

int HistoryLoad::Counts::before(int place) const
{
    int sum = 0;
    for (size_t i = size_t(place); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

int HistoryLoad::Counts::placeOf(int rank) const
{
    if (rank < 0 || rank >= m_total)
        return -1;
    int position = 0;
    int left = rank + 1;
    for (int bit = m_highBit; bit > 0; bit /= 2) {
        const int next = position + bit;
        if (size_t(next) < m_tree.size() && m_tree[size_t(next)] < left) {
            position = next;
            left -= m_tree[size_t(next)];
        }
    }
    return position;
}

HistoryLoad::HistoryLoad(QList<ClippingItem *> items, Plan plan, Rules rules, const QList<qsizetype> &rows,
                         QList<qsizetype> arrivals, Rows rowsAre)
    : m_items(std::move(items))
    , m_states(size_t(m_items.size()), Waiting)
    , m_plan(std::move(plan))
    , m_rules(std::move(rules))
    , m_arrivals(std::move(arrivals))
    , m_byPlace(size_t(m_items.size()))
    , m_in(m_items.size())
    , m_unlockedIn(m_items.size())
    , m_goneBefore(m_items.size())
{
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        m_byPlace[size_t(m_plan.places[size_t(index)])] = int(index);
        if (!m_items[index])
            m_states[size_t(index)] = Dropped;
    }
    // A row goes in at its turn, as it would had it not come before it.
    for (qsizetype index : rows) {
        m_states[size_t(index)] = RowWaiting;
        if (rowsAre == Rows::AreIn) {
            show(index);
            m_states[size_t(index)] = Row;
        }
    }
}

void HistoryLoad::remove(qsizetype index)
{
    const ClippingItem *row = m_items[index];
    line(Line::Removing, row->text());
    m_rules.trimmed(row);
    hide(index);
}

HistoryLoad::~HistoryLoad()
{
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        if (m_states[size_t(index)] == Waiting || m_states[size_t(index)] == In)
            delete m_items[index];
    }
}

bool HistoryLoad::arrive(const QDeadlineTimer &deadline)
{
    while (m_next < m_arrivals.size()) {
        const qsizetype end = std::min(m_arrivals.size(), m_next + ArrivalsPerLook);
        for (; m_next < end; ++m_next) {
            if (m_states[size_t(m_arrivals[m_next])] != Dropped)
                admit(m_arrivals[m_next]);
        }
        if (deadline.hasExpired())
            return false;
    }
    if (m_next == m_arrivals.size()) {
        trim();
        ++m_next;
        for (int place = 0; place < int(m_byPlace.size()); ++place) {
            const State state = m_states[size_t(m_byPlace[size_t(place)])];
            if (state == In || state == Row)
                m_outcome.push_back(m_byPlace[size_t(place)]);
        }
    }
    return true;
}

void HistoryLoad::admit(qsizetype index)
{
    ClippingItem *item = m_items[index];
    const bool row = m_states[size_t(index)] == RowWaiting;
    for (;;) {
        if (const QString refused = m_rules.refusal(item); !refused.isEmpty()) {
            line(Line::Whole, refused);
            drop(index);
            return;
        }
        const qsizetype duplicate = duplicateOf(index);
        if (duplicate < 0)
            break;
        const ClippingItem *earlier = m_items[duplicate];
        line(Line::AlreadyIn, item->text(), rowOf(duplicate));
        if (!ClippingItem::replaces(item, earlier)) {
            if (row)
                m_successors.insert(item->id(), earlier->id());
            drop(index);
            return;
        }
        line(Line::Whole, MergeLog::newer(item->text(), item->timeText(), earlier->timeText()));
        ClippingItem::carryOver(earlier, item);
        // A computer that still holds the older copy would bring the text back once the newer one
        // is removed.
        if (earlier->id() != item->id() && !earlier->id().isNull())
            m_rules.replaced(earlier->id(), item->timeMsecs());
        // What the user did to a row shown meanwhile goes to the copy that stands for it now, and
        // on to one that replaces that copy in turn.
        m_successors.insert(earlier->id(), item->id());
        hide(duplicate);
    }
    trim();
    // A row's line was written as it was shown.
    if (!row)
        line(Line::Added, item->text(), rowOf(index));
    m_rules.arrive(item);
    show(index);
    if (row)
        m_states[size_t(index)] = Row;
}

qsizetype HistoryLoad::duplicateOf(qsizetype index) const
{
    qsizetype found = -1;
    const auto consider = [&](const std::vector<int> &ring, bool byBrief) {
        if (ring.empty())
            return;
        for (qsizetype other = ring[size_t(index)]; other != index; other = ring[size_t(other)]) {
            const State state = m_states[size_t(other)];
            if ((state != In && state != Row) || (byBrief && !ClippingItem::matchesByBrief(m_items[other])))
                continue;
            if (found < 0 || m_plan.places[size_t(other)] < m_plan.places[size_t(found)])
                found = other;
        }
    };
    const ClippingItem *item = m_items[index];
    consider(m_plan.sameId, false);
    if (item->clippingType() == 0 && ClippingItem::matchesByBrief(item))
        consider(m_plan.sameBrief, true);
    return found;
}

void HistoryLoad::trim()
{
    // Below 1 the history is not trimmed (the history warns of it).
    if (m_rules.keepItems < 1 || m_in.total() < m_rules.keepItems)
        return;
    // Every row from the limit's on goes but the locked ones, from the top down.
    const int limit = m_in.placeOf(m_rules.keepItems - 1);
    for (;;) {
        const int place = m_unlockedIn.placeOf(m_unlockedIn.before(limit));
        if (place < 0)
            break;
        const qsizetype index = m_byPlace[size_t(place)];
        const ClippingItem *row = m_items[index];
        line(Line::Removing, row->text());
        m_rules.trimmed(row);
        hide(index);
    }
}

void HistoryLoad::show(qsizetype index)
{
    const int place = m_plan.places[size_t(index)];
    m_states[size_t(index)] = In;
    m_in.add(place, 1);
    if (!m_items[index]->isLocked())
        m_unlockedIn.add(place, 1);
}

void HistoryLoad::hide(qsizetype index)
{
    const int place = m_plan.places[size_t(index)];
    m_in.add(place, -1);
    if (!m_items[index]->isLocked())
        m_unlockedIn.add(place, -1);
    if (m_states[size_t(index)] == Row) {
        m_states[size_t(index)] = RowGone;
        return;
    }
    drop(index);
}

void HistoryLoad::drop(qsizetype index)
{
    // A row is the history's: it removes it.
    if (m_states[size_t(index)] == RowWaiting) {
        m_states[size_t(index)] = RowGone;
        return;
    }
    delete m_items[index];
    m_items[index] = nullptr;
    m_states[size_t(index)] = Dropped;
}

void HistoryLoad::line(Line::Kind kind, const QString &text, int position)
{
    m_lines.append({kind, position, text});
}

QList<HistoryLoad::Line> HistoryLoad::takeLines()
{
    return std::exchange(m_lines, {});
}

QString HistoryLoad::Line::toString() const
{
    switch (kind) {
    case Whole:
        return text;
    case AlreadyIn:
        return MergeLog::alreadyIn(text, position);
    case Added:
        return MergeLog::added(text, position);
    case Removing:
        return MergeLog::removing(text);
    }
    return QString();
}

QList<QStandardItem *> HistoryLoad::takeRowsGone(qsizetype count, qsizetype maxRuns)
{
    // From the last index up: a merge's rows come first, in the history's order, and each removed
    // from the bottom up leaves the rows above where their items last saw them.
    QList<QStandardItem *> gone;
    qsizetype runs = 0;
    qsizetype previous = -1;
    for (; m_goneBefore > 0 && gone.size() < count; --m_goneBefore) {
        const qsizetype index = m_goneBefore - 1;
        if (m_states[size_t(index)] != RowGone)
            continue;
        if (index + 1 != previous && runs++ == maxRuns)
            break;
        previous = index;
        gone.append(m_items[index]);
        m_items[index] = nullptr;
        m_states[size_t(index)] = Dropped;
    }
    return gone;
}

QList<HistoryLoad::Run> HistoryLoad::takeRuns(qsizetype count, qsizetype maxRuns)
{
    QList<Run> runs;
    const qsizetype end = std::min(qsizetype(m_outcome.size()), m_taken + count);
    for (; m_taken < end; ++m_taken) {
        const qsizetype index = m_outcome[size_t(m_taken)];
        if (m_states[size_t(index)] == Row)
            continue;
        if (runs.isEmpty() || runs.last().row + runs.last().items.size() != m_taken) {
            if (runs.size() == maxRuns)
                break;
            runs.append(Run{int(m_taken), {}});
        }
        m_states[size_t(index)] = Taken;
        runs.last().items.append(m_items[index]);
    }
    return runs;
}
