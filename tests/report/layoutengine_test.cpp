// The layout engine over the test company: pages and their breaks, bands,
// group breaks and totals, start-new-page, master/detail, parameters, and
// the layout files it reads.
#include "reportfixture.h"

#include "report/datasetcursor.h"
#include "reportengine/layout/layoutengine.h"
#include "reportengine/layout/layoutxml.h"
#include "reportengine/layout/valueformat.h"

#include <gtest/gtest.h>

using namespace kronivo::report;
using kronivo::test::pageTexts;
using kronivo::test::ReportFixture;

namespace {

std::unique_ptr<ReportProject> loadTestProject()
{
    QString error;
    auto project = loadReportProject(kronivo::test::reportDataFile(QStringLiteral("grouped.rav")), &error);
    EXPECT_TRUE(project) << error.toStdString();
    return project;
}

// Runs a report of the test project over the fixture into pages in memory.
struct ReportRun {
    explicit ReportRun(const QString &report, int perDepartment = 20)
        : fixture(perDepartment)
        , project(loadTestProject())
        , layout(project ? project->findReport(report) : nullptr)
        , deptRows(&fixture.departments)
        , empRows(&fixture.employees)
    {}

    bool go()
    {
        if (!layout)
            return false;
        LayoutEngine engine(*layout);
        engine.bindView(QStringLiteral("dvDept"), &deptRows);
        engine.bindView(QStringLiteral("DVEMP"), &empRows); // view names ignore case
        engine.setParameter(QStringLiteral("areportname"), QStringLiteral("รายงาน <ทดสอบ>"));
        const bool ok = engine.run(pages);
        error = engine.errorString();
        return ok;
    }

    QStringList texts(int page) const { return pageTexts(pages.page(page)); }

    ReportFixture fixture;
    std::unique_ptr<ReportProject> project;
    ReportLayout *layout;
    DataSetCursor deptRows;
    DataSetCursor empRows;
    MemoryPages pages;
    QString error;
};

// The texts of a page below its page header (and repeated column header).
QStringList bodyTexts(const Page &page, double belowMm)
{
    QStringList texts;
    for (const PageText &text : page.texts) {
        if (text.rect.top() >= belowMm - 1e-6)
            texts.append(text.text);
    }
    return texts;
}

} // namespace

TEST(LayoutEngine, PagesBreakWhereTheBandsNoLongerFitAndRepeatTheColumnHeader)
{
    ReportRun run(QStringLiteral("rptGrouped"));
    ASSERT_TRUE(run.go()) << run.error.toStdString();
    // A5, 182 mm between the page header's top and the footer. Page 1:
    // header, title, columns, department 1 (20 rows and its footer); page 2
    // department 2, which fits a page and is not split; page 3 department 3
    // and the summary.
    ASSERT_EQ(run.pages.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = run.texts(p);
        EXPECT_EQ(texts.first(), QStringLiteral("รายงาน <ทดสอบ>")) << "page header on page " << p + 1;
        EXPECT_TRUE(texts.contains(QStringLiteral("หน้าที่ %1").arg(p + 1)));
        EXPECT_EQ(texts.last(), QStringLiteral("- %1 -").arg(p + 1)) << "page footer last";
        EXPECT_TRUE(texts.contains(QStringLiteral("รหัส"))) << "column header on page " << p + 1;
        EXPECT_EQ(texts.contains(QStringLiteral("รายงานชั่วโมงทำงาน")), p == 0) << "title on the first page only";
    }
    // Nothing runs into the page footer (which starts at 192 mm).
    for (const Page &page : run.pages.pages()) {
        for (const PageText &text : page.texts) {
            if (!text.text.startsWith(QLatin1String("- "))) {
                EXPECT_LE(text.rect.bottom(), 192.0 + 1e-6) << text.text.toStdString();
            }
        }
    }
    // Every employee exactly once, in order.
    QStringList codes;
    for (const Page &page : run.pages.pages()) {
        for (const QString &text : pageTexts(page)) {
            if (text.startsWith(u'E') && text.size() == 5)
                codes.append(text);
        }
    }
    ASSERT_EQ(codes.size(), 60);
    EXPECT_EQ(codes.first(), ReportFixture::employeeCode(1, 0));
    EXPECT_EQ(codes.last(), ReportFixture::employeeCode(3, 19));
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));

    // Page 2 starts department 2 below the repeated column header.
    const QStringList page2 = bodyTexts(run.pages.page(1), 27);
    EXPECT_EQ(page2.first(), QStringLiteral("แผนก ") + ReportFixture::departmentName(2));
}

