#pragma once

#include <QString>
#include <QtGlobal>

// The sync log's lines of the history's add rules ("Merge clippings: ..."), as a clipping added
// alone and a loaded document's clippings write them.
namespace MergeLog {

void write(const QString &line);

// How a line names a clipping by its text.
QString shortName(const QString &text);

QString added(const QString &text, int position);
QString alreadyIn(const QString &text, int position);
QString newer(const QString &text, const QString &time, const QString &rowTime);
QString removing(const QString &text);
// count clippings more than those named went with a trim, the last of them last.
QString removingMore(qsizetype count, const QString &last);

} // namespace MergeLog
