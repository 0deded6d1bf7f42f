#include "platform/pressedkeysrecord.h"

#include "common/safefile.h"
#include "platform/platformlog.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

PressedKeysRecord::PressedKeysRecord(const QByteArray &displayName)
{
    QString display = QString::fromLocal8Bit(displayName);
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]")), QStringLiteral("_"));
    m_path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/kestovan-keys-")
        + display;
}

QList<int> PressedKeysRecord::takeLeftDown()
{
    QByteArray bytes;
    if (SafeFile::read(m_path, &bytes, nullptr, 4096) != SafeFile::ReadResult::Read)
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
    // Written while every other client waits, and read back only after this process died, never
    // after the machine did: no sync to the disk.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(bytes) != bytes.size())
        qCWarning(lcPlatform).noquote() << "Cannot note the keys held down in" << m_path << file.errorString();
}
