// The program shell: what it makes for a described program, in which order
// it frees it, and how a start that fails ends.
#include "shell/programshell.h"

#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "framework/login/passwordverifier.h"
#include "framework/settings/appsettingsdm.h"
#include "framework/settings/settingsstore.h"
#include "support/hostilefiles.h"
#include "support/testdatabase.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/startup/login.h"
#include "ui/startup/startup.h"
#include "ui/uiparameters.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

using kronivo::ProgramContext;
using kronivo::ProgramDescription;
using kronivo::ProgramWindow;

// Notes its end in the run's log when it goes.
struct Marker {
    Marker(QStringList &log, QString name)
        : log(log)
        , name(std::move(name))
    {}
    ~Marker() { log << name; }
    QStringList &log;
    QString name;
};

// A home with a DB.ini naming `connString`.
class ShellHome {
public:
    explicit ShellHome(const QString &connString)
        : config(QDir(dir.path()).filePath(kronivo::kDBIniFileName))
    {
        QFile ini(config.FileName());
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[General]\nconnString=%1\n").arg(connString).toUtf8());
    }
    QTemporaryDir dir;
    TVLMInitConfig config;
};

struct ShellRun {
    int status = -1;
    QString out, err;
    bool windowMade = false;
};

ShellRun start(const ProgramDescription &program, TVLMInitConfig &config, const QStringList &arguments = {})
{
    ShellRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = kronivo::StartProgram(program, arguments, config, out, err);
    return run;
}

// Answers the login dialog the start-up shows next.
void answerLogin(const QString &password, bool login)
{
    QTimer::singleShot(0, [password, login] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TfrmLogin *>(w); dialog && dialog->isVisible()) {
                dialog->edtUsername->setText(QStringLiteral("admin"));
                dialog->edtPassword->setText(password);
                (login ? dialog->btnLogin : dialog->btnCancel)->click();
            }
        }
    });
}

