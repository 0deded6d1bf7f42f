#include "sync/takenversions.h"

#include "common/isyncmerge.h"
#include "common/safefile.h"
#include "sync/synclogging.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString recordsPathOf(const ISyncMerge *document)
{
    const QString path = document->documentPath();
    if (path.isEmpty())
        return QString();
    const QFileInfo file(path);
    return file.absolutePath() + "/Synced" + file.fileName();
}

} // namespace

namespace TakenVersions {

void load(ISyncMerge *document)
{
    const QString path = recordsPathOf(document);
    if (path.isEmpty() || path == document->takenVersionsFile)
        return;
    document->takenVersionsFile = path;
    document->takenVersions.clear();
    QByteArray bytes;
    // Records that do not read only cost merges of versions taken in already.
    if (SafeFile::read(path, &bytes) != SafeFile::ReadResult::Read)
        return;
    const QJsonArray ids = QJsonDocument::fromJson(bytes).object().value("versions").toArray();
    for (const QJsonValue &id : ids) {
        if (id.isString() && !id.toString().isEmpty())
            document->takenVersions.insert(id.toString());
    }
}

bool contains(const ISyncMerge *document, const QString &id)
{
    return id == document->lastDownloadId || document->takenVersions.contains(id);
}

void add(ISyncMerge *document, const QStringList &ids, const QSet<QString> &listed)
{
    const qsizetype before = document->takenVersions.size();
    for (const QString &id : ids) {
        if (!id.isEmpty())
            document->takenVersions.insert(id);
    }
    if (document->takenVersions.size() == before)
        return;
    if (document->takenVersions.size() > MaxRemembered)
        document->takenVersions.intersect(listed);
    if (document->takenVersionsFile.isEmpty())
        return;
    QStringList sorted = document->takenVersions.values();
    sorted.sort();
    const QJsonObject records{{"versions", QJsonArray::fromStringList(sorted)}};
    QString error;
    if (!SafeFile::writeDocument(document->takenVersionsFile, QJsonDocument(records).toJson(QJsonDocument::Compact), &error))
        qCWarning(lcSync) << "Unable to write" << document->takenVersionsFile << error;
}

} // namespace TakenVersions
