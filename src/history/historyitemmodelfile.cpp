// HistoryItemModel: the history document, its file, and keeping a file aside that cannot be loaded.
#include "history/historyitemmodel.h"

#include "common/privatefiles.h"
#include "history/historyfilereading.h"

#include "history/clippingitem.h"
#include "common/globals.h"
#include "history/historydocument.h"
#include "history/historyindex.h"
#include "history/historysnapshot.h"
#include "history/loadedclippings.h"
#include "history/removaltimes.h"
#include "history/itemrole.h"
#include "common/brokenfile.h"
#include "common/guardedcall.h"
#include "common/safefile.h"
#include "common/isync.h"
#include "common/userwarning.h"
#include "common/utils.h"

#include "logging/synclog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// Every failed save of the history is one kind of warning.
const QString HistorySaveWarning = QStringLiteral("history-save");

QString cannotSaveHistoryText(const QString &reason)
{
    return QObject::tr("The clippings cannot be saved; what is copied now is lost when Kestovan quits.") + "\n" + reason;
}

} // namespace

QString HistoryItemModel::filePath()
{
    return Utils::settings().value("HistoryFilePath", Utils::dataPath() + "/" + getFileName()).toString();
}

HistorySnapshot HistoryItemModel::snapshot()
{
    // The rows a trim under way takes are gone already: of those below its first, only the
    // stayers are looked at.
    m_loading->finishLoading(false);
    const HistoryTrim &trim = m_loading->trim();
    const int rows = trim.top();
    const QList<const QStandardItem *> stayers = trim.stayers();
    // Each row's record is kept by its clipping until the clipping changes: taking them is cheap,
    // and the icons and the JSON are worked out by the writer.
    HistorySnapshot snapshot;
    snapshot.rows.reserve(rows + stayers.size());
    const auto take = [this, &snapshot](const QStandardItem *clipping) {
        if (!ClippingItem::isHistoryRow(clipping))
            return;
        // A picture not in the image cache yet: the file never holds a clipping that points at
        // nothing. One edited keeps the clipping as it was meanwhile.
        if (!m_pictures.isEmpty() && !m_pictures.maySave(ClippingItem::idOf(clipping))) {
            if (std::shared_ptr<const SavedClipping> saved = m_pictures.savedInstead(ClippingItem::idOf(clipping)))
                snapshot.rows.push_back(std::move(saved));
            return;
        }
        snapshot.rows.push_back(HistorySnapshot::rowOf(clipping));
    };
    for (int row = 0; row < rows; ++row)
        take(item(row));
    for (const QStandardItem *clipping : stayers)
        take(clipping);
    if (!m_removals.isEmpty()) {
        // A month is as long as snippet removals are kept.
        const qint64 oldest = QDateTime::currentDateTime().addMonths(-1).toMSecsSinceEpoch();
        // As written the last time, when the removal is the same: thousands of them are taken at
        // every save once a long history was trimmed.
        if (m_removalTexts.size() > 2 * m_removals.size())
            m_removalTexts.clear();
        RemovalTimes times;
        snapshot.removals.reserve(size_t(m_removals.size()));
        for (auto it = m_removals.cbegin(); it != m_removals.cend(); ++it) {
            if (it.value() <= oldest)
                continue;
            RemovalText &text = m_removalTexts[it.key()];
            if (text.id.isEmpty() || text.msecs != it.value())
                text = {it.value(), it.key().toString(), times.text(it.value())};
            snapshot.removals.push_back({text.id, text.time});
        }
        std::sort(snapshot.removals.begin(), snapshot.removals.end());
    }
    return snapshot;
}

QByteArray HistoryItemModel::serialize()
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray out = snapshot().toJson();
    const qint64 elapsed = timer.elapsed();
    qDebug().noquote() << "Profile: Serializing to JSON took " << elapsed << "ms";
    qDebug().noquote() << "Profile: Serializing history item model took " << elapsed << "ms";
    return out;
}

bool HistoryItemModel::parseDocument(const QByteArray &data, HistoryDocument *document)
{
    QString error;
    const bool read = HistoryDocumentReader::read(data, document, &error);
    return acceptDocument(read, error, *document);
}

bool HistoryItemModel::acceptDocument(bool read, const QString &error, const HistoryDocument &document)
{
    if (!read) {
        qWarning() << "Parsing JSON document failed." << error;
        return false;
    }
    if (document.version > HistorySnapshot::Version)
        qWarning() << "The history file has version" << document.version << "but the application expects version" << HistorySnapshot::Version;
    if (document.magic != HistorySnapshot::Magic) {
        qWarning() << "The history file has unknown magic number" << document.magic;
        return false;
    }
    return true;
}

