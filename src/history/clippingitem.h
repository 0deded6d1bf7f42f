#pragma once

#include "history/historysnapshot.h"
#include "history/storedtime.h"

#include <QDateTime>
#include <QPixmap>
#include <QStandardItem>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <limits>
#include <memory>

class HistoryItemModel;

// An application icon as the history file stores it (Base64 PNG), decoded when a row shows it.
// Clippings read from one document share one instance per application. Decoded icons are kept in
// a bounded cache, not in the instance: a history with an application per clipping would
// otherwise hold every icon it ever painted.
class EncodedIcon
{
public:
    explicit EncodedIcon(QString text);

    const QString &text() const { return m_text; }
    // Only on the GUI thread, as any QPixmap.
    QPixmap pixmap() const;

    // How many decoded icons are kept.
    static constexpr int CachedIcons = 500;

private:
    QString m_text;
    // The cache's key: never reused, so an entry of an instance gone is never mistaken for another.
    quint64 m_serial;
};

// A clipping of the history: every field is an item data role, as for any QStandardItem, but the
// clipping roles are kept as plain members so the add rules, the index and the file writer read
// them without variant look-ups. Roles that are not clipping fields are stored as usual.
class ClippingItem : public QStandardItem
{
public:
    static constexpr int Type = QStandardItem::UserType + 1;
    static constexpr qint64 InvalidTime = StoredTime::Invalid;

    ClippingItem();

    int type() const override { return Type; }
    QVariant data(int role = Qt::UserRole + 1) const override;
    void setData(const QVariant &value, int role = Qt::UserRole + 1) override;
    void multiData(QModelRoleDataSpan roleDataSpan) const override;
    QStandardItem *clone() const override;

    // Sets a role without notifying the model; the caller reports the change itself (for changes
    // of many rows at once). Returns whether the value changed.
    bool setDataQuietly(const QVariant &value, int role);

    const QString &brief() const { return m_brief; }
    // Whether the brief lower-cased contains needle (lower-cased already), as the search asks. A brief
    // beyond ASCII is lower-cased on the first search and kept until it changes.
    bool briefContains(const QString &needle) const;
    const QString &text() const { return m_text; }
    const QString &html() const { return m_html; }
    const QString &application() const { return m_application; }
    const QString &fileName() const { return m_fileName; }
    const QUuid &id() const { return m_id; }
    // The id as the history file writes it (QUuid::toString()).
    QString idText() const;
    // Sets the id from the history file's text, as QUuid::fromString(text) reads it; the text is
    // kept to be written again when it is already in the form idText() gives.
    void setIdText(const QString &text);
    // The time of the clipping's last change: its copy, or the latest paste, pin, lock, edit or
    // removal.
    const QDateTime &time() const;
    qint64 timeMsecs() const { return m_timeMsecs; }
    // The time as the history file writes it.
    QString timeText() const;
    // Sets the time from the history file's text, as QDateTime::fromString(text, Qt::ISODate)
    // reads it. The usual forms (to the second, with an offset or in local time) are read without
    // building a QDateTime, which costs a time zone look-up; the QDateTime is built when someone
    // asks for it. A local time is written again with its offset.
    void setTimeText(const QString &text);
    // Where the clipping stands in the history's order: the time of its copy, paste or pin. A change
    // that keeps the clipping where it is (a lock, an edit, a removal) leaves the place at the time
    // of the change before; until then the place is the time.
    qint64 placeMsecs() const { return m_placed ? m_placeMsecs : m_timeMsecs; }
    // The place as the history file writes it ("placed"): empty when it falls in the second of the
    // time, which then places the clipping alike.
    QString placedText() const;
    void setPlacedText(const QString &text);
    int clippingType() const { return m_type; }
    bool isRemoved() const { return m_removed; }
    bool isPinned() const { return m_pinned; }
    bool isLocked() const { return m_locked; }

    // A row a trim under way takes: gone for every reader of the history (views, lookups, the
    // file) while it waits its turn to leave the model.
    bool isLeaving() const { return m_leaving; }
    void setLeaving() { m_leaving = true; }
    // A row that only shows a change the user made while the history's work under way makes the
    // change wait: not one of the history's clippings, and gone once the change itself is made.
    bool isProvisional() const { return m_provisional; }
    void setProvisional() { m_provisional = true; }
    // Shown by the views but left aside by every other reader of the history: a change that
    // waits shows on the row (a removal hides it).
    bool isHeldBack() const { return m_heldBack; }
    void setHeldBack(bool held) { m_heldBack = held; }

    const std::shared_ptr<const EncodedIcon> &encodedIcon() const { return m_encodedIcon; }
    void setEncodedIcon(std::shared_ptr<const EncodedIcon> icon);
    // The icon as the history file stores it, encoded once.
    QString iconText() const;
    // The row as the history file stores it, built when first asked for and kept until a field
    // changes, so that a save does not rebuild every row for each copy.
    const std::shared_ptr<const SavedClipping> &saved() const;

