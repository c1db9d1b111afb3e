// The master-data reports over the engine's golden company: the employee
// list, the shift timetable, the holiday calendar and the leave report —
// the rows their datasets hold for each choice, their parameters, and one
// PDF each (turned into PNG pages to look at).
#include "scenariocompany.h"

#include "reportfixture.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/masterdata/calendarrp.h"
#include "report/masterdata/empleaverp.h"
#include "report/masterdata/emplistrp.h"
#include "report/masterdata/empshiftreport.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

using namespace kronivo::report;
using kronivo::test::datasetTable;
using kronivo::test::expectGolden;

namespace {

// The fixture is empty: each test builds its own form and sets it up.
class MasterDataReports : public kronivo::test::ScenarioReportTest {};

TEST_F(MasterDataReports, EmployeeListOfEveryoneOrOfOneShift)
{
    std::unique_ptr<TfrmEmpListRP> form(kronivo::makeForm<TfrmEmpListRP>());
    const QStringList fields{QStringLiteral("ShiftName"), QStringLiteral("EMPCode"), QStringLiteral("FirstNameTH"),
                             QStringLiteral("Startdate")};
    // prepared<> returns the form's module after preparation. The golden text joins everyone
    // first, then the employees of shift key 2 only.
    QString rows = datasetTable(*prepared<TDMEmpListRP>(*form).adsEmpList, fields);
    form->SetOneShift(true);
    form->ShiftCombo()->SetValue(2);
    rows += datasetTable(*prepared<TDMEmpListRP>(*form).adsEmpList, fields);
    expectGolden(QStringLiteral("employee-list"), rows);
    // The form goes back to every employee, and the module is freed after the run, before
    // printing.
    form->SetOneShift(false);
    form->FreeDMAfterRun = true;
    EXPECT_GE(printed(*form, QStringLiteral("employee-list")), 1);
}

TEST_F(MasterDataReports, ShiftTimetableWithItsWeekdays)
{
    std::unique_ptr<TfrmEmpShiftReport> form(kronivo::makeForm<TfrmEmpShiftReport>());
    // The two boxes: unticking the only ticked one ticks it again.
    form->AllShiftsCheck()->click();
    EXPECT_TRUE(form->AllShiftsCheck()->isChecked());
    // Ticking the one-shift box clears the all-shifts box and enables the shift combo.
    form->OneShiftCheck()->click();
    EXPECT_FALSE(form->AllShiftsCheck()->isChecked());
    EXPECT_TRUE(form->ShiftCombo()->isEnabled());
    form->ShiftCombo()->SetValue(1);
    TDMEmpShiftReport &module = prepared<TDMEmpShiftReport>(*form);
    // The shift dataset must hold exactly the one chosen shift. first() positions it so the detail
    // table is read for that shift's weekdays.
    module.idsEmpShift->open();
    ASSERT_EQ(module.idsEmpShift->recordCount(), 1);
    module.idsEmpShift->first();
    expectGolden(
        QStringLiteral("shift-timetable"),
        datasetTable(*module.idsEmpShiftDetail, {QStringLiteral("WeekDay"), QStringLiteral("xfDayName"), QStringLiteral("In1"),
                                                 QStringLiteral("Out1"), QStringLiteral("IsNotWorkingDay")}));
    form->AllShiftsCheck()->click();
    form->FreeDMAfterRun = true;
    EXPECT_GE(printed(*form, QStringLiteral("shift-timetable")), 1);
}

TEST_F(MasterDataReports, HolidayCalendarOfAYearCountsItsDays)
{
    std::unique_ptr<TfrmCalendarRP> form(kronivo::makeForm<TfrmCalendarRP>());
    form->SetYear(2025);
    // The year spans from its first midnight to the last millisecond of 31 December.
    EXPECT_EQ(zu::toQDateTime(form->BeginDate()), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    EXPECT_EQ(zu::toQDateTime(form->EndDate()), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999)));
    TDMCalendarRP &module = prepared<TDMCalendarRP>(*form);
    QString text = datasetTable(*module.adsCalendarRP, {QStringLiteral("PK_Date"), QStringLiteral("xfday"),
                                                        QStringLiteral("xfMonth"), QStringLiteral("Description")});
    // The report parameters are added to the golden text as name=value lines.
    TVLMMemoryData &params = module.ParamTable();
    for (params.first(); !params.eof(); params.next())
        text += params.fieldByName(QStringLiteral("ParamName"))->asString() + u'='
                + params.fieldByName(QStringLiteral("ParamValue"))->asString() + u'\n';
    expectGolden(QStringLiteral("holiday-calendar"), text);
    form->FreeDMAfterRun = true;
    EXPECT_GE(printed(*form, QStringLiteral("holiday-calendar")), 1);

    // A year without holidays says so.
    kronivo::ScopedScriptedPrompts prompts;
    // For a year that has no holiday rows, the run is expected to end in the no-data prompt.
    form->SetYear(2030);
    form->Run();
    EXPECT_EQ(prompts->lastText(), ReportText::NoDataFound());
}

TEST_F(MasterDataReports, LeaveOfAPayPeriodAndOfARangeOfDates)
{
    std::unique_ptr<TfrmEmpLeaveRP> form(kronivo::makeForm<TfrmEmpLeaveRP>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->PeriodDock()->SetYear(2025);
    form->PeriodDock()->SetSchTypeID(1);
    form->PeriodDock()->PeriodCombo()->SetValue(1);
    const QStringList fields{QStringLiteral("EMPCode"),         QStringLiteral("LeaveDate"),      QStringLiteral("LeaveName"),
                             QStringLiteral("LeavePeriodType"), QStringLiteral("LeaveBeginTime"), QStringLiteral("LeaveEndTime")};
    // The golden text holds the leave of period 1 first, then that of 9 to 11 January.
    QString rows = datasetTable(*prepared<TDMEmpLeaveRP>(*form).adsEmp, fields);
    form->SetByPayPeriod(false);
    form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 9));
    form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 11));
    rows += datasetTable(*prepared<TDMEmpLeaveRP>(*form).adsEmp, fields);
    expectGolden(QStringLiteral("leave"), rows);
    form->FreeDMAfterRun = true;
    EXPECT_GE(printed(*form, QStringLiteral("leave")), 1);
}

} // namespace
