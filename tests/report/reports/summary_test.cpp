// The attendance summaries over the engine's golden company: the pay-period
// summary (stored summary rows) and the date-range summary (computed at
// report time) row by row, the two agreeing over the same dates, a row that
// cannot be completed kept and named, the range refused backwards, the
// PDF and the workbook read back; and the daily summary of one date in
// decimal and hours:minutes.
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/employees/empdock.h"
#include "report/fileservice.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "report/summary/sumdatebillrp.h"
#include "report/summary/sumtimebillrp.h"
#include "reportengine/render/pagefile.h"
#include "reportengine/render/pagepainter.h"
#include "support/gridtyping.h"
#include "support/thaitexts.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include "report/summary/excelconnect.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using kronivo::test::datasetTable;
using kronivo::test::expectGolden;

namespace {

const QStringList kSummaryFields{
    QStringLiteral("memCode"),       QStringLiteral("memName"),       QStringLiteral("memShiftName"),
    QStringLiteral("memAllWork"),    QStringLiteral("AmtWorkDay"),    QStringLiteral("AmtWorkHour"),
    QStringLiteral("sAmtWorkHour"),  QStringLiteral("AmtWorkTTLDay"), QStringLiteral("AmtAbsentTime"),
    QStringLiteral("AmtLateTime"),   QStringLiteral("sAmtLateHour"),  QStringLiteral("AmtEarlyTime"),
    QStringLiteral("sAmtEarlyHour"), QStringLiteral("AmtLateLMTime"), QStringLiteral("AmtEarlyLMTime"),
    QStringLiteral("AmtOTTime"),     QStringLiteral("sAmtOTHour"),    QStringLiteral("memSL"),
    QStringLiteral("memBL"),         QStringLiteral("memVL"),         QStringLiteral("memOther"),
    QStringLiteral("memLeaveSum"),   QStringLiteral("memIsValid")};
// What both paths fill alike.
const QStringList kCommonAmounts{QStringLiteral("memAllWork"),    QStringLiteral("AmtWorkDay"),    QStringLiteral("AmtWorkHour"),
                                 QStringLiteral("AmtWorkTTLDay"), QStringLiteral("AmtAbsentTime"), QStringLiteral("AmtLateTime"),
                                 QStringLiteral("AmtLateHour"),   QStringLiteral("AmtEarlyTime"),  QStringLiteral("AmtEarlyHour"),
                                 QStringLiteral("AmtOTHour"),     QStringLiteral("memSL"),         QStringLiteral("memLeaveSum")};

// Fixture over the scenario company's report test base, adding two factories that build the
// summary forms with every shift's employees selected; each test prepares or runs what they
// return.
class SummaryReports : public kronivo::test::ScenarioReportTest {
protected:
    // Builds the pay-period summary form for pay period 1 of schedule type 1 in 2025, which the
    // tests below read as January (31 calendar days). The same period is used by the time card
    // tests.
    static std::unique_ptr<TfrmSumTimeBillRP> periodForm()
    {
        std::unique_ptr<TfrmSumTimeBillRP> form(kronivo::makeForm<TfrmSumTimeBillRP>());
        form->EmployeeDock()->SetShiftChecked(false); // every employee
        form->PeriodDock()->SetYear(2025);
        form->PeriodDock()->SetSchTypeID(1);
        form->PeriodDock()->PeriodCombo()->SetValue(1);
        return form;
    }
    // Builds the date-range summary form over first..last. The dates are not checked for order
    // here, so the backwards test can build a range that ends before it starts and let Run refuse
    // it.
    static std::unique_ptr<TfrmBetweenDateTimebill> rangeForm(QDate first, QDate last)
    {
        std::unique_ptr<TfrmBetweenDateTimebill> form(kronivo::makeForm<TfrmBetweenDateTimebill>());
        form->EmployeeDock()->SetShiftChecked(false);
        form->DateDock()->SetStartDate(zu::fromQDate(first));
        form->DateDock()->SetEndDate(zu::fromQDate(last));
        return form;
    }
};

// Builds the pay period from its stored summary rows, then computes a range over exactly the same
// dates, and requires the amounts both paths fill to match for every employee the period holds.
TEST_F(SummaryReports, PayPeriodFromStoredRowsAndARangeComputedAgree)
{
    auto period = periodForm();
    TDMSumTimeBillRP &stored = prepared<TDMSumTimeBillRP>(*period);
    // FailedCodes holds the codes of rows that could not be completed. Joining them with commas
    // makes a failure name the employees at once.
    EXPECT_TRUE(stored.FailedCodes.isEmpty()) << stored.FailedCodes.join(u',').toStdString();
    EXPECT_EQ(kronivo::test::reportParam(stored, QStringLiteral("AWorkingDay")).toInt(), 31) << "calendar days of January";
    // The golden text opens with the period's start and stop parameters, so a change in the dates
    // the period resolves to shows up as a diff even if the rows stay the same.
    QString text = QStringLiteral("# pay period %1 .. %2\n")
                       .arg(kronivo::test::reportParam(stored, QStringLiteral("AStartdate")).toString(),
                            kronivo::test::reportParam(stored, QStringLiteral("AStopdate")).toString())
                   + datasetTable(*stored.MemSUM, kSummaryFields);

    // The range takes its dates from the stored module's BeginDate and EndDate rather than from
    // fixed dates, so the two summaries cannot drift apart over which days they cover.
    auto range = rangeForm(zu::toQDate(stored.BeginDate), zu::toQDate(stored.EndDate));
    // Hours:minutes changes the s-prefixed text columns written to the golden text. The comparison
    // below reads only kCommonAmounts, which holds none of those columns, so it does not depend on
    // this mode.
    range->SetShowTimeMode(1);
    TDMSumTimeBillRP &computed = prepared<TDMSumTimeBillRP>(*range);
    EXPECT_TRUE(computed.FailedCodes.isEmpty());
    text += QStringLiteral("# the same dates computed, hours:minutes\n") + datasetTable(*computed.MemSUM, kSummaryFields);
    expectGolden(QStringLiteral("summary-period-and-range"), text);

    // The stored rows are the engine's summaries of the same days (the
    // range has no pay-period type: E002, of the other type, is there too).
    EXPECT_EQ(stored.MemSUM->recordCount(), 3);
    // The loop below walks the stored rows only. The computed range's extra row, E002, is never
    // compared; it is only counted here.
    EXPECT_EQ(computed.MemSUM->recordCount(), 4);
    for (stored.MemSUM->first(); !stored.MemSUM->eof(); stored.MemSUM->next()) {
        // Each stored employee must be found in the computed rows. An ASSERT stops at the first
        // code that is missing, because the amount checks would otherwise read whatever row the
        // dataset happens to be on.
        ASSERT_TRUE(
            computed.MemSUM->locate(QStringLiteral("memCode"), {stored.MemSUM->fieldByName(QStringLiteral("memCode"))->value()}));
        // A tolerance of 0.001 absorbs float rounding between amounts read from stored rows and
        // the same amounts recomputed.
        for (const QString &name : kCommonAmounts)
            EXPECT_NEAR(stored.MemSUM->fieldByName(name)->asFloat(), computed.MemSUM->fieldByName(name)->asFloat(), 0.001)
                << stored.MemSUM->fieldByName(QStringLiteral("memCode"))->asString().toStdString() << " " << name.toStdString();
    }
}

// When part of a row's work fails, the row is kept with what it already has. The codes of the
// failed rows are collected and named in a single message.
TEST_F(SummaryReports, ARowThatCannotBeCompletedIsKeptAndNamed)
{
    auto period = periodForm();
    // Leave that cannot be read fails every row's leave sums.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE HR_EMPLEAVE RENAME TO HR_EMPLEAVE_AWAY")));
    // The guard renames the table back when the test leaves its scope, including on an early
    // ASSERT return. Without it, later tests in the same database would lose the leave table.
    auto restore = qScopeGuard(
        [this] { EXPECT_TRUE(db().exec(QStringLiteral("ALTER TABLE HR_EMPLEAVE_AWAY RENAME TO HR_EMPLEAVE"))); });
    // Scripted prompts record the failure message instead of showing a dialog. lastText is read
    // from them below.
    kronivo::ScopedScriptedPrompts prompts;
    TDMSumTimeBillRP &module = prepared<TDMSumTimeBillRP>(*period);
    EXPECT_EQ(module.MemSUM->recordCount(), 3) << "no row dropped";
    // Only the pay-period type's three employees are prepared, and each one fails. The expected
    // list is in code order and leaves out E002, which belongs to the other type.
    EXPECT_EQ(module.FailedCodes, QStringList({QStringLiteral("E001"), QStringLiteral("E003"), QStringLiteral("E004")}));
    // The message must start with the summary-failed text and go on to name the codes, as the E001
    // check that follows confirms.
    EXPECT_TRUE(prompts->lastText().startsWith(ReportText::SummaryFailed())) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("E001")));
    module.MemSUM->first();
    EXPECT_FALSE(module.MemSUM->fieldByName(QStringLiteral("AmtWorkDay"))->isNull()) << "the stored amounts stay";
}

