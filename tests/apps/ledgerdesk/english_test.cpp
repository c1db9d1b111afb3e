// The time card manager in English: the main window turns English the
// moment English is chosen, and every window its menus open speaks it;
// only the company's own data stays Thai.
#include "windowfixture.h"

#include "ledgerdesk/export/columndesigner.h"
#include "ledgerdesk/export/columnedit.h"
#include "ledgerdesk/export/columnlistform.h"
#include "ledgerdesk/export/columnviewlist.h"
#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/exportpreview.h"
#include "ledgerdesk/export/formatteredit.h"
#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/masterdata/companydomain.h"
#include "ledgerdesk/masterdata/dmcompanydomain.h"
#include "ledgerdesk/masterdata/dmleavetypeedit.h"
#include "ledgerdesk/masterdata/leavetypeedit.h"
#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/editschedule.h"
#include "ledgerdesk/payperiods/genschedule.h"
#include "ledgerdesk/payperiods/resultgenschedule.h"
#include "ledgerdesk/payperiods/scheduledef.h"
#include "ledgerdesk/payperiods/scheduletypemaster.h"
#include "ledgerdesk/payperiods/schtypewizard.h"
#include "ledgerdesk/shifts/copyday.h"
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/shifts/empshiftwizard.h"
#include "ledgerdesk/shifts/shiftautotime.h"
#include "ledgerdesk/timecards/editdatelog.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebillempsearch.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timebillreset.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "report/hub/mainreport.h"
#include "report/hub/reportdock.h"
#include "report/reportdatabase.h"
#include "report/vlmreportform.h"
#include "support/clippedcaptions.h"
#include "support/thaitexts.h"
#include "timebill/engine/buildlock.h"
#include "ui/language/langman.h"
#include "ui/search/expressionrow.h"
#include "ui/search/generalsearch.h"
#include "ui/search/searchdialogcalls.h"
#include "ui/uiparameters.h"

#include <QtGui/QAction>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using kronivo::test::clippedCaptionsOf;
using kronivo::test::thaiTextsOf;
using ledgerdesk::test::DemoWindowTest;
using ledgerdesk::test::saveScreenshot;

namespace {

// Fixture over DemoWindowTest's demo database. SetUp builds a time-bill engine and January's time
// cards for employee 1. TearDown puts the language back to Thai and releases what SetUp made, so
// every test begins in Thai.
class EnglishWindowTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // The steps below all use db(), so nothing more is set up once the base fixture has
        // failed.
        if (HasFatalFailure())
            return;
        // Report forms opened from the menus read this same database. TearDown detaches it again
        // by passing an empty QSqlDatabase.
        kronivo::report::setReportDatabase(db());
        engine = std::make_unique<TdmTimeBillMain>(db());
        // Pins the engine's "now" to 10 March 2025, so anything it derives from the current date
        // is the same on every run. openMain's year of 2025 matches it.
        engine->SetNow(zu::encodeDate(2025, 3, 10));
        // Thai strings taken from the company's own data. thaiIn drops these, so only Thai the
        // program itself writes counts as a failure.
        data = kronivo::test::thaiDataOf(db().sql());
        // January's time cards of the first employee, so the grids hold days.
        kronivo::engine::Employee employee;
        kronivo::engine::PayPeriod period;
        bool found = false;
        // Both the return value and found are checked: a load can succeed and still find no row
        // with that key.
        ASSERT_TRUE(engine->LoadEmployee(1, employee, &found) && found);
        ASSERT_TRUE(engine->LoadPayPeriod(1, period, &found) && found);
        // Builds employee 1's cards for pay period 1. These are the same two keys that openMain
        // later selects, so its grids show days. On failure the engine's error text is printed.
        ASSERT_TRUE(engine->BuildEmployeePeriod(employee, period, false)) << engine->ErrorString().toStdString();
    }
    void TearDown() override
    {
        // Thai is restored before the windows go, so the next test does not start in English.
        GetLangMan().SetLanguageID(kronivo::ui::kLangThai);
        // main was made over *engine, so it is destroyed first while the engine still exists.
        main.reset();
        engine.reset();
        kronivo::report::setReportDatabase(QSqlDatabase());
    }
    // Replaces any earlier main window with a new one over the fixture's engine, then picks year
    // 2025, employee 1 and period 1, as SetUp prepared.
    TfrmTimeBillMain &openMain()
    {
        main.reset(kronivo::makeForm<TfrmTimeBillMain>(*engine));
        main->SetYear(2025);
        main->frmEmpLocate->LocateChosen(1);
        main->frmPaySchedule->ChoosePeriod(1);
        return *main;
    }
    // The Thai left in the window, the company's data taken out.
    std::string thaiIn(QWidget &window) { return thaiTextsOf(window, data).join(u'\n').toStdString(); }
    // The grid captions the window cuts.
    static std::string clippedIn(QWidget &window) { return clippedCaptionsOf(window).join(u'\n').toStdString(); }

    // Declared before main, and released after it in TearDown, because main keeps working on this
    // engine.
    std::unique_ptr<TdmTimeBillMain> engine;
    std::unique_ptr<TfrmTimeBillMain> main;
    QStringList data;
};

