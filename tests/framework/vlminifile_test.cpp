/*
 * Tests IniFile, which reads text with Windows-style rules: names are case-insensitive, values are
 * trimmed unless quoted, the first duplicate wins, and repeated sections merge. The typed readers
 * fall back to the given default on text they cannot parse. Writes are buffered until UpdateFile,
 * which rewrites only the affected lines, keeps comments, line endings and the file's encoding
 * (UTF-8 with or without a byte-order mark, or code page 874), and reports failures through
 * ErrorString. The invariant-text helpers write one fixed float and date format and also read
 * older locale forms.
 */
#include "framework/files/invarianttext.h"
#include "framework/files/vlminifile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One sample of each parsing rule: CRLF endings, comments, blanks around keys and values, outer
// quotes, a duplicate in another case, a line without '=', a padded section name and a second
// [general].
const char *const kWindowsStyle = "; leading comment\r\n"
                                  "[General]\r\n"
                                  "  ConnString = Provider=SQLite;Data Source=a.db  \r\n"
                                  "Quoted=\"  keeps blanks  \"\r\n"
                                  "Single='x'\r\n"
                                  "Unbalanced='x\r\n"
                                  "Inner=a 'b' c\r\n"
                                  "Empty=\r\n"
                                  "; Hidden=1\r\n"
                                  "Dup=first\r\n"
                                  "DUP=second\r\n"
                                  "no equals sign\r\n"
                                  "[ Spaced Name ]\r\n"
                                  "Key=1\r\n"
                                  "[general]\r\n"
                                  "Later=merged\r\n";

TEST(VLMIniFile, ReadsWithWindowsRules)
{
    IniFile ini;
    ini.SetText(QString::fromLatin1(kWindowsStyle));
    struct Row {
        const char *section;
        const char *key;
        std::optional<QString> value;
    };
    // Outer quotes are stripped only when both ends match, so the unbalanced value keeps its
    // quote. A commented-out line is no key under either spelling, and the later DUP line is
    // ignored.
    const Row rows[] = {
        {"GENERAL", "connstring", QString("Provider=SQLite;Data Source=a.db")},
        {"General", "Quoted", QString("  keeps blanks  ")},
        {"General", "Single", QString("x")},
        {"General", "Unbalanced", QString("'x")},
        {"General", "Inner", QString("a 'b' c")},
        {"General", "Empty", QString("")},
        {"General", "Hidden", std::nullopt},
        {"General", "; Hidden", std::nullopt},
        {"General", "dup", QString("first")},
        {"spaced name", "KEY", QString("1")},
        {"General", "Later", QString("merged")},
        {"Missing", "Key", std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.section) + "/" + r.key);
        EXPECT_EQ(ini.Value(r.section, r.key), r.value);
    }
    // Sections keep their first spelling with padding removed; the second [general] merges into
    // General instead of adding a section.
    EXPECT_EQ(ini.ReadSections(), QStringList({"General", "Spaced Name"}));
    // Keys appear once each in their first spelling, and the merged section's Later follows the
    // keys of the first part.
    EXPECT_EQ(ini.ReadSection("general"),
              QStringList({"ConnString", "Quoted", "Single", "Unbalanced", "Inner", "Empty", "Dup", "Later"}));
}

