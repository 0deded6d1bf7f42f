#pragma once

#include "history/historyfilereading.h"
#include "history/historyindex.h"
#include "history/historyload.h"
#include "history/historyloading.h"
#include "history/historysaver.h"
#include "common/isyncmerge.h"
#include "history/pendingpictures.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QSet>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ClipboardListener;
class ClippingItem;
class HistoryFilterModel;
class ISync;
class LoadedClippings;
class QDeadlineTimer;
class QMimeData;
class QSortFilterProxyModel;
class QTimer;
class ThumbnailCache;
struct ClippingRecord;
struct HistoryDocument;
struct HistoryFilterState;

// The clipboard history: one top-level item per clipping, every field an item data role. Pinned
// clippings form a block at the top; inside each block rows run newest first. The model is the
// history document's merge partner for the sync engine.
class HistoryItemModel : public QStandardItemModel, public ISyncMerge, private HistoryLoading::History
{
    Q_OBJECT

public:
    HistoryItemModel(QObject *parent, ISync *sync);
    ~HistoryItemModel() override;

    // Creates the process-wide model and its filter proxy. The filter state is the header
    // carousel's; it may be null, which means no filter is active.
    static void initialize(QObject *parent, ISync *sync, HistoryFilterState *carousel);
    static HistoryItemModel *instance();
    static HistoryFilterModel *proxyInstance();
    static QString getFileName();
    // The texts of the rows the filter proxy shows, newest first as they were copied, wherever pins
    // put them.
    static QStringList toList();

    // Captures clipboard changes into this model; writers of the clipboard reach it here. The
    // clipboard side makes it, through the factory it sets: the store cannot name it.
    ClipboardListener *clipboardListener = nullptr;
    using ListenerFactory = ClipboardListener *(*)(HistoryItemModel *model);
    static void setListenerFactory(ListenerFactory factory);

    // The proxy whose first row becomes the paste-next cursor after removals (set by initialize).
    void setProxy(QSortFilterProxyModel *proxy);

    // The history file: the setting "HistoryFilePath", by default in the data folder.
    static QString filePath();
    void load();
    // A load of a long history may show only its newest clippings at first (see
    // HistoryFileReading); the rest comes in below them a part at a time once the window is up,
    // after continueLoading(), so the window answers meanwhile (HistoryLoading). What the user
    // does meanwhile (copies, pastes, removals, pins, locks, edits, the excluded applications)
    // waits for the rest and goes in after it, in the order it was done, on the rows that stand
    // for those it was done to then. finishLoading() adds what is left at once, waiting for the
    // reading when it is still under way, builds the lookups of the add rules, and then applies
    // what waited. Saves, merges and the quit call it first; a sync pass waits for the load's end
    // instead (isLoading()).
    void continueLoading();
    void finishLoading();
    // Writes *data, or serialize(), to the history file now, in place of any write still waiting;
    // then, when sync is set, asks the sync engine to synchronise. False when nothing was written.
    bool save(bool sync, QByteArray *data = nullptr);
    // The same write off the GUI thread, started at once or, while one is under way, right after
    // it; a failure is reported as by save().
    void requestSave(bool sync);
    // Finishes every write asked for, and tries once more to write the pictures the disk refused;
    // before the program quits.
    void flushSaves();
    QByteArray serialize();
    HistorySnapshot snapshot();
    // Adds the document's clippings through the add rules; the number of clippings in the
    // document, or -1 when it is rejected.
    int deserialize(QByteArray data);

    void addText(const QString &text, const QString &html, QPixmap icon, QString application,
                 const QDateTime &time = QDateTime::currentDateTime());
    void addImage(const QUrl &url, const QImage &image, QPixmap icon, QString application, QDateTime time);
    // The add rules; true when the item now belongs to the model (which then owns it).
    bool addItem(QStandardItem *item);
    // The largest history file the model keeps, SafeFile::HistoryCapacity unless set: a copy that
    // would make it larger has the oldest clippings neither pinned nor locked give way to it.
    void setFileCapacity(qint64 bytes);
    // Trims the history to "Keep items": the first n - 1 rows stay, and below them the locked
    // ones. A trim of many rows takes them out a part at a time between the window's events; they
    // are gone for every reader at once, and what the user does meanwhile waits for them to leave.
    void removeExtraItems();
    void removeItem(int row);

