#include "zu/files/zuatomicfile.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kronivo {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Waits until the file's bytes are on the disk. By name, since a writer
// that takes a file name may have put a file of its own in its place.
bool syncFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    errno = code;
    return synced;
}

// Links followed at most, as the system's own limit on a chain of links.
constexpr int kMaxLinkDepth = 40;

// The file a write to `path` replaces: the end of a chain of the process's
// own links, else the path itself.
QByteArray replacedFile(const QString &path)
{
    const QByteArray asGiven = QFile::encodeName(path);
    const uid_t self = ::geteuid();
    QByteArray current = asGiven;
    for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(current.constData(), &info) != 0)
            return asGiven; // a new file, or a link to nothing: the path itself
        if (!S_ISLNK(info.st_mode))
            return current;
        if (info.st_uid != self)
            return asGiven;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(current.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            return asGiven;
        target.truncate(length);
        if (!target.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            target.prepend(slash < 0 ? QByteArray() : current.left(slash + 1));
        }
        current = target;
    }
    return asGiven;
}

// The longest name of one file (one path component) the file systems take.
constexpr qsizetype kMaxFileNameBytes = NAME_MAX;

// A temporary file beside `target`, named after it. The name of a target
// near the length limit is shortened so that the temporary one still fits:
// the rename, not the temporary name, decides whether the target's own name
// is taken. Cut between characters, so the name stays readable.
QByteArray temporaryNameFor(const QByteArray &target, const QByteArray &suffix)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    QByteArray name = target.mid(slash + 1);
    const qsizetype room = kMaxFileNameBytes - suffix.size();
    if (name.size() > room) {
        qsizetype cut = std::max<qsizetype>(room, 0);
        while (cut > 0 && (uchar(name.at(cut)) & 0xC0) == 0x80) // a UTF-8 continuation byte
            --cut;
        name.truncate(cut);
    }
    return folder + name + suffix;
}

} // namespace

AtomicFileReplacement::AtomicFileReplacement(const QString &target, const AtomicWriteOptions &options)
    : m_path(target)
    , m_options(options)
{}

AtomicFileReplacement::~AtomicFileReplacement()
{
    cancel();
}

bool AtomicFileReplacement::open()
{
    cancel();
    m_error.clear();
    m_target = replacedFile(m_path);
    // The mode the file ends with: set exactly at the commit, whatever the
    // umask (or the writer) did to the mode of the temporary file. A new
    // file is its owner's alone, as everything the suite makes; a link that
    // is replaced itself says nothing of the mode: it is a new file.
    m_mode = 0600;
    if (!m_options.ownerOnly) {
        struct stat existing {};
        if (::lstat(m_target.constData(), &existing) == 0 && !S_ISLNK(existing.st_mode))
            m_mode = existing.st_mode & 07777;
    }
    for (int attempt = 0; m_fd < 0 && attempt < 16; ++attempt) {
        const QByteArray name = temporaryNameFor(m_target,
                                                 ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36));
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_temporary = name;
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        return fail(errno);
    if (!m_device.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return fail(m_device.errorString());
    return true;
}

QString AtomicFileReplacement::temporaryPath() const
{
    return QFile::decodeName(m_temporary);
}

bool AtomicFileReplacement::fail(int code)
{
    return fail(systemError(code));
}

bool AtomicFileReplacement::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("Cannot write %1: %2").arg(m_path, reason);
    cancel();
    return false;
}

void AtomicFileReplacement::cancel()
{
    m_device.close();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool AtomicFileReplacement::write(QByteArrayView bytes)
{
    if (!isReady())
        return false;
    return m_device.write(bytes.data(), bytes.size()) == bytes.size() || fail(m_device.errorString());
}

bool AtomicFileReplacement::commit()
{
    if (!isReady())
        return false;
    if (m_device.isOpen()) {
        const bool flushed = m_device.flush();
        const QString reason = m_device.errorString();
        m_device.close();
        if (!flushed)
            return fail(reason);
    }
    if (m_fd >= 0) {
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0)
            return fail(errno);
    }
    if (::chmod(m_temporary.constData(), m_mode) != 0)
        return fail(errno);
    if (m_options.sync && !syncFile(m_temporary))
        return fail(errno);
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    return true;
}

bool writeFileAtomically(const QString &path, QByteArrayView bytes, const AtomicWriteOptions &options, QString *error)
{
    AtomicFileReplacement replacement(path, options);
    const bool written = replacement.open() && replacement.write(bytes) && replacement.commit();
    if (!written && error)
        *error = replacement.errorString();
    return written;
}

} // namespace kronivo
