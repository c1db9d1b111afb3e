// The way into the configuration from the terminal's screen: only an
// administrator's login, checked on the main database, opens it; with the
// database away it stays shut.
#include "punchfixture.h"

#include "doorpost/configuration/configlogin.h"
#include "doorpost/configuration/gatelogconfigdialog.h"
#include "doorpost/configuration/gatelogconfigpages.h"
#include "doorpost/punchroad/controller/timeioadvcontroller.h"
#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"

#include "dataset/connection/loginstore.h"
#include "framework/login/passwordverifier.h"
#include "framework/login/vlmuser.h"
#include "ui/startup/login.h"
#include "ui/uiparameters.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace kronivo::test {
namespace {

// Runs the screen's path into the configuration against a real main database with two users
// stored.
class ConfigLoginTest : public PunchRoadTest {
protected:
    void SetUp() override
    {
        PunchRoadTest::SetUp();
        // Stops here when the base set-up skipped the test or failed, since there is then no
        // database to insert into.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto &[name, password] : {std::pair{"Admin", "door-key"}, std::pair{"clerk", "clerk-key"}}) {
            // Passwords are stored as MakePasswordVerifier output. Both rows have the same
            // UserType, so that column is not what tells Admin apart from clerk.
            QSqlQuery q = db().query(QStringLiteral("INSERT INTO VLM_USER (UserName, Password, Description, UserType, EMPID) "
                                                    "VALUES (?, ?, '', 0, 0)"),
                                     {QString::fromLatin1(name), MakePasswordVerifier(QString::fromLatin1(password))});
            ASSERT_TRUE(q.isActive()) << db().errorString().toStdString();
        }
        // IdleTime 9 is the value a refused login must leave; an opened configuration sets it to
        // 4.
        m_config->Display()->StartAsFullscreen = false;
        m_config->Display()->IdleTime = 9;
        m_config->Lang()->LanguageID = ui::kLangThai;
        // The connection is set before SetConfig, so logins are checked on the main database.
        m_controller.SetConnection(m_connection.get());
        m_screenPeer = new TVLMTimeIOLargeDisplayPeer(&m_controller);
        m_controller.AddDisplayPeer(m_screenPeer);
        m_controller.SetConfig(m_config.get());
    }

    void TearDown() override
    {
        // The controller outlives TearDown as a member, so it drops the connection before the base
        // set-up's teardown.
        m_controller.SetConnection(nullptr);
        PunchRoadTest::TearDown();
    }

    // Types into the login dialog and presses its button, as an operator does.
    static ScriptedPrompts::DialogHandler logIn(const QString &name, const QString &password)
    {
        // Name and password are captured by value because the handler runs later, when the dialog
        // is shown.
        return [=](QDialog &dialog) {
            auto &login = dynamic_cast<TfrmLogin &>(dialog);
            // Clears the name box first, so typing does not add to a name already in it.
            login.edtUsername->clear();
            QTest::keyClicks(login.edtUsername, name);
            QTest::keyClicks(login.edtPassword, password);
            saveDoorpostScreenshot(login, QStringLiteral("config_login"));
            QTest::mouseClick(login.btnLogin, Qt::LeftButton);
            // Returns the code the dialog ended with after the click.
            return login.result();
        };
    }
    // The configuration dialog, if it opens: the idle time changed and OK.
    ScriptedPrompts::DialogHandler configure()
    {
        // Captures this so the handler can record that the configuration opened.
        return [this](QDialog &dialog) {
            auto &settings = dynamic_cast<TfrmGatelogConfig2 &>(dialog);
            settings.FindPage<TfrmGatelogGeneralConfig>()->spnIdleTime->setValue(4);
            m_configOpened = true;
            return int(QDialog::Accepted);
        };
    }
    TfrmTimeLogClient &screen() { return *m_screenPeer->Screen(); }

    TVLMTimeIOAdvController m_controller;
    TVLMTimeIOLargeDisplayPeer *m_screenPeer = nullptr;
    bool m_configOpened = false;
};

// Each case runs the whole path from the screen. Only lrLoggedIn opens the configuration.
TEST_P(ConfigLoginTest, OnlyAnAdministratorOpensTheConfiguration)
{
    SqlUserStore store(&db());
    const AdminLoginGate gate(store);
    const struct {
        const char *name;
        const char *user;
        const char *password;
        int result; // what the login comes to
    } cases[] = {
        {"a clerk with the right password", "clerk", "clerk-key", AdminLoginGate::kNotAdministrator},
        {"the administrator, any case", "ADMIN", "door-key", lrLoggedIn},
        {"the administrator with a wrong password", "admin", "clerk-key", lrIncorrectPassword},
        {"nobody of that name", "intruder", "door-key", lrBadUserName},
        // A failed try makes the next one of that name wait, at any desk.
        {"the administrator right after a wrong password", "admin", "door-key", lrWaitBeforeRetry},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool opens = c.result == lrLoggedIn;
        m_configOpened = false;
        // Resets per case, so the check at 640 sees only this case's outcome.
        m_config->Display()->IdleTime = 9;
        prompts->clear();
        prompts->queueDialog(logIn(QString::fromLatin1(c.user), QString::fromLatin1(c.password)));
        // The configuration handler is queued only when the login should succeed.
        if (opens)
            prompts->queueDialog(configure());
        screen().ShowConfig();
        EXPECT_EQ(m_configOpened, opens);
        EXPECT_EQ(m_config->Display()->IdleTime, opens ? 4 : 9);
        // A refused login is told in the dialog, which stays until Cancel.
        ASSERT_EQ(prompts->asked().size(), opens ? 0 : 1);
        if (c.result == lrWaitBeforeRetry) {
            // The wait counts the name's failures at every desk, and says so.
            EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("counted at every desk: try again in")))
                << prompts->lastText().toStdString();
        } else if (!opens) {
            // A refused login must show the gate's own text for its result.
            EXPECT_EQ(prompts->lastText(), gate.ResultText(c.result));
        }
    }
}

TEST_P(ConfigLoginTest, WithTheDatabaseAwayTheConfigurationStaysShut)
{
    // Disconnects the main database before asking for the configuration.
    m_connection->SetConnected(false);
    ASSERT_FALSE(m_connection->Connected());
    screen().ShowConfig();
    EXPECT_TRUE(prompts->dialogsShown().isEmpty()) << "neither the login nor the configuration";
    // Only one error prompt is shown, and no dialog opens.
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->asked().last().kind, PromptKind::Error);
}

// Runs every test on SQLite and on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, ConfigLoginTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace
} // namespace kronivo::test