    void touchItem(QModelIndex index);
    QModelIndex togglePin(QModelIndex index);
    // Why an edit to text would not be kept (the add rules would refuse the text at the next load
    // and on the other computers), as a sentence for the user; empty when it would.
    static QString editRefusal(const QString &text);
    // Takes the edit unless editRefusal() gives a reason.
    void updateItem(QModelIndex index, QString text);
    void updateItem(QModelIndex index, QImage image);

    void addExampleClippings();
    void generateRandomItems(int n);
    // Where the demo mode's sample clippings are read from.
    static QString sampleFolder();

    QString documentPath() const override { return filePath(); }
    QString hash() override;
    std::function<QString()> hashWork() override;
    bool merge(QByteArray online, QByteArray &result, SyncDirection direction) override;
    // The document is read and written out on other threads, and where its clippings go by the add
    // rules is worked out on the side (HistoryLoad), then they go in a part at a time between the
    // window's events, in a few inserts. What the user does meanwhile waits for the rows to be in,
    // as during a load. ended is told once the merged history is written, or failed to be.
    void mergeLater(QByteArray online, SyncDirection direction, MergeEnded ended) override;
    // While a merge of mergeLater() is under way.
    bool isMerging() const { return bool(m_merging); }
    // For tests: how long a merge's passes last (25 ms); at 0 each takes a few hundred clippings.
    static void setMergePassMsecs(int msecs) { s_mergePassMsecs = msecs; }
    // While the rest of a long history is still to come in.
    bool isLoading() const override { return m_loading->isLoading(); }

    // The thumbnail of an image clipping when at hand; else null, and it is made and reported by
    // dataChanged once ready.
    QImage thumbnail(const QUuid &id, const QString &fileName);

    QList<QString> imageIds();
    // The cache files the image clippings name, as "{id}/file name", with those the history file
    // names while edited pictures are written.
    QStringList imageFiles() const;
    QModelIndex getNextIndex();
    void setNextIndex(QModelIndex index);
    // The row a paste-next pastes. A copy still waiting for the load is the newest clipping: the
    // load is finished, and the copy recorded, first.
    QModelIndex nextToPaste();
    void updateApplications(QString application, QPixmap icon);

    // True after a load that found a history file it could not take as it is; the file was kept
    // aside and the image folders must not be cleaned up in this run.
    bool loadFailed() const { return m_loadFailed; }
    // The copy of the last history file that could not be loaded, or empty.
    QString keptAsidePath() const { return m_keptAsidePath; }

    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) override;

public slots:
    void lockItem(QModelIndex index, bool locked);
    void updateExcludeList();
    void markItemAsRemoved(QModelIndex index);
    void markItemsAsRemoved(QList<QModelIndex> indices);
    void markAllAsRemoved();
    void applyThumbnail(QImage image, QUuid id);
    void reverseItems(QList<QModelIndex> indexes);
    // Receives the clipboard listener's changed(): turns the content into a clipping, at once or,
    // while a long history is still loading, once the load is done.
    void clipboardChanged(std::shared_ptr<const QMimeData> data, QPixmap icon, QString application);

signals:
    void clippingAdded();
    // A copy was not recorded, for the reason given (a sentence for the status line).
    void clippingNotRecorded(QString reason);
    // The excluded applications or the size rule changed; textLimit in characters.
    void captureRulesChanged(qint64 textLimit);