TEST(VLMIniFile, TypedReadsFallBackToTheDefaultOnBadText)
{
    IniFile ini;
    // "$1F" is hexadecimal, 31. 99999999999 overflows an int, and "12abc" has trailing text, so
    // both fall back to the default.
    ini.SetText("[S]\nInt=12\nHex=$1F\nBad=12abc\nHuge=99999999999\nFlt=2.5\nComma=2,5\nBool=1\nWhen=2024-03-05 08:07:00.000\n");
    EXPECT_EQ(ini.ReadInteger("S", "Int", -1), 12);
    EXPECT_EQ(ini.ReadInteger("S", "Hex", -1), 31);
    EXPECT_EQ(ini.ReadInteger("S", "Bad", -1), -1);
    EXPECT_EQ(ini.ReadInteger("S", "Huge", -1), -1);
    EXPECT_EQ(ini.ReadFloat("S", "Flt", 0), 2.5);
    EXPECT_EQ(ini.ReadFloat("S", "Comma", 0), 2.5) << "a decimal comma from a Windows locale";
    EXPECT_EQ(ini.ReadFloat("S", "Bad", -1), -1);
    EXPECT_TRUE(ini.ReadBool("S", "Bool", false));
    EXPECT_EQ(ini.ReadDateTime("S", "When", 0), zu::encodeDateTime(2024, 3, 5, 8, 7));
    EXPECT_EQ(ini.ReadDateTime("S", "Bad", -1), -1);
}

