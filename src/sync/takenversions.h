#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class ISyncMerge;

// Which remote versions of a document this computer has taken in: merged, found equal to it, or
// stored from it. Every other version is merged once, not only the newest, since a newer version
// need not hold it (another computer may have stored it moments before). Kept beside the document,
// in "Synced" + its file name, so that after a restart only what came meanwhile is merged.
namespace TakenVersions {

// Beyond so many ids per document, those no longer listed are forgotten; a store keeps far fewer
// versions.
constexpr int MaxRemembered = 200;

// Reads the document's records, unless they were read from where the document is kept now.
void load(ISyncMerge *document);
bool contains(const ISyncMerge *document, const QString &id);
// Remembers the versions, and writes the records when the document has a file. listed: the ids the
// store lists now.
void add(ISyncMerge *document, const QStringList &ids, const QSet<QString> &listed);

} // namespace TakenVersions
