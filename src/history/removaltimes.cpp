#include "history/removaltimes.h"

#include "common/utils.h"

#include <QDateTime>

namespace {

const qint64 QuarterMsecs = 15 * 60 * 1000;

} // namespace

QString RemovalTimes::text(qint64 msecs)
{
    const qint64 quarter = msecs >= 0 ? msecs / QuarterMsecs : -((-msecs + QuarterMsecs - 1) / QuarterMsecs);
    auto offset = m_offsets.constFind(quarter);
    if (offset == m_offsets.cend()) {
        // No time zone changes its offset twice within a quarter of an hour.
        const int first = QDateTime::fromMSecsSinceEpoch(quarter * QuarterMsecs).offsetFromUtc();
        const int last = QDateTime::fromMSecsSinceEpoch((quarter + 1) * QuarterMsecs - 1).offsetFromUtc();
        offset = m_offsets.insert(quarter, first == last ? std::optional<int>(first) : std::nullopt);
    }
    if (!*offset)
        return Utils::storedTime(QDateTime::fromMSecsSinceEpoch(msecs));
    return Utils::storedTime(QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, **offset));
}