// The Thai print menu title is asserted first. That way the English title afterwards shows that
// the switch changed a window which was already open.
TEST_F(EnglishWindowTest, TheMainWindowTurnsEnglishAtOnceAndBackToThai)
{
    TfrmTimeBillMain &window = openMain();
    ASSERT_EQ(window.mnuPrint->title(), QStringLiteral("พิมพ์"));
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    EXPECT_EQ(window.mnuPrint->title(), QStringLiteral("Print"));
    EXPECT_EQ(thaiIn(window), "");
    // Each tab is made current and events are processed before the clipped check, so a hidden
    // tab's grid is laid out when its captions are measured. Each tab widget is then left on its
    // first tab.
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            EXPECT_EQ(clippedIn(window), "") << tabs->tabText(tab).toStdString();
        }
        tabs->setCurrentIndex(0);
    }
    // The navigator names the employees in English too.
    const QString englishName = scalar(QStringLiteral("SELECT FirstNameEN FROM HR_EMP WHERE PK_EMPID = 1")).toString();
    // An empty name would make the contains() check below pass trivially.
    ASSERT_FALSE(englishName.isEmpty());
    // The navigator's name language follows the switch, to "EN" here and back to "TH" after Thai
    // is chosen again.
    EXPECT_EQ(window.frmEmpLocate->NameLanguage(), QStringLiteral("EN"));
    EXPECT_TRUE(window.frmEmpLocate->grdEmpLocate->currentItem()->text(0).contains(englishName));
    EXPECT_TRUE(saveScreenshot(&window, QStringLiteral("main-en")));

    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangThai));
    EXPECT_EQ(window.mnuPrint->title(), QStringLiteral("พิมพ์"));
    EXPECT_EQ(window.frmEmpLocate->NameLanguage(), QStringLiteral("TH"));
}

