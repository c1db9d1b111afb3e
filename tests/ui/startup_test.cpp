// The start-up shell: splash timing, version labels, the login dialog and
// the start-up sequence's branches.
#include "framework/settings/appsettingsdm.h"
#include "framework/settings/vlmregistry.h"
#include "ui/language/langman.h"
#include "ui/language/langmanager.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/startup/about.h"
#include "ui/startup/exeversion.h"
#include "ui/startup/login.h"
#include "ui/startup/sessionlogin.h"
#include "ui/startup/splash.h"
#include "ui/startup/startup.h"

#include "support/nofileroom.h"
#include "support/screenshot.h"

#include "framework/login/vlmsession.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Splash, NeverHidesBeforeItIsAllowed)
{
    // The splash disables the other top-level window while it shows, and enables it again only
    // once the splash has been destroyed.
    std::unique_ptr<QWidget> mainWindow(new QWidget);
    mainWindow->show();
    // QPointer turns null when the splash is destroyed, so the waits below can detect its release
    // without touching a dangling pointer.
    QPointer<TfrmEmpEnrollSplash> splash = kronivo::makeForm<TfrmEmpEnrollSplash>();
    // With re-checks every 20 ms and a 30 ms minimum, the 200 ms wait passes the minimum several
    // times over, so only the missing permission can still be holding the splash up.
    splash->SetRecheckInterval(20);
    splash->ShowSplash(30);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(mainWindow->isEnabled());
    QTest::qWait(200); // long past its time and several re-checks
    // ASSERT stops the test here if the splash is already gone, before isVisible would dereference
    // a null pointer.
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());

    splash->SetAllowHide(true);
    // qWaitFor returns as soon as the splash is destroyed; the 60 s bound is only a ceiling for a
    // slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 60000)) << "released once allowed";
    EXPECT_TRUE(mainWindow->isEnabled());
}

// Allowing the hide before ShowSplash must not cut the 150 ms minimum short; the splash still
// removes itself afterwards.
TEST(Splash, KeepsItsMinimumTimeEvenWhenAllowedAtOnce)
{
    QPointer<TfrmEmpEnrollSplash> splash = kronivo::makeForm<TfrmEmpEnrollSplash>();
    splash->SetAllowHide(true);
    QElapsedTimer shown;
    shown.start();
    splash->ShowSplash(150);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 60000));
    // A busy machine only makes it later; a timer may fire a little early.
    EXPECT_GE(shown.elapsed(), 140);
}

TEST(ExeVersion, LabelsFromTheVersionText)
{
    // text is parsed with pre as the pre-release flag; splash, about and major are the expected
    // results.
    struct Case {
        const char *text;
        bool pre;
        const char *splash;
        const char *about;
        int major;
    };
    const Case cases[] = {
        {"1.0.1.146", false, "Build 0.1.146", "Build 146", 1}, {"1.0.1.146", true, "Build 0.1.146Pre-Release", "Build 146-PR", 1},
        {"0.1.0", false, "Build 1.0", "Build 0", 0},           {"7", false, "Unknown build", "Build 0", 0},
        {"1.x.1.2", false, "Build x.1.2", "Build 2", 1},
    };
    for (const Case &c : cases) {
        // Tags any failure with the row's version text, so the failing row can be told apart.
        SCOPED_TRACE(c.text);
        const TVLMExeVersion v = ParseExeVersion(QString::fromLatin1(c.text), c.pre);
        EXPECT_EQ(SplashBuildText(v), QString::fromLatin1(c.splash));
        EXPECT_EQ(AboutBuildText(v), QString::fromLatin1(c.about));
        EXPECT_EQ(v.Major, c.major);
    }
}

