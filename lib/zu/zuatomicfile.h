#pragma once
// Replacing a file in one step: the bytes go to a temporary file beside the
// target, which is then renamed over it. A reader sees the old file or the
// new one, never a part, and a failure or a crash leaves the old one as it
// was (and no temporary file behind, except after a crash). A link is
// followed: the file it points at is replaced.

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace kronivo {

struct AtomicWriteOptions {
    // Mode 0600 for files that may hold secrets (connection strings,
    // settings). Otherwise a replaced file keeps its mode and a new one gets
    // 0666 less the process's umask.
    bool ownerOnly = false;
    // Wait until the bytes are on the disk before the rename, so that a power
    // cut cannot leave an empty file in place of the old one. Stores that
    // write many small files at once may leave it off.
    bool sync = true;
};

// False with *error (when given) saying why; the target is then unchanged.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, const AtomicWriteOptions &options = {},
                         QString *error = nullptr);

} // namespace kronivo
