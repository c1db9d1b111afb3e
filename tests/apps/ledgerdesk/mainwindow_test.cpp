// The main window as an operator meets it on the demonstration company:
// the first employee shown at once, the pay-period types given in one grid,
// the all-employee build with its lock, progress and cancel, and the print
// menu's reports.
#include "windowfixture.h"

#include "support/gridtyping.h"

#include "ledgerdesk/mainwindow/createalltimebill.h"
#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/selectschedule.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/programsettings.h"
#include "ledgerdesk/timecards/editdatelog.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/hub/mainreport.h"
#include "report/hub/reportdock.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/wischedule.h"
#include "report/reportdatabase.h"
#include "report/vlmreportform.h"
#include "support/thaitexts.h"
#include "timebill/engine/buildlock.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/guiprogressman.h"
#include "ui/language/langman.h"
#include "ui/startup/startup.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using ledgerdesk::test::DemoWindowTest;
using ledgerdesk::test::saveScreenshot;

namespace {

// The demonstration company: 15 monthly employees (type 1, 12 periods in
// 2025), 35 half-monthly ones (type 2).
constexpr int kMonthlyEmployees = 15;
// The period that cardsOfPeriod(kMonthlyJanuary) counts: with 15 monthly employees and 31 January
// days, a full build of it leaves 15 * 31 = 465 cards.
constexpr int kMonthlyJanuary = 1; // the key of type 1's first period of 2025

// Each test gets a fresh engine on the demonstration database, with the engine's clock pinned. The
// window is opened only when a test calls openMain, so a test can change the database before the
// window first reads it.
class MainWindowTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // A fatal failure in the base setup leaves no usable database, so nothing below may run on
        // it.
        if (HasFatalFailure())
            return;
        // The report layer is pointed at the test database so the print menu's reports read the
        // demonstration company; TearDown points it back at an empty QSqlDatabase.
        report::setReportDatabase(db());
        engine = std::make_unique<TdmTimeBillMain>(db());
        // The engine's clock is fixed at 10 March 2025, so the periods offered do not depend on
        // the day the tests run.
        engine->SetNow(zu::encodeDate(2025, 3, 10));
    }
    void TearDown() override
    {
        // The window is built on *engine, so it is destroyed first and never outlives the engine
        // it was made with.
        main.reset();
        engine.reset();
        report::setReportDatabase(QSqlDatabase());
    }
    TfrmTimeBillMain &openMain()
    {
        // A second call replaces the window built before. The year is set to 2025 so the period
        // lists cover the demonstration year.
        main.reset(makeForm<TfrmTimeBillMain>(*engine));
        main->SetYear(2025);
        return *main;
    }
    // The entry of the menu with that caption.
    static QAction *entry(QMenu *menu, const QString &caption)
    {
        // The caption is matched exactly, in menu order, and the first match wins. A miss records
        // a non-fatal failure and yields nullptr, so callers guard the trigger with an if.
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return action;
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return nullptr;
    }
    int cardsOfPeriod(int scheduleId)
    {
        // Both ends of the period are inclusive. Every card whose WorkDate lies in
        // BeginDate..EndDate counts, whichever employee it belongs to.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL t JOIN HR_PAYRLMSCHEDULE s ON "
                                     "s.PK_PayRLMScheduleID = ? AND t.WorkDate >= s.BeginDate AND t.WorkDate <= s.EndDate"),
                      {scheduleId})
            .toInt();
    }
    // DISTINCT makes an employee with 31 cards count once, so the result is the number of
    // employees with any card.
    int employeesBuilt() { return scalar(QStringLiteral("SELECT COUNT(DISTINCT EMPID) FROM HR_EMPTIMEBILL")).toInt(); }

    std::unique_ptr<TdmTimeBillMain> engine;
    std::unique_ptr<TfrmTimeBillMain> main;
};

