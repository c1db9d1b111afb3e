#pragma once
// Replacing a file in one step: the bytes go to a temporary file beside the
// target, which is then renamed over it. A reader sees the old file or the
// new one, never a part, and a failure or a crash leaves the old one as it
// was (and no temporary file behind, except after a crash).
//
// A link of the process's own user is followed, so that the file it points
// at is replaced. A link another user owns is never written through (one
// planted in a shared folder would make the write land on a file of the
// victim's choosing): the link itself is replaced by the new file.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <sys/types.h>

namespace kronivo {

struct AtomicWriteOptions {
    // Mode 0600 for files that may hold secrets (connection strings,
    // settings) or personal data. Otherwise a replaced file keeps its mode
    // and a new one gets 0666 less the process's umask.
    bool ownerOnly = false;
    // Wait until the bytes are on the disk before the rename, so that a power
    // cut cannot leave an empty file in place of the old one. Stores that
    // write many small files at once may leave it off.
    bool sync = true;
};

// False with *error (when given) saying why; the target is then unchanged.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, const AtomicWriteOptions &options = {},
                         QString *error = nullptr);

// The same for a writer that takes a file name and writes the file itself
// (libzip, libxlsxwriter): it writes to temporaryPath(), a new empty file
// beside the target, which commit() puts in place. Unless committed, the
// temporary file is removed when this object goes, and the target stays as
// it was.
class AtomicFileReplacement {
public:
    explicit AtomicFileReplacement(const QString &target, const AtomicWriteOptions &options = {});
    ~AtomicFileReplacement();
    AtomicFileReplacement(const AtomicFileReplacement &) = delete;
    AtomicFileReplacement &operator=(const AtomicFileReplacement &) = delete;

    // False when no temporary file could be made (errorString() says why).
    bool isReady() const { return !m_temporary.isEmpty(); }
    QString temporaryPath() const;
    // Gives the written file its mode, waits for the disk when asked, and
    // renames it over the target; false with errorString() otherwise (the
    // temporary file is then removed).
    bool commit();
    QString errorString() const { return m_error; }

private:
    friend bool writeFileAtomically(const QString &, QByteArrayView, const AtomicWriteOptions &, QString *);
    bool fail(int code);
    void discard();

    QString m_path;
    AtomicWriteOptions m_options;
    QByteArray m_target;    // the file replaced (see above)
    QByteArray m_temporary; // empty when none was made or it is gone
    int m_fd = -1;          // the temporary file, open until the bytes are in
    mode_t m_mode = 0600;
    bool m_exactMode = true;
    QString m_error;
};

} // namespace kronivo
