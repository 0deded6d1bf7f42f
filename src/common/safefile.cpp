#include "common/safefile.h"

#include "common/slicedwork.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The reasons below end up in the user's save warnings, so they speak the user's language.
class Reason
{
    Q_DECLARE_TR_FUNCTIONS(SafeFile)
};

// As many links as the kernel follows before it gives up with ELOOP.
const int MaxLinkHops = 40;
const qint64 CopyChunk = 1024 * 1024;
// A large file is read in slices of at least this size side by side: one thread alone spends most
// of its time faulting in the fresh pages of the buffer.
const qint64 ReadSlice = 4 * 1024 * 1024;
// How often a file rewritten while it is read is read again before the read gives up.
const int ReadAttempts = 3;
// A copy kept aside leaves at least this much room, and as much as it takes, on its disk.
const qint64 RoomToSpare = qint64(256) * 1024 * 1024;

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString systemError(int code = errno)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The file a write replaces: a link is followed to its last target, so the link itself stays.
bool resolveLinks(const QString &path, QString *target, QString *error)
{
    QString current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink()) {
            *target = current;
            return true;
        }
        current = info.symLinkTarget();
    }
    return fail(error, Reason::tr("%1 is a chain of too many symbolic links").arg(path));
}

SafeFile::FileVersion versionOfStatus(const struct stat &status)
{
    SafeFile::FileVersion version;
    version.exists = true;
    version.device = quint64(status.st_dev);
    version.inode = quint64(status.st_ino);
    version.size = qint64(status.st_size);
    version.modifiedNsecs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return version;
}

bool writeBytes(int descriptor, const char *data, qint64 size, QString *error)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::write(descriptor, data + done, size_t(size - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(error, Reason::tr("stopped after %1 of %2 bytes: %3").arg(done).arg(size).arg(systemError()));
        }
        done += written;
    }
    return true;
}

// A full disk can show only at the sync, and some file systems report a short file as written.
bool finish(int descriptor, qint64 expected, QString *error)
{
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        return fail(error, Reason::tr("syncing failed: %1").arg(systemError()));
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return fail(error, Reason::tr("checking the size failed: %1").arg(systemError()));
    if (S_ISREG(status.st_mode) && qint64(status.st_size) != expected)
        return fail(error, Reason::tr("the file holds %1 of %2 bytes").arg(qint64(status.st_size)).arg(expected));
    return true;
}

// The temporary file is always new: a file or link left at its name is removed, never written
// through, so nothing planted there can redirect the write.
int openTemporary(const QString &tmpPath, QString *error)
{
    const QByteArray name = native(tmpPath);
    struct stat status;
    if (::lstat(name.constData(), &status) == 0 && !S_ISDIR(status.st_mode))
        ::unlink(name.constData());
    // Private whatever the umask: what the program writes is the user's alone.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        fail(error, Reason::tr("%1 cannot be opened for writing: %2").arg(tmpPath, systemError()));
    else
        ::fchmod(descriptor, 0600);
    return descriptor;
}

