#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ClipboardSaver;
class PasteQueue;
class QMimeData;
class QTimer;

// Gives back what the clipboard held before the program put a text there to paste it: once the
// application in front has asked for every text pasted since that content was saved (and
// PasteTiming::SnippetTaken later, for a second form of it), or PasteTiming::SnippetTakeLimit after
// the last paste when it never asks. What the user copied meanwhile stays.
class ClipboardRestore : public QObject
{
    Q_OBJECT

public:
    explicit ClipboardRestore(QObject *parent);
    ~ClipboardRestore() override;

    // The program's one restore: keyword expansions and plain-text pastes that overlap give back
    // what the user had before the first of them, after the last.
    static ClipboardRestore *shared();

    // Whether the content saved is still the user's: a restore is pending and the clipboard still
    // holds the texts pasted since, so pasting again needs no new save.
    bool pending();
    // The content to put back, or null when it could not be saved; anything saved before is older
    // than what the user had since. While a restore is pending, what the clipboard holds is a text
    // of ours, so the content saved before stays.
    void saved(std::unique_ptr<QMimeData> content);
    // What the user had, while a restore is pending; null when it could not be saved.
    const QMimeData *content() const { return m_saved.get(); }
    // Forgets the content saved without putting it back.
    void forget();
    // Puts text on the clipboard to paste it, not to be recorded. While a restore is pending it
    // waits behind the texts pasted before, and the application gets it for its next paste after
    // theirs: a busy one pastes each text in the order of the Control+Vs. For a terminal's paste it
    // goes on the primary selection too, which is left empty when the clipboard is given back.
    void put(const QString &text, bool selectionToo = false);
    // Control+V has been posted for the text put last.
    void pasted();
    // The text put last is not pasted: what the user had comes back as soon as the pastes before
    // have been taken.
    void notPasted();
    // While this returns true the restore waits: the paste under way saved nothing of its own.
    void setPutOff(std::function<bool()> putOff) { m_putOff = std::move(putOff); }

signals:
    // The application has asked for every text pasted since the save.
    void pastesTaken();

private:
    void asked();
    void taken();
    void restoreWhenIdle();
    void restore();

    ClipboardSaver *m_saver;
    std::function<bool()> m_putOff;
    std::unique_ptr<QMimeData> m_saved;
    bool m_pending = false;
    // Pastes since the save whose text the application has not asked for yet.
    int m_untaken = 0;
    QTimer *m_timer;
    // The texts put on the clipboard since the save, while the clipboard holds them.
    QPointer<PasteQueue> m_pasted;
    // The text put on the primary selection last, while the selection holds it.
    QPointer<QMimeData> m_selection;
};