// A group going on to the next page did so without its heading, its total
// could open a page alone, and a group that fits a page was split.
TEST(LayoutEngine, GroupsGoOnWithTheirHeaderKeepTheirTotalWithARowAndStayWholeWhenTheyFit)
{
    // Department 1's 24 rows end right at page 1's foot, with no room for
    // the total; department 2 fits a page but not what page 2 has left.
    ReportRun run(QStringLiteral("rptGrouped"), 24);
    ASSERT_TRUE(run.go()) << run.error.toStdString();
    const QString first = QStringLiteral("แผนก ") + ReportFixture::departmentName(1);
    const QStringList page1 = bodyTexts(run.pages.page(0), 37);
    EXPECT_FALSE(page1.contains(ReportFixture::employeeCode(1, 23))) << "the last row goes with the total";
    const QStringList page2 = bodyTexts(run.pages.page(1), 27);
    ASSERT_GE(page2.size(), 5);
    EXPECT_EQ(page2[0], first) << "the group's header again";
    EXPECT_EQ(page2[1], ReportFixture::employeeCode(1, 23));
    EXPECT_EQ(page2[4], QStringLiteral("รวม ") + ReportFixture::departmentName(1));
    EXPECT_FALSE(page2.contains(QStringLiteral("แผนก ") + ReportFixture::departmentName(2)));
    const QStringList page3 = bodyTexts(run.pages.page(2), 27);
    ASSERT_FALSE(page3.isEmpty());
    EXPECT_EQ(page3.first(), QStringLiteral("แผนก ") + ReportFixture::departmentName(2));
    EXPECT_TRUE(page3.contains(QStringLiteral("รวม ") + ReportFixture::departmentName(2)));
}

TEST(LayoutEngine, GroupBreaksPrintHeadersAndFootersWithTheTotalsOfTheGroupTheyClose)
{
    ReportRun run(QStringLiteral("rptGrouped"));
    ASSERT_TRUE(run.go()) << run.error.toStdString();
    QStringList all;
    for (const Page &page : run.pages.pages())
        all += pageTexts(page);
    for (int dept = 1; dept <= 3; ++dept) {
        const QString name = ReportFixture::departmentName(dept);
        const qsizetype header = all.indexOf(QStringLiteral("แผนก ") + name);
        const qsizetype first = all.indexOf(ReportFixture::employeeCode(dept, 0));
        const qsizetype last = all.indexOf(ReportFixture::employeeCode(dept, 19));
        // The footer names the department it closes, although the rows
        // have already moved on to the next one.
        const qsizetype footer = all.indexOf(QStringLiteral("รวม ") + name);
        ASSERT_GE(header, 0) << dept;
        EXPECT_LT(header, first);
        EXPECT_LT(last, footer);
        // Count and hours of this department only: 20 rows, 1.25 h to 10 h.
        EXPECT_EQ(all.value(footer + 1), QStringLiteral("20"));
        EXPECT_EQ(all.value(footer + 2), QStringLiteral("102.50"));
    }
    EXPECT_EQ(all.last(), QStringLiteral("- 3 -"));
    EXPECT_TRUE(all.contains(QStringLiteral("307.50"))) << "the report total";
}

TEST(LayoutEngine, StartNewPageIsSetThroughTheBandsName)
{
    {
        ReportRun run(QStringLiteral("rptGrouped"), 5);
        ASSERT_TRUE(run.go());
        EXPECT_EQ(run.pages.pageCount(), 1) << "fifteen rows fit one page";
    }
    ReportRun run(QStringLiteral("rptGrouped"), 5);
    ASSERT_TRUE(run.layout);
    Band *header = run.layout->findBand(QStringLiteral("GHDEPTHEADER"));
    ASSERT_TRUE(header);
    header->startNewPage = true;
    ASSERT_TRUE(run.go());
    ASSERT_EQ(run.pages.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        // The first department shares the first page with the title; each
        // next one starts a page, right below the page and column headers.
        const QStringList body = bodyTexts(run.pages.page(p), p == 0 ? 37 : 27);
        EXPECT_EQ(body.first(), QStringLiteral("แผนก ") + ReportFixture::departmentName(p + 1));
    }
}

