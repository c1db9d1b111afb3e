#include "zu/files/zuownerfiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace kronivo {

namespace {

constexpr mode_t kOwnerOnlyUmask = 077;
constexpr mode_t kFolderMode = 0700;

// -1 until makeNewFilesOwnerOnly ran.
std::atomic<int> g_startedUmask{-1};

} // namespace

void makeNewFilesOwnerOnly()
{
    const mode_t before = ::umask(kOwnerOnlyUmask);
    int unset = -1;
    g_startedUmask.compare_exchange_strong(unset, int(before));
}

mode_t startedUmask()
{
    const int started = g_startedUmask.load();
    if (started >= 0)
        return mode_t(started);
    // Read by setting: umask has no other way to answer.
    const mode_t present = ::umask(kOwnerOnlyUmask);
    ::umask(present);
    return present;
}

bool makeOwnerOnlyFolders(const QString &folder, QString *error)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makeOwnerOnlyFolders(parent, error))
        return false;
    const QByteArray name = QFile::encodeName(path);
    // The mode given to mkdir loses what the umask takes away but gains
    // nothing; chmod sets it exactly.
    if (::mkdir(name.constData(), kFolderMode) != 0) {
        const int code = errno;
        if (code == EEXIST && QFileInfo(path).isDir())
            return true; // made meanwhile by another
        if (error)
            *error = QStringLiteral("Cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    if (::chmod(name.constData(), kFolderMode) != 0) {
        if (error)
            *error = QStringLiteral("Cannot make %1 private: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

} // namespace kronivo
