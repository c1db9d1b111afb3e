// The summaries over pay periods over the engine's golden company: the
// rows of the yearly summary (a period without calendar days reported, the
// run going on), the range summary, and their PDFs and criteria forms.
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "dataset/rows/memorydata.h"
#include "report/employees/empdock.h"
#include "report/fileservice.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/lookupschedule.h"
#include "report/pickers/schrangedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "report/summary/sumschedulerp.h"
#include "report/summary/sumtimebillmonthlyrp.h"
#include "report/summary/sumtimebillyearlyrp.h"
#include "support/screenshot.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"

#include <gtest/gtest.h>

using namespace kronivo::report;

namespace {

// The list holds 21 named summary columns followed by sCode1 to sCode31, one code column per day
// of the month, 52 in all. Other fixtures cut or reshape this list.
QStringList yearlyColumns()
{
    QStringList columns{QStringLiteral("memCode"),       QStringLiteral("MonthIndex"),    QStringLiteral("MonthIndexName"),
                        QStringLiteral("DateST"),        QStringLiteral("DateSP"),        QStringLiteral("memShiftName"),
                        QStringLiteral("memAllWork"),    QStringLiteral("AmtWorkDay"),    QStringLiteral("sAmtWorkHour"),
                        QStringLiteral("AmtAbsentTime"), QStringLiteral("AmtLateTime"),   QStringLiteral("sAmtLateHour"),
                        QStringLiteral("AmtEarlyTime"),  QStringLiteral("AmtLateLMTime"), QStringLiteral("sAmtOTHour"),
                        QStringLiteral("AmtWorkTTLDay"), QStringLiteral("memSL"),         QStringLiteral("memBL"),
                        QStringLiteral("memVL"),         QStringLiteral("memOther"),      QStringLiteral("memLeaveSum")};
    for (int n = 1; n <= 31; ++n)
        columns << QStringLiteral("sCode%1").arg(n);
    return columns;
}

// The helper reads a report parameter by looking up ParamName in the module's parameter table and
// returning its ParamValue as a string.
QString param(TVLMReportDM *module, const QString &name)
{
    return module->ParamTable().lookup(QStringLiteral("ParamName"), {name}, QStringLiteral("ParamValue")).toString();
}

// The fixture opens the yearly summary for 2025 and schedule type 1 for every employee, keeping
// the module alive for the datasets.
class YearlySummary : public kronivo::test::ScenarioReportTest {
protected:
    void SetUp() override
    {
        ScenarioReportTest::SetUp();
        form.reset(kronivo::makeForm<TfrmSumTimeBillYearlyRP>());
        form->RangeDock()->SetYear(2025);
        form->RangeDock()->SetSchTypeID(1);
        form->EmployeeDock()->SetShiftChecked(false);
        form->FreeDMAfterRun = false;
    }

    // Chooses the begin and end periods by their keys.
    void choose(int beginKey, int endKey)
    {
        // The lookup is refreshed and the periods reloaded before the combos are set, so a period
        // inserted by the test itself can be chosen by its key.
        form->RangeDock()->Lookup().Refresh();
        form->RangeDock()->ReloadPeriods();
        form->RangeDock()->BeginCombo()->SetValue(beginKey);
        form->RangeDock()->EndCombo()->SetValue(endKey);
    }