TEST(LayoutEngine, MasterDetailPrintsEachMastersOwnRowsAndUnboundViewsPrintNothing)
{
    ReportRun run(QStringLiteral("rptMasterDetail"), 5);
    ASSERT_TRUE(run.go()) << run.error.toStdString();
    ASSERT_EQ(run.pages.pageCount(), 3) << "one department a page";
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = run.texts(p);
        EXPECT_EQ(texts.value(1), ReportFixture::departmentName(p + 1));
        QStringList codes;
        for (const QString &text : texts) {
            if (text.startsWith(u'E') && text.size() == 5)
                codes.append(text);
        }
        EXPECT_EQ(codes.size(), 5);
        for (const QString &code : codes)
            EXPECT_TRUE(code.startsWith(QStringLiteral("E%1").arg(p + 1))) << code.toStdString();
        EXPECT_EQ(texts.last(), QStringLiteral("5")) << "the detail footer counts this master's rows";
        EXPECT_TRUE(texts.contains(QStringLiteral("01/03/2025")));
        EXPECT_FALSE(texts.contains(QStringLiteral("never printed")));
    }
}

TEST(LayoutEngine, BlocksStayTogetherRepeatTheirHeadingWhenContinuedAndEmptyOnesAreLeftOut)
{
    // A block is its department, the column header, the employees and a
    // count: 15 employees take 110 mm and fit on a page (182 mm below the
    // page header) but not two on one; 40 take 260 mm and must go on.
    const struct {
        int perDepartment;
        int pages;
    } cases[] = {{15, 3}, {40, 5}};
    for (const auto &c : cases) {
        ReportRun run(QStringLiteral("rptBlocks"), c.perDepartment);
        run.fixture.departments.append(); // a department without employees
        run.fixture.departments.fieldByName(QStringLiteral("DeptID"))->setValue(4);
        run.fixture.departments.fieldByName(QStringLiteral("DeptName"))->setValue(QStringLiteral("แผนกว่าง"));
        run.fixture.departments.post();
        ASSERT_TRUE(run.go()) << run.error.toStdString();
        EXPECT_EQ(run.pages.pageCount(), c.pages) << c.perDepartment;
        const QStringList names{ReportFixture::departmentName(1), ReportFixture::departmentName(2),
                                ReportFixture::departmentName(3)};
        QStringList counts;
        for (int p = 0; p < run.pages.pageCount(); ++p) {
            const QStringList body = bodyTexts(run.pages.page(p), 18);
            ASSERT_GE(body.size(), 2) << "page " << p + 1;
            // Every page starts with whose block it is and the columns.
            EXPECT_TRUE(names.contains(body[0])) << body[0].toStdString();
            // (or the count that closes the block the page continues)
            EXPECT_TRUE(body[1] == QStringLiteral("รหัส") || body[1] == QString::number(c.perDepartment))
                << "page " << p + 1 << ": " << body[1].toStdString();
            for (const QString &text : body) {
                if (text == QString::number(c.perDepartment))
                    counts.append(text);
            }
            if (c.perDepartment == 15) { // each block whole on its own page
                EXPECT_EQ(body.last(), QStringLiteral("15")) << "page " << p + 1;
            }
        }
        EXPECT_EQ(counts.size(), 3) << "one count per department with employees";
    }
}

TEST(LayoutEngine, StoppingAfterAPageEndsTheRunWithAReason)
{
    ReportFixture fixture(20);
    auto project = loadTestProject();
    ASSERT_TRUE(project);
    LayoutEngine engine(*project->findReport(QStringLiteral("rptGrouped")));
    DataSetCursor rows(&fixture.employees);
    engine.bindView(QStringLiteral("dvEmp"), &rows);
    engine.setPageDone([](int page) { return page < 2; });
    MemoryPages pages;
    EXPECT_FALSE(engine.run(pages));
    EXPECT_EQ(pages.pageCount(), 2);
    EXPECT_FALSE(engine.errorString().isEmpty());
}

