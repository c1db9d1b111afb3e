#pragma once
// Reading a file the program did not make itself: a settings file, a layout,
// a template, an image someone copied into a folder. Anyone who can write
// the folder can put anything there, so a file is read only when it is a
// regular file no longer than its caller's cap. It is opened without
// waiting (a FIFO would hold open() until a writer comes, a terminal or a
// device can hold a read for good, /dev/zero never ends), checked through
// the descriptor it was opened with (so that it cannot be swapped after the
// check), and refused at once otherwise, with a message naming the file.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kronivo {

enum class FileReadStatus {
    Read,    // the bytes are the whole file
    Missing, // no file of that name (for most callers: the defaults)
    Refused, // not a regular file, longer than the cap, or unreadable
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Refused;
    QByteArray bytes;
    QString error; // "Cannot read <path>: <why>" unless Read
    bool ok() const { return status == FileReadStatus::Read; }
    bool missing() const { return status == FileReadStatus::Missing; }
};

struct RegularFileOptions {
    // A symbolic link is refused rather than followed (code to be loaded).
    bool noFollow = false;
};

// A regular file open for reading, no longer than the cap it was opened
// with; the descriptor is closed when this goes unless released.
class RegularFile {
public:
    RegularFile(const QString &path, qint64 maxBytes, RegularFileOptions options = {});
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    FileReadStatus status() const { return m_status; }
    const QString &error() const { return m_error; }   // as FileReadResult's
    const QString &reason() const { return m_reason; } // the error without "Cannot read <path>: "
    int descriptor() const { return m_fd; }
    qint64 size() const { return m_size; }
    // The descriptor for the caller to keep (and close); -1 when not open.
    int release();
    // Reads the whole file from its start.
    FileReadResult readAll();

private:
    QString m_path;
    qint64 m_maxBytes;
    int m_fd = -1;
    qint64 m_size = 0;
    FileReadStatus m_status = FileReadStatus::Refused;
    QString m_reason;
    QString m_error;
};

// The whole of a regular file of at most maxBytes.
FileReadResult readRegularFile(const QString &path, qint64 maxBytes);

} // namespace kronivo
