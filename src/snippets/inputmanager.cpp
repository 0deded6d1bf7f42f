#include "snippets/inputmanager.h"

#include "clipboard/clipboardrestore.h"
#include "clipboard/clipboardsaver.h"
#include "clipboard/clipboardtools.h"
#include "clipboard/terminalpaste.h"
#include "history/historyitemmodel.h"
#include "platform/keycodes.h"
#include "platform/keymonitor.h"
#include "platform/keysynthesis.h"
#include "platform/platformbackend.h"
#include "platform/pastetiming.h"
#include "platform/platform.h"
#include "snippets/utilskeywords.h"
#include "common/utils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMimeData>
#include <QSettings>
#include <QTimer>

#include <algorithm>

InputManager::InputManager(QObject *parent)
    : QObject(parent)
    , m_snippetIn(new QTimer(this))
{
    m_snippetIn->setSingleShot(true);
    connect(m_snippetIn, &QTimer::timeout, this, &InputManager::snippetIn);
    // Queued, so that buffering, matching and substitution run on the event loop in event order.
    connect(this, &InputManager::keywordBreakerTyped, this, [this] { takeUnit({Unit::Break, QChar()}); },
            Qt::QueuedConnection);
    connect(this, &InputManager::backspaceTyped, this, [this] { takeUnit({Unit::Backspace, QChar()}); },
            Qt::QueuedConnection);
    connect(this, &InputManager::characterTyped, this, [this](QChar c) { takeUnit({Unit::Character, c}); },
            Qt::QueuedConnection);

    if (KeyMonitor *monitor = KeyMonitor::instance())
        connect(monitor, &KeyMonitor::keyboardEvent, this, &InputManager::onKeyboardEvent);
    updateApplications();
}

InputManager::~InputManager()
{
    // At exit the platform layer goes with the application object; without it nothing is installed.
    if (QCoreApplication::instance())
        disableHooks();
}

InputManager *InputManager::instance()
{
    static InputManager manager;
    return &manager;
}

void InputManager::enableHooks()
{
    setupKeyListener();
}

bool InputManager::disableHooks()
{
    return removeKeyListener();
}

void InputManager::updateApplications()
{
    const QSettings settings = Utils::settings();
    requireSpace = settings.value("RequireSpace", false).toBool();
    const QStringList noExpand = settings.value("NoExpandApplications").toStringList();
    noExpandApplications = QSet<QString>(noExpand.cbegin(), noExpand.cend());
    noExpandApplications.insert("Kestovan.exe");
    noExpandApplications.insert("Kestovan");
    delayedApplications = settings.value("DelayedApplications").toMap();
}

void InputManager::onKeyboardEvent(QString text, int keyCode)
{
    if (keyCode == MacKey::Delete) {
        signalUnit({Unit::Backspace, QChar()});
        return;
    }
    if (text.isEmpty()) {
        signalUnit({Unit::Break, QChar()});
        return;
    }
    for (const QChar c : std::as_const(text)) {
        if (c.isPrint() && (requireSpace || !c.isSpace()))
            signalUnit({Unit::Character, c});
        else
            signalUnit({Unit::Break, c});
    }
}

void InputManager::signalUnit(const Unit &unit)
{
    m_units.append(unit);
    switch (unit.kind) {
    case Unit::Character:
        emit characterTyped(unit.c);
        break;
    case Unit::Break:
        emit keywordBreakerTyped();
        break;
    case Unit::Backspace:
        emit backspaceTyped();
        break;
    }
}

void InputManager::takeUnit(const Unit &signalled)
{
    if (m_unitsTaken > 0) {
        --m_unitsTaken;
        return;
    }
    const Unit unit = m_units.isEmpty() ? signalled : m_units.takeFirst();
    if (m_expansion && m_expansion->waiting) {
        m_expansion->typedAfter.append(unit);
        return;
    }
    handle(unit);
}