// The shift window, open when English is chosen: its labels follow its
// buttons, and the wizard it opens speaks English from the start.
TEST_F(EnglishWindowTest, AnOpenShiftWindowTurnsEnglishLabelsAndButtonsAlike)
{
    // The data module is given to the form before any view mode is set or a shift is positioned.
    TdmEmpShift module(db());
    std::unique_ptr<TfrmEditEmpShift> form(kronivo::makeForm<TfrmEditEmpShift>());
    form->SetDataModule(&module);
    form->SetViewMode(0);
    form->PositionOnShift(1);
    form->show();
    // Thai must be present before the switch, or the empty result after it would prove nothing.
    ASSERT_NE(thaiIn(*form), "");
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    EXPECT_EQ(thaiIn(*form), "");
    EXPECT_TRUE(saveScreenshot(form.get(), QStringLiteral("shifts-en")));
    // Mode 0 was checked just above; modes 1 and 2 are entered after the switch and checked one by
    // one.
    for (int mode : {1, 2}) {
        form->SetViewMode(mode);
        EXPECT_EQ(thaiIn(*form), "") << "view mode " << mode;
    }

    // Its search lists the shifts under English captions.
    int searched = 0;
    // Replaces how search dialogs are run and keeps the previous executor to restore later. The
    // callback runs the search, checks the dialog and returns Rejected so nothing is chosen.
    // searched shows that the dialog really ran.
    auto previous = kronivo::setSearchDialogExecutor([&](TfrmGeneralSearch2 &dialog) {
        ++searched;
        dialog.btnStartSearch->click();
        EXPECT_GT(dialog.ResultCount(), 0);
        EXPECT_EQ(thaiIn(dialog), "");
        EXPECT_TRUE(saveScreenshot(&dialog, QStringLiteral("shift-search-en")));
        return int(QDialog::Rejected);
    });
    // Search is started from view mode 0, the mode the form began in.
    form->SetViewMode(0);
    form->Search();
    kronivo::setSearchDialogExecutor(previous);
    EXPECT_EQ(searched, 1);

    // The wizard is created after English is chosen, so this checks that it is built in English
    // rather than switched. The page loop relies on pgName through pgSummary being consecutive
    // numbers.
    std::unique_ptr<TfrmEmpShiftWizard> wizard(kronivo::makeForm<TfrmEmpShiftWizard>(db()));
    wizard->show();
    EXPECT_EQ(thaiIn(*wizard), "");
    for (int page = TfrmEmpShiftWizard::pgName; page <= TfrmEmpShiftWizard::pgSummary; ++page) {
        ASSERT_TRUE(wizard->Page(page));
        EXPECT_EQ(thaiIn(*wizard->Page(page)), "") << "wizard page " << page;
    }
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("shift-wizard-en")));
}

// The employee search switched to English while it was open kept its
// field list and result columns in Thai, and the field list cut its
// English ("Employee co").
TEST_F(EnglishWindowTest, TheSearchDialogFollowsASwitchWhileOpen)
{
    // Unlike the shift test, English is chosen here while the dialog is open and already holds
    // results and a condition row.
    int searched = 0;
    auto previous = kronivo::setSearchDialogExecutor([&](TfrmGeneralSearch2 &dialog) {
        ++searched;
        dialog.show();
        dialog.btnStartSearch->click();
        EXPECT_GT(dialog.ResultCount(), 0);
        // Adds a condition row, so there is a field list to check after the switch.
        dialog.AddCondition();
        EXPECT_NE(thaiIn(dialog), "") << "Thai before the switch";
        EXPECT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
        // Lets the relayout caused by the switch finish before captions and widths are measured.
        QApplication::processEvents();
        EXPECT_EQ(thaiIn(dialog), "");
        EXPECT_EQ(clippedIn(dialog), "");
        for (const TfmeExpression *row : dialog.ConditionRows()) {
            // Every condition row shows the full English field name, and its combo box is at least
            // as wide as it asks to be.
            EXPECT_EQ(row->cboFields->currentText(), QStringLiteral("Employee code"));
            EXPECT_GE(row->cboFields->width(), row->cboFields->sizeHint().width()) << "the field list cut";
        }
        EXPECT_TRUE(saveScreenshot(&dialog, QStringLiteral("employee-search-switched-en")));
        return int(QDialog::Rejected);
    });
    // SearchEmployees runs the dialog through the executor above, starting with a Thai caption
    // while the language is still Thai.
    std::unique_ptr<TfrmGeneralSearch2> dialog(kronivo::makeForm<TfrmGeneralSearch2>());
    ledgerdesk::SearchEmployees(*dialog, db(), QStringLiteral("ค้นหาพนักงาน"), false, 0);
    kronivo::setSearchDialogExecutor(previous);
    EXPECT_EQ(searched, 1);
}

