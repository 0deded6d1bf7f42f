#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

class KeyMonitor;
class QWidget;

// What the desktop services, key synthesis and key monitor need of a windowing system. One back end
// serves the whole run: X11 on an xcb session, the null back end anywhere else (tests, offscreen).
class PlatformBackend : public QObject
{
    Q_OBJECT

public:
    // How a key code is turned into a key: by its position (virtual key codes are positions), or as the
    // key that types the character the code stands for on a US layout (Control+V must press "v").
    enum class KeyLookup { Position, Character };

    // The back end in use, chosen at the first call.
    static PlatformBackend *instance();

    KeyMonitor *keyMonitor() const { return m_keyMonitor; }
    bool isKeyMonitorInstalled() const { return m_keyMonitorInstalled; }
    bool installKeyMonitor();
    bool uninstallKeyMonitor();

    // Front application: the last application other than ours that had the focus.
    virtual QString applicationName() = 0;
    virtual QPixmap applicationIcon() = 0;
    virtual void activateApp() = 0;
    virtual void activateTarget() = 0;
    virtual void showInAllSpaces(QWidget *window) = 0;

    // The desktop's own light or dark preference; none when the desktop states none.
    virtual std::optional<bool> systemDarkMode() = 0;
    virtual bool isTrusted() = 0;
    virtual void promptForTrust() = 0;
    virtual void playNotification() = 0;

    // Key synthesis. Each public key-synthesis call ends with finishSynthesis().
    virtual quint64 heldModifierFlags() = 0;
    // Whether any key is down. On X11 a hotkey keeps the keyboard grabbed until its keys are up,
    // and keys posted meanwhile never reach the application in front.
    virtual bool anyKeyHeld() { return heldModifierFlags() != 0; }
    virtual void pause(int milliseconds) = 0;
    virtual void postKey(quint16 macCode, bool down, quint64 flags, KeyLookup lookup = KeyLookup::Position) = 0;
    virtual void postSystemKey(int systemKey, bool down) = 0;
    virtual bool postCharacter(char32_t codePoint, bool down) = 0;
    virtual QString characterForKeyCode(quint16 macCode) = 0;
    virtual void finishSynthesis() = 0;
    // Whether another client holds the keyboard (an open menu, a password prompt, a game): the keys
    // the user types go there, and holdKeys() would fail.
    virtual bool keyboardHeldElsewhere() { return false; }
    // Keys the user presses while the keys are held are kept from every application and posted by
    // releaseKeys(), in order, after what the program posted; the key monitor reports them as they
    // are posted. Keys pressed before the hold that the monitor has not reported yet are reported by
    // holdKeys(), before postNow runs: what postNow posts goes in at once, with no other client's
    // keys among it (it must not wait for anything: on X11 every other client waits meanwhile). What the
    // program posts later waits for releaseKeys(), and goes in before the user's keys. False, holding
    // nothing and posting nothing, when another client holds the keyboard.
    virtual bool holdKeys(const std::function<void()> &postNow) = 0;
    virtual bool keysHeld() const = 0;
    virtual void releaseKeys() = 0;

signals:
    // The application in front asks for the text of a paste. Emitted while the toolkit has yet to
    // answer, from inside its event handling: what the clipboard gives now is what that paste gets.
    void frontAsksForClipboardText();
    // The application in front has read the text this program holds on the clipboard, not only asked
    // for it: a paste of it went in there, before any key that comes now.
    void frontTookClipboardText();

protected:
    explicit PlatformBackend(QObject *parent = nullptr);

    virtual bool startKeyMonitor() = 0;
    virtual void stopKeyMonitor() = 0;

private:
    KeyMonitor *m_keyMonitor;
    bool m_keyMonitorInstalled = false;
};
