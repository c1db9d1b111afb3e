#pragma once
// Files that are not what a program expects where it reads one: a FIFO no
// one writes, a device that never ends, a folder. A reader that waits on
// such a file would hang the test instead of failing it, so
// `returnsWithoutWaiting` runs the read on a thread of its own and, when it
// has not returned within a minute, lets it go by opening the FIFO for
// writing (and closing it: the reader sees the end) and fails.

#include <QtCore/QFile>
#include <QtCore/QString>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kronivo::test {

enum class HostileFile { Fifo, EndlessDevice, Folder };

inline const char *hostileFileName(HostileFile kind)
{
    switch (kind) {
    case HostileFile::Fifo: return "a FIFO";
    case HostileFile::EndlessDevice: return "a link to /dev/zero";
    case HostileFile::Folder: return "a folder";
    }
    return "?";
}

// Puts one at `path` (which must not exist yet).
inline void makeHostileFile(const QString &path, HostileFile kind)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case HostileFile::Fifo: ASSERT_EQ(::mkfifo(name.constData(), 0600), 0) << path.toStdString(); break;
    case HostileFile::EndlessDevice: ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0) << path.toStdString(); break;
    case HostileFile::Folder: ASSERT_EQ(::mkdir(name.constData(), 0700), 0) << path.toStdString(); break;
    }
}

// Lets whatever is held opening `fifo` on any thread go after a minute (the
// test's own thread included, when the read happens in its event loop), and
// again every tenth of a second after that, for a reader that opens it
// again; released() tells whether it had to.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString &fifo)
        : m_fifo(QFile::encodeName(fifo))
        , m_watch(std::async(std::launch::async, [this] {
            std::future<void> stop = m_stop.get_future();
            if (stop.wait_for(std::chrono::minutes(1)) == std::future_status::ready)
                return false;
            do {
                // O_RDWR opens a FIFO at once on Linux; as the last writer
                // closes, a waiting reader's open() returns and its read
                // sees the end.
                const int fd = ::open(m_fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            } while (stop.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
            return true;
        }))
    {}
    ~FifoWatchdog() { released(); }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Stops watching; true when the FIFO had to be opened to let a reader go.
    bool released()
    {
        if (m_watch.valid()) {
            m_stop.set_value();
            m_released = m_watch.get();
        }
        return m_released;
    }

private:
    QByteArray m_fifo;
    std::promise<void> m_stop;
    std::future<bool> m_watch;
    bool m_released = false;
};

// Runs work on a thread of its own; true when it returned by itself. A work
// held up on the FIFO `fifo` is let go after a minute (and answers false).
inline bool returnsWithoutWaiting(const std::function<void()> &work, const QString &fifo = {})
{
    std::optional<FifoWatchdog> watchdog;
    if (!fifo.isEmpty())
        watchdog.emplace(fifo);
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool returned = done.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
    if (returned)
        runner.join();
    else
        runner.detach(); // still held: the test fails
    return returned && !(watchdog && watchdog->released());
}

} // namespace kronivo::test