TEST_F(SummaryReports, ARangeIsRefusedBackwardsAndTakesOneDay)
{
    kronivo::ScopedScriptedPrompts prompts;
    auto backwards = rangeForm(QDate(2025, 1, 10), QDate(2025, 1, 9));
    // Running with an end date before the start date must be refused. The first prompt asked is
    // the select-valid-criteria text, so the refusal comes before any work is done.
    backwards->Run();
    ASSERT_FALSE(prompts->asked().isEmpty());
    EXPECT_EQ(prompts->asked().first().text, ReportText::SelectValidCriteria());

    // A range whose start equals its end is accepted. On 6 January, a Monday, E001 worked once and
    // was late once.
    auto oneDay = rangeForm(QDate(2025, 1, 6), QDate(2025, 1, 6));
    TDMSumTimeBillRP &module = prepared<TDMSumTimeBillRP>(*oneDay);
    ASSERT_TRUE(module.MemSUM->locate(QStringLiteral("memCode"), {QStringLiteral("E001")}));
    EXPECT_EQ(module.MemSUM->fieldByName(QStringLiteral("memAllWork"))->asInteger(), 1);
    EXPECT_EQ(module.MemSUM->fieldByName(QStringLiteral("AmtLateTime"))->asInteger(), 1) << "late that Monday";
}

