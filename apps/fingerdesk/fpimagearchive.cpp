/*
 * Writes an employee's fingerprint pictures into one password-protected zip archive per employee,
 * and reads entries back. ApplyTransaction first checks the folder, the employee code, the finger
 * number and the password, and makes the folder. It then drives a TdmFingerprintSavingManager.
 * StoreImage and DeleteFingerEntries open the archive on their first call, each change is staged
 * in libzip, and Close writes all of them at once. A manager destroyed with its archive still open
 * discards what was staged and removes a file it created itself. The kronivo functions open an
 * archive for reading on a regular file, to list its entry names or to decrypt one entry with a
 * password.
 */
#include "fpimagearchive.h"

#include "jpeg2000.h"

#include "framework/model/vlmexception.h"
#include "zu/files/zuownerfiles.h"
#include "zu/files/zureadfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFirstFinger = 1;
constexpr int kLastFinger = 10;

// Gets libzip's message for an error code. The zip_error_t is set from the code, its text is
// copied into a QString, and the error is released before returning.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

void TZuFingerTransaction::SetImage(int n, const QImage &picture)
{
    // at() throws std::out_of_range for any n outside 0..kImageCount-1. copy() gives the
    // transaction pixels of its own, detached from the caller's image.
    m_images.at(std::size_t(n)) = picture.copy();
}

TdmFingerprintSavingManager::TdmFingerprintSavingManager(const QString &archiveName, const QString &password)
    : m_archiveName(archiveName)
    , m_password(password.toUtf8())
{}

TdmFingerprintSavingManager::~TdmFingerprintSavingManager()
{
    // m_archive is non-null only between OpenArchive and a successful Close. Reaching here with it
    // set means an exception cut the work short, so the staged changes are dropped.
    if (m_archive) {
        zip_discard(m_archive); // Close was not reached: nothing is written
        if (m_createdFile)
            QFile::remove(m_archiveName);
    }
}

void TdmFingerprintSavingManager::Fail(const QString &what)
{
    // Adds libzip's last error on this archive when there is one. Before any archive is opened,
    // only the given text is thrown.
    const QString reason = m_archive ? QString::fromUtf8(zip_strerror(m_archive)) : QString();
    throw EVLMException(reason.isEmpty() ? what : what + QStringLiteral(": ") + reason);
}

void TdmFingerprintSavingManager::OpenArchive()
{
    // Each change calls this. The first call opens the archive and later calls reuse the handle,
    // so all changes of one manager are written together by Close.
    if (m_archive)
        return;
    // A new archive starts as an empty one readable by its owner only,
    // before libzip writes it (libzip keeps the mode of the file it
    // replaces): the pictures are personal data.
    const QByteArray path = QFile::encodeName(m_archiveName);
    // O_EXCL makes this fail when the file already exists. An existing archive is then left alone
    // and m_createdFile stays false, so only a file made here is ever removed on failure.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The end-of-central-directory record of a zip file without entries.
        static const char kEmptyZip[22] = {'P', 'K', 5, 6};
        const bool written = ::write(fd, kEmptyZip, sizeof kEmptyZip) == ssize_t(sizeof kEmptyZip);
        ::close(fd);
        if (!written) {
            ::unlink(path.constData());
            throw EVLMException(QStringLiteral("Cannot create %1").arg(m_archiveName));
        }
    }
    // Records whether this call made the file. The destructor and Close use it to remove only an
    // archive this manager started.
    m_createdFile = fd >= 0;
    int code = 0;
    // ZIP_CREATE accepts the empty archive written above or an existing one.
    m_archive = zip_open(path.constData(), ZIP_CREATE, &code);
    if (!m_archive)
        throw EVLMException(QStringLiteral("Cannot open %1: %2").arg(m_archiveName, zipErrorText(code)));
}

QString TdmFingerprintSavingManager::EntryName(int finger, int sample) const
{
    // Both numbers are padded to two digits. With the default format, finger 3, sample 0 gives
    // "FP_03_00.jp2".
    return EntryNameFormat.arg(finger, 2, 10, QLatin1Char('0')).arg(sample, 2, 10, QLatin1Char('0'));
}

