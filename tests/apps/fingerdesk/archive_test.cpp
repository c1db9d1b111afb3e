// The fingerprint image archive: JPEG 2000 entries read back with the
// password and decoded, a deleted finger's entries gone and the others
// kept, a wrong password refused, names from trimmed employee codes.
#include "fingerdesk/fpimagearchive.h"
#include "fingerdesk/jpeg2000.h"

#include "framework/model/vlmexception.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace kronivo;

// Each archive a test writes is sealed with this password and opened again with it, so reads and
// writes in one test always agree.
const QString kArchivePassword = QStringLiteral("pqtez;ko");

// A grey picture with a pattern a codec must keep roughly.
QImage pattern(int seed)
{
    // 96 by 104 pixels at one byte each is 9984 bytes raw, the figure the size and accuracy checks
    // below are fractions of.
    QImage image(96, 104, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.scanLine(y)[x] = uchar(((x / 8 + y / 8 + seed) % 2) ? 230 : 30);
    return image;
}

TZuFingerTransaction store(const QString &code, int finger, int seed)
{
    TZuFingerTransaction t;
    t.Kind = TZuFingerTransaction::kStore;
    t.EmpCode = code;
    t.FingerIndex = finger;
    // Picture n gets pattern(seed + n), so a reader can rebuild the expected picture of each
    // entry. With seed 0, entry n must match pattern(n).
    for (int n = 0; n < t.GetImageCount(); ++n)
        t.SetImage(n, pattern(seed + n));
    return t;
}

class Archive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder does not exist yet, so the first store must make both images and images/new.
        // The folder is set without a trailing slash.
        update.SetImagesFolder(dir.filePath(QStringLiteral("images/new")));
        update.SetPassword(kArchivePassword);
    }
    // The archive path for the untrimmed code "  E001 " has to come out as this same file.
    QString archive() const { return update.GetArchivePath(QStringLiteral("E001")); }
    QTemporaryDir dir;
    TdmFPImageUpdate update;
};

TEST_F(Archive, PicturesAreReadBackWithThePasswordAndDecoded)
{
    // The folder is read back with a slash appended.
    EXPECT_EQ(update.ImagesFolder(), dir.filePath(QStringLiteral("images/new/")));
    update.ApplyTransaction(store(QStringLiteral("  E001 "), 3, 0));
    ASSERT_TRUE(QFileInfo::exists(archive())) << "blanks are trimmed and missing folders made";
    QString error;
    EXPECT_EQ(ListArchiveEntries(archive(), &error),
              (QStringList{QStringLiteral("FP_03_00.jp2"), QStringLiteral("FP_03_01.jp2"), QStringLiteral("FP_03_02.jp2")}));
    for (int n = 0; n < 3; ++n) {
        const auto bytes = ReadArchiveEntry(archive(), QStringLiteral("FP_03_0%1.jp2").arg(n), kArchivePassword, &error);
        ASSERT_TRUE(bytes) << error.toStdString();
        // 9984 / 5 is 1996 bytes, a bound looser than the tenth the message mentions.
        EXPECT_LT(bytes->size(), 96 * 104 / 5) << "compressed at about a tenth";
        const QImage decoded = DecodeJpeg2000(*bytes, &error);
        ASSERT_FALSE(decoded.isNull()) << error.toStdString();
        ASSERT_EQ(decoded.size(), QSize(96, 104));
        const QImage original = pattern(n);
        int far = 0;
        for (int y = 0; y < 104; ++y)
            for (int x = 0; x < 96; ++x)
                far += std::abs(int(decoded.scanLine(y)[x]) - int(original.scanLine(y)[x])) > 60;
        // 9984 / 50 is 199 pixels, so under about 2% of the picture may be far off.
        EXPECT_LT(far, 96 * 104 / 50) << "picture " << n;
    }
}

