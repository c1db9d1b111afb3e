/*
 * Opens a file for reading and keeps it only when its own descriptor shows a regular file within
 * the caller's byte cap, then reads it whole. The constructor runs open, fstat and the checks, and
 * records status, reason and a "Cannot read" message. On any refusal it closes the descriptor.
 * readAll then reads through that same descriptor by offset, and readRegularFile joins the two
 * steps for callers that only want the bytes.
 */
#include "zu/files/zureadfile.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kronivo {

namespace {

QString readFileSystemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// 1048576 as "1 MiB", 65536 as "64 KiB".
QString sizeText(qint64 bytes)
{
    // Only whole multiples take the larger unit: 1048576 gives "1 MiB", 1572864 gives "1536 KiB",
    // and 1000 stays "1000 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString tooLong(qint64 maxBytes)
{
    return QStringLiteral("it is longer than %1, far longer than such a file is").arg(sizeText(maxBytes));
}

} // namespace

RegularFile::RegularFile(const QString &path, qint64 maxBytes, RegularFileOptions options)
    : m_path(path)
    , m_maxBytes(maxBytes)
{
    // Every refusal goes through here, so status, reason and message agree and no descriptor stays
    // open; m_size stays 0.
    const auto refuse = [this](FileReadStatus status, const QString &why) {
        m_status = status;
        m_reason = why;
        m_error = QStringLiteral("Cannot read %1: %2").arg(m_path, why);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    };
    // O_NONBLOCK: open() of a FIFO returns at once instead of waiting for a
    // writer; O_NOCTTY: a terminal never becomes the program's own.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (options.noFollow ? O_NOFOLLOW : 0);
    m_fd = ::open(QFile::encodeName(path).constData(), flags);
    if (m_fd < 0) {
        const int code = errno;
        // Only a missing file is Missing; any other open failure, such as permission denied, is
        // Refused. With noFollow, ELOOP means the last part of the path was a symbolic link, and
        // the message says so.
        if (code == ENOENT)
            refuse(FileReadStatus::Missing, readFileSystemError(code));
        else
            refuse(FileReadStatus::Refused,
                   code == ELOOP && options.noFollow ? QStringLiteral("a symbolic link") : readFileSystemError(code));
        return;
    }
    struct stat info {};
    QString why;
    // The checks run on the descriptor just opened, in this order: stat failure, folder, not
    // regular, then size. A file exactly maxBytes long is still accepted.
    if (::fstat(m_fd, &info) != 0)
        why = readFileSystemError(errno);
    else if (S_ISDIR(info.st_mode))
        why = QStringLiteral("it is a folder, not a file");
    else if (!S_ISREG(info.st_mode))
        why = QStringLiteral("it is not a regular file (a pipe, a device or a socket)");
    else if (info.st_size > maxBytes)
        why = tooLong(maxBytes);
    if (!why.isEmpty()) {
        refuse(FileReadStatus::Refused, why);
        return;
    }
    // A regular file never blocks; reads then wait for the disk as usual.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    // The size at open only sizes the first buffer; readAll reads to end of file, whatever the
    // size is by then.
    m_size = info.st_size;
    m_status = FileReadStatus::Read;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int RegularFile::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

FileReadResult RegularFile::readAll()
{
    if (m_fd < 0)
        return {m_status, {}, m_error};
    // One byte beyond the cap: a file that grew since it was opened is
    // refused as one that was long from the start.
    const qint64 beyondCap = m_maxBytes < std::numeric_limits<qint64>::max() ? m_maxBytes + 1 : m_maxBytes;
    // The buffer is the known size plus one, so an unchanged file is read in one pass, and the
    // extra pread returning 0 confirms the end. E.g. size 10, cap 100: buffer 11, pread gets 10,
    // then 0.
    QByteArray bytes(qsizetype(std::min(m_size + 1, beyondCap)), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        // A full buffer past the cap means the file grew beyond it and is refused. Otherwise the
        // buffer roughly doubles, up to beyondCap: with cap 100, 11 filled grows to 23.
        if (filled == bytes.size()) {
            if (filled > m_maxBytes)
                return {FileReadStatus::Refused, {}, QStringLiteral("Cannot read %1: %2").arg(m_path, tooLong(m_maxBytes))};
            bytes.resize(qsizetype(std::min(beyondCap, filled * 2 + 1)));
        }
        // pread at the filled offset reads from the file's start, whatever the descriptor's
        // current position.
        const ssize_t got = ::pread(m_fd, bytes.data() + filled, size_t(bytes.size() - filled), off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {FileReadStatus::Refused, {}, QStringLiteral("Cannot read %1: %2").arg(m_path, readFileSystemError(errno))};
        if (got == 0)
            break;
        filled += got;
    }
    // Trims the unused tail, which was never initialised.
    bytes.truncate(qsizetype(filled));
    return {FileReadStatus::Read, bytes, {}};
}

FileReadResult readRegularFile(const QString &path, qint64 maxBytes)
{
    // The descriptor closes when file goes out of scope, after the read.
    RegularFile file(path, maxBytes);
    return file.readAll();
}

} // namespace kronivo
