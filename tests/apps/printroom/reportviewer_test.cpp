// The report viewer's start over the demonstration company: the login it
// asks for, the connection failure, and the hub it ends in.
#include "printroom/reportviewer.h"

#include "framework/config/localconfig.h"
#include "framework/config/shippeddata.h"
#include "report/reportclock.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "support/prepareddatabase.h"
#include "support/screenshot.h"
#include "support/thaitexts.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/startup/login.h"
#include "ui/uiparameters.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// A login service that counts its calls and always returns 0. The accepted-login case below
// reaches the hub with it, so the viewer takes 0 as success.
struct FakeGate : kronivo::ILoginGate {
    int attempts = 0;
    int Login(const QString &, const QString &) override
    {
        ++attempts;
        return 0;
    }
    QString ResultText(int) const override { return {}; }
    bool AccountExists(const QString &) override { return false; }
};

// Answers the next modal login dialog by clicking one of its buttons.
void answerLogin(bool ok)
{
    // The zero-delay timer fires once the event loop turns, which happens inside the modal login's
    // own loop. It must therefore be queued before the start that opens the dialog. If no login is
    // visible when it fires, it does nothing.
    QTimer::singleShot(0, [ok] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *login = qobject_cast<TfrmLogin *>(w); login && login->isVisible()) {
                login->edtUsername->setText(QStringLiteral("viewer"));
                login->edtPassword->setText(QStringLiteral("s3cret"));
                (ok ? login->btnLogin : login->btnCancel)->click();
            }
        }
    });
}

// Built on the first call and kept for the whole process, so every test here shares one prepared
// SQLite database. A failed creation or preparation leaves it null, which each test asserts
// against.
kronivo::Database *demoDatabase()
{
    static std::unique_ptr<kronivo::test::TestDatabase> database = [] {
        kronivo::test::TestDatabase::Status status;
        QString error;
        auto made = kronivo::test::TestDatabase::create(kronivo::test::Backend::SQLite, &status, &error);
        // A database made but not prepared is dropped, so a half-built one is never returned.
        if (made && !kronivo::test::prepareTestDatabase(*made, kronivo::dbprep::DatabaseKind::Demo, &error))
            made.reset();
        return made;
    }();
    return database ? &database->db() : nullptr;
}

// The viewer started on a working connection, the login accepted.
printroom::ReportViewer startLoggedIn(FakeGate &gate, kronivo::Database &db)
{
    kronivo::StartupServices services;
    // A default ConnectResult counts as a working connection. The first two cases below need its
    // ok set to reach the login.
    services.connectMain = [] { return kronivo::ConnectResult{}; };
    services.login = &gate;
    // A zero minimum keeps the splash from holding up the start.
    services.splashMinimumMs = 0;
    answerLogin(true);
    // The login answer is queued above, before this call blocks in the dialog.
    return printroom::StartReportViewer(services, [&db]() -> kronivo::Database & { return db; });
}

// One start: the connection result given, the login answer, whether a hub is expected, the exit
// code, and the last prompt text.
struct StartCase {
    const char *name;
    kronivo::ConnectResult connect;
    bool loginOk;
    bool hub;
    int exitCode;
    const char *error;
};

TEST(ReportViewer, AsksForALoginBeforeTheHubShowsAnyone)
{
    kronivo::Database *db = demoDatabase();
    ASSERT_TRUE(db);
    // A cancelled login ends with 1000, and a refused connection with 1. The refusal message is a
    // fixed first line followed by the ConnectResult's last text.
    const StartCase cases[] = {
        {"login accepted", {}, true, true, 0, ""},
        {"login cancelled", {}, false, false, 1000, ""},
        {"database refused: no login, no hub, the reason said",
         {false, true, "no such table", "Cannot open the database Host=db.local: refused"},
         true,
         false,
         1,
         "Database Connection Error : Please check ConnectionString\nCannot open the database Host=db.local: refused"},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        kronivo::ScopedScriptedPrompts prompts;
        FakeGate gate;
        kronivo::StartupServices services;
        services.connectMain = [&] { return c.connect; };
        services.login = &gate;
        services.splashMinimumMs = 0;
        // The login is answered only when the connection succeeds, the only case in which a login
        // dialog comes up.
        if (c.connect.ok)
            answerLogin(c.loginOk);
        printroom::ReportViewer viewer = printroom::StartReportViewer(services, [db]() -> kronivo::Database & { return *db; });
        EXPECT_EQ(bool(viewer.hub), c.hub);
        EXPECT_EQ(viewer.exitCode, c.exitCode);
        // Login is tried once only after a working connection and an accepted dialog. The cancel
        // and the refusal never reach the gate.
        EXPECT_EQ(gate.attempts, c.connect.ok && c.loginOk ? 1 : 0);
        EXPECT_EQ(prompts->lastText(), QString::fromLatin1(c.error));
        // init is null when the start ends early. Otherwise the test deletes the splash itself.
        if (viewer.init)
            delete viewer.init->Splash();
    }
}

