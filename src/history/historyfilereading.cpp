#include "history/historyfilereading.h"

#include "common/utils.h"
#include "history/newestpage.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// The first page of the file at path, or nothing.
std::optional<HistoryFileReading::Outcome> readFirstPage(const QString &path, int keepItems)
{
    std::optional<NewestPage> newest = NewestPage::read(path, HistoryFileReading::FirstPageClippings, keepItems);
    if (!newest)
        return std::nullopt;
    HistoryFileReading::Outcome page;
    page.path = path;
    page.read = SafeFile::ReadResult::Read;
    page.parsed = true;
    page.document = std::move(newest->document);
    page.pageIndexes = std::move(newest->indexes);
    page.documentClippings = newest->clippings;
    page.version = newest->version;
    page.clippings = LoadedClippings(page.document);
    return page;
}

// How often a history file that reads as damaged is read again once it changed.
const int RereadAttempts = 3;
// How long a file is watched once it read as damaged, on the thread that reads it at the start:
// for a change, and then until it is left alone for a moment.
const int SettleMsecs = 300;
const int QuietMsecs = 30;
const int LookMsecs = 10;

// Whether the file at path is no longer the version read, now or within settleMsecs; one that
// changed is then left alone until it has not changed for a moment, within settleMsecs as well.
bool changesAfter(const QString &path, const SafeFile::FileVersion &read, int settleMsecs, const std::atomic<bool> *stop)
{
    const auto look = [] { std::this_thread::sleep_for(std::chrono::milliseconds(LookMsecs)); };
    const QDeadlineTimer deadline(settleMsecs);
    while (SafeFile::versionOf(path).looksLike(read)) {
        if (deadline.hasExpired() || (stop && *stop))
            return false;
        look();
    }
    QDeadlineTimer quiet(std::min<qint64>(QuietMsecs, deadline.remainingTime()));
    for (SafeFile::FileVersion last = SafeFile::versionOf(path); !quiet.hasExpired() && !(stop && *stop);) {
        look();
        const SafeFile::FileVersion now = SafeFile::versionOf(path);
        if (!now.looksLike(last)) {
            last = now;
            quiet.setRemainingTime(std::min<qint64>(QuietMsecs, deadline.remainingTime()));
        }
    }
    return true;
}

} // namespace

void HistoryFileReading::start(const QString &path, qint64 firstPageFromSize)
{
    auto page = std::make_shared<std::promise<std::optional<Outcome>>>();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    Pending &reading = pending();
    reading.path = path;
    reading.stop = stop;
    reading.firstPage = page->get_future();
    const int keepItems = Utils::settings().value("KeepItems").toInt();
    reading.outcome = std::async(std::launch::async, [path, firstPageFromSize, page, stop, keepItems] {
        return readNow(path, firstPageFromSize, [page](Outcome *firstPage) {
            if (firstPage)
                page->set_value(std::move(*firstPage));
            else
                page->set_value(std::nullopt);
        }, stop.get(), keepItems, SettleMsecs);
    });
}

std::optional<HistoryFileReading::Outcome> HistoryFileReading::takeFirstPage(const QString &path)
{
    Pending &reading = pending();
    if (!reading.firstPage.valid() || reading.path != path)
        return std::nullopt;
    return reading.firstPage.get();
}

bool HistoryFileReading::ready(const QString &path)
{
    const Pending &reading = pending();
    return !reading.outcome.valid() || reading.path != path
        || reading.outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<HistoryFileReading::Outcome> HistoryFileReading::take(const QString &path)
{
    Pending &reading = pending();
    if (!reading.outcome.valid())
        return std::nullopt;
    // Not asked for: its clippings are deleted here, on this thread.
    if (reading.firstPage.valid())
        reading.firstPage.get();
    Outcome outcome = reading.outcome.get();
    if (outcome.path != path)
        return std::nullopt;
    return outcome;
}

void HistoryFileReading::cancel()
{
    Pending &reading = pending();
    if (!reading.outcome.valid())
        return;
    *reading.stop = true;
    take(reading.path);
}

HistoryFileReading::Outcome HistoryFileReading::readNow(const QString &path, qint64 firstPageFromSize,
                                                        const std::function<void(Outcome *)> &firstPage,
                                                        const std::atomic<bool> *stop, int keepItems, int settleMsecs)
{
    const auto stopped = [stop] { return stop && *stop; };
    std::optional<Outcome> page;
    if (firstPage && firstPageFromSize >= 0 && SafeFile::versionOf(path).size >= firstPageFromSize)
        page = readFirstPage(path, keepItems);
    const bool pageGiven = page.has_value();
    if (firstPage)
        firstPage(page ? &*page : nullptr);

    Outcome outcome;
    for (int attempt = 0;; ++attempt) {
        outcome = Outcome();
        outcome.path = path;
        QByteArray bytes;
        outcome.read = SafeFile::read(path, &bytes, &outcome.readError, SafeFile::MaxHistorySize, &outcome.version);
        outcome.size = bytes.size();
        if (stopped())
            return outcome;
        if (outcome.read == SafeFile::ReadResult::Read)
            outcome.parsed = HistoryDocumentReader::read(bytes, &outcome.document, &outcome.parseError);
        // Half written by another program that rewrites it in place, the file reads as damaged until
        // it is written whole: only one that stays as it was read is.
        const bool damaged = outcome.read == SafeFile::ReadResult::Unreadable
            || (outcome.read == SafeFile::ReadResult::Read && !outcome.parsed);
        if (!damaged || attempt == RereadAttempts || !changesAfter(path, outcome.version, settleMsecs, stop))
            break;
    }
    if (!outcome.parsed || stopped())
        return outcome;
    outcome.clippings = LoadedClippings(outcome.document, stop);
    if (!stopped())
        outcome.clippings.buildPlan(stop);
    // The rows of a first page are other items: only a whole load can take the lookups.
    if (!pageGiven && !stopped())
        outcome.clippings.buildIndex();
    return outcome;
}

HistoryFileReading::Pending &HistoryFileReading::pending()
{
    static Pending reading;
    return reading;
}