// Each window of the menus: opened once English is chosen, and opened in
// Thai when English is chosen in it (F8 works in any window).
TEST_F(EnglishWindowTest, EveryWindowOfTheMenusSpeaksEnglish)
{
    TfrmTimeBillMain &window = openMain();
    // Eleven menu actions, each expected to open one modal dialog per pass.
    QAction *const actions[] = {
        window.actExport,          window.actCreateAllTimeBill, window.actCompanyDomain,      window.actShift,
        window.actCreateLeaveType, window.actCalendar,          window.actSetEmpScheduleType, window.actGenerateSchedule,
        window.actAttendance,      window.actCreateSchType,     window.actAllReport};
    QStringList opened;
    // First pass: English is chosen before each window opens. Second pass: the window opens in
    // Thai and English is chosen inside it.
    for (const bool chosenInTheWindow : {false, true}) {
        ASSERT_TRUE(GetLangMan().SetLanguageID(chosenInTheWindow ? kronivo::ui::kLangThai : kronivo::ui::kLangEnglish));
        for (QAction *action : actions) {
            // Queues a handler for the next modal dialog, which trigger() below opens. The handler
            // records the class name and checks every tab, or the dialog once when it has no tab
            // widget. It then resets the language for the next action and returns Rejected.
            modals.queue([&, action](QDialog &dialog) {
                const QString name = QString::fromLatin1(dialog.metaObject()->className());
                opened << name;
                if (chosenInTheWindow)
                    GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish);
                auto *tabs = dialog.findChild<QTabWidget *>();
                for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
                    if (tabs)
                        tabs->setCurrentIndex(tab);
                    EXPECT_EQ(thaiIn(dialog), "") << name.toStdString() << (chosenInTheWindow ? ", switched in it" : "");
                    EXPECT_EQ(clippedIn(dialog), "") << name.toStdString() << (chosenInTheWindow ? ", switched in it" : "");
                }
                // Only the first pass saves screenshots; the second pass would use the same file
                // names.
                if (!chosenInTheWindow) {
                    EXPECT_TRUE(saveScreenshot(&dialog, name + QStringLiteral("-en")));
                }
                GetLangMan().SetLanguageID(chosenInTheWindow ? kronivo::ui::kLangThai : kronivo::ui::kLangEnglish);
                return int(QDialog::Rejected);
            });
            action->trigger();
        }
    }
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    EXPECT_EQ(thaiIn(window), "");
    // 22 windows for eleven actions in two passes. On failure, the names of the windows that did
    // open are printed.
    EXPECT_EQ(opened.size(), 2 * int(std::size(actions))) << opened.join(u' ').toStdString();

    // The print menu's reports in their dock.
    int docked = 0;
    // Each report started from the print menu passes its dock to this callback, which checks it
    // for Thai and names the report form on failure.
    SetReportDockRunner([&](TfrmReportDock &dock) {
        ++docked;
        EXPECT_EQ(thaiIn(dock), "") << (dock.ReportForm() ? dock.ReportForm()->metaObject()->className() : "");
    });
    // actAllReport was already covered by the loop above, and separators trigger nothing.
    for (QAction *action : window.mnuPrint->actions())
        if (action != window.actAllReport && !action->isSeparator())
            action->trigger();
    // An empty runner clears the callback, and six docks are expected from the remaining print
    // actions.
    SetReportDockRunner({});
    EXPECT_EQ(docked, 6);
}

