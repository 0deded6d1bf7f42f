#include "historytestsupport.h"

#include "history/historyfiltermodel.h"
#include "pipeinplace.h"
#include "rewriter.h"
#include "smalldisk.h"
#include "warningboxes.h"

#include "common/globals.h"
#include "common/safefile.h"
#include "common/translation.h"
#include "history/historyfilereading.h"
#include "history/makethumbnail.h"
#include "sync/synclogdialog.h"

#include <QJsonArray>
#include <QMimeData>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>

using namespace HistoryTest;

class TestHistoryFile : public QObject
{
    Q_OBJECT

    // A text copied while the rest of a long history loads; an older copy of it lies deep in the file.
    static inline const QString CopiedText = QStringLiteral("clipping 3999");

    static QPixmap filled(const QColor &colour)
    {
        QPixmap pixmap(4, 4);
        pixmap.fill(colour);
        return pixmap;
    }

    // The golden fixture with its one placeholder filled in.
    static QByteArray golden(const QString &editorIcon)
    {
        QByteArray bytes = readFile(KESTOVAN_TEST_DATA "/history-golden.json");
        bytes.replace("@EDITOR_ICON@", editorIcon.toLatin1());
        return bytes;
    }

    static QByteArray validDocument()
    {
        return golden(Utils::pixmapToString(filled(Qt::red)));
    }

    static QJsonObject clippingObject(const QString &text, const QString &time, const QString &id, int type = 0)
    {
        return QJsonObject{{"application", "Editor"}, {"brief", Utils::makeOneLiner(text)}, {"html", ""}, {"id", id},
            {"locked", false}, {"pinned", false}, {"removed", false}, {"text", text}, {"time", time}, {"type", type}};
    }

    static QByteArray document(const QJsonArray &clippings, int version = 8)
    {
        return QJsonDocument(QJsonObject{{"clippings", clippings}, {"icons", QJsonObject()}, {"magic", -18022398},
                                 {"version", version}})
            .toJson(QJsonDocument::Compact);
    }

private slots:
    void init() { resetStore(); }

    void testFileIsWrittenByteForByte()
    {
        HistoryItemModel model(nullptr, nullptr);
        ClippingItem *image = imageItem("photo.png", time("2024-03-05T10:20:30"), "Viewer",
            QUuid("{11111111-1111-1111-1111-111111111111}"));
        image->setData(true, Qt::CheckStateRole);
        ClippingItem *text = textItem("Hello \"world\"\nsecond line", time("2024-03-05T10:15:00"), "Editor",
            QUuid("{22222222-2222-2222-2222-222222222222}"));
        text->setData("<b>Hello</b>", HtmlRole);
        text->setData(true, LockedRole);
        text->setData(filled(Qt::red), Qt::DecorationRole);
        ClippingItem *removed = textItem("removed text", time("2024-03-05T09:00:00"), "Editor",
            QUuid("{33333333-3333-3333-3333-333333333333}"));
        removed->setData(true, RemovedRole);
        removed->setData(filled(Qt::blue), Qt::DecorationRole);
        // Offered out of order: the add rules put the pinned clipping first, then newest first.
        QVERIFY(model.addItem(removed));
        QVERIFY(model.addItem(text));
        QVERIFY(model.addItem(image));

        QVERIFY(model.save(false));
        // The first row of an application gives its icon.
        QCOMPARE(readFile(historyPath()), golden(Utils::pixmapToString(filled(Qt::red))));
        QVERIFY(!QFile::exists(historyPath() + "-tmp"));
    }

    // What the user removes is gone from the disk at the next save, whichever way it was removed;
    // only the id, time, type and removed mark stay, to carry the removal to other computers.
    void testRemovedClippingsLeaveNoContentOnDisk_data()
    {
        QTest::addColumn<QString>("removal");
        for (const char *removal : {"remove", "remove all", "excluded application", "older file", "another computer"})
            QTest::newRow(removal) << QString(removal);
    }

    void testRemovedClippingsLeaveNoContentOnDisk()
    {
        QFETCH(QString, removal);
        HistoryItemModel model(nullptr, nullptr);
        model.addText("password123", "<b>password123</b>", filled(Qt::red), "Vault");
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::green);
        model.addImage(QUrl(), picture, filled(Qt::red), "Vault", QDateTime::currentDateTime());
        model.addText("kept text", QString(), QPixmap(), "Editor");
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        // The picture's file is in the cache; the model hears of it on its own thread.
        QCoreApplication::processEvents();
        const auto rowWithText = [&model](const QString &text) {
            for (int row = 0; row < model.rowCount(); ++row) {
                if (model.item(row)->data(TextRole).toString() == text)
                    return model.index(row, 0);
            }
            return QModelIndex();
        };
        const QString textId = rowWithText("password123").data(IdRole).toUuid().toString();
        const QString imageId = rowWithText("6 x 4 (Vault)").data(IdRole).toUuid().toString();
        const QString imageFolder = Utils::imagesPath() + "/" + imageId;
        QVERIFY(QFileInfo::exists(imageFolder + "/Vault-6x4.png"));

        // The two clippings removed as this program used to write them, a minute from now.
        QJsonObject removedElsewhere = QJsonDocument::fromJson(model.serialize()).object();
        QJsonArray clippings = removedElsewhere["clippings"].toArray();
        for (qsizetype i = 0; i < clippings.size(); ++i) {
            QJsonObject clipping = clippings[i].toObject();
            if (clipping["application"] == "Vault") {
                clipping["removed"] = true;
                clipping["time"] = QDateTime::currentDateTime().addSecs(60).toString(Qt::ISODate);
            }
            clippings[i] = clipping;
        }
        removedElsewhere["clippings"] = clippings;
        const QByteArray removedDocument = QJsonDocument(removedElsewhere).toJson(QJsonDocument::Compact);
        QVERIFY(removedDocument.contains("password123"));
        model.flushSaves();

        if (removal == "remove") {
            model.markItemsAsRemoved({rowWithText("password123"), rowWithText("6 x 4 (Vault)")});
        } else if (removal == "remove all") {
            model.lockItem(rowWithText("kept text"), true);
            model.markAllAsRemoved();
        } else if (removal == "excluded application") {
            setSetting("ExcludedApplications", QStringList{"Vault"});
            model.updateExcludeList();
        } else if (removal == "older file") {
            QVERIFY(writeFile(historyPath(), removedDocument));
            HistoryItemModel reread(nullptr, nullptr);
            reread.load();
            QVERIFY(reread.save(false));
        } else {
            QByteArray result;
            QVERIFY(model.merge(removedDocument, result, BothWays));
        }
        model.flushSaves();

