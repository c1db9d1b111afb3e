// Workbooks of the reports no other test saves, read back and opened by
// LibreOffice Calc (readWorkbook): the daily summary of one date; and every
// report template's figures, in the template and in the workbook its
// report writes.
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "report/employees/empdock.h"
#include "report/fileservice.h"
#include "report/lateot/emplaterp.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/lookupschedule.h"
#include "report/pickers/schrangedock.h"
#include "report/pickers/wischedule.h"
#include "report/punches/punchinrp.h"
#include "report/summary/sumdatebillrp.h"
#include "report/summary/sumschedulerp.h"
#include "report/summary/sumtimebillmonthlyrp.h"
#include "report/summary/sumtimebillrp.h"
#include "report/timecard/reportemptimebilldock.h"
#include "ui/forms/datebox.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The report that writes each template, its criteria set as the other
// report tests set them: days of the company's January.
struct TemplateRun {
    const char *templateName;
    std::function<std::unique_ptr<TVLMReportForm>()> make;
};

template <class Form>
std::unique_ptr<TVLMReportForm> payPeriodForm()
{
    std::unique_ptr<Form> form(kronivo::makeForm<Form>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->PeriodDock()->SetYear(2025);
    form->PeriodDock()->SetSchTypeID(1);
    form->PeriodDock()->PeriodCombo()->SetValue(1);
    return form;
}

std::unique_ptr<TVLMReportForm> dailySummaryForm()
{
    std::unique_ptr<TfrmSumDateBillRP> form(kronivo::makeForm<TfrmSumDateBillRP>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->SetWorkDate(zu::encodeDate(2025, 1, 6));
    return form;
}

const TemplateRun kTemplateRuns[] = {
    {"xlsSumTimebill.xlsx", payPeriodForm<TfrmSumTimeBillRP>},
    {"xlsTimebillMonthly.xlsx", payPeriodForm<TfrmSumTimeBillMonthlyRP>},
    {"xlsTimebill.xlsx", payPeriodForm<TfrmRePortEmpTimeBillDock>},
    {"xlsEmpLate.xlsx", payPeriodForm<TfrmEmpLateRP>},
    {"xlsSumYearlyReport.xlsx",
     [] {
         std::unique_ptr<TfrmSumScheduleRP> form(kronivo::makeForm<TfrmSumScheduleRP>());
         form->EmployeeDock()->SetShiftChecked(false);
         form->RangeDock()->SetYear(2025);
         form->RangeDock()->SetSchTypeID(1);
         form->RangeDock()->ReloadPeriods();
         form->RangeDock()->BeginCombo()->SetValue(1);
         form->RangeDock()->EndCombo()->SetValue(2);
         return std::unique_ptr<TVLMReportForm>(std::move(form));
     }},
    {"xlsSumDateBill.xlsx", dailySummaryForm},
    {"xlsEmpInOut.xlsx",
     [] {
         std::unique_ptr<TfrmEmpInOutRP> form(kronivo::makeForm<TfrmEmpInOutRP>());
         form->DateEdit()->setDate(QDate(2025, 1, 3));
         form->ShiftTypeCheck()->setChecked(true);
         form->ShiftCombo()->SetValue(1);
         form->SetRawPunches(true);
         return std::unique_ptr<TVLMReportForm>(std::move(form));
     }},
};

class ReportWorkbooks : public kronivo::test::ScenarioReportTest {
protected:
    // Runs the form to its workbook, without opening it.
    static void writeWorkbook(TVLMReportForm &form, const QString &file)
    {
        kronivo::report::ScopedScriptedFiles files;
        files->queueFileName(file);
        kronivo::ScopedScriptedPrompts prompts;
        prompts->queueAnswer(kronivo::PromptNo); // do not open it
        form.SetExcelMode(true);
        ASSERT_TRUE(form.Run());
    }
};

TEST_F(ReportWorkbooks, DailySummaryOfOneDate)
{
    const QString file = kronivo::test::reportScratchFolder(QStringLiteral("daily-summary-excel")) + QStringLiteral("/day.xlsx");
    ASSERT_NO_FATAL_FAILURE(writeWorkbook(*dailySummaryForm(), file));
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(file);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_FALSE(book.sheets.isEmpty());
    const auto &cells = book.sheets.first().cells;
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const kronivo::test::ReadCell &cell) {
        return cell.value == QLatin1String("E001");
    })) << "the employees of the day are listed";
}

