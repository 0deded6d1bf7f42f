// Sync: merging the history and snippet documents, and their versions in the remote store.
#include "sync/sync.h"

#include "common/compression.h"
#include "common/safefile.h"
#include "history/historyitemmodel.h"
#include "snippets/snippetmodel.h"
#include "common/isyncmerge.h"
#include "sync/isynctarget.h"
#include "sync/synclogdialog.h"
#include "sync/synclogging.h"
#include "sync/takenversions.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QRunnable>

#include <algorithm>

namespace {

// The "magic" members of the two documents, as 32-bit values.
constexpr qint32 c_snippetsMagic = qint32(0xFEED0001);
constexpr qint32 c_historyMagic = qint32(0xFEED0002);

// The "magic" member of a JSON object document, or 0 when there is none.
qint32 documentMagic(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return 0;
    return document.object().value("magic").toInt(0);
}

bool splitDocumentName(const QString &fileName, QString *base, QString *extension)
{
    const QStringList parts = fileName.split('.');
    if (parts.size() != 2) {
        qCWarning(lcSync) << "Filename has incorrect parts: " << fileName;
        return false;
    }
    *base = parts.at(0);
    *extension = parts.at(1);
    return true;
}

// "History#<hash>.json" -> "History.json".
QString documentNameOf(const QString &versionName)
{
    return versionName.section('.', 0, 0).section('#', 0, 0) + "." + versionName.section('.', 1);
}

} // namespace

qint64 Sync::storedFileLimit(const QString &fileName)
{
    // A history that loads where it was written is taken wherever it is synced.
    return documentNameOf(fileName) == HistoryItemModel::getFileName() ? SafeFile::MaxHistorySize
                                                                       : SafeFile::MaxDocumentSize;
}

bool Sync::isPlainJson(const QByteArray &bytes)
{
    const qint32 magic = documentMagic(bytes);
    return magic == c_snippetsMagic || magic == c_historyMagic;
}

QString Sync::addHash(const QByteArray &bytes, QString fileName)
{
    const QString hex = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    return fileName.replace(".json", "#" + hex + ".json");
}

QString Sync::onlineHash(const QString &remoteName)
{
    const QString stem = remoteName.section('.', 0, 0);
    return stem.section('#', -1);
}

QRegularExpression Sync::versionPattern(const QString &base, const QString &extension)
{
    // Anchored and escaped: an action or image whose own name ends in "History.json" is not a
    // version of the history, and must be neither merged nor pruned as one.
    return QRegularExpression("^" + QRegularExpression::escape(base) + "(#[^.]+)?\\."
        + QRegularExpression::escape(extension) + "$");
}

QString Sync::getLatestId(QString fileName)
{
    QString base;
    QString extension;
    if (!splitDocumentName(fileName, &base, &extension))
        return QString();

    const QRegularExpression pattern = versionPattern(base, extension);
    QString selectedId;
    QString selectedTime;
    for (auto it = m_online.cbegin(); it != m_online.cend(); ++it) {
        const QString &name = it.value().first;
        const QString &time = it.value().second;
        if (!pattern.match(name).hasMatch())
            continue;
        // An unreadable version may carry any time; it is reported when the pass ends.
        if (m_problems.isUnreadable(it.key(), time)) {
            qCDebug(lcSync) << "Skipping the unreadable version" << name << time;
            continue;
        }
        qCDebug(lcSync) << "Found match" << name << time << "when looking for" << fileName;
        if (selectedId.isEmpty() || selectedTime < time) {
            selectedId = it.key();
            selectedTime = time;
            qCDebug(lcSync) << "Selected" << name << "(" << time << ")" << selectedId;
        }
    }
    return selectedId;
}

void Sync::skipUnreadableVersion(SyncData data, SyncProblems::Kind kind, const QString &reason)
{
    const auto [name, time] = m_online.value(data.second);
    SyncLogDialog::add("Sync: " + name + " cannot be read (" + reason + "); the newest version that reads is used instead");
    // One that is sound but under another passphrase is named by its document; any other itself,
    // so that the computer that stored it can be found.
    m_problems.addVersion(kind, data.second, time, data.file, kind == SyncProblems::Kind::Undeciphered ? data.file : name);
    data.second.clear();
    mergeDocument(data);
}

