#include "history/clippingitem.h"

#include "history/historyitemmodel.h"
#include "history/itemrole.h"
#include "history/storedtime.h"
#include "common/utils.h"

#include <QCache>
#include <QHash>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <atomic>

namespace {

// Where QStandardItem keeps an item's flags.
const int FlagsRole = Qt::UserRole - 1;

QCache<quint64, QPixmap> &decodedIcons()
{
    static QCache<quint64, QPixmap> cache(EncodedIcon::CachedIcons);
    return cache;
}

} // namespace

EncodedIcon::EncodedIcon(QString text)
    : m_text(std::move(text))
{
    static std::atomic<quint64> lastSerial{0};
    m_serial = ++lastSerial;
}

QPixmap EncodedIcon::pixmap() const
{
    QCache<quint64, QPixmap> &cache = decodedIcons();
    if (const QPixmap *decoded = cache.object(m_serial))
        return *decoded;
    const QPixmap decoded = Utils::stringToPixmap(m_text);
    cache.insert(m_serial, new QPixmap(decoded));
    return decoded;
}

ClippingItem::ClippingItem()
{
    setEditable(false);
}

QStandardItem *ClippingItem::clone() const
{
    auto *copy = new ClippingItem(*this);
    // The clipping, not what the history's work under way makes of its row.
    copy->m_leaving = false;
    copy->m_provisional = false;
    copy->m_heldBack = false;
    return copy;
}

qint64 ClippingItem::toMsecs(const QDateTime &time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : InvalidTime;
}

void ClippingItem::setTime(const QDateTime &time)
{
    forgetSaved();
    m_time = time;
    m_timeBuilt = true;
    m_timeMsecs = toMsecs(time);
    m_timeTextValid = false;
}

const QDateTime &ClippingItem::time() const
{
    if (!m_timeBuilt) {
        // Shown in this computer's zone, whichever zone wrote it.
        m_time = QDateTime::fromString(m_timeText, Qt::ISODate).toLocalTime();
        m_timeBuilt = true;
    }
    return m_time;
}

