#pragma once

#include <QDateTime>
#include <QUuid>

class QStandardItem;

// What decides between two copies of one group or snippet, computed alike on every computer from
// what the snippet file keeps: the second of the last change in UTC, then the content. A copy held
// in memory knows its time to the millisecond, the file and the other computers only to the second.
namespace SnippetRule {

// The second since the epoch (UTC) the time falls in; an invalid time is older than any.
qint64 secondOf(const QDateTime &time);
// Whether a copy of a snippet replaces the current one of its id: the later change to the second
// wins; in one second the larger text, title, keyword and hotkey, the hidden one, and last the
// larger id of the group it is in. Equal copies keep the current one.
bool snippetReplaces(const QStandardItem *copy, const QUuid &copyGroup, const QStandardItem *current,
                     const QUuid &currentGroup);
// The same for groups: the later change to the second, then the larger title, then the larger id.
bool groupReplaces(const QStandardItem *copy, const QStandardItem *current);
// Whether a removal outweighs a copy last changed at the time: a removal of the same second does,
// and one of unknown time always does.
bool removalHolds(const QDateTime &removal, const QDateTime &changed);
// When a change made now to an item last changed at last is recorded: now, unless last is in this
// second or later, then the second after it, so that every computer takes the change.
QDateTime changeAfter(const QDateTime &last, const QDateTime &now);
// The time of the sample snippets, the same on every computer and older than any change to them.
QDateTime sampleTime();

} // namespace SnippetRule
