#include "historytestsupport.h"
#include "scopedenvironment.h"

#include "history/historyfiltermodel.h"
#include "sync/synclogdialog.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

using namespace HistoryTest;

class TestHistoryMerge : public QObject
{
    Q_OBJECT

    QDateTime m_base = QDateTime(QDate(2024, 3, 5), QTime(12, 0));
    QDateTime at(int minutes) const { return m_base.addSecs(minutes * 60); }

    // A history document as another computer would upload it.
    static QByteArray remoteDocument(const QList<QStandardItem *> &items)
    {
        HistoryItemModel remote(nullptr, nullptr);
        for (QStandardItem *item : items) {
            if (!remote.addItem(item))
                delete item;
        }
        return remote.serialize();
    }

    static QStringList mergeLines()
    {
        QStringList lines;
        for (const QString &line : std::as_const(SyncLogDialog::c_log)) {
            const int start = line.indexOf("] Merge clippings: ");
            if (start >= 0)
                lines.append(line.mid(start + 2));
        }
        return lines;
    }

    // A clipping as a seeded history makes it.
    struct Made
    {
        QString text;
        int minutes = 0;
        QUuid id;
        bool pinned = false;
        bool locked = false;
        bool removed = false;
    };

    static QUuid madeId(QRandomGenerator &random)
    {
        QByteArray bytes(16, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
        return QUuid::fromRfc4122(bytes);
    }

    // A history of count clippings and another computer's of as many, alike for a seed: copies of
    // this one's clippings older or newer, its texts under other ids, texts of its own, removals,
    // pins and locks.
    static std::pair<QList<Made>, QList<Made>> madeHistories(quint32 seed, int count)
    {
        QRandomGenerator random(seed);
        const auto word = [&random, count] { return QString("text %1").arg(random.bounded(count * 2)); };
        QList<Made> local;
        for (int i = 0; i < count; ++i) {
            Made made{word(), int(random.bounded(count * 3)), madeId(random)};
            made.pinned = random.bounded(20) == 0;
            made.locked = random.bounded(20) == 0;
            made.removed = random.bounded(25) == 0;
            local.append(made);
        }
        QList<Made> online;
        for (int i = 0; i < count; ++i) {
            Made made = local.at(random.bounded(count));
            switch (random.bounded(4)) {
            case 0: // The same clipping, changed earlier or later there.
                made.minutes += int(random.bounded(21)) - 10;
                break;
            case 1: // The same text copied there.
                made.id = madeId(random);
                made.minutes = int(random.bounded(count * 3));
                break;
            default:
                made = Made{QString("remote %1").arg(i), int(random.bounded(count * 3)), madeId(random)};
                break;
            }
            made.pinned = random.bounded(15) == 0;
            made.locked = random.bounded(20) == 0;
            made.removed = random.bounded(20) == 0;
            online.append(made);
        }
        return {local, online};
    }

    QList<QStandardItem *> itemsOf(const QList<Made> &made) const
    {
        QList<QStandardItem *> items;
        for (const Made &clipping : made) {
            ClippingItem *item = textItem(clipping.text, at(clipping.minutes), "Editor", clipping.id);
            item->setData(clipping.pinned, Qt::CheckStateRole);
            item->setData(clipping.locked, LockedRole);
            item->setData(clipping.removed, RemovedRole);
            items.append(item);
        }
        return items;
    }

    void fill(HistoryItemModel &model, const QList<Made> &made) const
    {
        for (QStandardItem *item : itemsOf(made)) {
            if (!model.addItem(item))
                delete item;
        }
    }

    struct Ended
    {
        bool ended = false;
        QByteArray result;
        bool changed = false;
        bool saved = false;
    };

    static ISyncMerge::MergeEnded recordInto(const std::shared_ptr<Ended> &ended)
    {
        return [ended](QByteArray result, bool changed, bool saved) {
            QVERIFY(!ended->ended);
            *ended = {true, result, changed, saved};
        };
    }

private slots:
    void init()
    {
        resetStore();
        SyncLogDialog::c_log.clear();
    }

    void testIdenticalDocumentChangesNothing()
    {
        HistoryItemModel model(nullptr, nullptr);
        model.addItem(textItem("one", at(0)));
        model.addItem(textItem("two", at(1)));
        const QByteArray local = model.serialize();
        QByteArray result;
        QVERIFY(!model.merge(local, result, BothWays));
        QCOMPARE(result, local);
        QCOMPARE(texts(model), (QStringList{"two", "one"}));
        QVERIFY(mergeLines().contains("Merge clippings: The item 'two' is already in the history (pos 0)"));
    }

    void testFullHistoryIsTrimmedByTheMerge()
    {
        HistoryTest::setSetting("KeepItems", "3");
        HistoryItemModel model(nullptr, nullptr);
        model.addItem(textItem("one", at(0)));
        model.addItem(textItem("two", at(1)));
        model.addItem(textItem("three", at(2)));
        const QByteArray local = model.serialize();
        QByteArray result;
        QVERIFY(model.merge(local, result, BothWays));
        QCOMPARE(texts(model), (QStringList{"three", "two"}));
    }

    void testUploadWritesTheLocalDocumentAndAnnouncesImages()
    {
        RecordingSync sync;
        HistoryItemModel model(nullptr, &sync);
        const QUuid imageId = QUuid::createUuid();
        model.addItem(imageItem("picture.png", at(2), "Viewer", imageId));
        ClippingItem *removedImage = imageItem("removed.png", at(1));
        removedImage->setData(true, RemovedRole);
        model.addItem(removedImage);
        model.addItem(textItem("text", at(0)));
        const QByteArray local = model.serialize();

        QByteArray result;
        QVERIFY(model.merge(QByteArray(), result, ToServer));
        QCOMPARE(result, local);
        QCOMPARE(sync.imageCalls, (QList<QList<QString>>{{imageId.toString() + "/picture.png"}}));
        // Saved locally, without asking for another sync.
        QCOMPARE(readFile(historyPath()), result);
        QVERIFY(sync.syncCalls.isEmpty());

        HistoryTest::setSetting("IncludeImages", false);
        QByteArray again;
        model.merge(QByteArray(), again, ToServer);
        QCOMPARE(sync.imageCalls.size(), 1);
    }

    // The pass after a save takes the saved document and its hash instead of building them again:
    // never once the rows changed after that save.
    void testPassAfterASaveUploadsTheRowsAsTheyAre_data()
    {
        QTest::addColumn<bool>("changedAfterTheSave");
        QTest::newRow("rows as saved") << false;
        QTest::newRow("a row changed since") << true;
    }

    void testPassAfterASaveUploadsTheRowsAsTheyAre()
    {
        QFETCH(bool, changedAfterTheSave);
        RecordingSync sync;
        HistoryItemModel model(nullptr, &sync);
        model.addItem(textItem("first", at(1)));
        model.addItem(textItem("second", at(0)));
        model.requestSave(true);
        QTRY_COMPARE(sync.syncCalls.size(), 1);
        if (changedAfterTheSave) {
            // Changed without a write of its own yet, as while that write is under way.
            model.item(1)->setData(true, Qt::CheckStateRole);
        }
        const QByteArray local = model.serialize();

        QCOMPARE(model.hash(), QString::fromLatin1(QCryptographicHash::hash(local, QCryptographicHash::Sha256).toHex()));
        QByteArray result;
        QVERIFY(model.merge(QByteArray(), result, BothWays));
        QCOMPARE(result, local);
        QCOMPARE(readFile(historyPath()), local);
        QCOMPARE(model.hash(), QString::fromLatin1(QCryptographicHash::hash(local, QCryptographicHash::Sha256).toHex()));
    }

    void testLaterTombstoneWinsAndEarlierIsIgnored()
    {
        HistoryItemModel model(nullptr, nullptr);
        HistoryFilterModel proxy(nullptr, nullptr);
        proxy.setSourceModel(&model);
        const QUuid hiddenId = QUuid::createUuid();
        const QUuid keptId = QUuid::createUuid();
        model.addItem(textItem("to be removed", at(0), "Editor", hiddenId));
        model.addItem(textItem("to be kept", at(5), "Editor", keptId));

        ClippingItem *later = textItem("to be removed", at(3), "Editor", hiddenId);
        later->setData(true, RemovedRole);
        ClippingItem *earlier = textItem("to be kept", at(4), "Editor", keptId);
        earlier->setData(true, RemovedRole);
        QByteArray result;
        QVERIFY(model.merge(remoteDocument({later, earlier}), result, BothWays));
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(proxy.index(0, 0).data(TextRole).toString(), QString("to be kept"));
        const QStandardItem *tombstone = model.item(1);
        QCOMPARE(tombstone->data(RemovedRole).toBool(), true);
        QCOMPARE(tombstone->data(TimeRole).toDateTime(), at(3));
        QCOMPARE(readFile(historyPath()), result);
    }

    void testExcludedApplicationNeverEntersFromOnline()
    {
        HistoryTest::setSetting("ExcludedApplications", QStringList{"Vault"});
        HistoryItemModel model(nullptr, nullptr);
        QByteArray result;
        model.merge(remoteDocument({textItem("password", at(0), "Vault"), textItem("note", at(1), "Editor")}), result, BothWays);
        QCOMPARE(texts(model), QStringList{"note"});
        QVERIFY(mergeLines().contains("Merge clippings: Clipping 'password' comes from excluded application: 'Vault' -> ignored"));
    }

    void testDownloadReplacesTheLocalHistory()
    {
        HistoryItemModel model(nullptr, nullptr);
        model.addItem(textItem("local only", at(9)));
        const QByteArray online = remoteDocument({textItem("online one", at(1)), textItem("online two", at(2))});
        QByteArray result;
        QVERIFY(!model.merge(online, result, FromServer));
        QCOMPARE(result, online);
        QCOMPARE(texts(model), (QStringList{"online two", "online one"}));
    }

    void testUnreadableDownloadLeavesTheHistoryAlone_data()
    {
        QTest::addColumn<QByteArray>("online");
        QTest::newRow("garbage") << QByteArray("this is not json");
        QTest::newRow("truncated") << QByteArray("{\"clippings\":[{\"text\":\"abc\"");
        QTest::newRow("wrong magic") << QByteArray("{\"clippings\":[],\"icons\":{},\"magic\":1,\"version\":8}");
    }

    void testUnreadableDownloadLeavesTheHistoryAlone()
    {
        QFETCH(QByteArray, online);
        RecordingSync sync;
        HistoryItemModel model(nullptr, &sync);
        model.addItem(textItem("local one", at(0)));
        model.addItem(textItem("local two", at(1)));
        QVERIFY(model.save(false));
        const QByteArray saved = readFile(historyPath());

        QByteArray result;
        QTest::ignoreMessage(QtWarningMsg, "Deserializing the history data failed.");
        QVERIFY(!model.merge(online, result, FromServer));
        QVERIFY(result.isEmpty());
        QCOMPARE(texts(model), (QStringList{"local two", "local one"}));
        QCOMPARE(readFile(historyPath()), saved);
        QVERIFY(sync.imageCalls.isEmpty());
    }

    void testRemovalOutlivesTheTrimWhenAComputerReturns_data()
    {
        QTest::addColumn<bool>("copiedAgain");
        QTest::newRow("removed") << false;
        // The newer copy replaced the row under an id of its own, and the old id was forgotten.
        QTest::newRow("copied again, then removed") << true;
    }

    void testRemovalOutlivesTheTrimWhenAComputerReturns()
    {
        // A clipping locked on P, Q and R. R goes offline; P removes it (or copies its text again
        // and removes that) and copies more than "Keep items", so the tombstone is trimmed away on
        // P and Q.
        QFETCH(bool, copiedAgain);
        HistoryTest::setSetting("KeepItems", "4");
        const QDateTime now = QDateTime::currentDateTime();
        const QUuid id = QUuid::createUuid();
        ClippingItem *locked = textItem("locked everywhere", now.addSecs(-3600), "Editor", id);
        locked->setData(true, LockedRole);
        const QByteArray shared = remoteDocument({locked});
        HistoryItemModel p(nullptr, nullptr), q(nullptr, nullptr), r(nullptr, nullptr);
        const auto merge = [](HistoryItemModel &model, const QByteArray &online) {
            QByteArray result;
            return model.merge(online, result, BothWays);
        };
        for (HistoryItemModel *model : {&p, &q, &r})
            merge(*model, shared);
        if (copiedAgain) {
            p.addItem(textItem("locked everywhere", now.addSecs(-60)));
            QVERIFY(p.item(0)->data(IdRole).toUuid() != id);
        }
        p.markItemAsRemoved(p.index(0, 0));
        for (int i = 1; i <= 4; ++i)
            p.addItem(textItem(QString("copied %1").arg(i), now.addSecs(i)));
        merge(q, p.serialize());
        const auto holds = [id](const HistoryItemModel &model) {
            for (int row = 0; row < model.rowCount(); ++row) {
                if (model.item(row)->data(IdRole).toUuid() == id)
                    return true;
            }
            return false;
        };
        QVERIFY(!holds(p));
        QVERIFY(!holds(q));

        const QByteArray returning = r.serialize();
        merge(p, returning);
        merge(q, returning);
        QVERIFY(!holds(p));
        QVERIFY(!holds(q));
        QVERIFY(mergeLines().contains("Merge clippings: Clipping 'locked everywhere' was removed -> ignored"));
        // The returning computer learns of the removal, and it stays through a restart.
        merge(r, p.serialize());
        QVERIFY(!holds(r));
        HistoryItemModel restarted(nullptr, nullptr);
        restarted.deserialize(p.serialize());
        merge(restarted, returning);
        QVERIFY(!holds(restarted));
        QCOMPARE(texts(restarted), texts(p));
    }

    // At the limit, a document holding one clipping more than the trim keeps here brought it back
    // at each merge and trimmed it again: a change to save and upload every time, on and on.
    void testMergeAtTheLimitThatReaddsWhatTheTrimDropsChangesNothing()
    {
        HistoryTest::setSetting("KeepItems", "4");
        HistoryItemModel p(nullptr, nullptr), q(nullptr, nullptr);
        for (int i = 0; i < 3; ++i)
            p.addItem(textItem(QString("clipping %1").arg(i), at(i)));
        QByteArray result;
        q.merge(p.serialize(), result, BothWays);
        // P copies once more and uploads its history as a copy leaves it: as long as the limit.
        p.addItem(textItem("clipping 3", at(3)));
        const QByteArray full = p.serialize();
        result.clear();
        QVERIFY(q.merge(full, result, BothWays));
        const QStringList kept{"clipping 3", "clipping 2", "clipping 1"};
        QCOMPARE(texts(q), kept);

        // Met again, the document's oldest clipping comes back and is trimmed again.
        QVERIFY(writeFile(historyPath(), "not written again"));
        SyncLogDialog::c_log.clear();
        result.clear();
        QVERIFY(!q.merge(full, result, BothWays));
        QVERIFY(mergeLines().contains("Merge clippings: Item 'clipping 0' added at position 3"));
        QCOMPARE(texts(q), kept);
        QCOMPARE(result, q.serialize());
        QCOMPARE(readFile(historyPath()), QByteArray("not written again"));
    }

    void testLockMovesNothingWhereTheLimitIsSmaller()
    {
        // P keeps 20 clippings and Q 3; P locks its oldest, which Q has trimmed away.
        HistoryItemModel p(nullptr, nullptr), q(nullptr, nullptr);
        p.addItem(textItem("one", at(1)));
        p.addItem(textItem("two", at(2)));
        p.addItem(textItem("three", at(3)));
        QCOMPARE(texts(p), (QStringList{"three", "two", "one"}));
        QByteArray result;
        HistoryTest::setSetting("KeepItems", "3");
        q.merge(p.serialize(), result, BothWays);
        QCOMPARE(texts(q), (QStringList{"three", "two"}));

        HistoryTest::setSetting("KeepItems", "20");
        p.lockItem(p.index(2, 0), true);
        QCOMPARE(texts(p), (QStringList{"three", "two", "one"}));
        HistoryTest::setSetting("KeepItems", "3");
        result.clear();
        q.merge(p.serialize(), result, BothWays);
        QCOMPARE(texts(q), (QStringList{"three", "two", "one"}));
        QVERIFY(q.item(2)->data(LockedRole).toBool());
    }

    void testBothWaysKeepsTheNewerCopyOfEachClipping()
    {
        HistoryItemModel model(nullptr, nullptr);
        const QUuid id = QUuid::createUuid();
        model.addItem(textItem("shared", at(0), "Editor", id));
        model.addItem(textItem("local", at(1)));
        ClippingItem *newer = textItem("shared", at(5), "Editor", id);
        newer->setData(true, LockedRole);
        QByteArray result;
        QVERIFY(model.merge(remoteDocument({newer, textItem("remote", at(3))}), result, BothWays));
        QCOMPARE(texts(model), (QStringList{"shared", "remote", "local"}));
        QCOMPARE(model.item(0)->data(LockedRole).toBool(), true);
        QVERIFY(mergeLines().contains("Merge clippings: Item 'remote' added at position 1"));
    }

    // C in Tokyo copies a text and D in UTC removes it. Written without their offsets, the times
    // were read in each reader's zone: D's removal looked older than C's clipping, C kept it, and
    // C's next version brought it back to D.
    void testRemovalInAnotherTimeZoneIsNotUndone()
    {
        const QUuid id = QUuid::createUuid();
        const QDateTime copied = QDateTime::currentDateTimeUtc().addSecs(-120);
        ScopedEnvironment zone;
        zone.set("TZ", "Asia/Tokyo");
        HistoryItemModel tokyo(nullptr, nullptr);
        tokyo.addItem(textItem("copied in Tokyo", copied.toLocalTime(), "Editor", id));
        const QByteArray copy = tokyo.serialize();

        zone.set("TZ", "UTC");
        HistoryItemModel utc(nullptr, nullptr);
        QByteArray result;
        utc.merge(copy, result, BothWays);
        QCOMPARE(utc.item(0)->data(TimeRole).toDateTime(), copied.addMSecs(-copied.time().msec()));
        utc.markAllAsRemoved();
        const QByteArray removal = utc.serialize();

        zone.set("TZ", "Asia/Tokyo");
        result.clear();
        tokyo.merge(removal, result, BothWays);
        QVERIFY(tokyo.item(0)->data(RemovedRole).toBool());

        zone.set("TZ", "UTC");
        QByteArray back;
        QVERIFY(!utc.merge(result, back, BothWays));
        QVERIFY(utc.item(0)->data(RemovedRole).toBool());
        utc.flushSaves();
    }

    // The unpin took the pin of the row it replaced, with the unpin's time; the computer that
    // unpinned then refused that copy as not newer, and the two stayed apart for good.
    void testUnpinFromAnotherComputerWinsWhole()
    {
        HistoryItemModel model(nullptr, nullptr);
        const QUuid id = QUuid::createUuid();
        model.addItem(textItem("shared", at(0), "Editor", id));
        ClippingItem *pinned = textItem("shared", at(1), "Editor", id);
        pinned->setData(true, Qt::CheckStateRole);
        QByteArray result;
        model.merge(remoteDocument({pinned}), result, BothWays);
        QVERIFY(model.item(0)->data(Qt::CheckStateRole).toBool());

        const QByteArray unpinned = remoteDocument({textItem("shared", at(2), "Editor", id)});
        result.clear();
        QVERIFY(!model.merge(unpinned, result, BothWays));
        QCOMPARE(result, unpinned);
        QVERIFY(!model.item(0)->data(Qt::CheckStateRole).toBool());
        QCOMPARE(model.item(0)->data(TimeRole).toDateTime(), at(2));
    }

    // Seeded: the merge worked out away from the window, a part at a time, ends as the merge of the
    // whole document at once, and as the add rules taking its clippings one by one: the rows, the
    // document, its log and whether it changed.
    void testMergeInPartsEqualsTheMergeAtOnce_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("count");
        // "Keep items" lowered just before the merge, which then meets a trim of many rows under
        // way (0: none).
        QTest::addColumn<int>("trimTo");
        QTest::newRow("room for all") << 11u << 2000 << 300 << 0;
        QTest::newRow("trimmed") << 12u << 250 << 300 << 0;
        QTest::newRow("another seed") << 13u << 400 << 300 << 0;
        QTest::newRow("a trim of many rows under way") << 14u << 2000 << 1500 << 100;
    }

