#pragma once

#include "sync/synctypes.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// What of the remote store could not be used: the files of the pass under way, and the document
// versions that stay unread from pass to pass. A version that does not read is reported on every
// pass while it is listed: a newer version, whoever stored it, need not hold what it holds.
class SyncProblems
{
public:
    // In the order the status line names them.
    enum class Kind {
        // Does not decipher: most likely another passphrase.
        Undeciphered,
        // Plain, while encryption is on.
        NotEnciphered,
        // Enciphered by the others, while encryption is off here: they refuse what this one stores.
        EncipheredElsewhere,
        Damaged,
    };
    // The names of what could not be used, by kind.
    using Report = QMap<Kind, QStringList>;

    // A file of this pass that could not be used.
    void addFile(Kind kind, const QString &name);
    // A version of `document` that could not be read. It is named `name` in reports and never
    // chosen again while it stays as it is (same id and time).
    void addVersion(Kind kind, const QString &id, const QString &time, const QString &document, const QString &name);
    bool isUnreadable(const QString &id, const QString &time) const;
    // Whether a version of the document that does not read is listed, of the kind or of any.
    bool hasListed(const OnlineFiles &online, const QString &document, std::optional<Kind> kind = {}) const;

    // A version of the document read here, with encryption off, that another computer enciphered.
    // While one is listed, and a plain version this computer stored, the others refuse what it
    // stores: said on every pass, until a plain version of another computer is read.
    void addEncipheredElsewhere(const QString &id, const QString &time, const QString &document);
    void plainReadFromElsewhere(const QString &document);
    void addOwnPlain(const QString &id, const QString &document);

    // The problems of the pass now ending and the versions that still stand; the pass's are
    // forgotten. Without a list (null) the versions stand as the last list left them.
    Report takeReport(const OnlineFiles *online);
    // Forgets the problems of the pass, for a pass that ends otherwise.
    void clearPass() { m_pass.clear(); }
    // Forgets every unreadable version: other settings may read them.
    void clear();

private:
    struct Version
    {
        QString id;
        QString time;
        QString document;
        QString name;
        Kind kind;

        // Still in the store as it was when it did not read.
        bool isListedIn(const OnlineFiles &online) const
        {
            const auto listed = online.constFind(id);
            return listed != online.cend() && listed->second == time;
        }
    };

    static QString key(const QString &id, const QString &time) { return id + QLatin1Char('\n') + time; }
    static void add(Report &report, Kind kind, const QString &name);

    // By id and time: the same file rewritten (another program finished writing it) is read again.
    QHash<QString, Version> m_versions;
    QHash<QString, Version> m_encipheredElsewhere;
    struct OwnPlain
    {
        QString document;
        // Stored after the pass's list was read.
        bool fresh = false;
    };
    // By online id.
    QHash<QString, OwnPlain> m_ownPlain;
    Report m_pass;
    Report m_standing;
};