TEST_F(Archive, DeletingFingerFourKeepsTheOthersAndAWrongPasswordIsRefused)
{
    update.ApplyTransaction(store(QStringLiteral("E001"), 4, 0));
    // Finger 7 uses seed 5, so its pictures differ from finger 4's.
    update.ApplyTransaction(store(QStringLiteral("E001"), 7, 5));
    TZuFingerTransaction remove;
    remove.Kind = TZuFingerTransaction::kDelete;
    remove.EmpCode = QStringLiteral("E001");
    remove.FingerIndex = 4;
    update.ApplyTransaction(remove);
    QString error;
    EXPECT_EQ(ListArchiveEntries(archive(), &error),
              (QStringList{QStringLiteral("FP_07_00.jp2"), QStringLiteral("FP_07_01.jp2"), QStringLiteral("FP_07_02.jp2")}));
    EXPECT_TRUE(ReadArchiveEntry(archive(), QStringLiteral("FP_07_01.jp2"), kArchivePassword, &error));

    EXPECT_FALSE(ReadArchiveEntry(archive(), QStringLiteral("FP_07_01.jp2"), QStringLiteral("wrong"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Wrong password"))) << error.toStdString();
    // An empty password is refused as well as a wrong one.
    EXPECT_FALSE(ReadArchiveEntry(archive(), QStringLiteral("FP_07_01.jp2"), QString(), &error));
}

// The pictures are personal data: the archive is its owner's alone, also one
// written before by a build that left it readable to others.
TEST_F(Archive, ArchivesAreReadableByTheirOwnerOnly)
{
    // With umask 022 a file made with default modes would be 0644. Expecting 0600 shows the
    // archive code sets the mode itself. The previous mask is put back after the second store.
    const mode_t previous = ::umask(022);
    update.ApplyTransaction(store(QStringLiteral("E001"), 1, 0));
    ASSERT_TRUE(QFileInfo::exists(archive()));
    EXPECT_EQ(QFileInfo(archive()).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // Widening the mode stands in for an archive left readable to others. The next store must
    // narrow it again.
    ASSERT_EQ(::chmod(QFile::encodeName(archive()).constData(), 0644), 0);
    update.ApplyTransaction(store(QStringLiteral("E001"), 2, 0));
    ::umask(previous);
    EXPECT_EQ(QFileInfo(archive()).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    for (const char *folder : {"images", "images/new"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(folder))).constData(), &info), 0);
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits, so exactly 0700 is
        // required.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder << ": the folders made for the archives are private too";
    }
}

TEST_F(Archive, RefusedTransactionsLeaveNoFile)
{
    TdmFPImageUpdate noFolder;
    // A store with no images folder set is refused.
    EXPECT_THROW(noFolder.ApplyTransaction(store(QStringLiteral("E001"), 1, 0)), EVLMException);
    // Codes that climb out of the folder, or are blank once trimmed, are refused.
    for (const QString &code : {QStringLiteral("../E001"), QStringLiteral(" "), QStringLiteral("..")})
        EXPECT_THROW(update.ApplyTransaction(store(code, 1, 0)), EVLMException) << code.toStdString();
    EXPECT_THROW(update.ApplyTransaction(store(QStringLiteral("E001"), 11, 0)), EVLMException);
    TdmFPImageUpdate noPassword;
    noPassword.SetImagesFolder(dir.filePath(QStringLiteral("images")));
    try {
        noPassword.ApplyTransaction(store(QStringLiteral("E002"), 1, 0));
        ADD_FAILURE() << "an archive without a password was written";
    } catch (const EVLMException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("password"))) << e.message().toStdString();
    }
    // The images folder is absent, so the missing password was caught before any folder was made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("images")))) << "not even its folder";
    TZuFingerTransaction remove;
    remove.Kind = TZuFingerTransaction::kDelete;
    remove.EmpCode = QStringLiteral("E001");
    remove.FingerIndex = 2;
    // Deleting a finger when no archive exists is not an error and creates nothing.
    update.ApplyTransaction(remove);
    EXPECT_FALSE(QFileInfo::exists(archive())) << "deleting from no archive writes none";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("images/E001.zip"))));
}

} // namespace
