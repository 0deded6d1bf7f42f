#include "sync/syncproblems.h"

#include <algorithm>
#include <iterator>

void SyncProblems::add(Report &report, Kind kind, const QString &name)
{
    QStringList &names = report[kind];
    if (!names.contains(name))
        names.append(name);
}

void SyncProblems::addFile(Kind kind, const QString &name)
{
    add(m_pass, kind, name);
}

void SyncProblems::addVersion(Kind kind, const QString &id, const QString &time, const QString &document,
    const QString &name)
{
    m_versions.insert(key(id, time), {id, time, document, name, kind});
    add(m_pass, kind, name);
}

bool SyncProblems::isUnreadable(const QString &id, const QString &time) const
{
    return m_versions.contains(key(id, time));
}

bool SyncProblems::hasListed(const OnlineFiles &online, const QString &document, std::optional<Kind> kind) const
{
    return std::any_of(m_versions.cbegin(), m_versions.cend(), [&](const Version &version) {
        return version.document == document && (!kind || version.kind == *kind) && version.isListedIn(online);
    });
}

void SyncProblems::addEncipheredElsewhere(const QString &id, const QString &time, const QString &document)
{
    m_encipheredElsewhere.insert(key(id, time), {id, time, document, document, Kind::EncipheredElsewhere});
}

void SyncProblems::plainReadFromElsewhere(const QString &document)
{
    for (auto it = m_encipheredElsewhere.begin(); it != m_encipheredElsewhere.end();)
        it = it->document == document ? m_encipheredElsewhere.erase(it) : std::next(it);
}

void SyncProblems::addOwnPlain(const QString &id, const QString &document)
{
    m_ownPlain.insert(id, {document, true});
}

SyncProblems::Report SyncProblems::takeReport(const OnlineFiles *online)
{
    if (online) {
        m_standing.clear();
        for (const Version &version : std::as_const(m_versions)) {
            if (version.isListedIn(*online))
                add(m_standing, version.kind, version.name);
        }
        // Only while a plain version of this computer's own is there to be refused: one stored in
        // this pass, or one the list shows.
        for (const Version &version : std::as_const(m_encipheredElsewhere)) {
            const bool ownPlainThere = std::any_of(m_ownPlain.keyValueBegin(), m_ownPlain.keyValueEnd(),
                [&](const auto &own) {
                    return own.second.document == version.document && (own.second.fresh || online->contains(own.first));
                });
            if (ownPlainThere && version.isListedIn(*online))
                add(m_standing, version.kind, version.name);
        }
        // Gone from the store, it is refused by nobody.
        for (auto it = m_ownPlain.begin(); it != m_ownPlain.end();) {
            if (!it->fresh && !online->contains(it.key())) {
                it = m_ownPlain.erase(it);
            } else {
                it->fresh = false;
                ++it;
            }
        }
    }
    Report report = m_standing;
    for (auto it = m_pass.cbegin(); it != m_pass.cend(); ++it) {
        for (const QString &name : *it)
            add(report, it.key(), name);
    }
    m_pass.clear();
    return report;
}

void SyncProblems::clear()
{
    m_versions.clear();
    m_encipheredElsewhere.clear();
    m_ownPlain.clear();
    m_pass.clear();
    m_standing.clear();
}
