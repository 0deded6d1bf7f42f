#include "history/mergelog.h"

#include "logging/synclog.h"

namespace MergeLog {

void write(const QString &line)
{
    SyncLog::add(QLatin1String("Merge clippings: ") + line);
}

QString shortName(const QString &text)
{
    QString name = text.left(50);
    name.remove('\n');
    return name;
}

QString added(const QString &text, int position)
{
    return QLatin1String("Item '") + shortName(text) + QLatin1String("' added at position ") + QString::number(position);
}

QString alreadyIn(const QString &text, int position)
{
    return QLatin1String("The item '") + shortName(text) + QLatin1String("' is already in the history (pos ")
        + QString::number(position) + QLatin1String(")");
}

QString newer(const QString &text, const QString &time, const QString &rowTime)
{
    return QLatin1String("The added item '") + shortName(text) + QLatin1String("' is newer so adding it again to the model (")
        + time + QLatin1String(" vs ") + rowTime + QLatin1String(")");
}

QString removing(const QString &text)
{
    return QLatin1String("Removing '") + shortName(text) + QLatin1String("' from the history");
}

QString removingMore(qsizetype count, const QString &last)
{
    return QLatin1String("Removing ") + QString::number(count) + QLatin1String(" more clippings from the history, down to '")
        + shortName(last) + QLatin1String("'");
}

} // namespace MergeLog
