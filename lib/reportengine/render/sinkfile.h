#pragma once
// The file an output writes: written beside its final name and put in place
// only when complete, so a failed or cancelled output leaves no half file
// and no changed one. The first failure is kept as "<file>: <reason>".
// Reports, workbooks and exports hold personal data: only their owner may
// read them, whatever the umask (also when they replace an older file), and
// a link another user planted at the name is replaced, never written
// through (see zu/zuatomicfile.h).

#include <QtCore/QFile>

#include <memory>

namespace kronivo {
class AtomicFileReplacement;
}

namespace kronivo::report {

inline constexpr QFileDevice::Permissions kPrivateFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

class SinkFile {
public:
    explicit SinkFile(const QString &fileName);
    ~SinkFile();
    SinkFile(const SinkFile &) = delete;
    SinkFile &operator=(const SinkFile &) = delete;

    bool open();
    bool write(const QByteArray &bytes);
    bool write(const QString &text) { return write(text.toUtf8()); }
    // Puts the file in place; after a failure it is dropped instead.
    bool commit();
    void cancel();
    bool fail(const QString &reason);

    // The file being written (beside the final name) while open.
    QFile &device() { return m_file; }
    QString fileName() const { return m_fileName; }
    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    QString m_fileName;
    std::unique_ptr<AtomicFileReplacement> m_replacement;
    QFile m_file;
    QString m_error;
};

// The whole text as one file, UTF-8.
bool writeTextFile(const QString &fileName, const QString &text, QString *error);

} // namespace kronivo::report
