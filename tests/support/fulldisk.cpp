/*
 * Makes SQLite's default file access refuse writes under chosen folders with SQLITE_FULL, while
 * every other call goes on to the system's own file access. install() registers, once per process,
 * a copy of the system's layer whose open puts a LayeredFile in front of the system's file in one
 * block and keeps the file's path. FullDisk objects add their folders to one shared list under a
 * mutex and take them out again in makeRoom(). Each write checks its file's path against that list
 * and counts the refusals.
 */
#include "support/fulldisk.h"

#include <QtCore/QDir>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <utility>

namespace kronivo::test {

namespace {

// Guards fullFolders, which every FullDisk changes and which writes read on whatever thread SQLite
// writes from.
QMutex fullLock;
QStringList fullFolders; // each ends with '/'
std::atomic<int> refused{0};
sqlite3_vfs *systemVfs = nullptr;

bool liesInFullFolder(const char *path)
{
    // A file opened without a name keeps an empty path, so it is never refused.
    if (!*path)
        return false;
    const QString file = QString::fromUtf8(path);
    const QMutexLocker lock(&fullLock);
    // The trailing '/' keeps a folder "/tmp/a/" from matching "/tmp/ab/x.db".
    for (const QString &folder : fullFolders)
        if (file.startsWith(folder))
            return true;
    return false;
}

// Our part of an open file; the system's own file follows it in the same
// block SQLite allocates (szOsFile covers both).
struct LayeredFile {
    sqlite3_file base;
    sqlite3_file *real;
    char path[PATH_MAX + 1];
};
// The system's file starts right after this struct, so a size that is a multiple of 8 keeps that
// file 8-byte aligned.
static_assert(sizeof(LayeredFile) % 8 == 0);

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<LayeredFile *>(file)->real;
}

int layeredClose(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    // A system open that set no methods has nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int layeredWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    if (liesInFullFolder(reinterpret_cast<LayeredFile *>(file)->path)) {
        // Refused before the system's write runs, so the file stays as it was.
        ++refused;
        return SQLITE_FULL;
    }
    sqlite3_file *real = realOf(file);
    return real->pMethods->xWrite(real, data, amount, offset);
}

// Everything else is the system's.
const sqlite3_io_methods layeredMethods = {
    3,
    layeredClose,
    [](sqlite3_file *f, void *data, int amount, sqlite3_int64 offset) {
        return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
    },
    layeredWrite,
    [](sqlite3_file *f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); },
    [](sqlite3_file *f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); },
    [](sqlite3_file *f, sqlite3_int64 *size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); },
    [](sqlite3_file *f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); },
    [](sqlite3_file *f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); },
    [](sqlite3_file *f, int *out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); },
    [](sqlite3_file *f, int op, void *arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); },
    [](sqlite3_file *f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); },
    [](sqlite3_file *f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); },
    [](sqlite3_file *f, int page, int size, int extend, void volatile **out) {
        return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
    },
    [](sqlite3_file *f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); },
    [](sqlite3_file *f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); },
    [](sqlite3_file *f, int remove) { return realOf(f)->pMethods->xShmUnmap(realOf(f), remove); },
    [](sqlite3_file *f, sqlite3_int64 offset, int amount, void **out) {
        return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
    },
    [](sqlite3_file *f, sqlite3_int64 offset, void *page) { return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page); },
};

int layeredOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *layered = reinterpret_cast<LayeredFile *>(file);
    // Inside the szOsFile bytes SQLite allocated, which install() sized for both parts.
    layered->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + sizeof(LayeredFile));
    layered->real->pMethods = nullptr;
    // Emptied first, so strncat copies at most PATH_MAX bytes plus the terminator into the
    // PATH_MAX + 1 buffer.
    layered->path[0] = '\0';
    if (name)
        std::strncat(layered->path, name, PATH_MAX);
    const int rc = systemVfs->xOpen(systemVfs, name, layered->real, flags, outFlags);
    // SQLite closes a file whose open failed only when it has methods.
    file->pMethods = layered->real->pMethods ? &layeredMethods : nullptr;
    return rc;
}

sqlite3_vfs layeredVfs;

} // namespace

bool FullDisk::install()
{
    // A function-local static, so the registration runs once and every later call answers its
    // first result, false included.
    static const bool installed = [] {
        systemVfs = sqlite3_vfs_find(nullptr);
        if (!systemVfs || systemVfs->iVersion < 3)
            return false;
        // A whole copy keeps the system's other entries; only the ones set below are replaced.
        layeredVfs = *systemVfs;
        layeredVfs.zName = "kronivo-fulldisk";
        layeredVfs.szOsFile = int(sizeof(LayeredFile)) + systemVfs->szOsFile;
        layeredVfs.pNext = nullptr;
        layeredVfs.pAppData = nullptr;
        layeredVfs.xOpen = layeredOpen;
        layeredVfs.xDelete = [](sqlite3_vfs *, const char *name, int sync) { return systemVfs->xDelete(systemVfs, name, sync); };
        layeredVfs.xAccess = [](sqlite3_vfs *, const char *name, int flags, int *out) {
            return systemVfs->xAccess(systemVfs, name, flags, out);
        };
        layeredVfs.xFullPathname = [](sqlite3_vfs *, const char *name, int size, char *out) {
            return systemVfs->xFullPathname(systemVfs, name, size, out);
        };
        // The 1 makes this the default, so connections opened from here on, Qt's among them, write
        // through it.
        return sqlite3_vfs_register(&layeredVfs, 1) == SQLITE_OK;
    }();
    return installed;
}

int FullDisk::refusedWrites()
{
    return refused.load();
}

FullDisk::FullDisk(QString folder)
{
    // SQLite names files by their full path.
    const QDir dir(folder);
    // A folder reached through a symbolic link has two names, and SQLite may use either; when they
    // are the same, it is added only once.
    for (const QString &path : {dir.absolutePath(), dir.canonicalPath()})
        if (!path.isEmpty() && !m_folders.contains(path + u'/'))
            m_folders << path + u'/';
    const QMutexLocker lock(&fullLock);
    // Appended, not merged: two FullDisk on one folder add it twice, and each makeRoom() removes
    // one copy, so the folder stays full until both have made room.
    fullFolders << m_folders;
}

void FullDisk::makeRoom()
{
    const QMutexLocker lock(&fullLock);
    // std::exchange leaves m_folders empty, so the destructor's call after an explicit makeRoom()
    // removes nothing.
    for (const QString &path : std::exchange(m_folders, {}))
        fullFolders.removeOne(path);
}

} // namespace kronivo::test
