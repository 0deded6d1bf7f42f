#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The times of removals as Utils::storedTime() writes a local time, with the local offset looked up
// once for each quarter of an hour they fall in: a look-up costs microseconds, and a trim of a long
// history leaves thousands of removals to write. One instance per thread.
class RemovalTimes
{
public:
    QString text(qint64 msecs);

private:
    QHash<qint64, std::optional<int>> m_offsets;
};
