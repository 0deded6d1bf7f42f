#include "history/historyfilereading.h"

#include "common/utils.h"
#include "history/newestpage.h"

#include <memory>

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
        }, stop.get(), keepItems);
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
                                                        const std::atomic<bool> *stop, int keepItems)
{
    const auto stopped = [stop] { return stop && *stop; };
    std::optional<Outcome> page;
    if (firstPage && firstPageFromSize >= 0 && SafeFile::versionOf(path).size >= firstPageFromSize)
        page = readFirstPage(path, keepItems);
    const bool pageGiven = page.has_value();
    if (firstPage)
        firstPage(page ? &*page : nullptr);

    Outcome outcome;
    outcome.path = path;
    QByteArray bytes;
    outcome.read = SafeFile::read(path, &bytes, &outcome.readError, SafeFile::MaxDocumentSize, &outcome.version);
    outcome.size = bytes.size();
    if (outcome.read != SafeFile::ReadResult::Read || stopped())
        return outcome;
    outcome.parsed = HistoryDocumentReader::read(bytes, &outcome.document, &outcome.parseError);
    bytes = QByteArray();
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
