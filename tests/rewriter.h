#pragma once

// Another program that rewrites a file in place while this lives: it truncates the file and writes
// one of the versions given, in turn, a moment apart, from firstAfter on; rounds times, or over and
// over when rounds is negative.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

class Rewriter
{
public:
    Rewriter(const QString &path, QList<QByteArray> versions, std::chrono::milliseconds firstAfter = {}, int rounds = -1)
        : m_thread([this, file = QFile::encodeName(path), versions = std::move(versions), firstAfter, rounds] {
            std::this_thread::sleep_for(firstAfter);
            for (qsizetype round = 0; m_on && round != rounds; ++round) {
                const QByteArray &version = versions.at(round % versions.size());
                const int descriptor = ::open(file.constData(), O_WRONLY | O_TRUNC);
                if (descriptor >= 0) {
                    [[maybe_unused]] const ssize_t written = ::write(descriptor, version.constData(), size_t(version.size()));
                    ::close(descriptor);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        })
    {
    }

    ~Rewriter()
    {
        m_on = false;
        m_thread.join();
    }

    Rewriter(const Rewriter &) = delete;
    Rewriter &operator=(const Rewriter &) = delete;

private:
    std::atomic<bool> m_on = true;
    std::thread m_thread;
};
