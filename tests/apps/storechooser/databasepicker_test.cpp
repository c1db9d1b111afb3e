// The database picker over a DB.ini with the three prepared databases:
// opened on the one in use, nothing written until Ok, the chosen string
// written as the file's encryption flag says, and a missing prepared string
// refused.
#include "storechooser/frmmain.h"
#include "storechooser/storechooserprogram.h"

#include "dataset/connection/database.h"
#include "dbprep/dbini.h"
#include "dbprep/preparation.h"
#include "framework/config/initconfig.h"
#include "ui/prompts/scriptedprompts.h"

#include "programstart.h"
#include "support/hostilefiles.h"
#include "support/readonlyfolder.h"
#include "support/screenshot.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace kronivo;

// Each test gets a new temporary home holding DB.ini, a config over that file, and prompts
// answered from a queued script.
class DatabasePicker : public ::testing::Test {
protected:
    // old.sqlite is none of the three prepared databases, so by default the database in use
    // matches no choice.
    void SetUp() override { writeIniNaming(QStringLiteral("Provider=SQLite;Data Source=old.sqlite")); }
    // DB.ini with the three prepared databases and `main` in use.
    void writeIniNaming(const QString &main)
    {
        // connStringEncrypted=0 keeps connString as plain text, which is how the cases compare it
        // later.
        writeIni(QStringLiteral("[General]\nconnString=%1\nconnStringEncrypted=0\n"
                                "[Temp]\nDBBlank=Provider=SQLite;Data Source=blank.sqlite\n"
                                "DBInitial=Provider=SQLite;Data Source=initial.sqlite\nDBDemo=Provider=SQLite;Data "
                                "Source=demo.sqlite\n")
                     .arg(main));
    }
    void writeIni(const QString &text)
    {
        QFile file(home.filePath(QStringLiteral("DB.ini")));
        // Truncate makes each write replace the whole previous file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        // A new config is built over each file written, replacing the one built before. Windows
        // built afterwards read the new contents.
        config = std::make_unique<TVLMInitConfig>(file.fileName());
    }

    QTemporaryDir home;
    ScopedScriptedPrompts prompts;
    std::unique_ptr<TVLMInitConfig> config;
};

