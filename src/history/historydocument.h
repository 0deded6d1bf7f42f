#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QUuid>

#include <utility>

// One element of a history document's "clippings", as read, before any add rule.
struct ClippingRecord
{
    QString application;
    QString brief;
    QString fileName;
    QString html;
    QString id;
    // Where the clipping stands in the history's order when a change kept it there (a lock, an
    // edit, a removal); empty when its time places it.
    QString placed;
    QString text;
    // Its last change.
    QString time;
    int type = 0;
    bool locked = false;
    bool pinned = false;
    bool removed = false;
};

// A history document read into plain records. Missing members read as empty texts, 0 and false; a
// member of the wrong type makes the whole document unreadable. A clipping of an earlier version
// that kept its place through a change has "time" for the place and "changed" for the change: it
// is read as the time of its change, placed at its "time".
struct HistoryDocument
{
    int version = 0;
    int magic = 0;
    QList<ClippingRecord> clippings;
    // "icons": application name -> Base64 PNG, in document order.
    QList<std::pair<QString, QString>> icons;
    // "removedItems": clipping id -> removal time, of removed clippings no longer in "clippings".
    QList<std::pair<QString, QString>> removals;
};

// Where one clipping of a document as this program writes it ends, and what orders it in the
// history, found without reading the rest of it.
struct ClippingOutline
{
    // Where it ends in the document, after its "}".
    qsizetype end = 0;
    // Its "time", in milliseconds since the epoch.
    qint64 time = 0;
    // Its place in the history's order: "placed", or else "time".
    qint64 place = 0;
    // An earlier version's "changed", as time: the last change when later than "time"; 0 when it
    // has none, and -1 when that was not read (it began before the bytes read).
    qint64 changed = 0;
    bool pinned = false;
    bool removed = false;
    // Its id, which orders clippings of one second.
    QUuid id;
    // Where its id ends in the document when that was not read (it began before the bytes read);
    // -1 when it was.
    qint64 idEnd = -1;
};

namespace HistoryDocumentReader {

// Reads the document as QJsonDocument would. False when it is not valid JSON or its structure is
// wrong (with the reason in error).
bool read(const QByteArray &data, HistoryDocument *document, QString *error);

// The quick path of read(): a strict reader for plain JSON that returns false for anything it
// does not handle exactly like QJsonDocument (which read() then uses). Public for tests.
bool readFast(const QByteArray &data, HistoryDocument *document);
// A document as this program writes it, read a part at a time: what a window needs to show the
// newest clippings of a long history before the rest of it is read. None of these makes the
// document readable; read() alone says that.
//
// How many bytes come before the first clipping, read from the document's head; -1 when it does
// not begin as the writer begins it.
qsizetype clippingsBegin(QByteArrayView head);
enum class Outline { Read, Cut, Wrong };
// The outlines of the clippings whose members after "locked" begin in [0, limit) of bytes, which
// lie at offset in the document; Cut when the bytes end before one of them does (more bytes finish
// it), Wrong when one is not as the writer writes it.
Outline readOutlines(QByteArrayView bytes, qsizetype limit, qsizetype offset, QList<ClippingOutline> *outlines);
// The id of the clipping whose "locked" member follows bytes, from their last IdMemberBytes, as the
// writer writes it; false when they do not end so.
constexpr qsizetype IdMemberBytes = 45;
bool readIdBefore(QByteArrayView bytes, QUuid *id);
// The members after the clippings, from bytes that begin with the "]" that ends them and run to the
// end of the document; false when it does not end as the writer ends it.
bool readEnd(QByteArrayView bytes, HistoryDocument *document);
// One clipping, from exactly its bytes.
bool readClipping(QByteArrayView bytes, ClippingRecord *record);
// Reads an earlier version's "changed" of the record: when later than its time, the record is
// placed at that time and changed then.
void takeEarlierChange(ClippingRecord *record, const QString &changed);
// The general path of read(), through QJsonDocument. Public for tests.
bool readGeneral(const QByteArray &data, HistoryDocument *document, QString *error);

} // namespace HistoryDocumentReader
