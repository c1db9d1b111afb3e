// The report module and criteria form base: names, parameters, layout
// loading and binding by connection name, and a run from the prepare step
// to the output, including the runs that fail and say so.
#include "reportfixture.h"
#include "testreport.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "report/vlmdatasetconnection.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"
#include "reportengine/layout/layoutxml.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace kronivo::report;

namespace {

// The grouped layout is looked up under the source tree that KRONIVO_SOURCE_DIR names.
QString layoutFile()
{
    return kronivo::test::reportDataFile(QStringLiteral("grouped.rav"));
}

// This is the form's prepare step. It sets the report-name parameter before loading the layout so
// the layout can print it. The result of LoadProject is not checked: only a failed SelectReport
// makes the step return false.
bool prepareGrouped(TVLMReportDM *module)
{
    module->SetParam(QStringLiteral("AReportName"), QStringLiteral("รายงานจากโมดูล"));
    module->LoadProject(layoutFile(), true);
    if (!module->SelectReport(QStringLiteral("rptGrouped")))
        return false;
    module->SetBindMode(TVLMReportDM::bmCustom);
    return true;
}

} // namespace

// Each case is a name and the name expected after StripDMPrefix.
TEST(ReportModule, StripDMPrefix)
{
    const struct {
        const char *name;
        const char *expected;
    } cases[] = {{"TDMEmpLateRP", "EmpLateRP"},
                 {"tdmEmpList", "EmpList"},
                 {"TDM", "TDM"},
                 {"TDMX", "X"},
                 {"TfrmEmpLateRP", "TfrmEmpLateRP"},
                 {"", ""}};
    // The prefix is matched without regard to case ("tdmEmpList"). A name that is only the prefix
    // stays whole ("TDM"), while one letter after it is enough to strip ("TDMX" gives "X"). Other
    // prefixes and the empty name pass unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(StripDMPrefix(QString::fromLatin1(c.name)), QString::fromLatin1(c.expected)) << c.name;
    // The preview file name comes from the class's meta object: TDMTestReport gives "TestReport"
    // under "preview/" with the ".ndr" suffix.
    EXPECT_EQ(TVLMReportDM::PreviewFileName(TDMTestReport::staticMetaObject), QStringLiteral("preview/TestReport.ndr"));
    // Only the file name of the Windows path is kept; it is placed in the new folder with '/' as
    // the separator.
    EXPECT_EQ(RebaseFileName(QStringLiteral("C:\\Reports\\xlsTimebill.xls"), QStringLiteral("/r/ExcelTemplate")),
              QStringLiteral("/r/ExcelTemplate/xlsTimebill.xls"));
}

TEST(ReportModule, ParametersNamesAndRegisteredDatasets)
{
    TDMTestReport module;
    module.afterCreate();
    // The second name differs only in spaces and case, yet it replaces the first row's value, even
    // though the value changes from an int to a string.
    module.SetParam(QStringLiteral("AReportName"), 1);
    module.SetParam(QStringLiteral(" areportname "), QStringLiteral("second"));
    EXPECT_EQ(module.ParamTable().recordCount(), 1) << "one row, holding the second value";
    module.ParamTable().first();
    EXPECT_EQ(module.ParamTable().fieldByName(QStringLiteral("ParamValue"))->asString(), QStringLiteral("second"));

    // "indsEmployees" is registered under "Employees"; "inds" alone is not.
    EXPECT_EQ(module.RegisteredDataset(QStringLiteral("employees")), module.employees);
    // An empty name finds no dataset.
    EXPECT_EQ(module.RegisteredDataset(QString()), nullptr);
    // The registered name is trimmed and compared without regard to case, as the lookup by "RPTX"
    // shows.
    module.RegisterReportDataset(QStringLiteral(" rptX "), &module.fixture.departments);
    EXPECT_EQ(module.RegisteredDataset(QStringLiteral("RPTX")), &module.fixture.departments);
    EXPECT_TRUE(module.ExcelTemplateFolder().endsWith(QStringLiteral("/ExcelTemplate/")));
}

