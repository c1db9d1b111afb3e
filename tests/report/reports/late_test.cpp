// The late/early report over the engine's golden company: the marked days
// and summary rows it lists for each kind (outside, inside the allowance,
// both) by pay period and by dates, the counts of a day's marks, its PDF
// and workbook.
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/fileservice.h"
#include "report/lateot/emplaterp.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "support/screenshot.h"
#include "support/thaitexts.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

using namespace kronivo::report;

namespace {

// The fixture opens the late report on pay period key 1 of schedule type 1 in 2025. It keeps
// FreeDMAfterRun false so that rows() can read the data module's datasets after PrepareDM. Tests
// that call Run() set it back to true.
class LateReport : public kronivo::test::ScenarioReportTest {
protected:
    void SetUp() override
    {
        ScenarioReportTest::SetUp();
        form.reset(kronivo::makeForm<TfrmEmpLateRP>());
        form->PeriodDock()->SetYear(2025);
        form->PeriodDock()->SetSchTypeID(1);
        form->PeriodDock()->PeriodCombo()->SetValue(1);
        form->FreeDMAfterRun = false;
    }

    // Each employee with its marked days and its summary rows.
    QString rows()
    {
        // GetReportDM hands over the form's data module. PrepareDM then fills it from the form's
        // current boxes, period and dates, so each call reflects the clicks made just before it.
        auto *module = qobject_cast<TDMEmpLateRP *>(form->GetReportDM());
        // A refused preparation becomes a line in the golden text rather than a failure, so a
        // criterion that yields nothing still shows up in the comparison.
        if (!form->PrepareDM(module))
            return QStringLiteral("(not prepared)\n");
        QString text;
        // The loop walks adsEmp and dumps the two other datasets once at each employee row. The
        // golden text therefore puts each employee's marked days and summary rows under its own
        // code heading.
        for (module->adsEmp->first(); !module->adsEmp->eof(); module->adsEmp->next()) {
            text += QStringLiteral("## ") + module->adsEmp->fieldByName(QStringLiteral("EMPCode"))->asString() + u'\n';
            text += kronivo::test::datasetTable(
                *module->adsEmpTimeBillLateRP,
                {QStringLiteral("WorkDate"), QStringLiteral("In1"), QStringLiteral("In1Flag"), QStringLiteral("Out1Flag"),
                 QStringLiteral("In2Flag"), QStringLiteral("Out2Flag"), QStringLiteral("SumLate"), QStringLiteral("SumEarly"),
                 QStringLiteral("SumSPLate"), QStringLiteral("SumSPEarly"), QStringLiteral("Fin1")});
            // The summary rows carry one line per attendance type, with the amount both as a count
            // and as an hour string.
            text += kronivo::test::datasetTable(*module->adsEmpAttnSum,
                                                {QStringLiteral("ATTNTypeID"), QStringLiteral("xfTypeName"),
                                                 QStringLiteral("AmountTime"), QStringLiteral("sAmountHour")});
        }
        return text;
    }

    std::unique_ptr<TfrmEmpLateRP> form;
};

// The box clicks run through three states. Outside only is checked at start. Clicking inside gives
// both, clicking outside leaves inside only, and clicking inside again must leave it checked
// because it is the last box.
TEST_F(LateReport, OutsideInsideAndBothByPeriodAndByDates)
{
    QString text = QStringLiteral("# outside the allowance (L, E)\n") + rows();
    form->InsideCheck()->click();
    text += QStringLiteral("# both\n") + rows();
    form->OutsideCheck()->click();
    text += QStringLiteral("# inside the allowance (F, V)\n") + rows();
    form->InsideCheck()->click(); // the last box cannot be cleared
    EXPECT_TRUE(form->InsideCheck()->isChecked());
    // The report goes back to both kinds before the criteria switch from the pay period to a range
    // of dates.
    form->OutsideCheck()->click();
    form->SetByPayPeriod(false);
    form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 1));
    form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 20));
    // By dates the golden text expects marked days but no summary rows for any employee.
    text += QStringLiteral("# both, 1 to 20 January: no summary rows\n") + rows();
    kronivo::test::expectGolden(QStringLiteral("late"), text);
}

// With FreeDMAfterRun true, Run() writes the real printout. The text file is searched for E001 to
// E003 and must not contain E004.
TEST_F(LateReport, PrintsNothingForAnEmployeeWithoutMarkedDays)
{
    // Outside the allowance E004 has no marked day in the first period.
    form->FreeDMAfterRun = true;
    kronivo::ScopedScriptedPrompts prompts;
    // The scoped output sends the run to files under the scratch folder. With only the Text flag
    // set, exactly one file is expected.
    ScopedFileReportOutput output(kronivo::test::reportScratchFolder(QStringLiteral("late-only")) + QStringLiteral("/late"),
                                  FileReportOutput::Text);
    ASSERT_TRUE(form->Run());
    ASSERT_EQ(output->written.size(), 1);
    const QString text = kronivo::test::readUtf8(output->written.first());
    for (const char *code : {"E001", "E002", "E003"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(text.contains(QStringLiteral("E004"))) << text.toStdString();
    // The Thai column caption appears once in the legend and once per employee that has days. That
    // gives 1 + 3 for E001, E002 and E003.
    EXPECT_EQ(text.count(QStringLiteral("สายในช่วง")), 1 + 3) << "the legend, and one column header per employee with days";
}

// Two refusals each end in the same prompt text: a reversed range (20 January to 1 January), and a
// pay-period run in a year with no periods.
TEST_F(LateReport, RefusesAReversedRangeAndNoEmployees)
{
    kronivo::ScopedScriptedPrompts prompts;
    form->SetByPayPeriod(false);
    form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 20));
    form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 1));
    form->Run();
    EXPECT_EQ(prompts->lastText(), ReportText::InvalidCriteriaOrPrepareFailed());
    form->SetByPayPeriod(true);
    form->PeriodDock()->SetYear(2031); // no period, no codes
    form->Run();
    EXPECT_EQ(prompts->lastText(), ReportText::InvalidCriteriaOrPrepareFailed());
}

