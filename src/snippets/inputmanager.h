#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

class ClipboardRestore;
class ClipboardSaver;
class QMimeData;
class QTimer;

// Expands snippet keywords typed in any application: follows the keys typed there through the
// global key monitor, and when the word typed since the last break is a keyword, erases it and
// pastes the snippet's text through the clipboard, restoring the clipboard once the application
// has taken the text.
class InputManager : public QObject
{
    Q_OBJECT

public:
    // Marks where the cursor ends after a paste; two of them mark a selection.
    static constexpr QChar CursorMarker = QChar(0x205E);

    explicit InputManager(QObject *parent = nullptr);
    ~InputManager() override;

    static InputManager *instance();

    // Keyword -> snippet text, filled by the snippet model. Compared exactly.
    QMap<QString, QString> keywords;

    // A key press from the global key monitor: its text and virtual key code, or a break (empty, 0).
    void onKeyboardEvent(QString text, int keyCode);
    void enableHooks();
    // Whether a monitor was installed.
    bool disableHooks();
    // Rereads "RequireSpace", "NoExpandApplications" and "DelayedApplications".
    void updateApplications();
    // One expansion at a time: another one asked for meanwhile follows it.
    void substitute(int count, QString text, QString application);

    // The text without cursor markers; position gets (Left presses from the end, Shift+Left presses
    // after them) when the text has a marker, and is left alone otherwise.
    static QString calculateCursorPos(QString text, std::pair<int, int> &position);
    static void moveCursor(std::pair<int, int> position);

    // The characters typed since the last break.
    QString typedWord() const { return buffer; }

signals:
    void keywordBreakerTyped();
    void backspaceTyped();
    void characterTyped(QChar c);

public slots:
    void onCharacterTyped(QChar c);

private:
    // One key event as onKeyboardEvent signalled it, with what the signal does not carry: the
    // character of a break (a white space, a Return), null for a break without one.
    struct Unit
    {
        enum Kind : quint8 { Character, Break, Backspace };
        Kind kind = Break;
        QChar c;
    };

    struct Request
    {
        int count = 0;
        QString text;
        QString application;
    };

    // The expansion under way.
    struct Expansion
    {
        QString application;
        // Pasted with the terminal's own paste key.
        bool terminal = false;
        QString text;
        std::pair<int, int> position{-1, -1};
        // Keys of the keyword; erased with those typed after it.
        int count = 0;
        int erase = 0;
        // Handed on after the keyword before the keyboard was held: in the application after it.
        QList<Unit> typedAfter;
        QString retype;
        // For the clipboard's content to be saved; the keyboard is not held meanwhile.
        bool waiting = false;
        bool holding = false;
        bool monitorWasInstalled = false;
        // The content saved by this expansion, when it saved one.
        std::unique_ptr<QMimeData> saved;
        bool fresh = false;
    };

    void signalUnit(const Unit &unit);
    void takeUnit(const Unit &signalled);
    void handle(const Unit &unit);
    void match(const QString &word);
    void begin(const Request &request);
    void paste();
    bool mayPaste();
    bool eraseAndPaste();
    bool takeKeysTypedAfter();
    void snippetIn();
    void finish();
    ClipboardSaver *saver();
    ClipboardRestore *restore();

    QString buffer;
    QVariantMap delayedApplications;
    QSet<QString> noExpandApplications;
    bool requireSpace = false;

    // Signalled and not yet handled, in order; the slots take them from the front.
    QList<Unit> m_units;
    // Units an expansion took, whose signals are still on their way.
    int m_unitsTaken = 0;
    quint64 m_handled = 0;

    std::optional<Expansion> m_expansion;
    // From the paste until the application has asked for the snippet, at most PasteTiming::CursorMove.
    QTimer *m_snippetIn;
    QList<Request> m_waiting;
    // What the user had on the clipboard before the first of overlapping expansions and plain-text
    // pastes, put back once the application has taken their pastes.
    QPointer<ClipboardRestore> m_restore;
};