TEST_F(SummaryReports, PayPeriodPdfAndWorkbook)
{
    auto period = periodForm();
    // The pay-period summary is printed to PDF under the given name, and at least one result is
    // required.
    EXPECT_GE(printed(*period, QStringLiteral("summary-period")), 1);

    // A fresh form is used for the workbook run, so nothing left on the form by the print run
    // carries into the Excel mode.
    period = periodForm();
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("summary-excel"));
    // Scripted files hand the queued name to the save-file request instead of showing a dialog.
    // The queued prompt answer then declines opening the saved workbook.
    kronivo::report::ScopedScriptedFiles files;
    files->queueFileName(folder + QStringLiteral("/summary.xlsx"));
    kronivo::ScopedScriptedPrompts prompts;
    prompts->queueAnswer(kronivo::PromptNo); // do not open it
    period->SetExcelMode(true);
    ASSERT_TRUE(period->Run());
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(folder + QStringLiteral("/summary.xlsx"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1);
    const kronivo::test::ReadSheet &sheet = book.sheets.first();
    // Data starts at row 6. Rows 6 to 8 hold the type's three employees, and row 9 sums each
    // column, as D9's SUM(D6:D8) formula below shows.
    EXPECT_EQ(sheet.text(QStringLiteral("A6")), QStringLiteral("E001")) << "by shift, then code";
    EXPECT_EQ(sheet.text(QStringLiteral("D6")), QStringLiteral("22"));
    EXPECT_EQ(sheet.formula(QStringLiteral("D9")), QStringLiteral("SUM(D6:D8)")) << "three employees of the type, then the total";
    EXPECT_TRUE(sheet.text(QStringLiteral("B2")).isEmpty());
    EXPECT_TRUE(sheet.text(QStringLiteral("A3")).contains(QStringLiteral("31")))
        << sheet.text(QStringLiteral("A3")).toStdString();
}

