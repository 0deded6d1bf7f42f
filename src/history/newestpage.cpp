#include "history/newestpage.h"

#include "common/safefile.h"
#include "common/slicedwork.h"
#include "history/clippingitem.h"
#include "history/historyload.h"
#include "history/historysnapshot.h"
#include "history/loadedclippings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>

namespace {

// Each thread reads its slice of the file this many bytes at a time, into a buffer it keeps: a
// buffer as large as the file would cost a page fault for every fresh page of it.
const qsizetype ChunkBytes = 256 * 1024;
// Fewer bytes than this are not worth a thread of their own.
const qsizetype SliceBytes = 4 * 1024 * 1024;
// What is read past a chunk to finish its last clipping; a longer one is read again with more.
const qsizetype TailBytes = 16 * 1024;
// More clippings than this that might replace one of the page's, or more of the page's replaced,
// and the history is loaded whole instead.
const qsizetype MaxChallengers = 20000;
const qsizetype MaxReplaced = 1000;

// The size bytes of the file at offset; false when the file ends before.
bool readAt(int descriptor, qint64 offset, qsizetype size, QByteArray *bytes)
{
    bytes->resize(size);
    return SafeFile::readAt(descriptor, offset, bytes->data(), size);
}

// The outlines of the clippings whose members after "locked" begin in [begin, end) of the file.
bool outlineSlice(int descriptor, qint64 size, qint64 begin, qint64 end, QList<ClippingOutline> *outlines)
{
    QByteArray buffer;
    for (qint64 chunk = begin; chunk < end;) {
        const qsizetype limit = qsizetype(std::min(end, chunk + ChunkBytes) - chunk);
        for (qsizetype more = TailBytes;; more *= 2) {
            const qsizetype want = qsizetype(std::min<qint64>(size - chunk, limit + more));
            QList<ClippingOutline> found;
            if (!readAt(descriptor, chunk, want, &buffer))
                return false;
            const HistoryDocumentReader::Outline read = HistoryDocumentReader::readOutlines(buffer, limit, chunk, &found);
            if (read == HistoryDocumentReader::Outline::Cut && chunk + want < size)
                continue;
            if (read != HistoryDocumentReader::Outline::Read)
                return false;
            // An id that lay before the chunk is read on its own.
            for (ClippingOutline &outline : found) {
                if (outline.idEnd < 0)
                    continue;
                QByteArray id;
                if (outline.idEnd < HistoryDocumentReader::IdMemberBytes
                    || !readAt(descriptor, outline.idEnd - HistoryDocumentReader::IdMemberBytes,
                               HistoryDocumentReader::IdMemberBytes, &id)
                    || !HistoryDocumentReader::readIdBefore(id, &outline.id))
                    return false;
                outline.idEnd = -1;
            }
            outlines->append(found);
            break;
        }
        // The next chunk begins after the last clipping read, which may reach past this one.
        chunk = std::max<qint64>(chunk + limit, outlines->isEmpty() ? 0 : outlines->last().end);
    }
    return true;
}

// The outlines of every clipping in the file, its slices read side by side.
bool outlineFile(int descriptor, qint64 size, QList<ClippingOutline> *outlines)
{
    std::mutex lock;
    std::map<qsizetype, QList<ClippingOutline>> slices;
    std::atomic<bool> read = true;
    SlicedWork::run(size, SliceBytes, [&](qsizetype begin, qsizetype end) {
        QList<ClippingOutline> slice;
        if (!outlineSlice(descriptor, size, begin, end, &slice)) {
            read = false;
            return;
        }
        const std::lock_guard<std::mutex> guard(lock);
        slices.emplace(begin, std::move(slice));
    });
    for (auto &slice : slices)
        outlines->append(std::move(slice.second));
    return read && !outlines->isEmpty();
}

// The order of a load (ClippingItem::goesAboveBySecond), clippings of one second in document order.
bool comesBefore(const QList<ClippingOutline> &outlines, qsizetype a, qsizetype b)
{
    const ClippingOutline &first = outlines[a];
    const ClippingOutline &second = outlines[b];
    if (ClippingItem::goesAboveBySecond(first.pinned, first.place, second.pinned, second.place))
        return true;
    if (ClippingItem::goesAboveBySecond(second.pinned, second.place, first.pinned, first.place))
        return false;
    return a < b;
}

// The count first clippings not removed in the order the add rules keep, in that order.
QList<qsizetype> newestLive(const QList<ClippingOutline> &outlines, qsizetype count)
{
    const auto before = [&outlines](qsizetype a, qsizetype b) { return comesBefore(outlines, a, b); };
    QList<qsizetype> live;
    live.reserve(outlines.size());
    for (qsizetype index = 0; index < outlines.size(); ++index) {
        if (!outlines[index].removed)
            live.append(index);
    }
    const qsizetype taken = std::min(live.size(), count);
    if (taken < live.size())
        std::nth_element(live.begin(), live.begin() + taken, live.end(), before);
    live.resize(taken);
    std::sort(live.begin(), live.end(), before);
    return live;
}

// Each clipping begins after the comma that ends the one before.
qsizetype beginOf(const QList<ClippingOutline> &outlines, qsizetype index, qsizetype first)
{
    return index == 0 ? first : outlines[index - 1].end + 1;
}

// Reads the clippings at the document indexes, in that order.
bool readClippings(int descriptor, const QList<ClippingOutline> &outlines, qsizetype first,
                   const QList<qsizetype> &indexes, QList<ClippingRecord> *records)
{
    QByteArray bytes;
    records->resize(indexes.size());
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const qsizetype begin = beginOf(outlines, indexes[i], first);
        if (!readAt(descriptor, begin, outlines[indexes[i]].end - begin, &bytes)
            || !HistoryDocumentReader::readClipping(bytes, &(*records)[i]))
            return false;
    }
    return true;
}