TEST_F(DatabasePicker, OpensOnTheDatabaseInUseAndOkAloneChangesNothing)
{
    // shown is the combo index expected on opening; -1 means no prepared database matches.
    struct Case {
        const char *name;
        QString main;
        int shown;
    } const cases[] = {
        {"blank", QStringLiteral("Provider=SQLite;Data Source=blank.sqlite"), TfrmMain::dbBlank},
        {"initial, names in other letters", QStringLiteral("provider=SQLite;DATA SOURCE=initial.sqlite"), TfrmMain::dbInitial},
        {"demo by its full path", QStringLiteral("Provider=SQLite;Data Source=%1").arg(home.filePath("demo.sqlite")),
         TfrmMain::dbDemo},
        {"another database", QStringLiteral("Provider=SQLite;Data Source=old.sqlite"), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // DB.ini and config are rewritten for each case, and the window is built after that, over
        // the new config.
        writeIniNaming(c.main);
        TfrmMain window(*config);
        window.show();
        EXPECT_EQ(window.cmboDatabasetype->currentIndex(), c.shown);
        if (c.shown == TfrmMain::dbDemo) {
            EXPECT_EQ(window.lbInfo->text(), QStringLiteral("ไม่สามารถใช้งานจริง"));
            // The end of the description text is checked exactly, including the trailing space.
            EXPECT_TRUE(window.memoDescription->toPlainText().endsWith(QStringLiteral("และส่วนอื่นๆๆ ")));
            EXPECT_TRUE(test::saveScreenshot(&window, QStringLiteral("storechooser.png")));
        }
        if (c.shown < 0) {
            EXPECT_TRUE(test::saveScreenshot(&window, QStringLiteral("storechooser-other.png")));
        }
        // Ok is pressed without any change, so the comparison below requires the connection string
        // to come back exactly as written. That includes the odd letter case, and with -1 no
        // database may be picked.
        window.btnOk->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(config->GetConnString(), c.main);
    }
}

TEST_F(DatabasePicker, WritesTheChoiceOnlyOnOk)
{
    TfrmMain window(*config);
    window.show();
    // Changing the index updates the info label at once but writes nothing.
    window.cmboDatabasetype->setCurrentIndex(TfrmMain::dbInitial);
    EXPECT_EQ(window.lbInfo->text(), QStringLiteral("สามารถใช้งานจริง"));
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=SQLite;Data Source=old.sqlite")) << "not before Ok";
    window.close();
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=SQLite;Data Source=old.sqlite")) << "closing writes nothing";

    // This second window is never shown. btnOkClick is called directly, not through the button.
    TfrmMain again(*config);
    again.cmboDatabasetype->setCurrentIndex(TfrmMain::dbInitial);
    again.btnOkClick();
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=SQLite;Data Source=initial.sqlite"));
}

// DB.ini in a home on a read-only file system: Ok says so and the window
// stays with the choice, the file as it was.
TEST_F(DatabasePicker, AChoiceInAReadOnlyHomeNamesTheReadOnlyFileSystem)
{
    TfrmMain window(*config);
    window.show();
    window.cmboDatabasetype->setCurrentIndex(TfrmMain::dbInitial);
    {
        // Only the Ok click happens while the home is read-only. A home that cannot be mounted
        // skips the test.
        test::ReadOnlyFolder readOnly(home.path());
        if (!readOnly.mounted())
            GTEST_SKIP() << "no read-only home here: " << readOnly.why().toStdString();
        window.btnOk->click();
    }
    // Exactly one prompt is expected: the error from the write.
    ASSERT_EQ(prompts->asked().size(), 1);
    // The text is "Cannot write", the full file name, then the system's reason.
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Cannot write %1: Read-only file system").arg(config->FileName()));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.cmboDatabasetype->currentIndex(), TfrmMain::dbInitial);
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=SQLite;Data Source=old.sqlite"));
}

TEST_F(DatabasePicker, KeepsTheEncryptionFlagTrue)
{
    // The flag is switched on in the file before the window reads it.
    ASSERT_TRUE(config->SetConnStringEncrypted(true));
    TfrmMain window(*config);
    window.cmboDatabasetype->setCurrentIndex(TfrmMain::dbDemo);
    window.btnOkClick();
    EXPECT_TRUE(config->IsConnStringEncrypted());
    // The raw stored text differs from the plain string, yet GetConnString gives the plain string
    // back, so the choice was written enciphered.
    EXPECT_NE(config->ReadRawConnString(), QStringLiteral("Provider=SQLite;Data Source=demo.sqlite"));
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=SQLite;Data Source=demo.sqlite"));
}

TEST_F(DatabasePicker, RefusesAChoiceWithoutAPreparedString)
{
    // This DB.ini has no [Temp] section, so no choice has a prepared string.
    writeIni(QStringLiteral("[General]\nconnString=Provider=SQLite;Data Source=old.sqlite\n"));
    TfrmMain window(*config);
    window.show();
    window.cmboDatabasetype->setCurrentIndex(TfrmMain::dbDemo);
    // The refusal keeps the window shown and names the missing database in a prompt.
    window.btnOkClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("Demo database")));
    // It names the command that prepares one into this DB.ini.
    EXPECT_TRUE(prompts->lastText().contains(
        QStringLiteral("kronivo-db demo --home \"%1\"").arg(QFileInfo(config->FileName()).absolutePath())))
        << prompts->lastText().toStdString();
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=SQLite;Data Source=old.sqlite"));
}