namespace {

QString offsetSuffix(int offset)
{
    if (offset == 0)
        return QStringLiteral("Z");
    const int minutes = qAbs(offset) / 60;
    return QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

} // namespace

void ClippingItem::setTimeText(const QString &text)
{
    qint64 msecs = 0;
    int offset = 0;
    if (!StoredTime::read(text, &msecs, &offset)) {
        setTime(QDateTime::fromString(text, Qt::ISODate));
        return;
    }
    m_timeMsecs = msecs;
    // Written again with the offset it was read with, so that no zone reads it otherwise.
    m_timeText = text.size() == 19 ? text + offsetSuffix(offset) : text;
    m_timeTextValid = true;
    m_time = QDateTime();
    m_timeBuilt = false;
    forgetSaved();
}

QString ClippingItem::timeText() const
{
    if (!m_timeTextValid) {
        m_timeText = Utils::storedTime(time());
        m_timeTextValid = true;
    }
    return m_timeText;
}

QString ClippingItem::placedText() const
{
    if (!m_placed || secondOf(m_placeMsecs) == secondOf(m_timeMsecs))
        return QString();
    if (m_placeText.isNull())
        m_placeText = Utils::storedTime(QDateTime::fromMSecsSinceEpoch(m_placeMsecs));
    return m_placeText;
}

void ClippingItem::setPlacedText(const QString &text)
{
    forgetSaved();
    m_placed = !text.isEmpty();
    if (!m_placed)
        return;
    qint64 msecs = 0;
    int offset = 0;
    if (StoredTime::read(text, &msecs, &offset)) {
        m_placeMsecs = msecs;
        m_placeText = text.size() == 19 ? text + offsetSuffix(offset) : text;
        return;
    }
    // Written again as it was read, whatever it says.
    m_placeMsecs = toMsecs(QDateTime::fromString(text, Qt::ISODate));
    m_placeText = text;
}

bool ClippingItem::briefContains(const QString &needle) const
{
    const Utils::LowerCasedMatch match = Utils::matchLowerCased(m_brief, needle);
    if (match != Utils::LowerCasedMatch::Undecided)
        return match == Utils::LowerCasedMatch::Found;
    if (!m_loweredBriefValid) {
        m_loweredBrief = m_brief.toLower();
        m_loweredBriefValid = true;
    }
    return m_loweredBrief.contains(needle);
}

void ClippingItem::setEncodedIcon(std::shared_ptr<const EncodedIcon> icon)
{
    m_encodedIcon = std::move(icon);
    m_icon = QVariant();
    m_iconTextValid = false;
    forgetSaved();
}

namespace {

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in lower-case hex, which QUuid::toString() gives.
bool isWrittenForm(const QString &text)
{
    if (text.size() != 38 || text.at(0) != u'{' || text.at(37) != u'}')
        return false;
    for (int i = 1; i < 37; ++i) {
        const char16_t c = text.at(i).unicode();
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

} // namespace

QString ClippingItem::idText() const
{
    if (m_idText.isNull())
        m_idText = m_id.toString();
    return m_idText;
}

void ClippingItem::setIdText(const QString &text)
{
    forgetSaved();
    m_id = QUuid::fromString(text);
    m_idText = isWrittenForm(text) ? text : QString();
}

QString ClippingItem::iconText() const
{
    if (m_encodedIcon)
        return m_encodedIcon->text();
    if (!m_iconTextValid) {
        m_iconText = HistorySnapshot::iconText(m_icon.value<QPixmap>());
        m_iconTextValid = true;
    }
    return m_iconText;
}

const std::shared_ptr<const SavedClipping> &ClippingItem::saved() const
{
    if (!m_saved)
        m_saved = HistorySnapshot::readRow(this);
    return m_saved;
}

void ClippingItem::forgetSaved()
{
    // A write under way keeps its own reference to the old record.
    m_saved.reset();
}

QVariant ClippingItem::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_brief;
    case Qt::DecorationRole:
        if (m_encodedIcon)
            return m_encodedIcon->pixmap();
        return m_icon;
    case Qt::CheckStateRole:
        return m_pinned;
    case HtmlRole:
        return m_html;
    case TextRole:
        return m_text;
    case IdRole:
        return m_id;
    case TimeRole:
        return time();
    case RemovedRole:
        return m_removed;
    case ApplicationRole:
        return m_application;
    case TypeRole:
        return m_type;
    case FileNameRole:
        return m_fileName;
    case LockedRole:
        return m_locked;
    case Qt::ToolTipRole:
        return m_toolTip;
    case FlagsRole:
        return m_flags;
    case PlaceRole:
        if (!m_placed)
            return QVariant();
        return m_placeMsecs == InvalidTime ? QVariant(QDateTime()) : QVariant(QDateTime::fromMSecsSinceEpoch(m_placeMsecs));
    case ThumbnailRole:
        if (HistoryItemModel *history = historyModel()) {
            const QImage thumbnail = history->thumbnail(m_id, m_fileName);
            return thumbnail.isNull() ? QVariant() : QVariant::fromValue(thumbnail);
        }
        return QStandardItem::data(role);
    default:
        return QStandardItem::data(role);
    }
}

HistoryItemModel *ClippingItem::historyModel() const
{
    if (m_type != 1 && m_type != 2)
        return nullptr;
    return qobject_cast<HistoryItemModel *>(model());
}

void ClippingItem::multiData(QModelRoleDataSpan roleDataSpan) const
{
    for (QModelRoleData &roleData : roleDataSpan)
        roleData.setData(data(roleData.role()));
}

template<typename T>
static bool assignValue(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

bool ClippingItem::assign(const QVariant &value, int role, bool *changed)
{
    // Kept as QStandardItem keeps them: an invalid value clears the role.
    if (role == Qt::ToolTipRole || role == FlagsRole) {
        QVariant &member = role == Qt::ToolTipRole ? m_toolTip : m_flags;
        *changed = member.isValid() != value.isValid() || member != value;
        member = value;
        return true;
    }
    // Every field is in the saved record: whatever is assigned, the record is built again.
    if (role != ThumbnailRole)
        forgetSaved();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        *changed = assignValue(m_brief, value.toString());
        if (*changed) {
            m_loweredBrief.clear();
            m_loweredBriefValid = false;
        }
        return true;
    case Qt::DecorationRole:
        *changed = true;
        m_encodedIcon.reset();
        m_icon = value;
        m_iconTextValid = false;
        return true;
    case Qt::CheckStateRole:
        *changed = assignValue(m_pinned, value.toBool());
        return true;
    case HtmlRole:
        *changed = assignValue(m_html, value.toString());
        return true;
    case TextRole:
        *changed = assignValue(m_text, value.toString());
        return true;
    case IdRole:
        *changed = assignValue(m_id, value.toUuid());
        m_idText.clear();
        return true;
    case TimeRole: {
        const QDateTime time = value.toDateTime();
        const QDateTime &current = this->time();
        *changed = time != current || time.timeSpec() != current.timeSpec() || time.isValid() != current.isValid();
        if (*changed)
            setTime(time);
        return true;
    }
    case RemovedRole:
        *changed = assignValue(m_removed, value.toBool());
        return true;
    case ApplicationRole:
        *changed = assignValue(m_application, value.toString());
        return true;
    case TypeRole:
        *changed = assignValue(m_type, value.toInt());
        return true;
    case FileNameRole:
        *changed = assignValue(m_fileName, value.toString());
        return true;
    case LockedRole:
        *changed = assignValue(m_locked, value.toBool());
        return true;
    case PlaceRole: {
        // An invalid value clears the place: the time places the clipping again.
        const bool placed = value.isValid();
        const qint64 msecs = placed ? toMsecs(value.toDateTime()) : InvalidTime;
        *changed = placed != m_placed || (placed && msecs != m_placeMsecs);
        m_placed = placed;
        m_placeMsecs = msecs;
        m_placeText = placed ? Utils::storedTime(value.toDateTime()) : QString();
        return true;
    }
    case ThumbnailRole:
        // The history keeps the thumbnails of its images and reports their arrival itself.
        if (HistoryItemModel *history = historyModel()) {
            history->applyThumbnail(value.value<QImage>(), m_id);
            *changed = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void ClippingItem::setData(const QVariant &value, int role)
{
    bool changed = false;
    if (!assign(value, role, &changed)) {
        QStandardItem::setData(value, role);
        return;
    }
    if (changed)
        emitDataChanged();
}

bool ClippingItem::setDataQuietly(const QVariant &value, int role)
{
    bool changed = false;
    if (assign(value, role, &changed))
        return changed;
    // Roles kept by the base class always notify; there is no quiet way to set them.
    QStandardItem::setData(value, role);
    return false;
}

namespace {
const ClippingItem *asClipping(const QStandardItem *item)
{
    return item && item->type() == ClippingItem::Type ? static_cast<const ClippingItem *>(item) : nullptr;
}
} // namespace

QString ClippingItem::briefOf(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_brief;
    return item->data(Qt::DisplayRole).toString();
}

bool ClippingItem::briefContains(const QStandardItem *item, const QString &needle)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->briefContains(needle);
    return Utils::lowerCasedContains(item->data(Qt::DisplayRole).toString(), needle);
}

QString ClippingItem::textOf(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_text;
    return item->data(TextRole).toString();
}

QString ClippingItem::applicationOf(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_application;
    return item->data(ApplicationRole).toString();
}

QUuid ClippingItem::idOf(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_id;
    return item->data(IdRole).toUuid();
}

qint64 ClippingItem::timeMsecsOf(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_timeMsecs;
    return toMsecs(item->data(TimeRole).toDateTime());
}

qint64 ClippingItem::placeMsecsOf(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->placeMsecs();
    const QVariant place = item->data(PlaceRole);
    return place.isValid() ? toMsecs(place.toDateTime()) : timeMsecsOf(item);
}

qint64 ClippingItem::secondOf(qint64 msecs)
{
    if (msecs == InvalidTime)
        return InvalidTime;
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

namespace {

// What decides between two copies of one clipping, in the order it decides.
struct ChangeRank
{
    qint64 second;
    bool removed;
    bool locked;
    bool pinned;
    QStringView text;
    QStringView brief;
    QStringView fileName;
    int type;
    QUuid id;
};

bool ranksAbove(const ChangeRank &a, const ChangeRank &b)
{
    if (a.second != b.second)
        return a.second > b.second;
    if (a.removed != b.removed)
        return a.removed;
    if (a.locked != b.locked)
        return a.locked;
    if (a.pinned != b.pinned)
        return a.pinned;
    if (const int text = a.text.compare(b.text); text != 0)
        return text > 0;
    if (const int brief = a.brief.compare(b.brief); brief != 0)
        return brief > 0;
    if (const int fileName = a.fileName.compare(b.fileName); fileName != 0)
        return fileName > 0;
    if (a.type != b.type)
        return a.type > b.type;
    return b.id < a.id;
}

qint64 recordMsecs(const QString &text)
{
    if (text.isEmpty())
        return ClippingItem::InvalidTime;
    qint64 msecs = 0;
    int offset = 0;
    if (StoredTime::read(QStringView(text), &msecs, &offset))
        return msecs;
    return ClippingItem::toMsecs(QDateTime::fromString(text, Qt::ISODate));
}

} // namespace

bool ClippingItem::removalTakes(qint64 removalMsecs, const QStandardItem *item)
{
    return !(secondOf(removalMsecs) < secondOf(timeMsecsOf(item)));
}

bool ClippingItem::replaces(const QStandardItem *copy, const QStandardItem *row)
{
    // The texts are held while the ranks are compared.
    const QString copyText = textOf(copy);
    const QString rowText = textOf(row);
    const QString copyBrief = briefOf(copy);
    const QString rowBrief = briefOf(row);
    const QString copyFile = copy->type() == Type ? static_cast<const ClippingItem *>(copy)->m_fileName
                                                  : copy->data(FileNameRole).toString();
    const QString rowFile = row->type() == Type ? static_cast<const ClippingItem *>(row)->m_fileName
                                                : row->data(FileNameRole).toString();
    return ranksAbove({secondOf(timeMsecsOf(copy)), isRemovedItem(copy), isLockedItem(copy), isPinnedItem(copy),
                       copyText, copyBrief, copyFile, typeOf(copy), idOf(copy)},
                      {secondOf(timeMsecsOf(row)), isRemovedItem(row), isLockedItem(row), isPinnedItem(row), rowText,
                       rowBrief, rowFile, typeOf(row), idOf(row)});
}

bool ClippingItem::replaces(const ClippingRecord &copy, const ClippingRecord &row)
{
    const auto rankOf = [](const ClippingRecord &record) {
        return ChangeRank{secondOf(recordMsecs(record.time)), record.removed, record.locked, record.pinned, record.text,
                          record.brief, record.fileName, record.type, QUuid::fromString(record.id)};
    };
    return ranksAbove(rankOf(copy), rankOf(row));
}

bool ClippingItem::goesAbove(bool pinned, qint64 placeMsecs, const QUuid &id, bool otherPinned, qint64 otherPlaceMsecs,
                             const QUuid &otherId)
{
    if (pinned != otherPinned)
        return pinned;
    const qint64 second = secondOf(placeMsecs);
    const qint64 otherSecond = secondOf(otherPlaceMsecs);
    if (second != otherSecond)
        return second > otherSecond;
    return otherId < id;
}

bool ClippingItem::goesAboveBySecond(bool pinned, qint64 placeMsecs, bool otherPinned, qint64 otherPlaceMsecs)
{
    if (pinned != otherPinned)
        return pinned;
    return secondOf(placeMsecs) > secondOf(otherPlaceMsecs);
}

qint64 ClippingItem::latestSecond(const QDateTime &now)
{
    return secondOf(toMsecs(now)) + MaxSecondsAhead;
}

QDateTime ClippingItem::startOfSecond(qint64 second, const QDateTime &now)
{
    return now.addMSecs(second * 1000 - now.toMSecsSinceEpoch());
}

QDateTime ClippingItem::changeTime(qint64 lastSecond, const QDateTime &now)
{
    if (lastSecond == InvalidTime || lastSecond < secondOf(toMsecs(now)))
        return now;
    // A clipping another computer changed ahead of this clock is not stamped further ahead: the
    // change takes the second of that one, and the tie rule decides between them.
    return startOfSecond(std::max(lastSecond, std::min(lastSecond + 1, latestSecond(now))), now);
}

QDateTime ClippingItem::changeTime(const QStandardItem *item, const QDateTime &now)
{
    return changeTime(secondOf(timeMsecsOf(item)), now);
}

QUuid ClippingItem::idAbove(const QUuid &id)
{
    // A random id is above most; an id near the top of the order takes a random step up instead.
    for (int tries = 0; tries < 4; ++tries) {
        const QUuid random = QUuid::createUuid();
        if (id < random)
            return random;
    }
    // The order of ids of one variant and version is that of the other 121 bits as one number,
    // read from the high bytes down: the version is the high half of byte 6, the variant the top
    // three bits of byte 8.
    const QByteArray bytes = id.toRfc4122();
    const quint64 high = qFromBigEndian<quint64>(bytes.constData());
    const quint64 low = qFromBigEndian<quint64>(bytes.constData() + 8);
    const quint64 version = high & 0xf000;
    const quint64 lowMask = (quint64(1) << 61) - 1;
    using Count = unsigned __int128;
    const Count largest = (Count(1) << 121) - 1;
    const Count count = (Count(((high >> 16) << 12) | (high & 0x0fff)) << 61) | (low & lowMask);
    if (count == largest)
        return QUuid();
    // Two computers stepping up from one id land on the same one once in 2^60 times, unless the
    // id is near the end of the order, where half the room left is taken at most.
    const Count room = std::min<Count>(Count(1) << 60, std::max<Count>(1, (largest - count) / 2));
    const Count above = count + 1 + Count(QRandomGenerator::system()->generate64()) % room;
    const quint64 highCount = quint64(above >> 61);
    QByteArray result(16, Qt::Uninitialized);
    qToBigEndian(((highCount >> 12) << 16) | version | (highCount & 0x0fff), result.data());
    qToBigEndian((low & ~lowMask) | (quint64(above) & lowMask), result.data() + 8);
    const QUuid made = QUuid::fromRfc4122(result);
    return id < made ? made : QUuid();
}

void ClippingItem::changeInPlace(QStandardItem *item, const QDateTime &time, bool quietly)
{
    if (ClippingItem *clipping = item->type() == Type ? static_cast<ClippingItem *>(item) : nullptr) {
        if (!clipping->m_placed) {
            clipping->m_placed = true;
            clipping->m_placeMsecs = clipping->m_timeMsecs;
            clipping->m_placeText = clipping->m_timeTextValid ? clipping->m_timeText : QString();
        }
        if (quietly)
            clipping->setDataQuietly(time, TimeRole);
        else
            clipping->setData(time, TimeRole);
        return;
    }
    if (!item->data(PlaceRole).isValid())
        item->setData(item->data(TimeRole), PlaceRole);
    item->setData(time, TimeRole);
}

void ClippingItem::moveTo(QStandardItem *item, const QDateTime &time)
{
    item->setData(QVariant(), PlaceRole);
    item->setData(time, TimeRole);
}

int ClippingItem::typeOf(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_type;
    return item->data(TypeRole).toInt();
}

bool ClippingItem::isPinnedItem(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_pinned;
    return item->data(Qt::CheckStateRole).toBool();
}

bool ClippingItem::isLockedItem(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_locked;
    return item->data(LockedRole).toBool();
}

bool ClippingItem::isRemovedItem(const QStandardItem *item)
{
    if (const ClippingItem *clipping = asClipping(item))
        return clipping->m_removed;
    return item->data(RemovedRole).toBool();
}

bool ClippingItem::isHistoryRow(const QStandardItem *item)
{
    const ClippingItem *clipping = asClipping(item);
    return !clipping || !(clipping->m_leaving || clipping->m_provisional);
}

bool ClippingItem::isLeavingItem(const QStandardItem *item)
{
    const ClippingItem *clipping = asClipping(item);
    return clipping && clipping->m_leaving;
}

bool ClippingItem::isProvisionalItem(const QStandardItem *item)
{
    const ClippingItem *clipping = asClipping(item);
    return clipping && clipping->m_provisional;
}

bool ClippingItem::holdsContent(const QStandardItem *item)
{
    // Empty texts and icons are nothing: a tombstone read back from the file has those.
    if (!item->data(Qt::ToolTipRole).toString().isEmpty())
        return true;
    if (const ClippingItem *clipping = asClipping(item))
        return !clipping->m_brief.isEmpty() || !clipping->m_text.isEmpty() || !clipping->m_html.isEmpty()
            || !clipping->m_application.isEmpty() || !clipping->m_fileName.isEmpty()
            || (clipping->m_encodedIcon && !clipping->m_encodedIcon->text().isEmpty())
            || !clipping->m_icon.value<QPixmap>().isNull();
    for (int role : {int(Qt::DisplayRole), int(TextRole), int(HtmlRole), int(ApplicationRole), int(FileNameRole)}) {
        if (!item->data(role).toString().isEmpty())
            return true;
    }
    return !item->data(Qt::DecorationRole).value<QPixmap>().isNull();
}

void ClippingItem::eraseContent(QStandardItem *item)
{
    if (item->data(Qt::ToolTipRole).isValid())
        item->setData(QVariant(), Qt::ToolTipRole);
    auto *clipping = item->type() == Type ? static_cast<ClippingItem *>(item) : nullptr;
    for (int role : {int(Qt::DisplayRole), int(TextRole), int(HtmlRole), int(ApplicationRole), int(FileNameRole)}) {
        if (clipping)
            clipping->setDataQuietly(QString(""), role);
        else
            item->setData(QString(""), role);
    }
    if (clipping)
        clipping->setDataQuietly(QVariant(), Qt::DecorationRole);
    else
        item->setData(QVariant(), Qt::DecorationRole);
}

bool ClippingItem::matchesByBrief(const QStandardItem *item)
{
    return !(isRemovedItem(item) && briefOf(item).isEmpty());
}

void ClippingItem::carryOver(const QStandardItem *row, QStandardItem *copy)
{
    if (matchesByBrief(row)) {
        const auto *rowClipping = row->type() == Type ? static_cast<const ClippingItem *>(row) : nullptr;
        if (copy->type() == Type && rowClipping && rowClipping->encodedIcon()) {
            // Shared as it is, still undecoded.
            static_cast<ClippingItem *>(copy)->setEncodedIcon(rowClipping->encodedIcon());
        } else {
            copy->setData(row->data(Qt::DecorationRole), Qt::DecorationRole);
        }
        copy->setData(row->data(ApplicationRole), ApplicationRole);
    }
    if (textOf(copy) == textOf(row))
        copy->setData(row->data(HtmlRole), HtmlRole);
}
