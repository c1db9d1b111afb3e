#include "zu/zuatomicfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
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

bool fail(QString *error, const QString &path, int code)
{
    if (error)
        *error = QStringLiteral("Cannot write %1: %2").arg(path, systemError(code));
    return false;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView bytes, const AtomicWriteOptions &options, QString *error)
{
    // A link is followed, so that the file it points at is replaced, not the link.
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.isSymLink() && info.exists() ? info.canonicalFilePath() : path);
    // The mode the file ends with: fchmod below sets it exactly, whatever the
    // umask did to the mode the temporary file was created with.
    mode_t mode = 0600;
    bool exactMode = true;
    if (!options.ownerOnly) {
        struct stat existing {};
        if (::stat(target.constData(), &existing) == 0) {
            mode = existing.st_mode & 07777;
        } else {
            mode = 0666;
            exactMode = false; // a new file: the umask decides
        }
    }

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = target + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.ownerOnly ? 0600 : mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(error, path, errno);

    int code = 0;
    if ((exactMode && ::fchmod(fd, mode) != 0) || !writeAll(fd, bytes) || (options.sync && ::fsync(fd) != 0))
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        return fail(error, path, code);
    }
    return true;
}

} // namespace kronivo