TEST(ReportViewer, EndsInTheHubOnThePeriodSummary)
{
    kronivo::Database *db = demoDatabase();
    ASSERT_TRUE(db);
    // The report clock is pinned, so captions and screenshots do not depend on the day the test
    // runs. It is cleared at the end.
    kronivo::report::setReportNow(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    kronivo::ScopedScriptedPrompts prompts;
    FakeGate gate;
    printroom::ReportViewer viewer = startLoggedIn(gate, *db);
    ASSERT_TRUE(viewer.hub);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Report Viewer"));
    EXPECT_EQ(viewer.hub->windowTitle(), QStringLiteral("Kronivo - Report Viewer"));
    // As it opens: fitted to the screen (under Xvfb at 1366x768, the size a
    // small laptop gives it).
    viewer.hub->show();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The frame, title bar included, must fit the available screen height.
    EXPECT_LE(viewer.hub->frameGeometry().height(), screen.height());
    EXPECT_EQ(viewer.hub->CaptionText(), QStringLiteral("รายงานการมาปฏิบัติงาน สรุปประจำงวด"));
    EXPECT_TRUE(kronivo::test::saveScreenshot(viewer.hub.get(), QStringLiteral("printroom-hub.png")));
    // Selects the report that the screenshot name calls the time card report.
    viewer.hub->SelectReport(2);
    EXPECT_TRUE(kronivo::test::saveScreenshot(viewer.hub.get(), QStringLiteral("printroom-time-card-report.png")));
    // Escape is no way out of the main window.
    QWidget *focused = viewer.hub->focusWidget();
    // The key goes to the focused widget if there is one, since that is where an operator's Escape
    // would land.
    QTest::keyClick(focused ? focused : viewer.hub.get(), Qt::Key_Escape);
    EXPECT_TRUE(viewer.hub->isVisible());
    delete viewer.init->Splash();
    kronivo::report::setReportNow({});
}

// Started with KRONIVO_HOME, printroom looked for its layouts in
// <home>/Report, which nothing creates, and every report ended in "can not
// select report". Installed with `cmake --install`, it finds the report
// folder installed with it and prints from there.
TEST(ReportViewer, PrintsFromTheReportFolderInstalledWithIt)
{
    kronivo::Database *db = demoDatabase();
    ASSERT_TRUE(db);
    QTemporaryDir prefix;
    QProcess install;
    install.start(QStringLiteral("cmake"),
                  {QStringLiteral("--install"), qEnvironmentVariable("KRONIVO_BUILD_DIR"), QStringLiteral("--prefix"),
                   prefix.path(), QStringLiteral("--component"), QStringLiteral("data")});
    // Waits up to 120000 ms, two minutes. A timeout or a failing install stops the test with
    // cmake's error output.
    ASSERT_TRUE(install.waitForFinished(120000) && install.exitCode() == 0) << install.readAllStandardError().toStdString();
    // The search starts from the prefix's bin folder, as for a program installed there, and must
    // land on share/kronivo/Report.
    const QString folder = kronivo::findShippedData(QStringLiteral("Report"), prefix.filePath(QStringLiteral("bin")));
    ASSERT_EQ(folder, prefix.filePath(QStringLiteral("share/kronivo/Report")));

    TVLMLocalConfig &config = GetVLMLocalConfig();
    const QString previous = config.GetReportPath();
    // The previous path is kept so it can be restored for the other tests in this process.
    config.SetReportPath(folder);
    kronivo::ScopedScriptedPrompts prompts;
    FakeGate gate;
    printroom::ReportViewer viewer = startLoggedIn(gate, *db);
    ASSERT_TRUE(viewer.hub);
    viewer.hub->show();
    viewer.hub->SelectReport(3); // the employee list needs no time cards
    const QString out = QDir(prefix.path()).filePath(QStringLiteral("employees"));
    {
        // Within this block, printing goes to a PDF file at out, and the pages written are
        // recorded.
        kronivo::report::ScopedFileReportOutput output(out, kronivo::report::FileReportOutput::Pdf);
        viewer.hub->PrintAction()->trigger();
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        // Exactly one file with at least one page, and no question asked. A failure shows the last
        // prompt text.
        ASSERT_EQ(output->written.size(), 1) << prompts->lastText().toStdString();
        EXPECT_GT(output->pageCounts.value(0), 0);
    }

    // With no report folder anywhere, the message names where it looked.
    config.SetReportPath(prefix.filePath(QStringLiteral("nowhere")));
    // The message must contain the configured path, so the operator sees where the layouts were
    // looked for.
    EXPECT_TRUE(ReportText::CanNotSelectReport().contains(prefix.filePath(QStringLiteral("nowhere"))));
    config.SetReportPath(previous);
    delete viewer.init->Splash();
}

// F8 in the hub offers the languages; English turns the hub and its
// criteria English at once, the company's data staying as it is.
TEST(ReportViewer, F8TurnsTheHubEnglishAtOnce)
{
    kronivo::Database *db = demoDatabase();
    ASSERT_TRUE(db);
    kronivo::report::setReportNow(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    kronivo::ScopedScriptedPrompts prompts;
    FakeGate gate;
    printroom::ReportViewer viewer = startLoggedIn(gate, *db);
    ASSERT_TRUE(viewer.hub);
    viewer.hub->show();
    viewer.hub->SelectReport(2);
    // The choice is given by the language's index in the list offered, found at run time, not by a
    // fixed number.
    const int english = GetLangMan().IndexOfLanguage(kronivo::ui::kLangEnglish);
    ASSERT_GE(english, 0);
    prompts->queueChoice(english);
    QTest::keyClick(viewer.hub.get(), Qt::Key_F8);
    // F8 asks for exactly one choice.
    ASSERT_EQ(prompts->choicesAsked().size(), 1);
    EXPECT_EQ(GetLangMan().GetLanguageID(), kronivo::ui::kLangEnglish);
    // Once the company's own Thai data is taken out, no Thai text may be left anywhere in the hub.
    EXPECT_EQ(kronivo::test::thaiTextsOf(*viewer.hub, kronivo::test::thaiDataOf(db->sql())).join(u'\n').toStdString(), "");
    EXPECT_TRUE(kronivo::test::saveScreenshot(viewer.hub.get(), QStringLiteral("printroom-time-card-report-en.png")));
    // Thai is restored, so the language does not carry over into the other tests in this process.
    GetLangMan().SetLanguageID(kronivo::ui::kLangThai);
    delete viewer.init->Splash();
    kronivo::report::setReportNow({});
}

} // namespace