    std::unique_ptr<TfrmSumTimeBillYearlyRP> form;
};

TEST_F(YearlySummary, PeriodsInOrderAPeriodWithoutCalendarDaysReportedAndTheRunGoingOn)
{
    // April has no calendar rows in the company.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO HR_PAYRLMSCHEDULE (PK_PayRLMScheduleID, ScheduleNo, YearOf, "
                                         "PaymentSchTypeID, BeginDate, EndDate, MonthOf) VALUES (90, 3, 2025, 1, "
                                         "'2025-04-01 00:00:00.000', '2025-04-30 00:00:00.000', 4)")));
    // The keys differ from the numbers here. Key 90 is the period inserted above with ScheduleNo
    // 3, so the range reads as numbers 1 to 3.
    choose(1, 90);
    EXPECT_EQ(form->RangeDock()->GetBeginNo(), 1);
    EXPECT_EQ(form->RangeDock()->GetEndNo(), 3);
    kronivo::ScopedScriptedPrompts prompts;
    auto *module = qobject_cast<TDMSumTimeBillYearlyRP *>(form->GetReportDM());
    // With a block of 2, the three employees' stored rows are read as 2 then 1. The golden table
    // must match a read made in one go.
    module->StoredRowsBlock = 2; // the stored rows of three employees in two reads: the same table
    // The result is kept in a variable so the inserted period is deleted before any ASSERT can
    // leave the test.
    const bool prepared = form->PrepareDM(module);
    db().exec(QStringLiteral("DELETE FROM HR_PAYRLMSCHEDULE WHERE PK_PayRLMScheduleID = 90"));
    ASSERT_TRUE(prepared);
    // The April period, which has no calendar days, raises exactly one prompt naming period 3, yet
    // preparation succeeds and the run goes on.
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("งวดที่ 3"))) << prompts->lastText().toStdString();
    EXPECT_EQ(param(module, QStringLiteral("D1")), QStringLiteral("1"));
    kronivo::test::expectGolden(QStringLiteral("yearly-summary"), kronivo::test::datasetTable(*module->MemSUM, yearlyColumns()));
}

// Periods 1 to 2 are printed to PDF and text. Then a year without periods of the type must hide
// the combos and report no data.
TEST_F(YearlySummary, NoPeriodNoRowAndAPdf)
{
    kronivo::ScopedScriptedPrompts prompts;
    choose(1, 2);
    form->FreeDMAfterRun = true;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("yearly"));
    {
        ScopedFileReportOutput output(folder + QStringLiteral("/yearly"), FileReportOutput::Pdf | FileReportOutput::Text);
        ASSERT_TRUE(form->Run());
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        ASSERT_FALSE(output->written.isEmpty());
        EXPECT_TRUE(kronivo::test::readUtf8(output->written.at(1)).contains(QStringLiteral("รายงานสรุปรายปีแบบแจกแจงวันทำงาน")));
        if (kronivo::test::hasPoppler()) {
            EXPECT_FALSE(kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(),
                                                 QStringLiteral("yearly-summary"), 80)
                             .isEmpty());
        }
    }
    // A year without periods of the type: the combos hide, no row, the no-data message.
    form->RangeDock()->SetYear(2031);
    EXPECT_TRUE(form->RangeDock()->NoScheduleShown());
    // With no period shown, the begin number reads 0.
    EXPECT_EQ(form->RangeDock()->GetBeginNo(), 0);
    form->Run();
    EXPECT_EQ(prompts->lastText(), ReportText::NoDataFound());
}

TEST_F(YearlySummary, CriteriaFormScreenshot)
{
    form->resize(760, 420);
    form->show();
    EXPECT_TRUE(kronivo::test::saveScreenshot(form.get(), QStringLiteral("report/yearly-summary-criteria.png")));
}

// The range summary fixture reloads the periods in SetUp, because rows() sets both combos by key
// without reloading.
class RangeSummary : public kronivo::test::ScenarioReportTest {
protected:
    void SetUp() override
    {
        ScenarioReportTest::SetUp();
        form.reset(kronivo::makeForm<TfrmSumScheduleRP>());
        form->RangeDock()->SetYear(2025);
        form->RangeDock()->SetSchTypeID(1);
        form->RangeDock()->ReloadPeriods();
        form->EmployeeDock()->SetShiftChecked(false);
        form->FreeDMAfterRun = false;
    }