void TdmFingerprintSavingManager::StoreImage(const QImage &picture, int finger, int sample)
{
    OpenArchive();
    QString error;
    // An empty result means encoding failed, and error holds the reason that is thrown.
    const QByteArray encoded = kronivo::EncodeJpeg2000(picture, kJpeg2000Rate, &error);
    if (encoded.isEmpty())
        throw EVLMException(error);
    // libzip frees the copy when it is done with it (at close or discard).
    void *copy = std::malloc(std::size_t(encoded.size()));
    if (!copy)
        throw EVLMException(QStringLiteral("Out of memory"));
    std::memcpy(copy, encoded.constData(), std::size_t(encoded.size()));
    // The final 1 hands the buffer to libzip to free. Only when no source could be made is it
    // freed here.
    zip_source_t *source = zip_source_buffer(m_archive, copy, zip_uint64_t(encoded.size()), 1);
    if (!source) {
        std::free(copy);
        Fail(QStringLiteral("Cannot add a picture"));
    }
    const QByteArray name = EntryName(finger, sample).toUtf8();
    // ZIP_FL_OVERWRITE replaces an entry of the same name, so storing a finger again replaces its
    // samples instead of failing.
    const zip_int64_t index = zip_file_add(m_archive, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A failed add leaves the source with the caller, so it is freed here before throwing.
        zip_source_free(source);
        Fail(QStringLiteral("Cannot add %1").arg(QString::fromUtf8(name)));
    }
    // Each added entry is marked for AES-256 with the manager's password. A failure throws while
    // the entry is still only staged, so the destructor discards it.
    if (zip_file_set_encryption(m_archive, zip_uint64_t(index), ZIP_EM_AES_256, m_password.constData()) < 0)
        Fail(QStringLiteral("Cannot protect %1").arg(QString::fromUtf8(name)));
}

void TdmFingerprintSavingManager::DeleteFingerEntries(int finger)
{
    OpenArchive();
    // Looks for every sample name from 0 to kImageCount-1. A name that is not in the archive is
    // skipped, so deleting a finger with fewer or no stored samples is not an error.
    for (int sample = 0; sample < TZuFingerTransaction::kImageCount; ++sample) {
        const QByteArray name = EntryName(finger, sample).toUtf8();
        const zip_int64_t index = zip_name_locate(m_archive, name.constData(), 0);
        if (index >= 0 && zip_delete(m_archive, zip_uint64_t(index)) < 0)
            Fail(QStringLiteral("Cannot delete %1").arg(QString::fromUtf8(name)));
    }
}

void TdmFingerprintSavingManager::Close()
{
    if (!m_archive)
        return;
    // zip_close writes everything that was staged. On failure the handle stays open, so it is
    // discarded here and the error text is read first.
    if (zip_close(m_archive) < 0) {
        const QString reason = QString::fromUtf8(zip_strerror(m_archive));
        zip_discard(m_archive);
        m_archive = nullptr;
        if (m_createdFile)
            QFile::remove(m_archiveName); // the empty archive made for the writing
        throw EVLMException(QStringLiteral("Cannot write %1: %2").arg(m_archiveName, reason));
    }
    // After a successful close libzip has freed the handle. It is cleared so that the destructor
    // does not discard it again.
    m_archive = nullptr;
    // An archive written before it was kept private becomes private now.
    if (QFileInfo::exists(m_archiveName))
        ::chmod(QFile::encodeName(m_archiveName).constData(), 0600);
}