int HistoryItemModel::addDocument(HistoryDocument &document, HistoryLoad::Ties ties)
{
    applyRemovals(document);
    return addClippings(LoadedClippings(document), ties);
}

int HistoryItemModel::addClippings(LoadedClippings clippings, HistoryLoad::Ties ties, bool *renewedIds, bool holdLog)
{
    QElapsedTimer timer;
    timer.start();

    warnOfUnsafeFileNames(clippings);
    std::shared_ptr<HistoryIndex::Tables> tables = clippings.indexTables();
    std::optional<HistoryLoad::Plan> plan = clippings.takePlan();
    const QList<ClippingItem *> items = clippings.take();
    // Taken as two copies of one clipping, the older would be dropped at the next save.
    if (renewedIds) {
        *renewedIds = (!plan || plan->liveIdRepeated) && renewDuplicateIds(items);
        // The lookups and the plan hold the ids the clippings had.
        if (*renewedIds) {
            tables.reset();
            plan.reset();
        }
    }
    const int count = int(items.size());
    qDebug().noquote() << "Profile: Deserialize parsing took" << timer.elapsed() << "ms";

    // A filter proxy rebuilds its row mapping for every row added: an empty history takes the
    // document with its proxy detached, which then maps all rows at once. Detaching resets the
    // views, so an empty document leaves it attached.
    QSortFilterProxyModel *detached =
        !items.isEmpty() && rowCount() == 0 && m_proxy && m_proxy->sourceModel() == this ? m_proxy : nullptr;
    if (detached)
        detached->setSourceModel(nullptr);
    const AddRules rules = documentRules();
    // Thumbnails are made when their rows are first shown.
    if (rowCount() == 0) {
        addInOrder(items, plan ? std::move(*plan) : HistoryLoad::Plan::of(items, ties), rules, std::move(tables), holdLog);
    } else {
        for (ClippingItem *clipping : std::as_const(items)) {
            if (!addItem(clipping, rules))
                delete clipping;
        }
    }
    qDebug().noquote() << "Profile: Deserialize adding items took" << timer.elapsed() << "ms";
    removeExtraItems(rules);
    if (detached)
        detached->setSourceModel(this);
    qDebug().noquote() << "Profile: Deserializing history item model took" << timer.elapsed() << "ms";
    return count;
}

bool HistoryItemModel::renewDuplicateIds(const QList<ClippingItem *> &items)
{
    QSet<QUuid> ids;
    ids.reserve(items.size());
    bool renewedAny = false;
    for (ClippingItem *clipping : items) {
        // A removal is merged with a clipping of its id as any removal is: the newer wins.
        if (clipping->isRemoved())
            continue;
        const QUuid id = clipping->id();
        if (!ids.contains(id)) {
            ids.insert(id);
            continue;
        }
        const QUuid renewed = QUuid::createUuid();
        qWarning() << "The history file holds the clipping id" << id << "more than once; a later clipping now has the id" << renewed;
        clipping->setData(renewed, IdRole);
        ids.insert(renewed);
        renewedAny = true;
        // Its picture is in the folder of the id it had.
        const int type = clipping->clippingType();
        const QString fileName = clipping->fileName();
        if ((type == 1 || type == 2) && !fileName.isEmpty()) {
            const QString file = Utils::imagesPath() + "/" + id.toString() + "/" + fileName;
            startImageJobs(QImage(), QUrl::fromLocalFile(file), renewed, fileName);
        }
    }
    return renewedAny;
}

int HistoryItemModel::deserialize(QByteArray data)
{
    finishLoading();
    HistoryDocument document;
    if (!parseDocument(data, &document))
        return -1;
    return addDocument(document, HistoryLoad::Ties::AsTheyCome);
}

bool HistoryItemModel::prepareSave(HistorySaver::Job &job, bool takeSnapshot)
{
    m_loading->finishLoading(false);
    job.path = filePath();
    const QString folder = QFileInfo(job.path).absolutePath();
    if (!PrivateFiles::makeFolder(folder)) {
        qWarning().noquote() << "Failed to create " + folder;
        showUserWarningOnce(HistorySaveWarning, cannotSaveHistoryText(tr("The folder %1 cannot be created.").arg(folder)));
        mergedWriteSettled(false);
        return false;
    }
    if (!m_protectedPath.isEmpty() && QFileInfo(job.path) == QFileInfo(m_protectedPath)) {
        qWarning().noquote() << "Not writing" << job.path << "over the history file that could not be loaded nor kept aside.";
        mergedWriteSettled(false);
        return false;
    }
    if (takeSnapshot)
        job.snapshot = snapshot();
    job.serial = ++m_saveSerial;
    // A merge wrote its document out already.
    if (m_mergedWrite && takeSnapshot && job.snapshot.rows == m_mergedWrite->rows
        && job.snapshot.removals == m_mergedWrite->removals)
        job.bytes = m_mergedWrite->bytes;
    // Many megabytes for a large history: kept only for a pass that will come.
    job.keepDocument = takeSnapshot && job.sync && m_sync && m_sync->willSync(SyncFile::History);
    job.addedBefore = m_addedBytes;
    // A file this history never read or wrote is not one it could replace by mistake.
    job.checkReplaced = QFileInfo(job.path) == QFileInfo(m_versionPath);
    job.known = m_version;
    job.letGo = std::exchange(m_replacedPictures, {});
    return true;
}

