/*
 * Holds an .xlsx package in memory as an ordered list of named parts. `load` reads the file whole
 * under a size cap, opens it from a memory buffer with libzip and copies out every entry, stopping
 * at the first failure with an error message. `save` writes all parts in list order to a new zip
 * at a temporary path and commits that over the target. Lookups, replacement and removal are
 * linear scans by exact name, and `setPart` keeps the order of existing parts. `load` and `save`
 * clear `m_error` when they start.
 */
#include "reportengine/xlsx/xlsxpackage.h"

#include "zu/files/zuatomicfile.h"
#include "zu/files/zureadfile.h"

#include <QtCore/QFile>

#include <zip.h>

namespace kronivo::report {

namespace {

// The text of the archive's last libzip error; only meaningful after a call on that open archive
// failed.
QString zipError(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

} // namespace

bool XlsxPackage::load(const QString &fileName, quint64 maxUnpacked)
{
    m_entries.clear();
    m_error.clear();
    // Read whole before libzip sees it: only a regular file no longer than
    // a template can be is read (libzip would wait on a pipe put in its place).
    const FileReadResult file = readRegularFile(fileName, kMaxPackedBytes);
    if (!file.ok()) {
        m_error = file.error;
        return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The last argument 0 tells libzip not to free the bytes, so `file.bytes` must outlive the
    // archive; it does, because every path discards the archive before returning.
    zip_source_t *source = zip_source_buffer_create(file.bytes.constData(), zip_uint64_t(file.bytes.size()), 0, &error);
    // On success the archive owns the source. When opening fails the source is still ours, hence
    // the free below.
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        m_error = QStringLiteral("%1: %2").arg(fileName, QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    zip_uint64_t unpacked = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || !(stat.valid & ZIP_STAT_NAME)) {
            m_error = QStringLiteral("%1: %2").arg(fileName, zipError(archive));
            zip_discard(archive);
            return false;
        }
        // Written as a subtraction so the running sum cannot overflow. `unpacked` never exceeds
        // `maxUnpacked`, so the difference is never negative. With a cap of 100, 90 already
        // unpacked and an entry of 20, 20 > 10 fails.
        if (stat.size > maxUnpacked - unpacked) {
            m_error = QStringLiteral("%1: its parts unpack to more than %2 bytes in all (at %3)")
                          .arg(fileName)
                          .arg(maxUnpacked)
                          .arg(QString::fromUtf8(stat.name));
            zip_discard(archive);
            return false;
        }
        unpacked += stat.size;
        // Sized from the entry's stated size. A short read or a failed open (-1) no longer matches
        // that size and is rejected below.
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        const zip_int64_t read = file ? zip_fread(file, bytes.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        if (read != zip_int64_t(stat.size)) {
            m_error = QStringLiteral("%1: %2").arg(fileName, zipError(archive));
            zip_discard(archive);
            return false;
        }
        m_entries.push_back({QString::fromUtf8(stat.name), bytes});
    }
    // The archive was opened read-only, so discarding only closes it.
    zip_discard(archive);
    return true;
}

bool XlsxPackage::save(const QString &fileName)
{
    m_error.clear();
    // libzip writes by file name: to a temporary file beside the target,
    // which replaces the target only once the whole package is written.
    AtomicFileReplacement replacement(fileName, {.ownerOnly = true});
    if (!replacement.open()) {
        m_error = replacement.errorString();
        return false;
    }
    int code = 0;
    // ZIP_TRUNCATE makes the archive start empty even if the temporary path already holds
    // something.
    zip_t *archive = zip_open(QFile::encodeName(replacement.temporaryPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        m_error = QStringLiteral("%1: the package cannot be created").arg(fileName);
        return false;
    }
    for (const Entry &entry : m_entries) {
        // The source points at the entry's bytes without copying them; `zip_file_add` takes the
        // source only on success, so a failed add frees it here.
        zip_source_t *source = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        if (!source || zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            m_error = QStringLiteral("%1: %2").arg(fileName, zipError(archive));
            zip_discard(archive);
            return false;
        }
    }
    // The buffers stay alive until zip_close has written them.
    if (zip_close(archive) != 0) {
        m_error = QStringLiteral("%1: %2").arg(fileName, zipError(archive));
        zip_discard(archive);
        return false;
    }
    // The target is replaced only after `zip_close` has fully written the temporary file.
    if (!replacement.commit()) {
        m_error = replacement.errorString();
        return false;
    }
    return true;
}

bool XlsxPackage::contains(const QString &part) const
{
    for (const Entry &entry : m_entries) {
        if (entry.name == part)
            return true;
    }
    return false;
}

QByteArray XlsxPackage::part(const QString &part) const
{
    for (const Entry &entry : m_entries) {
        if (entry.name == part)
            return entry.bytes;
    }
    return {};
}

// The first part of that name is replaced in place, so the package keeps its original part order.
void XlsxPackage::setPart(const QString &part, const QByteArray &bytes)
{
    for (Entry &entry : m_entries) {
        if (entry.name == part) {
            entry.bytes = bytes;
            return;
        }
    }
    m_entries.push_back({part, bytes});
}

// Removes every entry of that name, not just the first.
void XlsxPackage::removePart(const QString &part)
{
    std::erase_if(m_entries, [&](const Entry &entry) { return entry.name == part; });
}

QStringList XlsxPackage::partNames() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names.append(entry.name);
    return names;
}

} // namespace kronivo::report