QString Sync::nextToTakeIn(const SyncData &data) const
{
    const QStringList versions = versionsOf(data.file);
    const auto next = std::find_if(versions.cbegin(), versions.cend(),
        [&data](const QString &id) { return !TakenVersions::contains(data.merge, id); });
    return next == versions.cend() ? QString() : *next;
}

void Sync::takeIn(const SyncData &data, const QStringList &ids)
{
    const QList<QString> listed = m_online.keys();
    TakenVersions::add(data.merge, ids, QSet<QString>(listed.cbegin(), listed.cend()));
}

QStringList Sync::versionsOf(const QString &fileName) const
{
    QString base;
    QString extension;
    if (!splitDocumentName(fileName, &base, &extension))
        return {};
    const QRegularExpression pattern = versionPattern(base, extension);
    // Oldest first, by time and then id.
    QList<std::pair<QString, QString>> versions;
    for (auto it = m_online.cbegin(); it != m_online.cend(); ++it) {
        if (pattern.match(it.value().first).hasMatch() && !m_problems.isUnreadable(it.key(), it.value().second))
            versions.append({it.value().second, it.key()});
    }
    std::sort(versions.begin(), versions.end());
    QStringList ids;
    for (const auto &version : std::as_const(versions))
        ids.append(version.second);
    return ids;
}

void Sync::countVersionsPastTheKeptAsTakenIn(const SyncData &data)
{
    // Counted among those not taken in: the time of a version is the clock of the computer that
    // stored it (or of the folder's server), and one stored just now by a clock behind would sort
    // below eleven taken in long ago and never be merged.
    QStringList left;
    for (const QString &id : versionsOf(data.file)) {
        if (!TakenVersions::contains(data.merge, id))
            left.append(id);
    }
    left.resize(qMax<qsizetype>(0, left.size() - c_keptVersions));
    if (left.isEmpty())
        return;
    SyncLogDialog::add(QString("Sync: %1: %2 versions older than the newest %3 are left to those")
                           .arg(data.file).arg(left.size()).arg(c_keptVersions));
    takeIn(data, left);
}

QString Sync::idOfRemoteName(const QString &remoteName) const
{
    for (auto it = m_online.cbegin(); it != m_online.cend(); ++it) {
        if (!it.key().isEmpty() && it.value().first == remoteName)
            return it.key();
    }
    return QString();
}

template<typename Work, typename Done>
void Sync::offThread(Work work, Done done)
{
    m_payloadWorkers.start(QRunnable::create([this, serial = m_operationSerial, work = std::move(work),
                                               done = std::move(done)]() mutable {
        auto outcome = work();
        QMetaObject::invokeMethod(
            this,
            [this, serial, done = std::move(done), outcome = std::move(outcome)]() mutable {
                // The queue was halted, or moved on, meanwhile.
                if (isCurrent(serial))
                    done(std::move(outcome));
            },
            Qt::QueuedConnection);
    }));
}

bool Sync::isDocumentOf(const QByteArray &plain, const QString &fileName)
{
    const qint32 magic = documentMagic(plain);
    if (fileName == HistoryItemModel::getFileName())
        return magic == c_historyMagic;
    if (fileName == SnippetModel::getFileName())
        return magic == c_snippetsMagic;
    return magic == c_historyMagic || magic == c_snippetsMagic;
}

void Sync::mergeDocument(SyncData data)
{
    TakenVersions::load(data.merge);
    const QString newest = getLatestId(data.file);
    if (newest.isEmpty() && m_problems.hasListed(m_online, data.file, SyncProblems::Kind::Undeciphered)) {
        // No version read: more likely a wrong passphrase here than damage everywhere, and storing
        // the local copy would hide the others' content.
        SyncLogDialog::add("Sync: Decrypt failed");
        haltQueue(problemTexts({{SyncProblems::Kind::Undeciphered, {data.file}}}).join(' '));
        return;
    }
    if (newest.isEmpty() && data.direction == FromServer && m_problems.hasListed(m_online, data.file)) {
        SyncLogDialog::add("Sync: No version of " + data.file + " can be read");
        haltQueue(tr("Synchronization failed."));
        return;
    }
    if (newest.isEmpty() || data.direction == ToServer) {
        handleMerge(data, QByteArray());
        return;
    }

    // A whole history takes far longer than a frame to write out and hash.
    offThread(data.merge->hashWork(), [this, data](QString localHash) { mergeHashed(data, localHash); });
}