void HistoryItemModel::finishSave(const HistorySaver::Job &job)
{
    // A merge that waited for it goes on, told whether its document is on the disk.
    if (m_mergedWrite && job.serial >= m_mergedWrite->firstSave)
        mergedWriteSettled(job.written);
    if (job.size >= 0) {
        m_documentBase = job.size;
        m_documentBaseAdded = job.addedBefore;
        m_documentBaseExact = true;
    }
    if (!job.keptAside.isEmpty()) {
        qWarning().noquote() << "The file" << job.path << "was replaced by another program; its version was kept as"
                             << job.keptAside << "and" << job.removedCopies << "older versions were removed";
        // A program that keeps bringing its own file would bring a box at every save.
        if (!m_toldOfReplacements)
            showUserWarning(tr("Another program replaced the clippings file while Kestovan was running: ") + job.path + "\n"
                            + QCoreApplication::translate("QObject", "A copy of it was kept as ") + job.keptAside + "\n"
                            + tr("Only the newest %1 copies of versions another program brought are kept.")
                                  .arg(SafeFile::KeptAsideCopies));
        m_toldOfReplacements = true;
    }
    // A write that fails leaves the file as it was.
    if (job.written) {
        m_written = job.keepDocument ? WrittenDocument{job.path, job.snapshot.rows, job.snapshot.removals, job.bytes, job.sha256} : WrittenDocument();
        m_versionPath = job.path;
        m_version = job.version;
    }
    if (!job.written) {
        m_replacedPictures.append(job.letGo);
        if (job.openFailed)
            qWarning().noquote() << job.path + " cannot be opened for writing." << job.error;
        else
            qWarning().noquote() << "Writing to file" << job.path << "failed." << job.error;
        // Once, not once per copy: a read-only or full disk fails every save alike.
        showUserWarningOnce(HistorySaveWarning, job.openFailed ? cannotSaveHistoryText(job.error)
                                                        : tr("Writing the clippings file failed: ") + job.path + "\n" + job.error);
        return;
    }
    clearUserWarning(HistorySaveWarning);
    for (const auto &[id, fileName] : job.letGo) {
        if (!namesFile(id, fileName))
            QFile::remove(Utils::imagesPath() + "/" + id.toString() + "/" + fileName);
    }

    if (job.sync && m_sync)
        m_sync->sync(SyncFile::History, this, BothWays);
    qDebug().noquote() << "Wrote history items to " + job.path;
}

void HistoryItemModel::requestSave(bool sync)
{
    retryPictures();
    m_saver->request(sync);
}

void HistoryItemModel::flushSaves()
{
    // A copy or a change the user made is worth the wait for the rest of the history it goes into.
    if (m_loading->changesWait())
        finishLoading();
    if (!m_pictures.isEmpty()) {
        // A picture being written goes into the file with its clipping: its job is finished and
        // handled here, as the event loop may not run again. An edit's waits for the write before.
        for (int round = 0; round < 3 && (round == 0 || m_pictures.writing()); ++round) {
            QThreadPool::globalInstance()->waitForDone();
            GuardedCall::deliverPosted();
        }
        if (writePicturesNow())
            m_saver->request(true);
    }
    m_saver->flush();
}

bool HistoryItemModel::save(bool sync, QByteArray *data)
{
    // This write supersedes one still waiting; a sync that one asked for is kept.
    retryPictures();
    HistorySaver::Job job;
    job.sync = m_saver->settle() || sync;
    if (!prepareSave(job, !data))
        return false;
    if (data)
        job.bytes = *data;
    HistorySaver::write(job);
    finishSave(job);
    return job.written;
}

void HistoryItemModel::load()
{
    if (demoEnabled) {
        clear();
        addExampleClippings();
        return;
    }

    const QString path = filePath();
    m_loading->reset();
    // A long history shows its newest clippings while the rest is read.
    if (std::optional<HistoryFileReading::Outcome> page = HistoryFileReading::takeFirstPage(path)) {
        if (m_loading->showFirstPage(*page))
            return;
    }
    // Usually read while the window was being built.
    loadWhole(path, HistoryFileReading::take(path));
    // Copies that waited for a load before this one go into this one.
    m_loading->applyWaiting(QDeadlineTimer(QDeadlineTimer::Forever));
}

