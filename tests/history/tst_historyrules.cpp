#include "historytestsupport.h"

#include "common/guardedcall.h"
#include "history/historyfilereading.h"
#include "history/historyfiltermodel.h"
#include "history/historysnapshot.h"
#include "logging/synclog.h"
#include "sync/synclogdialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>

using namespace HistoryTest;

class TestHistoryRules : public QObject
{
    Q_OBJECT

    QDateTime m_base = QDateTime(QDate(2024, 3, 5), QTime(12, 0));

    QDateTime at(int minutes) const { return m_base.addSecs(minutes * 60); }

    static QModelIndex rowWithText(const HistoryItemModel &model, const QString &text)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (ClippingItem::textOf(model.item(row)) == text)
                return model.index(row, 0);
        }
        return QModelIndex();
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

private slots:
    void init()
    {
        resetStore();
        SyncLogDialog::c_log.clear();
    }

    // A load into an empty history may insert every row at once; it must end exactly as adding
    // the clippings one by one does, in rows, sync log lines and the index's later answers. So
    // must a load from the file, whose lookups are built where the file is read.
    void testLoadEndsAsAddingOneByOne_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QList<int>>("pinned");
        QTest::addColumn<int>("keepItems");
        QTest::addColumn<bool>("repeatId");
        const QStringList abc{"alpha", "bravo", "charlie"};
        QTest::newRow("newest first") << abc << QList<int>{30, 20, 10} << QList<int>{0, 0, 0} << 20 << false;
        QTest::newRow("pinned block first") << abc << QList<int>{5, 30, 20} << QList<int>{1, 0, 0} << 20 << false;
        QTest::newRow("equal times") << abc << QList<int>{30, 30, 30} << QList<int>{0, 0, 0} << 20 << false;
        QTest::newRow("older before newer") << abc << QList<int>{10, 20, 30} << QList<int>{0, 0, 0} << 20 << false;
        QTest::newRow("pinned after unpinned") << abc << QList<int>{30, 20, 10} << QList<int>{0, 1, 0} << 20 << false;
        QTest::newRow("same brief twice") << QStringList{"alpha", "alpha", "bravo"} << QList<int>{30, 20, 10}
                                          << QList<int>{0, 0, 0} << 20 << false;
        QTest::newRow("same id twice") << abc << QList<int>{30, 20, 10} << QList<int>{0, 0, 0} << 20 << true;
        QTest::newRow("more than KeepItems") << abc << QList<int>{30, 20, 10} << QList<int>{0, 0, 0} << 2 << false;
        QTest::newRow("exactly KeepItems") << abc << QList<int>{30, 20, 10} << QList<int>{0, 0, 0} << 3 << false;
        QTest::newRow("KeepItems below one") << abc << QList<int>{30, 20, 10} << QList<int>{0, 0, 0} << 0 << false;
        QTest::newRow("a text too short") << QStringList{"alpha", "ab", "charlie"} << QList<int>{30, 20, 10}
                                          << QList<int>{0, 0, 0} << 20 << false;
    }

    void testLoadEndsAsAddingOneByOne()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, minutes);
        QFETCH(QList<int>, pinned);
        QFETCH(int, keepItems);
        QFETCH(bool, repeatId);
        setSetting("KeepItems", keepItems);
        // Clippings of one second in the order of their ids, as this program writes them: a load
        // keeps a file's order where the times tie, and adding them orders them by their ids.
        QList<QUuid> ids;
        for (int i = 0; i < names.size(); ++i)
            ids.append(QUuid::createUuid());
        std::sort(ids.begin(), ids.end(), [](const QUuid &a, const QUuid &b) { return b < a; });
        if (repeatId)
            ids[1] = ids[0];

        const auto outcome = [&](QStandardItemModel &model) {
            QStringList rows;
            for (int row = 0; row < model.rowCount(); ++row)
                rows.append(texts(model).value(row) + (ClippingItem::isPinnedItem(model.item(row)) ? "+" : ""));
            return rows + mergeLines();
        };
        // Later adds ask the index for duplicates and positions.
        const auto probe = [&](HistoryItemModel &model) {
            model.addItem(textItem(names.last(), at(100)));
            model.addItem(textItem("delta", at(15)));
        };

        QJsonArray clippings;
        for (int i = 0; i < names.size(); ++i)
            clippings.append(QJsonObject{{"application", "Editor"}, {"brief", names[i]}, {"html", ""},
                {"id", ids[i].toString()}, {"locked", false}, {"pinned", pinned[i] == 1}, {"removed", false},
                {"text", names[i]}, {"time", at(minutes[i]).toString(Qt::ISODate)}, {"type", 0}});
        const QByteArray document = QJsonDocument(QJsonObject{{"clippings", clippings}, {"icons", QJsonObject()},
                                                      {"magic", -18022398}, {"version", 8}}).toJson();
        HistoryItemModel loaded(nullptr, nullptr);
        loaded.deserialize(document);
        const QStringList loadedOutcome = outcome(loaded);
        probe(loaded);
        const QStringList loadedProbed = outcome(loaded);

        SyncLogDialog::c_log.clear();
        QVERIFY(writeFile(historyPath(), document));
        HistoryItemModel read(nullptr, nullptr);
        // Read ahead as the start reads it: its sync log lines wait for the first window.
        HistoryFileReading::start(HistoryItemModel::filePath());
        read.load();
        read.finishLoading();
        SyncLog::writePending();
        const QStringList readOutcome = outcome(read);
        probe(read);
        const QStringList readProbed = outcome(read);

        SyncLogDialog::c_log.clear();
        HistoryItemModel added(nullptr, nullptr);
        for (int i = 0; i < names.size(); ++i) {
            ClippingItem *item = textItem(names[i], at(minutes[i]), "Editor", ids[i]);
            item->setData(pinned[i] == 1, Qt::CheckStateRole);
            if (!added.addItem(item))
                delete item;
        }
        added.removeExtraItems();
        QCOMPARE(loadedOutcome, outcome(added));
        // A file with a repeated id keeps both clippings, the later with an id of its own.
        if (!repeatId)
            QCOMPARE(readOutcome, outcome(added));
        probe(added);
        QCOMPARE(loadedProbed, outcome(added));
        if (!repeatId)
            QCOMPARE(readProbed, outcome(added));
    }

    void testAddRules_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("application");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("logged");

        QTest::newRow("excluded application") << "ExcludedApplications" << QVariant(QStringList{"Vault"}) << 0 << 10 << "Vault" << false
                                              << "Merge clippings: Clipping 'xxxxxxxxxx' comes from excluded application: 'Vault' -> ignored";
        QTest::newRow("images off") << "IncludeImages" << QVariant(false) << 1 << 10 << "Viewer" << false
                                    << "Merge clippings: Adding images 'xxxxxxxxxx' to history is disabled.";
        QTest::newRow("images on") << "IncludeImages" << QVariant(true) << 1 << 10 << "Viewer" << true
                                   << "Merge clippings: Item 'xxxxxxxxxx' added at position 0";
        QTest::newRow("two characters") << "IgnoreLength" << QVariant("3") << 0 << 2 << "Editor" << false
                                        << "Merge clippings: Text 'xx' too small (2 vs 3). Ignored.";
        QTest::newRow("three characters") << "IgnoreLength" << QVariant("3") << 0 << 3 << "Editor" << true
                                          << "Merge clippings: Item 'xxx' added at position 0";
        QTest::newRow("4096 characters") << "IgnoreSize" << QVariant("4") << 0 << 4096 << "Editor" << true
                                         << "Merge clippings: Item '" + QString(50, 'x') + "' added at position 0";
        QTest::newRow("4097 characters") << "IgnoreSize" << QVariant("4") << 0 << 4097 << "Editor" << false
                                         << "Merge clippings: Text '" + QString(50, 'x') + "' too large (4097 vs 4096). Ignored.";
        // 0 is what a non-number typed in the settings reads as: recording must not silently stop.
        QTest::newRow("size 0 reads as 4") << "IgnoreSize" << QVariant("0") << 0 << 4096 << "Editor" << true
                                           << "Merge clippings: Item '" + QString(50, 'x') + "' added at position 0";
        QTest::newRow("size 0 still limits") << "IgnoreSize" << QVariant("oops") << 0 << 4097 << "Editor" << false
                                             << "Merge clippings: Text '" + QString(50, 'x') + "' too large (4097 vs 4096). Ignored.";
        QTest::newRow("other type skips the checks") << "IgnoreLength" << QVariant("3") << 5 << 1 << "Editor" << true
                                                     << "Merge clippings: Item 'x' added at position 0";
    }

    void testAddRules()
    {
        QFETCH(QString, setting);
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(int, length);
        QFETCH(QString, application);
        QFETCH(bool, taken);
        QFETCH(QString, logged);
        HistoryTest::setSetting(setting, value);
        HistoryItemModel model(nullptr, nullptr);
        ClippingItem *item = textItem(QString(length, 'x'), at(0), application);
        item->setData(type, TypeRole);
        const bool added = model.addItem(item);
        if (!added)
            delete item;
        QCOMPARE(added, taken);
        QCOMPARE(model.rowCount(), taken ? 1 : 0);
        QCOMPARE(mergeLines().last(), logged);
    }

    void testRecopyMovesToTheTopWithItsPin_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("locked");
        QTest::newRow("pinned") << true << false;
        // Copied again, it went on top unlocked, and the trim could take it then.
        QTest::newRow("kept forever") << false << true;
    }

    void testRecopyMovesToTheTopWithItsPin()
    {
        QFETCH(bool, pinned);
        QFETCH(bool, locked);
        HistoryItemModel model(nullptr, nullptr);
        ClippingItem *first = textItem("first", at(0));
        first->setData(pinned, Qt::CheckStateRole);
        first->setData(locked, LockedRole);
        first->setData("<b>first</b>", HtmlRole);
        first->setData("Editor", ApplicationRole);
        model.addItem(first);
        model.addItem(textItem("second", at(1)));
        model.addItem(textItem("third", at(2)));
        const QUuid oldId = first->data(IdRole).toUuid();
        const int oldRow = pinned ? 0 : 2;

        auto data = std::make_shared<QMimeData>();
        data->setText("first");
        model.clipboardChanged(data, QPixmap(), "Browser");
        QCOMPARE(texts(model), (QStringList{"first", "third", "second"}));
        const QStandardItem *row = model.item(0);
        QVERIFY(row->data(TimeRole).toDateTime() > at(2));
        QVERIFY(row->data(IdRole).toUuid() != oldId);
        QCOMPARE(row->data(Qt::CheckStateRole).toBool(), pinned);
        QCOMPARE(row->data(LockedRole).toBool(), locked);
        QCOMPARE(row->data(HtmlRole).toString(), QString("<b>first</b>"));
        QCOMPARE(row->data(ApplicationRole).toString(), QString("Editor"));
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(mergeLines().contains(QString("Merge clippings: The item 'first' is already in the history (pos %1)").arg(oldRow)));
    }

    void testCopiesOfOneSecondGoOnTop_data()
    {
        QTest::addColumn<QStringList>("copies");
        // Seconds ahead of the clock of a clipping another computer stamped; none when negative.
        QTest::addColumn<int>("ahead");
        QTest::addColumn<QStringList>("rows");
        // The file orders clippings of one second by their ids, and so does every computer.
        QTest::newRow("new texts") << QStringList{"first", "second", "third"} << -1 << QStringList{"third", "second", "first"};
        QTest::newRow("a text copied again") << QStringList{"first", "second", "first"} << -1 << QStringList{"first", "second"};
        QStringList sixty;
        for (int i = 0; i < 60; ++i)
            sixty.prepend(QString("copy %1").arg(i));
        // Each a second after the one before, the newest was stamped 57 s ahead.
        QTest::newRow("sixty copies at once") << QStringList(sixty.crbegin(), sixty.crend()) << -1 << sixty;
        QTest::newRow("under a clipping a second ahead") << QStringList{"first", "second"} << 1
                                                         << QStringList{"second", "first", "stamped ahead"};
        // Each was stamped an hour ahead, and a later copy on a computer without it went below.
        QTest::newRow("under a clipping an hour ahead") << QStringList{"first", "second"} << 3600
                                                        << QStringList{"stamped ahead", "second", "first"};
    }

    void testCopiesOfOneSecondGoOnTop()
    {
        QFETCH(QStringList, copies);
        QFETCH(int, ahead);
        QFETCH(QStringList, rows);
        setSetting("KeepItems", 100);
        HistoryItemModel model(nullptr, nullptr);
        if (ahead >= 0)
            model.addItem(textItem("stamped ahead", QDateTime::currentDateTime().addSecs(ahead)));
        for (const QString &text : std::as_const(copies)) {
            auto data = std::make_shared<QMimeData>();
            data->setText(text);
            model.clipboardChanged(data, QPixmap(), "Editor");
        }
        QCOMPARE(texts(model), rows);
        // No time made here lies more than two seconds ahead of the clock.
        const qint64 latest = QDateTime::currentSecsSinceEpoch() + ClippingItem::MaxSecondsAhead;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (texts(model).at(row) != "stamped ahead")
                QVERIFY(model.item(row)->data(TimeRole).toDateTime().toSecsSinceEpoch() <= latest);
        }
        QVERIFY(model.save(false));
        HistoryItemModel reloaded(nullptr, nullptr);
        reloaded.load();
        QCOMPARE(texts(reloaded), rows);
    }

    void testEqualPictureCopiedAgainIsOneClippingMovedToTheTop()
    {
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage green(20, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        const auto copy = [](HistoryItemModel &model, const QImage &image, const QDateTime &time, int rows) {
            model.addImage(QUrl(), image, QPixmap(), "Viewer", time);
            QTRY_COMPARE(model.rowCount(), rows);
            QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
            QCoreApplication::processEvents();
        };
        QUuid redId;
        {
            HistoryItemModel model(nullptr, nullptr);
            copy(model, red, at(0), 1);
            redId = model.item(0)->data(IdRole).toUuid();
            copy(model, green, at(1), 2);
            copy(model, red, at(2), 2);
            QCOMPARE(model.item(0)->data(IdRole).toUuid(), redId);
            QCOMPARE(model.item(0)->data(TimeRole).toDateTime(), at(2));
            QCOMPARE(QDir(Utils::imagesPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
            model.flushSaves();
        }
        // The move is saved; the picture still on the clipboard at the next start is no new clipping either.
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(model.item(0)->data(IdRole).toUuid(), redId);
        copy(model, red, at(3), 2);
        QCOMPARE(model.item(0)->data(IdRole).toUuid(), redId);
        QCOMPARE(model.item(0)->data(TimeRole).toDateTime(), at(3));
    }

    // The tie rule every computer applies alike to two copies of one clipping, written "text@ms"
    // (milliseconds after a whole second) with R removed, L locked, P pinned, ~ placed a minute
    // earlier, ^ the larger id (else both have one id). Items, plain items and the records the
    // file stores decide alike.
    void testTieRule_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("replaces");
        QTest::newRow("a later second") << "b@1000" << "a@999L" << true;
        QTest::newRow("an earlier second, removed") << "a@999R" << "a@1000" << false;
        QTest::newRow("an hour later") << "a@3600000" << "a@0RLP" << true;
        QTest::newRow("milliseconds of one second are equal") << "a@900" << "a@100" << false;
        QTest::newRow("a removal in the second") << "a@100R" << "a@900L" << true;
        QTest::newRow("a lock over a pin") << "a@100L" << "a@900P" << true;
        QTest::newRow("a pin over nothing") << "a@0P" << "a@999" << true;
        QTest::newRow("the larger text") << "b@0" << "a@999" << true;
        QTest::newRow("the larger id") << "a@0^" << "a@999" << true;
        QTest::newRow("the place is no change") << "a@0~" << "a@0" << false;
        QTest::newRow("the place is no change either way") << "a@0" << "a@0~" << false;
    }

    void testTieRule()
    {
        QFETCH(QString, copy);
        QFETCH(QString, row);
        QFETCH(bool, replaces);
        const QDateTime second = QDateTime::fromSecsSinceEpoch(m_base.toSecsSinceEpoch());
        const QUuid id = QUuid::fromString(QStringLiteral("{11111111-1111-4111-8111-111111111111}"));
        const QUuid larger = QUuid::fromString(QStringLiteral("{22222222-2222-4222-8222-222222222222}"));
        const auto make = [&](const QString &written, bool plain) {
            const QString marks = written.section('@', 1).remove(QRegularExpression("^\\d+"));
            QStandardItem *item = plain ? new QStandardItem : new ClippingItem;
            const QString text = written.section('@', 0, 0);
            item->setData(text, Qt::DisplayRole);
            item->setData(text, TextRole);
            item->setData(0, TypeRole);
            item->setData(marks.contains('^') ? larger : id, IdRole);
            item->setData(second.addMSecs(written.section('@', 1).remove(QRegularExpression("\\D.*$")).toInt()), TimeRole);
            if (marks.contains('~'))
                item->setData(second.addSecs(-60), PlaceRole);
            item->setData(marks.contains('R'), RemovedRole);
            item->setData(marks.contains('L'), LockedRole);
            item->setData(marks.contains('P'), Qt::CheckStateRole);
            return std::unique_ptr<QStandardItem>(item);
        };
        for (bool plain : {false, true}) {
            const auto copyItem = make(copy, plain);
            const auto rowItem = make(row, plain);
            QCOMPARE(ClippingItem::replaces(copyItem.get(), rowItem.get()), replaces);
            // The computer that holds the copy keeps it.
            QVERIFY(!replaces || !ClippingItem::replaces(rowItem.get(), copyItem.get()));
            QCOMPARE(ClippingItem::replaces(HistorySnapshot::readRow(copyItem.get())->record,
                                            HistorySnapshot::readRow(rowItem.get())->record),
                     replaces);
        }
    }

    void testOlderOrEqualCopyIsIgnored()
    {
        HistoryItemModel model(nullptr, nullptr);
        const QUuid id = QUuid::createUuid();
        model.addItem(textItem("text", at(5), "Editor", id));
        ClippingItem *older = textItem("text", at(4));
        QVERIFY(!model.addItem(older));
        delete older;
        ClippingItem *same = textItem("text", at(5), "Editor", id);
        QVERIFY(!model.addItem(same));
        delete same;
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.item(0)->data(TimeRole).toDateTime(), at(5));
    }

    void testNewerDuplicateKeepsItsOwnHtmlWhenTheTextDiffers()
    {
        HistoryItemModel model(nullptr, nullptr);
        ClippingItem *oneLine = textItem("a b", at(0));
        oneLine->setData("<i>a b</i>", HtmlRole);
        model.addItem(oneLine);
        // The same brief, another text: the newer one replaces the row with its own content.
        QVERIFY(model.addItem(textItem("a\nb", at(1))));
        QCOMPARE(texts(model), QStringList{"a\nb"});
        QCOMPARE(model.item(0)->data(HtmlRole).toString(), QString());

        // An edit made on another computer arrives with the same id, a new text and no HTML.
        const QUuid id = QUuid::createUuid();
        ClippingItem *original = textItem("original text", at(2), "Editor", id);
        original->setData("<p>original text</p>", HtmlRole);
        model.addItem(original);
        QVERIFY(model.addItem(textItem("edited text", at(3), "Editor", id)));
        QCOMPARE(model.item(0)->data(TextRole).toString(), QString("edited text"));
        QCOMPARE(model.item(0)->data(HtmlRole).toString(), QString());
    }

    // The trim keeps the first n - 1 rows and, below them, the locked ones; removals trimmed away
    // are kept as removals, their pictures' folders go, and the sync log names what went. A trim
    // of many rows takes them out between the window's events: they are gone at once for the
    // views and the file, and what the user does meanwhile shows at once and waits for them.
    void testTrimKeepsTheNewestAndTheLockedRows_data()
    {
        QTest::addColumn<int>("rows");
        // Every lockedEvery-th row from the top is locked, every removedEvery-th a removal, every
        // imageEvery-th a picture (0: none).
        QTest::addColumn<int>("lockedEvery");
        QTest::addColumn<int>("removedEvery");
        QTest::addColumn<int>("imageEvery");
        QTest::addColumn<int>("keepItems");
        // Whether the rows leave between the window's events.
        QTest::addColumn<bool>("later");
        QTest::newRow("a few rows") << 5 << 3 << 0 << 0 << 3 << false;
        QTest::newRow("more rows than a trim takes at once") << 3000 << 97 << 89 << 53 << 200 << true;
        QTest::newRow("many runs between locked rows, the first of them locked") << 60 << 2 << 0 << 7 << 6 << true;
        QTest::newRow("to one row") << 2500 << 0 << 0 << 0 << 1 << true;
    }

    void testTrimKeepsTheNewestAndTheLockedRows()
    {
        QFETCH(int, rows);
        QFETCH(int, lockedEvery);
        QFETCH(int, removedEvery);
        QFETCH(int, imageEvery);
        QFETCH(int, keepItems);
        QFETCH(bool, later);
        HistoryTest::setSetting("KeepItems", rows + 100);
        // A debug line for each clipping added would drown the output; the sync log keeps them.
        QLoggingCategory::setFilterRules("default.debug=false");
        const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        HistoryItemModel model(nullptr, nullptr);
        HistoryFilterModel view(nullptr, nullptr);
        view.setSourceModel(&model);
        model.setProxy(&view);
        // Newest first: row r is the clipping "r text".
        QStringList kept;
        // What a view shows of them (not the removals), the last of them to be pinned meanwhile.
        QStringList keptShown;
        QStringList trimmedTexts;
        QStringList folders;
        QList<QUuid> removals;
        for (int r = rows - 1; r >= 0; --r) {
            const QString text = QString("%1 text").arg(r);
            const bool image = imageEvery > 0 && r % imageEvery == imageEvery - 1;
            ClippingItem *item = image ? imageItem(text, at(rows - r)) : textItem(text, at(rows - r));
            const bool locked = lockedEvery > 0 && r % lockedEvery == lockedEvery - 1;
            item->setData(locked, LockedRole);
            // Removed lately: the removal is kept once the row is trimmed away.
            if (removedEvery > 0 && r % removedEvery == removedEvery - 1 && !locked) {
                item->setData(true, RemovedRole);
                ClippingItem::changeInPlace(item, QDateTime::currentDateTime());
            }
            QVERIFY(model.addItem(item));
            if (image) {
                const QString folder = Utils::imagesPath() + "/" + ClippingItem::idOf(item).toString();
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(writeFile(folder + "/" + text, "png"));
                if (r >= keepItems - 1 && !locked)
                    folders.append(folder);
            }
        }
        for (int r = 0; r < rows; ++r) {
            const QStandardItem *row = model.item(r);
            if (r < keepItems - 1 || ClippingItem::isLockedItem(row)) {
                kept.append(ClippingItem::textOf(row));
                if (!ClippingItem::isRemovedItem(row))
                    keptShown.append(ClippingItem::textOf(row));
                continue;
            }
            trimmedTexts.append(ClippingItem::textOf(row));
            if (ClippingItem::isRemovedItem(row))
                removals.append(ClippingItem::idOf(row));
        }
        SyncLogDialog::c_log.clear();
        HistoryTest::setSetting("KeepItems", keepItems);
        QVERIFY(model.addItem(textItem("New", at(rows + 10))));
        const QStringList expected = QStringList{"New"} + kept;

        // Gone at once for the views and the file; the rows themselves go between events.
        QCOMPARE(model.isLoading(), later);
        QStringList shown;
        for (int row = 0; row < view.rowCount(); ++row)
            shown.append(view.index(row, 0).data(TextRole).toString());
        QCOMPARE(shown, QStringList{"New"} + keptShown);
        const QByteArray document = model.serialize();
        const QJsonObject written = QJsonDocument::fromJson(document).object();
        QStringList writtenTexts;
        for (const QJsonValue &clipping : written.value("clippings").toArray())
            writtenTexts.append(clipping.toObject().value("text").toString());
        QCOMPARE(writtenTexts, expected);
        for (const QUuid &id : std::as_const(removals))
            QVERIFY(written.value("removedItems").toObject().contains(id.toString()));

        // What the user does meanwhile shows at once and is made once the rows are gone.
        const QString pinned = (QStringList{"New"} + keptShown).last();
        QStringList finalRows = expected;
        if (later) {
            model.togglePin(rowWithText(model, pinned));
            QVERIFY(model.isLoading());
            QCOMPARE(view.index(0, 0).data(TextRole).toString(), pinned);
            QVERIFY(view.index(0, 0).data(Qt::CheckStateRole).toBool());
            finalRows.move(finalRows.lastIndexOf(pinned), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading(), 20000);
        QCOMPARE(texts(model), finalRows);
        QCOMPARE(ClippingItem::isPinnedItem(model.item(0)), later);

        // Each clipping that went is named, up to a thousand; the rest are counted in one line.
        const QStringList lines = mergeLines();
        QStringList named;
        for (const QString &line : lines) {
            if (line.startsWith("Merge clippings: Removing '"))
                named.append(line.section('\'', 1, 1));
        }
        QCOMPARE(named, trimmedTexts.mid(0, 1000));
        const QString more = QString("Merge clippings: Removing %1 more clippings from the history, down to '%2'")
                                 .arg(trimmedTexts.size() - 1000).arg(trimmedTexts.isEmpty() ? QString() : trimmedTexts.last());
        QCOMPARE(lines.contains(more), trimmedTexts.size() > 1000);
        for (const QString &folder : std::as_const(folders))
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder), 10000);
    }

    void testKeepItemsBelowOneNeverTrims()
    {
        HistoryTest::setSetting("KeepItems", "0");
        HistoryItemModel model(nullptr, nullptr);
        for (int i = 0; i < 30; ++i)
            QVERIFY(model.addItem(textItem(QString("clipping %1").arg(i), at(i))));
        QCOMPARE(model.rowCount(), 30);
        HistoryTest::setSetting("KeepItems", "-5");
        model.removeExtraItems();
        QCOMPARE(model.rowCount(), 30);
    }

    void testTrimDeletesTheImageFolder()
    {
        HistoryTest::setSetting("KeepItems", "2");
        HistoryItemModel model(nullptr, nullptr);
        const QUuid id = QUuid::createUuid();
        const QString folder = Utils::dataPath() + "/images/" + id.toString();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + "/old.png", "png"));
        HistoryTest::setSetting("KeepItems", "10");
        model.addItem(imageItem("old.png", at(0), "Viewer", id));
        model.addItem(textItem("newer", at(1)));
        HistoryTest::setSetting("KeepItems", "2");
        model.addItem(textItem("newest", at(2)));
        QCOMPARE(texts(model), (QStringList{"newest", "newer"}));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A picture written after its clipping went leaves no folder behind; one whose clipping stays,
    // locked below a trim of many rows under way, keeps it.
    void testPictureWrittenMeanwhileKeepsItsFolderOnlyWithItsClipping_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("kept");
        QTest::newRow("removed") << "removed" << false;
        QTest::newRow("trimmed") << "trimmed" << false;
        QTest::newRow("locked below a trim under way") << "locked below a trim" << true;
    }

    void testPictureWrittenMeanwhileKeepsItsFolderOnlyWithItsClipping()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, kept);
        const bool lockedBelow = meanwhile == "locked below a trim";
        HistoryTest::setSetting("KeepItems", lockedBelow ? 5000 : 1);
        // A debug line for each clipping added would drown the output.
        QLoggingCategory::setFilterRules("default.debug=false");
        const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        HistoryItemModel model(nullptr, nullptr);
        // The picture's job waits behind this one until its clipping is gone, or the trim under way.
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        QSemaphore gate;
        pool->start([&gate] { gate.acquire(); });
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        model.addImage(QUrl(), image, QPixmap(), "Viewer", at(0));
        const QString folder = Utils::imagesPath() + "/" + model.item(0)->data(IdRole).toUuid().toString();
        if (meanwhile == "trimmed") {
            model.addItem(textItem("newer", at(1)));
        } else if (meanwhile == "removed") {
            model.markItemAsRemoved(model.index(0, 0));
        } else {
            model.lockItem(model.index(0, 0), true);
            for (int i = 1; i <= 1500; ++i)
                QVERIFY(model.addItem(textItem(QString("text %1").arg(i), at(i))));
            HistoryTest::setSetting("KeepItems", 3);
            QVERIFY(model.addItem(textItem("newest", at(2000))));
            QVERIFY(model.isLoading());
        }
        gate.release();
        QVERIFY(pool->waitForDone(10000));
        pool->setMaxThreadCount(threads);
        // The job's word arrives before the trim's next part.
        GuardedCall::deliverPosted();
        QCOMPARE(QFileInfo::exists(folder), kept);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading(), 10000);
        QCoreApplication::processEvents();
        QCOMPARE(QFileInfo::exists(folder), kept);
        if (lockedBelow) {
            QCOMPARE(model.rowCount(), 4);
            QCOMPARE(ClippingItem::idOf(model.item(3)).toString(), QFileInfo(folder).fileName());
        }
    }

    void testPictureCopiedJustBeforeQuitIsSaved()
    {
        HistoryItemModel model(nullptr, nullptr);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // As a copy does: the save asked for at once leaves out the picture still being written.
        model.addImage(QUrl(), image, QPixmap(), "Viewer", at(0));
        model.requestSave(true);
        model.flushSaves();
        QVERIFY(readFile(historyPath()).contains(model.item(0)->data(IdRole).toUuid().toString().toLatin1()));
    }

    void testInsertOrderKeepsPinnedOnTop()
    {
        HistoryItemModel model(nullptr, nullptr);
        ClippingItem *oldPinned = textItem("old pinned", at(0));
        oldPinned->setData(true, Qt::CheckStateRole);
        model.addItem(oldPinned);
        model.addItem(textItem("new unpinned", at(5)));
        model.addItem(textItem("older unpinned", at(1)));
        ClippingItem *newPinned = textItem("new pinned", at(3));
        newPinned->setData(true, Qt::CheckStateRole);
        model.addItem(newPinned);
        ClippingItem *invalid = textItem("no valid time", QDateTime());
        model.addItem(invalid);
        QCOMPARE(texts(model), (QStringList{"new pinned", "old pinned", "new unpinned", "older unpinned", "no valid time"}));
    }

    void testTogglePinMovesTheRow()
    {
        HistoryItemModel model(nullptr, nullptr);
        model.addItem(textItem("one", at(0)));
        model.addItem(textItem("two", at(1)));
        model.addItem(textItem("three", at(2)));
        QModelIndex pinned = model.togglePin(model.index(2, 0));
        QCOMPARE(pinned.row(), 0);
        QCOMPARE(texts(model), (QStringList{"one", "three", "two"}));
        QVERIFY(model.item(0)->data(TimeRole).toDateTime() > at(2));
        // The only pinned clipping goes back to the top of the unpinned block, which is row 0.
        QModelIndex unpinned = model.togglePin(pinned);
        QCOMPARE(unpinned.row(), 0);
        QCOMPARE(model.item(0)->data(Qt::CheckStateRole).toBool(), false);
    }

    void testTouchMovesToTheTopOfItsBlock_data()
    {
        QTest::addColumn<bool>("thisSecond");
        QTest::addColumn<bool>("hourAhead");
        QTest::newRow("older rows") << false << false;
        // The file keeps seconds: a time later by milliseconds would leave the row in its place.
        QTest::newRow("rows of the second of the touch") << true << false;
        // Another computer's clock: the paste is not stamped an hour ahead to go above it.
        QTest::newRow("a row stamped an hour ahead") << false << true;
    }

    void testTouchMovesToTheTopOfItsBlock()
    {
        QFETCH(bool, thisSecond);
        QFETCH(bool, hourAhead);
        const QDateTime now = QDateTime::currentDateTime();
        HistoryItemModel model(nullptr, nullptr);
        model.addItem(textItem("one", thisSecond ? now : at(0)));
        model.addItem(textItem("two", thisSecond ? now : hourAhead ? now.addSecs(3600) : at(1)));
        const QStringList before = texts(model);
        const QDateTime top = model.item(0)->data(TimeRole).toDateTime();
        const QUuid id = model.item(1)->data(IdRole).toUuid();
        model.touchItem(model.index(1, 0));
        if (hourAhead) {
            QCOMPARE(texts(model), before);
            QVERIFY(model.item(1)->data(TimeRole).toDateTime().toSecsSinceEpoch()
                    <= QDateTime::currentSecsSinceEpoch() + ClippingItem::MaxSecondsAhead);
            return;
        }
        QCOMPARE(texts(model), (QStringList{before.at(1), before.at(0)}));
        QCOMPARE(model.item(0)->data(IdRole).toUuid(), id);
        QVERIFY(model.item(0)->data(TimeRole).toDateTime().toSecsSinceEpoch() > top.toSecsSinceEpoch());
        // Read back from the file, as another computer reads it, in the same order.
        QVERIFY(model.save(false));
        HistoryItemModel reloaded(nullptr, nullptr);
        reloaded.load();
        QCOMPARE(texts(reloaded), texts(model));
    }

    void testEditedClippingOffersNoHtml()
    {
        HistoryItemModel model(nullptr, nullptr);
        ClippingItem *item = textItem("before", at(0));
        item->setData("<b>before</b>", HtmlRole);
        model.addItem(item);
        model.updateItem(model.index(0, 0), QString("after <edit>\nline two"));
        const QStandardItem *row = model.item(0);
        QCOMPARE(row->data(TextRole).toString(), QString("after <edit>\nline two"));
        QCOMPARE(row->data(Qt::DisplayRole).toString(), QString("after <edit> line two"));
        QCOMPARE(row->data(HtmlRole).toString(), QString(""));
        // Changed in place: the time is the edit's, the place stays, here and on the other computers.
        QCOMPARE(row->data(PlaceRole).toDateTime(), at(0));
        QVERIFY(row->data(TimeRole).toDateTime() > at(0));
    }

    void testReverseSwapsOnlyTheChosenRows()
    {
        HistoryItemModel model(nullptr, nullptr);
        for (int i = 0; i < 5; ++i)
            model.addItem(textItem(QString("row %1").arg(i), at(10 - i)));
        HistoryFilterModel proxy(nullptr, nullptr);
        proxy.setSourceModel(&model);
        model.reverseItems({proxy.index(3, 0), proxy.index(0, 0), proxy.index(1, 0)});
        QCOMPARE(texts(model), (QStringList{"row 3", "row 1", "row 2", "row 0", "row 4"}));
    }

    void testTombstonesKeepTheirPlaceAndHideFromTheProxy()
    {
        HistoryItemModel model(nullptr, nullptr);
        HistoryFilterModel proxy(nullptr, nullptr);
        proxy.setSourceModel(&model);
        model.setProxy(&proxy);
        model.addItem(textItem("keep", at(0)));
        ClippingItem *locked = textItem("locked", at(1));
        locked->setData(true, LockedRole);
        model.addItem(locked);
        model.addItem(textItem("remove", at(2)));

        model.markItemAsRemoved(proxy.index(0, 0));
        QCOMPARE(proxy.rowCount(), 2);
        QCOMPARE(model.item(0)->data(PlaceRole).toDateTime(), at(2));
        const QDateTime removedAt = model.item(0)->data(TimeRole).toDateTime();
        QVERIFY(removedAt > at(2));
        QCOMPARE(model.getNextIndex().row(), 1);

        // The removal time travels with the tombstone through the file.
        QVERIFY(model.save(false));
        HistoryItemModel reloaded(nullptr, nullptr);
        reloaded.load();
        QCOMPARE(reloaded.item(0)->data(RemovedRole).toBool(), true);
        QCOMPARE(reloaded.item(0)->data(TimeRole).toDateTime().toSecsSinceEpoch(), removedAt.toSecsSinceEpoch());
        QCOMPARE(reloaded.item(0)->data(PlaceRole).toDateTime(), at(2));

        model.markAllAsRemoved();
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(proxy.index(0, 0).data(TextRole).toString(), QString("locked"));
        QCOMPARE(model.item(1)->data(TimeRole).toDateTime(), at(1));
    }

    void testCaptureIsSavedAndAnnouncedEvenWhenRefused()
    {
        HistoryTest::setSetting("ExcludedApplications", QStringList{"Vault"});
        HistoryItemModel model(nullptr, nullptr);
        QSignalSpy added(&model, &HistoryItemModel::clippingAdded);
        auto data = std::make_shared<QMimeData>();
        data->setText("secret");
        model.clipboardChanged(data, QPixmap(), "Vault");
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(added.count(), 1);
        QTRY_VERIFY(QFile::exists(historyPath()));

        auto unknown = std::make_shared<QMimeData>();
        unknown->setData("application/x-unknown", "bytes");
        model.clipboardChanged(unknown, QPixmap(), "Editor");
        QCOMPARE(added.count(), 1);
    }

    void testCapturedImageNameStaysInTheCache()
    {
        HistoryItemModel model(nullptr, nullptr);
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(Qt::green);
        auto data = std::make_shared<QMimeData>();
        data->setImageData(image);
        model.clipboardChanged(data, QPixmap(), "../../evil\\app");
        QCOMPARE(model.rowCount(), 1);
        const QString fileName = model.item(0)->data(FileNameRole).toString();
        QVERIFY2(Utils::isPlainFileName(fileName), qPrintable(fileName));
        QCOMPARE(model.item(0)->data(Qt::DisplayRole).toString(), QString("6 x 4 (../../evil\\app)"));
        const QString folder = Utils::dataPath() + "/images/" + model.item(0)->data(IdRole).toUuid().toString();
        QTRY_VERIFY(QFileInfo::exists(folder + "/" + fileName));
        QTRY_VERIFY(!model.item(0)->data(ThumbnailRole).value<QImage>().isNull());

        // From an unknown application: no empty parentheses.
        QImage other(5, 3, QImage::Format_ARGB32);
        other.fill(Qt::blue);
        auto unnamed = std::make_shared<QMimeData>();
        unnamed->setImageData(other);
        model.clipboardChanged(unnamed, QPixmap(), QString());
        QCOMPARE(model.item(0)->data(Qt::DisplayRole).toString(), QString("5 x 3"));
    }

    void testFirstIconOfAnApplicationIsKept()
    {
        HistoryItemModel model(nullptr, nullptr);
        QPixmap red(2, 2);
        red.fill(Qt::red);
        QPixmap blue(2, 2);
        blue.fill(Qt::blue);
        model.updateApplications("Editor", red);
        model.updateApplications("Editor", blue);
        const QVariantMap applications = Utils::settings().value("Applications").toMap();
        QCOMPARE(applications.size(), 1);
        QCOMPARE(applications.value("Editor").value<QPixmap>().toImage().pixelColor(0, 0), QColor(Qt::red));
        HistoryItemModel second(nullptr, nullptr);
        second.updateApplications("Editor", blue);
        QCOMPARE(Utils::settings().value("Applications").toMap().value("Editor").value<QPixmap>().toImage().pixelColor(0, 0), QColor(Qt::red));
    }

    void testNextIndexFollowsTheHistory()
    {
        HistoryItemModel model(nullptr, nullptr);
        QVERIFY(!model.getNextIndex().isValid());
        for (int i = 0; i < 4; ++i)
            model.addItem(textItem(QString("row %1").arg(i), at(i)));
        model.setNextIndex(model.index(3, 0));
        QCOMPARE(model.getNextIndex().row(), 3);
        model.removeItem(3);
        model.removeItem(2);
        QCOMPARE(model.getNextIndex().row(), 0);
    }

    void testThumbnailGoesToTheFirstRowWithTheId()
    {
        HistoryItemModel model(nullptr, nullptr);
        const QUuid id = QUuid::createUuid();
        model.addItem(imageItem("a.png", at(1), "Viewer", id));
        model.addItem(textItem("text", at(0)));
        QImage thumbnail(160, 120, QImage::Format_ARGB32);
        thumbnail.fill(Qt::red);
        model.applyThumbnail(thumbnail, id);
        QCOMPARE(model.item(0)->data(ThumbnailRole).value<QImage>(), thumbnail);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Unable to find the item for thumbnail"));
        model.applyThumbnail(thumbnail, QUuid::createUuid());
    }

    void testHashFollowsStoredRolesOnly()
    {
        HistoryItemModel first(nullptr, nullptr);
        HistoryItemModel second(nullptr, nullptr);
        const QUuid id = QUuid::createUuid();
        first.addItem(textItem("same text", at(0), "Editor", id));
        second.addItem(textItem("same text", at(0), "Editor", id));
        const QString hash = first.hash();
        QCOMPARE(hash.size(), 64);
        QCOMPARE(hash, hash.toLower());
        QCOMPARE(second.hash(), hash);
        second.item(0)->setData(QImage(4, 4, QImage::Format_ARGB32), ThumbnailRole);
        second.item(0)->setData("tip", Qt::ToolTipRole);
        QCOMPARE(second.hash(), hash);
        second.lockItem(second.index(0, 0), true);
        QVERIFY(second.hash() != hash);
    }

    void testExcludeListMarksRowsWithoutNewTime()
    {
        HistoryItemModel model(nullptr, nullptr);
        model.addItem(textItem("from vault", at(0), "Vault"));
        model.addItem(textItem("from editor", at(1), "Editor"));
        HistoryTest::setSetting("ExcludedApplications", QStringList{"Vault"});
        model.updateExcludeList();
        QCOMPARE(model.item(1)->data(RemovedRole).toBool(), true);
        QCOMPARE(model.item(1)->data(TimeRole).toDateTime(), at(0));
        QCOMPARE(model.item(0)->data(RemovedRole).toBool(), false);
    }

    void testImageIdsListTheFoldersToKeep()
    {
        HistoryItemModel model(nullptr, nullptr);
        ClippingItem *removed = imageItem("gone.png", at(0));
        removed->setData(true, RemovedRole);
        model.addItem(removed);
        model.addItem(imageItem("live.png", at(1)));
        model.addItem(textItem("text", at(2)));
        // A removed picture keeps no folder: it is erased as it comes in.
        QCOMPARE(model.item(2)->data(FileNameRole).toString(), QString(""));
        QCOMPARE(model.imageIds(), (QList<QString>{model.item(1)->data(IdRole).toUuid().toString()}));
    }

    // The row's label follows the picture after a crop, and so does the name of its cache file
    // ("Viewer-640x400.png" stayed); a label or a name the picture came with stays.
    void testCroppedImageShowsItsNewSize_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("fileAfter");
        QTest::newRow("captured picture") << QUrl() << "640 x 400 (Viewer)" << "516 x 281 (Viewer)" << "Viewer-516x281.png";
        QTest::newRow("copied file") << QUrl::fromLocalFile("/nowhere/photo.png") << "photo.png" << "photo.png" << "photo.png";
    }

    void testCroppedImageShowsItsNewSize()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, fileAfter);
        HistoryItemModel model(nullptr, nullptr);
        QImage picture(640, 400, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        model.addImage(url, picture, QPixmap(), "Viewer", QDateTime::currentDateTime());
        const QString folder = Utils::imagesPath() + "/" + model.item(0)->data(IdRole).toUuid().toString() + "/";
        const QString fileName = model.item(0)->data(FileNameRole).toString();
        QCOMPARE(model.item(0)->data(Qt::DisplayRole).toString(), before);
        model.flushSaves();

        // The picture's write waits.
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        QSemaphore gate;
        pool->start([&gate] { gate.acquire(); });
        const auto reopen = qScopeGuard([&] {
            gate.release();
            pool->waitForDone();
            pool->setMaxThreadCount(threads);
        });
        const QImage cropped = picture.copy(10, 20, 516, 281);
        model.updateItem(model.index(0, 0), cropped);
        QCOMPARE(model.item(0)->data(Qt::DisplayRole).toString(), after);
        QCOMPARE(model.item(0)->data(TextRole).toString(), after);
        QCOMPARE(model.item(0)->data(FileNameRole).toString(), fileAfter);
        // Saved meanwhile, the history file names the file that is there.
        QVERIFY(model.save(false));
        QVERIFY(readFile(HistoryItemModel::filePath()).contains("\"" + fileName.toUtf8() + "\""));
        gate.release();
        // Once saved, the file, the row and the history file agree, and the old file is gone.
        model.flushSaves();
        QCOMPARE(QImage(folder + fileAfter).size(), cropped.size());
        QCOMPARE(QFile::exists(folder + fileName), fileName == fileAfter);
        QVERIFY(readFile(HistoryItemModel::filePath()).contains("\"" + fileAfter.toUtf8() + "\""));
    }

    void testGeneratedClippings()
    {
        HistoryTest::setSetting("KeepItems", "100");
        HistoryItemModel model(nullptr, nullptr);
        model.generateRandomItems(40);
        QCOMPARE(model.rowCount(), 40);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QStandardItem *item = model.item(row);
            QVERIFY(item->data(ApplicationRole).toString().startsWith("PerfTest-"));
            if (item->data(TypeRole).toInt() == 0)
                QCOMPARE(item->data(TextRole).toString().size(), 100);
            else
                QVERIFY(item->data(Qt::DisplayRole).toString().startsWith("256 x 256 (PerfTest-"));
        }
        QThreadPool::globalInstance()->waitForDone();
    }
};

KESTOVAN_HISTORY_TEST_MAIN(TestHistoryRules)
#include "tst_historyrules.moc"