        const QByteArray saved = readFile(historyPath());
        QVERIFY(!saved.contains("password123"));
        QVERIFY(!saved.contains("Vault"));
        QVERIFY(saved.contains("kept text"));
        QMap<QString, int> tombstones;
        for (const QJsonValue &clipping : QJsonDocument::fromJson(saved)["clippings"].toArray()) {
            if (clipping["removed"].toBool())
                tombstones.insert(clipping["id"].toString(), clipping["type"].toInt());
        }
        QCOMPARE(tombstones, (QMap<QString, int>{{textId, 0}, {imageId, 1}}));
        QVERIFY(!QFileInfo::exists(imageFolder));
    }

    void testWriterMatchesQtJsonForHostileTexts()
    {
        HistoryItemModel model(nullptr, nullptr);
        HistoryTest::setSetting("IgnoreLength", 0);
        const QString surrogates = QString(QChar(0xd800)) + "a" + QChar(0xdc00) + QChar(0xdbff);
        const QStringList samples = {QString("quote \" backslash \\ slash /"), QString("controls \b\f\n\r\t") + QChar(1) + QChar(0x1f) + QChar(0x7f),
            QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xef\xbf\xbf"), surrogates, QString(QChar(0)) + "nul"};
        const QStringList applications = {"Zed", "apple", QString::fromUtf8("\xc3\xa9lan"), QString::fromUtf8("\xf0\x9f\x98\x80"),
            QString(QChar(0xff5e)), "", "a\"b"};
        QDateTime stamp = time("2024-01-01T00:00:00");
        QJsonArray expectedClippings;
        for (int i = 0; i < samples.size() * applications.size(); ++i) {
            const QString text = samples.at(i % samples.size()) + QString::number(i);
            const QString application = applications.at(i % applications.size());
            ClippingItem *item = textItem(text, stamp.addSecs(-i), application);
            item->setData(QString("<p>%1</p>").arg(text), HtmlRole);
            item->setData(surrogates + QString::number(i), FileNameRole);
            QVERIFY(model.addItem(item));
        }
        QJsonObject icons;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QStandardItem *item = model.item(row);
            QJsonObject object{{"application", item->data(ApplicationRole).toString()},
                {"brief", item->data(Qt::DisplayRole).toString()}, {"filename", item->data(FileNameRole).toString()},
                {"html", item->data(HtmlRole).toString()}, {"id", item->data(IdRole).toUuid().toString()},
                {"locked", false}, {"pinned", false}, {"removed", false}, {"text", item->data(TextRole).toString()},
                {"time", Utils::storedTime(item->data(TimeRole).toDateTime())}, {"type", 0}};
            expectedClippings.append(object);
            icons.insert(item->data(ApplicationRole).toString(), "");
        }
        const QByteArray expected = QJsonDocument(QJsonObject{{"clippings", expectedClippings}, {"icons", icons},
                                                      {"magic", -18022398}, {"version", 8}})
                                        .toJson(QJsonDocument::Compact);
        QCOMPARE(model.serialize(), expected);
    }

    void testRoundTripKeepsEveryField()
    {
        const QByteArray original = validDocument();
        QVERIFY(writeFile(historyPath(), original));
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(!model.loadFailed());

        const QStandardItem *image = model.item(0);
        QCOMPARE(image->data(TypeRole).toInt(), 1);
        QCOMPARE(image->data(FileNameRole).toString(), QString("photo.png"));
        QCOMPARE(image->data(Qt::CheckStateRole).toBool(), true);
        QCOMPARE(image->data(IdRole).toUuid(), QUuid("{11111111-1111-1111-1111-111111111111}"));
        QVERIFY(!image->data(Qt::ToolTipRole).toString().isNull());
        const QStandardItem *text = model.item(1);
        QCOMPARE(text->data(TextRole).toString(), QString("Hello \"world\"\nsecond line"));
        QCOMPARE(text->data(Qt::DisplayRole).toString(), QString("Hello \"world\" second line"));
        QCOMPARE(text->data(HtmlRole).toString(), QString("<b>Hello</b>"));
        QCOMPARE(text->data(Qt::ToolTipRole).toString(), QString("<b>Hello</b>"));
        QCOMPARE(text->data(LockedRole).toBool(), true);
        QCOMPARE(text->data(TimeRole).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
        QCOMPARE(text->data(ApplicationRole).toString(), QString("Editor"));
        QCOMPARE(text->data(Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(model.item(2)->data(RemovedRole).toBool(), true);
        // A tombstone keeps its own time.
        QCOMPARE(model.item(2)->data(TimeRole).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QVERIFY(model.itemData(model.index(1, 0)).value(TextRole).toString().startsWith("Hello"));

        QCOMPARE(model.serialize(), original);
    }

    // The last version wrote a change that kept a clipping's place (a lock, an edit, a removal) as
    // "changed" beside its "time": read, the time is the change's, and the clipping stays in place.
    // It is written back with "time" the change's, which every reader of the time alone sees as
    // newer, and "placed" its place.
    void testChangesOfTheLastVersionReadAsTheTimeOfTheChange()
    {
        QJsonArray clippings;
        QJsonObject locked = clippingObject("locked at two", "2024-03-05T10:00:00Z", QUuid::createUuid().toString());
        locked["locked"] = true;
        locked["changed"] = "2024-03-05T14:00:00Z";
        clippings.append(clippingObject("copied at eleven", "2024-03-05T11:00:00Z", QUuid::createUuid().toString()));
        clippings.append(locked);
        QVERIFY(writeFile(historyPath(), document(clippings)));
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(texts(model), (QStringList{"copied at eleven", "locked at two"}));
        QCOMPARE(model.item(1)->data(TimeRole).toDateTime(), time("2024-03-05T14:00:00Z"));
        QCOMPARE(model.item(1)->data(PlaceRole).toDateTime(), time("2024-03-05T10:00:00Z"));
        const QJsonObject written = QJsonDocument::fromJson(model.serialize()).object().value("clippings").toArray().at(1).toObject();
        QCOMPARE(written.value("time").toString(), QString("2024-03-05T14:00:00Z"));
        QCOMPARE(written.value("placed").toString(), QString("2024-03-05T10:00:00Z"));
        QVERIFY(!written.contains("changed"));
        // A clipping whose place is its time stores no place.
        QVERIFY(!QJsonDocument::fromJson(model.serialize()).object().value("clippings").toArray().at(0).toObject().contains("placed"));
    }

    // With their offset, so that a computer in another time zone reads the same instant.
    void testTimesAreWrittenWithTheirOffsetWithoutMilliseconds()
    {
        HistoryItemModel model(nullptr, nullptr);
        model.addText("a clipping", QString(), QPixmap(), "Editor");
        const QJsonObject saved = QJsonDocument::fromJson(model.serialize()).object();
        const QString stamp = saved.value("clippings").toArray().first().toObject().value("time").toString();
        static const QRegularExpression format(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)");
        QVERIFY2(format.match(stamp).hasMatch(), qPrintable(stamp));
    }

    void testBadFileIsKeptAsideAndNothingIsLost_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        const QByteArray valid = validDocument();
        const QString parse = "Failed to parse the clippings file: ";
        QTest::newRow("truncated") << valid.left(valid.size() / 2) << 0 << parse;
        QTest::newRow("corrupt") << QByteArray("{\"clippings\":[{]}") << 0 << parse;
        QTest::newRow("empty") << QByteArray() << 0 << parse;
        QTest::newRow("wrong magic") << QByteArray(valid).replace("-18022398", "12345") << 0 << parse;
        QTest::newRow("unsigned magic") << QByteArray(valid).replace("-18022398", "4276944898") << 0 << parse;
        QTest::newRow("not an object") << QByteArray("[1,2,3]") << 0 << parse;
        QTest::newRow("newer version") << QByteArray(valid).replace("\"version\":8", "\"version\":9") << 3
                                       << "The clippings file was written by a newer version of Kestovan: ";
        // Parsed, but read by type every clipping would be dropped and the next save would lose it.
        QTest::newRow("clippings as an object") << QByteArray(valid).replace("\"clippings\":[", "\"clippings\":{\"a\":[").replace("],\"icons\"", "]},\"icons\"") << 0 << parse;
        QTest::newRow("clippings as a text") << QByteArray(R"({"clippings":"[]","icons":{},"magic":-18022398,"version":8})") << 0 << parse;
        QTest::newRow("version out of range") << QByteArray(valid).replace("\"version\":8", "\"version\":1.2e29") << 0 << parse;
        QTest::newRow("text of the wrong type") << QByteArray(valid).replace("\"text\":\"photo.png\"", "\"text\":5") << 0 << parse;
        QTest::newRow("a clipping that is not an object") << QByteArray(valid).replace("\"clippings\":[", "\"clippings\":[7,") << 0 << parse;
        QTest::newRow("pinned as a text") << QByteArray(valid).replace("\"pinned\":true", "\"pinned\":\"true\"") << 0 << parse;
    }

    void testBadFileIsKeptAsideAndNothingIsLost()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QVERIFY(writeFile(historyPath(), bytes));

        HistoryItemModel model(nullptr, nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(message + historyPath())));
        model.load();
        QCOMPARE(model.rowCount(), rows);
        QVERIFY(model.loadFailed());
        QCOMPARE(keptAsideFiles().size(), 1);
        QCOMPARE(model.keptAsidePath(), QFileInfo(historyPath()).absolutePath() + "/" + keptAsideFiles().first());

        // The next save writes a good file; the kept copy still holds every byte of the old one.
        model.addText("a new clipping", QString(), QPixmap(), "Editor");
        QVERIFY(model.save(false));
        QCOMPARE(readFile(model.keptAsidePath()), bytes);
        HistoryItemModel reloaded(nullptr, nullptr);
        reloaded.load();
        QCOMPARE(reloaded.rowCount(), rows + 1);
        QVERIFY(!reloaded.loadFailed());
    }

    // The start reads the file on a thread while the window is built; the load must come out
    // exactly as if it had read the file itself.
    // Long enough to be read and made into items in slices side by side.
    static QByteArray longDocument(bool withImages)
    {
        const QString icon = Utils::pixmapToString(filled(Qt::blue));
        QJsonArray clippings;
        const QDateTime newest(QDate(2024, 3, 5), QTime(12, 0));
        for (int i = 0; i < 5000; ++i) {
            QJsonObject clipping = clippingObject(QString(i % 3 ? "clipping %1\nline" : "clipping %1").arg(i),
                Utils::storedTime(newest.addSecs(-i)), QUuid::createUuid().toString(), withImages && i % 97 == 0 ? 1 : 0);
            clipping["application"] = QString("App %1").arg(i % 7);
            clipping["pinned"] = i < 3;
            if (withImages && i % 97 == 0)
                clipping["filename"] = i % 2 ? QString("image%1.png").arg(i) : QString("../image%1.png").arg(i);
            clippings.append(clipping);
        }
        QJsonObject icons;
        // The writer gives every application an entry; a document with images leaves some out.
        for (int app = 0; app < 7; app += withImages ? 2 : 1)
            icons[QString("App %1").arg(app)] = icon;
        return QJsonDocument(QJsonObject{{"clippings", clippings}, {"icons", icons}, {"magic", -18022398}, {"version", 8}})
            .toJson(QJsonDocument::Compact);
    }

    static QModelIndex rowWithText(const HistoryItemModel &model, const QString &text)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (ClippingItem::textOf(model.item(row)) == text)
                return model.index(row, 0);
        }
        return QModelIndex();
    }

    // The long history as the program leaves it after use: a removal and an edit keep their rows
    // with the time they were made, a lock keeps its time beside the clipping's, a pin moves its
    // row to the top. Some of them lie deep in the file and come before the first page once read.
    static QByteArray usedDocument()
    {
        resetStore();
        HistoryTest::setSetting("KeepItems", 10000);
        writeFile(historyPath(), longDocument(false));
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        model.markItemsAsRemoved({rowWithText(model, "clipping 21"), rowWithText(model, "clipping 4002")});
        model.lockItem(rowWithText(model, "clipping 30"), true);
        model.togglePin(rowWithText(model, "clipping 3000"));
        model.updateItem(rowWithText(model, "clipping 4500"), "clipping 4500, edited");
        return model.serialize();
    }

    // The long history with the first clipping past its first page in the second of the page's
    // last, below it in the file though its id is the larger.
    static QByteArray tiedDocument()
    {
        QJsonObject document = QJsonDocument::fromJson(longDocument(false)).object();
        QJsonArray clippings = document.value("clippings").toArray();
        QJsonObject last = clippings.at(99).toObject();
        QJsonObject next = clippings.at(100).toObject();
        next["time"] = last.value("time");
        if (QUuid::fromString(next.value("id").toString()) < QUuid::fromString(last.value("id").toString())) {
            const QJsonValue id = next.value("id");
            next["id"] = last.value("id");
            last["id"] = id;
        }
        clippings.replace(99, last);
        clippings.replace(100, next);
        document["clippings"] = clippings;
        return QJsonDocument(document).toJson(QJsonDocument::Compact);
    }

    // The long history with a text whose brief is a later clipping's, deep in the file.
    static QByteArray repeatingDocument()
    {
        QJsonObject document = QJsonDocument::fromJson(longDocument(false)).object();
        QJsonArray clippings = document.value("clippings").toArray();
        QJsonObject repeating = clippings.at(4001).toObject();
        repeating["brief"] = clippings.at(4002).toObject().value("brief");
        clippings.replace(4001, repeating);
        document["clippings"] = clippings;
        return QJsonDocument(document).toJson(QJsonDocument::Compact);
    }

    // The long history with an older copy of a text on its first page and, deep in the file, a
    // copy of it locked since, which a load keeps in its place.
    static QByteArray newerCopyDocument()
    {
        QJsonObject document = QJsonDocument::fromJson(longDocument(false)).object();
        QJsonArray clippings = document.value("clippings").toArray();
        QJsonObject copy = clippings.at(4002).toObject();
        copy["text"] = clippings.at(12).toObject().value("text");
        copy["brief"] = clippings.at(12).toObject().value("brief");
        copy["locked"] = true;
        copy["changed"] = "2024-03-06T12:00:00";
        clippings.replace(4002, copy);
        document["clippings"] = clippings;
        return QJsonDocument(document).toJson(QJsonDocument::Compact);
    }

    // The texts of the rows a view shows, in order.
    static QStringList shownTexts(const HistoryItemModel &model)
    {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (!ClippingItem::isRemovedItem(model.item(row)))
                shown.append(ClippingItem::textOf(model.item(row)));
        }
        return shown;
    }

    // The rows a view shows: text, pin and lock.
    static QStringList viewed(const QAbstractItemModel &view)
    {
        QStringList rows;
        for (int row = 0; row < view.rowCount(); ++row) {
            const QModelIndex index = view.index(row, 0);
            rows.append(index.data(TextRole).toString() + (index.data(Qt::CheckStateRole).toBool() ? " +" : "")
                        + (index.data(LockedRole).toBool() ? " locked" : ""));
        }
        return rows;
    }

    // The history as a load and what was done meanwhile leave it, the times of what was done aside.
    static QString outcomeOf(HistoryItemModel &model, const QString &copied = QString())
    {
        QByteArray outcome = model.rowCount() ? model.serialize() : QByteArray();
        outcome += QByteArray::number(model.rowCount()) + " " + QByteArray::number(model.loadFailed()) + " "
            + QByteArray::number(keptAsideFiles().size());
        // A copy is given an id of its own.
        if (const QModelIndex copy = rowWithText(model, copied); copy.isValid() && !copied.isEmpty())
            outcome.replace(ClippingItem::idOf(model.itemFromIndex(copy)).toString().toLatin1(), "copied");
        // Times taken from the clock in use and in the action agree to the second at best; a
        // removal's time follows its id.
        static const QRegularExpression now("\"(time|placed|\\{[^\"]*\\})\":\"(?!2024-03-0)[^\"]*\"");
        return QString::fromUtf8(outcome).replace(now, "\"\\1\":\"now\"");
    }

    static void actOnTheFirstPage(HistoryItemModel &model, const QString &action)
    {
        if (action == "copy") {
            auto data = std::make_shared<QMimeData>();
            data->setText(CopiedText);
            model.clipboardChanged(data, QPixmap(), "Editor");
        } else if (action == "remove")
            model.markItemsAsRemoved({rowWithText(model, "clipping 12")});
        else if (action == "pin")
            model.togglePin(rowWithText(model, "clipping 15"));
        else if (action == "unpin")
            model.togglePin(rowWithText(model, "clipping 0"));
        else if (action == "lock")
            model.lockItem(rowWithText(model, "clipping 18"), true);
        else if (action == "lock the page's last")
            model.lockItem(rowWithText(model, "clipping 99"), true);
        else if (action == "edit")
            model.updateItem(rowWithText(model, "clipping 24"), "clipping 24, edited");
        else if (action == "paste")
            model.touchItem(rowWithText(model, "clipping 27"));
        else if (action == "pin three, the largest id first") {
            // Each goes on top of the others, whatever their ids.
            QStringList pinned{"clipping 15", "clipping 18", "clipping 24"};
            std::sort(pinned.begin(), pinned.end(), [&model](const QString &a, const QString &b) {
                return ClippingItem::idOf(model.itemFromIndex(rowWithText(model, b)))
                    < ClippingItem::idOf(model.itemFromIndex(rowWithText(model, a)));
            });
            for (const QString &text : std::as_const(pinned))
                model.togglePin(rowWithText(model, text));
        } else if (action == "copy, pin it") {
            actOnTheFirstPage(model, "copy");
            model.togglePin(rowWithText(model, CopiedText));
        }
    }

    void testFileReadAheadLoadsAsReadingItAtLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // What the user does in the window before the rest of the history is in.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("keepItems");
        // Whether the rows of a first page stay where they are while the rest comes in: nothing
        // comes above them and none of them goes.
        QTest::addColumn<bool>("shownStay");
        const QByteArray valid = validDocument();
        QTest::newRow("valid") << valid << QString() << 10000 << true;
        QTest::newRow("long") << longDocument(true) << QString() << 10000 << true;
        QTest::newRow("long without pictures") << longDocument(false) << QString() << 10000 << true;
        const QByteArray longText = longDocument(false);
        QTest::newRow("long, cut after its first page") << longText.left(longText.size() * 3 / 4) << QString() << 10000 << true;
        QTest::newRow("missing") << QByteArray() << QString() << 10000 << true;
        QTest::newRow("truncated") << valid.left(valid.size() / 2) << QString() << 10000 << true;
        QTest::newRow("wrong magic") << QByteArray(valid).replace("-18022398", "12345") << QString() << 10000 << true;
        QTest::newRow("newer version") << QByteArray(valid).replace("\"version\":8", "\"version\":9") << QString() << 10000 << true;
        const QByteArray used = usedDocument();
        QTest::newRow("used, nothing done meanwhile") << used << QString() << 10000 << true;
        for (const char *action : {"remove", "pin", "unpin", "lock", "edit", "copy", "paste", "copy, pin it",
                                   "pin three, the largest id first"})
            QTest::newRow(qPrintable(QString("used, %1 on the first page").arg(action))) << used << QString(action) << 10000 << true;
        QTest::newRow("repeating a brief past its first page, remove on the first page")
            << repeatingDocument() << QString("remove") << 10000 << true;
        QTest::newRow("more clippings than Keep items") << longDocument(false) << QString() << 2000 << true;
        QTest::newRow("a lock on the first page's last row, tied in its second with the next in the file")
            << tiedDocument() << QString("lock the page's last") << 10000 << true;
        // The older copy locked since stands for the text where it is: the first page never shows
        // the text at the top.
        QTest::newRow("a copy of a shown text deep in the file, locked since")
            << newerCopyDocument() << QString() << 10000 << true;
    }

    void testFileReadAheadLoadsAsReadingItAtLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, action);
        QFETCH(int, keepItems);
        QFETCH(bool, shownStay);
        // The user acts while the first page shows, or while the rest comes in among its rows.
        enum Reading { AtLoad, Ahead, FirstPageAhead, RestComingIn };
        struct Loaded
        {
            QString outcome;
            bool shownStay = false;
            int inserts = 0;
            bool loadingAfterAction = false;
            // How often the window was told of a new clipping, and so sent to its top.
            int announced = 0;
            // The text of the newest clipping, below the pinned ones.
            QString newest;
            // What the window showed at once after the action, and the same rows once loaded.
            QStringList viewedAtOnce;
            QStringList viewedLoaded;
        };
        const auto loadOnce = [&bytes, &action, keepItems](Reading reading, bool act) {
            resetStore();
            HistoryTest::setSetting("KeepItems", keepItems);
            if (!bytes.isEmpty())
                writeFile(historyPath(), bytes);
            if (reading != AtLoad)
                HistoryFileReading::start(HistoryItemModel::filePath(), reading == Ahead ? -1 : 0);
            HistoryItemModel model(nullptr, nullptr);
            HistoryFilterModel view(nullptr, nullptr);
            view.setSourceModel(&model);
            model.load();
            const QStringList shown = shownTexts(model);
            Loaded loaded;
            if (reading == RestComingIn) {
                // As the first part of the rest goes in, with the lookups left for later.
                bool acted = false;
                const QMetaObject::Connection during = connect(&model, &QAbstractItemModel::rowsInserted, &model,
                    [&](const QModelIndex &, int first, int last) {
                        if (acted || last - first < 100)
                            return;
                        acted = true;
                        actOnTheFirstPage(model, action);
                    });
                model.continueLoading();
                const QDeadlineTimer comingIn(20000);
                while (model.isLoading() && !comingIn.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                disconnect(during);
                if (!acted)
                    actOnTheFirstPage(model, action);
                loaded.outcome = outcomeOf(model, action.startsWith("copy") ? CopiedText : QString());
                return loaded;
            }
            connect(&model, &QAbstractItemModel::rowsInserted, &model, [&loaded] { ++loaded.inserts; });
            connect(&model, &HistoryItemModel::clippingAdded, &model, [&loaded] { ++loaded.announced; });
            if (act)
                actOnTheFirstPage(model, action);
            loaded.loadingAfterAction = model.isLoading();
            loaded.viewedAtOnce = viewed(view);
            model.finishLoading();
            loaded.viewedLoaded = viewed(view).mid(0, loaded.viewedAtOnce.size());
            loaded.shownStay = shownTexts(model).mid(0, shown.size()) == shown;
            for (int row = 0; row < model.rowCount() && loaded.newest.isEmpty(); ++row) {
                if (!ClippingItem::isPinnedItem(model.item(row)))
                    loaded.newest = ClippingItem::textOf(model.item(row));
            }
            loaded.outcome = outcomeOf(model, action.startsWith("copy") ? CopiedText : QString());
            return loaded;
        };
        const QString atLoad = loadOnce(AtLoad, true).outcome;
        QCOMPARE(loadOnce(Ahead, true).outcome, atLoad);
        const Loaded pageAhead = loadOnce(FirstPageAhead, true);
        QCOMPARE(pageAhead.outcome, atLoad);
        if (!action.isEmpty())
            QCOMPARE(loadOnce(RestComingIn, true).outcome, atLoad);
        // What the user does waits for the rest instead of taking it in at once; a copy then goes
        // in as the newest. It shows at once as it will once the rest is in.
        if (!action.isEmpty()) {
            QVERIFY(pageAhead.loadingAfterAction);
            QCOMPARE(pageAhead.viewedAtOnce, pageAhead.viewedLoaded);
        }
        // The copy that waited does not take the user's place in the window from them.
        if (action == "copy") {
            QCOMPARE(pageAhead.newest, CopiedText);
            QCOMPARE(pageAhead.announced, 0);
        }
        // The window shows the first page meanwhile: the rest comes in around its rows in a few
        // inserts, however many clippings the limit trims.
        const Loaded untouched = loadOnce(FirstPageAhead, false);
        QCOMPARE(untouched.shownStay, shownStay);
        QVERIFY2(untouched.inserts <= 10, qPrintable(QString("%1 inserts").arg(untouched.inserts)));
    }

    // A history as use leaves it, drawn at random: texts copied again, pins, locks made later
    // than the copy, edits that keep their row, removals, and sometimes more clippings than Keep
    // items or more pinned ones than a first page holds.
    static QByteArray randomDocument(QRandomGenerator &random, int *keepItems)
    {
        const int count = 120 + int(random.bounded(160));
        const int pinnedIn = random.bounded(4) == 0 ? 2 : 20;
        const QDateTime newest(QDate(2024, 3, 5), QTime(12, 0));
        QList<std::pair<std::pair<bool, qint64>, QJsonObject>> rows;
        for (int i = 0; i < count; ++i) {
            const qint64 secs = -qint64(i) * 7 - random.bounded(10);
            const QString text = QString("text %1").arg(random.bounded(count * 2 / 3));
            QJsonObject clipping = clippingObject(text, newest.addSecs(secs).toString(Qt::ISODate), QUuid::createUuid().toString());
            const bool pinned = random.bounded(pinnedIn) == 0;
            clipping["pinned"] = pinned;
            rows.append({{pinned, secs}, clipping});
        }
        // The order the history keeps; then what the user did, which leaves rows where they are.
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QJsonArray clippings;
        for (auto &[key, clipping] : rows) {
            const QString later = newest.addSecs(random.bounded(3600) - 1800).toString(Qt::ISODate);
            switch (random.bounded(12)) {
            case 0:
                clipping = clippingObject(QString(), later, clipping.value("id").toString());
                clipping["removed"] = true;
                break;
            case 1:
            case 2:
                clipping["locked"] = random.bounded(2) == 0;
                clipping["changed"] = later;
                break;
            case 3:
                clipping["time"] = later;
                break;
            case 4:
                // Changed in its place, as this version writes it.
                clipping["placed"] = clipping.value("time");
                clipping["time"] = later;
                break;
            default:
                break;
            }
            clippings.append(clipping);
        }
        *keepItems = random.bounded(2) ? count + 1 : 50 + int(random.bounded(count));
        return document(clippings);
    }

    // A first page shown while the rest of the history is read ends as a load of the whole file,
    // whatever the user does to a row of it meanwhile, and none of its rows goes meanwhile.
    void testFirstPageLoadEndsAsAWholeLoad()
    {
        QRandomGenerator random(78);
        const QStringList actions{QString(), "remove", "edit", "pin", "lock", "copy"};
        int pages = 0;
        for (int round = 0; round < 200; ++round) {
            int keepItems = 0;
            const QByteArray bytes = randomDocument(random, &keepItems);
            const QString action = actions.at(round % actions.size());
            QString target;
            QString outcomes[2];
            for (bool pageAhead : {true, false}) {
                resetStore();
                HistoryTest::setSetting("KeepItems", keepItems);
                QVERIFY(writeFile(historyPath(), bytes));
                if (pageAhead)
                    HistoryFileReading::start(HistoryItemModel::filePath(), 0);
                HistoryItemModel model(nullptr, nullptr);
                model.load();
                pages += model.isLoading() ? 1 : 0;
                const QStringList shown = shownTexts(model);
                QList<QPersistentModelIndex> rows;
                for (int row = 0; row < model.rowCount(); ++row)
                    rows.append(model.index(row, 0));
                if (pageAhead && !shown.isEmpty())
                    target = shown.at(int(random.bounded(shown.size())));
                const QModelIndex row = rowWithText(model, target);
                if (action == "remove")
                    model.markItemsAsRemoved({row});
                else if (action == "edit")
                    model.updateItem(row, target + ", edited");
                else if (action == "pin")
                    model.togglePin(row);
                else if (action == "lock")
                    model.lockItem(row, !ClippingItem::isLockedItem(model.itemFromIndex(row)));
                else if (action == "copy") {
                    auto data = std::make_shared<QMimeData>();
                    data->setText(target);
                    model.clipboardChanged(data, QPixmap(), "Editor");
                }
                model.finishLoading();
                // The rows themselves stay, and where the user was in the list with them.
                if (action.isEmpty()) {
                    QVERIFY2(shownTexts(model).mid(0, shown.size()) == shown, qPrintable(QString("round %1").arg(round)));
                    for (qsizetype row = 0; row < rows.size(); ++row) {
                        QVERIFY2(rows[row].isValid() && (row == 0 || rows[row].row() > rows[row - 1].row()),
                                 qPrintable(QString("round %1, row %2").arg(round).arg(row)));
                    }
                }
                outcomes[pageAhead] = outcomeOf(model, action == "copy" ? target : QString());
            }
            QVERIFY2(outcomes[true] == outcomes[false], qPrintable(QString("round %1, %2 '%3'").arg(round).arg(action, target)));
        }
        // Most of them show a first page; the others could lose one of its rows to Keep items.
        QVERIFY2(pages > 130, qPrintable(QString::number(pages)));
    }

    // Another program that rewrites the history file in place while the start reads it does not
    // crash the program: the load takes one whole version of it, or keeps the file aside when it
    // never stops rewriting it. A file it was still writing as the start read it is read again
    // once it is whole.
    void testFileRewrittenWhileItIsReadLoadsOrIsKeptAside_data()
    {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<bool>("mayFail");
        QTest::newRow("over and over") << -1 << true;
        QTest::newRow("once, just after the start, half written as it was read") << 1 << false;
    }

    void testFileRewrittenWhileItIsReadLoadsOrIsKeptAside()
    {
        QFETCH(int, rounds);
        QFETCH(bool, mayFail);
        HistoryTest::setSetting("KeepItems", 10000);
        const QByteArray bytes = longDocument(false);
        for (int start = 0; start < 5; ++start) {
            QVERIFY(writeFile(historyPath(), rounds < 0 ? bytes : bytes.left(bytes.size() / 3)));
            const Rewriter rewriter(historyPath(), {bytes}, std::chrono::milliseconds(rounds < 0 ? 0 : 100), rounds);
            HistoryFileReading::start(HistoryItemModel::filePath(), 0);
            HistoryItemModel model(nullptr, nullptr);
            model.load();
            model.finishLoading();
            QVERIFY2(model.rowCount() == 5000 || (mayFail && model.loadFailed()), qPrintable(QString::number(model.rowCount())));
        }
    }

    // Replaced between the readings of its first page and of the whole, by a file as long: the
    // page's rows stood among the new file's.
    void testFileReplacedAfterItsFirstPageLoadsAsReplaced()
    {
        HistoryTest::setSetting("KeepItems", 10000);
        const QByteArray first = longDocument(false);
        QVERIFY(writeFile(historyPath(), first));
        HistoryFileReading::start(HistoryItemModel::filePath(), 0);
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QVERIFY(model.isLoading());
        QVERIFY(writeFile(historyPath(), QByteArray(first).replace("clipping ", "replaced ")));
        HistoryFileReading::start(HistoryItemModel::filePath(), -1);
        model.finishLoading();
        QCOMPARE(model.rowCount(), 5000);
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY2(ClippingItem::textOf(model.item(row)).startsWith("replaced "), qPrintable(QString::number(row)));
    }

    // Another program that replaces the history file while the program runs (a sync tool, a
    // backup restored) finds its version kept aside at the next save, and the user is told.
    void testFileReplacedByAnotherProgramIsKeptAsideAtTheNextSave_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("keptAside");
        // How many saves find a version of the other program's.
        QTest::addColumn<int>("rounds");
        QTest::newRow("replaced by another version") << "replaced" << true << 1;
        QTest::newRow("rewritten in place") << "rewritten" << true << 1;
        QTest::newRow("made where there was none") << "made" << true << 1;
        QTest::newRow("copied back as it was") << "copied back" << false << 1;
        QTest::newRow("removed") << "removed" << false << 1;
        // The newest few are kept, and the user is told once.
        QTest::newRow("replaced again before every save") << "replaced" << true << 5;
    }

    void testFileReplacedByAnotherProgramIsKeptAsideAtTheNextSave()
    {
        QFETCH(QString, change);
        QFETCH(bool, keptAside);
        QFETCH(int, rounds);
        WarningBoxesShown shown;
        if (change != "made")
            QVERIFY(writeFile(historyPath(), validDocument()));
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QByteArray other;
        for (int round = 0; round < rounds; ++round) {
            other = document({clippingObject(QString("from another program %1").arg(round), "2024-03-05T10:00:00",
                                             QUuid::createUuid().toString())});
            const QByteArray read = readFile(historyPath());
            if (change == "replaced") {
                QVERIFY(writeFile(historyPath() + ".new", other));
                QVERIFY(::rename(QFile::encodeName(historyPath() + ".new"), QFile::encodeName(historyPath())) == 0);
            } else if (change == "rewritten" || change == "made") {
                QFile file(historyPath());
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QCOMPARE(file.write(other), other.size());
            } else if (change == "copied back") {
                QVERIFY(QFile::remove(historyPath()));
                QVERIFY(writeFile(historyPath(), read));
            } else {
                QVERIFY(QFile::remove(historyPath()));
            }
            if (keptAside)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was replaced by another program"));
            model.addText(QString("copied meanwhile %1").arg(round), QString(), QPixmap(), "Editor");
            QVERIFY(model.save(false));
            QVERIFY(readFile(historyPath()).contains("copied meanwhile"));
        }
        const QStringList aside = QDir(Utils::dataPath()).entryList({"History.json.*.replaced"}, QDir::Files);
        QCOMPARE(aside.size(), keptAside ? std::min(rounds, SafeFile::KeptAsideCopies) : 0);
        QCOMPARE(openWarningBoxes().size(), keptAside ? 1 : 0);
        if (keptAside) {
            QVERIFY(std::any_of(aside.cbegin(), aside.cend(), [&other](const QString &name) {
                return readFile(Utils::dataPath() + "/" + name) == other;
            }));
            QVERIFY(openWarningBoxes().first()->text().contains(QRegularExpression("History\\.json\\.[-0-9]+\\.replaced")));
        }
        // The file this program wrote is no other version.
        model.addText("copied again", QString(), QPixmap(), "Editor");
        QVERIFY(model.save(false));
        QCOMPARE(QDir(Utils::dataPath()).entryList({"History.json.*.replaced"}, QDir::Files).size(), aside.size());
    }

    void testCopyBeforeTheRestOfTheHistoryIsInLandsOnTheWholeHistory()
    {
        HistoryTest::setSetting("KeepItems", 10000);
        QVERIFY(writeFile(historyPath(), longDocument(false)));
        HistoryFileReading::start(HistoryItemModel::filePath(), 0);
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(model.rowCount(), int(HistoryFileReading::FirstPageClippings));
        // A copy of an older clipping moves it up, as it does in the whole history, once that is in.
        model.addText("clipping 4002", QString(), QPixmap(), "Editor");
        QVERIFY(model.isLoading());
        model.finishLoading();
        QCOMPARE(model.rowCount(), 5000);
        QCOMPARE(ClippingItem::textOf(model.item(3)), QString("clipping 4002"));
        QVERIFY(model.save(false));
        const QJsonArray saved = QJsonDocument::fromJson(readFile(historyPath())).object().value("clippings").toArray();
        QCOMPARE(saved.size(), 5000);
        QCOMPARE(saved.last().toObject().value("text").toString(), QString("clipping 4999\nline"));
    }

    void testLongHistoryReadInSlicesSavesByteForByte()
    {
        HistoryTest::setSetting("KeepItems", 10000);
        const QByteArray bytes = longDocument(false);
        writeFile(historyPath(), bytes);
        HistoryFileReading::start(HistoryItemModel::filePath());
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(model.rowCount(), 5000);
        QVERIFY(model.serialize() == bytes);
    }

    void testFileReadAheadIsNeverUsedForAnotherFileOrTwice()
    {
        const auto documentOf = [](const QString &text) {
            return document(QJsonArray{clippingObject(text, "2024-01-01T10:00:00", QUuid::createUuid().toString())});
        };
        QVERIFY(writeFile(historyPath() + ".other", documentOf("from another file")));
        QVERIFY(writeFile(historyPath(), documentOf("first")));
        HistoryFileReading::start(historyPath() + ".other");
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(ClippingItem::textOf(model.item(0)), QString("first"));

        // Taken once: a later load reads the file as it is then.
        HistoryFileReading::start(historyPath());
        model.load();
        QVERIFY(writeFile(historyPath(), documentOf("second")));
        model.load();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(ClippingItem::textOf(model.item(0)), QString("second"));
    }

    void testUnreadableFileIsKeptAside()
    {
        // A folder in the file's place cannot be opened as a file, even by root.
        QVERIFY(QDir().mkpath(historyPath() + "/contents"));
        HistoryItemModel model(nullptr, nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to read the clippings file: "));
        model.load();
        QVERIFY(model.loadFailed());
        QVERIFY(QFileInfo(model.keptAsidePath() + "/contents").isDir());

        model.addText("a new clipping", QString(), QPixmap(), "Editor");
        QVERIFY(model.save(false));
        QCOMPARE(QJsonDocument::fromJson(readFile(historyPath())).object().value("clippings").toArray().size(), 1);
    }

    void testPipeInPlaceOfADataFileIsNeverWaitedFor_data()
    {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("link");
        const QString picture = Utils::imagesPath() + "/{55555555-5555-5555-5555-555555555555}/picture.png";
        QTest::newRow("history file") << historyPath() << QString();
        QTest::newRow("link to a pipe") << Utils::dataPath() + "/elsewhere" << historyPath();
        QTest::newRow("cached picture") << picture << QString();
    }

    void testPipeInPlaceOfADataFileIsNeverWaitedFor()
    {
        QFETCH(QString, pipe);
        QFETCH(QString, link);
        QVERIFY(QDir().mkpath(QFileInfo(pipe).absolutePath()));
        PipeInPlace inPlace(pipe);
        QVERIFY(inPlace.made());
        if (!link.isEmpty())
            QVERIFY(QFile::link(pipe, link));

        if (pipe.endsWith("picture.png")) {
            // A thumbnail job on it would keep the program from quitting.
            int made = 0;
            MakeThumbnail job("picture.png", QUuid::fromString(QFileInfo(pipe).dir().dirName()), this,
                              [&made](const QImage &) { ++made; });
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to load image"));
            job.run();
            QCoreApplication::processEvents();
            QCOMPARE(made, 0);
        } else {
            HistoryItemModel model(nullptr, nullptr);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a regular file"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to read the clippings file: "));
            model.load();
            QVERIFY(model.loadFailed());
            QVERIFY(!model.keptAsidePath().isEmpty());
        }
        QVERIFY2(!inPlace.released(), "a read waited on the pipe");
    }

    void testMissingFileStartsEmptyWithoutAWarningOrKeepingAnythingAside()
    {
        // The first start has no history file yet.
        QTest::failOnWarning(QRegularExpression("."));
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.loadFailed());
        QVERIFY(keptAsideFiles().isEmpty());
    }

    void testMissingVersionLoadsWithoutComplaint()
    {
        QJsonObject object = QJsonDocument::fromJson(validDocument()).object();
        object.remove("version");
        QVERIFY(writeFile(historyPath(), QJsonDocument(object).toJson(QJsonDocument::Compact)));
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(!model.loadFailed());
        QVERIFY(keptAsideFiles().isEmpty());
    }

    void testFullDiskSaveKeepsTheOldFileAndWarnsOncePerFailure()
    {
        KESTOVAN_SMALL_DISK_OR_SKIP(disk, 64 * 1024, Utils::dataPath());
        WarningBoxesShown shown;
        RecordingSync sync;
        HistoryItemModel model(nullptr, &sync);
        model.addText("saved before the disk filled", QString(), QPixmap(), "Editor");
        QVERIFY(model.save(false));
        const QByteArray original = readFile(historyPath());
        QVERIFY(disk.fill());

        // Every copy fails to save: the file stays, nothing is synchronised, one box in all. The
        // copies made while the first write runs are written together right after it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing the clippings file failed: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing to file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing to file"));
        for (int copy = 0; copy < 5; ++copy) {
            auto data = std::make_shared<QMimeData>();
            data->setText(QString("copied while the disk is full %1").arg(copy));
            model.clipboardChanged(data, QPixmap(), "Editor");
        }
        model.flushSaves();
        QCOMPARE(readFile(historyPath()), original);
        QVERIFY(sync.syncCalls.isEmpty());
        QCOMPARE(openWarningBoxes().size(), 1);
        QVERIFY(openWarningBoxes().first()->text().contains("No space left on device"));
        answerWarningBox();
        QVERIFY(openWarningBoxes().isEmpty());

        // Not told again until a save has worked; after that a new failure is told again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing to file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing the clippings file failed: "));
        QVERIFY(!model.save(false));
        QVERIFY(openWarningBoxes().isEmpty());
        QVERIFY(disk.empty());
        QVERIFY(model.save(false));
        QVERIFY(readFile(historyPath()).contains("copied while the disk is full 4"));
        QVERIFY(disk.fill());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing to file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing the clippings file failed: "));
        QVERIFY(!model.save(false));
        QCOMPARE(openWarningBoxes().size(), 1);
        answerWarningBox();
    }

    // The reason under a save warning speaks the user's language like the warning itself.
    void testSaveWarningDetailSpeaksTheChosenLanguage()
    {
        WarningBoxesShown shown;
        HistoryItemModel model(nullptr, nullptr);
        model.addText("saved into a folder's place", QString(), QPixmap(), "Editor");
        // A save that works first, so no earlier failure holds the warning back.
        QVERIFY(model.save(false));
        // A folder with something in it cannot be replaced by the new file.
        QVERIFY(QFile::remove(historyPath()));
        QVERIFY(QDir().mkpath(historyPath() + "/inside"));
        Translation::selectLanguage("German");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Writing to file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Die Verlaufsdatei konnte nicht geschrieben werden"));
        const bool saved = model.save(false);
        Translation::selectLanguage("English");
        QVERIFY(!saved);
        QCOMPARE(openWarningBoxes().size(), 1);
        const QString text = openWarningBoxes().first()->text();
        answerWarningBox();
        QVERIFY(QDir(historyPath()).removeRecursively());
        QVERIFY2(text.contains(SafeFile::temporaryPath(historyPath()) + " konnte nicht in " + historyPath()
                               + " umbenannt werden: "),
                 qPrintable(text));
    }

    void testImagesThatCannotBeCachedAreToldOnce()
    {
        KESTOVAN_SMALL_DISK_OR_SKIP(disk, 64 * 1024, Utils::dataPath());
        WarningBoxesShown shown;
        QVERIFY(disk.fill());
        HistoryItemModel model(nullptr, nullptr);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to save the file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to save the file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^An image clipping cannot be saved:"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^An image clipping cannot be saved:"));
        model.addImage(QUrl(), image, QPixmap(), "Viewer", QDateTime::currentDateTime());
        model.addImage(QUrl(), image, QPixmap(), "Painter", QDateTime::currentDateTime());
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QTRY_COMPARE(openWarningBoxes().size(), 1);
        QVERIFY(openWarningBoxes().first()->text().contains("No space left on device"));
        answerWarningBox();
        QVERIFY(openWarningBoxes().isEmpty());
    }

    void testPictureCopiedOnAFullDiskIsWrittenWhenSpaceReturns_data()
    {
        QTest::addColumn<bool>("quitting");
        QTest::newRow("at the next save") << false;
        QTest::newRow("at quit") << true;
    }

    void testPictureCopiedOnAFullDiskIsWrittenWhenSpaceReturns()
    {
        QFETCH(bool, quitting);
        KESTOVAN_SMALL_DISK_OR_SKIP(disk, 256 * 1024, Utils::dataPath());
        WarningBoxesShown shown;
        HistoryItemModel model(nullptr, nullptr);
        // A picture saved first: an earlier test's failure is not told again until one was.
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        model.addImage(QUrl(), image, QPixmap(), "Viewer", QDateTime::currentDateTime());
        QTRY_VERIFY(readFile(historyPath()).contains("Viewer-30x20.png"));
        model.flushSaves();
        QVERIFY(disk.fill());

        image.fill(Qt::blue);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to save the file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^An image clipping cannot be saved:"));
        model.addImage(QUrl(), image, QPixmap(), "Viewer", QDateTime::currentDateTime());
        const QUuid id = model.item(0)->data(IdRole).toUuid();
        QTRY_COMPARE(openWarningBoxes().size(), 1);
        answerWarningBox();
        // Listed, but never in the file while it has no picture.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.item(0)->data(IdRole).toUuid(), id);
        QVERIFY(!model.serialize().contains(id.toString().toLatin1()));

        QVERIFY(disk.empty());
        const QString file = Utils::imagesPath() + "/" + id.toString() + "/Viewer-30x20.png";
        if (quitting) {
            model.flushSaves();
        } else {
            QVERIFY(model.save(false));
            QTRY_VERIFY(readFile(historyPath()).contains(id.toString().toLatin1()));
        }
        QCOMPARE(QImage(file).pixelColor(1, 1), QColor(Qt::blue));
        QVERIFY(readFile(historyPath()).contains(id.toString().toLatin1()));
    }

    // Near the file's capacity the newest copy still lands on top: the oldest clippings neither
    // pinned nor locked give way, the user is told once, and what is written stays within it and
    // reads back whole.
    void testCopyNearTheCapacityMakesRoomFromTheOldest_data()
    {
        // The rows oldest first ("name:locked", "name:pinned"), then the names after two copies.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("refused");
        // "Keep items" lowered in the settings before the copies (0: left as it is).
        QTest::addColumn<int>("keepItems");
        QTest::newRow("the oldest give way") << QStringList{"L:locked", "A", "B", "C", "D", "P:pinned"}
                                             << QStringList{"P", "second", "first", "D", "L"} << 1 << 0 << 0;
        QTest::newRow("pinned and locked leave no room") << QStringList{"L:locked", "P:pinned"}
                                                         << QStringList{"P", "L"} << 0 << 2 << 0;
        // The rows the trim took left room enough.
        QTest::newRow("Keep items lowered first") << QStringList{"A", "B", "C", "D"}
                                                  << QStringList{"second", "first", "D"} << 0 << 0 << 3;
    }

    void testCopyNearTheCapacityMakesRoomFromTheOldest()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, after);
        QFETCH(int, boxes);
        QFETCH(int, refused);
        QFETCH(int, keepItems);
        HistoryTest::setSetting("IgnoreSize", 1000);
        // Each old row takes about as much as a copy and its room for an application's icon.
        const auto text = [](const QString &name) { return name + " " + QString(100000, QChar('x')); };
        const auto names = [](const HistoryItemModel &model) {
            QStringList shown;
            for (const QString &text : texts(model))
                shown.append(text.section(' ', 0, 0));
            return shown;
        };
        HistoryItemModel model(nullptr, nullptr);
        for (int i = 0; i < rows.size(); ++i) {
            ClippingItem *row = textItem(text(rows[i].section(':', 0, 0)), time("2024-03-05T10:00:00").addSecs(i));
            row->setData(rows[i].endsWith(":locked"), LockedRole);
            row->setData(rows[i].endsWith(":pinned"), Qt::CheckStateRole);
            QVERIFY(model.addItem(row));
        }
        QVERIFY(model.save(false));
        const qint64 capacity = QFileInfo(historyPath()).size();
        model.setFileCapacity(capacity);
        if (keepItems > 0) {
            // As the settings dialog's OK does.
            HistoryTest::setSetting("KeepItems", keepItems);
            model.removeExtraItems();
        }

        WarningBoxesShown shown;
        QSignalSpy notRecorded(&model, &HistoryItemModel::clippingNotRecorded);
        int boxesSeen = 0;
        for (const char *copy : {"first", "second"}) {
            model.addText(text(copy), QString(), QPixmap(), "Editor");
            boxesSeen += int(openWarningBoxes().size());
            answerWarningBox();
        }
        QCOMPARE(names(model), after);
        QCOMPARE(boxesSeen, boxes);
        QCOMPARE(notRecorded.size(), refused);

        QVERIFY(model.save(false));
        QVERIFY(QFileInfo(historyPath()).size() <= capacity);
        // What was written, whole.
        HistoryTest::setSetting("KeepItems", 1000);
        HistoryItemModel reloaded(nullptr, nullptr);
        reloaded.load();
        QVERIFY(!reloaded.loadFailed());
        QCOMPARE(names(reloaded), after);
    }

    void testReadOnlyDataFolderTellsTheUserOnce()
    {
        KESTOVAN_SMALL_DISK_OR_SKIP(disk, 64 * 1024, Utils::dataPath());
        WarningBoxesShown shown;
        HistoryItemModel model(nullptr, nullptr);
        model.addText("saved before", QString(), QPixmap(), "Editor");
        QVERIFY(model.save(false));
        QVERIFY(disk.setReadOnly(true));

        // The copies made while the first write runs are written together right after it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The clippings cannot be saved"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be opened for writing"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be opened for writing"));
        for (int copy = 0; copy < 3; ++copy) {
            auto data = std::make_shared<QMimeData>();
            data->setText(QString("copied into a read-only folder %1").arg(copy));
            model.clipboardChanged(data, QPixmap(), "Editor");
        }
        model.flushSaves();
        const QList<QMessageBox *> boxes = openWarningBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first()->text().contains("Read-only file system"), qPrintable(boxes.first()->text()));
        answerWarningBox();
        QVERIFY(disk.setReadOnly(false));
    }

    void testLinksInTheDataFolderAreNeverFollowed()
    {
        const QString outside = QDir(Utils::dataPath()).absoluteFilePath("../outside");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(writeFile(outside + "/victim.txt", "not the history's"));

        // A planted temporary name: the save replaces it and leaves its target alone.
        QVERIFY(QFile::link(outside + "/victim.txt", historyPath() + "-tmp"));
        HistoryItemModel model(nullptr, nullptr);
        model.addText("saved past a planted link", QString(), QPixmap(), "Editor");
        QVERIFY(model.save(false));
        QCOMPARE(readFile(outside + "/victim.txt"), QByteArray("not the history's"));
        QVERIFY(!QFileInfo(historyPath()).isSymLink());

        // A history file linked elsewhere on purpose is written through and stays a link.
        QVERIFY(QFile::rename(historyPath(), outside + "/History.json"));
        QVERIFY(QFile::link(outside + "/History.json", historyPath()));
        model.addText("written through the link", QString(), QPixmap(), "Editor");
        QVERIFY(model.save(false));
        QVERIFY(QFileInfo(historyPath()).isSymLink());
        QVERIFY(readFile(outside + "/History.json").contains("written through the link"));
        QDir(outside).removeRecursively();
    }

    void testTrimOfAClippingWithALinkedImageFolderKeepsTheLinkTarget()
    {
        HistoryTest::setSetting("KeepItems", 2);
        const QString outside = QDir(Utils::dataPath()).absoluteFilePath("../linked-target");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(writeFile(outside + "/precious.png", "precious"));
        const QUuid id = QUuid::createUuid();
        QVERIFY(QDir().mkpath(Utils::dataPath() + "/images"));
        QVERIFY(QFile::link(outside, Utils::dataPath() + "/images/" + id.toString()));

        HistoryItemModel model(nullptr, nullptr);
        QVERIFY(model.addItem(imageItem("precious.png", time("2024-03-05T10:00:00"), "Viewer", id)));
        QVERIFY(model.addItem(textItem("newer", time("2024-03-05T11:00:00"))));
        QVERIFY(model.addItem(textItem("newest", time("2024-03-05T12:00:00"))));
        QCOMPARE(texts(model), (QStringList{"newest", "newer"}));
        QVERIFY(!QFileInfo(Utils::dataPath() + "/images/" + id.toString()).isSymLink());
        QCOMPARE(readFile(outside + "/precious.png"), QByteArray("precious"));
        QDir(outside).removeRecursively();
    }

    // A history the settings let grow past what other data files may take loads; a file beyond
    // what is read at all is kept aside unread, and the user is told.
    void testHistoryFileLoadsUpToItsOwnLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("loads");
        QTest::newRow("valid, larger than other data files") << SafeFile::MaxDocumentSize + 1024 << true;
        QTest::newRow("beyond what is read") << SafeFile::MaxHistorySize + 1 << false;
    }

    void testHistoryFileLoadsUpToItsOwnLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, loads);
        QFile file(historyPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (loads) {
            // White space between the members keeps the document valid, and is quick to write.
            const QByteArray valid = validDocument();
            const QByteArray spaces(1024 * 1024, ' ');
            QVERIFY(file.write(valid.left(1)) == 1);
            for (qint64 left = size - valid.size(); left > 0; left -= spaces.size())
                QVERIFY(file.write(spaces.left(qsizetype(std::min<qint64>(left, spaces.size())))) > 0);
            QVERIFY(file.write(valid.mid(1)) == valid.size() - 1);
        } else {
            QVERIFY(file.resize(size));
        }
        file.close();
        QCOMPARE(QFileInfo(historyPath()).size(), size);

        WarningBoxesShown shown;
        HistoryItemModel model(nullptr, nullptr);
        if (!loads) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("more than the 2146435072 a data file may have"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The clippings file is too large to load: "));
        }
        model.load();
        QCOMPARE(model.rowCount(), loads ? 3 : 0);
        QCOMPARE(model.loadFailed(), !loads);
        QCOMPARE(keptAsideFiles().size(), loads ? 0 : 1);
        QCOMPARE(openWarningBoxes().size(), loads ? 0 : 1);
        if (loads)
            return;
        QCOMPARE(QFileInfo(model.keptAsidePath()).size(), size);
        QVERIFY(!QFileInfo::exists(historyPath()));
        QFile::remove(model.keptAsidePath());
    }

    void testEverySaveRequestsOneSync()
    {
        RecordingSync sync;
        HistoryItemModel model(nullptr, &sync);
        auto data = std::make_shared<QMimeData>();
        data->setText("copied text");
        model.clipboardChanged(data, QPixmap(), "Editor");
        // Once the file is written, off the GUI thread.
        QTRY_COMPARE(sync.syncCalls.size(), 1);
        QCOMPARE(sync.syncCalls.first().file, SyncFile::History);
        QCOMPARE(sync.syncCalls.first().merge, static_cast<ISyncMerge *>(&model));
        QCOMPARE(sync.syncCalls.first().direction, BothWays);
        QVERIFY(readFile(historyPath()).contains("copied text"));
    }

    void testDuplicateIdInTheFileKeepsEveryClipping()
    {
        const QString id = "{44444444-4444-4444-4444-444444444444}";
        QJsonObject picture = clippingObject("picture.png", "2024-03-05T09:00:00", id, 1);
        picture["filename"] = "picture.png";
        QVERIFY(QDir().mkpath(Utils::imagesPath() + "/" + id));
        QVERIFY(writeFile(Utils::imagesPath() + "/" + id + "/picture.png", "the picture's bytes"));
        // A removal is no clipping to keep: the newer of it and the clipping it removes wins.
        const QString removedId = "{66666666-6666-6666-6666-666666666666}";
        QJsonObject removal = clippingObject("", "2024-03-05T12:00:00", removedId);
        removal["removed"] = true;
        QVERIFY(writeFile(historyPath(), document({clippingObject("older copy", "2024-03-05T10:00:00", id),
                                              clippingObject("newer copy", "2024-03-05T11:00:00", id),
                                              clippingObject("same time copy", "2024-03-05T11:00:00", id), picture,
                                              clippingObject("removed later", "2024-03-05T08:00:00", removedId), removal})));
        HistoryItemModel model(nullptr, nullptr);
        for (int renewed = 0; renewed < 3; ++renewed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The history file holds the clipping id"));
        model.load();
        const QStringList shown = texts(model);
        QCOMPARE(shown.first(), QString(""));
        QCOMPARE(shown.mid(3), (QStringList{"older copy", "picture.png"}));
        // The copies of one second in the file's order.
        QCOMPARE(shown.mid(1, 2), (QStringList{"newer copy", "same time copy"}));

        // Each has an id of its own at once, in the file too; the picture has a folder of its own.
        model.flushSaves();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        HistoryItemModel reloaded(nullptr, nullptr);
        reloaded.load();
        QSet<QUuid> ids;
        for (int row = 0; row < reloaded.rowCount(); ++row)
            ids.insert(reloaded.item(row)->data(IdRole).toUuid());
        QCOMPARE(ids.size(), 5);
        const QString pictureId = reloaded.item(4)->data(IdRole).toUuid().toString();
        QCOMPARE(readFile(Utils::imagesPath() + "/" + pictureId + "/picture.png"), QByteArray("the picture's bytes"));
    }

    // A file of an earlier version holds the clippings of one second in the order they were copied,
    // which their ids need not follow: the load keeps it, the file read whole or its first page
    // first, and so does the file written then.
    void testClippingsOfOneSecondKeepTheFilesOrder_data()
    {
        QTest::addColumn<qint64>("firstPageFromSize");
        QTest::newRow("read at the load") << qint64(-2);
        QTest::newRow("read ahead") << qint64(-1);
        QTest::newRow("its first page first") << qint64(0);
    }

    void testClippingsOfOneSecondKeepTheFilesOrder()
    {
        QFETCH(qint64, firstPageFromSize);
        QJsonArray clippings;
        QStringList copied;
        // Ids that order the clippings the other way round.
        for (int i = 0; i < 5; ++i) {
            copied.append(QString("copied %1").arg(i));
            clippings.append(clippingObject(copied.last(), "2024-03-05T12:00:00",
                                            QString("{00000000-0000-4000-8000-00000000000%1}").arg(i)));
        }
        clippings.append(clippingObject("older", "2024-03-05T11:00:00", QUuid::createUuid().toString()));
        QVERIFY(writeFile(historyPath(), document(clippings)));
        if (firstPageFromSize > -2)
            HistoryFileReading::start(HistoryItemModel::filePath(), firstPageFromSize);
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        model.finishLoading();
        QCOMPARE(texts(model), copied + QStringList{"older"});
        QVERIFY(model.save(false));
        HistoryItemModel reloaded(nullptr, nullptr);
        reloaded.load();
        QCOMPARE(texts(reloaded), texts(model));
    }

    void testLoadTrimsToKeepItemsButKeepsLockedRows()
    {
        HistoryTest::setSetting("KeepItems", "3");
        QJsonArray clippings;
        for (int i = 0; i < 6; ++i) {
            QJsonObject object = clippingObject(QString("clipping %1").arg(i), QString("2024-03-05T10:0%1:00").arg(9 - i),
                QUuid::createUuid().toString());
            if (i == 4)
                object["locked"] = true;
            clippings.append(object);
        }
        QVERIFY(writeFile(historyPath(), document(clippings)));
        HistoryItemModel model(nullptr, nullptr);
        QCOMPARE(model.deserialize(document(clippings)), 6);
        QCOMPARE(texts(model), (QStringList{"clipping 0", "clipping 1", "clipping 4"}));
    }

    void testLoadAppliesTheAddRules()
    {
        HistoryTest::setSetting("ExcludedApplications", QStringList{"Secret"});
        HistoryTest::setSetting("IncludeImages", false);
        QJsonObject excluded = clippingObject("from the password manager", "2024-03-05T10:00:00", QUuid::createUuid().toString());
        excluded["application"] = "Secret";
        const QJsonArray clippings{excluded, clippingObject("ab", "2024-03-05T10:01:00", QUuid::createUuid().toString()),
            clippingObject(QString(4097, 'x'), "2024-03-05T10:02:00", QUuid::createUuid().toString()),
            clippingObject("picture.png", "2024-03-05T10:03:00", QUuid::createUuid().toString(), 1),
            clippingObject("kept", "2024-03-05T10:04:00", QUuid::createUuid().toString())};
        HistoryItemModel model(nullptr, nullptr);
        QCOMPARE(model.deserialize(document(clippings)), 5);
        QCOMPARE(texts(model), QStringList{"kept"});
    }

    void testFileNamesFromDocumentsStayInTheCache()
    {
        QJsonObject image = clippingObject("escape.png", "2024-03-05T10:00:00", QUuid::createUuid().toString(), 1);
        image["filename"] = "../../../outside.png";
        QJsonObject plain = clippingObject("plain.png", "2024-03-05T09:00:00", QUuid::createUuid().toString(), 1);
        plain["filename"] = "plain.png";
        HistoryItemModel model(nullptr, nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Ignoring the unsafe image file name"));
        QCOMPARE(model.deserialize(document({image, plain})), 2);
        QCOMPARE(model.item(0)->data(FileNameRole).toString(), QString());
        QCOMPARE(model.item(1)->data(FileNameRole).toString(), QString("plain.png"));
        QVERIFY(!model.serialize().contains("outside.png"));
    }

    void testMagicAboveIntRangeIsRejected()
    {
        HistoryItemModel model(nullptr, nullptr);
        QCOMPARE(model.deserialize(QByteArray(validDocument()).replace("-18022398", "4276944898")), -1);
        QCOMPARE(model.rowCount(), 0);
    }

    void testDemoStartsWithTheSampleHistory()
    {
        demoEnabled = true;
        HistoryItemModel model(nullptr, nullptr);
        model.load();
        demoEnabled = false;

        QStringList texts;
        QStringList pictures;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            QVERIFY(!index.data(Qt::DecorationRole).value<QPixmap>().isNull());
            QCOMPARE(index.data(ApplicationRole).toString(), QString("Application"));
            if (index.data(TypeRole).toInt() != 1) {
                texts.append(index.data(TextRole).toString());
                continue;
            }
            const QString name = index.data(FileNameRole).toString();
            QVERIFY2(name.endsWith(".jpg"), qPrintable(name));
            pictures.append(Utils::dataPath() + "/images-demo/" + index.data(IdRole).toUuid().toString() + "/" + name);
        }
        // All of them fit the history's default length.
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(pictures.size(), 3);
        QVERIFY(texts.contains("linnea.virtanen@example.org"));
        // The pictures reach the demo's own image cache like copied ones; the user's stays untouched.
        for (const QString &picture : std::as_const(pictures))
            QTRY_COMPARE(QImage(picture).size(), QSize(640, 400));
        QVERIFY(!QFileInfo::exists(Utils::dataPath() + "/images"));
    }

    void testFileNameFollowsTheModes()
    {
        QCOMPARE(HistoryItemModel::getFileName(), QString("History.json"));
        demoEnabled = true;
        QCOMPARE(HistoryItemModel::getFileName(), QString("History-demo.json"));
        perfTestEnabled = true;
        QCOMPARE(HistoryItemModel::getFileName(), QString("History-perftest.json"));
        demoEnabled = false;
        perfTestEnabled = false;
    }
};

KESTOVAN_HISTORY_TEST_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