void HistoryItemModel::continueLoading()
{
    m_loading->continueLoading();
}

void HistoryItemModel::finishLoading()
{
    finishMerge();
    m_loading->finishLoading();
}

std::vector<int> HistoryItemModel::addFirstPage(const HistoryDocument &document, QList<ClippingItem *> items,
                                               HistoryLoad::Plan plan)
{
    clear();
    m_removals.clear();
    // The first steps of the whole load: what follows goes on from there.
    applyRemovals(document);
    const AddRules rules = documentRules();
    std::vector<int> rows = addInOrder(std::move(items), std::move(plan), rules, nullptr, true);
    removeExtraItems(rules);
    return rows;
}

HistoryLoad::Rules HistoryItemModel::documentLoadRules()
{
    return loadRules(documentRules());
}

void HistoryItemModel::holdLoadLines(const QList<HistoryLoad::Line> &lines)
{
    writeLoadLines(lines, true);
}

void HistoryItemModel::restTaken(const HistoryFileReading::Outcome &reading)
{
    warnOfUnsafeFileNames(reading.clippings);
    m_versionPath = reading.path;
    m_version = reading.version;
}

void HistoryItemModel::restIn(qint64 size)
{
    m_documentBase = size;
    m_documentBaseAdded = m_addedBytes;
    m_documentBaseExact = false;
    // The load trimmed the rows already; a limit below 1 is told here, once.
    removeExtraItems(readRules());
    qDebug().noquote() << "Read " << rowCount() << " history items from " << filePath();
}

void HistoryItemModel::loadEnded()
{
    if (m_sync)
        m_sync->loaded(this);
}

void HistoryItemModel::saveWaited()
{
    requestSave(true);
}

void HistoryItemModel::warnOfUnsafeFileNames(const LoadedClippings &clippings)
{
    for (const auto &[name, id] : clippings.unsafeFileNames())
        qWarning() << "Ignoring the unsafe image file name" << name << "of clipping" << id;
}

void HistoryItemModel::loadWhole(const QString &path, std::optional<HistoryFileReading::Outcome> taken)
{
    HistoryFileReading::Outcome reading = taken ? std::move(*taken) : HistoryFileReading::readNow(path);
    m_versionPath = path;
    m_version = reading.version;
    switch (reading.read) {
    case SafeFile::ReadResult::Missing:
        // The first run starts here, with an empty history: nothing is wrong.
        qDebug().noquote() << "No history file yet at " + path + "; the history starts empty.";
        return;
    case SafeFile::ReadResult::Unreadable:
        qWarning().noquote() << path + " cannot be opened for reading." << reading.readError;
        keepAside(path, LoadProblem::Unreadable);
        return;
    case SafeFile::ReadResult::TooLarge:
        qWarning().noquote() << reading.readError;
        keepAside(path, LoadProblem::TooLarge);
        return;
    case SafeFile::ReadResult::Read:
        break;
    }
    clear();
    m_removals.clear();

    HistoryDocument &document = reading.document;
    m_documentBase = reading.size;
    m_documentBaseAdded = m_addedBytes;
    m_documentBaseExact = false;
    bool renewedIds = false;
    const bool accepted = acceptDocument(reading.parsed, reading.parseError, document);
    if (accepted)
        applyRemovals(document);
    const int count =
        accepted ? addClippings(std::move(reading.clippings), HistoryLoad::Ties::AsTheyCome, &renewedIds, taken.has_value()) : -1;
    qDebug().noquote() << "Read " << count << " history items from " << path;
    if (count == -1)
        keepAside(path, LoadProblem::Unparseable);
    else if (document.version > HistorySnapshot::Version)
        keepAside(path, LoadProblem::NewerVersion);
    // Written at once, or every start would make new ids and new copies of their pictures.
    else if (renewedIds)
        requestSave(false);
}

void HistoryItemModel::keepAside(const QString &path, LoadProblem problem)
{
    m_loadFailed = true;

    QString text;
    switch (problem) {
    case LoadProblem::Unreadable:
        text = tr("Failed to read the clippings file: ") + path;
        break;
    case LoadProblem::NewerVersion:
        text = tr("The clippings file was written by a newer version of Kestovan: ") + path;
        break;
    case LoadProblem::TooLarge:
        text = tr("The clippings file is too large to load: ") + path;
        break;
    case LoadProblem::Unparseable:
    case LoadProblem::None:
        text = tr("Failed to parse the clippings file: ") + path;
        break;
    }
    if (const QString aside = keepBrokenFileAside(path, text); !aside.isEmpty())
        m_keptAsidePath = aside;
    else
        m_protectedPath = path;
}
