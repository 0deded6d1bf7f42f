#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The keys the program holds down through XTest, kept in a file of the user's runtime folder: the
// X server lets go of nothing a client that was killed had pressed, so the next run lets go of what
// the file names. One file per display, whatever name the display goes by (":0" is ":0.0"). Never
// read or written while the program holds the server: a file system may keep it waiting.
class PressedKeysRecord
{
public:
    explicit PressedKeysRecord(const QByteArray &displayName);

    // The keys a run that ended without letting go had down; the file is gone afterwards.
    QList<int> takeLeftDown();
    // Written before the press is sent.
    void pressing(int keycode);
    void released(int keycode);
    // Once nothing is down, the file goes.
    void settle();

    QString path() const { return m_path; }

private:
    void write();

    QString m_path;
    QList<int> m_down;
    // What the file says: a key let go of stays there until the next settle().
    QList<int> m_written;
};
