#include "history/newestpage.h"

#include "common/safefile.h"
#include "common/slicedwork.h"
#include "history/historyindex.h"
#include "history/historysnapshot.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace {

// Each thread reads its slice of the file this many bytes at a time, into a buffer it keeps: a
// buffer as large as the file would cost a page fault for every fresh page of it.
const qsizetype ChunkBytes = 256 * 1024;
// Fewer bytes than this are not worth a thread of their own.
const qsizetype SliceBytes = 4 * 1024 * 1024;
// What is read past a chunk to finish its last clipping; a longer one is read again with more.
const qsizetype TailBytes = 16 * 1024;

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

// The document indexes of the page, in document order: the count newest clippings not removed as
// the history orders them.
QList<qsizetype> newestIndexes(const QList<ClippingOutline> &outlines, qsizetype count)
{
    // Pinned first, newest first, equals in document order: the order the add rules keep.
    const auto before = [&outlines](qsizetype a, qsizetype b) {
        const ClippingOutline &first = outlines[a];
        const ClippingOutline &second = outlines[b];
        if (HistoryIndex::outOfOrder(second.pinned, second.time, first.pinned, first.time))
            return true;
        if (HistoryIndex::outOfOrder(first.pinned, first.time, second.pinned, second.time))
            return false;
        return a < b;
    };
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
    std::sort(live.begin(), live.end());
    return live;
}

// Each clipping begins after the comma that ends the one before.
qsizetype beginOf(const QList<ClippingOutline> &outlines, qsizetype index, qsizetype first)
{
    return index == 0 ? first : outlines[index - 1].end + 1;
}

} // namespace

std::optional<NewestPage> NewestPage::read(const QString &path, qsizetype count)
{
    QFile file(path);
    if (!SafeFile::openForReading(&file))
        return std::nullopt;
    const int descriptor = file.handle();
    NewestPage page;
    page.version = SafeFile::versionOf(descriptor);
    const qint64 size = page.version.size;
    if (!page.version.exists || size > SafeFile::MaxDocumentSize)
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

    page.indexes = newestIndexes(outlines, count);
    page.clippings = outlines.size();
    page.document.clippings.resize(page.indexes.size());
    for (qsizetype i = 0; i < page.indexes.size(); ++i) {
        const qsizetype begin = beginOf(outlines, page.indexes[i], first);
        if (!readAt(descriptor, begin, outlines[page.indexes[i]].end - begin, &bytes)
            || !HistoryDocumentReader::readClipping(bytes, &page.document.clippings[i]))
            return std::nullopt;
    }
    // Written meanwhile by another program, the page may stand for neither version.
    if (!SafeFile::versionOf(descriptor).looksLike(page.version))
        return std::nullopt;
    return page;
}