// The window's own focus on the list must load the first employee; no click or LocateChosen call
// is made here.
TEST_F(MainWindowTest, TheFirstEmployeeInTheListIsShownWithoutAClick)
{
    TfrmTimeBillMain &window = openMain();
    // This is read before any wait. A positive id proves the list had a focused first row to load.
    const int first = window.frmEmpLocate->FocusedEmpID();
    ASSERT_GT(first, 0) << "the list's first row is focused";
    // The employee is loaded through the event loop, so the test polls for up to 60 seconds rather
    // than reading CurrentEmpID at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.CurrentEmpID() != 0; }, 60000));
    EXPECT_EQ(window.CurrentEmpID(), first);
    EXPECT_TRUE(window.Session().IsLoaded()) << window.Session().ErrorString().toStdString();
    EXPECT_GT(window.frmPaySchedule->cboSchedule->count(), 0);
}

// An employee whose pay-period type was never set has no periods; the
// operator gives one in the grid, and the window lists the periods.
TEST_F(MainWindowTest, TheAssignmentGridGivesAnEmployeeAPayPeriodType)
{
    // Employee 3 becomes the only row with a NULL type. The count of NULL types checked at the end
    // depends on this.
    ASSERT_TRUE(db().query(QStringLiteral("UPDATE HR_EMP SET PaymentTypeID = NULL WHERE PK_EMPID = 3")).isActive());
    TfrmTimeBillMain &window = openMain();
    // With no type, employee 3 has no periods, so the combo is empty while the assignment action
    // stays enabled.
    window.frmEmpLocate->LocateChosen(3);
    EXPECT_EQ(window.frmPaySchedule->cboSchedule->count(), 0);
    EXPECT_TRUE(window.actSetEmpScheduleType->isEnabled());

    // The step runs inside the dialog that actSetEmpScheduleType opens, and its return value is
    // the dialog's result.
    modals.queue([this](QDialog &dialog) {
        auto *grid = qobject_cast<TfrmSelectSchedule *>(&dialog);
        EXPECT_NE(grid, nullptr);
        // On a different dialog the step rejects at once, so the test goes on without
        // dereferencing a null grid.
        if (!grid)
            return int(QDialog::Rejected);
        // The dialog is shown so the view has geometry and the F2 editor can open on a visible
        // cell.
        dialog.show();
        // The grid lists every employee: 15 monthly plus 35 half-monthly make 50.
        EXPECT_EQ(grid->mdlEmployees->rowCount(), 50);
        EXPECT_EQ(grid->adsEmployees->fieldByName(QStringLiteral("PK_EMPID"))->asInteger(), 3)
            << "the employee shown is the one under the cursor";
        QTableView *view = grid->grdEmployees;
        const int payType = grid->mdlEmployees->columnOf(QStringLiteral("PaymentTypeID"));
        // The view's current row is employee 3's, so this is that employee's pay-period type cell.
        const QModelIndex cell = view->currentIndex().siblingAtColumn(payType);
        EXPECT_TRUE(grid->mdlEmployees->cellText(cell.row(), payType).isEmpty());
        EXPECT_FALSE(grid->mdlEmployees->flags(cell.siblingAtColumn(0)) & Qt::ItemIsEditable) << "codes are read-only";
        view->setCurrentIndex(cell);
        QTest::keyClick(view, Qt::Key_F2);
        // The editor that F2 opens is reached through the view's index widget for the cell.
        auto *editor = qobject_cast<QComboBox *>(view->indexWidget(cell));
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        // The choice is made by its label. The database check after the dialog shows that this
        // label stores type 1.
        editor->setCurrentIndex(editor->findText(QStringLiteral("รายเดือน")));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits on its next turn
        EXPECT_EQ(grid->mdlEmployees->cellText(cell.row(), payType), QStringLiteral("รายเดือน"));
        EXPECT_TRUE(saveScreenshot(&dialog, QStringLiteral("ledgerdesk_payperiodtypes")));
        // The grid is written to the database before the step accepts. The checks after the dialog
        // closes read HR_EMP directly.
        grid->actDMUpdate->trigger();
        return int(QDialog::Accepted);
    });
    window.actSetEmpScheduleType->trigger();
    EXPECT_EQ(modals.shown(), 1);
    // Type 1 has 12 periods in 2025, so the combo checked below should list 12 entries.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PaymentTypeID FROM HR_EMP WHERE PK_EMPID = 3")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE PaymentTypeID IS NULL")).toInt(), 0)
        << "no other employee changed";
    EXPECT_EQ(window.CurrentEmpID(), 3);
    EXPECT_EQ(window.frmPaySchedule->cboSchedule->count(), 12) << "the employee's periods are listed now";
}

