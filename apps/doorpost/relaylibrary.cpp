/*
 * Loads a shared library at run time and looks up its two relay-switch functions. EnsureLoaded
 * makes one attempt: it prefers a copy in the data folder and falls back to the bare file name,
 * which the dynamic loader searches for. RelayOn and RelayOff do nothing while their function is
 * missing.
 */
#include "relaylibrary.h"

#include "framework/initconfig.h"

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
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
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
    if (!(QFile::exists(local) && load(local)))
        load(QString::fromLatin1(kFileName));
}

bool RelayLibrary::LoadFrom(const QString &path)
{
    m_tried = true;
    // The old pointers are cleared first, so a failed load leaves RelayOn and RelayOff doing
    // nothing instead of calling into the earlier library.
    m_on = m_off = nullptr;
    return load(path);
}

void RelayLibrary::RelayOn(int relay)
{
    if (m_on)
        m_on(nullptr, relay);
}

void RelayLibrary::RelayOff(int relay)
{
    if (m_off)
        m_off(nullptr, relay);
}

} // namespace kronivo