// Login gate that accepts only admin with s3cret, counts every attempt and reports an account as
// existing only if it is in accounts.
class FakeGate : public kronivo::ILoginGate {
public:
    int Login(const QString &user, const QString &password) override
    {
        ++attempts;
        // 0 is acceptance here and 3 a refusal, which ResultText turns into "refused 3".
        return user == QStringLiteral("admin") && password == QStringLiteral("s3cret") ? 0 : 3;
    }
    QString ResultText(int result) const override { return QStringLiteral("refused %1").arg(result); }
    bool AccountExists(const QString &userName) override { return accounts.contains(userName); }
    int attempts = 0;
    // Starts with admin only; a test adds "guest" to make the dialog offer it.
    QStringList accounts{QStringLiteral("admin")};
};

// The name box offers "guest" only where that account exists; otherwise it
// starts empty and takes the first keys.
TEST(Login, OffersOnlyAnAccountThatExists)
{
    // Each pass builds its own gate and dialog, so the two cases cannot affect each other.
    for (const bool guestExists : {false, true}) {
        SCOPED_TRACE(guestExists ? "guest exists" : "no guest");
        FakeGate gate;
        if (guestExists)
            gate.accounts << QStringLiteral("guest");
        std::unique_ptr<TfrmLogin> login(kronivo::makeForm<TfrmLogin>(gate));
        login->show();
        // Makes the dialog the active window, so that QApplication::focusWidget reports the focus
        // inside it.
        QApplication::setActiveWindow(login.get());
        EXPECT_EQ(login->edtUsername->text(), guestExists ? QStringLiteral("guest") : QString());
        // With a name already filled in, focus goes straight to the password; otherwise it goes to
        // the name box.
        EXPECT_EQ(QApplication::focusWidget(), guestExists ? login->edtPassword : login->edtUsername);
    }
}

// After a refusal the keys go to an empty password field: the right
// password and Enter log in, as the operator expects.
TEST(Login, RefusalIsShownAndTheNextTryStartsInAnEmptyPasswordField)
{
    // prompts->lastText() below reads the text of the last prompt raised while this object lives.
    kronivo::ScopedScriptedPrompts prompts;
    FakeGate gate;
    std::unique_ptr<TfrmLogin> login(kronivo::makeForm<TfrmLogin>(gate));
    login->show();
    QApplication::setActiveWindow(login.get());
    // The gate holds no guest account, so the name box starts empty and the button is disabled.
    EXPECT_FALSE(login->btnLogin->isEnabled()) << "no login without a name";
    QTest::keyClicks(login->edtUsername, QStringLiteral("admin"));
    QTest::keyClicks(login->edtPassword, QStringLiteral("wrong"));
    login->btnLogin->setFocus();
    QTest::keyClick(login->btnLogin, Qt::Key_Return); // Enter on a button presses it
    // The refusal is shown in the gate's own words for result 3.
    EXPECT_EQ(prompts->lastText(), QStringLiteral("refused 3"));
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->focusWidget(), login->edtPassword);
    EXPECT_TRUE(login->edtPassword->text().isEmpty());
    EXPECT_TRUE(kronivo::test::saveScreenshot(login.get(), QStringLiteral("login-after-refusal.png")));

    // Typing into whatever has focus checks that focus really is in the password field.
    QTest::keyClicks(login->focusWidget(), QStringLiteral("s3cret"));
    QTest::keyClick(login->focusWidget(), Qt::Key_Return); // on to the Login button
    QTest::keyClick(login->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(login->result(), QDialog::Accepted);
    // One wrong try and one right try; the refusal did not retry on its own.
    EXPECT_EQ(gate.attempts, 2);
}

// The dialog is centred at the size it shows with, not at the size it had
// before its layout ran.
TEST(Login, CentredOnTheScreen)
{
    FakeGate gate;
    QRect shown;
    // Queued at zero delay, this runs once the event loop spins inside DataModuleCreate while the
    // dialog is up; it records the dialog's geometry and then cancels.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *login = qobject_cast<TfrmLogin *>(w); login && login->isVisible()) {
                shown = login->geometry();
                login->btnCancel->click();
            }
        }
    });
    kronivo::StartupServices services;
    services.login = &gate;
    TDMVLMInit init(services);
    // Cancelling the login makes the start-up sequence return false.
    EXPECT_FALSE(init.DataModuleCreate());
    const QPoint centre = QApplication::primaryScreen()->availableGeometry().center();
    // Within the few pixels a window frame adds.
    EXPECT_LE((shown.center() - centre).manhattanLength(), 8)
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
}