// The grid as the operator works it, on rows away from the one it opened
// on: the keyboard on one employee's pay-period type, the mouse on
// another's wage type; both reach the database with "จัดเก็บ", and the
// cursor stays where the operator works.
TEST_F(MainWindowTest, TheAssignmentGridKeepsEveryChangeOfAnyRow)
{
    // The grid is built on its own, not through the main window, so rows other than the one it
    // opens on can be edited.
    std::unique_ptr<TfrmSelectSchedule> grid(makeForm<TfrmSelectSchedule>(db()));
    grid->setWindowModality(Qt::ApplicationModal); // as the main window runs it
    grid->show();
    QTableView *view = grid->grdEmployees;
    FieldGridModel *model = grid->mdlEmployees;
    // The row is found by employee code, and -1 means the code is not listed. The ASSERT_GT checks
    // below also require that neither row is row 0.
    const auto rowOf = [&](const QString &code) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->cellText(row, model->columnOf(QStringLiteral("EMPCode"))) == code)
                return row;
        return -1;
    };
    const auto stored = [&](const char *field, const char *code) {
        // A column name cannot be a bound parameter, so the field is spliced into the SQL while
        // the code is bound.
        return scalar(QStringLiteral("SELECT %1 FROM HR_EMP WHERE EMPCode = ?").arg(QLatin1String(field)), {QLatin1String(code)})
            .toInt();
    };
    // E016 starts as half-monthly, so choosing type 1 below is a real change.
    ASSERT_EQ(stored("PaymentTypeID", "E016"), 2);
    const int payType = model->columnOf(QStringLiteral("PaymentTypeID"));
    const int wageType = model->columnOf(QStringLiteral("WageTypeID"));
    const int e016 = rowOf(QStringLiteral("E016"));
    const int e020 = rowOf(QStringLiteral("E020"));
    ASSERT_GT(e016, 0);
    ASSERT_GT(e020, 0);

    // E016: F2 on the pay-period type, the other type chosen, Enter.
    view->setFocus();
    view->setCurrentIndex(model->index(e016, payType));
    QTest::keyClick(view, Qt::Key_F2);
    auto *types = qobject_cast<QComboBox *>(kronivo::test::openCellEditor(view));
    ASSERT_NE(types, nullptr);
    // The choice is made by its stored key, not its label.
    types->setCurrentIndex(types->findData(1));
    QTest::keyClick(types, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->currentIndex().row(), e016) << "the cursor stays on the row edited";
    EXPECT_EQ(grid->adsEmployees->fieldByName(QStringLiteral("EMPCode"))->asString(), QStringLiteral("E016"));
    // After choosing key 1, the cell shows the label of the column's first choice.
    EXPECT_EQ(model->cellText(e016, payType), model->columns()[payType].choices.value(0).second);

    // E020: the mouse on the wage type, the choice made, a click elsewhere.
    const int wageBefore = stored("WageTypeID", "E020");
    auto *wages = qobject_cast<QComboBox *>(kronivo::test::openEditorOn(view, model->index(e020, wageType)));
    ASSERT_NE(wages, nullptr);
    // The wage type is toggled between 1 and 2, so a change is made whatever E020 held: 1 becomes
    // 2, and anything else becomes 1.
    wages->setCurrentIndex(wages->findData(wageBefore == 1 ? 2 : 1));
    // A click on E016's code cell moves the focus away and ends E020's editor the way a mouse user
    // would.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(e016, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(model->cellText(e016, payType), model->columns()[payType].choices.value(0).second) << "E016 kept its change";

    // The save action must be enabled by the two pending changes alone.
    ASSERT_TRUE(grid->actDMUpdate->isEnabled());
    grid->actDMUpdate->trigger();
    EXPECT_EQ(stored("PaymentTypeID", "E016"), 1);
    EXPECT_EQ(stored("WageTypeID", "E020"), wageBefore == 1 ? 2 : 1);
    // Saving two rows must not raise any prompt.
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_TRUE(saveScreenshot(grid.get(), QStringLiteral("ledgerdesk_payperiodtypes_rows")));

    // Escape after another change asks before the change is lost.
    view->setCurrentIndex(model->index(e016, payType));
    QTest::keyClick(view, Qt::Key_F2);
    types = qobject_cast<QComboBox *>(kronivo::test::openCellEditor(view));
    ASSERT_NE(types, nullptr);
    // Type 2 is picked again, so an unsaved change waits when Escape is pressed.
    types->setCurrentIndex(types->findData(2));
    QTest::keyClick(types, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Each queued answer is used by the next prompt only, so one answer is queued before each
    // Escape.
    prompts->queueAnswer(PromptCancel);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(prompts->asked().size(), 1) << "Escape asks about the unsaved change";
    EXPECT_TRUE(grid->isVisible()) << "Cancel keeps the window open";
    prompts->queueAnswer(PromptNo);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(grid->isVisible());
    // The No answer closed the grid without writing, so E016 keeps the type 1 saved earlier.
    EXPECT_EQ(stored("PaymentTypeID", "E016"), 1) << "No drops the change";
}