void InputManager::handle(const Unit &unit)
{
    ++m_handled;
    switch (unit.kind) {
    case Unit::Character:
        onCharacterTyped(unit.c);
        break;
    case Unit::Break:
        buffer.clear();
        break;
    case Unit::Backspace:
        buffer.chop(1);
        break;
    }
}

void InputManager::onCharacterTyped(QChar c)
{
    if (!requireSpace) {
        buffer.append(c);
        match(buffer);
        return;
    }
    if (!c.isSpace()) {
        buffer.append(c);
        return;
    }
    // The space ends the word whether or not it was a keyword.
    const QString word = buffer;
    buffer.clear();
    match(word);
}

void InputManager::match(const QString &word)
{
    if (keywords.isEmpty() || word.isEmpty())
        return;
    const auto found = keywords.constFind(word);
    if (found == keywords.constEnd())
        return;
    const QString text = found.value();
    qDebug() << "Matched keyword:" << word << text;

    const QString application = getApplicationName();
    if (noExpandApplications.contains(application))
        return;

    const int count = int(word.size()) + (requireSpace ? 1 : 0);
    const int delay = delayedApplications.value(application).toInt();
    buffer.clear();
    // Without a delay at once: each key that gets through before the keyboard is held must be
    // erased and typed again.
    if (delay <= 0) {
        substitute(count, text, application);
        return;
    }
    const quint64 handled = m_handled;
    QTimer::singleShot(delay, this, [this, count, text, application, handled] {
        // A break or a Delete typed meanwhile went to the application after the keyword as well.
        if (m_handled != handled || !m_units.isEmpty()) {
            qDebug() << "The text was not expanded because there were characters typed before the delay ended";
            return;
        }
        substitute(count, text, application);
    });
}

void InputManager::substitute(int count, QString text, QString application)
{
    if (m_expansion) {
        m_waiting.append({count, text, application});
        return;
    }
    begin({count, text, application});
}

void InputManager::begin(const Request &request)
{
    Expansion &expansion = m_expansion.emplace();
    expansion.application = request.application;
    expansion.terminal = TerminalPaste::isTerminal(request.application);
    expansion.count = request.count;
    // Before the keyword is erased: an action that fails shows a box, which would otherwise take
    // the paste meant for the other application.
    const QString text = Utils::replaceKeywordsFromHistory(request.text, request.application, &HistoryItemModel::toList);
    expansion.text = calculateCursorPos(text, expansion.position);

    if (restore()->pending()) {
        // The clipboard holds the text of the expansion before: what the user had is saved already.
        paste();
        return;
    }
    // Anything saved before is older than what the user put on the clipboard since.
    restore()->forget();
    // However long the clipboard's owner takes, the user types on meanwhile; that is erased and
    // typed again after the snippet.
    expansion.waiting = true;
    saver()->save([this](std::unique_ptr<QMimeData> saved) {
        m_expansion->waiting = false;
        m_expansion->saved = std::move(saved);
        m_expansion->fresh = true;
        paste();
    });
}

void InputManager::paste()
{
    if (!mayPaste()) {
        finish();
        return;
    }
    Expansion &expansion = *m_expansion;
    if (expansion.fresh)
        restore()->saved(std::move(expansion.saved));
    // Before the keys are held: the X server then serves the program's key synthesis alone, and the
    // toolkit's connection would wait.
    restore()->put(expansion.text, expansion.terminal);
    if (!eraseAndPaste()) {
        restore()->notPasted();
        finish();
        return;
    }
    restore()->pasted();
    if (expansion.monitorWasInstalled)
        enableHooks();
    m_snippetIn->start(PasteTiming::CursorMove);
}

bool InputManager::mayPaste()
{
    // The clipboard's owner may have been waited for: a paste meant for one application never
    // lands in another.
    if (getApplicationName() != m_expansion->application) {
        qDebug() << "The text was not expanded because another application came to the front";
        return false;
    }
    // An open menu, a password prompt: the keys typed went there, not to the application in front.
    if (keyboardHeldElsewhere()) {
        qDebug() << "The text was not expanded because another application holds the keyboard";
        return false;
    }
    return takeKeysTypedAfter();
}

