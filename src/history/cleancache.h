#pragma once

#include <QDateTime>
#include <QRunnable>
#include <QSet>
#include <QStringList>

// Deletes the image folders that no clipping refers to any more, and the files in the others that
// their clipping no longer names (the picture before an edit, or before one from another computer).
class CleanCache : public QRunnable
{
public:
    // ids: the folder names still in use (clipping ids with braces); files: the files in use, as
    // "{id}/file name". A folder none of files is in is kept whole.
    explicit CleanCache(const QStringList &ids, const QStringList &files = {});

    void run() override;

private:
    static void removeUnnamedFiles(const QString &folder, const QSet<QString> &names, const QDateTime &recent);

    QStringList m_ids;
    QStringList m_files;
    // The image cache of the mode the list was taken in.
    QString m_folder;
    // When the id list was taken: a folder written since may belong to a clipping the list misses.
    QDateTime m_snapshotTime;
};
