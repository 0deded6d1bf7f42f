#include "history/storedtime.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>

#include <limits>
#include <mutex>

namespace {

const qint64 MsecsPerDay = 86400000;
// The Julian day of 1970-01-01.
const qint64 EpochJulianDay = 2440588;
const int Unsteady = std::numeric_limits<int>::min();

template<typename Char>
int number(const Char *text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = char16_t(text[i]);
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int offsetAt(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime).offsetFromUtc();
}

// The local offset from UTC, in seconds, that holds for every wall time of this hour, or Unsteady
// when an offset change lies within or next to the hour. Asked once per hour of the history, from
// the threads that read a history file side by side.
int steadyOffset(const QDate &date, int hour)
{
    static std::mutex lock;
    static QHash<qint64, int> cache;
    // Clippings come in order of time: most ask for the hour the one before asked for.
    thread_local qint64 lastKey = -1;
    thread_local int lastOffset = Unsteady;
    const qint64 key = date.toJulianDay() * 24 + hour;
    if (key == lastKey)
        return lastOffset;
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        lastKey = key;
        lastOffset = *found;
        return *found;
    }

    int result = Unsteady;
    const QDateTime start(date, QTime(hour, 0, 0), Qt::LocalTime);
    const QDateTime end(date, QTime(hour, 59, 59), Qt::LocalTime);
    if (start.isValid() && end.isValid() && start.time() == QTime(hour, 0, 0) && end.time() == QTime(hour, 59, 59)) {
        const int offset = start.offsetFromUtc();
        const qint64 first = start.toMSecsSinceEpoch();
        const qint64 last = end.toMSecsSinceEpoch();
        if (end.offsetFromUtc() == offset && offsetAt(first - 3600 * 1000) == offset
            && offsetAt(last + 3600 * 1000) == offset && last - first == 3599 * 1000)
            result = offset;
    }
    cache.insert(key, result);
    lastKey = key;
    lastOffset = result;
    return result;
}

// The offset of a time written with one ("Z", "+hh:mm", "-hh:mm" after the seconds), in seconds;
// Unsteady when the text has none of these forms.
template<typename Char>
int writtenOffset(const Char *c, qsizetype size)
{
    if (size == 20 && c[19] == 'Z')
        return 0;
    if (size != 25 || (c[19] != '+' && c[19] != '-') || c[22] != ':')
        return Unsteady;
    const int hours = number(c + 20, 2);
    const int minutes = number(c + 23, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return Unsteady;
    const int offset = hours * 3600 + minutes * 60;
    return c[19] == '-' ? -offset : offset;
}

template<typename Char>
bool readTime(const Char *c, qsizetype size, qint64 *msecs, int *offset)
{
    if (size < 19 || c[4] != '-' || c[7] != '-' || c[10] != 'T' || c[13] != ':' || c[16] != ':')
        return false;
    const int year = number(c, 4);
    const int month = number(c + 5, 2);
    const int day = number(c + 8, 2);
    const int hour = number(c + 11, 2);
    const int minute = number(c + 14, 2);
    const int second = number(c + 17, 2);
    if (year <= 0 || !QDate::isValid(year, month, day) || hour < 0 || hour >= 24 || minute < 0 || minute >= 60
        || second < 0 || second >= 60)
        return false;
    const QDate date(year, month, day);
    *offset = size == 19 ? steadyOffset(date, hour) : writtenOffset(c, size);
    if (*offset == Unsteady || *offset % 60 != 0)
        return false;
    *msecs = (date.toJulianDay() - EpochJulianDay) * MsecsPerDay + (hour * 3600 + minute * 60 + second - *offset) * qint64(1000);
    return true;
}

} // namespace

namespace StoredTime {

bool read(QStringView text, qint64 *msecs, int *offset)
{
    return readTime(text.utf16(), text.size(), msecs, offset);
}

bool read(QByteArrayView text, qint64 *msecs, int *offset)
{
    return readTime(text.data(), text.size(), msecs, offset);
}

qint64 msecsOf(QByteArrayView text)
{
    qint64 msecs = 0;
    int offset = 0;
    if (read(text, &msecs, &offset))
        return msecs;
    const QDateTime time = QDateTime::fromString(QString::fromUtf8(text), Qt::ISODate);
    return time.isValid() ? time.toMSecsSinceEpoch() : Invalid;
}

} // namespace StoredTime
