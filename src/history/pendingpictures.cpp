#include "history/pendingpictures.h"

#include <algorithm>

std::shared_ptr<PendingPictures::Outcome> PendingPictures::add(const Picture &picture)
{
    auto outcome = std::make_shared<Outcome>();
    m_pictures.insert(picture.id, {picture, outcome});
    return outcome;
}

bool PendingPictures::maySave(const QUuid &id) const
{
    const auto it = m_pictures.constFind(id);
    if (it == m_pictures.constEnd())
        return true;
    const Outcome &outcome = *it->outcome;
    return outcome.state == Written && outcome.sameAs.isNull();
}

bool PendingPictures::remove(const QUuid &id)
{
    return m_pictures.remove(id);
}

std::shared_ptr<const SavedClipping> PendingPictures::savedInstead(const QUuid &id) const
{
    const auto it = m_pictures.constFind(id);
    return it == m_pictures.constEnd() ? nullptr : it->picture.saved;
}

bool PendingPictures::supersedes(const QUuid &id, const Outcome *outcome) const
{
    const auto it = m_pictures.constFind(id);
    return it != m_pictures.constEnd() && it->outcome.get() != outcome;
}

bool PendingPictures::writing(const QUuid &id) const
{
    const auto it = m_pictures.constFind(id);
    return it != m_pictures.constEnd() && it->outcome->state == Writing;
}

bool PendingPictures::writing() const
{
    return std::any_of(m_pictures.cbegin(), m_pictures.cend(), [](const Entry &entry) { return entry.outcome->state == Writing; });
}

std::pair<PendingPictures::Picture, std::shared_ptr<PendingPictures::Outcome>> PendingPictures::waitedFor(const QUuid &id) const
{
    const Entry entry = m_pictures.value(id);
    return {entry.picture, entry.outcome};
}
