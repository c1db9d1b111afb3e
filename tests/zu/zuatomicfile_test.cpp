#include "zu/files/zuatomicfile.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes, unsigned mode)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Under any umask, also one that lets everyone write.
TEST(AtomicFile, ModeOfTheReplacedFileUnlessItHoldsSecretsAndNewFilesOwnerOnly)
{
    struct Case {
        const char *name;
        bool existing;
        bool ownerOnly;
        unsigned expectedMode;
    } const cases[] = {
        {"a replaced file keeps its mode", true, false, 0640},
        {"a secret becomes owner-only, also when it was readable by others", true, true, 0600},
        {"a new secret is owner-only", false, true, 0600},
        {"a new plain file is owner-only too", false, false, 0600},
    };
    const mode_t umask = ::umask(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        if (c.existing)
            put(path, "old", 0640);
        QString error;
        ASSERT_TRUE(kronivo::writeFileAtomically(path, "new", {.ownerOnly = c.ownerOnly}, &error)) << error.toStdString();
        EXPECT_EQ(contentOf(path), "new");
        EXPECT_EQ(modeOf(path), c.expectedMode);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"})
            << "no temporary file left";
    }
    ::umask(umask);
}

TEST(AtomicFile, ALinkIsFollowed)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.ini");
    const QString link = dir.filePath("link.ini");
    put(real, "old", 0600);
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(kronivo::writeFileAtomically(link, "new", {.sync = false}));
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(contentOf(real), "new");
}

