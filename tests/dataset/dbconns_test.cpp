// The connection module over DB.ini: the default on a fresh installation,
// damaged strings, and connecting to both databases.
#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "framework/config/simpleencrypt.h"
#include "support/testdatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder as KRONIVO_HOME. DB.ini and the default demo database
// are then looked for there, and iniPath is the file the config reads.
struct DbConnsFolder : testing::Test {
    QTemporaryDir home;
    QString iniPath;
    void SetUp() override
    {
        // Set before the test body builds any TVLMInitConfig or TDMDBConns. The variable is
        // process-wide, so every SetUp overwrites the value left by the previous test.
        qputenv("KRONIVO_HOME", home.path().toUtf8());
        iniPath = home.filePath("DB.ini");
    }
    // Replaces DB.ini with the given text. An ASSERT failure here only returns from this helper,
    // while the test itself goes on.
    void writeIni(const QByteArray &text)
    {
        QFile f(iniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(DbConnsFolder, FreshInstallationGetsTheEmbeddedSQLiteDefaultWhenItExists)
{
    const QString defaultFile = QDir(home.path()).filePath("kronivo-demo.sqlite");
    ASSERT_TRUE(
        kronivo::Database::open(kronivo::ConnectionString::forSQLite(defaultFile), kronivo::Database::OpenMode::CreateIfMissing)
            .isOpen());
    for (const char *flag : {"0", "1"}) {
        writeIni(QByteArray("[General]\nconnStringEncrypted=") + flag + "\n");
        TVLMInitConfig config(iniPath);
        TDMDBConns conns(config);
        const QString expected = "Provider=SQLite;Data Source=" + defaultFile;
        EXPECT_FALSE(conns.NoDatabaseConfigured());
        EXPECT_EQ(conns.ConnectionString(), expected) << flag;
        EXPECT_EQ(config.GetConnString(), expected) << flag;
        // The raw stored text differs from the plain string exactly when the flag is "1", which
        // shows the default was written enciphered.
        EXPECT_EQ(config.ReadRawConnString() != expected, QByteArray(flag) == "1") << "stored enciphered: " << flag;
        // The path in the connection string must use forward slashes only.
        EXPECT_FALSE(conns.ConnectionString().contains(u'\\'));
        const TDMDBConns::ConnectResult result = conns.Connect();
        EXPECT_TRUE(result.ok) << result.detail.toStdString();
    }
}

// An empty home: no DB.ini pointing at nothing, and the failure says how to
// make a database.
TEST_F(DbConnsFolder, EmptyHomeWritesNothingAndSaysHowToMakeADatabase)
{
    // Covers both a missing DB.ini and one without a string. Neither may be created or rewritten,
    // and no demo database may appear.
    for (const bool iniExists : {false, true}) {
        SCOPED_TRACE(iniExists ? "DB.ini without a string" : "no DB.ini");
        QFile::remove(iniPath);
        if (iniExists)
            writeIni("[General]\nconnStringEncrypted=0\n");
        const QByteArray before = iniExists ? QByteArray("[General]\nconnStringEncrypted=0\n") : QByteArray();
        TVLMInitConfig config(iniPath);
        TDMDBConns conns(config);
        EXPECT_TRUE(conns.NoDatabaseConfigured());
        // Connect and Reconnect must fail in the same way, with the fixed message and a detail
        // explaining how to create a database for this home.
        for (const TDMDBConns::ConnectResult &result : {conns.Connect(), conns.Reconnect()}) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message, "Database Connection Error : Please check ConnectionString");
            EXPECT_TRUE(result.detail.contains("No database is configured")) << result.detail.toStdString();
            EXPECT_TRUE(result.detail.contains("kronivo-db demo --home " + home.path())) << result.detail.toStdString();
            // The text shown to the user ends with the detail, so the detail comes after the
            // message.
            EXPECT_TRUE(result.userText().endsWith(result.detail));
        }
        EXPECT_EQ(QFile::exists(iniPath), iniExists);
        QFile ini(iniPath);
        if (iniExists && ini.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(ini.readAll(), before) << "DB.ini unchanged";
        }
        EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath("kronivo-demo.sqlite")));
    }
}

// A server that cannot be reached: the reason names the server, never the password.
TEST_F(DbConnsFolder, AnUnreachableServerIsNamedWithoutItsPassword)
{
    // The string points at port 1 on the loopback address so that Connect fails. The error text
    // must keep Host and Port but must not contain the Password value.
    writeIni("[General]\nconnString=Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=kronivo;User ID=clerk;"
             "Password=topsecret\n");
    TVLMInitConfig config(iniPath);
    TDMDBConns conns(config);
    const TDMDBConns::ConnectResult result = conns.Connect();
    ASSERT_FALSE(result.ok);
    EXPECT_TRUE(result.userText().contains("Host=127.0.0.1")) << result.userText().toStdString();
    EXPECT_TRUE(result.userText().contains("Port=1")) << result.userText().toStdString();
    EXPECT_FALSE(result.userText().contains("topsecret")) << result.userText().toStdString();
}