// A program with a window and no database: its window is shown, the event
// loop's status is the program's, and the parts go before what the
// preparation kept, both after the loop; the reader drivers come before the
// preparation and go last.
TEST(ProgramShell, ShowsTheWindowRunsTheLoopAndFreesInReverseOrder)
{
    QStringList log;
    QPointer<QWidget> shown;
    bool visibleInTheLoop = false;
    bool readersMade = false;
    bool readersBeforeThePreparation = false;
    ProgramDescription program;
    program.command = QStringLiteral("testprogram");
    program.readers = [&] {
        readersMade = true;
        return std::make_shared<Marker>(log, QStringLiteral("readers"));
    };
    program.prepare = [&](ProgramContext &context) {
        readersBeforeThePreparation = readersMade;
        EXPECT_EQ(context.arguments, QStringList{QStringLiteral("/x")});
        return kronivo::ProgramPreparation{std::make_shared<Marker>(log, QStringLiteral("settings")), std::nullopt};
    };
    program.mainWindow = [&](ProgramContext &context) {
        EXPECT_EQ(context.connections, nullptr);
        EXPECT_EQ(context.startup, nullptr);
        struct Parts {
            Parts(QStringList &log)
                : marker(log, QStringLiteral("window"))
            {}
            Marker marker;
            QWidget window;
        };
        auto parts = std::make_shared<Parts>(log);
        shown = &parts->window;
        QTimer::singleShot(0, [&] {
            visibleInTheLoop = shown && shown->isVisible();
            log << QStringLiteral("loop");
            QCoreApplication::exit(7);
        });
        return kronivo::ShowWindow(parts, &parts->window);
    };
    ShellHome home(QStringLiteral("Provider=SQLite;Data Source=none.sqlite"));
    const ShellRun run = start(program, home.config, {QStringLiteral("/x")});
    EXPECT_EQ(run.status, 7);
    EXPECT_TRUE(visibleInTheLoop);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(log, (QStringList{QStringLiteral("loop"), QStringLiteral("window"), QStringLiteral("settings"),
                                QStringLiteral("readers")}));
    EXPECT_TRUE(readersBeforeThePreparation);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// A preparation that ends the program ends it before any connection or window.
TEST(ProgramShell, APreparationsStatusEndsTheProgramAtOnce)
{
    bool windowMade = false;
    ProgramDescription program;
    program.database = true;
    program.prepare = [](ProgramContext &) { return kronivo::ProgramPreparation{nullptr, 3}; };
    program.mainWindow = [&](ProgramContext &) {
        windowMade = true;
        return kronivo::EndProgram(0);
    };
    ShellHome home(QStringLiteral("Provider=SQLite;Data Source=/nonexistent/folder/x.sqlite"));
    EXPECT_EQ(start(program, home.config).status, 3);
    EXPECT_FALSE(windowMade);
}

// A database program reaches its window connected to the database DB.ini
// names; with a login only once the operator has logged in, and a
// cancelled login ends it quietly: status 0, nothing on standard error.
TEST(ProgramShell, DatabaseProgramsGetTheirConnectionAfterTheLogin)
{
    kronivo::test::TestDatabase::Status status;
    QString message;
    auto database = kronivo::test::TestDatabase::create(kronivo::test::Backend::SQLite, &status, &message);
    ASSERT_TRUE(database) << message.toStdString();
    ASSERT_TRUE(database->createMainSchema(&message)) << message.toStdString();
    QSqlQuery insert = database->db().query(
        QStringLiteral("INSERT INTO VLM_USER (UserName, Password, Description) VALUES (?, ?, ?)"),
        {QStringLiteral("admin"), MakePasswordVerifier(QStringLiteral("s3cret")), QStringLiteral("test account")});
    ASSERT_TRUE(insert.isActive()) << database->db().errorString().toStdString();
    ShellHome home(database->connectionText());

    const struct {
        const char *name;
        bool login;
        bool answer;
        int status;
        bool windowMade;
    } cases[] = {
        {"no login", false, false, 0, true},
        {"login", true, true, 0, true},
        {"cancelled login", true, false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool windowMade = false;
        ProgramDescription program;
        program.command = QStringLiteral("testprogram");
        program.database = true;
        program.login = c.login;
        program.mainWindow = [&](ProgramContext &context) {
            windowMade = true;
            EXPECT_TRUE(context.connections && context.connections->IsConnected());
            EXPECT_EQ(context.startup != nullptr, c.login);
            if (context.startup) {
                EXPECT_TRUE(context.startup->LoggedIn());
                delete context.startup->Splash();
            }
            QSqlQuery users = context.connections->connMain().query(QStringLiteral("SELECT COUNT(*) FROM VLM_USER"));
            EXPECT_TRUE(users.next() && users.value(0).toInt() == 1);
            return kronivo::EndProgram(0);
        };
        if (c.login)
            answerLogin(QStringLiteral("s3cret"), c.answer);
        const ShellRun run = start(program, home.config);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(windowMade, c.windowMade);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

// Settings the program cannot read (the key file of the suite-wide settings
// is a pipe): it starts at once on their defaults, saves nothing over them
// and says at the screen which file it could not read, in the program's
// language: Thai, or the one chosen, or English in a tool whose texts are.
TEST(ProgramShell, SettingsThatCannotBeReadAreNamedAndNotSavedOver)
{
    QTemporaryDir registry;
    const QByteArray registryBefore = qgetenv("KRONIVO_REGISTRY");
    qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
    ASSERT_TRUE(kronivo::SettingsStore().setValue(QStringLiteral("Global"), QStringLiteral("CompatibleMode"), qint32(1)));
    const QString keyFile = registry.path() + QStringLiteral("/global/.key.json");
    ASSERT_TRUE(QFile::remove(keyFile));
    kronivo::test::makeHostileFile(keyFile, kronivo::test::HostileFile::Fifo);

    const struct {
        const char *name;
        int language;
        bool englishTexts;
        const char *heading;
    } cases[] = {
        {"a program in Thai", kronivo::ui::kLangThai, false, "อ่านไฟล์การตั้งค่าต่อไปนี้ไม่ได้"},
        {"a program switched to English", kronivo::ui::kLangEnglish, false, "These settings files cannot be read."},
        {"a tool whose texts are English", kronivo::ui::kLangThai, true, "These settings files cannot be read."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GetLangMan().SetLanguageID(c.language));
        kronivo::ScopedScriptedPrompts prompts;
        ProgramDescription program;
        program.command = QStringLiteral("testprogram");
        program.englishTexts = c.englishTexts;
        program.prepare = [](ProgramContext &) {
            auto global = std::make_shared<TdmKronivoGlobalSettings>();
            EXPECT_EQ(global->GetSettings()->CompatibleMode, 0) << "the default in place of what cannot be read";
            global->GetSettings()->CompatibleMode = 2; // changed: written back at the end, if it could be
            return kronivo::ProgramPreparation{global, std::nullopt};
        };
        program.mainWindow = [](ProgramContext &) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            return kronivo::ShowWindow(std::make_shared<QWidget>());
        };
        ShellHome home(QStringLiteral("Provider=SQLite;Data Source=none.sqlite"));
        kronivo::test::FifoWatchdog watchdog(keyFile);
        const ShellRun run = start(program, home.config);
        EXPECT_FALSE(watchdog.released()) << "the start waited on the pipe";
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(prompts->lastText().startsWith(QString::fromUtf8(c.heading))) << prompts->lastText().toStdString();
        EXPECT_TRUE(prompts->lastText().contains(keyFile)) << prompts->lastText().toStdString();
        EXPECT_FALSE(QFileInfo(keyFile).isFile()) << "the defaults were saved over the user's settings";
    }
    GetLangMan().SetLanguageID(kronivo::ui::kLangThai);
    qputenv("KRONIVO_REGISTRY", registryBefore);
}

// A database that cannot be opened: the reason on standard error after the
// program's name, the standard text and the reason in a message where there
// are windows, status 1, and no window made.
TEST(ProgramShell, AFailedDatabaseOpenEndsWithTheProgramsErrorAndStatusOne)
{
    ShellHome home(QStringLiteral("Provider=SQLite;Data Source=/nonexistent/folder/kronivo.sqlite"));
    const struct {
        const char *name;
        bool windows;
        bool login;
    } cases[] = {
        {"console program", false, false},
        {"window program", true, false},
        {"window program with a login", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kronivo::ScopedScriptedPrompts prompts;
        bool windowMade = false;
        ProgramDescription program;
        program.command = QStringLiteral("testprogram");
        program.windows = c.windows;
        program.database = true;
        program.login = c.login;
        program.mainWindow = [&](ProgramContext &) {
            windowMade = true;
            return kronivo::EndProgram(0);
        };
        const ShellRun run = start(program, home.config);
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(windowMade);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("testprogram: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("kronivo.sqlite"))) << run.err.toStdString();
        if (c.windows) {
            EXPECT_TRUE(prompts->lastText().startsWith(kDatabaseConnectionErrorText + QLatin1Char('\n')))
                << prompts->lastText().toStdString();
            EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("kronivo.sqlite")));
        } else {
            EXPECT_TRUE(prompts->lastText().isEmpty()) << "a console program shows nothing";
        }
    }
}

} // namespace