// The dialog as the operator works it: the period picked, OK clicked.
class AllEmployeeBuildTest : public MainWindowTest {
protected:
    // Opens the build from the menu; `during` runs in the dialog before OK.
    int runBuild(int year, int scheduleId, std::function<void(TfrmCreateAllTimeBill &)> during = {})
    {
        // The window a test already opened is reused, so tests can prepare it first; otherwise one
        // is opened here.
        TfrmTimeBillMain &window = main ? *main : openMain();
        // Capturing by reference is valid because the step runs during the trigger below, while
        // runBuild's parameters still exist.
        modals.queue([&](QDialog &dialog) {
            auto *build = qobject_cast<TfrmCreateAllTimeBill *>(&dialog);
            EXPECT_NE(build, nullptr);
            if (!build)
                return int(QDialog::Rejected);
            build->frmSchedule->SetYear(year);
            // Only type 1 (monthly) periods are offered, which is why a build touches the 15
            // monthly employees.
            build->frmSchedule->SetSchTypeID(1);
            // A scheduleId of 0 leaves the period unchosen; the refusal test uses this for its
            // year with no periods.
            if (scheduleId > 0)
                build->frmSchedule->PeriodCombo()->SetValue(scheduleId);
            if (during)
                during(*build);
            // OK is clicked like an operator would, and the dialog's result at that moment is
            // handed back.
            QTest::mouseClick(build->btnOK, Qt::LeftButton);
            return dialog.result();
        });
        window.actCreateAllTimeBill->trigger();
        // The result is the number of dialogs the modal steps have answered so far.
        return modals.shown();
    }
};