// SaveGridExcel writes the summary grid as it stands: a caption row, then one row per employee of
// the type.
TEST_F(SummaryReports, PayPeriodRowsAsAGridWorkbook)
{
    auto period = periodForm();
    const QString file = kronivo::test::reportScratchFolder(QStringLiteral("summary-grid")) + QStringLiteral("/grid.xlsx");
    kronivo::report::ScopedScriptedFiles files;
    files->queueFileName(file);
    kronivo::ScopedScriptedPrompts prompts;
    ASSERT_TRUE(period->SaveGridExcel());
    // After saving, the export-saved notice is expected as the last prompt.
    EXPECT_EQ(prompts->lastText(), ReportText::ExportSaved());
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(file);
    ASSERT_EQ(book.sheets.size(), 1) << book.error.toStdString();
    const kronivo::test::ReadSheet &sheet = book.sheets.first();
    EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("รหัสพนักงาน"));
    EXPECT_EQ(sheet.text(QStringLiteral("W1")), QStringLiteral("ล่วงเวลา[ชั่วโมง]"));
    // lastRow is 4: caption row 1, then rows 2 to 4 for the three employees.
    EXPECT_EQ(sheet.lastRow(), 4) << "the captions and the type's three employees";
}

// The daily summary for 6 January is prepared twice, once in decimal and once in hours:minutes,
// and both are written to a single golden file. A date with no cards is then checked, and finally
// the day is printed.
TEST_F(SummaryReports, DailySummaryOfOneDate)
{
    std::unique_ptr<TfrmSumDateBillRP> form(kronivo::makeForm<TfrmSumDateBillRP>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->SetWorkDate(zu::encodeDate(2025, 1, 6));
    const QStringList fields{QStringLiteral("EmpCode"),
                             QStringLiteral("WorkDate"),
                             QStringLiteral("xfEShiftName"),
                             QStringLiteral("In1"),
                             QStringLiteral("In1Flag"),
                             QStringLiteral("Fin1"),
                             QStringLiteral("Out1"),
                             QStringLiteral("Out1Flag"),
                             QStringLiteral("FOut1"),
                             QStringLiteral("DayStatus"),
                             QStringLiteral("TotalWorkTime"),
                             QStringLiteral("sTotalWorkTime"),
                             QStringLiteral("sTotalRegularTime"),
                             QStringLiteral("sTotalOT"),
                             QStringLiteral("EnNameAll")};
    // The form is prepared again after the time mode changes, so each section of the golden text
    // comes from its own preparation of the module.
    QString text = QStringLiteral("# decimal\n") + datasetTable(*prepared<TDMSumdateBillRP>(*form).adsSumDateBillRP, fields);
    form->SetShowTimeMode(1);
    text += QStringLiteral("# hours:minutes\n") + datasetTable(*prepared<TDMSumdateBillRP>(*form).adsSumDateBillRP, fields);
    expectGolden(QStringLiteral("daily-summary"), text);
    // A date nobody has a time card of lists nobody, though the query starts from the employees.
    form->SetWorkDate(zu::encodeDate(2025, 3, 20));
    EXPECT_EQ(prepared<TDMSumdateBillRP>(*form).adsSumDateBillRP->recordCount(), 0);

    // A new form is made before printing. The old one was left in hours:minutes mode on the empty
    // March date, and reusing it would carry both settings into the print.
    form.reset(kronivo::makeForm<TfrmSumDateBillRP>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->SetWorkDate(zu::encodeDate(2025, 1, 6));
    EXPECT_GE(printed(*form, QStringLiteral("daily-summary")), 1);
}

// Report 16 for the codes typed key by key under "เลือกเฉพาะพนักงาน": one a
// line is as by commas, in any case, blank lines left out (one a line
// selected nobody, "ไม่พบข้อมูลตามที่เลือก").
TEST_F(SummaryReports, CodesTypedOnePerLineSelectThoseEmployees)
{
    // Three typings must select the same two employees. The first is one code per line. The second
    // is commas. The third is lowercase with a trailing comma, a blank line and a final newline.
    for (const char *typed : {"E001\nE003", "E001,E003", "e001,\n\nE003\n"}) {
        SCOPED_TRACE(typed);
        std::unique_ptr<TfrmSumDateBillRP> form(kronivo::makeForm<TfrmSumDateBillRP>());
        form->SetWorkDate(zu::encodeDate(2025, 1, 6));
        // The form is brought to the front so the synthetic mouse clicks and key presses below
        // reach its widgets.
        ASSERT_TRUE(kronivo::test::showInFront(form.get()));
        TfrmEmDock &employees = *form->EmployeeDock();
        // The click lands near the left end of the checkbox at half its height, so it toggles the
        // box the way a user's click would.
        QTest::mouseClick(employees.EmpCheck(), Qt::LeftButton, {}, QPoint(8, employees.EmpCheck()->height() / 2));
        // Clicking inside the code list's viewport gives it focus, so typeKeys types into it.
        QTest::mouseClick(employees.CodeList()->viewport(), Qt::LeftButton);
        kronivo::test::typeKeys(employees.CodeList(), QString::fromLatin1(typed));
        // The list keeps the text exactly as typed. Splitting, case and blank lines are dealt with
        // only when the report reads the list.
        EXPECT_EQ(employees.CodeList()->toPlainText(), QString::fromLatin1(typed));
        // datasetTable writes a header line and then one line per row. Exactly E001 and E003 must
        // come back, whichever way they were typed.
        EXPECT_EQ(datasetTable(*prepared<TDMSumdateBillRP>(*form).adsSumDateBillRP, {QStringLiteral("EmpCode")}),
                  QStringLiteral("EmpCode\nE001\nE003\n"));
    }
}

// Printed while the program spoke English, the summaries of a pay period,
// of a range and of a day had English titles and statuses under Thai
// captions: their own texts all speak the program's language, uncut.
TEST_F(SummaryReports, InEnglishTheSummariesPrintNoThaiOfTheirOwn)
{
    // The guard switches the program back to Thai on any exit, so a failed ASSERT does not leave
    // later tests running in English.
    const auto thaiAgain = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    // The scenario's own Thai data values (names and the like) are collected first. They are
    // removed from each printed text, so only the reports' own captions and statuses are judged.
    const QStringList data = kronivo::test::thaiDataOf(db().sql());
    std::unique_ptr<TfrmSumDateBillRP> daily(kronivo::makeForm<TfrmSumDateBillRP>());
    daily->EmployeeDock()->SetShiftChecked(false);
    daily->SetWorkDate(zu::encodeDate(2025, 1, 10));
    const auto period = periodForm();
    const auto range = rangeForm(QDate(2025, 1, 1), QDate(2025, 1, 15));
    // All three forms are driven alike through their common report-form base. The name is used for
    // the trace and for the output file names.
    const std::pair<const char *, TVLMReportForm *> reports[] = {
        {"period", period.get()}, {"range", range.get()}, {"daily", daily.get()}};
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("summary-english"));
    for (const auto &[name, form] : reports) {
        SCOPED_TRACE(name);
        // The run is diverted to files: PDF, text and a page file. The loop reads them back by
        // position, as the PDF first, the text second and the pages third.
        kronivo::report::ScopedFileReportOutput output(folder + u'/' + QString::fromLatin1(name),
                                                       kronivo::report::FileReportOutput::Pdf
                                                           | kronivo::report::FileReportOutput::Text
                                                           | kronivo::report::FileReportOutput::Pages);
        ASSERT_TRUE(form->Run()) << prompts->lastText().toStdString();
        ASSERT_EQ(output->written.size(), 3);
        // PNG pages are made only when the PDF tools are present. They are pictures to look at and
        // are not checked.
        if (kronivo::test::hasPoppler())
            kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(),
                                    QStringLiteral("summary-english-") + QString::fromLatin1(name), 80);
        QString text = kronivo::test::readUtf8(output->written.at(1));
        for (const QString &value : data)
            text.remove(value);
        // Once the data values are removed, any Thai left in the text came from the report itself.
        EXPECT_FALSE(kronivo::test::holdsThai(text)) << text.toStdString();
        QString error;
        auto pages = kronivo::report::PageFileReader::open(output->written.at(2), &error);
        ASSERT_TRUE(pages) << error.toStdString();
        // cutTexts lists texts on a page that were cut short. Every page of every report must have
        // none.
        for (int p = 0; p < pages->pageCount(); ++p)
            EXPECT_TRUE(kronivo::report::cutTexts(pages->page(p)).isEmpty())
                << kronivo::report::cutTexts(pages->page(p)).join(u'|').toStdString();
    }
}

