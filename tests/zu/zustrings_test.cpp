/*
 * Checks the zu string helpers against tables of inputs and expected outputs, including empty and
 * malformed ones. It then checks BuildFileList's wildcard matching and attribute filtering in a
 * temporary folder. Last, it checks that the program's version info carries the values defined by
 * the build.
 */
#include "zu/files/zufileutils.h"
#include "zu/values/zustrings.h"

#include "kronivo_version.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ZuStrings, HexToStr)
{
    struct Row {
        const char *hex;
        QByteArray bytes;
    };
    // A non-hex digit or a trailing space gives an empty array, while an odd digit count is read
    // as if led by a zero, so 414 gives the bytes 04 and 14.
    const Row rows[] = {
        {"", QByteArray()},
        {"414", QByteArray("\x04\x14", 2)},
        {"4G", QByteArray()},
        {"0aFf", QByteArray("\x0a\xff", 2)},
        {"00", QByteArray("\x00", 1)},
        {"4142 ", QByteArray()},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.hex);
        EXPECT_EQ(zu::HexToStr(QString::fromLatin1(r.hex)), r.bytes);
    }
}

TEST(ZuStrings, SplittingAndJoining)
{
    // SplitFirst returns the text before the first separator and leaves the rest in its argument.
    // With no separator left, it returns the whole text and empties it.
    QString text = "a,b";
    EXPECT_EQ(zu::SplitFirst(text, ','), "a");
    EXPECT_EQ(text, "b");
    EXPECT_EQ(zu::SplitFirst(text, ','), "b");
    EXPECT_EQ(text, "");

    struct Row {
        const char *text;
        QStringList parts;
    };
    // A trailing separator adds no empty part, but two separators in a row do, so a lone separator
    // gives one empty part.
    const Row rows[] = {
        {"a;b;", {"a", "b"}},
        {"", {}},
        {"a;;b", {"a", "", "b"}},
        {";", {""}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(zu::StrToStrings(QString::fromLatin1(r.text), ';'), r.parts);
    }
    // The third argument decides whether empty entries keep their place between separators.
    EXPECT_EQ(zu::JoinStrings({"a", "", "b"}, ", ", false), "a, b");
    EXPECT_EQ(zu::JoinStrings({"a", "", "b"}, ", ", true), "a, , b");
    EXPECT_EQ(zu::JoinStrings({}, ",", true), "");
    EXPECT_EQ(zu::KeepChars(u"12-ab:CD", u"0123456789ABCDEF"), "12CD");
    EXPECT_EQ(zu::LeftStr("abcdef", 2), "ab");
    EXPECT_EQ(zu::RightStr("abcdef", 10), "abcdef");
}

TEST(ZuFileUtils, BuildFileListInNameOrder)
{
    QTemporaryDir dir;
    // The hidden file and the d.so folder are what faNormal must drop, and c.txt fails the
    // pattern. faAnyFile keeps four: a.so, b.so, .hidden.so and d.so.
    for (const char *name : {"b.so", "a.so", ".hidden.so", "c.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir("d.so");
    // BuildFileList appends to the list rather than replacing it, sorted by name.
    QStringList list{"kept"};
    EXPECT_TRUE(zu::BuildFileList(dir.filePath("*.so"), zu::faNormal, list));
    EXPECT_EQ(list, QStringList({"kept", "a.so", "b.so"}));
    list.clear();
    EXPECT_TRUE(zu::BuildFileList(dir.filePath("*.so"), zu::faAnyFile, list));
    EXPECT_EQ(list.size(), 4);
    // A pattern matching nothing returns false.
    EXPECT_FALSE(zu::BuildFileList(dir.filePath("*.dll"), zu::faAnyFile, list));
}

TEST(ZuFileVersionInfo, ComesFromTheBuild)
{
    // The description is passed in, while both version checks compare against the build macro.
    const auto info = TZuFileVersionInfo::ForThisProgram("Kronivo - Reception");
    EXPECT_EQ(info.GetFileVersion(), QStringLiteral(KRONIVO_FILE_VERSION_STRING));
    EXPECT_EQ(info.StringValue("FileVersion"), KRONIVO_FILE_VERSION_STRING);
    EXPECT_EQ(info.StringValue("FileDescription"), "Kronivo - Reception");
    EXPECT_FALSE(info.GetFlags().preRelease);
}

} // namespace
