#pragma once
// The fingerprint image archive: one password-protected zip per employee
// ("<folder>/<EmpCode>.zip") holding the three raw captures of every
// enrolled finger as JPEG 2000 pictures "FP_<finger>_<sample>.jp2". It is
// written only; no program reads it back.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <array>
#include <optional>

struct zip;

// One finger's change: kind 1 or 2 stores its pictures, 3 deletes them,
// 0 leaves them.
class TZuFingerTransaction {
public:
    enum : quint8 { kNothing = 0, kStore = 1, kReplace = 2, kDelete = 3 };
    static constexpr int kImageCount = 3;

    quint8 Kind = kNothing;
    QString EmpCode;
    int FingerIndex = 0;

    void SetImage(int n, const QImage &picture);
    const QImage &GetImage(int n) const { return m_images.at(std::size_t(n)); }
    int GetImageCount() const { return kImageCount; }

private:
    std::array<QImage, kImageCount> m_images;
};

// One archive opened for changes; they are written when it closes
// (libzip writes a new file and renames it, so a failure keeps the old one).
class TdmFingerprintSavingManager {
public:
    static constexpr double kJpeg2000Rate = 0.1;

    TdmFingerprintSavingManager(const QString &archiveName, const QString &password);
    ~TdmFingerprintSavingManager();
    TdmFingerprintSavingManager(const TdmFingerprintSavingManager &) = delete;
    TdmFingerprintSavingManager &operator=(const TdmFingerprintSavingManager &) = delete;

    QString EntryNameFormat = QStringLiteral("FP_%1_%2.jp2");
    const QString &ArchiveName() const { return m_archiveName; }

    // Each raises EVLMException with the reason on failure.
    void OpenArchive();
    QString EntryName(int finger, int sample) const;
    void StoreImage(const QImage &picture, int finger, int sample);
    void DeleteFingerEntries(int finger);
    void Close();

private:
    void Fail(const QString &what);

    QString m_archiveName;
    QByteArray m_password;
    zip *m_archive = nullptr;
    bool m_createdFile = false; // made empty by OpenArchive; removed when nothing is written
};

class TdmFPImageUpdate {
public:
    QString ImagesFolder() const { return m_folder; }
    // Adds the trailing path delimiter.
    void SetImagesFolder(const QString &folder);
    void SetPassword(const QString &password) { m_password = password; }
    // The folder, then the employee code without surrounding blanks, ".zip".
    QString GetArchivePath(const QString &empCode) const;
    // Raises EVLMException: "No target directory", an empty password, a
    // folder that cannot be made, a picture that cannot be encoded or a zip
    // error; a refused or failed archive is never left behind. Missing
    // folders are made readable by their owner only.
    void ApplyTransaction(const TZuFingerTransaction &transaction);

private:
    QString m_folder;
    QString m_password;
};

namespace kronivo {

// The entry names of an archive, and one entry's bytes read with a
// password; nullopt with *error set (a wrong password says so).
QStringList ListArchiveEntries(const QString &archive, QString *error);
std::optional<QByteArray> ReadArchiveEntry(const QString &archive, const QString &entry, const QString &password, QString *error);

} // namespace kronivo
