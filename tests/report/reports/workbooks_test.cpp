// Workbooks of the reports no other test saves, read back and opened by
// LibreOffice Calc (readWorkbook): the daily summary of one date.
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "report/employees/empdock.h"
#include "report/fileservice.h"
#include "report/summary/sumdatebillrp.h"
#include "ui/scriptedprompts.h"
#include "ui/vlmbaseform.h"
#include "zu/zudatetime.h"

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

} // namespace
