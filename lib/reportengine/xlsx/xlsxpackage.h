#pragma once
// An .xlsx file held in memory as its named parts (the zip entries), read
// and written through libzip. Workbooks of reports are small; the filler
// rewrites a few parts and saves the whole package atomically.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace kronivo::report {

class XlsxPackage {
public:
    // A template that unpacks to more than this is no report template (a
    // few hundred kilobytes each), and unpacking it would exhaust memory.
    static constexpr quint64 kMaxUnpackedBytes = 256u * 1024 * 1024;
    // The package file itself, read whole before it is unpacked.
    static constexpr qint64 kMaxPackedBytes = 64 * 1024 * 1024;

    // False with errorString when the file is missing, not a regular file
    // of at most kMaxPackedBytes, not a zip package,
    // or its parts unpack to more than maxUnpacked bytes in all.
    bool load(const QString &fileName, quint64 maxUnpacked = kMaxUnpackedBytes);
    // Written to a temporary file beside the target and renamed over it.
    bool save(const QString &fileName);
    QString errorString() const { return m_error; }

    bool contains(const QString &part) const;
    QByteArray part(const QString &part) const;                 // empty when absent
    void setPart(const QString &part, const QByteArray &bytes); // added at the end when new
    void removePart(const QString &part);
    QStringList partNames() const;

private:
    struct Entry {
        QString name;
        QByteArray bytes;
    };
    std::vector<Entry> m_entries;
    QString m_error;
};

} // namespace kronivo::report
