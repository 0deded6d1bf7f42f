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
// Once the window is up, the rest of a long history comes in passes this long, so the window
// answers between them; while the file is still being read, it is looked at this often.
const int LoadingPassMsecs = 25;
const int ReadingLookMsecs = 10;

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
    finishLoading();
    // Each row's record is kept by its clipping until the clipping changes: taking them is cheap,
    // and the icons and the JSON are worked out by the writer.
    const int rows = rowCount();
    HistorySnapshot snapshot;
    snapshot.rows.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const QStandardItem *clipping = item(row);
        // A picture not in the image cache yet: the file never holds a clipping that points at
        // nothing. One edited keeps the clipping as it was meanwhile.
        if (!m_pictures.isEmpty() && !m_pictures.maySave(ClippingItem::idOf(clipping))) {
            if (std::shared_ptr<const SavedClipping> saved = m_pictures.savedInstead(ClippingItem::idOf(clipping)))
                snapshot.rows.push_back(std::move(saved));
            continue;
        }
        snapshot.rows.push_back(HistorySnapshot::rowOf(clipping));
    }
    if (!m_removals.isEmpty()) {
        // A month is as long as snippet removals are kept.
        const qint64 oldest = QDateTime::currentDateTime().addMonths(-1).toMSecsSinceEpoch();
        for (auto it = m_removals.cbegin(); it != m_removals.cend(); ++it) {
            if (it.value() > oldest)
                snapshot.removals.push_back({it.key().toString(), Utils::storedTime(QDateTime::fromMSecsSinceEpoch(it.value()))});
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

int HistoryItemModel::addDocument(HistoryDocument &document)
{
    applyRemovals(document);
    return addClippings(LoadedClippings(document));
}

int HistoryItemModel::addClippings(LoadedClippings clippings, bool *renewedIds, bool holdLog)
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
        addInOrder(items, plan ? std::move(*plan) : HistoryLoad::Plan::of(items), rules, std::move(tables), holdLog);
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
    return addDocument(document);
}

bool HistoryItemModel::prepareSave(HistorySaver::Job &job, bool takeSnapshot)
{
    finishLoading();
    job.path = filePath();
    const QString folder = QFileInfo(job.path).absolutePath();
    if (!PrivateFiles::makeFolder(folder)) {
        qWarning().noquote() << "Failed to create " + folder;
        showUserWarningOnce(HistorySaveWarning, cannotSaveHistoryText(tr("The folder %1 cannot be created.").arg(folder)));
        return false;
    }
    if (!m_protectedPath.isEmpty() && QFileInfo(job.path) == QFileInfo(m_protectedPath)) {
        qWarning().noquote() << "Not writing" << job.path << "over the history file that could not be loaded nor kept aside.";
        return false;
    }
    if (takeSnapshot)
        job.snapshot = snapshot();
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
    if (job.size >= 0) {
        m_documentBase = job.size;
        m_documentBaseAdded = job.addedBefore;
    }
    if (!job.keptAside.isEmpty()) {
        qWarning().noquote() << "The file" << job.path << "was replaced by another program; its version was kept as"
                             << job.keptAside;
        showUserWarning(tr("Another program replaced the clippings file while Kestovan was running: ") + job.path + "\n"
                        + QCoreApplication::translate("QObject", "A copy of it was kept as ") + job.keptAside);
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
    // A copy the user made is worth the wait for the rest of the history it goes into.
    if (!m_waitingCopies.isEmpty())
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
    m_restPending = false;
    m_load.reset();
    m_successors.clear();
    // A long history shows its newest clippings while the rest is read.
    if (std::optional<HistoryFileReading::Outcome> page = HistoryFileReading::takeFirstPage(path)) {
        if (showFirstPage(*page))
            return;
    }
    // Usually read while the window was being built.
    loadWhole(path, HistoryFileReading::take(path));
    // Copies that waited for a load before this one go into this one.
    recordWaitingCopies(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool HistoryItemModel::showFirstPage(HistoryFileReading::Outcome &page)
{
    QList<ClippingItem *> items = page.clippings.take();
    HistoryLoad::Plan plan = HistoryLoad::Plan::of(items);
    clear();
    m_removals.clear();
    // Two live clippings with one id are given ids of their own by a whole load.
    if (plan.liveIdRepeated) {
        qDeleteAll(items);
        return false;
    }
    // The first steps of the whole load: what follows goes on from there.
    applyRemovals(page.document);
    const AddRules rules = documentRules();
    m_pageIndexes = page.pageIndexes;
    m_shown.clear();
    for (int index : addInOrder(items, std::move(plan), rules, nullptr, true))
        m_shown.append({m_pageIndexes[index], items[index]});
    removeExtraItems(rules);
    m_documentClippings = page.documentClippings;
    m_pageVersion = page.version;
    m_restPending = true;
    return true;
}

void HistoryItemModel::continueLoading()
{
    if (!m_loadTimer) {
        m_loadTimer = new QTimer(this);
        m_loadTimer->setSingleShot(true);
        connect(m_loadTimer, &QTimer::timeout, this, &HistoryItemModel::loadingPass);
    }
    m_loadTimer->start(0);
}

void HistoryItemModel::loadingPass()
{
    const QDeadlineTimer deadline(LoadingPassMsecs);
    const bool restIn = continueRest(deadline);
    // The copies made meanwhile once the add rules find what they look for at once.
    if (restIn && m_index->catchUp(deadline) && recordWaitingCopies(deadline) && SyncLog::writePending(deadline))
        return;
    // While the file is still being read there is nothing to do but look again.
    m_loadTimer->start(m_restPending && !m_load ? ReadingLookMsecs : 0);
}

void HistoryItemModel::finishLoading()
{
    while (m_restPending)
        continueRest(QDeadlineTimer(QDeadlineTimer::Forever));
    recordWaitingCopies(QDeadlineTimer(QDeadlineTimer::Forever));
}

void HistoryItemModel::catchUpIndex()
{
    finishLoading();
    m_index->catchUp();
    SyncLog::writePending();
}

bool HistoryItemModel::continueRest(const QDeadlineTimer &deadline)
{
    if (!m_restPending)
        return true;
    if (!m_load) {
        const QString path = filePath();
        if (!deadline.isForever() && !HistoryFileReading::ready(path))
            return false;
        std::optional<HistoryFileReading::Outcome> taken = HistoryFileReading::take(path);
        if (!taken || !startRest(*taken)) {
            // Past its first page the document is damaged, or is not what the page stood for:
            // it is loaded the usual way in place of the page.
            m_restPending = false;
            loadWhole(path, std::move(taken));
            restEnded();
            return true;
        }
    }
    if (!m_load->arrived()) {
        m_load->arrive(deadline);
        writeLoadLines(m_load->takeLines(), true);
        if (!m_load->arrived())
            return false;
    }
    if (!insertLoaded(*m_load, deadline))
        return false;
    endRest();
    return true;
}

bool HistoryItemModel::restFollowsPage(const HistoryFileReading::Outcome &reading) const
{
    // Another program may have replaced the file between the two readings.
    if (reading.read != SafeFile::ReadResult::Read || !reading.version.looksLike(m_pageVersion) || !reading.parsed
        || reading.document.magic != HistorySnapshot::Magic || reading.document.version > HistorySnapshot::Version
        || reading.clippings.size() != m_documentClippings)
        return false;
    const std::optional<HistoryLoad::Plan> &plan = reading.clippings.plan();
    if (!plan || plan->liveIdRepeated || rowCount() != m_shown.size())
        return false;
    // The rows are still those the page showed.
    for (int row = 0; row < rowCount(); ++row) {
        if (item(row) != m_shown[row].second)
            return false;
    }
    // The page holds the newest clippings: no other clipping a view shows goes above them.
    int lowest = -1;
    for (qsizetype index : m_pageIndexes)
        lowest = std::max(lowest, plan->places[size_t(index)]);
    for (qsizetype index = 0; index < m_documentClippings; ++index) {
        if (plan->places[size_t(index)] < lowest && !reading.clippings.item(index)->isRemoved()
            && !std::binary_search(m_pageIndexes.cbegin(), m_pageIndexes.cend(), index))
            return false;
    }
    return true;
}

bool HistoryItemModel::startRest(HistoryFileReading::Outcome &reading)
{
    if (!restFollowsPage(reading))
        return false;
    warnOfUnsafeFileNames(reading.clippings);
    // The page's clippings are the rows, which come before their turn.
    QList<ClippingItem *> items = reading.clippings.take();
    for (qsizetype index : std::as_const(m_pageIndexes))
        delete std::exchange(items[index], nullptr);
    QList<qsizetype> rows;
    for (const auto &[index, row] : std::as_const(m_shown)) {
        items[index] = row;
        rows.append(index);
    }
    QList<qsizetype> arrivals;
    arrivals.reserve(items.size() - m_pageIndexes.size());
    for (qsizetype index = 0, page = 0; index < items.size(); ++index) {
        if (page < m_pageIndexes.size() && m_pageIndexes[page] == index)
            ++page;
        else
            arrivals.append(index);
    }
    const AddRules rules = documentRules();
    m_load = std::make_unique<HistoryLoad>(std::move(items), *reading.clippings.takePlan(), loadRules(rules), rows,
                                           std::move(arrivals));
    m_restSize = reading.size;
    m_versionPath = reading.path;
    m_version = reading.version;
    return true;
}

void HistoryItemModel::endRest()
{
    m_successors = m_load->successors();
    m_load.reset();
    m_restPending = false;
    m_shown.clear();
    m_pageIndexes.clear();
    m_documentBase = m_restSize;
    m_documentBaseAdded = m_addedBytes;
    // The load trimmed the rows already; a limit below 1 is told here, once.
    removeExtraItems(readRules());
    qDebug().noquote() << "Read " << rowCount() << " history items from " << filePath();
    restEnded();
}

void HistoryItemModel::restEnded()
{
    if (m_sync)
        m_sync->loaded(this);
}

QList<QPersistentModelIndex> HistoryItemModel::afterLoading(const QList<QModelIndex> &indexes)
{
    QList<QPersistentModelIndex> sources;
    for (const QModelIndex &index : indexes)
        sources.append(toSourceIndex(index));
    if (!m_restPending && m_waitingCopies.isEmpty())
        return sources;
    QList<QUuid> ids;
    for (const QPersistentModelIndex &source : std::as_const(sources))
        ids.append(source.isValid() ? ClippingItem::idOf(itemFromIndex(source)) : QUuid());
    finishLoading();
    // Merged into a newer copy, or loaded again in place of the first page: the same clippings,
    // by their ids.
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (sources[i].isValid() || ids[i].isNull())
            continue;
        QUuid id = ids[i];
        for (int hops = 0; m_successors.contains(id) && hops < m_successors.size(); ++hops)
            id = m_successors.value(id);
        if (const int row = m_index->firstRowWithId(id); row >= 0)
            sources[i] = index(row, 0);
    }
    return sources;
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
    bool renewedIds = false;
    const bool accepted = acceptDocument(reading.parsed, reading.parseError, document);
    if (accepted)
        applyRemovals(document);
    const int count = accepted ? addClippings(std::move(reading.clippings), &renewedIds, taken.has_value()) : -1;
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