void TdmFPImageUpdate::SetImagesFolder(const QString &folder)
{
    m_folder = folder;
    // An empty folder stays empty, so that ApplyTransaction can refuse it. For example, "images"
    // becomes "images/".
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QString TdmFPImageUpdate::GetArchivePath(const QString &empCode) const
{
    // For example, folder "images/" and code " 0042 " give "images/0042.zip".
    return m_folder + empCode.trimmed() + QStringLiteral(".zip");
}

void TdmFPImageUpdate::ApplyTransaction(const TZuFingerTransaction &transaction)
{
    if (m_folder.isEmpty())
        throw EVLMException(QStringLiteral("No target directory"));
    // Trimmed so that a code with surrounding blanks names the same archive that GetArchivePath
    // builds.
    const QString code = transaction.EmpCode.trimmed();
    // The code names a file inside the folder, never another place.
    if (code.isEmpty() || code.contains(QLatin1Char('/')) || code == QLatin1String("..") || code == QLatin1String("."))
        throw EVLMException(QStringLiteral("The employee code \"%1\" cannot name an archive").arg(code));
    // Fingers are numbered from kFirstFinger to kLastFinger, 1 to 10.
    if (transaction.FingerIndex < kFirstFinger || transaction.FingerIndex > kLastFinger)
        throw EVLMException(QStringLiteral("Finger %1 does not exist").arg(transaction.FingerIndex));
    // Pictures without a password would be anyone's to read: nothing is
    // written then, not even an empty archive.
    if (m_password.isEmpty())
        throw EVLMException(
            QStringLiteral("The password of the fingerprint image archives is empty: set one in the enrolment settings"));
    const QString path = GetArchivePath(code);
    // The folders are made before the archive, so that any missing ones are made readable by their
    // owner only.
    if (QString why; !kronivo::makeOwnerOnlyFolders(QFileInfo(path).absolutePath(), &why))
        throw EVLMException(why);

    // A local object: if any step below throws, its destructor discards what was staged.
    TdmFingerprintSavingManager saving(path, m_password);
    switch (transaction.Kind) {
    case TZuFingerTransaction::kStore:
    case TZuFingerTransaction::kReplace:
        for (int n = 0; n < transaction.GetImageCount(); ++n)
            saving.StoreImage(transaction.GetImage(n), transaction.FingerIndex, n);
        break;
    case TZuFingerTransaction::kDelete:
        // Checked before the manager opens anything, so a delete never creates an archive.
        if (!QFileInfo::exists(path))
            return; // nothing to take out of an archive that was never written
        saving.DeleteFingerEntries(transaction.FingerIndex);
        break;
    // kNothing and unknown kinds write nothing. The manager was never opened, so its destructor
    // does nothing.
    default: return;
    }
    saving.Close();
}

namespace kronivo {

namespace {

// Holds a read handle and discards it on every return path of the functions below.
struct ReadArchive {
    zip_t *archive = nullptr;
    ~ReadArchive()
    {
        if (archive)
            zip_discard(archive);
    }
};

bool openForReading(const QString &path, ReadArchive &read, QString *error)
{
    // An archive of any length, but a regular file: one named in its place
    // that is a pipe would hold the desk for good.
    RegularFile file(path, std::numeric_limits<qint64>::max());
    if (!file.isOpen()) {
        *error = file.error();
        return false;
    }
    int code = 0;
    // When zip_fdopen succeeds, libzip owns the descriptor. When it fails, the descriptor stays
    // with file, which closes it.
    read.archive = zip_fdopen(file.descriptor(), 0, &code); // keeps the descriptor when it opens
    if (!read.archive) {
        *error = QStringLiteral("Cannot open %1: %2").arg(path, zipErrorText(code));
        return false;
    }
    // Gives up the descriptor without closing it, because the archive now owns it.
    file.release();
    return true;
}

} // namespace

QStringList ListArchiveEntries(const QString &archive, QString *error)
{
    ReadArchive read;
    QStringList names;
    if (!openForReading(archive, read, error))
        return names;
    const zip_int64_t count = zip_get_num_entries(read.archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names << QString::fromUtf8(zip_get_name(read.archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    return names;
}

std::optional<QByteArray> ReadArchiveEntry(const QString &archive, const QString &entry, const QString &password, QString *error)
{
    ReadArchive read;
    if (!openForReading(archive, read, error))
        return std::nullopt;
    const QByteArray name = entry.toUtf8();
    const QByteArray secret = password.toUtf8();
    zip_file_t *file = zip_fopen_encrypted(read.archive, name.constData(), 0, secret.constData());
    if (!file) {
        // The reason is read from the archive's error. A wrong password gets its own message, and
        // any other code gets libzip's text.
        const int code = zip_error_code_zip(zip_get_error(read.archive));
        *error = code == ZIP_ER_WRONGPASSWD ? QStringLiteral("Wrong password for %1").arg(entry)
                                            : QStringLiteral("Cannot read %1: %2").arg(entry, zipErrorText(code));
        return std::nullopt;
    }
    QByteArray data;
    char buffer[16384];
    zip_int64_t n = 0;
    // Reads 16 KiB at a time until zip_fread returns 0 at the end of the data or a negative value
    // on an error.
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
        data.append(buffer, qsizetype(n));
    // ok is true only when the loop stopped at the end of the data. Any bytes read before an error
    // are dropped.
    const bool ok = n == 0;
    if (!ok)
        *error = QStringLiteral("Cannot read %1: %2").arg(entry, QString::fromUtf8(zip_file_strerror(file)));
    zip_fclose(file);
    return ok ? std::optional<QByteArray>(data) : std::nullopt;
}

} // namespace kronivo