TEST_F(AllEmployeeBuildTest, BuildsEveryEmployeeOfTheTypeWithProgress)
{
    // These values are filled in by the progress callback during the build and checked after the
    // dialog is gone.
    int maximum = 0;
    int lastPosition = -1;
    QSet<QString> texts; // what the two progress lines said
    bool shot = false;
    runBuild(2025, kMonthlyJanuary, [&](TfrmCreateAllTimeBill &build) {
        // The hook runs after each progress event. It keeps the latest maximum and position and
        // both progress texts (the manager's status and the step label).
        build.pmAllEmp->OnAfterEvent = [&](TVLMBaseProgressMan *sender, int, int) {
            maximum = sender->GetValue(pvMaximum);
            lastPosition = sender->GetValue(pvPosition);
            texts << sender->GetStatusText() << build.lblStep->text();
            // A single screenshot is taken mid-run, when the third employee is reached; shot stops
            // it from being retaken.
            if (lastPosition == 3 && !shot)
                shot = saveScreenshot(&build, QStringLiteral("ledgerdesk_allemployees_running"));
        };
        EXPECT_TRUE(saveScreenshot(&build, QStringLiteral("ledgerdesk_allemployees")));
    });
    EXPECT_EQ(prompts->lastText(), QStringLiteral("ดึงข้อมูลของพนักงานทุกคนเรียบร้อยแล้ว"));
    // The bar's maximum is the number of employees of type 1, and the build must reach it.
    EXPECT_EQ(maximum, kMonthlyEmployees);
    EXPECT_EQ(lastPosition, kMonthlyEmployees) << "the bar ends full";
    Employee first;
    bool found = false;
    // The first employee's full name is loaded so the status text announcing that employee can be
    // matched exactly, double space included.
    ASSERT_TRUE(engine->LoadEmployee(1, first, &found) && found);
    EXPECT_TRUE(texts.contains(QStringLiteral("กำลังประมวลผลข้อมูลของ  ") + first.fullName));
    EXPECT_TRUE(texts.contains(QStringLiteral("กำลังสรุปข้อมูลทั้งหมด")));
    EXPECT_TRUE(shot);
    EXPECT_EQ(employeesBuilt(), kMonthlyEmployees);
    // Each of the 15 employees gets one card per January day: 15 * 31 = 465.
    EXPECT_EQ(cardsOfPeriod(kMonthlyJanuary), kMonthlyEmployees * 31);
}

TEST_F(AllEmployeeBuildTest, StopsWhenTheOperatorCancelsKeepingWhatWasBuilt)
{
    runBuild(2025, kMonthlyJanuary, [&](TfrmCreateAllTimeBill &build) {
        build.pmAllEmp->OnAfterEvent = [&build](TVLMBaseProgressMan *sender, int action, int) {
            // The click happens once, when the position reaches 4. Checking that Cancel is enabled
            // keeps the hook from clicking again on later events.
            if (action == paPosition && sender->GetValue(pvPosition) == 4 && build.btnCancel->isEnabled())
                QTest::mouseClick(build.btnCancel, Qt::LeftButton);
        };
    });
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("หยุดการดึงข้อมูลแล้ว"))) << prompts->lastText().toStdString();
    // The four employees finished before the cancel keep their cards: 4 * 31 = 124.
    EXPECT_EQ(employeesBuilt(), 4) << "the employees built before the cancel stay, none after";
    EXPECT_EQ(cardsOfPeriod(kMonthlyJanuary), 4 * 31);
}

TEST_F(AllEmployeeBuildTest, RefusesWhileAnotherBuildRunsOrWithoutAPeriod)
{
    // Each case either holds the build lock from another connection or asks for a year with no
    // periods, and names the text the refusal must contain.
    struct Case {
        const char *name;
        int year;
        bool holdLock;
        const char *says;
    };
    const Case cases[] = {
        {"another build holds the lock", 2025, true, "another unattended build"},
        {"a year without periods", 2031, false, "ยังไม่ได้เลือกงวดการจ่ายเงิน"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A second connection to the same SQLite file holds the lock, so the lock is held from
        // outside the window's own connection.
        Database other = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(db().sql().databaseName()));
        ASSERT_TRUE(other.isOpen()) << other.errorString().toStdString();
        // The lock object exists in both cases but is acquired only when holdLock is set. It goes
        // out of scope at the end of each pass.
        TimeBillBuildLock running(other);
        if (c.holdLock) {
            ASSERT_TRUE(running.TryAcquire()) << running.ErrorString().toStdString();
        }
        int result = -1;
        // Year 2031 gets schedule id 0, so no period is chosen.
        runBuild(c.year, c.year == 2025 ? kMonthlyJanuary : 0,
                 [&](TfrmCreateAllTimeBill &build) { QObject::connect(&build, &QDialog::finished, [&](int r) { result = r; }); });
        EXPECT_TRUE(prompts->lastText().contains(QString::fromUtf8(c.says))) << prompts->lastText().toStdString();
        EXPECT_EQ(result, -1) << "the dialog stays open";
        EXPECT_EQ(employeesBuilt(), 0);
    }
}

