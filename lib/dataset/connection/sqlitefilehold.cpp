#include "dataset/connection/sqlitefilehold.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kronivo::sqlitefile {

namespace {

const QByteArray kSqliteHeader("SQLite format 3\0", 16);

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

using Key = std::pair<dev_t, ino_t>;

Key keyOf(const struct stat &info)
{
    return {info.st_dev, info.st_ino};
}

struct Held {
    int fd = -1;
    // Descriptors opened when the file was swapped between a look at its
    // name and the open: they may share its locks, so they stay open too.
    std::vector<int> spares;
    bool buildLocked = false;
};

class Descriptors {
public:
    // The kept descriptor of the regular file at `path`, opened once.
    // Caller holds m_lock.
    Held *find(const QString &path, Key *key, QString *error)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::stat(name.constData(), &info) != 0) {
            *error = QStringLiteral("Cannot look at the database file \"%1\": %2").arg(path, systemError(errno));
            return nullptr;
        }
        if (!S_ISREG(info.st_mode)) {
            *error = QStringLiteral("\"%1\" is not a regular file: it cannot be a database file").arg(path);
            return nullptr;
        }
        if (auto it = m_held.find(keyOf(info)); it != m_held.end()) {
            *key = it->first;
            return &it->second;
        }
        forgetUnnamed();
        // Not blocking: a pipe swapped in after the look above must not hang us.
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            *error = QStringLiteral("The database file \"%1\" cannot be read: %2").arg(path, systemError(errno));
            return nullptr;
        }
        return keep(fd, path, key, error);
    }

    // Takes a descriptor just opened on `path` into the keeping.
    Held *keep(int fd, const QString &path, Key *key, QString *error)
    {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            // Not a regular file: SQLite holds no lock on it, closing is harmless.
            ::close(fd);
            *error = QStringLiteral("\"%1\" is not a regular file: it cannot be a database file").arg(path);
            return nullptr;
        }
        *key = keyOf(info);
        auto [it, added] = m_held.try_emplace(*key);
        if (added)
            it->second.fd = fd;
        else
            it->second.spares.push_back(fd);
        return &it->second;
    }

    Held *byKey(const Key &key)
    {
        auto it = m_held.find(key);
        return it == m_held.end() ? nullptr : &it->second;
    }

    std::mutex m_lock;

private:
    // A file whose every name is gone cannot be opened again, by us or
    // anyone: its descriptors may go. Keeps a process that makes and
    // removes many databases (a test run) from piling them up.
    void forgetUnnamed()
    {
        for (auto it = m_held.begin(); it != m_held.end();) {
            struct stat info {};
            const bool unnamed = ::fstat(it->second.fd, &info) == 0 && info.st_nlink == 0;
            if (!unnamed || it->second.buildLocked) {
                ++it;
                continue;
            }
            ::close(it->second.fd);
            for (int spare : it->second.spares)
                ::close(spare);
            it = m_held.erase(it);
        }
    }

    std::map<Key, Held> m_held;
};

// Never destroyed: connections may still be closing while the process exits.
Descriptors &descriptors()
{
    static auto *kept = new Descriptors;
    return *kept;
}

} // namespace

QString problem(const QString &file, Identity *identity)
{
    Descriptors &all = descriptors();
    const std::lock_guard guard(all.m_lock);
    Key key;
    QString error;
    const Held *held = all.find(file, &key, &error);
    if (!held)
        return error;
    if (identity)
        *identity = {key.first, key.second};
    struct stat info {};
    if (::fstat(held->fd, &info) != 0)
        return QStringLiteral("Cannot look at the database file \"%1\": %2").arg(file, systemError(errno));
    if (info.st_nlink > 1)
        return QStringLiteral("The database file \"%1\" has %2 names (hard links). SQLite keeps its journal beside the "
                              "name a program opens, so programs reaching the file by different names would damage "
                              "it: remove the other names, or copy the file instead")
            .arg(file)
            .arg(qulonglong(info.st_nlink));
    if (info.st_size == 0)
        return QStringLiteral("The file \"%1\" is empty: it is not a database").arg(file);
    QByteArray header(kSqliteHeader.size(), '\0');
    const ssize_t read = ::pread(held->fd, header.data(), size_t(header.size()), 0);
    if (read < 0)
        return QStringLiteral("The database file \"%1\" cannot be read: %2").arg(file, systemError(errno));
    if (read != header.size() || header != kSqliteHeader)
        return QStringLiteral("The file \"%1\" is not an SQLite database").arg(file);
    return {};
}