TEST(ReportModule, LayoutLoadsAndBindsViewsByConnectionName)
{
    TDMTestReport module;
    module.afterCreate();
    // A file that does not exist keeps the empty layout of a new module.
    EXPECT_TRUE(module.LoadProject(QStringLiteral("NoSuchProject.rav")));
    EXPECT_FALSE(module.SelectReport(QStringLiteral("rptGrouped")));
    EXPECT_TRUE(module.GetReportName().isEmpty());

    ASSERT_TRUE(module.LoadProject(layoutFile(), true));
    EXPECT_TRUE(module.SelectReport(QStringLiteral("rptGrouped")));
    EXPECT_EQ(module.GetReportName(), QStringLiteral("rptGrouped"));
    EXPECT_TRUE(module.Project().ViewConnection(QStringLiteral("dvEmp")));
    // A view is bound only when its dataset name matches a connection. rdsDept exists in the
    // layout but is not a connection, so dvDept gets none.
    EXPECT_FALSE(module.Project().ViewConnection(QStringLiteral("dvDept"))) << "rdsDept is no connection";
    EXPECT_FALSE(module.Project().ViewConnection(QStringLiteral("dvNowhere")));
    ASSERT_TRUE(module.FindBand(QStringLiteral("ghDeptHeader")));

    // The scratch folder is emptied first, so this file is always written fresh. Unlike a missing
    // file, a layout the loader cannot read makes LoadProject return false.
    const QString broken = kronivo::test::reportScratchFolder(QStringLiteral("broken-layout")) + QStringLiteral("/b.rav");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<reportProject><report name=\"r\"><titel/></report></reportProject>");
    file.close();
    EXPECT_FALSE(module.LoadProject(broken, true));
}

TEST(ReportForm, ARunProducesTheReportThroughTheOutputService)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("form-run"));
    // The run's output goes to files with the base name "run"; the text file "run.txt" is read
    // back below. pageCounts holds one count after one run.
    ScopedFileReportOutput output(folder + QStringLiteral("/run"), FileReportOutput::Pdf | FileReportOutput::Text);
    // Scripted prompts record each message instead of showing it, so an empty asked() means the
    // run told the user nothing.
    kronivo::ScopedScriptedPrompts prompts;
    TfrmTestReport form;
    form.afterCreate();
    form.prepare = prepareGrouped;
    form.SetShowTimeMode(1);
    EXPECT_TRUE(form.Run());
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    ASSERT_EQ(output->pageCounts.size(), 1);
    EXPECT_EQ(output->pageCounts.first(), 1);
    // The form records in hourMinuteSeen what the module received; one run must leave a single
    // true.
    EXPECT_EQ(form.hourMinuteSeen, QList<bool>{true}) << "the time mode reaches the module";
    const QString text = kronivo::test::readUtf8(folder + QStringLiteral("/run.txt"));
    EXPECT_TRUE(text.contains(QStringLiteral("รายงานจากโมดูล"))) << "parameters reach the layout";
    // "E1004" is what employeeCode(1, 4) gives, the fifth employee of department 1.
    EXPECT_TRUE(text.contains(QStringLiteral("E1004")));

    // A second run makes a new module: nothing of the first reaches it.
    EXPECT_TRUE(form.Run());
    // modulesSeen gains one entry per run. made counts modules of every test in the process, so
    // only a lower bound is checked.
    ASSERT_EQ(form.modulesSeen.size(), 2);
    EXPECT_EQ(TDMTestReport::made >= 2, true);
}

TEST(ReportForm, InvalidChoicesNoDataAndFailuresAreTold)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("form-failures"));
    ScopedFileReportOutput output(folder + QStringLiteral("/run"), FileReportOutput::Pdf);
    kronivo::ScopedScriptedPrompts prompts;
    TfrmTestReport form;
    form.afterCreate();
    EXPECT_FALSE(form.CanSaveToExcel());

    // A throwing prepare step does not make Run return false: the exception is caught and the user
    // is told the criteria are invalid.
    form.prepare = [](TVLMReportDM *) -> bool { throw std::runtime_error("prepare fault"); };
    EXPECT_TRUE(form.Run());
    EXPECT_EQ(prompts->lastText(), ReportText::InvalidCriteriaOrPrepareFailed()) << "a raising prepare step is invalid criteria";

    form.prepare = prepareGrouped;
    // With no data, Run still returns true, and the only sign is the no-data message.
    form.noData = true;
    EXPECT_TRUE(form.Run());
    EXPECT_EQ(prompts->lastText(), ReportText::NoDataFound());

    // A layout without the report: the run fails and says so.
    form.noData = false;
    // This prepare step returns true although rptMissing is not in the layout. The failure comes
    // later: Run returns false, the message starts with the report-failed text, and no page count
    // is recorded.
    form.prepare = [](TVLMReportDM *module) {
        module->LoadProject(layoutFile(), true);
        module->SelectReport(QStringLiteral("rptMissing"));
        return true;
    };
    EXPECT_FALSE(form.Run());
    EXPECT_TRUE(prompts->lastText().startsWith(ReportText::ReportFailed())) << prompts->lastText().toStdString();
    EXPECT_TRUE(output->pageCounts.isEmpty());
}