void Sync::mergeHashed(SyncData data, const QString &localHash)
{
    const QString newest = getLatestId(data.file);
    const auto sameAsLocal = [&](const QString &id) {
        if (onlineHash(m_online.value(id).first) != localHash)
            return false;
        SyncLogDialog::add("Sync: " + data.file + ": Online and local hash are equal (" + localHash
            + "). No need to do anything");
        return true;
    };
    // A download takes the newest; both ways takes in every version it has not taken in yet, oldest
    // first: a version stored moments before the newest need not be in it.
    QString id = newest;
    if (data.direction == BothWays) {
        countVersionsPastTheKeptAsTakenIn(data);
        bool equal = false;
        while (!(id = nextToTakeIn(data)).isEmpty() && sameAsLocal(id)) {
            takeIn(data, {id});
            equal = true;
        }
        if (id.isEmpty()) {
            // All taken in, so the local document holds them all; stored unless a version holds it.
            if (!equal && !sameAsLocal(newest)) {
                SyncLogDialog::add("Sync: The online file " + data.file + " is the same as local so no need to download it again.");
                handleMerge(data, QByteArray());
                return;
            }
            continueQueue();
            return;
        }
    }

    qCDebug(lcSync) << "localHash" << localHash << "onlineHash" << onlineHash(m_online.value(id).first)
                    << "last download id" << data.merge->lastDownloadId;
    if (data.direction == FromServer && data.merge->lastDownloadId == id) {
        SyncLogDialog::add("Sync: The online file " + data.file + " is the same as local so no need to download it again.");
        handleMerge(data, QByteArray());
        return;
    }

    data.second = id;
    getSync()->download(JsonDownloaded, data);
}

struct Sync::Downloaded
{
    QByteArray plain;
    // Set when the version is not taken: why, and as what.
    QString skipped;
    SyncProblems::Kind kind = SyncProblems::Kind::Damaged;
    bool enciphered = false;
    bool damaged = false;
    QStringList lines;
};

Sync::Downloaded Sync::readDownloaded(const QByteArray &bytes, const QString &fileName, bool encrypting,
                                      const QString &passphrase, const QString &previous)
{
    Downloaded read;
    QString problem;
    const auto skip = [&read](SyncProblems::Kind kind, const QString &reason) {
        read.kind = kind;
        read.skipped = reason;
        return read;
    };
    read.enciphered = bytes.startsWith(c_encryptedPrefix);
    if (read.enciphered) {
        read.lines.append("Sync: Decrypting the payload");
        const QByteArray compressed = decryptWith(bytes, passphrase, previous, &read.damaged);
        if (compressed.isEmpty() && read.damaged)
            return skip(SyncProblems::Kind::Damaged, "it is incomplete or damaged: it does not decrypt to its end");
        if (compressed.isEmpty()) {
            read.lines.append("Sync: Decrypt failed");
            return skip(SyncProblems::Kind::Undeciphered, "it does not decrypt");
        }
        read.plain = Compression::uncompress(compressed, storedFileLimit(fileName), &problem);
        if (read.plain.isEmpty()) {
            read.lines.append("Sync: Uncompress after decrypt failed");
            return skip(SyncProblems::Kind::Damaged, problem);
        }
        read.lines.append("Sync: Downloaded data is compressed and encrypted");
    } else if (encrypting) {
        // Anybody who can write to the store can put a plain version there; with encryption on,
        // only what was enciphered with the passphrase is taken. What is not even a plain version
        // is damaged, whoever stored it.
        const bool plain = isPlainJson(bytes)
            || isDocumentOf(Compression::uncompress(bytes, storedFileLimit(fileName), &problem), fileName);
        if (!plain)
            return skip(SyncProblems::Kind::Damaged, "it cannot be read: it is neither encrypted nor a document");
        return skip(SyncProblems::Kind::NotEnciphered, "it is not encrypted, and encryption is on");
    } else if (isPlainJson(bytes)) {
        read.lines.append("Sync: Downloaded data is plain text");
        read.plain = bytes;
    } else {
        read.plain = Compression::uncompress(bytes, storedFileLimit(fileName), &problem);
        read.lines.append("Sync: Downloaded data is compressed plain text");
    }

    // A damaged version, or another document under this name, must never reach the merge: a
    // download that replaces the local content would lose it.
    if (!isDocumentOf(read.plain, fileName)) {
        read.plain.clear();
        return skip(SyncProblems::Kind::Damaged, problem.isEmpty() ? QString("not a document of this kind") : problem);
    }
    return read;
}