TEST(ValueFormat, FormatsByValueAndPattern)
{
    const QDateTime morning(QDate(2025, 3, 1), QTime(8, 5));
    const struct {
        const char *name;
        QVariant value;
        QString format;
        QString expected;
    } cases[] = {
        {"null is empty", QVariant(), QStringLiteral("0.00"), QString()},
        {"two decimals", 7.5, QStringLiteral("0.00"), QStringLiteral("7.50")},
        {"thousands", 1234.5, QStringLiteral("#,##0.00"), QStringLiteral("1,234.50")},
        {"no minus zero", -0.001, QStringLiteral("0.00"), QStringLiteral("0.00")},
        {"hours and minutes", 7.5, QStringLiteral("hmm"), QStringLiteral("7:30")},
        {"plain double", 7.5, QString(), QStringLiteral("7.5")},
        {"integer", 3, QString(), QStringLiteral("3")},
        {"midnight is a date", QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QString(), QStringLiteral("01/03/2025")},
        {"date and time", morning, QString(), QStringLiteral("01/03/2025 08:05")},
        {"time pattern", morning, QStringLiteral("hh:mm"), QStringLiteral("08:05")},
        {"text", QStringLiteral("ขาดงาน"), QString(), QStringLiteral("ขาดงาน")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), c.expected) << c.name;
}

TEST(LayoutFile, FindsBandsAndViewsByName)
{
    auto project = loadTestProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->dataViews.size(), 3u);
    EXPECT_EQ(project->findDataView(QStringLiteral("DVEMP"))->connection, QStringLiteral("rdsEmp"));
    ReportLayout *layout = project->findReport(QStringLiteral(" rptgrouped "));
    ASSERT_TRUE(layout);
    EXPECT_DOUBLE_EQ(layout->page.widthMm, 148);
    for (const char *name : {"phMain", "pfMain", "tiMain", "suMain", "hdEmp", "dbEmp", "ghDeptHeader", "ghDeptFooter"})
        EXPECT_TRUE(layout->findBand(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(layout->findBand(QStringLiteral("dbMissing")));
    EXPECT_TRUE(project->findReport(QStringLiteral("rptMasterDetail"))->findDataBand(QStringLiteral("dbDeptEmp")));
    EXPECT_FALSE(project->findReport(QStringLiteral("rptNone")));
}

TEST(LayoutFile, RefusesWhatItDoesNotUnderstandWithTheLine)
{
    const struct {
        const char *name;
        const char *xml;
        const char *expected;
    } cases[] = {
        {"not xml", "<reportProject>\n<report", "line 2"},
        {"other root", "<layout/>", "<reportProject>"},
        {"newer version", "<reportProject version=\"2\"/>", "version 2"},
        {"misspelt element", "<reportProject>\n<report name=\"r\">\n<titel height=\"5\"/>\n</report>\n</reportProject>",
         "line 3: unknown element <titel>"},
        {"misspelt attribute", "<reportProject>\n<report name=\"r\">\n<title hieght=\"5\"/>\n</report>\n</reportProject>",
         "unknown attribute \"hieght\""},
        {"bad length", "<reportProject><report name=\"r\"><title height=\"five\"/></report></reportProject>", "not a length"},
        {"report without name", "<reportProject><report/></reportProject>", "needs a name"},
        {"keys of different lengths",
         "<reportProject><report name=\"r\"><data view=\"v\" masterFields=\"A;B\" detailFields=\"A\"/></report></reportProject>",
         "as many fields"},
        {"sum without field", "<reportProject><report name=\"r\"><title><calc/></title></report></reportProject>",
         "needs a field"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(parseReportProject(QByteArray(c.xml), &error)) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << c.name << ": " << error.toStdString();
    }
}

// 20,000 nested data bands used to overflow the stack of every report program.
TEST(LayoutFile, RefusesLayoutsNestedTooDeep)
{
    const int levels = 20000;
    QByteArray xml = "<reportProject><report name=\"r\">";
    for (int i = 0; i < levels; ++i)
        xml += "<data view=\"v\">";
    for (int i = 0; i < levels; ++i)
        xml += "</data>";
    xml += "</report></reportProject>";
    QString error;
    EXPECT_FALSE(parseReportProject(xml, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nested more than"))) << error.toStdString();
}