QString createPrivate(const QString &file, Identity *identity)
{
    // Read and write: the header check reads through this descriptor later.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("Cannot create the database file \"%1\": %2").arg(file, systemError(errno));
    Descriptors &all = descriptors();
    const std::lock_guard guard(all.m_lock);
    Key key;
    QString error;
    if (all.keep(fd, file, &key, &error) && identity)
        *identity = {key.first, key.second};
    return error;
}

QString readOnlyFileSystem(const QString &file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    struct statvfs info {};
    if (::statvfs(folder.constData(), &info) != 0 || (info.f_flag & ST_RDONLY) == 0)
        return {};
    return QStringLiteral("Cannot write the database file \"%1\": %2").arg(file, systemError(EROFS));
}

QString moved(const QString &file, const Identity &opened)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) == 0) {
        if (info.st_dev == opened.device && info.st_ino == opened.inode)
            return {};
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return QStringLiteral("Cannot look at the database file \"%1\": %2").arg(file, systemError(errno));
    }
    return QStringLiteral("The database file \"%1\" was moved or removed while the program worked on it: what the "
                          "program wrote is not in the file of that name. Put the file back under its name and try again")
        .arg(file);
}

namespace {

const char *const kWalSuffix = "-wal";
const char *const kShmSuffix = "-shm";

// The identity of what the path names (not followed when a link), and its size.
Identity identityAt(const QString &path, qint64 *size = nullptr)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (size)
        *size = info.st_size;
    return {info.st_dev, info.st_ino};
}

bool sameIdentity(const Identity &a, const Identity &b)
{
    return a.inode != 0 && a.device == b.device && a.inode == b.inode;
}

} // namespace

JournalFiles journalFilesOf(const QString &file)
{
    return {identityAt(file + QLatin1String(kWalSuffix)), identityAt(file + QLatin1String(kShmSuffix))};
}

void removeLeftJournalFiles(const QString &file, const JournalFiles &noted)
{
    const QString wal = file + QLatin1String(kWalSuffix);
    const QString shm = file + QLatin1String(kShmSuffix);
    qint64 walSize = -1;
    const Identity walNow = identityAt(wal, &walSize);
    if (walNow.inode != 0) {
        // Another database's log, or the moved file's still holding rows
        // that could not be written into it (another program was reading):
        // it stays, and its index with it.
        if (!sameIdentity(noted.wal, walNow) || walSize != 0)
            return;
        if (::unlink(QFile::encodeName(wal).constData()) != 0 && errno != ENOENT)
            return;
    }
    if (sameIdentity(noted.shm, identityAt(shm)))
        ::unlink(QFile::encodeName(shm).constData());
}

BuildLock lockForBuild(const QString &file, Identity *taken, QString *error)
{
    Descriptors &all = descriptors();
    const std::lock_guard guard(all.m_lock);
    Key key;
    Held *held = all.find(file, &key, error);
    if (!held)
        return BuildLock::Failed;
    if (held->buildLocked)
        return BuildLock::Busy;
    if (::flock(held->fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return BuildLock::Busy;
        *error = QStringLiteral("%1: %2").arg(file, systemError(errno));
        return BuildLock::Failed;
    }
    held->buildLocked = true;
    *taken = {key.first, key.second};
    return BuildLock::Taken;
}

void unlockForBuild(const Identity &taken)
{
    Descriptors &all = descriptors();
    const std::lock_guard guard(all.m_lock);
    Held *held = all.byKey({taken.device, taken.inode});
    if (!held || !held->buildLocked)
        return;
    ::flock(held->fd, LOCK_UN);
    held->buildLocked = false;
}

} // namespace kronivo::sqlitefile
