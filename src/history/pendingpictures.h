#pragma once

#include "history/historysnapshot.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <utility>

// The new or edited pictures whose files are not in the image cache yet. A clipping of a new one
// stays out of the history file until its file is written, and one whose picture was edited goes
// into it as it was before, so the file never holds a clipping that points at nothing; a picture
// the disk refused is kept here to be written again.
class PendingPictures
{
public:
    enum State { Writing, Written, Failed };

    // Filled in when the job that writes a picture is done.
    struct Outcome
    {
        QString error;
        // An earlier clipping whose file holds the same bytes.
        QUuid sameAs;
        State state = Writing;
    };

    struct Picture
    {
        QUuid id;
        QImage image;
        QUrl url;
        QString fileName;
        // The clipping as the history file holds it until an edited picture is written; null for
        // a new picture.
        std::shared_ptr<const SavedClipping> saved;
    };

    // Waits for a picture whose file is being written; its job fills in the outcome.
    std::shared_ptr<Outcome> add(const Picture &picture);
    // Whether the clipping of id may go into the history file: no picture of it is waited for, or
    // its file is written and copies no earlier one.
    bool maySave(const QUuid &id) const;
    // Stops waiting for id; whether it was waited for.
    bool remove(const QUuid &id);
    bool contains(const QUuid &id) const { return m_pictures.contains(id); }
    // What the history file holds of id's clipping while its edited picture is written, or null.
    std::shared_ptr<const SavedClipping> savedInstead(const QUuid &id) const;
    // Whether the picture of id waited for is not the one whose job outcome is of: an edit since
    // writes it again, once that job is done.
    bool supersedes(const QUuid &id, const Outcome *outcome) const;
    // Whether a picture of id is being written, or waits for such a write to be done.
    bool writing(const QUuid &id) const;
    bool writing() const;
    // The picture of id waited for, and its outcome.
    std::pair<Picture, std::shared_ptr<Outcome>> waitedFor(const QUuid &id) const;
    // The pictures the disk refused, waited for again with a new outcome each, for the jobs that
    // the caller starts. Those for which hasRow() is false are dropped.
    template<typename HasRow>
    QList<std::pair<Picture, std::shared_ptr<Outcome>>> retry(HasRow hasRow);
    bool isEmpty() const { return m_pictures.isEmpty(); }

private:
    struct Entry
    {
        Picture picture;
        std::shared_ptr<Outcome> outcome;
    };

    QHash<QUuid, Entry> m_pictures;
};

template<typename HasRow>
QList<std::pair<PendingPictures::Picture, std::shared_ptr<PendingPictures::Outcome>>>
PendingPictures::retry(HasRow hasRow)
{
    QList<std::pair<Picture, std::shared_ptr<Outcome>>> again;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (it->outcome->state != Failed) {
            ++it;
        } else if (!hasRow(it.key())) {
            it = m_pictures.erase(it);
        } else {
            it->outcome = std::make_shared<Outcome>();
            again.append({it->picture, it->outcome});
            ++it;
        }
    }
    return again;
}
