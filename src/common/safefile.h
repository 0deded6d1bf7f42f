#pragma once

#include <QByteArray>
#include <QString>

class QFile;
class QImage;

// Checked, atomic replacement of a data file: the bytes go to path + "-tmp", every byte is checked,
// flushed and synced, and only then is the temporary file renamed over the old one. A failure at any
// step leaves the old file exactly as it was and reports the step in error.
namespace SafeFile {

// No data document is read or written beyond this size; a larger one is refused before any memory
// is taken for it, and one that would be larger is never written, so what is written reads back.
constexpr qint64 MaxDocumentSize = qint64(256) * 1024 * 1024;

// The history grows with its settings (millions of clippings, texts of megabytes): the program keeps
// its history file within HistoryCapacity, the oldest clippings giving way to new copies, and reads,
// writes and syncs a history document up to MaxHistorySize, well above, so that one another computer
// or a merge made a little larger still loads; only one beyond that is refused unread. Below 2 GiB,
// which lengths of 32 bits (Qt's JSON reader, a compressed sync document's header) still hold.
constexpr qint64 HistoryCapacity = qint64(1024) * 1024 * 1024;
constexpr qint64 MaxHistorySize = qint64(2047) * 1024 * 1024;

// A data file as this program last read or wrote it: whether it existed and, if so, what tells its
// version from another without reading it (where it lies, its size and time of writing) and a hash
// of its bytes, which tells a version that only looks new from one with other content.
struct FileVersion
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNsecs = 0;
    size_t hash = 0;

    // Whether the file on disk shows the same identity, size and time (the hash aside).
    bool looksLike(const FileVersion &other) const;
};

// The file at path as it is now, a link followed, without its hash; anything but a regular file
// there reads as none.
FileVersion versionOf(const QString &path);
// The same of an open file.
FileVersion versionOf(int descriptor);
// The hash FileVersion keeps of a file's bytes.
size_t contentHash(const QByteArray &bytes);
// Whether the file at path is another than known, by another writer: a file there that this program
// did not read or write, or one with other bytes. A file gone is no other version.
bool replacedSince(const QString &path, const FileVersion &known);

// What write() does when the path is a symbolic link: replace the link by the new file (for files
// the program alone names, such as the image cache), or replace the file the link leads to and keep
// the link (for the data files a user may have linked elsewhere on purpose).
enum class Links { Replace, WriteThrough };

// openFailed tells apart the one failure that leaves nothing behind: the temporary file could not
// even be opened (a read-only or missing folder). A file or link already at the temporary name is
// removed, never written through. written, when given, gets the version of the file written.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr, bool *openFailed = nullptr,
           Links links = Links::Replace, FileVersion *written = nullptr);

// write() for a data document: refuses bytes a load would refuse as too large.
bool writeDocument(const QString &path, const QByteArray &bytes, QString *error = nullptr, bool *openFailed = nullptr,
                   Links links = Links::Replace, qint64 limit = MaxDocumentSize, FileVersion *written = nullptr);

// Copies a file by the same checked steps; fails when target already exists. Only a regular file
// is copied: a pipe or device in its place is refused without waiting on it.
bool copy(const QString &source, const QString &target, QString *error = nullptr);

// Writes every byte to an open descriptor, syncs it and, for a regular file, checks that the file
// holds exactly that many bytes. The checked step under write() and copy().
bool writeAll(int descriptor, const QByteArray &bytes, QString *error = nullptr);

// Opens an existing regular file for reading, without waiting: a pipe in its place would block
// open() until a writer came, and a device could be read for ever. A link is followed.
bool openForReading(QFile *file, QString *error = nullptr);

// Reads size bytes at offset of an open file into into; false when the file ends before or
// cannot be read.
bool readAt(int descriptor, qint64 offset, char *into, qsizetype size);

// Reads a picture from a regular file only (see openForReading); null when it cannot be read.
QImage readImage(const QString &path, QString *error = nullptr);

// Whether two regular files hold the same bytes.
bool sameContent(const QString &path, const QString &otherPath);

// The name of the temporary file write() goes through.
QString temporaryPath(const QString &path);

enum class ReadResult { Read, Missing, Unreadable, TooLarge };

// Reads a whole data file into memory. One larger than limit is refused before it is read
// (TooLarge). A file seen to change while it is read (another program rewriting it in place) is
// read again; version, when given, gets the version read.
ReadResult read(const QString &path, QByteArray *bytes, QString *error = nullptr, qint64 limit = MaxDocumentSize,
                FileVersion *version = nullptr);

// How many copies of one file kept aside under a bounded word stay beside it: the newest.
constexpr int KeptAsideCopies = 3;

// Whether keepAside() copies the file, or gives it a second name (a hard link, which takes no room;
// the file a link leads to, when path is one) for a write that replaces it at once and so leaves
// the old version under that name alone.
enum class Aside { Copy, Link };

// Whether keepAside() leaves every copy under the word, or only the newest KeptAsideCopies: a copy
// the user was told of stays, while versions another program keeps bringing would fill the disk.
enum class Kept { Every, Newest };

// Keeps a data file that does not load under a dated ".broken" name beside it (or another word
// than "broken"), so a later save cannot destroy it. Returns that name, or an empty text when the
// file could be kept in no way (the caller must then never save over it). A file too large to read,
// or one the disk has no room for a copy of, is renamed, not copied. removed, when given, gets how
// many older copies went.
QString keepAside(const QString &path, const QString &word = QStringLiteral("broken"), Aside aside = Aside::Copy,
                  Kept kept = Kept::Every, int *removed = nullptr);

// Deletes a folder and everything in it without following a symbolic link anywhere: a link in its
// place, or inside it, is removed as a link and whatever it points to stays.
bool removeFolder(const QString &path);

} // namespace SafeFile
