#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>

// The numbers of these enumerations are stored, passed between the engine and its targets and
// written to the logs, so they never change.

// The synchronised documents.
enum class SyncFile : int {
    History = 0,
    Snippets = 1,
};

enum SyncDirection : int {
    // Merge local and remote; store the result when it changed.
    BothWays = 0,
    // The remote copy replaces the local one; never upload.
    FromServer = 1,
    // The local copy replaces the remote one; never download a document.
    ToServer = 2,
};

// What the sync engine expects of a synchronised document.
class ISyncMerge
{
public:
    virtual ~ISyncMerge() = default;

    // Lower-case hexadecimal SHA-256 of the document as it would be stored remotely.
    virtual QString hash() = 0;

    // Takes the remote document (plain JSON, empty when there is none or it is not needed) into
    // the model as the direction asks, appends the merged document to result and saves it locally
    // without queueing another sync. True when result differs from online; false and an empty
    // result when online cannot be read.
    virtual bool merge(QByteArray online, QByteArray &result, SyncDirection direction) = 0;

    // The same merge, told through ended (result, whether it differs from online, and whether the
    // merged document is saved locally) once it is done: a long document works it out meanwhile, a
    // part at a time, and the window answers. ended is called on this thread, at once or later,
    // exactly once, unless the document goes first.
    using MergeEnded = std::function<void(QByteArray result, bool changed, bool saved)>;
    virtual void mergeLater(QByteArray online, SyncDirection direction, MergeEnded ended)
    {
        QByteArray result;
        const bool changed = merge(std::move(online), result, direction);
        ended(std::move(result), changed, true);
    }

    // The work of hash(), taken now and done on any thread: a long document is hashed off the
    // window's thread.
    virtual std::function<QString()> hashWork()
    {
        return [hash = hash()] { return hash; };
    }

    // Whether the document is still coming in from its file. Every change to it ends the load
    // first, and the document tells the engine when the load ends (ISync::loaded); until then the
    // engine starts no merge of it, which would have to take in the rest at once.
    virtual bool isLoading() const { return false; }

    // The file the document is kept in; beside it the engine keeps what it must remember of the
    // document's sync between runs. Empty for a document without a file: that lasts as long as the
    // object.
    virtual QString documentPath() const { return QString(); }

    // The online id of the remote version this document last merged or stored. Only the engine
    // reads and writes it.
    QString lastDownloadId;
    // The online ids of the remote versions this document has taken in (merged, found equal to it,
    // or stored from it), and the file they were read from. Only the engine reads and writes them.
    QSet<QString> takenVersions;
    QString takenVersionsFile;
};
