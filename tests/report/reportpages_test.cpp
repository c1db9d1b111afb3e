// Every report of the hub run with the criteria its form opens with on the
// demonstration company (March 2025 built): each prints, and no caption or
// value of any page is cut. The PDF pages are kept as PNG for looking at.
#include "demodatabase.h"
#include "reportfixture.h"

#include "framework/localconfig.h"
#include "report/hub/reportcatalogue.h"
#include "report/reportclock.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "report/vlmreportform.h"
#include "reportengine/render/pagefile.h"
#include "reportengine/render/pagepainter.h"
#include "ui/scriptedprompts.h"

#include <gtest/gtest.h>

using namespace kronivo::report;

namespace {

class EveryReport : public kronivo::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        buildMarchTimeCards();
        GetVLMLocalConfig().SetReportPath(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/lib/report/files"));
        setReportNow(QDateTime(QDate(2025, 3, 7), QTime(18, 0)));
        RegisterStandardReports();
    }
    void TearDown() override { setReportNow({}); }
};

TEST_F(EveryReport, PrintsWithItsOpeningCriteriaAndCutsNoText)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("every-report"));
    for (const ReportCatalogueEntry &entry : ReportCatalogue()) {
        if (!*entry.project)
            continue; // the daily report is a workbook
        SCOPED_TRACE(entry.name);
        std::unique_ptr<TVLMReportForm> form(ReportFormFactory(entry.no)());
        ASSERT_TRUE(form);
        kronivo::ScopedScriptedPrompts prompts;
        const QString base = folder + QStringLiteral("/report-%1").arg(entry.no);
        ScopedFileReportOutput output(base, FileReportOutput::Pdf | FileReportOutput::Pages);
        EXPECT_TRUE(form->Run());
        // The opening criteria are the year's first pay period, whose time
        // cards are not built: the absence and overtime reports find nothing.
        if (entry.no == 4 || entry.no == 11) {
            EXPECT_EQ(prompts->lastText(), ReportText::NoDataFound());
            continue;
        }
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        ASSERT_EQ(output->written.size(), 2) << "nothing printed";
        QString error;
        auto pages = PageFileReader::open(output->written.at(1), &error);
        ASSERT_TRUE(pages) << error.toStdString();
        for (int p = 0; p < pages->pageCount(); ++p) {
            const QStringList cut = cutTexts(pages->page(p));
            EXPECT_TRUE(cut.isEmpty()) << "page " << p + 1 << ": " << cut.join(QStringLiteral(" | ")).toStdString();
        }
        if (kronivo::test::hasPoppler())
            kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(),
                                    QStringLiteral("report-%1").arg(entry.no), 60);
    }
}

} // namespace
