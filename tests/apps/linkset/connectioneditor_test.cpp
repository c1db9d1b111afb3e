// The connection-file editor: the password taken out of a connection
// string and put back by the suite's parser, and the window over a DB.ini:
// the password never in sight, a password change alone counted as a
// change, and the file written as asked (enciphered or not).
#include "linkset/connpassword.h"
#include "linkset/frmtethra.h"
#include "linkset/linksetprogram.h"

#include "dataset/connection/database.h"
#include "dbprep/dbini.h"
#include "dbprep/preparation.h"
#include "framework/config/connectionstring.h"
#include "framework/config/initconfig.h"
#include "ui/prompts/scriptedprompts.h"

#include "programstart.h"
#include "support/hostilefiles.h"
#include "support/readonlyfolder.h"
#include "support/screenshot.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace kronivo;
using namespace kronivo::linkset;

TEST(ReplacePassword, TakesOutAndPutsBackThePasswordPart)
{
    // One table row: the string given, the value to put in its place, whether a missing password
    // part may be added, and the expected string and old password.
    struct Case {
        const char *name;
        QString in, newValue;
        bool add;
        QString out, old;
    };
    // The expected outputs show kHiddenPassword as the text <hidden>. With add false, a string
    // without a password part stays as it was. An empty new value drops the part together with its
    // separator. The old value comes back unquoted, so "a;b""c" yields a;b"c.
    const Case cases[] = {
        {"SQL Server's Password part", "Provider=SQLOLEDB.1;Password=abc;User ID=sa", kHiddenPassword, false,
         "Provider=SQLOLEDB.1;Password=<hidden>;User ID=sa", "abc"},
        {"Jet's database password", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;Jet OLEDB:Database Password=x1",
         kHiddenPassword, false, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;Jet OLEDB:Database Password=<hidden>", "x1"},
        {"a password with ; and quotes", "Provider=PostgreSQL;Password=\"a;b\"\"c\";Host=h", kHiddenPassword, false,
         "Provider=PostgreSQL;Password=<hidden>;Host=h", "a;b\"c"},
        {"no part: unchanged", "Provider=SQLite;Data Source=x.sqlite", kHiddenPassword, false,
         "Provider=SQLite;Data Source=x.sqlite", ""},
        {"no part: added at the end", "Provider=PostgreSQL;Host=h", "pw", true, "Provider=PostgreSQL;Host=h;Password=pw", ""},
        {"typed back with a ;", "Provider=PostgreSQL;Password=<hidden>;Host=h", "p;w", true,
         "Provider=PostgreSQL;Password=\"p;w\";Host=h", "<hidden>"},
        {"an empty password removes the part", "Provider=PostgreSQL;Password=<hidden>;Host=h", "", true,
         "Provider=PostgreSQL;Host=h", "<hidden>"},
        // Strings the parser refuses: every piece of the password is hidden all the same.
        {"an unquoted ; and quote at the end", "Provider=PostgreSQL;Host=h;Password=se;cr\"et", kHiddenPassword, false,
         "Provider=PostgreSQL;Host=h;Password=<hidden>", "se;cr\"et"},
        {"an unquoted ; and quote before a part", "Provider=PostgreSQL;Password=se;cr\"et;Host=h", kHiddenPassword, false,
         "Provider=PostgreSQL;Password=<hidden>;Host=h", "se;cr\"et"},
        {"a broken part before the password", "Provider=PostgreSQL;junk;Password=pw", kHiddenPassword, false,
         "Provider=PostgreSQL;junk;Password=<hidden>", "pw"},
        {"put back into a broken string, quoted", "Provider=PostgreSQL;junk;Password=<hidden>", "se;cr\"et", true,
         "Provider=PostgreSQL;junk;Password='se;cr\"et'", "<hidden>"},
        {"added to a broken string", "Provider=PostgreSQL;junk", "pw", true, "Provider=PostgreSQL;junk;Password=pw", ""},
        {"removed from a broken string", "Provider=PostgreSQL;Password=se;cr\"et;junk\"", "", true, "Provider=PostgreSQL",
         "se;cr\"et;junk\""},
    };
    // A fresh old per case keeps a value from an earlier row from passing for the empty old value
    // that the rows without a password part expect.
    for (const Case &c : cases) {
        QString old;
        EXPECT_EQ(ReplacePassword(c.in, c.newValue, &old, c.add), c.out) << c.name;
        EXPECT_EQ(old, c.old) << c.name;
    }
}

// Each test gets a DB.ini in a temporary home, enciphered and with the password s3cret, plus a
// plain local connection string. A window is already built over it and shown.
class ConnectionEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is written before the window is built. The test below builds a second window to
        // see a changed string, so the window reads the config when it is made.
        config = std::make_unique<TVLMInitConfig>(home.filePath(QStringLiteral("DB.ini")));
        ASSERT_TRUE(config->SetConnStringEncrypted(true));
        ASSERT_TRUE(
            config->SetConnString(QStringLiteral("Provider=PostgreSQL;Host=db;Database=kronivo;User ID=k;Password=s3cret")));
        ASSERT_TRUE(config->WriteLocalConnString(QStringLiteral("Provider=SQLite;Data Source=cache.sqlite")));
        window = std::make_unique<TfrmTethra>(*config);
        // It is shown, so the isVisible checks after a save or cancel tell whether the window
        // closed.
        window->show();
    }
    // The file's raw text, or an empty string when it cannot be opened. It is compared before and
    // after a save and searched for the password.
    QString fileText()
    {
        QFile file(config->FileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Members are destroyed in reverse order. The window, which refers to config, goes first, and
    // the temporary home is removed last.
    QTemporaryDir home;
    // Holds the scripted answers, and records each question the code puts to the operator.
    ScopedScriptedPrompts prompts;
    std::unique_ptr<TVLMInitConfig> config;
    std::unique_ptr<TfrmTethra> window;
};

TEST_F(ConnectionEditor, ShowsThePasswordOnlyMasked)
{
    // The masked text still carries the other four parts, in their order. Only the password's
    // value is replaced.
    EXPECT_EQ(window->edtConnString->toPlainText(),
              QStringLiteral("Provider=PostgreSQL;Host=db;Database=kronivo;User ID=k;Password=<hidden>"));
    // The real password goes only into the field with the Password echo mode.
    EXPECT_EQ(window->edtPassword->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(window->edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(window->chkEnableEncrypt->isChecked());
    EXPECT_FALSE(window->Modified());
    EXPECT_TRUE(test::saveScreenshot(window.get(), QStringLiteral("linkset.png")));

    // With nothing edited, a cancel closes without a question.
    window->btnCancelClick();
    EXPECT_TRUE(prompts->asked().isEmpty()) << "nothing changed: no question";
}

TEST_F(ConnectionEditor, APasswordWrittenWithoutQuotesIsHiddenAndSavedSoItReadsBack)
{
    // The ; and the quote are left bare, so the parser refuses this string. The window is still
    // expected to mask the whole se;cr"et.
    ASSERT_TRUE(config->SetConnString(QStringLiteral("Provider=PostgreSQL;Host=db;Password=se;cr\"et;Database=kronivo")));
    // A local window, not shown, shadowing the fixture's. It is built after the change so that it
    // reads the new string.
    TfrmTethra window(*config);
    EXPECT_EQ(window.edtConnString->toPlainText(),
              QStringLiteral("Provider=PostgreSQL;Host=db;Password=<hidden>;Database=kronivo"));
    EXPECT_EQ(window.edtPassword->text(), QStringLiteral("se;cr\"et"));
    // The save must write a string the parser accepts: the password is quoted, and the Database
    // part after it survives.
    window.btnSaveClick();
    const ConnectionString saved = ConnectionString::parse(config->GetConnString());
    ASSERT_TRUE(saved.isValid()) << saved.errorString().toStdString();
    EXPECT_EQ(saved.password(), QStringLiteral("se;cr\"et"));
    EXPECT_EQ(saved.database(), QStringLiteral("kronivo"));
}

TEST_F(ConnectionEditor, APasswordChangeAloneIsAChange)
{
    // Only the password field is edited. The masked text is untouched, yet Modified must report a
    // change.
    window->edtPassword->setText(QStringLiteral("other"));
    EXPECT_TRUE(window->Modified());
    // Answering No to the quit question must keep the window open with the edit.
    prompts->queueAnswer(PromptNo);
    window->btnCancelClick();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Quit without saving?"));
    EXPECT_TRUE(window->isVisible());
    window->btnSaveClick();
    // GetConnString gives the readable string, even though the file is enciphered since SetUp. The
    // new password ends the string in place of <hidden>.
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=PostgreSQL;Host=db;Database=kronivo;User ID=k;Password=other"));
}

TEST_F(ConnectionEditor, SavesPlainOrEnciphered)
{
    // Encryption is on since SetUp, so this click turns it off.
    window->chkEnableEncrypt->click();
    // An emptied password removes the Password part, as the last case of the table above shows.
    window->edtPassword->clear();
    window->btnSaveClick();
    // A successful save closes the window.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(config->IsConnStringEncrypted());
    EXPECT_EQ(config->ReadRawConnString(), QStringLiteral("Provider=PostgreSQL;Host=db;Database=kronivo;User ID=k"))
        << "no password part";

    // The file is now plain, so this window starts unchecked and its click turns encryption back
    // on.
    TfrmTethra again(*config);
    again.chkEnableEncrypt->click();
    again.edtPassword->setText(QStringLiteral("pw"));
    again.btnSaveClick();
    EXPECT_TRUE(config->IsConnStringEncrypted());
    const QString raw = config->ReadRawConnString();
    // Enciphered, the stored value is upper-case hex digits only, with none of the string
    // readable.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(raw).hasMatch()) << raw.toStdString();
    EXPECT_EQ(config->GetConnString(), QStringLiteral("Provider=PostgreSQL;Host=db;Database=kronivo;User ID=k;Password=pw"));
    // The local connection string is not enciphered along with the main one.
    EXPECT_EQ(config->ReadLocalConnString(), QStringLiteral("Provider=SQLite;Data Source=cache.sqlite")) << "always plain";
    EXPECT_FALSE(fileText().contains(QStringLiteral("pw;"))) << "the password never in the clear";
}

// DB.ini in a home on a read-only file system: the save says so, and the
// window stays with the edit, the file as it was.
TEST_F(ConnectionEditor, ASaveInAReadOnlyHomeNamesTheReadOnlyFileSystem)
{
    // The file's text before the attempt, to show that a failed save leaves it as it was.
    const QString before = fileText();
    window->edtPassword->selectAll();
    // Typing over the selection goes through the key events an operator would produce, not
    // setText.
    QTest::keyClicks(window->edtPassword, QStringLiteral("other"));
    {
        // The home is read-only only while readOnly lives. The save must happen inside this block,
        // and the checks after it read the file once it is writable again.
        test::ReadOnlyFolder readOnly(home.path());
        // Mounting needs rights the machine may not give. Without them the test is skipped rather
        // than failed.
        if (!readOnly.mounted())
            GTEST_SKIP() << "no read-only home here: " << readOnly.why().toStdString();
        // The real button is clicked, so the save goes the way a click takes it.
        window->btnSave->click();
    }
    // Exactly one question, an error, naming the file and the system's reason.
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->asked().first().kind, PromptKind::Error);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Cannot write %1: Read-only file system").arg(config->FileName()));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->edtPassword->text(), QStringLiteral("other"));
    // The file is unchanged, and the edit is still in the window to be saved again.
    EXPECT_EQ(fileText(), before);
}

TEST(ConnectionEditorInAHome, EnciphersTheDemonstrationConnectionThatStillOpens)
{
    // The DB.ini that kronivo-db leaves beside the demonstration database.
    QTemporaryDir home;
    QString file, error;
    // Builds the demonstration database and its DB.ini in the temporary home.
    ASSERT_TRUE(dbprep::prepareInHome(dbprep::DatabaseKind::Demo, home.path(), &file, &error)) << error.toStdString();
    TVLMInitConfig config(QDir(home.path()).filePath(QStringLiteral("DB.ini")));
    const QString before = config.GetConnString();
    ScopedScriptedPrompts prompts;
    TfrmTethra window(config);
    window.show();
    // The stored string has no password part, so the masked text equals it as stored.
    EXPECT_EQ(window.edtConnString->toPlainText(), before) << "no password part: shown as stored";
    EXPECT_TRUE(window.edtPassword->text().isEmpty());
    EXPECT_TRUE(test::saveScreenshot(&window, QStringLiteral("linkset-demo-home.png")));
    // The demonstration's DB.ini starts plain, so the click turns encryption on.
    window.chkEnableEncrypt->click();
    window.btnSaveClick();
    // If the save fails, the window stays open, and the last prompt says why.
    EXPECT_FALSE(window.isVisible()) << prompts->lastText().toStdString();
    EXPECT_TRUE(config.IsConnStringEncrypted());
    // Enciphering changes how the string is stored, not the string read back.
    EXPECT_EQ(config.GetConnString(), before);
    // Reads the file through the database preparation code, not through the editor's config. This
    // shows the enciphered file is understood elsewhere too.
    const QString opened = dbprep::readDbIniConnection(home.path(), &error);
    Database db = Database::open(opened);
    ASSERT_TRUE(db.isOpen()) << error.toStdString();
    // The opened database must hold the demonstration's employees, not just accept the connection.
    QSqlQuery employees = db.query(QStringLiteral("SELECT COUNT(*) FROM HR_EMP"));
    ASSERT_TRUE(employees.next());
    EXPECT_GT(employees.value(0).toInt(), 0);
}

// A DB.ini that is a pipe or a folder: the editor would open empty and
// could save nothing. The start ends before the window, naming the file
// and why, as a database program's start does.
TEST(ConnectionEditorStart, ADBIniThatCannotBeReadEndsTheStartNamingIt)
{
    // Each kind gets its own temporary home and scripted prompts, so one kind's file or answers
    // cannot reach the other.
    for (const test::HostileFile kind : {test::HostileFile::Fifo, test::HostileFile::Folder}) {
        SCOPED_TRACE(test::hostileFileName(kind));
        QTemporaryDir home;
        TVLMInitConfig config(QDir(home.path()).filePath(QStringLiteral("DB.ini")));
        test::makeHostileFile(config.FileName(), kind);
        ScopedScriptedPrompts prompts;
        // Runs the program's start over this config, capturing its exit status and standard error.
        const test::ProgramStart start = test::startProgram(::linkset::Program(), config);
        EXPECT_EQ(start.status, kExitStartupFailed);
        const QString why = QStringLiteral("Cannot read %1: ").arg(config.FileName());
        // Standard error carries the program name, then the same message the box shows.
        EXPECT_TRUE(start.err.startsWith(QStringLiteral("linkset: ") + why)) << start.err.toStdString();
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(prompts->asked().first().kind, PromptKind::Error);
        // The system's reason follows the colon. Only the start is compared, since the reason
        // differs between a pipe and a folder.
        EXPECT_TRUE(prompts->lastText().startsWith(why)) << prompts->lastText().toStdString();
    }
}

} // namespace