// Printed while the program spoke English, the Thai late report had an
// English title, time unit, period and month names. It prints in the
// language the program speaks, every text of its own in that one: the
// title, unit, period, months, captions and the summary rows' names.
TEST_F(LateReport, PrintsInTheLanguageTheProgramSpeaks)
{
    // The guard puts the program back into Thai when the test ends, even after a failed
    // expectation, so later tests start from the same language.
    const auto thaiAgain = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    form->FreeDMAfterRun = true;
    form->SetShowTimeMode(1);
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("late-language"));
    // The Thai strings stored in the company's data are collected here. They are stripped from the
    // English printout before holdsThai, so only the report's own texts are held to English.
    const QStringList data = kronivo::test::thaiDataOf(db().sql());
    // The helper switches the program's language and runs with a fresh output capture. It returns
    // the single written file, or an empty string if the count is not one, which makes the
    // contains checks fail.
    const auto print = [&](int programLanguage) {
        EXPECT_TRUE(GetLangMan().SetLanguageID(programLanguage));
        ScopedFileReportOutput output(folder + QStringLiteral("/late"), FileReportOutput::Text);
        EXPECT_TRUE(form->Run()) << prompts->lastText().toStdString();
        return output->written.size() == 1 ? kronivo::test::readUtf8(output->written.first()) : QString();
    };
    for (const bool byPeriod : {true, false}) {
        SCOPED_TRACE(byPeriod ? "by period" : "by dates");
        form->SetByPayPeriod(byPeriod);
        // The same range is set on both passes. On the by-dates pass it is the range of 1 to 20
        // January that gets reported.
        form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 1));
        form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 20));
        const QString inThai = print(kronivo::ui::kLangThai);
        EXPECT_TRUE(inThai.contains(QStringLiteral("รายงานการมาสายของพนักงาน"))) << inThai.toStdString();
        EXPECT_TRUE(inThai.contains(QStringLiteral("มกราคม"))) << inThai.toStdString();
        EXPECT_FALSE(inThai.contains(QStringLiteral("January"))) << inThai.toStdString();
        QString inEnglish = print(kronivo::ui::kLangEnglish);
        EXPECT_TRUE(inEnglish.contains(QStringLiteral("Employees' late-in report"))) << inEnglish.toStdString();
        EXPECT_TRUE(inEnglish.contains(QStringLiteral("January"))) << inEnglish.toStdString();
        // The summary rows' names are checked only by period, matching the first test, where a
        // range of dates lists no summary rows.
        if (byPeriod) {
            EXPECT_TRUE(inEnglish.contains(QStringLiteral("Late-In"))) << inEnglish.toStdString();
        }
        for (const QString &value : data)
            inEnglish.remove(value);
        EXPECT_FALSE(kronivo::test::holdsThai(inEnglish)) << inEnglish.toStdString();
    }
}

// Both kinds are printed to PDF and text, then to a workbook, and the criteria form is captured
// last.
TEST_F(LateReport, PdfWorkbookAndCriteriaForm)
{
    form->InsideCheck()->click(); // both kinds
    form->FreeDMAfterRun = true;
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("late"));
    {
        ScopedFileReportOutput output(folder + QStringLiteral("/late"), FileReportOutput::Pdf | FileReportOutput::Text);
        ASSERT_TRUE(form->Run());
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        ASSERT_FALSE(output->written.isEmpty());
        // The test reads the second written file as the text output and the first as the PDF.
        EXPECT_TRUE(kronivo::test::readUtf8(output->written.at(1)).contains(QStringLiteral("รายงานรวมการมาสายทั้งหมด")));
        if (kronivo::test::hasPoppler()) {
            EXPECT_FALSE(
                kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(), QStringLiteral("late"), 80)
                    .isEmpty());
        }
    }
    // The scripted file service supplies the workbook's save name. The queued No answers the
    // question that follows the save.
    ScopedScriptedFiles files;
    files->queueFileName(folder + QStringLiteral("/late.xlsx"));
    prompts->queueAnswer(kronivo::PromptNo); // do not open it
    form->SetExcelMode(true);
    ASSERT_TRUE(form->Run());
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(folder + QStringLiteral("/late.xlsx"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1);
    EXPECT_EQ(book.sheets.first().text(QStringLiteral("A1")), QStringLiteral("รายงานรวมการมาสายทั้งหมด"));
    // Row 5 of column A holds the first employee's heading, with the code written after the Thai
    // word for code.
    EXPECT_EQ(book.sheets.first().text(QStringLiteral("A5")), QStringLiteral("รหัส E001"));

    // Excel mode is turned off again before the screenshot, so the form is shown in its ordinary
    // state.
    form->SetExcelMode(false);
    form->resize(760, 520);
    form->show();
    EXPECT_TRUE(kronivo::test::saveScreenshot(form.get(), QStringLiteral("report/late-criteria.png")));
}

} // namespace