// The dialogs the windows open for one step (a column, a holiday, a copy,
// a leave, a period type): made in English, and made in Thai when English
// is chosen in them.
TEST_F(EnglishWindowTest, TheDialogsTheWindowsOpenSpeakEnglish)
{
    // Data modules and lists that some of the dialogs need. They are captured by reference, so
    // they must outlive both passes.
    TDMLeaveTypeEdit leaveTypes(db());
    TDMCompanyDomain departments(db());
    TdmPaySchedule periods(db());
    ExistingPeriods existing;
    TVLMPayScheduleList generated;
    ledgerdesk::TimeCardSession cards(*engine);
    // Each entry is a name for failure messages and a factory for a new widget. The widget is
    // owned by the unique_ptr in the loop.
    const std::pair<const char *, std::function<QWidget *()>> dialogs[] = {
        {"leave type", [&] { return kronivo::makeForm<TfrmLeaveTypeInput>(&leaveTypes); }},
        {"department", [&] { return kronivo::makeForm<TfrmCompanyDomainDetail>(&departments); }},
        {"pay periods", [&] { return kronivo::makeForm<TfrmEditSchedule>(&periods); }},
        {"periods to store", [&] { return kronivo::makeForm<TfrmManageSchedule>(db(), &existing, &generated); }},
        {"periods to delete", [&] { return kronivo::makeForm<TfrmShowDeleteList>(existing.list); }},
        {"period reset", [this] { return kronivo::makeForm<TfrmTimeBillReset>(*engine); }},
        {"column designer", [] { return kronivo::makeForm<TfrmColumnDesigner>(); }},
        {"column", [] { return kronivo::makeForm<TfrmVLMColumnEdit>(); }},
        {"column list", [] { return kronivo::makeForm<TfrmColumnList>(); }},
        {"layouts", [] { return kronivo::makeForm<TfrmColumnViewList>(); }},
        {"export preview", [] { return kronivo::makeForm<TfrmExportPreview>(); }},
        {"column format", [] { return kronivo::makeForm<TfrmDataFormatterEdit>(); }},
        {"holiday", [] { return kronivo::makeForm<TfrmAddHoliday>(); }},
        {"periods made", [] { return kronivo::makeForm<TfrmResultGenSchedule>(); }},
        {"period rule", [] { return kronivo::makeForm<TfrmScheduleDef>(); }},
        {"period type", [] { return kronivo::makeForm<TfrmScheduleTypeDefMaster>(); }},
        {"day rule", [] { return kronivo::makeForm<TfrmDaySpecify>(); }},
        {"period type wizard", [this] { return kronivo::makeForm<TfrmSchTypeWizard2>(db()); }},
        {"copy day", [] { return kronivo::makeForm<TfrmCopyDay>(); }},
        {"automatic times", [] { return kronivo::makeForm<TfrmShiftAutoTime>(); }},
        {"automatic period", [] { return kronivo::makeForm<TfrmShiftAutoTimeDetail>(1); }},
        {"punch time", [] { return kronivo::makeForm<TfrmEditDateLog>(); }},
        {"summary view", [] { return kronivo::makeForm<TfrmEmpAttnSumView>(); }},
        {"leave", [] { return kronivo::makeForm<TfrmTimeBillLeaveDetail>(); }},
        {"year's leave", [&cards] { return kronivo::makeForm<TfrmTimeBillLeave>(cards); }},
    };
    // First pass: each dialog is made in English. Second pass: it is made and shown in Thai, then
    // English is chosen while it is open.
    for (const bool chosenInTheDialog : {false, true}) {
        for (const auto &[name, make] : dialogs) {
            ASSERT_TRUE(GetLangMan().SetLanguageID(chosenInTheDialog ? kronivo::ui::kLangThai : kronivo::ui::kLangEnglish));
            std::unique_ptr<QWidget> dialog(make());
            dialog->show();
            // On the first pass this sets English again, which is already the current language.
            ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
            EXPECT_EQ(thaiIn(*dialog), "") << name << (chosenInTheDialog ? ", switched in it" : "");
            EXPECT_EQ(clippedIn(*dialog), "") << name << (chosenInTheDialog ? ", switched in it" : "");
        }
    }
    // A refusal worded by the program, not by a window.
    QString problem;
    // Called after the loop left English chosen, so the refusal for a file name of one space is
    // expected in English.
    EXPECT_FALSE(IsValidLayoutFileName(QStringLiteral(" "), &problem));
    EXPECT_EQ(problem, QStringLiteral("The file name must not be empty"));
}
} // namespace