    QString rows(int beginKey, int endKey)
    {
        form->RangeDock()->BeginCombo()->SetValue(beginKey);
        form->RangeDock()->EndCombo()->SetValue(endKey);
        auto *module = qobject_cast<TDMSumScheduleRP *>(form->GetReportDM());
        // A block of 1 reads one employee at a time. The golden table is expected to be the same
        // as when the rows are read in blocks.
        module->StoredRowsBlock = 1; // one read per employee: the same table as in blocks
        EXPECT_TRUE(form->PrepareDM(module));
        // mid(5, 16) takes memShiftName through memLeaveSum. With memCode and memName in front and
        // memIsValid at the end, the table has 19 columns.
        QStringList columns = yearlyColumns().mid(5, 16);
        columns.prepend(QStringLiteral("memName"));
        columns.prepend(QStringLiteral("memCode"));
        columns << QStringLiteral("memIsValid");
        return kronivo::test::datasetTable(*module->MemSUM, columns);
    }

    std::unique_ptr<TfrmSumScheduleRP> form;
};

TEST_F(RangeSummary, SumsThePeriodsOfTheRangeAndNothingForAReversedRange)
{
    kronivo::ScopedScriptedPrompts prompts;
    QString text = QStringLiteral("# periods 1 to 2\n") + rows(1, 2);
    text += QStringLiteral("# period 1\n") + rows(1, 1);
    // A reversed range, 2 to 1, must raise no prompt. Its rows are whatever the golden text
    // records.
    text += QStringLiteral("# reversed: 2 to 1\n") + rows(2, 1);
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    kronivo::test::expectGolden(QStringLiteral("range-summary"), text);
}

TEST_F(RangeSummary, PdfAndWorkbook)
{
    // Only the end combo is set. The begin period stays as SetUp left it, and the run covers up to
    // period 2.
    form->RangeDock()->EndCombo()->SetValue(2);
    form->FreeDMAfterRun = true;
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("range-summary"));
    {
        ScopedFileReportOutput output(folder + QStringLiteral("/range"), FileReportOutput::Pdf | FileReportOutput::Text);
        ASSERT_TRUE(form->Run());
        ASSERT_FALSE(output->written.isEmpty());
        // The text output is searched for an employee's name taken from the company data.
        EXPECT_TRUE(kronivo::test::readUtf8(output->written.at(1)).contains(QStringLiteral("Anong")));
        if (kronivo::test::hasPoppler()) {
            EXPECT_FALSE(kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(),
                                                 QStringLiteral("range-summary"), 80)
                             .isEmpty());
        }
    }
    ScopedScriptedFiles files;
    files->queueFileName(folder + QStringLiteral("/range.xlsx"));
    prompts->queueAnswer(kronivo::PromptNo); // do not open it
    form->SetExcelMode(true);
    ASSERT_TRUE(form->Run());
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(folder + QStringLiteral("/range.xlsx"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1);
    const kronivo::test::ReadSheet &sheet = book.sheets.first();
    // In the sheet, A2 carries the range of periods, and data rows start at A7. A9 being filled
    // shows that a third employee follows.
    EXPECT_TRUE(sheet.text(QStringLiteral("A2")).contains(QStringLiteral("งวดที่ 1 ถึง 2")));
    EXPECT_EQ(sheet.text(QStringLiteral("A7")), QStringLiteral("E001"));
    EXPECT_FALSE(sheet.text(QStringLiteral("A9")).isEmpty()) << "three employees of the monthly type";
}

// The day-code summary fixture opens one pay period of 2025 for every employee. rows() picks the
// schedule type and period on each call.
class DayCodeSummary : public kronivo::test::ScenarioReportTest {
protected:
    void SetUp() override
    {
        ScenarioReportTest::SetUp();
        form.reset(kronivo::makeForm<TfrmSumTimeBillMonthlyRP>());
        form->PeriodDock()->SetYear(2025);
        form->EmployeeDock()->SetShiftChecked(false);
        form->FreeDMAfterRun = false;
    }

