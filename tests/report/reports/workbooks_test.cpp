// Workbooks of the reports no other test saves, read back and opened by
// LibreOffice Calc (readWorkbook): the daily summary of one date; and the
// number formats of the report templates' dates, times and durations.
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "report/employees/empdock.h"
#include "report/fileservice.h"
#include "report/summary/sumdatebillrp.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"
#include "zu/zudatetime.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ReportWorkbooks : public kronivo::test::ScenarioReportTest {};

TEST_F(ReportWorkbooks, DailySummaryOfOneDate)
{
    std::unique_ptr<TfrmSumDateBillRP> form(kronivo::makeForm<TfrmSumDateBillRP>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->SetWorkDate(zu::encodeDate(2025, 1, 6));
    const QString file = kronivo::test::reportScratchFolder(QStringLiteral("daily-summary-excel")) + QStringLiteral("/day.xlsx");
    kronivo::report::ScopedScriptedFiles files;
    files->queueFileName(file);
    kronivo::ScopedScriptedPrompts prompts;
    prompts->queueAnswer(kronivo::PromptNo); // do not open it
    form->SetExcelMode(true);
    ASSERT_TRUE(form->Run());
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(file);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_FALSE(book.sheets.isEmpty());
    const auto &cells = book.sheets.first().cells;
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const kronivo::test::ReadCell &cell) {
        return cell.value == QLatin1String("E001");
    })) << "the employees of the day are listed";
}

// A spreadsheet showed the late and in/out reports' dates and times as
// bare day numbers: their template cells had the General format.
TEST(ReportTemplates, EveryDateTimeAndDurationCellCarriesANumberFormat)
{
    // The fields that hold a date, a moment or a length of time (hours or days).
    static const QRegularExpression timeField(QStringLiteral(
        R"(^\$\{\w+\.(WorkDate|PK_Date|In\d|Out\d|mInTime|mOutTime|Total\w+|Amount(Hour|Day)|AmtWork\w*(Day|Hour)|)"
        R"(Amt\w+Hour|mem(SL|BL|VL|Other|LeaveSum))\}$)"));
    const QDir folder(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/lib/report/files/ExcelTemplate"));
    const QStringList templates = folder.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(templates.size(), 7);
    int checked = 0;
    for (const QString &name : templates) {
        const kronivo::test::ReadWorkbook book = kronivo::report::readXlsxWorkbook(folder.filePath(name));
        ASSERT_TRUE(book.error.isEmpty()) << name.toStdString() << ": " << book.error.toStdString();
        for (const kronivo::test::ReadSheet &sheet : book.sheets) {
            for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
                if (!timeField.match(cell->value).hasMatch())
                    continue;
                ++checked;
                EXPECT_FALSE(cell->numberFormat.isEmpty()) << name.toStdString() << " " << cell.key().toStdString() << " "
                                                           << cell->value.toStdString() << " has the General format";
            }
        }
    }
    EXPECT_GT(checked, 30);
}

} // namespace
