/*
 * Tests reading a file up to a byte cap. A regular file within its cap is read whole, and an
 * absent path is reported as missing. A FIFO, a link to an endless device, a folder or a file one
 * byte over the cap is refused at once, with an error naming both the path and the reason.
 * RegularFile follows a symbolic link by default and refuses it when noFollow is set.
 */
#include "zu/files/zureadfile.h"

#include "support/hostilefiles.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using kronivo::FileReadStatus;
using kronivo::test::HostileFile;

// Writes the bytes to the path, replacing what was there. A failed ASSERT returns only from this
// helper, so the calling test goes on with whatever got written.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(ReadRegularFile, ReadsARegularFileWithinItsCapAndTellsAMissingOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    // Checked before the file is written, so missing() is tested on a path that does not exist
    // yet.
    EXPECT_TRUE(kronivo::readRegularFile(path, 16).missing());
    put(path, "[General]\n");
    // The ten bytes written exactly fill the cap of 10, so a file at its cap still reads whole.
    kronivo::FileReadResult read = kronivo::readRegularFile(path, 10);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.bytes, "[General]\n");
    // An empty file reads as ok with no bytes, not as missing.
    put(dir.filePath("empty"), "");
    read = kronivo::readRegularFile(dir.filePath("empty"), 10);
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.bytes.isEmpty());
}

// Each is refused at once, without waiting or reading on, naming the file.
TEST(ReadRegularFile, RefusesAtOnceWhatIsNoRegularFileOrLongerThanItsCap)
{
    // Each case gives a label for the trace, a function that makes the hostile entry at the path,
    // and the reason text the error must contain.
    struct Case {
        const char *name;
        std::function<void(const QString &)> make;
        const char *why;
    } const cases[] = {
        {"a FIFO", [](const QString &p) { kronivo::test::makeHostileFile(p, HostileFile::Fifo); }, "not a regular file"},
        {"a link to /dev/zero", [](const QString &p) { kronivo::test::makeHostileFile(p, HostileFile::EndlessDevice); },
         "not a regular file"},
        {"a folder", [](const QString &p) { kronivo::test::makeHostileFile(p, HostileFile::Folder); }, "a folder"},
        {"one byte over the cap", [](const QString &p) { put(p, QByteArray(1025, 'x')); }, "longer than 1 KiB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("DB.ini");
        c.make(path);
        kronivo::FileReadResult read;
        // returnsWithoutWaiting fails the case if the read blocks, as an open or read of a FIFO,
        // or an endless read of /dev/zero, would. With a cap of 1024, the 1025-byte file is one
        // over.
        ASSERT_TRUE(kronivo::test::returnsWithoutWaiting([&] { read = kronivo::readRegularFile(path, 1024); }, path));
        EXPECT_EQ(read.status, FileReadStatus::Refused);
        EXPECT_TRUE(read.bytes.isEmpty());
        EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QLatin1String(c.why))) << read.error.toStdString();
    }
}

TEST(ReadRegularFile, ALinkIsRefusedWhereLinksAreNotFollowed)
{
    QTemporaryDir dir;
    put(dir.filePath("plugin.so"), "ELF");
    ASSERT_TRUE(QFile::link(dir.filePath("plugin.so"), dir.filePath("link.so")));
    // Without options the link is followed to plugin.so, so it opens.
    EXPECT_TRUE(kronivo::RegularFile(dir.filePath("link.so"), 16).isOpen());
    kronivo::RegularFile linked(dir.filePath("link.so"), 16, {.noFollow = true});
    EXPECT_FALSE(linked.isOpen());
    EXPECT_TRUE(linked.error().contains("a symbolic link")) << linked.error().toStdString();
}

} // namespace