TEST_F(DbConnsFolder, DamagedEncipheredStringFailsWithTheStartUpMessageAndIsKept)
{
    // The flag says enciphered but the stored text is plain. Deciphering then yields an empty
    // ConnectionString, Connect fails with the start-up message, and the raw text is left in the
    // file untouched.
    writeIni("[General]\nconnStringEncrypted=1\nconnString=Provider=SQLite;Data Source=x.db\n");
    TVLMInitConfig config(iniPath);
    TDMDBConns conns(config);
    EXPECT_TRUE(conns.ConnectionString().isEmpty());
    const TDMDBConns::ConnectResult result = conns.Connect();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Database Connection Error : Please check ConnectionString");
    EXPECT_EQ(config.ReadRawConnString(), "Provider=SQLite;Data Source=x.db");
}

// Not a fresh installation: nothing is written and nothing else is opened.
TEST_F(DbConnsFolder, AnUnreadableDBIniFailsTheConnectionAndSaysWhy)
{
    // A folder named DB.ini makes the file unreadable. This must be reported as "Cannot read"
    // rather than treated as a fresh installation: no demo database is made and the folder stays
    // as it is.
    ASSERT_TRUE(QDir(home.path()).mkdir("DB.ini"));
    TVLMInitConfig config(iniPath);
    TDMDBConns conns(config);
    const TDMDBConns::ConnectResult result = conns.Connect();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Database Connection Error : Please check ConnectionString");
    EXPECT_TRUE(result.detail.contains("Cannot read")) << result.detail.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath("kronivo-demo.sqlite")));
    EXPECT_TRUE(QFileInfo(iniPath).isDir());
}

// A relative Data Source must resolve against the folder holding DB.ini, not the current
// directory. The working directory is moved elsewhere so the two give different files, and it is
// put back straight after Connect.
TEST_F(DbConnsFolder, ARelativeDatabaseFileIsTheOneBesideDBIni)
{
    writeIni("[General]\nconnString=Provider=SQLite;Data Source=site.sqlite\n");
    ASSERT_TRUE(kronivo::Database::open(kronivo::ConnectionString::forSQLite(home.filePath("site.sqlite")),
                                        kronivo::Database::OpenMode::CreateIfMissing)
                    .isOpen());
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    TVLMInitConfig config(iniPath);
    TDMDBConns conns(config);
    const TDMDBConns::ConnectResult result = conns.Connect();
    QDir::setCurrent(before);
    EXPECT_TRUE(result.ok) << result.detail.toStdString();
    EXPECT_EQ(conns.ConnectionString(), "Provider=SQLite;Data Source=" + home.filePath("site.sqlite"));
    // Nothing may be created in the working directory that was active during Connect.
    EXPECT_FALSE(QFile::exists(QDir(elsewhere.path()).filePath("site.sqlite")));
}

// Building TDMDBConns registers its session as the global VLM session. Destroying it must clear
// the registration back to nullptr.
TEST_F(DbConnsFolder, SessionIsRegisteredForTheModulesLifetime)
{
    TVLMInitConfig config(iniPath);
    {
        TDMDBConns conns(config);
        EXPECT_EQ(GetVLMSession(), &conns.Session());
        // Not connected: the login reports the connection, not the user.
        EXPECT_EQ(conns.Session().Login("Admin", "x"), lrConnectionFailed);
    }
    EXPECT_EQ(GetVLMSession(), nullptr);
}

// Runs once per backend, instantiated by KRONIVO_INSTANTIATE_BACKENDS below.
class DbConnsBackend : public kronivo::test::BackendTest {};

TEST_P(DbConnsBackend, ConnectsThroughAnEncipheredDBIni)
{
    QTemporaryDir home;
    TVLMInitConfig config(home.filePath("DB.ini"));
    // The flag is set before the string is stored, so the string is written enciphered. The raw
    // file is then checked to hold no "Provider" text.
    ASSERT_TRUE(config.SetConnStringEncrypted(true));
    ASSERT_TRUE(config.SetConnString(testDatabase().connectionText()));
    QFile raw(config.FileName());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("Provider"));

    TDMDBConns conns(config);
    const TDMDBConns::ConnectResult result = conns.Connect();
    ASSERT_TRUE(result.ok) << result.detail.toStdString();
    EXPECT_EQ(conns.connMain().dialect(), dialect());
    // The test database has no VLM_USER table, so a login reports a connection failure rather than
    // a wrong name.
    EXPECT_EQ(conns.Session().Login("Admin", "x"), lrConnectionFailed) << "no VLM_USER in an empty database";
}

KRONIVO_INSTANTIATE_BACKENDS(DbConnsBackend);

} // namespace