    void testMergeInPartsEqualsTheMergeAtOnce()
    {
        QFETCH(quint32, seed);
        QFETCH(int, keep);
        QFETCH(int, count);
        QFETCH(int, trimTo);
        HistoryTest::setSetting("KeepItems", QString::number(keep));
        const auto [local, online] = madeHistories(seed, count);
        const QByteArray document = remoteDocument(itemsOf(online));
        const auto filled = [this, &local, trimTo](HistoryItemModel &model) {
            fill(model, local);
            if (trimTo > 0) {
                HistoryTest::setSetting("KeepItems", QString::number(trimTo));
                model.removeExtraItems();
            }
        };

        QByteArray atOnce;
        bool changedAtOnce = false;
        QStringList rowsAtOnce;
        QStringList linesAtOnce;
        {
            HistoryItemModel model(nullptr, nullptr);
            filled(model);
            SyncLogDialog::c_log.clear();
            changedAtOnce = model.merge(document, atOnce, BothWays);
            rowsAtOnce = texts(model);
            linesAtOnce = mergeLines();
        }
        // As the add rules take the clippings one by one.
        {
            resetStore();
            HistoryTest::setSetting("KeepItems", QString::number(keep));
            HistoryItemModel model(nullptr, nullptr);
            filled(model);
            SyncLogDialog::c_log.clear();
            model.deserialize(document);
            QCOMPARE(texts(model), rowsAtOnce);
            QCOMPARE(mergeLines(), linesAtOnce);
        }
        resetStore();
        HistoryTest::setSetting("KeepItems", QString::number(keep));

        HistoryItemModel model(nullptr, nullptr);
        filled(model);
        SyncLogDialog::c_log.clear();
        const auto ended = std::make_shared<Ended>();
        model.mergeLater(document, BothWays, recordInto(ended));
        QVERIFY(model.isMerging());
        if (trimTo > 0) {
            // The trim's rows go on leaving a part at a time, between the window's events, while
            // the document is read and once it is: the merge waits for them.
            QVERIFY(model.isLoading());
            const QDeadlineTimer reading(500);
            while (!reading.hasExpired() && model.isLoading())
                QCoreApplication::sendPostedEvents(&model, QEvent::MetaCall);
            QVERIFY(model.isLoading());
        }
        QTRY_VERIFY(ended->ended);
        QVERIFY(!model.isMerging());
        QCOMPARE(ended->result, atOnce);
        QCOMPARE(ended->changed, changedAtOnce);
        QCOMPARE(texts(model), rowsAtOnce);
        QCOMPARE(mergeLines(), linesAtOnce);
        QCOMPARE(readFile(historyPath()), atOnce);
    }