// Answers the next modal login dialog by clicking one of its buttons.
void answerLogin(bool ok)
{
    // Queued before the caller blocks in the dialog, it fills in the gate's accepted credentials,
    // so ok always logs in and !ok always cancels.
    QTimer::singleShot(0, [ok] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *login = qobject_cast<TfrmLogin *>(w); login && login->isVisible()) {
                login->edtUsername->setText(QStringLiteral("admin"));
                login->edtPassword->setText(QStringLiteral("s3cret"));
                (ok ? login->btnLogin : login->btnCancel)->click();
            }
        }
    });
}

// showLogin sets the global ShowLogin, loginOk picks the button, and connect is what connectMain
// returns. goesOn, exitCode and splash are the expected outcome, and error is the expected last
// prompt text.
struct StartupCase {
    const char *name;
    bool showLogin;
    bool loginOk;
    kronivo::ConnectResult connect;
    bool goesOn;
    int exitCode;
    bool splash;
    const char *error;
};

TEST(Startup, SequenceBranches)
{
    // An empty {} connect is a default ConnectResult whose ok must be true, or the accepted row's
    // LoggedIn check would fail. For the database row, with its second flag true, the standard
    // text is prefixed and the fourth field is added below it; for the last row, with the flag
    // false, the third field "disk full" is shown unchanged. Both failure rows exit with 1 and
    // create no splash, while the cancelled row exits with 1000 and raises no prompt.
    const StartupCase cases[] = {
        {"login accepted", true, true, {}, true, 0, true, ""},
        {"login cancelled ends with 1000", true, false, {}, false, 1000, false, ""},
        {"no login: straight to the splash", false, false, {}, true, 0, true, ""},
        {"database refusal: the reason and the server below the standard text",
         true,
         true,
         {false, true, "no such table", "Cannot open the database Host=db.local: refused"},
         false,
         1,
         false,
         "Database Connection Error : Please check ConnectionString\nCannot open the database Host=db.local: refused"},
        {"other failure passes unchanged", true, true, {false, false, "disk full", {}}, false, 1, false, "disk full"},
    };
    for (const StartupCase &c : cases) {
        SCOPED_TRACE(c.name);
        kronivo::ScopedScriptedPrompts prompts;
        FakeGate gate;
        int modulesCreated = 0;
        kronivo::StartupServices services;
        services.connectMain = [&] { return c.connect; };
        services.login = &gate;
        services.createSharedModules = [&] { ++modulesCreated; };
        // A zero minimum keeps the splash from holding up each row.
        services.splashMinimumMs = 0;
        // A global read by TDMVLMInit; it is set back to true after the loop, so later tests start
        // with the login shown.
        ShowLogin = c.showLogin;
        TDMVLMInit init(services);
        // Only rows that show the dialog queue an answer, because otherwise nothing would dismiss
        // it.
        if (c.showLogin)
            answerLogin(c.loginOk);
        EXPECT_EQ(init.DataModuleCreate(), c.goesOn);
        EXPECT_EQ(init.ExitCode(), c.exitCode);
        EXPECT_EQ(init.LoggedIn(), c.showLogin && c.loginOk && c.connect.ok);
        EXPECT_EQ(init.Splash() != nullptr, c.splash);
        // The shared modules are created exactly once, and only on the paths that reach the
        // splash.
        EXPECT_EQ(modulesCreated, c.splash ? 1 : 0);
        EXPECT_EQ(prompts->lastText(), QString::fromLatin1(c.error));
        if (init.Splash()) {
            // By the time DataModuleCreate returns, the sequence has already allowed the splash to
            // hide.
            EXPECT_TRUE(init.Splash()->AllowHide());
        }
        // The caller owns the splash and frees it here; on rows without a splash this deletes
        // nullptr, which does nothing.
        delete init.Splash();
    }
    ShowLogin = true;
}

