#pragma once

#include <QMimeData>
#include <QStringList>

// Texts of ours pasted one after another, with a Control+V each, before the application in front
// asked for the first: it gets them in that order, however late it asks, one per paste. Anyone
// else, this program too, gets the text served last.
class PasteQueue : public QMimeData
{
    Q_OBJECT

public:
    explicit PasteQueue(const QString &text);

    void append(const QString &text);
    // Forgets the text appended last, unless it is the only one.
    void dropLast();
    qsizetype size() const { return m_texts.size(); }
    // The application in front asks for the text of its next paste. Returns whether the text given
    // changes with it.
    bool serveNext();
    QString current() const;

    // GTK asks for text/plain;charset=utf-8 first; refused, it asks again for another form, and a
    // paste asked for twice would be served two texts.
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override;

private:
    QStringList m_texts;
    // Pastes the application has asked for.
    qsizetype m_served = 0;
};