    // The merged history must be on the disk before the engine counts the version as taken in: a
    // restart would read the file without it.
    void testMergedHistoryThatCannotBeWrittenIsToldSo()
    {
        HistoryItemModel model(nullptr, nullptr);
        model.addItem(textItem("local", at(0)));
        QVERIFY(writeFile(Utils::dataPath() + "/a file", "not a folder"));
        HistoryTest::setSetting("HistoryFilePath", Utils::dataPath() + "/a file/History.json");
        const auto ended = std::make_shared<Ended>();
        model.mergeLater(remoteDocument({textItem("remote", at(1))}), BothWays, recordInto(ended));
        QTRY_VERIFY(ended->ended);
        QCOMPARE(texts(model), (QStringList{"remote", "local"}));
        QVERIFY(!ended->saved);
    }

    // What the user does between two parts of a merge goes in and reaches the other computers; the
    // merged clippings all go in too.
    void testChangesMadeDuringAMergeAreKept()
    {
        HistoryTest::setSetting("KeepItems", "5000");
        // A part at a time however fast the machine: a few hundred clippings each.
        HistoryItemModel::setMergePassMsecs(0);
        const auto restore = qScopeGuard([] { HistoryItemModel::setMergePassMsecs(25); });
        RecordingSync sync;
        HistoryItemModel model(nullptr, &sync);
        const auto [local, online] = madeHistories(21, 1500);
        fill(model, local);
        const QByteArray document = remoteDocument(itemsOf(online));
        // A row the document leaves alone, so the removal is its own.
        QSet<QString> touched;
        for (const Made &made : online)
            touched << made.text << made.id.toString();
        int removedRow = 0;
        while (touched.contains(texts(model).at(removedRow)) || touched.contains(ClippingItem::idOf(model.item(removedRow)).toString()))
            ++removedRow;
        const QUuid removed = ClippingItem::idOf(model.item(removedRow));
        // A clipping only the document holds.
        QString merged;
        for (const Made &made : online) {
            if (merged.isEmpty() && made.text.startsWith("remote") && !made.removed)
                merged = made.text;
        }
        // A row the document's newer copy of its text replaces: a pin made to it meanwhile goes to
        // that copy.
        int replacedRow = -1;
        for (int row = 0; row < model.rowCount() && replacedRow < 0; ++row) {
            const QStandardItem *item = model.item(row);
            QList<Made> copies;
            for (const Made &made : online) {
                if (made.text == ClippingItem::textOf(item))
                    copies.append(made);
            }
            if (copies.size() == 1 && copies.first().id != ClippingItem::idOf(item) && !copies.first().removed
                && !copies.first().pinned && !ClippingItem::isPinnedItem(item) && !ClippingItem::isRemovedItem(item)
                && at(copies.first().minutes) > item->data(TimeRole).toDateTime())
                replacedRow = row;
        }
        QVERIFY(replacedRow >= 0);
        const QString replacedText = texts(model).at(replacedRow);

        const auto ended = std::make_shared<Ended>();
        bool changed = false;
        QTimer between;
        between.setInterval(0);
        connect(&between, &QTimer::timeout, &model, [&] {
            // Once the first part wrote its lines, and before the merge ends.
            if (changed || ended->ended || mergeLines().isEmpty())
                return;
            changed = true;
            model.addText("copied during the merge", QString(), QPixmap(), "Editor", at(10000));
            model.markItemsAsRemoved({model.index(removedRow, 0)});
            model.togglePin(model.index(replacedRow, 0));
        });
        between.start();
        SyncLogDialog::c_log.clear();
        model.mergeLater(document, BothWays, recordInto(ended));
        QTRY_VERIFY_WITH_TIMEOUT(ended->ended, 20000);
        QVERIFY(changed);

        const auto clippingsOf = [](const QByteArray &json) {
            QHash<QString, QJsonObject> clippings;
            for (const QJsonValue &value : QJsonDocument::fromJson(json).object().value("clippings").toArray())
                clippings.insert(value.toObject().value("text").toString(), value.toObject());
            return clippings;
        };
        const QHash<QString, QJsonObject> uploaded = clippingsOf(ended->result);
        QVERIFY(uploaded.contains("copied during the merge"));
        QVERIFY(uploaded.contains(merged));
        QVERIFY(uploaded.value(replacedText).value("pinned").toBool());
        bool removalKept = false;
        for (const QJsonValue &value : QJsonDocument::fromJson(ended->result).object().value("clippings").toArray()) {
            if (QUuid::fromString(value.toObject().value("id").toString()) == removed)
                removalKept = value.toObject().value("removed").toBool();
        }
        QVERIFY(removalKept);
        QVERIFY(ended->changed);
        QVERIFY(ended->saved);
        // The changes ask for a pass of their own, and the file holds them.
        QVERIFY(!sync.syncCalls.isEmpty());
        QTRY_VERIFY(clippingsOf(readFile(historyPath())).contains("copied during the merge"));
        QVERIFY(clippingsOf(readFile(historyPath())).contains(merged));
    }
};

KESTOVAN_HISTORY_TEST_MAIN(TestHistoryMerge)
#include "tst_historymerge.moc"