// A spreadsheet showed the late and in/out reports' dates and times as
// bare day numbers (their template cells had the General format), and the
// summaries' hours as texts its SUM counts as 0. Each template's figures
// carry a number format, and the workbook each report writes from it on
// the company's data holds them as numbers.
TEST_F(ReportWorkbooks, EveryFigureOfEveryTemplateIsWrittenAsANumberWithItsFormat)
{
    // The fields that hold a date, a moment, a length of time (hours or days) or a count.
    static const QRegularExpression figureField(QStringLiteral(
        R"(^\$\{\w+\.(WorkDate|PK_Date|In\d|Out\d|mInTime|mOutTime|Total\w+|Amount(Hour|Day|Time)|AmtWork\w*(Day|Hour)|)"
        R"(Amt\w+(Hour|Time)|mem(SL|BL|VL|Other|LeaveSum|AllWork|IsValid)|Sum(SP)?(Late|Early))\}$)"));
    const QDir folder(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/lib/report/files/ExcelTemplate"));
    const QStringList templates = folder.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    QStringList run;
    for (const TemplateRun &entry : kTemplateRuns)
        run << QString::fromLatin1(entry.templateName);
    run.sort();
    ASSERT_EQ(templates, run) << "every template is written by a report here";
    const QString written = kronivo::test::reportScratchFolder(QStringLiteral("template-figures"));
    int checked = 0;
    for (const TemplateRun &entry : kTemplateRuns) {
        const QString name = QString::fromLatin1(entry.templateName);
        SCOPED_TRACE(entry.templateName);
        const kronivo::test::ReadWorkbook blank = kronivo::report::readXlsxWorkbook(folder.filePath(name));
        ASSERT_TRUE(blank.error.isEmpty()) << blank.error.toStdString();
        for (const kronivo::test::ReadSheet &sheet : blank.sheets) {
            for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
                if (!figureField.match(cell->value).hasMatch())
                    continue;
                ++checked;
                EXPECT_FALSE(cell->numberFormat.isEmpty())
                    << cell.key().toStdString() << " " << cell->value.toStdString() << " has the General format";
            }
        }

        const QString file = written + u'/' + name;
        ASSERT_NO_FATAL_FAILURE(writeWorkbook(*entry.make(), file));
        const kronivo::test::ReadWorkbook book = kronivo::report::readXlsxWorkbook(file);
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        EXPECT_EQ(kronivo::test::numberStoredAsText(book).toStdString(), "");
        const bool anyFigure = std::any_of(book.sheets.begin(), book.sheets.end(), [](const kronivo::test::ReadSheet &sheet) {
            return std::any_of(sheet.cells.begin(), sheet.cells.end(), [](const kronivo::test::ReadCell &cell) {
                return cell.type.isEmpty() && cell.formula.isEmpty() && !cell.numberFormat.isEmpty() && !cell.value.isEmpty();
            });
        });
        EXPECT_TRUE(anyFigure) << "the report wrote figures of the company's days";
    }
    EXPECT_GT(checked, 60);
}

// In hours and minutes the time card's and the summaries' workbooks said
// "ชั่วโมง : นาที" over decimal hours in a "0.00" format. In that mode every
// template's hours are lengths of time in whole minutes, shown [h]:mm, which
// LibreOffice shows as such (readWorkbook), under the caption that says so.
TEST_F(ReportWorkbooks, InHoursAndMinutesEveryTemplatesHoursAreLengthsOfTime)
{
    const QStringList withHours{QStringLiteral("xlsSumTimebill.xlsx"), QStringLiteral("xlsTimebillMonthly.xlsx"),
                                QStringLiteral("xlsTimebill.xlsx"), QStringLiteral("xlsSumYearlyReport.xlsx"),
                                QStringLiteral("xlsSumDateBill.xlsx")};
    const QString written = kronivo::test::reportScratchFolder(QStringLiteral("template-hours"));
    for (const TemplateRun &entry : kTemplateRuns) {
        const QString name = QString::fromLatin1(entry.templateName);
        if (!withHours.contains(name))
            continue;
        SCOPED_TRACE(entry.templateName);
        const std::unique_ptr<TVLMReportForm> form = entry.make();
        form->SetShowTimeMode(1);
        ASSERT_NO_FATAL_FAILURE(writeWorkbook(*form, written + u'/' + name));
        const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(written + u'/' + name);
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        int lengths = 0;
        bool captioned = false;
        for (const kronivo::test::ReadSheet &sheet : book.sheets) {
            for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
                captioned = captioned || cell->value.contains(QStringLiteral("ชั่วโมง : นาที"));
                if (cell->numberFormat != QLatin1String("[h]:mm") || !cell->formula.isEmpty() || cell->value.isEmpty())
                    continue;
                ++lengths;
                EXPECT_TRUE(cell->type.isEmpty()) << cell.key().toStdString() << " holds a number";
                const double minutes = cell->value.toDouble() * 24 * 60;
                EXPECT_NEAR(minutes, std::round(minutes), 1e-6) << cell.key().toStdString() << " holds whole minutes";
            }
        }
        EXPECT_GT(lengths, 0) << "no hours written as lengths of time";
        EXPECT_TRUE(captioned) << "the time unit's caption";
    }
}

} // namespace