// A link another user owns (planted in a shared folder) is never written
// through, also at the end of a chain of one's own links: the path written
// to becomes the new file, and the planted link's target stays as it was.
TEST(AtomicFile, ALinkOfAnotherUserIsReplacedNotFollowed)
{
    struct Case {
        const char *name;
        bool ownLinkFirst; // own link -> planted link -> target
    } const cases[] = {
        {"a planted link", false},
        {"one's own link to a planted one", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString secret = dir.filePath("secret.conf");
        const QString planted = dir.filePath("planted.txt");
        const QString written = c.ownLinkFirst ? dir.filePath("own.txt") : planted;
        put(secret, "password=1234", 0644);
        ASSERT_TRUE(QFile::link(secret, planted));
        if (::lchown(QFile::encodeName(planted).constData(), 65534, 65534) != 0)
            GTEST_SKIP() << "giving a link to another user needs root";
        if (c.ownLinkFirst) {
            ASSERT_TRUE(QFile::link(planted, written));
        }
        QString error;
        ASSERT_TRUE(kronivo::writeFileAtomically(written, "export", {.ownerOnly = true, .sync = false}, &error))
            << error.toStdString();
        EXPECT_EQ(contentOf(secret), "password=1234");
        EXPECT_EQ(modeOf(secret), 0644u);
        EXPECT_FALSE(QFileInfo(written).isSymLink());
        EXPECT_EQ(contentOf(written), "export");
        EXPECT_EQ(modeOf(written), 0600u);
    }
}

TEST(AtomicFile, AFailureSaysWhyAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(kronivo::writeFileAtomically(dir.filePath("missing/x.ini"), "new", {}, &error));
    EXPECT_TRUE(error.contains("missing/x.ini")) << error.toStdString();

    // The rename fails (a folder stands where the file should be): nothing
    // is replaced and no temporary file is left behind.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.ini"));
    EXPECT_FALSE(kronivo::writeFileAtomically(dir.filePath("taken.ini"), "new", {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.ini")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// A name near the file system's limit is as good as a short one: the
// temporary file beside it is named to fit. One byte past the limit is
// refused by the system and leaves nothing behind.
TEST(AtomicFile, ANameNearTheLengthLimitIsWritten)
{
    QTemporaryDir dir;
    const QString thai = QStringLiteral("ก"); // three bytes in a file name
    struct Case {
        QString name;
        bool written;
    } cases[] = {
        {QString(240, u'a') + QStringLiteral(".ini"), true},
        {QString(251, u'b') + QStringLiteral(".ini"), true},
        {thai.repeated(85), true}, // 255 bytes
        {QString(252, u'c') + QStringLiteral(".ini"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.size());
        QString error;
        EXPECT_EQ(kronivo::writeFileAtomically(dir.filePath(c.name), "new", {.sync = false}, &error), c.written)
            << error.toStdString();
        if (c.written)
            EXPECT_EQ(contentOf(dir.filePath(c.name)), "new");
        else
            EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file is left";
}

// A file written by parts (a stream over device(), then write()) is in
// place only on commit; the first failure a writer reports is the one kept,
// drops what was written and leaves the old file, and open() starts again.
TEST(AtomicFile, AFileWrittenByPartsKeepsItsFirstFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    put(path, "old", 0644);
    kronivo::AtomicFileReplacement file(path, {.ownerOnly = true, .sync = false});
    ASSERT_TRUE(file.open()) << file.errorString().toStdString();
    QDataStream(&file.device()) << quint8('n');
    ASSERT_TRUE(file.write(QStringLiteral("ใหม่")));
    EXPECT_FALSE(file.fail(QStringLiteral("the pages could not be laid out")));
    EXPECT_FALSE(file.fail(QStringLiteral("a later reason")));
    EXPECT_FALSE(file.write(QByteArray("more")));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorString(), "Cannot write " + path + ": the pages could not be laid out");
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});

    ASSERT_TRUE(file.open());
    EXPECT_FALSE(file.failed());
    QDataStream(&file.device()) << quint8('n');
    ASSERT_TRUE(file.write(QStringLiteral("ใหม่")));
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(contentOf(path), "n" + QStringLiteral("ใหม่").toUtf8());
    EXPECT_EQ(modeOf(path), 0600u);
}

// A writer that takes a file name (libzip, libxlsxwriter) writes to the
// temporary file, or puts a file of its own there; the target changes only
// on commit.
TEST(AtomicFile, AWriterByNameReplacesTheTargetOnlyOnCommit)
{
    struct Case {
        const char *name;
        bool writerSucceeds;     // else it gives up half-way and nothing is committed
        bool writerReplacesFile; // it writes a file of its own and renames it onto the temporary
        QByteArray expected;
    } const cases[] = {
        {"a written file replaces the old one", true, false, "new"},
        {"a file the writer put in place of the temporary replaces the old one", true, true, "new"},
        {"a failed write leaves the old file", false, false, "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("report.xlsx");
        put(path, "old", 0644);
        {
            kronivo::AtomicFileReplacement replacement(path, {.ownerOnly = true});
            ASSERT_TRUE(replacement.open()) << replacement.errorString().toStdString();
            const QString written = c.writerReplacesFile ? dir.filePath("writer.tmp") : replacement.temporaryPath();
            put(written, c.writerSucceeds ? "new" : "ne", 0644);
            if (c.writerReplacesFile) {
                ASSERT_EQ(std::rename(QFile::encodeName(written).constData(),
                                      QFile::encodeName(replacement.temporaryPath()).constData()),
                          0);
            }
            if (c.writerSucceeds) {
                EXPECT_TRUE(replacement.commit()) << replacement.errorString().toStdString();
            }
        }
        EXPECT_EQ(contentOf(path), c.expected);
        EXPECT_EQ(modeOf(path), c.writerSucceeds ? 0600u : 0644u) << "a committed file takes the mode asked for";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.xlsx"}) << "no temporary file left";
    }

    // The rename fails (a folder stands where the file should be).
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xlsx"));
    kronivo::AtomicFileReplacement replacement(dir.filePath("taken.xlsx"));
    ASSERT_TRUE(replacement.open());
    EXPECT_FALSE(replacement.commit());
    EXPECT_TRUE(replacement.errorString().contains("taken.xlsx")) << replacement.errorString().toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.xlsx")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

} // namespace
