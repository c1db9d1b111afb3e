#pragma once
// The shared objects the test area builds (plug-ins and the relay
// library's stand-in) and the logs they keep of every call made to them.

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <dlfcn.h>

namespace kronivo::test {

// <build>/tests/apps/doorpost/testplugins/kvtest_<name>.so
inline QString testLibrary(const QString &name)
{
    return QDir(QStringLiteral(KRONIVO_TEST_PLUGINS)).filePath(QStringLiteral("kvtest_%1.so").arg(name));
}

// What the library loaded from that file wrote to its log (through its
// exports `readLog` and `clearLog`), emptied afterwards when `clear`; empty
// when it is not loaded.
inline QString libraryLogAt(const QString &path, const char *readLog, const char *clearLog, bool clear)
{
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return {};
    QString log;
    if (auto read = reinterpret_cast<const char *(*)()>(dlsym(handle, readLog)))
        log = QString::fromUtf8(read());
    if (auto wipe = reinterpret_cast<void (*)()>(dlsym(handle, clearLog)); wipe && clear)
        wipe();
    dlclose(handle);
    return log;
}

// The same for the library as built.
inline QString libraryLog(const QString &name, const char *readLog, const char *clearLog, bool clear)
{
    return libraryLogAt(testLibrary(name), readLog, clearLog, clear);
}

} // namespace kronivo::test
