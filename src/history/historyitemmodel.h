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
    // Trims the history to "Keep items": the first n - 1 rows stay, and below them the locked
    // ones. A trim of many rows takes them out a part at a time between the window's events; they
    // are gone for every reader at once, and what the user does meanwhile waits for them to leave.
    void removeExtraItems();
    void removeItem(int row);

    void touchItem(QModelIndex index);
    QModelIndex togglePin(QModelIndex index);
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
    // The document is read and written out on other threads, and its clippings go in by the add
    // rules a part at a time between the window's events; what the user does meanwhile goes in
    // between them. ended is told once the merged history is written.
    void mergeLater(QByteArray online, SyncDirection direction, MergeEnded ended) override;
    // While a merge of mergeLater() is under way.
    bool isMerging() const { return bool(m_merging); }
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
        // A copied text already in the history keeps the old row's pin; a copy from a document is
        // the newer copy of the clipping, and wins whole.
        bool keepRowPin = true;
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
    // The same for a document's clippings, each the newer copy of its clipping.
    AddRules documentRules();
    // addText() with the id the clipping takes, when not null.
    void addTextAs(const QString &text, const QString &html, const QPixmap &icon, const QString &application,
                   const QDateTime &time, const QUuid &id);
    // Whether a change the user makes now waits for the load under way.
    bool changeWaits() const;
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
    // How many provisional rows go above a loaded clipping in the history's order.
    int provisionalAbove(const QStandardItem *item) const;
    // Inserts a part of a load's clippings, which follow the row-th of the load's rows, around the
    // provisional rows among them.
    void insertLoadedRun(int row, const QList<QStandardItem *> &items);
    void updatePicture(const QModelIndex &index, const QImage &image, const QDateTime &now);
    void reverseRows(const QList<QPersistentModelIndex> &sources);
    void markRowsAsRemoved(const QList<QPersistentModelIndex> &sources, const QDateTime &now);
    void markAllRowsAsRemoved(const QDateTime &now);
    void excludeApplications(const QStringList &excluded);
    // The top row of the pinned or unpinned rows; null when there is none.
    const QStandardItem *topOfBlock(bool pinned);
    // When a clipping going to the top of its block (pinned or not) now is recorded, for every
    // computer to order it there and to take it over own, its row: now, unless the block's top row
    // or own's last change is in this second or later, then the second after. With id, a new copy
    // goes above a top row of this second by an id larger than the top's, made here, instead.
    QDateTime timeOnTop(bool pinned, const QStandardItem *own, const QDateTime &now, QUuid *id = nullptr);
    // Gives a new local copy the time and id that put it on top and over an earlier copy of it.
    void placeOnTop(QStandardItem *copy);
    // The sync log line of an add rule that refuses item; empty when it may be added.
    QString refusal(const QStandardItem *item, const AddRules &rules) const;
    bool addItem(QStandardItem *item, const AddRules &rules);
    // Keeps a removal whose clipping leaves the history; the later of two for one id.
    void noteRemoval(const QUuid &id, qint64 msecs);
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

    // A merge of mergeLater() under way (historyitemmodelmerge.cpp).
    struct MergeUnderWay;
    struct MergeReading;
    void mergeRead(std::shared_ptr<MergeReading> reading);
    // Adds a part of the document's clippings until the deadline; true once all are in.
    bool mergePart(MergeUnderWay &merge, const QDeadlineTimer &deadline);
    void mergePass();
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
        std::function<void()> written;
    };
    std::optional<MergedWrite> m_mergedWrite;
    void mergedWriteSettled();
    quint64 m_saveSerial = 0;

    // An upper bound of the history file's size with the clippings added since it was last built.
    qint64 documentSizeEstimate() const { return m_documentBase + m_addedBytes - m_documentBaseAdded; }

    bool prepareSave(HistorySaver::Job &job, bool takeSnapshot);
    void finishSave(const HistorySaver::Job &job);

    // Parses and checks a history document without touching the model.
    bool parseDocument(const QByteArray &data, HistoryDocument *document);
    // The version and magic checks of a read document, with their log lines.
    bool acceptDocument(bool read, const QString &error, const HistoryDocument &document);
    int addDocument(HistoryDocument &document);
    // Adds loaded clippings; with renewedIds, first gives new ids to repeated ones and says
    // whether there were any.
    int addClippings(LoadedClippings clippings, bool *renewedIds = nullptr, bool holdLog = false);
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
    // The stored sizes of the texts added so far, and the file's size when last built with the
    // total as it was then.
    qint64 m_addedBytes = 0;
    qint64 m_documentBase = 0;
    qint64 m_documentBaseAdded = 0;
    WrittenDocument m_written;

    static HistoryItemModel *s_instance;
    static ListenerFactory s_listenerFactory;
    static HistoryFilterModel *s_proxyInstance;
};