private:
    // The settings the add rules read, taken once per operation.
    struct AddRules
    {
        int keepItems = 0;
        bool includeImages = false;
        int ignoreLength = 0;
        int ignoreSize = 0;
        // A copied text already in the history keeps the old row's pin and lock; a copy from a
        // document is the newer copy of the clipping, and wins whole.
        bool keepRowMarks = true;
    };

    // A copy as the clipboard listener handed it on, and when it was made; the id its clipping
    // takes when it has one.
    struct Copy
    {
        std::shared_ptr<const QMimeData> data;
        QPixmap icon;
        QString application;
        QDateTime time;
        QUuid id;
    };

    // What a change that waits shows at once (historyitemmodelshown.cpp): the rows it holds back
    // from the views (ClippingItem::setHeldBack), and the provisional rows that show them as the
    // change leaves them, or show what it adds. Undone the moment the change itself is made, in the
    // same step, so that the views never show the row without it.
    struct Shown
    {
        QList<QPersistentModelIndex> heldBack;
        QList<QPersistentModelIndex> provisional;
    };

    // Why a history file could not be taken as it is.
    enum class LoadProblem { None, Unreadable, Unparseable, NewerVersion, TooLarge };

    AddRules readRules();
    // "IgnoreLength" and "IgnoreSize" as the add rules take them: a size below 1 as the default.
    static std::pair<int, int> textLimits();
    // The same for a document's clippings, each the newer copy of its clipping.
    AddRules documentRules();
    // addText() with the id the clipping takes, when not null.
    void addTextAs(const QString &text, const QString &html, const QPixmap &icon, const QString &application,
                   const QDateTime &time, const QUuid &id);
    // A text clipping not yet in the history, with the id, or a new one when it is null.
    static ClippingItem *newTextClipping(const QString &text, const QString &html, const QPixmap &icon,
                                         const QString &application, const QDateTime &time, const QUuid &id);
    // What a row's texts take in the history file: less than the row, which also holds its id,
    // times and marks, so that the room counted is never more than the room made.
    static qint64 textBytes(const QStandardItem *row);
    // Whether a change the user makes now waits for the load under way.
    bool changeWaits() const;
    // Whether such a change shows at once: while a load or a trim holds it, whose rows stay where
    // they are, not while a merge works out where its rows go.
    bool changeShows() const;
    // Runs change on the rows of the indexes (of this model or its proxy) now or, when changes
    // wait, once the load is in (see HistoryLoading::follow()); show then makes what the change
    // will do show meanwhile.
    using ShowChange = std::function<void(const QList<QPersistentModelIndex> &, Shown &)>;
    void whenLoaded(const QList<QModelIndex> &indexes, std::function<void(const QList<QPersistentModelIndex> &)> change,
                    const ShowChange &show = {});
    // Hides the row from the views until unshow().
    void holdBack(Shown &shown, const QModelIndex &row);
    // Shows item, which the model takes, as a provisional row: at row, or where the history's order
    // puts it.
    QModelIndex showProvisional(Shown &shown, ClippingItem *item, int row = -1);
    // Shows the row as a change leaves it: a provisional copy in its place (or, when it moves,
    // where its order puts it), changed by change, and the row held back.
    QModelIndex showChanged(Shown &shown, const QModelIndex &row, bool moves, const std::function<void(ClippingItem *)> &change);
    // A text about to be added with the id as it will show, and the row it will replace held back.
    void showText(Shown &shown, const QString &text, const QString &html, const QPixmap &icon, const QString &application,
                  const QDateTime &time, const QUuid &id);
    void unshow(const Shown &shown);
    // The first row a clipping goes above in the history's order, rows shown meanwhile counted.
    int orderedRow(const QStandardItem *item) const;
    // The time that shows a clipping on top of its block now, from the rows there are.
    QDateTime shownOnTop(bool pinned, const QDateTime &now) const;
    // A provisional row, and the row among the others that it stands right above when it shows a
    // change in that row's place (else -1).
    struct ProvisionalRow
    {
        const QStandardItem *item = nullptr;
        int aboveRow = -1;
    };
    std::vector<ProvisionalRow> provisionalRows() const;
    // How many of the provisional rows go above a loaded clipping of a run that goes in at the
    // row-th of the others: those that stand above a row before it, and of the rest those that go
    // above it in the history's order.
    static int provisionalAbove(const std::vector<ProvisionalRow> &shown, const QStandardItem *item, int row);
    // Inserts a part of a load's clippings, which follow the row-th of the load's rows, around the
    // provisional rows among them.
    void insertLoadedRun(int row, const QList<QStandardItem *> &items);
    void updatePicture(const QModelIndex &index, const QImage &image, const QDateTime &now);
    void reverseRows(const QList<QPersistentModelIndex> &sources);
    void markRowsAsRemoved(const QList<QPersistentModelIndex> &sources, const QDateTime &now);
    void markAllRowsAsRemoved(const QDateTime &now);
    void excludeApplications(const QStringList &excluded);
    // The top row of the pinned or unpinned rows but those placed after latestSecond; null when
    // there is none.
    const QStandardItem *topOfBlock(bool pinned, qint64 latestSecond);
    // When a clipping going to the top of its block (pinned or not) now is recorded, for every
    // computer to take it over own, its row (ClippingItem::changeTime()), and to order it there:
    // in the top row's second when own's id is larger (with id, a new copy takes an id above the
    // top's, made here), else in the second after. Never past ClippingItem::latestSecond(now): rows
    // another computer stamped further ahead stay above.
    QDateTime timeOnTop(bool pinned, const QStandardItem *own, const QDateTime &now, QUuid *id = nullptr);
    // Gives a new local copy, whose time is now, the time and id that make it the newest clipping:
    // on top of its block, and the newer copy of an earlier copy of it, whose pin it takes.
    void makeNewest(QStandardItem *copy);
    // The sync log line of an add rule that refuses item; empty when it may be added.
    QString refusal(const QStandardItem *item, const AddRules &rules) const;
    bool addItem(QStandardItem *item, const AddRules &rules);
    // Keeps a removal whose clipping leaves the history; the later of two for one id.
    void noteRemoval(const QUuid &id, qint64 msecs);
    // The same for a removal as the file writes it; its id and time, or none when it names no
    // clipping or no time.
    std::optional<std::pair<QUuid, qint64>> noteRemoval(const QString &idText, const QString &timeText);
    // What happens to a clipping as it goes in, and what a row leaves behind as it goes for the
    // limit.
    void admit(QStandardItem *item);
    void letGo(const QStandardItem *row);
    // Takes a document's removals and, with removeOlderRows, deletes the clippings here that they
    // outweigh.
    void applyRemovals(const HistoryDocument &document, bool removeOlderRows = true);
    void applyRemoval(const QString &idText, const QString &timeText, bool removeOlderRows);
    // Adds a loaded document's clippings to an empty history as adding each by addItem() would
    // (HistoryLoad): the rules' outcome worked out first, its sync log lines, then the rows in a
    // few inserts. The lookups, when given, become the index if the clippings go in as they came.
    // With holdLog, the sync log's lines wait for the load's passes (or SyncLog::writePending()),
    // and the lines of others wait behind them. Returns the items' indexes of the rows, in order.
    std::vector<int> addInOrder(QList<ClippingItem *> items, HistoryLoad::Plan plan, const AddRules &rules,
                    std::shared_ptr<HistoryIndex::Tables> tables, bool holdLog);
    // What the add rules ask of the history, for a load.
    HistoryLoad::Rules loadRules(const AddRules &rules);
    void writeLoadLines(const QList<HistoryLoad::Line> &lines, bool hold);
    bool insertLoaded(HistoryLoad &load, const QDeadlineTimer &deadline) override;
    void removeExtraItems(const AddRules &rules);
    // The rows a trim takes, from the top down, with what they leave to do.
    struct Trimmed
    {
        qsizetype count = 0;
        // The first of them (as many as a trim at once takes, and one more), in runs between the
        // locked rows that stay.
        std::vector<int> rows;
        int runs = 0;
        // The rows from the first on that stay, in order.
        QList<const QStandardItem *> stayers;
        // Whether every row is a ClippingItem, marked as leaving.
        bool marked = true;
        QList<QUuid> folders;
        // The texts of the clippings the sync log names.
        QList<QString> named;
    };
    // The first row a trim to keepItems takes, past the rows that only show a change that waits.
    int firstTrimmedRow(int keepItems) const;
    // Writes the texts of the removals of ids for the file ahead, when they are many, on threads
    // side by side: the save that follows a trim then takes them as written.
    void writeRemovalTextsAhead(const std::vector<QUuid> &ids);
    void removeNow(const Trimmed &trimmed);
    // The rows, marked, leave a part at a time; first is the first row below the limit.
    void removeLater(const Trimmed &trimmed, int first);
    void trimEnded() override;
    void removeImageFolder(const QStandardItem *clipping);
    void removeImageFolder(const QUuid &id);
    // Erases what a removed clipping held of the user's, its pictures included; true when it held
    // anything. A clipping's own fields change quietly: the caller reports the change.
    bool eraseRemovedContent(QStandardItem *clipping);

    // Writes a picture into the image cache and then makes its thumbnail. outcome is a pending
    // picture's; the written file is compared with the files given.
    void startImageJobs(const QImage &image, const QUrl &url, const QUuid &id, const QString &fileName,
                        std::shared_ptr<PendingPictures::Outcome> outcome = nullptr,
                        QList<std::pair<QUuid, QString>> compareWith = {});
    // In this thread once a picture's job is done: makes its thumbnail, lets its clipping into the
    // history file, or takes the file away again when the clipping is gone.
    void pictureWritten(const QUuid &id, const QString &fileName, const PendingPictures::Outcome &outcome);
    // The picture of id is in the cache as fileName: its clipping may go into the history file as
    // it is, and a file its edit replaced goes once the file no longer names it. Whether the
    // picture was waited for.
    bool pictureInCache(const QUuid &id, const QString &fileName);
    // The row of the clipping with id, or -1: also one a trim under way keeps below its limit.
    int pictureRow(const QUuid &id) const;
    // Whether the row of id, or the history file while its picture is written, names the file.
    bool namesFile(const QUuid &id, const QString &fileName) const;
    // The picture file the history file names for a clipping: an edited picture's earlier one
    // until the new one is written; empty for a new picture not written yet.
    QString savedFileName(const QStandardItem *clipping) const;
    // Whether id has a row that is not removed.
    bool holdsLivePicture(const QUuid &id) const;
    // An equal picture copied again: one clipping, the earlier, moved to the top. False when the
    // earlier one is gone.
    bool keepEarlierPicture(const QUuid &id, const QUuid &earlierId);
    // The cache files of the pictures in the history but that of except, by clipping id.
    QList<std::pair<QUuid, QString>> cachedPictures(const QUuid &except = QUuid()) const;
    void retryPictures();
    // Writes the pictures the disk refused, in this thread; whether any was written.
    bool writePicturesNow();
    // Gives a new id to each clipping whose id an earlier one has; whether there was one.
    bool renewDuplicateIds(const QList<ClippingItem *> &items);
    // The history file as the last write that asked for a sync left it: the rows it was written
    // from, its bytes (until the sync pass takes them) and their SHA-256. The pass then needs
    // neither to build the document again nor to write it.
    struct WrittenDocument
    {
        QString path;
        std::vector<std::shared_ptr<const SavedClipping>> rows;
        std::vector<std::pair<QString, QString>> removals;
        QByteArray bytes;
        QString sha256;
    };
    // Whether the document of these rows is the one last written.
    bool isWritten(const HistorySnapshot &rows) const;

    // A merge under way (historyitemmodelmerge.cpp).
    struct MergeUnderWay;
    struct MergeReading;
    static int s_mergePassMsecs;
    // While the rows are a merge's (see MergeUnderWay::holding).
    bool mergeHoldsRows() const;
    // Takes a document to merge in: into an empty history at once (true), else its clippings wait
    // in merge for mergeStep().
    bool takeInMerged(MergeUnderWay &merge, HistoryDocument &document, LoadedClippings clippings,
                      QHash<QUuid, ClippingRecord> changes);
    std::vector<HistoryLoad::RowKeys> rowKeys() const;
    bool rowsAreClippings() const;
    // Sets the merge's load going by the plan, with the document's removals taken.
    void startMergeLoad(MergeUnderWay &merge, HistoryLoad::Plan plan);
    // Works the merge out and puts its rows in until the deadline; true once they are in.
    bool mergeStep(MergeUnderWay &merge, const QDeadlineTimer &deadline);
    // Once they are in: what the user did meanwhile goes in.
    void mergeRowsIn(MergeUnderWay &merge);
    // Whether the merge left the rows as they were; whether the merged document goes online.
    static bool mergeChangedNothing(const MergeUnderWay &merge, const HistorySnapshot &rows);
    static bool mergeUploads(const MergeUnderWay &merge, const HistorySnapshot &rows, const QByteArray &result);
    void mergeRead(std::shared_ptr<MergeReading> reading);
    void mergePlanned(quint64 serial, HistoryLoad::Plan plan);
    void mergePass();
    // Puts the rows of the merge under way in at once.
    void finishMerge();
    // Once every clipping is in: the merged document is written out on a worker.
    void mergeAdded();
    // Tells the images of the rows to the sync engine, and those the online history shows.
    void offerPictures();
    std::shared_ptr<MergeUnderWay> m_merging;
    // Reads and writes out the documents of merges; waited for before the model goes.
    QThreadPool m_mergeWorkers;
    QTimer *m_mergeTimer = nullptr;
    // Counts the merges begun, so that work finished elsewhere is given to its own.
    quint64 m_mergeSerial = 0;
    // The merged document, written by the first save that takes its rows (its bytes are not built
    // again), and what waits for that write: the first save taken from then on.
    struct MergedWrite
    {
        std::vector<std::shared_ptr<const SavedClipping>> rows;
        std::vector<std::pair<QString, QString>> removals;
        QByteArray bytes;
        quint64 firstSave = 0;
        std::function<void(bool written)> written;
    };
    std::optional<MergedWrite> m_mergedWrite;
    void mergedWriteSettled(bool written);
    quint64 m_saveSerial = 0;

    // An upper bound of the history file's size with the clippings added since it was last built.
    qint64 documentSizeEstimate() const { return m_documentBase + m_addedBytes - m_documentBaseAdded; }
    // Lets the oldest clippings neither pinned nor locked go until a copy of bytes fits within the
    // capacity, and tells the user once; false, with nothing gone, when they cannot make the room.
    bool makeRoom(qint64 bytes);

    bool prepareSave(HistorySaver::Job &job, bool takeSnapshot);
    void finishSave(const HistorySaver::Job &job);

    // Parses and checks a history document without touching the model.
    bool parseDocument(const QByteArray &data, HistoryDocument *document);
    // The version and magic checks of a read document, with their log lines.
    bool acceptDocument(bool read, const QString &error, const HistoryDocument &document);
    int addDocument(HistoryDocument &document, HistoryLoad::Ties ties);
    // Adds loaded clippings, into an empty history those of one second as ties asks; with
    // renewedIds, first gives new ids to repeated ones and says whether there were any.
    int addClippings(LoadedClippings clippings, HistoryLoad::Ties ties, bool *renewedIds = nullptr,
                     bool holdLog = false);
    // What a long history's load asks of the history (HistoryLoading::History).
    void loadWhole(const QString &path, std::optional<HistoryFileReading::Outcome> taken) override;
    std::vector<int> addFirstPage(const HistoryDocument &document, QList<ClippingItem *> items,
                                  HistoryLoad::Plan plan) override;
    HistoryLoad::Rules documentLoadRules() override;
    void holdLoadLines(const QList<HistoryLoad::Line> &lines) override;
    void restTaken(const HistoryFileReading::Outcome &reading) override;
    void restIn(qint64 size) override;
    void loadEnded() override;
    HistoryIndex &lookups() override { return *m_index; }
    void saveWaited() override;
    // Turns a copy into a clipping through the add rules, and tells of it; false when there was
    // nothing to record, else the history is to be saved.
    bool record(const Copy &copy);
    static void warnOfUnsafeFileNames(const LoadedClippings &clippings);
    void keepAside(const QString &path, LoadProblem problem);

    QModelIndex toSourceIndex(const QModelIndex &index) const;
    void resetNextIndexAfterRemoval();

    ISync *m_sync;
    HistoryIndex *m_index;
    ThumbnailCache *m_thumbnails;
    HistorySaver *m_saver;
    QSortFilterProxyModel *m_proxy = nullptr;
    QSet<QString> m_knownApplications;
    QSet<QString> m_excludedApplications;
    QModelIndex m_nextIndex;
    bool m_loadFailed = false;
    // A long history's load under way.
    std::unique_ptr<HistoryLoading> m_loading;
    // The rows that only show changes that wait (see HistoryLoading).
    QList<QPersistentModelIndex> m_provisionalRows;
    // The history file as it was last read or written here, at that path.
    QString m_versionPath;
    SafeFile::FileVersion m_version;
    // Set while a history file could neither be loaded nor kept aside: it must not be overwritten.
    QString m_protectedPath;
    QString m_keptAsidePath;
    // Whether the user was told that a version another program brought was kept aside.
    bool m_toldOfReplacements = false;
    bool m_warnedKeepItems = false;
    bool m_warnedIgnoreSize = false;
    PendingPictures m_pictures;
    // Files edits replaced, by clipping id: they go once the history file no longer names them.
    QList<std::pair<QUuid, QString>> m_replacedPictures;
    // Removals of clippings no longer in the history (trimmed away as tombstones), by id, with
    // the time of the removal. Kept apart from the limit for a month, as snippet removals are, so
    // a copy that a computer offline meanwhile still holds never comes back.
    QHash<QUuid, qint64> m_removals;
    // Removals as the file writes them, by id, from the last time each was written.
    struct RemovalText
    {
        qint64 msecs = 0;
        QString id;
        QString time;
    };
    QHash<QUuid, RemovalText> m_removalTexts;
    // The pictures the last online history merged here shows; those not removed here stay online
    // until another history is merged.
    QList<QString> m_onlinePictures;
    // The stored sizes of the texts added so far less those of rows that made room, and the file's
    // size when last built with the total as it was then; that size is the document's only once
    // built here, not as read (the load may have left clippings out).
    qint64 m_addedBytes = 0;
    qint64 m_documentBase = 0;
    qint64 m_documentBaseAdded = 0;
    bool m_documentBaseExact = true;
    qint64 m_capacity = SafeFile::HistoryCapacity;
    WrittenDocument m_written;

    static HistoryItemModel *s_instance;
    static ListenerFactory s_listenerFactory;
    static HistoryFilterModel *s_proxyInstance;
};