TEST(Startup, AppliesAndStoresTheConfiguredLanguage)
{
    // The manager starts in language 30; 9 must be present in the embedded dictionaries for the
    // checks below to mean anything.
    TVLMLangMan langMan(QString(), true);
    ASSERT_GE(langMan.IndexOfLanguage(9), 0) << "the embedded English dictionary";
    {
        kronivo::StartupServices services;
        services.langMan = &langMan;
        services.splashMinimumMs = 0;
        // With no login dialog, DataModuleCreate runs straight through without a click.
        ShowLogin = false;
        TDMVLMInit withoutSettings(services);
        withoutSettings.DataModuleCreate();
        EXPECT_EQ(langMan.GetLanguageID(), 30) << "no settings module: the native language stays";
        delete withoutSettings.Splash();
    }
    TVLMAppSettingsDM settings;
    // Registered globally, this settings module is the one the next TDMVLMInit reads its
    // PrimaryLangID of 9 from.
    settings.RegisterGlobal();
    TVLMLangConfig *lang = static_cast<TVLMAppSettings *>(settings.GetSettings())->Lang();
    lang->PrimaryLangID = 9;
    {
        kronivo::StartupServices services;
        services.langMan = &langMan;
        services.splashMinimumMs = 0;
        TDMVLMInit init(services);
        init.DataModuleCreate();
        EXPECT_EQ(langMan.GetLanguageID(), 9);
        // Changing the language during the run lets the check after the block show that the run's
        // language, not the loaded 9, is written back.
        langMan.SetLanguageID(30);
        delete init.Splash();
    }
    EXPECT_EQ(lang->PrimaryLangID, 30) << "the language of the run is stored back";
    ShowLogin = true;
}

// The language chosen with F8 is written at once, in the settings of the
// program's settings module. One that cannot be written (the disk is full)
// is said with the store's reason; the language stays for this run, and the
// stored settings keep the language they had, at the end of the run too.
TEST(Startup, AChosenLanguageIsWrittenAtOnceAndAWriteThatFailsIsSaid)
{
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    const QByteArray previous = qgetenv("KRONIVO_REGISTRY");
    // Points the registry at a fresh temporary folder; the previous value is put back at the end.
    qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
    RegisterAppSettingsClasses();
    // Reads a fresh copy from the registry rather than the in-memory settings, so it sees only
    // what was actually written.
    const auto storedLanguage = [] {
        TVLMTimeBillConfig stored;
        stored.LoadFromRegistry(&GetVLMRegistry(), TdmTimeBillConfigManager::RegistryKey(), false, false);
        return stored.Lang()->PrimaryLangID;
    };
    TVLMLangMan langMan(QString(), true);
    ASSERT_GE(langMan.IndexOfLanguage(9), 0) << "the embedded English dictionary";
    {
        TdmTimeBillConfigManager settings;
        QString error;
        // Writes the default settings first, so the stored language is 30 before any choice is
        // made.
        ASSERT_TRUE(settings.Save(&error)) << error.toStdString();
        ASSERT_EQ(storedLanguage(), 30);

        kronivo::ScopedScriptedPrompts prompts;
        kronivo::StartupServices services;
        services.langMan = &langMan;
        services.splashMinimumMs = 0;
        ShowLogin = false;
        {
            TDMVLMInit init(services);
            ASSERT_TRUE(init.DataModuleCreate());
            delete init.Splash();
            QLineEdit field;
            field.show();
            QApplication::setActiveWindow(&field);

            // The next prompt, the F8 language choice, is answered with English's index.
            prompts->queueChoice(langMan.IndexOfLanguage(9));
            {
                // Only the key press runs inside this scope, so only the write it triggers meets a
                // full disk.
                kronivo::test::NoFileRoom full;
                QTest::keyClick(&field, Qt::Key_F8);
            }
            // Exactly one prompt, the error: the queued choice was used by the language list and
            // was not shown as a prompt.
            ASSERT_EQ(prompts->asked().size(), 1);
            EXPECT_EQ(prompts->asked().first().kind, kronivo::PromptKind::Error);
            EXPECT_TRUE(prompts->lastText().startsWith(QStringLiteral("The settings could not be saved.")))
                << prompts->lastText().toStdString();
            EXPECT_TRUE(prompts->lastText().contains(QStringLiteral(".key.json"))) << "says which file";
            QMessageBox shownAs(QMessageBox::Critical, QString(), prompts->lastText(), QMessageBox::Ok);
            shownAs.show();
            EXPECT_TRUE(kronivo::test::saveScreenshot(&shownAs, QStringLiteral("language-save-failed.png")));
            EXPECT_EQ(langMan.GetLanguageID(), 9) << "the chosen language stays for this run";
            EXPECT_EQ(settings.Config()->Lang()->PrimaryLangID, 30) << "the settings keep what is stored";
            EXPECT_EQ(storedLanguage(), 30);
        }
        // Even after init is destroyed, the 9 chosen during the failed write is not written into
        // these settings.
        EXPECT_EQ(settings.Config()->Lang()->PrimaryLangID, 30) << "not taken at the end either";

        // With room, a choice is stored when it is made, not at the end.
        prompts->clear();
        {
            TDMVLMInit init(services);
            ASSERT_TRUE(init.DataModuleCreate());
            delete init.Splash();
            // A new run applies the stored 30, although langMan was left at 9.
            EXPECT_EQ(langMan.GetLanguageID(), 30) << "the stored language";
            QLineEdit field;
            field.show();
            QApplication::setActiveWindow(&field);
            prompts->queueChoice(langMan.IndexOfLanguage(9));
            QTest::keyClick(&field, Qt::Key_F8);
            EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
            EXPECT_EQ(storedLanguage(), 9);
            // Resets the manager for whatever runs next.
            langMan.SetLanguageID(30);
        }
    }
    ShowLogin = true;
    qputenv("KRONIVO_REGISTRY", previous);
}

