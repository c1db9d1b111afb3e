#include "readonlyfolder.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

namespace kronivo::test {

namespace {

QString failed(const char *step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder)
    : m_path(QFile::encodeName(QFileInfo(folder).absoluteFilePath()))
{
    // The name-space is the thread's own; its mounts are kept from the
    // rest of the system before the folder is mounted again read-only.
    if (::unshare(CLONE_NEWNS) != 0) {
        m_why = failed("unshare");
        return;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_why = failed("private mounts");
        return;
    }
    if (::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_why = failed("bind mount");
        return;
    }
    if (::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        m_why = failed("read-only remount");
        ::umount2(m_path.constData(), MNT_DETACH);
        return;
    }
    m_mounted = true;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        ::umount2(m_path.constData(), MNT_DETACH);
}

} // namespace kronivo::test