// This test builds its own home instead of using the fixture, so DB.ini is exactly what
// preparation writes.
TEST(DatabasePickerInAHome, ChoosesTheDemonstrationDatabaseThatPreparationRecorded)
{
    // An installation as kronivo-db leaves it: the blank database is the
    // main one, enciphered, and the demonstration database recorded in
    // [Temp] afterwards, enciphered as well.
    QTemporaryDir home;
    QString blank, demo, error;
    // Preparing the blank database makes it the database in use and writes DB.ini; blank receives
    // its connection string.
    ASSERT_TRUE(dbprep::prepareInHome(dbprep::DatabaseKind::Blank, home.path(), &blank, &error)) << error.toStdString();
    TVLMInitConfig config(QDir(home.path()).filePath(QStringLiteral("DB.ini")));
    // Encryption is switched on between the two preparations, so the demo preparation must honour
    // the flag when it records its [Temp] entry.
    ASSERT_TRUE(config.SetConnStringEncrypted(true));
    ASSERT_TRUE(dbprep::prepareInHome(dbprep::DatabaseKind::Demo, home.path(), &demo, &error)) << error.toStdString();
    QFile file(config.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is searched, so neither connString nor the [Temp] entries may hold the text
    // "sqlite" in the clear.
    EXPECT_FALSE(file.readAll().contains("sqlite")) << "no connection string in the clear";
    ScopedScriptedPrompts prompts;
    TfrmMain window(config);
    window.show();
    // The int cast lets EXPECT_EQ compare the enum with the combo's int index.
    EXPECT_EQ(window.cmboDatabasetype->currentIndex(), int(TfrmMain::dbBlank)) << "the database in use";
    window.cmboDatabasetype->setCurrentIndex(TfrmMain::dbDemo);
    EXPECT_TRUE(test::saveScreenshot(&window, QStringLiteral("storechooser-demo-home.png")));
    window.btnOkClick();
    // If the window stayed open, the last prompt text is printed to show why.
    EXPECT_FALSE(window.isVisible()) << prompts->lastText().toStdString();

    // The result is read back through dbprep's reader rather than through config.
    const QString opened = dbprep::readDbIniConnection(home.path(), &error);
    ASSERT_FALSE(opened.isEmpty()) << error.toStdString();
    Database db = Database::open(opened);
    ASSERT_TRUE(db.isOpen()) << opened.toStdString();
    // A positive employee count is what this test takes to mean the demonstration data was opened.
    QSqlQuery employees = db.query(QStringLiteral("SELECT COUNT(*) FROM HR_EMP"));
    ASSERT_TRUE(employees.next());
    EXPECT_GT(employees.value(0).toInt(), 0) << "the demonstration company";
    EXPECT_TRUE(config.IsConnStringEncrypted());
    // This check ignores letter case, unlike the file check above.
    EXPECT_FALSE(config.ReadRawConnString().contains(QStringLiteral("sqlite"), Qt::CaseInsensitive)) << "stored enciphered";
}

// A DB.ini that is a pipe names no prepared database because it cannot be
// read at all: the start ends before the window, naming the file and why.
TEST(DatabasePickerStart, ADBIniThatIsAPipeEndsTheStartNamingIt)
{
    QTemporaryDir home;
    TVLMInitConfig config(QDir(home.path()).filePath(QStringLiteral("DB.ini")));
    // DB.ini is made a named pipe before the program starts.
    test::makeHostileFile(config.FileName(), test::HostileFile::Fifo);
    ScopedScriptedPrompts prompts;
    const test::ProgramStart start = test::startProgram(storechooser::Program(), config);
    // The start must end with the start-up failure status instead of showing the window.
    EXPECT_EQ(start.status, kExitStartupFailed);
    const QString why = QStringLiteral("Cannot read %1: ").arg(config.FileName());
    // The reason goes both to the error output, after the program's name, and to a prompt.
    EXPECT_TRUE(start.err.startsWith(QStringLiteral("storechooser: ") + why)) << start.err.toStdString();
    EXPECT_TRUE(prompts->lastText().startsWith(why)) << prompts->lastText().toStdString();
}

} // namespace