// The box names the build the program was made as: the fourth part of its
// file version, not a fixed 0.
TEST(About, BuildLabelAndEscape)
{
    std::unique_ptr<TfrmKronivoAbout> about(kronivo::makeForm<TfrmKronivoAbout>());
    const QStringList parts = GetExeVersion().Text.split(QLatin1Char('.'));
    // The build label is taken from the fourth dot-separated part, so the test needs exactly four
    // parts.
    ASSERT_EQ(parts.size(), 4) << GetExeVersion().Text.toStdString();
    EXPECT_EQ(about->lblBuild->text(), QStringLiteral("Build ") + parts.last());
    about->show();
    QTest::keyClick(about.get(), Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
}

} // namespace

namespace {

// The login dialog over the real session: an unknown user is refused in the
// session's words and the dialog stays.
TEST(SessionLogin, DialogShowsTheSessionsRefusal)
{
    // A user store in which no lookup finds anyone and no password update succeeds.
    class NoUsers : public kronivo::IVLMUserStore {
    public:
        Lookup findUser(const QString &, kronivo::UserRecord &) override { return Lookup::NotFound; }
        std::optional<kronivo::EmployeeNames> employeeNames(int) override { return std::nullopt; }
        bool updatePassword(int, const QString &, const QString &) override { return false; }
    };
    kronivo::ScopedScriptedPrompts prompts;
    NoUsers store;
    TVLMSession session(&store);
    // Adapts the session to the gate interface TfrmLogin takes, so the refusal comes from the
    // session.
    kronivo::SessionLoginGate gate(session);
    std::unique_ptr<TfrmLogin> login(kronivo::makeForm<TfrmLogin>(gate));
    login->show();
    // The store knows no guest account, so the name box starts empty.
    EXPECT_TRUE(login->edtUsername->text().isEmpty()) << "no account to offer";
    QTest::keyClicks(login->edtUsername, QStringLiteral("guest"));
    login->btnLogin->click();
    // An unknown name is refused with the session's text for a bad user name.
    EXPECT_EQ(prompts->lastText(), GetLoginResultText(lrBadUserName));
    EXPECT_TRUE(login->isVisible());
}

} // namespace