    // Readers that accept any item, so rows that are plain QStandardItems obey the same rules.
    static QString briefOf(const QStandardItem *item);
    static bool briefContains(const QStandardItem *item, const QString &needle);
    static QString textOf(const QStandardItem *item);
    static QString applicationOf(const QStandardItem *item);
    static QUuid idOf(const QStandardItem *item);
    // The last change, which decides which of two copies is newer.
    static qint64 timeMsecsOf(const QStandardItem *item);
    static qint64 placeMsecsOf(const QStandardItem *item);
    // The second since the epoch (UTC) an instant falls in: all the history file keeps of it, and
    // so all every computer knows of it.
    static qint64 secondOf(qint64 msecs);
    // Whether a copy of a clipping replaces the row with its id or brief, alike on every computer:
    // the later change (time) to the second wins; in the same second a removal, then a locked,
    // then a pinned copy, then the larger text, brief, file name, type and id. Equal copies keep
    // the row.
    static bool replaces(const QStandardItem *copy, const QStandardItem *row);
    static bool replaces(const ClippingRecord &copy, const ClippingRecord &row);
    // Whether a removal at removalMsecs takes the clipping: one changed in its second or before, as
    // a removed copy would.
    static bool removalTakes(qint64 removalMsecs, const QStandardItem *item);
    // The history's order, which every computer computes alike from the file: pinned first, then
    // the later place to the second, then the larger id. Whether a clipping goes above another.
    static bool goesAbove(bool pinned, qint64 placeMsecs, const QUuid &id, bool otherPinned, qint64 otherPlaceMsecs,
                          const QUuid &otherId);
    // The same order without the ids: clippings of one second tie.
    static bool goesAboveBySecond(bool pinned, qint64 placeMsecs, bool otherPinned, qint64 otherPlaceMsecs);

    // How far into the future a time made here may lie: the second after next.
    static constexpr qint64 MaxSecondsAhead = 2;
    // The latest second a time made now may fall in.
    static qint64 latestSecond(const QDateTime &now);
    // When a change made now to a clipping is recorded, for every computer to take it over the
    // clipping's last change (in the second lastSecond): now, or the start of the second after
    // lastSecond when that is this second or later, but never past latestSecond(now) unless the
    // last change lies further ahead: then in its second.
    static QDateTime changeTime(qint64 lastSecond, const QDateTime &now);
    static QDateTime changeTime(const QStandardItem *item, const QDateTime &now);
    // The time of the start of a second, in now's zone.
    static QDateTime startOfSecond(qint64 second, const QDateTime &now);
    // An id above the given one in the order of ids (QUuid's operator<), of the same variant and
    // version; null when there is none. New copies of one second go on top by their ids.
    static QUuid idAbove(const QUuid &id);
    // A change that keeps the clipping where it stands: its time becomes time, and its place stays.
    // Quietly sets a clipping's own fields, which the caller then reports.
    static void changeInPlace(QStandardItem *item, const QDateTime &time, bool quietly = false);
    // A change that moves the clipping: time and place become time.
    static void moveTo(QStandardItem *item, const QDateTime &time);
    static int typeOf(const QStandardItem *item);
    static bool isPinnedItem(const QStandardItem *item);
    static bool isLockedItem(const QStandardItem *item);
    static bool isRemovedItem(const QStandardItem *item);
    // Whether the row is one of the history's clippings: not leaving with a trim, nor provisional.
    static bool isHistoryRow(const QStandardItem *item);
    static bool isLeavingItem(const QStandardItem *item);
    static bool isProvisionalItem(const QStandardItem *item);
    static qint64 toMsecs(const QDateTime &time);

    // A removed clipping keeps only what carries its removal to other computers: its id, time,
    // type and marks. Whether it still holds anything else of the user's.
    static bool holdsContent(const QStandardItem *item);
    // Clears the brief, text, HTML, application, icon, file name and tooltip; a clipping's own
    // fields quietly, so the caller reports the change.
    static void eraseContent(QStandardItem *item);
    // Whether the brief stands for the clipping in the duplicate rule: not once a removed
    // clipping's content is erased, when only its id does.
    static bool matchesByBrief(const QStandardItem *item);
    // A newer copy of a row takes its place: it takes the row's icon and application, which a
    // removed row with its content erased no longer has, and its HTML when the texts are the same
    // (a clipping edited elsewhere, or another text with the same brief, keeps its own).
    static void carryOver(const QStandardItem *row, QStandardItem *copy);

protected:
    ClippingItem(const ClippingItem &other) = default;

private:
    // Returns true when role is a clipping field (handled here), with changed set accordingly.
    bool assign(const QVariant &value, int role, bool *changed);
    void forgetSaved();
    // The history holding this image clipping, which keeps its thumbnail; null for other rows.
    HistoryItemModel *historyModel() const;
    void setTime(const QDateTime &time);

    // First, beside the object's own pointers: the rules and the filter read them for every row.
    int m_type = 0;
    bool m_removed = false;
    bool m_pinned = false;
    bool m_locked = false;
    bool m_leaving = false;
    bool m_provisional = false;
    bool m_heldBack = false;
    // Whether the place is m_placeMsecs rather than the time.
    bool m_placed = false;
    QString m_brief;
    mutable QString m_loweredBrief;
    QString m_text;
    QString m_html;
    QString m_application;
    QString m_fileName;
    QUuid m_id;
    mutable QString m_idText;
    mutable QDateTime m_time;
    mutable bool m_timeBuilt = true;
    qint64 m_timeMsecs = InvalidTime;
    mutable QString m_timeText;
    mutable bool m_timeTextValid = false;
    qint64 m_placeMsecs = InvalidTime;
    mutable QString m_placeText;
    QVariant m_icon;
    // The tooltip and the item flags, which QStandardItem would keep in a list of its own: one
    // allocation less per clipping, and a history loads 100,000 of them.
    QVariant m_toolTip;
    QVariant m_flags;
    std::shared_ptr<const EncodedIcon> m_encodedIcon;
    mutable QString m_iconText;
    mutable bool m_iconTextValid = false;
    mutable std::shared_ptr<const SavedClipping> m_saved;
    mutable bool m_loweredBriefValid = false;
};