    QString rows(int type, int periodKey)
    {
        form->PeriodDock()->SetSchTypeID(type);
        form->PeriodDock()->PeriodCombo()->SetValue(periodKey);
        auto *module = qobject_cast<TDMSumTimeBillMonthlyRP *>(form->GetReportDM());
        EXPECT_TRUE(form->PrepareDM(module));
        // Four date and month columns are dropped and memNameAll is inserted second, leaving 49
        // columns.
        QStringList columns = yearlyColumns();
        columns.removeOne(QStringLiteral("MonthIndex"));
        columns.removeOne(QStringLiteral("MonthIndexName"));
        columns.removeOne(QStringLiteral("DateST"));
        columns.removeOne(QStringLiteral("DateSP"));
        columns.insert(1, QStringLiteral("memNameAll"));
        // The parameters D1 to D31 give the day number heading each code column, and they are
        // written as the first line.
        QStringList numbers;
        for (int n = 1; n <= 31; ++n)
            numbers << param(module, QStringLiteral("D%1").arg(n));
        return QStringLiteral("D: ") + numbers.join(u' ') + u'\n' + kronivo::test::datasetTable(*module->MemSUM, columns);
    }

    std::unique_ptr<TfrmSumTimeBillMonthlyRP> form;
};

TEST_F(DayCodeSummary, DayCodesOfAMonthAndOfAPeriodAcrossMonths)
{
    kronivo::ScopedScriptedPrompts prompts;
    QString text = QStringLiteral("# monthly, January\n") + rows(1, 1);
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    // The other type has employees: the (empty) employee list is questioned; go on.
    prompts->queueAnswer(kronivo::PromptYes);
    // 21 December to 20 January: column 11 is the 31st, column 12 the 1st.
    text += QStringLiteral("# 21st to 20th, first period\n") + rows(2, 3);
    // Across both calls exactly one prompt is expected: the question raised by the second type's
    // period.
    EXPECT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->lastText(), ReportText::EmployeesNotOfPayType());
    kronivo::test::expectGolden(QStringLiteral("daycode-summary"), text);
}

TEST_F(DayCodeSummary, PdfWorkbookAndCriteriaForm)
{
    // Schedule type 1, period key 1 is the January period, so the sheet's first code column is the
    // 1st.
    form->PeriodDock()->SetSchTypeID(1);
    form->PeriodDock()->PeriodCombo()->SetValue(1);
    form->FreeDMAfterRun = true;
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("daycode-summary"));
    {
        ScopedFileReportOutput output(folder + QStringLiteral("/daycodes"), FileReportOutput::Pdf | FileReportOutput::Text);
        ASSERT_TRUE(form->Run());
        ASSERT_FALSE(output->written.isEmpty());
        if (kronivo::test::hasPoppler()) {
            EXPECT_FALSE(kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(),
                                                 QStringLiteral("daycode-summary"), 80)
                             .isEmpty());
        }
    }
    ScopedScriptedFiles files;
    files->queueFileName(folder + QStringLiteral("/daycodes.xlsx"));
    prompts->queueAnswer(kronivo::PromptNo); // do not open it
    form->SetExcelMode(true);
    ASSERT_TRUE(form->Run());
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(folder + QStringLiteral("/daycodes.xlsx"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const kronivo::test::ReadSheet &sheet = book.sheets.first();
    // Column K is the sheet's eleventh column. Row 6 holds the day numbers and row 7 is E001's
    // first day.
    EXPECT_EQ(sheet.text(QStringLiteral("K6")), QStringLiteral("1")) << "the day numbers head the code columns";
    EXPECT_EQ(sheet.text(QStringLiteral("A7")), QStringLiteral("E001"));
    EXPECT_EQ(sheet.text(QStringLiteral("K7")), QStringLiteral("//")) << "1 January, a holiday";

    // Excel mode is turned off again before the form is shown for the screenshot.
    form->SetExcelMode(false);
    form->resize(760, 420);
    form->show();
    EXPECT_TRUE(kronivo::test::saveScreenshot(form.get(), QStringLiteral("report/daycode-summary-criteria.png")));
}

} // namespace