void Sync::downloadJsonFinished(SyncData data, QByteArray bytes, bool error)
{
    if (error) {
        SyncLogDialog::add("Sync: Download failed for " + data.file);
        haltQueue(tr("Synchronization failed."), true);
        return;
    }
    SyncLogDialog::add("Sync: Download finished for " + data.file);
    // Checked before anything is taken for it: a huge file would cost its size again and more.
    if (const qint64 limit = storedFileLimit(data.file); bytes.size() > limit) {
        skipUnreadableVersion(data, SyncProblems::Kind::Damaged, QString("%1 bytes, more than %2").arg(bytes.size()).arg(limit));
        return;
    }
    // Deciphering, uncompressing and reading a whole history take seconds.
    const bool encrypting = m_settings.value("EncryptData").toBool();
    offThread(
        [bytes, file = data.file, encrypting, passphrase = decipherPassphrase(m_settings.value("Passphrase")),
         previous = decipherPassphrase(m_settings.value("PreviousPassphrase"))] {
            return readDownloaded(bytes, file, encrypting, passphrase, previous);
        },
        [this, data](Downloaded read) { downloadRead(data, read); });
}

void Sync::downloadRead(SyncData data, const Downloaded &read)
{
    for (const QString &line : read.lines)
        SyncLogDialog::add(line);
    const bool encrypting = m_settings.value("EncryptData").toBool();
    if (!encrypting && !read.enciphered)
        m_problems.plainReadFromElsewhere(data.file);
    if (read.enciphered && !encrypting && !read.damaged)
        m_problems.addEncipheredElsewhere(data.second, m_online.value(data.second).second, data.file);
    if (!read.skipped.isEmpty()) {
        skipUnreadableVersion(data, read.kind, read.skipped);
        return;
    }
    handleMerge(data, read.plain);
}

void Sync::handleMerge(SyncData data, QByteArray online)
{
    SyncLogDialog::add("Sync: Merging content for " + data.file);
    // The partner tells when it is done; the queue waits for it.
    data.merge->mergeLater(online, data.direction,
                           [this, guard = QPointer<Sync>(this), serial = m_operationSerial, data, online](
                               QByteArray result, bool changed, bool saved) {
                               if (guard && isCurrent(serial))
                                   mergeEnded(data, online, result, changed, saved);
                           });
}

void Sync::mergeEnded(SyncData data, const QByteArray &online, const QByteArray &result, bool changed, bool saved)
{
    if (result.isEmpty() && !online.isEmpty()) {
        // The partner found the document unreadable and kept its own rows as they were.
        skipUnreadableVersion(data, SyncProblems::Kind::Damaged, "its content is not readable");
        return;
    }
    if (result.isEmpty()) {
        SyncLogDialog::add("Sync: Merge failed for " + data.file);
        haltQueue(tr("Synchronization failed."));
        return;
    }
    if (!saved) {
        // Not taken in: after a restart the file would lack what the version brought.
        SyncLogDialog::add("Sync: The merged " + data.file + " could not be saved; the version is merged again later");
        haltQueue(tr("Synchronization failed."), true);
        return;
    }
    SyncLogDialog::add("Sync: Merge succeeded for " + data.file);
    if (!online.isEmpty()) {
        data.merge->lastDownloadId = data.second;
        takeIn(data, {data.second});
        // What is stored waits until every version is in.
        if (data.direction == BothWays && !nextToTakeIn(data).isEmpty()) {
            mergeDocument(data);
            return;
        }
    }
    // Upload: the local document replaces what is online, here as well.
    if (data.direction == ToServer)
        takeIn(data, versionsOf(data.file));

    if (data.direction == FromServer || (!changed && !online.isEmpty())) {
        continueQueue();
        return;
    }

    // Hashing, compressing and enciphering a whole history take far longer than a frame: done on a
    // worker, from bytes nothing else holds a writable copy of.
    const bool encrypt = m_settings.value("EncryptData").toBool();
    const QString passphrase = encrypt ? decipherPassphrase(m_settings.value("Passphrase")) : QString();
    m_payloadWorkers.start(QRunnable::create([this, data, result, encrypt, passphrase] {
        const QString versionName = addHash(result, data.file);
        QByteArray payload = qCompress(result, -1);
        const bool enciphered = encrypt && !passphrase.isEmpty();
        if (enciphered)
            payload = encipher(payload, passphrase);
        QMetaObject::invokeMethod(
            this,
            [this, data, versionName, payload, enciphered, cipherMissing = encrypt && !enciphered] {
                storeMergedVersion(data, versionName, payload, enciphered, cipherMissing);
            },
            Qt::QueuedConnection);
    }));
}

