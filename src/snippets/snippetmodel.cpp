#include "snippets/snippetmodel.h"

#include "common/globals.h"
#include "history/itemrole.h"
#include "common/utils.h"
#include "snippets/snippetrule.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QSettings>

#include <algorithm>

SnippetModel *SnippetModel::s_instance = nullptr;

SnippetModel::SnippetModel(QObject *parent, ISync *sync)
    : QStandardItemModel(parent)
    , m_sync(sync)
{
}

SnippetModel::~SnippetModel()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void SnippetModel::initialize(QObject *parent, ISync *sync)
{
    s_instance = new SnippetModel(parent, sync);
}

SnippetModel *SnippetModel::instance()
{
    return s_instance;
}

QString SnippetModel::getFileName()
{
    if (perfTestEnabled)
        return "Snippets-perftest.json";
    if (demoEnabled)
        return "Snippets-demo.json";
    return "Snippets.json";
}

QString SnippetModel::filePath()
{
    return Utils::settings().value("SnippetFilePath", Utils::dataPath() + "/" + getFileName()).toString();
}

QString SnippetModel::hash()
{
    return QString::fromLatin1(QCryptographicHash::hash(serialize(true), QCryptographicHash::Sha256).toHex());
}

bool SnippetModel::removeRows(int row, int count, const QModelIndex &parent)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int r = row; r < row + count; ++r) {
        const QModelIndex removed = index(r, 0, parent);
        if (!removed.isValid())
            continue;
        const QUuid id = removed.data(IdRole).toUuid();
        // Never before the change it removes, which a clock ahead elsewhere may have stamped later
        // than now: the removal would not hold.
        removedItems[id] = std::max(now, removed.data(TimeRole).toDateTime());
        qDebug() << "Moved item" << removed.data(Qt::DisplayRole).toString() << id << "to the removed items";
    }
    return QStandardItemModel::removeRows(row, count, parent);
}

bool SnippetModel::isRemoved(const QUuid &id, const QDateTime &time) const
{
    const auto removal = removedItems.constFind(id);
    return removal != removedItems.cend() && SnippetRule::removalHolds(removal.value(), time);
}

void SnippetModel::stampChange(const QModelIndex &index)
{
    QStandardItem *changed = itemFromIndex(index);
    if (!changed)
        return;
    const QUuid id = changed->data(IdRole).toUuid();
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime last = changed->data(TimeRole).toDateTime();
    // Once stamped after what was last written, further changes before the next write need no
    // later second: typing a text must not run its time ahead of the clock.
    changed->setData(m_stampedSinceWrite.contains(id) ? std::max(now, last) : SnippetRule::changeAfter(last, now),
                     TimeRole);
    m_stampedSinceWrite.insert(id);
}

QModelIndex SnippetModel::snippetIndex(const QUuid &id) const
{
    for (int g = 0; g < rowCount(); ++g) {
        const QStandardItem *group = item(g);
        for (int s = 0; s < group->rowCount(); ++s) {
            if (group->child(s)->data(IdRole).toUuid() == id)
                return group->child(s)->index();
        }
    }
    return QModelIndex();
}
