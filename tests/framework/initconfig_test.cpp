// DB.ini and local.ini as files: what is stored, what is read back.
#include "framework/config/initconfig.h"
#include "framework/config/localconfig.h"
#include "framework/config/shippeddata.h"
#include "framework/config/simpleencrypt.h"
#include "framework/files/vlminifile.h"
#include "support/hostilefiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

using kronivo::test::HostileFile;
using kronivo::test::makeHostileFile;
using kronivo::test::returnsWithoutWaiting;

// Holds Thai characters in its file path, so its UTF-8 byte count is larger than its
// QString::size(). The length check on the enciphered value counts bytes, and the byte-exact
// comparison after the cipher is switched off shows that no character changed.
const QString kPlain = QStringLiteral("Provider=SQLite;Data Source=/srv/kronivo/ข้อมูล.sqlite");

// Each test gets its own empty QTemporaryDir, deleted with the fixture, so files written by one
// test never reach another; path() places any name inside it.
struct IniFolder : testing::Test {
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &text) const
    {
        QFile f(path(name));
        // A fatal assertion here only leaves this helper, not the calling test. A failed open is
        // still reported, and the test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as an empty array, so contains() checks on it come
        // out false instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Nothing is written first. A DB.ini that does not exist is expected to give empty strings and the
// cipher flag off, not an error.
TEST_F(IniFolder, MissingFileReadsDefaults)
{
    TVLMInitConfig config(path("DB.ini"));
    EXPECT_EQ(config.GetConnString(), "");
    EXPECT_FALSE(config.IsConnStringEncrypted());
    EXPECT_EQ(config.ReadLocalConnString(), "");
    EXPECT_EQ(config.ReadDBDemo(), "");
}

TEST_F(IniFolder, ReadsKeysWithoutRegardToCase)
{
    // Section and key names differ in case from what the other tests write. Lines end in CRLF, a
    // comment line comes first, and one value is in double quotes that the reader is expected to
    // drop.
    write("DB.ini", "; written by hand\r\n[general]\r\nCONNSTRING=Provider=SQLite;Data Source=a.db\r\n"
                    "localconnstring=\"Provider=SQLite;Data Source=cache.db\"\r\n[TEMP]\r\ndbdemo=demo\r\n");
    TVLMInitConfig config(path("DB.ini"));
    EXPECT_EQ(config.GetConnString(), "Provider=SQLite;Data Source=a.db");
    EXPECT_EQ(config.ReadLocalConnString(), "Provider=SQLite;Data Source=cache.db");
    EXPECT_EQ(config.ReadDBDemo(), "demo");
}

TEST_F(IniFolder, SwitchingTheCipherOnAndOffRestoresTheTextExactly)
{
    // The prepared strings in [Temp] go with the main one: none stays in the clear.
    const QString demo = QStringLiteral("Provider=SQLite;Data Source=demo.sqlite");
    // All four strings are stored in the clear first, so switching the flag on afterwards has to
    // re-store each of them enciphered.
    TVLMInitConfig config(path("DB.ini"));
    ASSERT_TRUE(config.SetConnString(kPlain));
    ASSERT_TRUE(config.WriteLocalConnString("local"));
    ASSERT_TRUE(config.WritePreparedConnString(TVLMInitConfig::kDBDemo, demo));
    ASSERT_TRUE(config.WritePreparedConnString(TVLMInitConfig::kDBBlank, kPlain));

    ASSERT_TRUE(config.SetConnStringEncrypted(true));
    const QString raw = config.ReadRawConnString();
    // Each UTF-8 byte becomes two hex digits. A Thai character is three bytes in UTF-8 and so adds
    // six digits, which is why the byte count, not size(), is doubled.
    EXPECT_EQ(raw.size(), 2 * kPlain.toUtf8().size());
    EXPECT_EQ(raw, raw.toUpper());
    EXPECT_EQ(raw, kronivo::encryptConnString(kPlain));
    EXPECT_EQ(config.GetConnString(), kPlain);
    // The getters decipher, so only the file itself shows how things are stored. Every plain
    // string written here contains "Data Source", so its absence means none is left readable; the
    // file is printed if the check fails.
    EXPECT_FALSE(read("DB.ini").contains("Data Source")) << read("DB.ini").toStdString();
    EXPECT_EQ(config.ReadDBDemo(), demo);
    EXPECT_EQ(config.ReadDBBlank(), kPlain);
    // Written while the flag is on, a prepared string is stored enciphered too.
    ASSERT_TRUE(config.WritePreparedConnString(TVLMInitConfig::kDBInitial, demo));
    EXPECT_FALSE(read("DB.ini").contains("Data Source")) << read("DB.ini").toStdString();
    EXPECT_EQ(config.ReadDBInitial(), demo);

    ASSERT_TRUE(config.SetConnStringEncrypted(false));
    // Compared as UTF-8 bytes, so the round trip must restore the Thai characters exactly.
    EXPECT_EQ(config.ReadRawConnString().toUtf8(), kPlain.toUtf8());
    EXPECT_FALSE(config.IsConnStringEncrypted());
    EXPECT_EQ(config.ReadLocalConnString(), "local");
    // Switching off writes the prepared string back as plain text, not only reads it that way.
    EXPECT_TRUE(read("DB.ini").contains("DBDemo=" + demo.toUtf8())) << read("DB.ini").toStdString();
    EXPECT_EQ(config.ReadDBInitial(), demo);
}

TEST_F(IniFolder, APreparedStringLeftInTheClearBesideAnEncipheredOneStillReads)
{
    // As DB.ini files were written before [Temp] followed the flag.
    const QString demo = QStringLiteral("Provider=SQLite;Data Source=demo.sqlite");
    // Built by hand to get a mixed file: flag on, main string enciphered, DBDemo in the clear.
    write("DB.ini", ("[General]\nconnStringEncrypted=1\nconnString=" + kronivo::encryptConnString(kPlain)
                     + "\n[Temp]\nDBDemo=" + demo + "\n")
                        .toUtf8());
    TVLMInitConfig config(path("DB.ini"));
    EXPECT_EQ(config.ReadDBDemo(), demo);
    // Each toggle re-stores the strings. The clear DBDemo must survive being read beside an
    // enciphered string and must end up enciphered once the flag is back on.
    ASSERT_TRUE(config.SetConnStringEncrypted(false));
    EXPECT_EQ(config.ReadDBDemo(), demo);
    ASSERT_TRUE(config.SetConnStringEncrypted(true));
    EXPECT_FALSE(read("DB.ini").contains("Data Source"));
    EXPECT_EQ(config.ReadDBDemo(), demo);
}

TEST_F(IniFolder, EncipheredStringsAsOtherProgramsWriteThem)
{
    const QString hex = kronivo::encryptConnString("AB;C");
    // One rule per row. Hex digits in either case are deciphered, and any flag other than "0"
    // means enciphered. A "0" flag returns the stored text as it stands, and text that is not hex,
    // or nothing, reads as empty.
    const struct {
        const char *name;
        QString stored;
        QString flag;
        QString expected;
    } rows[] = {
        {"upper case", hex, "1", "AB;C"},
        {"lower case", hex.toLower(), "1", "AB;C"},
        {"any non-zero flag", hex, "2", "AB;C"},
        {"flag off reads plain", hex, "0", hex},
        {"not hexadecimal", "Provider=SQLite", "1", ""},
        {"empty", "", "1", ""},
    };
    for (const auto &row : rows) {
        // Here the flag comes after the string, so reading must not depend on key order; each row
        // overwrites the whole file.
        write("DB.ini", ("[General]\nconnString=" + row.stored + "\nconnStringEncrypted=" + row.flag + "\n").toUtf8());
        // A new config per row, so nothing read for one row carries into the next.
        TVLMInitConfig config(path("DB.ini"));
        EXPECT_EQ(config.GetConnString(), row.expected) << row.name;
    }
}

TEST_F(IniFolder, OddLengthHexGetsALeadingZero)
{
    // A first byte below 0x10 written without its leading zero.
    const QString hex = kronivo::encryptConnString("HA"); // 'H' + 'q' + 73 = 0x102 -> "02"
    ASSERT_TRUE(hex.startsWith("02")) << hex.toStdString();
    // mid(1) drops the leading '0', leaving an odd number of digits. Padding one zero back on the
    // left gives "02..." again, and so "HA".
    write("DB.ini", ("[General]\nconnStringEncrypted=1\nconnString=" + hex.mid(1) + "\n").toUtf8());
    TVLMInitConfig config(path("DB.ini"));
    EXPECT_EQ(config.GetConnString(), "HA");
}

TEST_F(IniFolder, WritesAreAtomicPrivateAndKeepOtherEntries)
{
    write("DB.ini", "[General]\nconnString=old\n[Temp]\nDBBlank=blank\n[Other]\nKept=yes\n");
    // Starting from owner read-write plus other-read means the 0600 checked after the write comes
    // from the write itself, not from a mode the file already had.
    QFile::setPermissions(path("DB.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    TVLMInitConfig config(path("DB.ini"));
    ASSERT_TRUE(config.SetConnString("Provider=PostgreSQL;Password=secret"));
    struct stat info {};
    // The stat mode also holds file-type bits; masking with 0777 keeps only the permission bits.
    ASSERT_EQ(::stat(QFile::encodeName(path("DB.ini")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // [Temp] and the unknown [Other] section must survive a rewrite of [General].
    EXPECT_EQ(config.ReadDBBlank(), "blank");
    EXPECT_TRUE(read("DB.ini").contains("Kept=yes"));
    // Only DB.ini may remain in the folder: no temporary or backup file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"DB.ini"});
}

TEST_F(IniFolder, UnwritableFileAnswersFalseWithAReason)
{
    // The parent folder is never created, so the write has to fail and leave a reason in
    // lastError().
    TVLMInitConfig config(path("missing-folder/DB.ini"));
    EXPECT_FALSE(config.SetConnString("x"));
    EXPECT_FALSE(config.lastError().isEmpty());
}

// A scheduled run starts in another folder than a desktop start: a relative
// database file is found beside DB.ini in both.
TEST_F(IniFolder, ARelativeDatabaseFileIsFoundBesideDBIni)
{
    // Another key follows the relative Data Source, so only that one value may be rewritten and
    // the rest of the string kept.
    write("DB.ini", "[General]\nconnString=Provider=SQLite;Data Source=data/kronivo.sqlite;Mode=Read\n");
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    // With the working directory moved to an unrelated folder, a path resolved against the working
    // directory would land in the wrong place.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QString error;
    const QString opened = TVLMInitConfig(path("DB.ini")).GetConnStringToOpen(&error);
    // Restored straight after the one call and before any check, so the rest of the test runs in
    // the starting folder.
    QDir::setCurrent(before);
    // Only the Data Source value becomes absolute, resolved against DB.ini's folder.
    // "data/kronivo.sqlite" turns into that folder's data/kronivo.sqlite, and ";Mode=Read" stays.
    EXPECT_EQ(opened, "Provider=SQLite;Data Source=" + path("data/kronivo.sqlite") + ";Mode=Read");
    // A fresh config reads the file again, which shows the absolute path was not written back.
    EXPECT_EQ(TVLMInitConfig(path("DB.ini")).GetConnString(), "Provider=SQLite;Data Source=data/kronivo.sqlite;Mode=Read")
        << "the stored string is not changed";
}

TEST_F(IniFolder, WhyThereIsNoConnectionToOpen)
{
    // Each case leaves DB.ini with nothing to open and names a phrase the error text must contain.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *message;
    } const cases[] = {
        {"missing", [] {}, "does not exist"},
        {"unreadable", [&] { ASSERT_TRUE(QDir(dir.path()).mkdir("DB.ini")); }, "Cannot read"},
        {"empty", [&] { write("DB.ini", "[General]\nconnString=\n"); }, "names no database"},
        // Refused at once, without reading it all: a settings file is small.
        {"far longer than a settings file",
         [&] { write("DB.ini", "[General]\nconnString=" + kPlain.toUtf8() + "\n" + QByteArray(2 * kMaxIniFileBytes, ';')); },
         "longer than"},
        // Refused at once: nothing but a regular file is read as settings.
        {"endless", [&] { makeHostileFile(path("DB.ini"), HostileFile::EndlessDevice); }, "not a regular file"},
        {"a FIFO no one writes", [&] { makeHostileFile(path("DB.ini"), HostileFile::Fifo); }, "not a regular file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals are needed: an earlier case may have left a plain file, a FIFO or a folder
        // at the path, and QFile::remove does not delete a folder.
        QFile::remove(path("DB.ini"));
        QDir(path("DB.ini")).removeRecursively();
        // arrange runs inside a lambda, so an ASSERT in it only ends the lambda; a failed setup
        // then shows up as a wrong error text.
        c.arrange();
        QString error;
        QString opened;
        ASSERT_TRUE(
            returnsWithoutWaiting([&] { opened = TVLMInitConfig(path("DB.ini")).GetConnStringToOpen(&error); }, path("DB.ini")));
        // Whatever the reason, no connection string comes back; only the error text differs.
        EXPECT_EQ(opened, "");
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
}

// The report folder is looked for as if local.ini named none, and the reason kept.
TEST_F(IniFolder, ALocalIniThatIsAFifoIsRefusedAtOnce)
{
    makeHostileFile(path("local.ini"), HostileFile::Fifo);
    TVLMLocalConfig config(path("local.ini"));
    // Load() is expected to return rather than wait on the FIFO, and ReadError() to name the
    // refused file.
    ASSERT_TRUE(returnsWithoutWaiting([&] { config.Load(); }, path("local.ini")));
    EXPECT_TRUE(config.ReadError().contains(path("local.ini"))) << config.ReadError().toStdString();
    TVLMLocalConfig missing(path("missing.ini"));
    missing.Load();
    // A local.ini that does not exist is normal and leaves no error.
    EXPECT_TRUE(missing.ReadError().isEmpty());
    // Equal candidate lists show that the refused FIFO is treated the same as an absent local.ini.
    EXPECT_EQ(config.ReportPathCandidates(), missing.ReportPathCandidates());
}

TEST_F(IniFolder, DataFolderAndProcessObjectsFollowKronivoHome)
{
    // Set for the whole process. dataFolder(), the global DB.ini config and the default report
    // path are all expected to resolve under it.
    qputenv("KRONIVO_HOME", dir.path().toUtf8());
    EXPECT_EQ(kronivo::dataFolder(), dir.path());
    EXPECT_EQ(GetVLMInitConfig().FileName(), path("DB.ini"));
    EXPECT_EQ(TVLMLocalConfig::DefaultReportPath(), path("Report"));
}

TEST_F(IniFolder, LocalConfigReportPath)
{
    TVLMLocalConfig missing(path("local.ini"));
    // Save() refuses until Load() has run, even though the file does not exist yet.
    EXPECT_FALSE(missing.Save()) << "saved before loading";
    EXPECT_TRUE(missing.Load());
    // With no file, Load() still succeeds and gives a default report folder, written with forward
    // slashes only.
    EXPECT_FALSE(missing.GetReportPath().isEmpty());
    EXPECT_FALSE(missing.GetReportPath().contains(u'\\'));

    // Lower-case section and key names are expected to read the same as the usual spelling.
    write("local.ini", "[general]\nreportpath=/srv/reports\n");
    TVLMLocalConfig config(path("local.ini"));
    ASSERT_TRUE(config.Load());
    EXPECT_EQ(config.GetReportPath(), "/srv/reports");
    config.SetReportPath("/srv/other");
    ASSERT_TRUE(config.Save());
    // A second object reads the file, which shows that Save() wrote it rather than only changing
    // the first object.
    TVLMLocalConfig again(path("local.ini"));
    again.Load();
    EXPECT_EQ(again.GetReportPath(), "/srv/other");
}

// A home that names no report folder and has none of its own used to send
// every report to "<home>/Report", which nothing creates.
TEST_F(IniFolder, ReportFolderFoundWhereverTheProgramRuns)
{
    // Each case builds a home with a local.ini and some folders, and names where the report folder
    // should be found.
    struct Case {
        const char *name;
        QByteArray localIni;
        QStringList folders; // made in the home
        QString expected;    // relative to the home; empty: the shipped folder
    } const cases[] = {
        {"ReportPath relative to the home", "[General]\nReportPath=layouts\n", {"layouts", "Report"}, "layouts"},
        {"the home's own Report", "", {"Report"}, "Report"},
        {"neither: the shipped one", "", {}, ""},
    };
    // Whether a shipped folder exists depends on where the test program is installed, so it is
    // looked up once and the last case checks whichever outcome applies.
    const QString shipped = kronivo::findShippedData("Report");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        for (const QString &folder : c.folders)
            ASSERT_TRUE(QDir(home.path()).mkpath(folder));
        QFile ini(home.filePath("local.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.localIni);
        ini.close();
        TVLMLocalConfig config(ini.fileName());
        config.Load();
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(config.GetReportPath(), home.filePath(c.expected));
        } else if (shipped.isEmpty()) {
            // No folder anywhere: every place looked at is named.
            EXPECT_EQ(config.GetReportPath(), home.filePath("Report"));
            EXPECT_EQ(config.ReportPathCandidates(),
                      QStringList{home.filePath("Report")} + kronivo::shippedDataCandidates("Report"));
        } else {
            EXPECT_EQ(config.GetReportPath(), shipped);
        }
    }
}

TEST(ShippedData, BesideTheProgramElseTheInstalledDataFolder)
{
    QTemporaryDir prefix;
    // Only the prefix is created, never bin, so the lookup must work from a bin path that does not
    // exist.
    const QString bin = prefix.filePath("bin");
    EXPECT_EQ(kronivo::findShippedData("Report", bin), "");
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/kronivo/Report"));
    // With only share/kronivo/Report under the prefix, the installed data folder is found from the
    // sibling bin.
    EXPECT_EQ(kronivo::findShippedData("Report", bin), prefix.filePath("share/kronivo/Report"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin/Report"));
    // Once bin/Report exists too, the folder beside the program takes precedence.
    EXPECT_EQ(kronivo::findShippedData("Report", bin), prefix.filePath("bin/Report"));
}

} // namespace