// A workbook is written with libxlsxwriter and read back through the Excel connection by sheet
// name. Statements other than a select, a missing sheet and a missing file are all refused.
TEST(ExcelConnect, ReadsANamedSheetAsRowsAndRefusesOtherStatements)
{
    const QString file = kronivo::test::reportScratchFolder(QStringLiteral("excel-connect")) + QStringLiteral("/query.xlsx");
    // A sheet named Other comes first, so the query has to find QUERY by its name rather than by
    // position.
    lxw_workbook *book = workbook_new(file.toUtf8().constData());
    workbook_add_worksheet(book, "Other");
    lxw_worksheet *query = workbook_add_worksheet(book, "QUERY");
    worksheet_write_string(query, 0, 0, "EmpCode", nullptr);
    worksheet_write_string(query, 0, 1, "Hours", nullptr);
    worksheet_write_string(query, 1, 0, "E001", nullptr);
    worksheet_write_number(query, 1, 1, 7.5, nullptr);
    // Row index 3 is written while row 2 is left empty, which puts a blank row between E001 and
    // E003.
    worksheet_write_string(query, 3, 0, "E003", nullptr); // a blank row between
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    TDMExcelConnect connect;
    // Before Open succeeds there is no connection, so OpenQuery fails.
    EXPECT_FALSE(connect.OpenQuery()) << "not connected";
    ASSERT_TRUE(connect.Open(file)) << connect.ErrorString().toStdString();
    ASSERT_TRUE(connect.OpenQuery()) << connect.ErrorString().toStdString();
    // The blank row is kept and reads as "-|-". E003's missing Hours also reads as "-", and 7.5
    // comes back as written.
    EXPECT_EQ(datasetTable(*connect.adsExcelConn, {QStringLiteral("EmpCode"), QStringLiteral("Hours")}),
              QStringLiteral("EmpCode|Hours\nE001|7.5\n-|-\nE003|-\n"));
    // Each refusal below is checked in turn: a delete on an existing sheet, a select from a sheet
    // that does not exist, and opening a file name that does not exist.
    connect.CommandText = QStringLiteral("delete from [QUERY$]");
    EXPECT_FALSE(connect.OpenQuery());
    connect.CommandText = QStringLiteral("select * from [Missing$]");
    EXPECT_FALSE(connect.OpenQuery());
    EXPECT_FALSE(connect.Open(file + QStringLiteral(".none")));
}

} // namespace
