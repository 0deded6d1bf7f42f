#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <limits>

// The times of the history file in the forms it writes them: "yyyy-MM-ddThh:mm:ss" with an offset
// ("Z", "+hh:mm", "-hh:mm"), or, as earlier versions wrote them, in local time without one. Read
// without building a QDateTime, which costs a time zone look-up; callable on any thread.
namespace StoredTime {

// What a text that is no time reads as: before every time.
constexpr qint64 Invalid = std::numeric_limits<qint64>::min();

// The instant, in milliseconds since the epoch, and the offset from UTC in seconds it was read
// with; false for any other text (which QDateTime::fromString(text, Qt::ISODate) reads).
bool read(QStringView text, qint64 *msecs, int *offset);
bool read(QByteArrayView text, qint64 *msecs, int *offset);
// The instant any text stands for as QDateTime::fromString(text, Qt::ISODate) reads it, or Invalid.
qint64 msecsOf(QByteArrayView text);

} // namespace StoredTime