// Of the candidates, those a clipping further down replaces as the add rules meet the clippings in
// document order: one with their id or text changed later, a lock made since included. Only the
// others stand at the top of the whole history. The rules' refusals aside, which the page's rows
// meet as they go in.
QSet<qsizetype> replacedCandidates(const QList<qsizetype> &candidates, const QList<qsizetype> &challengers,
                                   const QList<ClippingRecord> &candidateRecords, const QList<ClippingRecord> &challengerRecords)
{
    QList<std::pair<qsizetype, const ClippingRecord *>> met;
    for (qsizetype i = 0; i < candidates.size(); ++i)
        met.append({candidates[i], &candidateRecords[i]});
    for (qsizetype i = 0; i < challengers.size(); ++i)
        met.append({challengers[i], &challengerRecords[i]});
    std::sort(met.begin(), met.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    HistoryDocument document;
    for (const auto &[index, record] : std::as_const(met))
        document.clippings.append(*record);
    LoadedClippings loaded(document);
    QList<ClippingItem *> items = loaded.take();
    HistoryLoad::Plan plan = HistoryLoad::Plan::of(items, HistoryLoad::Ties::AsTheyCome);
    HistoryLoad::Rules rules;
    rules.refusal = [](const ClippingItem *) { return QString(); };
    rules.arrive = [](ClippingItem *) {};
    rules.replaced = [](const QUuid &, qint64) {};
    rules.trimmed = [](const ClippingItem *) {};
    QList<qsizetype> arrivals(items.size());
    std::iota(arrivals.begin(), arrivals.end(), 0);
    HistoryLoad load(std::move(items), std::move(plan), std::move(rules), {}, std::move(arrivals));
    load.arrive(QDeadlineTimer(QDeadlineTimer::Forever));
    QSet<qsizetype> replaced(candidates.cbegin(), candidates.cend());
    for (int kept : load.outcome())
        replaced.remove(met[kept].first);
    return replaced;
}

} // namespace

