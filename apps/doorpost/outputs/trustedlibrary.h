#pragma once
// A shared object the terminal may load (a plug-in, the relay library).
// Loading runs the library's own start-up code with the terminal's rights,
// so before anything is loaded the file must be:
//   - a regular file, not hidden, not reached through a symbolic link;
//   - owned by root or by the user the terminal runs as, and neither group-
//     nor world-writable;
//   - in a folder that is not world-writable;
//   - an ELF shared object for this machine that exports the functions its
//     caller needs, read from its dynamic symbol table (.dynsym, which even
//     a stripped library keeps), so that a library that is no plug-in never
//     runs any code of its own.
// The file is opened once, checked through that descriptor and loaded
// through it too, so that it cannot be swapped between check and load.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace kronivo {

class TrustedLibraryFile {
public:
    explicit TrustedLibraryFile(const QString &path);
    ~TrustedLibraryFile();
    TrustedLibraryFile(const TrustedLibraryFile &) = delete;
    TrustedLibraryFile &operator=(const TrustedLibraryFile &) = delete;

    const QString &Path() const { return m_path; }
    // Empty when the file may be loaded; else why not, for the log.
    const QString &Refusal() const { return m_refusal; }
    bool Trusted() const { return m_refusal.isEmpty(); }
    // Whether every one of names is a function the library defines.
    bool Exports(const QList<QByteArray> &names) const;
    // dlopen (RTLD_NOW | RTLD_LOCAL) of the checked file; null with *error
    // set when it is not trusted or does not load. Once loaded, the file's
    // descriptor is kept open until the process ends (see the source).
    void *Open(QString *error = nullptr);

private:
    QString m_path;
    QString m_refusal;
    int m_fd = -1;
    QSet<QByteArray> m_exports;
};

// The functions an ELF shared object of this machine's class defines and
// exports (global or weak); false with *error when the file is none.
bool ReadElfExports(const QByteArray &file, QSet<QByteArray> &names, QString *error);

} // namespace kronivo
