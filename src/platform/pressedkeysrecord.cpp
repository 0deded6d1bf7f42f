#include "platform/pressedkeysrecord.h"

#include "common/safefile.h"
#include "platform/platformlog.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Every key code once, as the file writes it: "255 " a key.
constexpr qint64 LargestRecord = 256 * 4;

// The display without the screen, and a local one without the way to it: "unix:0.1" is ":0".
QString displayItself(const QByteArray &displayName)
{
    const QRegularExpressionMatch parts =
        QRegularExpression(QStringLiteral("^(.*):(\\d+)(\\.\\d+)?$")).match(QString::fromLocal8Bit(displayName));
    if (!parts.hasMatch())
        return QString::fromLocal8Bit(displayName);
    const QString host = parts.captured(1);
    return (host == QLatin1String("unix") ? QString() : host) + QLatin1Char(':') + parts.captured(2);
}

} // namespace

PressedKeysRecord::PressedKeysRecord(const QByteArray &displayName)
{
    QString display = displayItself(displayName);
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]")), QStringLiteral("_"));
    m_path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/kestovan-keys-")
        + display;
}

QList<int> PressedKeysRecord::takeLeftDown()
{
    QByteArray bytes;
    QString error;
    const SafeFile::ReadResult read = SafeFile::read(m_path, &bytes, &error, LargestRecord);
    if (read == SafeFile::ReadResult::Unreadable || read == SafeFile::ReadResult::TooLarge) {
        // A pipe there would keep every later write waiting, and no record is that long.
        const bool removed = QFile::remove(m_path);
        qCWarning(lcPlatform).noquote() << "The record of keys held down cannot be read:" << error
                                        << (removed ? "It was removed." : "It could not be removed either.");
    }
    if (read != SafeFile::ReadResult::Read)
        return {};
    QList<int> keys;
    for (const QByteArray &word : bytes.simplified().split(' ')) {
        bool ok = false;
        const int keycode = word.toInt(&ok);
        if (ok && keycode > 0 && keycode < 256 && !keys.contains(keycode))
            keys.append(keycode);
    }
    QFile::remove(m_path);
    m_written.clear();
    return keys;
}

void PressedKeysRecord::pressing(int keycode)
{
    if (!m_down.contains(keycode))
        m_down.append(keycode);
    if (!m_written.contains(keycode)) {
        m_written.append(keycode);
        write();
    }
}

void PressedKeysRecord::released(int keycode)
{
    m_down.removeAll(keycode);
}

void PressedKeysRecord::settle()
{
    if (!m_down.isEmpty() || m_written.isEmpty())
        return;
    m_written.clear();
    QFile::remove(m_path);
}

void PressedKeysRecord::write()
{
    QByteArray bytes;
    for (int keycode : std::as_const(m_written))
        bytes += QByteArray::number(keycode) + ' ';
    // Replaced, never written through: whatever else is at the name is not opened.
    QString error;
    if (!SafeFile::write(m_path, bytes, &error))
        qCWarning(lcPlatform).noquote() << "Cannot note the keys held down:" << error;
}
