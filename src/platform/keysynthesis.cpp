#include "platform/keysynthesis.h"

#include "platform/keycodes.h"
#include "platform/pastetiming.h"
#include "platform/platformbackend.h"
#include "platform/platformlog.h"

#include <QChar>
#include <QHash>

namespace {

// Waits until the user holds no modifier, so Control+V does not become Control+Shift+V.
void waitForModifierRelease(PlatformBackend *backend)
{
    for (int waited = 0; backend->heldModifierFlags() & MacFlag::Modifiers;
         waited += PasteTiming::ModifierPollInterval) {
        if (waited >= PasteTiming::ModifierReleaseTimeout) {
            qCWarning(lcPlatform) << "Modifier keys are still held after" << PasteTiming::ModifierReleaseTimeout
                                  << "ms; pasting anyway.";
            return;
        }
        backend->pause(PasteTiming::ModifierPollInterval);
    }
}

void postCharacterKey(PlatformBackend *backend, char32_t codePoint, bool down)
{
    if (!backend->postCharacter(codePoint, down))
        qCWarning(lcPlatform) << "Could not create keyboard event.";
}

const QHash<QString, quint16> &characterTable()
{
    // Built from the layout current at first use, as the codes it hands out are used right away.
    static const QHash<QString, quint16> table = [] {
        QHash<QString, quint16> result;
        PlatformBackend *backend = PlatformBackend::instance();
        for (quint16 code = 0; code < 128; ++code) {
            const QString text = backend->characterForKeyCode(code);
            if (!text.isEmpty() && !result.contains(text.left(1)))
                result.insert(text.left(1), code);
        }
        return result;
    }();
    return table;
}

char16_t pendingHighSurrogate = 0;

void sendPasteKey(quint16 modifier, quint64 flag, quint16 key, PlatformBackend::KeyLookup lookup)
{
    PlatformBackend *backend = PlatformBackend::instance();
    // While the keys are held, the user's modifiers are let go of for the program's keys alone.
    if (!backend->keysHeld())
        waitForModifierRelease(backend);
    backend->postKey(modifier, true, 0);
    backend->postKey(key, true, flag, lookup);
    backend->postKey(key, false, flag, lookup);
    backend->postKey(modifier, false, 0);
    backend->finishSynthesis();
}

} // namespace

void sendCommandV()
{
    sendPasteKey(MacKey::Control, MacFlag::Control, MacKey::V, PlatformBackend::KeyLookup::Character);
}

void sendShiftInsert()
{
    sendPasteKey(MacKey::Shift, MacFlag::Shift, MacKey::Insert, PlatformBackend::KeyLookup::Position);
}

void releaseModifiers()
{
    PlatformBackend *backend = PlatformBackend::instance();
    for (quint16 code : {MacKey::Command, MacKey::Shift, MacKey::Option, MacKey::Control})
        backend->postKey(code, false, 0);
    backend->finishSynthesis();
}

void toggleKeyCode(quint16 code, bool down, quint64 flags)
{
    PlatformBackend *backend = PlatformBackend::instance();
    if (code == MacKey::NoKey) {
        qCWarning(lcPlatform) << "No key to post: the character has no key on this layout.";
        return;
    }
    if (code >= MacKey::SystemKeyBase) {
        backend->postSystemKey(code - MacKey::SystemKeyBase, down);
    } else if (down && KeyCodes::isModifierMacKey(code)) {
        qCDebug(lcPlatform) << "Not pressing modifier key" << code << "on its own; it would stay held.";
        return;
    } else {
        backend->postKey(code, down, flags);
    }
    backend->finishSynthesis();
}

void tapKeyCode(quint16 code, quint64 flags)
{
    toggleKeyCode(code, true, flags);
    toggleKeyCode(code, false, flags);
}

bool holdKeys(const std::function<void()> &postNow)
{
    return PlatformBackend::instance()->holdKeys(postNow);
}

void releaseKeys()
{
    PlatformBackend::instance()->releaseKeys();
}

bool keyboardHeldElsewhere()
{
    return PlatformBackend::instance()->keyboardHeldElsewhere();
}

void typeString(const char *text)
{
    if (!text || !*text)
        return;
    PlatformBackend *backend = PlatformBackend::instance();
    const QString decoded = QString::fromUtf8(text);
    for (char32_t codePoint : decoded.toUcs4()) {
        if (!backend->postCharacter(codePoint, true)) {
            qCWarning(lcPlatform) << "Could not create keyboard event.";
            continue;
        }
        backend->postCharacter(codePoint, false);
        // While the keys are held, a character waits to be posted with the rest: no pause spaces it.
        if (!backend->keysHeld())
            backend->pause(PasteTiming::UnicodeKeyInterval);
    }
    backend->finishSynthesis();
}

void toggleUniKey(char16_t ch, bool down)
{
    PlatformBackend *backend = PlatformBackend::instance();
    char32_t codePoint = ch;
    if (QChar::isHighSurrogate(ch)) {
        // Callers hand over one UTF-16 unit at a time; the character is typed with its low half.
        if (down)
            pendingHighSurrogate = ch;
        return;
    }
    if (QChar::isLowSurrogate(ch)) {
        if (!pendingHighSurrogate) {
            qCWarning(lcPlatform) << "Could not create keyboard event.";
            return;
        }
        codePoint = QChar::surrogateToUcs4(pendingHighSurrogate, ch);
        if (!down)
            pendingHighSurrogate = 0;
    }
    postCharacterKey(backend, codePoint, down);
    if (!down)
        backend->pause(PasteTiming::UnicodeKeyInterval);
    backend->finishSynthesis();
}

quint16 keyCodeForChar(char c)
{
    return characterTable().value(QString(QChar(uchar(c))), MacKey::NoKey);
}

QString createStringForKey(quint16 code)
{
    return PlatformBackend::instance()->characterForKeyCode(code);
}

void toggleKey(char c, bool down, quint64 flags)
{
    quint16 code = keyCodeForChar(c);
    const auto character = QChar(uchar(c));
    if (character.isUpper()) {
        flags |= MacFlag::Shift;
        // The table holds what keys type without modifiers: an upper-case letter is its lower-case key.
        if (code == MacKey::NoKey)
            code = keyCodeForChar(char(character.toLower().unicode()));
    }
    if (code == MacKey::NoKey) {
        qCWarning(lcPlatform) << "No key types" << character << "on this keyboard layout.";
        return;
    }
    toggleKeyCode(code, down, flags);
}

void tapKey(char c, quint64 flags)
{
    toggleKey(c, true, flags);
    toggleKey(c, false, flags);
}