bool NewestPage::choosePage(int descriptor, const QList<ClippingOutline> &outlines, qsizetype first, qsizetype count,
                            NewestPage *page)
{
    // Only a clipping that was changed since it was copied, or is newer than a candidate (among
    // more pinned clippings than a page holds), can replace one of the candidates further down.
    QSet<qsizetype> replaced;
    for (;;) {
        QList<qsizetype> candidates = newestLive(outlines, count + replaced.size());
        candidates.removeIf([&replaced](qsizetype index) { return replaced.contains(index); });
        qint64 oldest = std::numeric_limits<qint64>::max();
        for (qsizetype index : std::as_const(candidates))
            oldest = std::min(oldest, outlines[index].time);
        const QSet<qsizetype> chosen(candidates.cbegin(), candidates.cend());
        QList<qsizetype> challengers;
        for (qsizetype index = 0; index < outlines.size(); ++index) {
            const ClippingOutline &outline = outlines[index];
            // A removal is carried by the clipping's id alone, which no other clipping has.
            if (outline.removed || chosen.contains(index))
                continue;
            // In the same second, the tie rule decides (ClippingItem::replaces).
            if (outline.changed < 0
                || ClippingItem::secondOf(std::max(outline.time, outline.changed)) >= ClippingItem::secondOf(oldest))
                challengers.append(index);
        }
        if (challengers.size() > MaxChallengers)
            return false;
        QList<qsizetype> inOrder = candidates;
        std::sort(inOrder.begin(), inOrder.end());
        QList<ClippingRecord> candidateRecords;
        QList<ClippingRecord> challengerRecords;
        if (!readClippings(descriptor, outlines, first, inOrder, &candidateRecords)
            || !readClippings(descriptor, outlines, first, challengers, &challengerRecords))
            return false;
        const QSet<qsizetype> more = challengers.isEmpty()
            ? QSet<qsizetype>() : replacedCandidates(inOrder, challengers, candidateRecords, challengerRecords);
        if (more.isEmpty()) {
            page->indexes = std::move(inOrder);
            page->document.clippings = std::move(candidateRecords);
            return true;
        }
        replaced.unite(more);
        // Each round leaves out one candidate more at least; a long chain is not worth the start.
        if (replaced.size() > MaxReplaced)
            return false;
    }
}

std::optional<NewestPage> NewestPage::read(const QString &path, qsizetype count, int keepItems)
{
    QFile file(path);
    if (!SafeFile::openForReading(&file))
        return std::nullopt;
    const int descriptor = file.handle();
    NewestPage page;
    page.version = SafeFile::versionOf(descriptor);
    const qint64 size = page.version.size;
    if (!page.version.exists || size > SafeFile::MaxHistorySize)
        return std::nullopt;

    QList<ClippingOutline> outlines;
    QByteArray bytes;
    if (!readAt(descriptor, 0, qsizetype(std::min<qint64>(size, 64)), &bytes))
        return std::nullopt;
    const qsizetype first = HistoryDocumentReader::clippingsBegin(bytes);
    if (first < 0 || !outlineFile(descriptor, size, &outlines))
        return std::nullopt;
    // What follows the clippings is read whole: a document cut short, or one of another kind or a
    // newer version, is known before any of it is shown.
    const qsizetype last = outlines.last().end;
    if (!readAt(descriptor, last, qsizetype(size - last), &bytes) || !HistoryDocumentReader::readEnd(bytes, &page.document)
        || page.document.magic != HistorySnapshot::Magic || page.document.version > HistorySnapshot::Version)
        return std::nullopt;

    page.clippings = outlines.size();
    if (!choosePage(descriptor, outlines, first, count, &page))
        return std::nullopt;
    // The limit trims from the Keep items-th row on as each clipping goes in: a row with fewer above
    // it than that at the end never had more.
    if (keepItems >= 1 && !page.indexes.isEmpty()) {
        const qsizetype last = *std::max_element(page.indexes.cbegin(), page.indexes.cend(), [&outlines](qsizetype a, qsizetype b) {
            return comesBefore(outlines, a, b);
        });
        qsizetype above = 0;
        for (qsizetype index = 0; index < outlines.size(); ++index)
            above += comesBefore(outlines, index, last) ? 1 : 0;
        if (above >= keepItems - 1)
            return std::nullopt;
    }
    // Written meanwhile by another program, the page may stand for neither version.
    if (!SafeFile::versionOf(descriptor).looksLike(page.version))
        return std::nullopt;
    return page;
}