// The print menu: the hub, and each single report in the report dock.
TEST_F(MainWindowTest, ThePrintMenuOpensTheHubAndEachReportInTheDock)
{
    TfrmTimeBillMain &window = openMain();
    ASSERT_EQ(window.mnuPrint->title(), QStringLiteral("พิมพ์"));
    // Each menu caption is paired with the class name of the report form its dock must hold.
    const struct {
        const char *caption;
        const char *form;
    } reports[] = {
        {"พิมพ์รายชื่อพนักงาน", "TfrmEmpListRP"},
        {"พิมพ์รายงานเวลาเข้า - ออกของพนักงาน", "TfrmRePortEmpTimeBillDock"},
        {"พิมพ์รายงานการเข้างาน", "TfrmEmpPunchInRP"},
        {"พิมพ์รายงานการมาสาย", "TfrmEmpLateRP"},
        {"พิมพ์รายงานการลงเวลาไม่ครบ", "TfrmEmpIsValidRP"},
        {"พิมพ์ตารางเวลาการทำงานแต่ละประเภท", "TfrmEmpShiftReport"},
    };
    QStringList docked;
    // The runner catches every report dock as it opens and records the class of its form, or none
    // when the dock has no form.
    SetReportDockRunner([&](TfrmReportDock &dock) {
        docked << QString::fromLatin1(dock.ReportForm() ? dock.ReportForm()->metaObject()->className() : "none");
        // Only the second dock is photographed.
        if (docked.size() == 2) {
            EXPECT_TRUE(saveScreenshot(&dock, QStringLiteral("ledgerdesk_reportdock")));
        }
    });
    // The entries are triggered in table order, so the recorded classes must come out in that same
    // order.
    for (const auto &report : reports)
        if (QAction *action = entry(window.mnuPrint, QString::fromUtf8(report.caption)))
            action->trigger();
    // The runner is cleared so later opening of reports is not caught here.
    SetReportDockRunner({});
    QStringList expected;
    for (const auto &report : reports)
        expected << QString::fromLatin1(report.form);
    EXPECT_EQ(docked, expected);

    // The hub opens as a modal dialog. The step only checks its type and rejects it.
    modals.queue([](QDialog &dialog) {
        EXPECT_NE(qobject_cast<TfrmMainReport *>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    if (QAction *hub = entry(window.mnuPrint, QStringLiteral("แสดงทุกรายงาน")))
        hub->trigger();
    EXPECT_EQ(modals.shown(), 1);
}

// The operator's language choice survives a restart: the start-up reads it
// from the program's own settings and hands the choice back when it ends.
TEST(LedgerdeskSettings, TheLanguageChosenIsTheLanguageOfTheNextStart)
{
    // The settings go to a throw-away directory named by KRONIVO_REGISTRY. The old value is put
    // back at the end.
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    const QByteArray previous = qgetenv("KRONIVO_REGISTRY");
    qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
    // Each call is one whole program start and end, so what the first call stores must be read
    // back by the second.
    const auto run = [](const std::function<void(TVLMLangMan &)> &work) {
        ledgerdesk::ProgramSettings settings; // made first, gone last, as in main()
        TVLMLangMan language(QString(), true);
        StartupServices services;
        services.langMan = &language;
        // A zero minimum keeps the splash from delaying the start-up.
        services.splashMinimumMs = 0;
        TDMVLMInit init(services);
        EXPECT_TRUE(init.DataModuleCreate());
        work(language);
    };
    run([](TVLMLangMan &language) {
        EXPECT_EQ(language.GetLanguageID(), TVLMLangConfig::kThaiLanguageId) << "Thai on a first start";
        // Id 9 is stored during this start, for the next start to read back.
        ASSERT_TRUE(language.SetLanguageID(9));
    });
    run([](TVLMLangMan &language) {
        EXPECT_EQ(language.GetLanguageID(), 9);
        // The program's own windows come up in English too.
        std::unique_ptr<TfrmEditDateLog> dialog(makeForm<TfrmEditDateLog>());
        // No Thai text may remain on the dialog, so the joined list must be empty.
        EXPECT_EQ(kronivo::test::thaiTextsOf(*dialog).join(u'\n').toStdString(), "");
    });
    qputenv("KRONIVO_REGISTRY", previous);
}

} // namespace