bool InputManager::eraseAndPaste()
{
    // From here on the user's keys wait until the snippet is in.
    Expansion &expansion = *m_expansion;
    bool pasted = false;
    expansion.holding = holdKeys([&] {
        // Our own keys must not come back as typing.
        expansion.monitorWasInstalled = disableHooks();
        if (!takeKeysTypedAfter())
            return;
        for (int i = 0; i < expansion.erase; ++i)
            tapKeyCode(MacKey::Delete, 0);
        ClipboardTools::pasteNow(expansion.terminal);
        pasted = true;
    });
    if (!expansion.holding)
        qDebug() << "The text was not expanded because another application holds the keyboard";
    return pasted;
}

bool InputManager::takeKeysTypedAfter()
{
    // Reported since the keyword, they reached the application after it: they are erased with it
    // and typed again after the snippet.
    Expansion &expansion = *m_expansion;
    const QList<Unit> through = std::exchange(m_units, {});
    m_unitsTaken += int(through.size());
    expansion.typedAfter += through;
    // A BackSpace takes a character: both halves of a surrogate pair.
    expansion.erase = expansion.count
        + int(std::count_if(expansion.typedAfter.cbegin(), expansion.typedAfter.cend(),
                            [](const Unit &unit) { return !unit.c.isLowSurrogate(); }));
    expansion.retype.clear();
    for (const Unit &unit : std::as_const(expansion.typedAfter)) {
        // A Delete, a click or a Return did something that typing cannot take back.
        if (unit.c.isNull() || !(unit.c.isPrint() || unit.c.isSurrogate())) {
            qDebug() << "The text was not expanded because keys were typed after the keyword before it was erased";
            return false;
        }
        expansion.retype += unit.c;
    }
    return true;
}

void InputManager::snippetIn()
{
    m_snippetIn->stop();
    if (!m_expansion)
        return;
    moveCursor(m_expansion->position);
    // Typed after the keyword, they come after the snippet.
    ClipboardTools::typeText(m_expansion->retype);
    m_expansion->monitorWasInstalled = false;
    finish();
}

void InputManager::finish()
{
    const Expansion expansion = std::move(*m_expansion);
    m_expansion.reset();
    if (expansion.monitorWasInstalled)
        enableHooks();
    // What was typed after the keyword counts as typed now: after the snippet, or where it was when
    // the keyword stays. The keys held meanwhile follow it.
    for (const Unit &unit : expansion.typedAfter)
        signalUnit(unit);
    if (expansion.holding)
        releaseKeys();
    if (!m_waiting.isEmpty())
        begin(m_waiting.takeFirst());
}

ClipboardSaver *InputManager::saver()
{
    return ClipboardSaver::shared();
}

ClipboardRestore *InputManager::restore()
{
    if (!m_restore) {
        // Shared with the plain-text paste: either one used before the application has taken the
        // other's text gives back what the user had before both.
        m_restore = ClipboardRestore::shared();
        // The application has the snippet: the keys held meanwhile need not wait any longer.
        connect(m_restore, &ClipboardRestore::pastesTaken, this, [this] {
            if (m_snippetIn->isActive())
                snippetIn();
        });
        // A keyword typed meanwhile goes in first, on the content saved for this one.
        m_restore->setPutOff([this] { return m_expansion || !m_units.isEmpty(); });
    }
    return m_restore;
}

QString InputManager::calculateCursorPos(QString text, std::pair<int, int> &position)
{
    const qsizetype first = text.indexOf(CursorMarker);
    if (first >= 0) {
        const qsizetype second = text.indexOf(CursorMarker, first + 1);
        const int length = int(text.size());
        if (second < 0)
            position = {length - 1 - int(first), 0};
        else
            position = {length - 1 - int(second), int(second - first - 1)};
    }
    return text.remove(CursorMarker);
}

void InputManager::moveCursor(std::pair<int, int> position)
{
    ClipboardTools::moveCursor(position);
}