void Sync::storeMergedVersion(SyncData data, QString versionName, QByteArray payload, bool enciphered,
                              bool cipherMissing)
{
    // Two computers whose add rules differ would otherwise store the same two contents in turn for
    // ever, each waking the other.
    if (const QString online = idOfRemoteName(versionName); data.direction == BothWays && !online.isEmpty()) {
        SyncLogDialog::add("Sync: " + versionName + " is already online");
        takeIn(data, {online});
        continueQueue();
        return;
    }

    data.file = versionName;
    if (enciphered || cipherMissing)
        SyncLogDialog::add("Sync: Encrypting the payload");
    if (cipherMissing) {
        SyncLogDialog::add("Sync: Encryption is on but no passphrase is set");
        haltQueue(tr("Synchronization failed."));
        return;
    }
    getSync()->upload(MergeUpload, data, payload);
}

void Sync::handleMergeFinished(SyncData data, bool error)
{
    if (error) {
        SyncLogDialog::add("Sync: Upload failed for " + data.file);
        haltQueue(tr("Synchronization failed."), true);
        return;
    }
    SyncLogDialog::add("Sync: Upload finished for " + data.file);
    data.merge->lastDownloadId = data.second;
    takeIn(data, {data.second});
    if (!m_settings.value("EncryptData").toBool())
        m_problems.addOwnPlain(data.second, documentNameOf(data.file));
    emit contentUploaded(data.file);
    cleanupCheck(data.file);
    continueQueue();
}

void Sync::cleanupCheck(QString fileName)
{
    QString stem;
    QString extension;
    if (!splitDocumentName(fileName, &stem, &extension))
        return;

    const QRegularExpression pattern = versionPattern(stem.section('#', 0, 0), extension);
    // (creation time, id), oldest first. Versions with equal times each count: written in one
    // burst, they would otherwise never leave.
    QList<std::pair<QString, QString>> versions;
    for (auto it = m_online.cbegin(); it != m_online.cend(); ++it) {
        if (pattern.match(it.value().first).hasMatch())
            versions.append({it.value().second, it.key()});
    }
    if (versions.size() < c_versionsBeforePruning)
        return;
    std::sort(versions.begin(), versions.end());

    for (qsizetype i = 0; i < versions.size() - c_keptVersions; ++i) {
        const auto &[time, id] = versions.at(i);
        const QString &name = m_online.value(id).first;
        SyncLogDialog::add("Sync: Cleanup for " + name + " (" + time + ") " + id);
        SyncData data;
        data.operation = DeleteFile;
        data.file = name;
        data.second = id;
        addToQueue(data);
    }
}

QString Sync::documentOfNotice(const QString &content, const QString &documentName)
{
    if (content == documentName)
        return documentName;
    const QStringList parts = documentName.split('.');
    if (parts.size() != 2)
        return QString();
    return versionPattern(parts.at(0), parts.at(1)).match(content).hasMatch() ? documentName : QString();
}

void Sync::onDataUpdated(QString content)
{
    // Notices name either the document or, from the notification server, the version just stored.
    if (!documentOfNotice(content, HistoryItemModel::getFileName()).isEmpty())
        sync(SyncFile::History, HistoryItemModel::instance(), BothWays);
    else if (!documentOfNotice(content, SnippetModel::getFileName()).isEmpty())
        sync(SyncFile::Snippets, SnippetModel::instance(), BothWays);
    else
        qCWarning(lcSync) << "Unknown data content:" << content;
}
