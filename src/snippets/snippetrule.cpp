#include "snippets/snippetrule.h"

#include "history/clippingitem.h"
#include "history/itemrole.h"

#include <QStandardItem>

namespace {

// -1 when a ranks below b, 1 when above, 0 when they tie.
template<typename T>
int compared(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int comparedTexts(const QStandardItem *a, const QStandardItem *b, int role)
{
    const int order = a->data(role).toString().compare(b->data(role).toString());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int comparedSeconds(const QStandardItem *a, const QStandardItem *b)
{
    return compared(SnippetRule::secondOf(a->data(TimeRole).toDateTime()),
                    SnippetRule::secondOf(b->data(TimeRole).toDateTime()));
}

} // namespace

namespace SnippetRule {

qint64 secondOf(const QDateTime &time)
{
    return ClippingItem::secondOf(ClippingItem::toMsecs(time));
}

bool snippetReplaces(const QStandardItem *copy, const QUuid &copyGroup, const QStandardItem *current,
                     const QUuid &currentGroup)
{
    for (const int order : {comparedSeconds(copy, current), comparedTexts(copy, current, TextRole),
                            comparedTexts(copy, current, Qt::DisplayRole), comparedTexts(copy, current, ExpanderRole),
                            comparedTexts(copy, current, HotkeyRole),
                            compared(copy->data(HideRole).toBool(), current->data(HideRole).toBool()),
                            compared(copyGroup, currentGroup)}) {
        if (order != 0)
            return order > 0;
    }
    return false;
}

bool groupReplaces(const QStandardItem *copy, const QStandardItem *current)
{
    for (const int order : {comparedSeconds(copy, current), comparedTexts(copy, current, Qt::DisplayRole),
                            compared(copy->data(IdRole).toUuid(), current->data(IdRole).toUuid())}) {
        if (order != 0)
            return order > 0;
    }
    return false;
}

bool removalHolds(const QDateTime &removal, const QDateTime &changed)
{
    return !removal.isValid() || secondOf(changed) <= secondOf(removal);
}

QDateTime changeAfter(const QDateTime &last, const QDateTime &now)
{
    const qint64 lastSecond = secondOf(last);
    if (!last.isValid() || secondOf(now) > lastSecond)
        return now;
    return QDateTime::fromSecsSinceEpoch(lastSecond + 1);
}

QDateTime sampleTime()
{
    return QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace SnippetRule
