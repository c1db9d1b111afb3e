// The overtime report over the engine's golden company: the days it lists
// for accepted, not accepted and all overtime, the refusal without a pay
// period, and its PDF (turned into PNG pages to look at).
#include "scenariocompany.h"

#include "reportfixture.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/lateot/empotrp.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

using namespace kronivo::report;

namespace {

// The fixture opens the overtime report on pay period key 1 of type 1 in 2025. It keeps the module
// alive so rows() can read it.
class OvertimeReport : public kronivo::test::ScenarioReportTest {
protected:
    void SetUp() override
    {
        ScenarioReportTest::SetUp();
        form.reset(kronivo::makeForm<TfrmEmpOTRP>());
        form->PeriodDock()->SetYear(2025);
        form->PeriodDock()->SetSchTypeID(1);
        form->PeriodDock()->PeriodCombo()->SetValue(1);
        form->FreeDMAfterRun = false;
    }

    QString rows()
    {
        // rows() prepares the module and opens adsEmpOTRP itself before dumping it. A failed
        // preparation is recorded by EXPECT_TRUE and the table is still read.
        auto *module = qobject_cast<TDMEmpOT *>(form->GetReportDM());
        EXPECT_TRUE(form->PrepareDM(module));
        module->adsEmpOTRP->open();
        return kronivo::test::datasetTable(*module->adsEmpOTRP,
                                           {QStringLiteral("EMPCode"), QStringLiteral("WorkDate"), QStringLiteral("DayName"),
                                            QStringLiteral("TotalOT"), QStringLiteral("IsOTAccept"), QStringLiteral("xfSumOT"),
                                            QStringLiteral("sTotalOT")});
    }

    std::unique_ptr<TfrmEmpOTRP> form;
};

// Accepted only is checked at start. Clicking not accepted gives all overtime, clicking accepted
// leaves not accepted only, and clicking not accepted again must leave it checked.
TEST_F(OvertimeReport, AcceptedNotAcceptedAndAllOvertime)
{
    QString text = QStringLiteral("# accepted\n") + rows();
    form->NotAcceptedCheck()->click();
    text += QStringLiteral("# all\n") + rows();
    form->AcceptedCheck()->click();
    text += QStringLiteral("# not accepted\n") + rows();
    // The last box cannot be cleared.
    form->NotAcceptedCheck()->click();
    EXPECT_TRUE(form->NotAcceptedCheck()->isChecked());
    kronivo::test::expectGolden(QStringLiteral("overtime"), text);
}

TEST_F(OvertimeReport, RefusesWithoutAPayPeriodAndPrintsAPdf)
{
    form->FreeDMAfterRun = true;
    form->NotAcceptedCheck()->click(); // all overtime
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("overtime"));
    {
        // The PDF and text flags together make at least two files.
        ScopedFileReportOutput output(folder + QStringLiteral("/overtime"), FileReportOutput::Pdf | FileReportOutput::Text);
        ASSERT_TRUE(form->Run());
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        ASSERT_FALSE(output->written.isEmpty());
        // The second written file is read as the text output, and the title of the all-overtime
        // report is searched for in it.
        const QString text = kronivo::test::readUtf8(output->written.at(1));
        EXPECT_TRUE(text.contains(QStringLiteral("รายงานล่วงเวลาทั้งหมด")));
        if (kronivo::test::hasPoppler()) {
            EXPECT_FALSE(kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(),
                                                 QStringLiteral("overtime"), 80)
                             .isEmpty());
        }
    }
    // In 2031 there is no pay period, so Run() must end in the invalid-criteria prompt.
    form->PeriodDock()->SetYear(2031);
    form->Run();
    EXPECT_EQ(prompts->lastText(), ReportText::InvalidCriteriaOrPrepareFailed());
}

} // namespace