TEST(InvariantText, WritesOneFormAndReadsLegacyForms)
{
    EXPECT_EQ(kronivo::formatInvariantFloat(0.7783), "0.7783");
    // 0.1 + 0.2 is not exactly 0.3, so this exact round trip shows that formatting writes enough
    // digits to restore the double.
    EXPECT_EQ(kronivo::parseFloatText(kronivo::formatInvariantFloat(0.1 + 0.2)), 0.1 + 0.2);
    const TDateTime when = zu::encodeDateTime(2024, 3, 5, 8, 7, 9);
    EXPECT_EQ(kronivo::formatInvariantDateTime(when, kronivo::DateTimePart::DateTime), "2024-03-05 08:07:09.000");
    EXPECT_EQ(kronivo::formatInvariantDateTime(when, kronivo::DateTimePart::Date), "2024-03-05");
    EXPECT_EQ(kronivo::formatInvariantDateTime(when, kronivo::DateTimePart::Time), "08:07:09.000");
    struct Row {
        const char *text;
        kronivo::DateTimePart part;
        std::optional<TDateTime> value;
    };
    using P = kronivo::DateTimePart;
    // The short form is day/month/year. A year of 2567 is taken as Buddhist Era and reduced by 543
    // to 2024. A full date-time read as Date or Time keeps only that part.
    const Row rows[] = {
        {"2024-03-05 08:07:09.000", P::DateTime, when},
        {"5/3/2024 8:07:09", P::DateTime, when},
        {"5/3/2567 8:07:09", P::DateTime, when}, // Thai Buddhist year
        {"2024-03-05 08:07:09.000", P::Date, zu::encodeDate(2024, 3, 5)},
        {"08:07:09.000", P::Time, zu::encodeTime(8, 7, 9)},
        {"8:07", P::Time, zu::encodeTime(8, 7)},
        {"2024-03-05 08:07:09.000", P::Time, zu::encodeTime(8, 7, 9)},
        {"yesterday", P::DateTime, std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(kronivo::parseDateTimeText(r.text, r.part), r.value);
    }
}

TEST(VLMIniFile, WritesKeepCommentsAndReplaceTheFileAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("DB.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; edited by hand\n[General]\nconnString=old\n\n[Temp]\nDBDemo=x\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    IniFile ini(path, {.acceptLegacyCodepage = true, .secret = true});
    ASSERT_TRUE(ini.IsValid());
    // The section and key differ in case from the file, so the existing connString line is
    // rewritten under its own spelling.
    ini.WriteString("GENERAL", "ConnString", "new");
    ini.WriteInteger("General", "connStringEncrypted", 1);
    ini.WriteFloat("New", "Factor", 0.25);
    ASSERT_TRUE(ini.UpdateFile()) << ini.ErrorString().toStdString();
    namespace fs = std::filesystem;
    // The file was also readable by others, and the secret option leaves it readable and writable
    // by the owner only.
    EXPECT_EQ(fs::status(path.toStdString()).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "a secret file is readable by its owner only, also when it was readable by others";

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // New keys go after the last key of their section, before its blank line. The new section is
    // added at the end, after a blank line, with the float written in the invariant form.
    EXPECT_EQ(f.readAll(), QByteArray("; edited by hand\n[General]\nconnString=new\nconnStringEncrypted=1\n\n"
                                      "[Temp]\nDBDemo=x\n\n[New]\nFactor=0.25\n"));
    // The folder does not exist, so UpdateFile fails with a message rather than creating it.
    IniFile missingFolder(dir.filePath("nowhere/x.ini"));
    missingFolder.WriteString("a", "b", "c");
    EXPECT_FALSE(missingFolder.UpdateFile());
    EXPECT_FALSE(missingFolder.ErrorString().isEmpty());
}

TEST(VLMIniFile, ReadsThaiFromUtf8AndFromCodePage874)
{
    QTemporaryDir dir;
    const QByteArray cp874 = "[General]\nName=\xca\xc7\xd1\xca\xb4\xd5\n";
    const QByteArray utf8 = QString("[General]\nName=สวัสดี\n").toUtf8();
    // The same Thai name stored as code page 874, plain UTF-8 and UTF-8 with a byte-order mark
    // must read alike.
    for (const QByteArray &bytes : {cp874, utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        QFile f(dir.filePath("local.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(IniFile(f.fileName()).ReadString("general", "name", {}), "สวัสดี");
    }
}

// Rewriting a file changes the lines written and nothing else: a file kept
// by hand or by the Windows tools reads the same to them afterwards.
TEST(VLMIniFile, RewritingKeepsEveryOtherLineAndTheEncoding)
{
    const QByteArray thaiCp874 = "\xca\xc7\xd1\xca\xb4\xd5"; // "สวัสดี" in code page 874
    const QByteArray thaiUtf8 = QString("สวัสดี").toUtf8();
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray after;
    } const cases[] = {
        {"code page 874, CRLF, a comment after the header, blanks around '='",
         "; " + thaiCp874 + "\r\n[General] ; main database\r\n  ConnString = old  \r\nName=" + thaiCp874
             + "\r\n[general]\r\nLater=merged",
         "; " + thaiCp874 + "\r\n[General] ; main database\r\n  ConnString = " + thaiCp874 + "\r\nName=" + thaiCp874
             + "\r\nAdded=1\r\n[general]\r\nLater=merged\r\n\r\n[New]\r\nKey=v\r\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[General]\nConnString=old\n",
         "\xEF\xBB\xBF[General]\nConnString=" + thaiUtf8 + "\nAdded=1\n\n[New]\nKey=v\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("DB.ini");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        IniFile ini(path);
        // Only the first case has the second [general]; reading through it shows the two parts
        // merged.
        EXPECT_EQ(ini.ReadString("GENERAL", "Later", "-"), QString(c.before.contains("Later") ? "merged" : "-"));
        ini.WriteString("General", "connstring", "สวัสดี");
        ini.WriteInteger("General", "Added", 1);
        ini.WriteString("New", "Key", "v");
        ASSERT_TRUE(ini.UpdateFile()) << ini.ErrorString().toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.after);
        EXPECT_EQ(IniFile(path).ReadSections(), QStringList({"General", "New"})) << "no second [General]";
    }
}

TEST(VLMIniFile, ACharacterCodePage874CannotHoldLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("local.ini");
    const QByteArray cp874 = "[General]\nName=\xca\xc7\xd1\xca\xb4\xd5\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp874);
    }
    IniFile ini(path);
    // Japanese text has no code page 874 bytes, so UpdateFile fails, names the code page and
    // leaves the old bytes on disk.
    ini.WriteString("General", "Name", "日本");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(ini.ErrorString().contains("874")) << ini.ErrorString().toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cp874);
}

TEST(VLMIniFile, AFileThatCannotBeReadSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("DB.ini")); // unreadable as a file, also for root
    IniFile ini(dir.filePath("DB.ini"));
    EXPECT_FALSE(ini.IsValid());
    EXPECT_TRUE(ini.ErrorString().startsWith("Cannot read")) << ini.ErrorString().toStdString();
}

} // namespace
