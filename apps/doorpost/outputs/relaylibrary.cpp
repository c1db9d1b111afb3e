/*
 * Looks for the relay library once per process and keeps its two switch functions. A path with a
 * folder must pass the trusted-file checks and export both names. A bare name goes straight to the
 * system loader. Switching with no library loaded does nothing.
 */
#include "doorpost/outputs/relaylibrary.h"

#include "doorpost/outputs/trustedlibrary.h"

#include "framework/config/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <dlfcn.h>

namespace kronivo {

RelayLibrary &RelayLibrary::Instance()
{
    static RelayLibrary library;
    return library;
}

bool RelayLibrary::load(const QString &path)
{
    // A file beside DB.ini is loaded only when it can be trusted; a bare
    // name is the system's, found on its library path.
    void *handle = nullptr;
    if (path.contains(QLatin1Char('/'))) {
        TrustedLibraryFile file(path);
        QString why;
        if (file.Exports({"ModuleRelayOn", "ModuleRelayOff"}))
            handle = file.Open(&why);
        else
            why = file.Trusted() ? QStringLiteral("it does not export ModuleRelayOn and ModuleRelayOff") : file.Refusal();
        if (!handle)
            qWarning("The relay library %s is not loaded: %s", qPrintable(path), qPrintable(why));
    } else {
        handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle)
        return false;
    // Either may be null when a library loaded by bare name lacks the export; Loaded then answers
    // false and RelayOn and RelayOff do nothing.
    auto on = reinterpret_cast<Switch>(dlsym(handle, "ModuleRelayOn"));
    auto off = reinterpret_cast<Switch>(dlsym(handle, "ModuleRelayOff"));
    m_handle = handle; // kept until the process ends
    m_on = on;
    m_off = off;
    return Loaded();
}

void RelayLibrary::EnsureLoaded()
{
    if (m_tried)
        return;
    m_tried = true;
    const QString local = QDir(dataFolder()).filePath(QString::fromLatin1(kFileName));
    // The data folder's copy wins; the system's library path is tried only when that file is
    // missing or refused.
    if (!(QFile::exists(local) && load(local)))
        load(QString::fromLatin1(kFileName));
}

bool RelayLibrary::LoadFrom(const QString &path)
{
    m_tried = true;
    // Cleared first so that a failed load leaves nothing switchable from an earlier library.
    m_on = m_off = nullptr;
    return load(path);
}

void RelayLibrary::RelayOn(int relay)
{
    // A null serial means the first module.
    if (m_on)
        m_on(nullptr, relay);
}

void RelayLibrary::RelayOff(int relay)
{
    if (m_off)
        m_off(nullptr, relay);
}

} // namespace kronivo