// Closes the written temporary file and renames it over target; removes it on any failure. written,
// when given, gets the file's version but its hash; the rename keeps it.
bool commit(int descriptor, const QString &tmpPath, const QString &target, QString *error,
            SafeFile::FileVersion *written = nullptr)
{
    const QByteArray tmpName = native(tmpPath);
    struct stat status;
    if (written && ::fstat(descriptor, &status) == 0)
        *written = versionOfStatus(status);
    if (::close(descriptor) != 0) {
        const QString reason = systemError();
        ::unlink(tmpName.constData());
        return fail(error, Reason::tr("Closing %1 failed: %2").arg(tmpPath, reason));
    }
    // QFile::rename refuses an existing target; the POSIX rename replaces it atomically.
    if (::rename(tmpName.constData(), native(target).constData()) != 0) {
        const QString reason = systemError();
        ::unlink(tmpName.constData());
        return fail(error, Reason::tr("Renaming %1 to %2 failed: %3").arg(tmpPath, target, reason));
    }
    // Make the rename itself durable; the data is safe either way, so a failure here is not an error.
    const int folder = ::open(native(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// The size of a regular file (a link followed), or -1 for anything else: a pipe or a device is
// never opened to be copied.
qint64 regularFileSize(const QString &path)
{
    struct stat status;
    if (::stat(native(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return qint64(status.st_size);
}

// Whether a folder's file system keeps room to spare after size bytes more: a copy never fills it.
bool hasRoomFor(const QString &folder, qint64 size)
{
    struct statvfs status;
    if (::statvfs(native(folder).constData(), &status) != 0)
        return false;
    const qint64 free = qint64(status.f_bavail) * qint64(status.f_frsize);
    return free - size >= std::max(RoomToSpare, size);
}

// The copies of path kept aside under word (named "<path>.yyyyMMdd-hhmmss[-n].<word>"), oldest
// first: by their time and number, with the file each is.
QList<std::pair<std::pair<QString, int>, QString>> copiesKeptAside(const QString &path, const QString &word)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + ".";
    const QString suffix = "." + word;
    static const QRegularExpression stamped(QStringLiteral("^(\\d{8}-\\d{6})(?:-(\\d+))?$"));
    QList<std::pair<std::pair<QString, int>, QString>> copies;
    const QFileInfoList found = QDir(file.absolutePath()).entryInfoList({prefix + "*" + suffix},
                                                                        QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo &copy : found) {
        const QString name = copy.fileName();
        const QRegularExpressionMatch match = stamped.match(name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()));
        if (match.hasMatch())
            copies.append({{match.captured(1), match.captured(2).toInt()}, copy.absoluteFilePath()});
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// The number of the last copy of path kept aside under word at stamp, 0 for the one without a
// number, or -1 when there is none.
int lastCopyNumber(const QString &path, const QString &stamp, const QString &word)
{
    int last = -1;
    for (const auto &[key, file] : copiesKeptAside(path, word)) {
        if (key.first == stamp)
            last = std::max(last, key.second);
    }
    return last;
}

// Removes all but the newest SafeFile::KeptAsideCopies copies of path kept aside under word; how
// many went. A link among them goes as a link.
int removeOlderCopies(const QString &path, const QString &word)
{
    const QList<std::pair<std::pair<QString, int>, QString>> copies = copiesKeptAside(path, word);
    int removed = 0;
    for (qsizetype i = 0; i + SafeFile::KeptAsideCopies < copies.size(); ++i)
        removed += ::unlink(native(copies[i].second).constData()) == 0 ? 1 : 0;
    return removed;
}

bool abandon(int descriptor, const QString &tmpPath, QString *error, const QString &text)
{
    ::close(descriptor);
    ::unlink(native(tmpPath).constData());
    return fail(error, text);
}

} // namespace

namespace SafeFile {

QString temporaryPath(const QString &path)
{
    return path + "-tmp";
}

bool writeAll(int descriptor, const QByteArray &bytes, QString *error)
{
    return writeBytes(descriptor, bytes.constData(), bytes.size(), error) && finish(descriptor, bytes.size(), error);
}

bool write(const QString &path, const QByteArray &bytes, QString *error, bool *openFailed, Links links,
           FileVersion *written)
{
    if (openFailed)
        *openFailed = false;
    if (bytes.isEmpty())
        return fail(error, Reason::tr("Refusing to replace %1 with empty content.").arg(path));

    QString target = path;
    if (links == Links::WriteThrough && !resolveLinks(path, &target, error))
        return false;
    const QString tmpPath = temporaryPath(target);
    const int descriptor = openTemporary(tmpPath, error);
    if (descriptor < 0) {
        if (openFailed)
            *openFailed = true;
        return false;
    }
    QString reason;
    if (!writeAll(descriptor, bytes, &reason))
        return abandon(descriptor, tmpPath, error, Reason::tr("Writing %1 failed: %2").arg(tmpPath, reason));
    if (!commit(descriptor, tmpPath, target, error, written))
        return false;
    if (written)
        written->hash = contentHash(bytes);
    return true;
}

bool writeDocument(const QString &path, const QByteArray &bytes, QString *error, bool *openFailed, Links links,
                   qint64 limit, FileVersion *written)
{
    if (qint64(bytes.size()) > limit) {
        if (openFailed)
            *openFailed = false;
        return fail(error, Reason::tr("%1 would have %2 bytes, more than the %3 a data file may have")
                               .arg(path, QString::number(bytes.size()), QString::number(limit)));
    }
    return write(path, bytes, error, openFailed, links, written);
}

bool copy(const QString &source, const QString &target, QString *error)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return fail(error, Reason::tr("%1 already exists").arg(target));
    QFile in(source);
    if (!openForReading(&in, error))
        return false;

    const QString tmpPath = temporaryPath(target);
    const int descriptor = openTemporary(tmpPath, error);
    if (descriptor < 0)
        return false;
    qint64 total = 0;
    QByteArray chunk;
    while (!(chunk = in.read(CopyChunk)).isEmpty()) {
        QString reason;
        if (!writeBytes(descriptor, chunk.constData(), chunk.size(), &reason))
            return abandon(descriptor, tmpPath, error, Reason::tr("Writing %1 failed: %2").arg(tmpPath, reason));
        total += chunk.size();
    }
    QString reason;
    if (in.error() != QFileDevice::NoError)
        return abandon(descriptor, tmpPath, error, Reason::tr("Reading %1 failed: %2").arg(source, in.errorString()));
    if (!finish(descriptor, total, &reason))
        return abandon(descriptor, tmpPath, error, Reason::tr("Writing %1 failed: %2").arg(tmpPath, reason));
    return commit(descriptor, tmpPath, target, error);
}

bool openForReading(QFile *file, QString *error)
{
    const QString path = file->fileName();
    // Without O_NONBLOCK, open() of a pipe waits for a writer, for ever.
    const int descriptor = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return fail(error, Reason::tr("%1 cannot be opened for reading: %2").arg(path, systemError()));
    // A device or pipe in the file's place could be read for ever.
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return fail(error, Reason::tr("%1 is not a regular file").arg(path));
    }
    // Reading a regular file never waits; the flag was for the open alone.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return fail(error, Reason::tr("%1 cannot be opened for reading: %2").arg(path, file->errorString()));
    }
    return true;
}

QImage readImage(const QString &path, QString *error)
{
    QFile file(path);
    if (!openForReading(&file, error))
        return QImage();
    QImageReader reader(&file);
    const QImage image = reader.read();
    if (image.isNull())
        fail(error, reader.errorString());
    return image;
}

bool sameContent(const QString &path, const QString &otherPath)
{
    // Files of other sizes, the most of them, are told apart without being opened.
    const qint64 size = regularFileSize(path);
    if (size < 0 || size != regularFileSize(otherPath))
        return false;
    QFile one(path);
    QFile other(otherPath);
    if (!openForReading(&one) || !openForReading(&other))
        return false;
    for (;;) {
        const QByteArray chunk = one.read(CopyChunk);
        if (chunk != other.read(CopyChunk))
            return false;
        if (chunk.isEmpty())
            return one.error() == QFileDevice::NoError && other.error() == QFileDevice::NoError;
    }
}

namespace {

ReadResult tooLarge(const QString &path, qint64 size, qint64 limit, QString *error)
{
    fail(error, Reason::tr("%1 has %2 bytes, more than the %3 a data file may have")
                    .arg(path, QString::number(size), QString::number(limit)));
    return ReadResult::TooLarge;
}

// Opens path for reading a whole data file.
ReadResult openDocument(QFile *file, QString *error, qint64 limit)
{
    const QString path = file->fileName();
    // A link whose target is missing is a missing file too: the first save writes through it.
    if (!QFileInfo::exists(path)) {
        fail(error, Reason::tr("%1 does not exist").arg(path));
        return ReadResult::Missing;
    }
    if (!openForReading(file, error))
        return ReadResult::Unreadable;
    const qint64 fileSize = file->size();
    if (fileSize > limit)
        return tooLarge(path, fileSize, limit, error);
    return ReadResult::Read;
}

// Reads the whole of an open file into bytes; false when it could not be read to its end.
bool readWhole(int descriptor, QByteArray *bytes)
{
    std::atomic<bool> whole = true;
    char *data = bytes->data();
    SlicedWork::run(bytes->size(), ReadSlice, [&](qsizetype begin, qsizetype end) {
        if (whole && !readAt(descriptor, begin, data + begin, end - begin))
            whole = false;
    });
    return whole;
}

} // namespace

ReadResult read(const QString &path, QByteArray *bytes, QString *error, qint64 limit, FileVersion *version)
{
    bytes->clear();
    QFile file(path);
    const ReadResult opened = openDocument(&file, error, limit);
    if (version)
        *version = versionOf(path);
    if (opened != ReadResult::Read)
        return opened;
    const int descriptor = file.handle();
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        const FileVersion before = versionOf(descriptor);
        if (!before.exists)
            break;
        if (before.size > limit)
            return tooLarge(path, before.size, limit, error);
        bytes->resize(qsizetype(before.size));
        const bool whole = readWhole(descriptor, bytes);
        // Another program rewrote the file in place meanwhile: what was read may mix two versions.
        if (whole && versionOf(descriptor).looksLike(before)) {
            if (version) {
                *version = before;
                version->hash = contentHash(*bytes);
            }
            return ReadResult::Read;
        }
    }
    bytes->clear();
    fail(error, Reason::tr("Reading %1 failed: it kept changing while it was read").arg(path));
    return ReadResult::Unreadable;
}

bool FileVersion::looksLike(const FileVersion &other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && modifiedNsecs == other.modifiedNsecs;
}

FileVersion versionOf(const QString &path)
{
    struct stat status;
    if (::stat(native(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileVersion();
    return versionOfStatus(status);
}

FileVersion versionOf(int descriptor)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return FileVersion();
    return versionOfStatus(status);
}

bool readAt(int descriptor, qint64 offset, char *into, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::pread(descriptor, into + done, size_t(size - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

size_t contentHash(const QByteArray &bytes)
{
    return qHash(QByteArrayView(bytes));
}

bool replacedSince(const QString &path, const FileVersion &known)
{
    const FileVersion now = versionOf(path);
    if (!now.exists || (known.exists && now.looksLike(known)))
        return false;
    if (!known.exists)
        return true;
    // Copied back or touched, a file may look new and still hold what was known.
    QByteArray bytes;
    if (read(path, &bytes) != ReadResult::Read)
        return true;
    return contentHash(bytes) != known.hash;
}

QString keepAside(const QString &path, const QString &word, Aside how, Kept kept, int *removed)
{
    if (removed)
        *removed = 0;
    // A file a link leads to is kept beside itself, and the link is written through.
    QString source = path;
    if (how == Aside::Link && !resolveLinks(path, &source, nullptr))
        return QString();
    // Numbered past those of the same second still there, so the newest sorts last.
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    const auto numbered = [&](int n) { return source + "." + stamp + (n > 0 ? "-" + QString::number(n) : QString()) + "." + word; };
    int n = lastCopyNumber(source, stamp, word) + 1;
    QString aside = numbered(n);
    while (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
        aside = numbered(++n);

    // A copy leaves the file in place until a save replaces it; an unreadable file, one too large
    // to copy sensibly, or one the disk has no room for, can only be renamed.
    const qint64 size = regularFileSize(source);
    const bool copyable = how == Aside::Copy && size >= 0 && size <= MaxDocumentSize
        && hasRoomFor(QFileInfo(source).absolutePath(), size);
    const bool linked = how == Aside::Link && ::link(native(source).constData(), native(aside).constData()) == 0;
    if (!linked && !(copyable && QFile::copy(source, aside)) && !QFile::rename(source, aside))
        return QString();
    const int gone = kept == Kept::Newest ? removeOlderCopies(source, word) : 0;
    if (removed)
        *removed = gone;
    return aside;
}

bool removeFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    // Links inside are removed as links by removeRecursively.
    return QDir(path).removeRecursively();
}

} // namespace SafeFile
