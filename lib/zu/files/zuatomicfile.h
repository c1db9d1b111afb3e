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
#include <QtCore/QFile>
#include <QtCore/QString>

#include <sys/types.h>

namespace kronivo {

struct AtomicWriteOptions {
    // Mode 0600 for files that may hold secrets (connection strings,
    // settings) or personal data. Otherwise a replaced file keeps its mode;
    // a new one is 0600 either way, whatever the umask.
    bool ownerOnly = false;
    // Wait until the bytes are on the disk before the rename, so that a power
    // cut cannot leave an empty file in place of the old one. Stores that
    // write many small files at once may leave it off.
    bool sync = true;
};

// False with *error (when given) saying why; the target is then unchanged.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, const AtomicWriteOptions &options = {},
                         QString *error = nullptr);

// A file written by parts: open() makes a new empty temporary file beside
// the target, written through write(), through device() (a stream, a PDF
// writer) or, by a writer that takes a file name and writes the file itself
// (libzip, libxlsxwriter), at temporaryPath(); commit() puts it in place.
// The first failure is kept as "Cannot write <target>: <reason>" and drops
// what was written; unless committed, the temporary file is removed when
// this object goes, and the target stays as it was.
class AtomicFileReplacement {
public:
    explicit AtomicFileReplacement(const QString &target, const AtomicWriteOptions &options = {});
    ~AtomicFileReplacement();
    AtomicFileReplacement(const AtomicFileReplacement &) = delete;
    AtomicFileReplacement &operator=(const AtomicFileReplacement &) = delete;

    // Makes the temporary file, dropping one made before and its failure;
    // false when none could be made (errorString() says why).
    bool open();
    // Open and not failed.
    bool isReady() const { return !m_temporary.isEmpty(); }
    QString temporaryPath() const;
    // The temporary file, open for writing while isReady().
    QIODevice &device() { return m_device; }
    bool write(QByteArrayView bytes);
    bool write(const QByteArray &bytes) { return write(QByteArrayView(bytes)); }
    bool write(const QString &text) { return write(QByteArrayView(text.toUtf8())); } // as UTF-8
    // Gives the written file its mode, waits for the disk when asked, and
    // renames it over the target; false with errorString() otherwise (the
    // temporary file is then removed).
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();
    // Keeps `reason` unless a failure came first, and drops what was written.
    bool fail(const QString &reason);
    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    bool fail(int code);

    QString m_path;
    AtomicWriteOptions m_options;
    QByteArray m_target;    // the file replaced (see above)
    QByteArray m_temporary; // empty when none was made or it is gone
    int m_fd = -1;          // the temporary file, open until the bytes are in
    QFile m_device;         // writes to m_fd
    mode_t m_mode = 0600;
    QString m_error;
};

} // namespace kronivo
