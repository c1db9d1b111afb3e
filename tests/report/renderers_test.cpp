// The outputs of laid-out pages: PDF (read back with poppler), plain text
// with Thai measured in columns, HTML, the page files of stored previews,
// and the preview widget.
#include "reportfixture.h"

#include "report/datasetcursor.h"
#include "report/export/gridexport.h"
#include "report/reportoutput.h"
#include "report/reportpreviewwindow.h"
#include "report/vlmreportsystem.h"
#include "reportengine/layout/layoutengine.h"
#include "reportengine/layout/layoutxml.h"
#include "reportengine/preview/reportpreview.h"
#include "reportengine/render/htmlsink.h"
#include "reportengine/render/pagefile.h"
#include "reportengine/render/pagepainter.h"
#include "reportengine/render/textcolumns.h"
#include "reportengine/render/textsink.h"
#include "reportengine/xlsx/xlsxpackage.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kronivo::report;
using kronivo::test::ReportFixture;

namespace {

// Runs the grouped test report over the fixture through `run`.
bool withGroupedEngine(int perDepartment, QString *error, const std::function<bool(LayoutEngine &)> &run)
{
    // The project is loaded from the test data on every call; on failure only the loader's message
    // is passed on, and the callback never runs.
    QString loadError;
    auto project = loadReportProject(kronivo::test::reportDataFile(QStringLiteral("grouped.rav")), &loadError);
    if (!project) {
        if (error)
            *error = loadError;
        return false;
    }
    // Each department of the fixture gets perDepartment employees; the cursor over them is bound
    // under the view name dvEmp before the run.
    ReportFixture fixture(perDepartment);
    DataSetCursor rows(&fixture.employees);
    LayoutEngine engine(*project->findReport(QStringLiteral("rptGrouped")));
    engine.bindView(QStringLiteral("dvEmp"), &rows);
    // The report name holds angle brackets so the HTML test can check escaping and the text test
    // can check the same characters come through verbatim.
    engine.setParameter(QStringLiteral("AReportName"), QStringLiteral("รายงาน <ทดสอบ>"));
    // A fixed print time keeps the printed header the same from run to run, independent of the
    // clock.
    engine.setPrintTime(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    // run's result is returned as is; the engine's message is copied only when the callback left
    // *error empty, so a message set by the callback itself is kept.
    const bool ok = run(engine);
    if (error && error->isEmpty())
        *error = engine.errorString();
    return ok;
}

// The grouped test report over the fixture, into the given sink.
bool runGrouped(PageSink &sink, int perDepartment = 20, QString *error = nullptr)
{
    // With the default of 20 employees per department the grouped report lays out three pages,
    // which the PDF, HTML and page-file tests count on.
    return withGroupedEngine(perDepartment, error,
                             [&](LayoutEngine &engine) { return engine.run(sink, QStringLiteral("ทดสอบ")); });
}

// Writes files as the file output does, and reads the last page of the
// run's pages each time it is told of one; stops the run after `stopAfter`
// pages when that is set.
class WatchingOutput : public FileReportOutput {
public:
    using FileReportOutput::FileReportOutput;
    // Zero means the run is never stopped; any other value stops it once that many pages have been
    // seen.
    int stopAfter = 0;
    std::vector<Page> seen;
    bool abandoned = false;
    // Returning false asks the run to stop: with stopAfter 2, the first call leaves one page seen
    // (1 < 2, go on) and the second leaves two (2 < 2 fails, stop).
    bool pagesLaidOut(const ReportDelivery &, const std::shared_ptr<PageSource> &pages) override
    {
        // Taking the last page on each call records each page as soon as it is laid out, so
        // seen[i] can be compared with page i of a plain run.
        seen.push_back(pages->page(pages->pageCount() - 1));
        return stopAfter == 0 || int(seen.size()) < stopAfter;
    }
    // Recorded so a test can tell a stopped run, whose output was dropped, from a delivered one.
    void abandon() override { abandoned = true; }
};

} // namespace

// Columns count as a printer lays Thai out: marks above or below a consonant add none, and an
// empty string is zero wide.
TEST(TextColumns, ThaiMarksTakeNoColumnAndClustersAreNeverSplit)
{
    const struct {
        const char *text;
        int columns;
    } widths[] = {
        {"ABC", 3},  {"ที่", 1}, // consonant + vowel above + tone mark
        {"ทำ", 2},             // SARA AM is written beside the consonant
        {"น้ำใจ", 4}, {"กิตติ์", 3}, {"สมชาย  ใจดี", 10}, {"", 0},
    };
    for (const auto &w : widths)
        EXPECT_EQ(textColumns(QString::fromUtf8(w.text)), w.columns) << w.text;

    // Two columns cannot take ที่ plus ทำ (1 + 2 = 3), so only the first cluster is returned
    // rather than half of ทำ.
    EXPECT_EQ(leftColumns(QStringLiteral("ที่ทำงาน"), 2), QStringLiteral("ที่")) << "ทำ needs two columns";
    EXPECT_EQ(leftColumns(QStringLiteral("ที่ทำงาน"), 3), QStringLiteral("ที่ทำ"));
    // Zero columns yields an empty string, not a single cluster.
    EXPECT_EQ(leftColumns(QStringLiteral("ABC"), 0), QString());
    // Every wrapped line must fit the ten columns, whatever cluster boundaries the wrap has to
    // break at.
    for (const QString &line : wrapColumns(QStringLiteral("รายงานการมาปฏิบัติงาน สรุปประจำงวด"), 10))
        EXPECT_LE(textColumns(line), 10) << line.toStdString();
}

TEST(TextOutput, ColumnsLineUpWhateverThaiNamesTheRowsHold)
{
    MemoryPages pages;
    QString error;
    ASSERT_TRUE(runGrouped(pages, 20, &error)) << error.toStdString();
    const QStringList lines = pageAsText(pages.page(0));
    ASSERT_FALSE(lines.isEmpty());
    // The hours column is right-aligned: every employee line ends at the
    // same column, measured as a printer measures Thai.
    int rowLines = 0;
    // -1 marks that no employee line has been seen; the first one fixes the column every later
    // line must end at.
    int endColumn = -1;
    for (const QString &line : lines) {
        // Only lines starting with E1 are employee rows, so headers, totals and rules are left out
        // of the alignment check.
        if (!line.startsWith(QLatin1String("E1")))
            continue;
        ++rowLines;
        if (endColumn < 0)
            endColumn = textColumns(line);
        EXPECT_EQ(textColumns(line), endColumn) << line.toStdString();
    }
    // The first page holds all 20 employees of its department.
    EXPECT_EQ(rowLines, 20);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("รายงาน <ทดสอบ>")));
    // The header line ends with the page number, right-aligned to the page edge.
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("หน้าที่ 1")));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
        return l.startsWith(QLatin1String("E1000")) && l.contains(QStringLiteral("สมชาย  รักงาน"))
               && l.endsWith(QLatin1String("1.25"));
    }));
    // A rule of the page header becomes dashes; cell frames do not.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(QLatin1String("-----")); }));
}

TEST(TextOutput, ValuesWiderThanTheirCellsWidenTheColumnInsteadOfBeingCut)
{
    // A time card's narrow time cells, a summary's hour total and a remark
    // that ends its line; the same cells on three lines.
    Page page;
    // One font index serves every cell, so widths differ only by the text and the cell rectangle.
    const int font = page.fontIndex(FontStyle());
    // Every cell is shifted by 10 on both axes and is 5 high; these cells are not marked to wrap,
    // unlike the shift text below.
    const auto cell = [&](double x, double y, double width, const QString &text, HAlign align = HAlign::Left) {
        page.texts.push_back({QRectF(10 + x, 10 + y, width, 5), text, font, align, false});
    };
    const struct {
        const char *in, *hours, *remark;
    } rows[] = {{"08:09", "151:43", "ลาป่วยครึ่งวันช่วงเช้า"}, {"17:30", "8:00", ""}, {"", "1.25", "x"}};
    double y = 0;
    for (const auto &row : rows) {
        cell(0, y, 10, QString::fromUtf8(row.in), HAlign::Center);
        cell(10, y, 10, QString::fromUtf8(row.hours), HAlign::Right);
        // The bar sits in its own cell after the hours, so its position shows whether the columns
        // after a widened one still line up.
        cell(20, y, 5, QStringLiteral("|"));
        cell(25, y, 10, QString::fromUtf8(row.remark));
        // Stepping by the cell height puts each row on the next text line.
        y += 5;
    }
    // A summary's shift name, which the paper wraps in its one-line cell, before the days.
    const QString shift = QStringLiteral("กะกลางวัน 08:00-17:00");
    // The shift text is marked to wrap in a 12-wide cell on the line after the three rows,
    // followed by a right-aligned 21.
    page.texts.push_back({QRectF(10, 30, 12, 5), shift, font, HAlign::Left, true});
    page.texts.push_back({QRectF(22, 30, 8, 5), QStringLiteral("21"), font, HAlign::Right, false});

    const QStringList lines = pageAsText(page);
    // Three rows plus the shift line make at least four lines.
    ASSERT_GE(lines.size(), 4);
    for (int r = 0; r < 3; ++r) {
        for (const char *value : {rows[r].in, rows[r].hours, rows[r].remark})
            EXPECT_TRUE(lines[r].contains(QString::fromUtf8(value))) << lines[r].toStdString() << " lacks " << value;
    }
    // The cells still line up: the bar after the hours stands in one column.
    const qsizetype bar = lines[0].indexOf(u'|');
    for (int r = 1; r < 3; ++r)
        EXPECT_EQ(lines[r].indexOf(u'|'), bar) << lines[r].toStdString();
    // Right alignment means equal end positions: the index of 8:00 plus 4 must equal the index of
    // 151:43 plus 6.
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("8:00")) + 4, lines[0].indexOf(QStringLiteral("151:43")) + 6) << "right-aligned";
    // A wrapped text its cell's lines cannot hold widens its column instead.
    EXPECT_TRUE(lines.last().startsWith(shift) && lines.last().endsWith(QStringLiteral(" 21"))) << lines.last().toStdString();
}

TEST(TextOutput, FileHoldsEveryPageSeparatedByFormFeeds)
{
    const QString file = kronivo::test::reportScratchFolder(QStringLiteral("text")) + QStringLiteral("/grouped.txt");
    TextFileSink sink(file);
    ASSERT_TRUE(runGrouped(sink));
    const QString text = kronivo::test::readUtf8(file);
    // Three pages give two form feeds, one between each pair of pages.
    EXPECT_EQ(text.count(u'\f'), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("รวมทั้งหมด")));
    // The grand total of the hours over all departments.
    EXPECT_TRUE(text.contains(QStringLiteral("307.50")));
}

TEST(PdfOutput, PagesReadBackWithPoppler)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("pdf"));
    const QString file = folder + QStringLiteral("/grouped.pdf");
    PdfFileSink sink(file);
    QString error;
    ASSERT_TRUE(runGrouped(sink, 20, &error)) << error.toStdString();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The PDF header is checked before the poppler skip, so a bad file fails even where poppler is
    // missing.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    if (!kronivo::test::hasPoppler())
        GTEST_SKIP() << "poppler-utils are not installed (scripts/install-deps)";
    // One PDF page for each laid-out page.
    EXPECT_EQ(kronivo::test::pdfPageCount(file), 3);
    const QString text = kronivo::test::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("E1000")));
    EXPECT_TRUE(text.contains(QStringLiteral("307.50")));
    // Thai is embedded as text (marks placed by shaping come back apart,
    // so only a word without them is compared).
    EXPECT_TRUE(text.contains(QStringLiteral("รหัส")));
    // Rendering yields one PNG per page, kept as screenshots for inspection.
    const QStringList pngs = kronivo::test::pdfToPng(file, kronivo::test::reportShotsFolder(), QStringLiteral("grouped"));
    EXPECT_EQ(pngs.size(), 3);
}

TEST(PdfOutput, AnUnwritableFileIsAnErrorAndLeavesNothing)
{
    // The folder does not exist, so the sink cannot create the file.
    PdfFileSink sink(QStringLiteral("/nonexistent-folder/x.pdf"));
    QString error;
    // The run must fail and its message must name the path the user gave.
    EXPECT_FALSE(runGrouped(sink, 2, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/x.pdf"))) << error.toStdString();
}

TEST(HtmlOutput, OneBlockPerPageWithTextsEscaped)
{
    const QString file = kronivo::test::reportScratchFolder(QStringLiteral("html")) + QStringLiteral("/grouped.html");
    HtmlFileSink sink(file);
    ASSERT_TRUE(runGrouped(sink));
    const QString html = kronivo::test::readUtf8(file);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    // Exactly one page block for each of the three pages.
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\"")), 3);
    EXPECT_TRUE(html.contains(QStringLiteral("รายงาน &lt;ทดสอบ&gt;")));
    // The raw parameter must not appear anywhere, so no unescaped copy slipped in.
    EXPECT_FALSE(html.contains(QStringLiteral("<ทดสอบ>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
}

// Every way a report, a workbook or an export reaches a file the user names.
struct FileOutput {
    const char *name;
    std::function<bool(const QString &)> write;
};

// Each writer uses two employees per department to keep the runs short; every one must return true
// on success.
std::vector<FileOutput> outputsToNamedFiles()
{
    return {
        {"grouped.pdf",
         [](const QString &file) {
             PdfFileSink sink(file);
             return runGrouped(sink, 2);
         }},
        {"grouped.txt",
         [](const QString &file) {
             TextFileSink sink(file);
             return runGrouped(sink, 2);
         }},
        {"grouped.html",
         [](const QString &file) {
             HtmlFileSink sink(file);
             return runGrouped(sink, 2);
         }},
        {"grouped.ndr",
         [](const QString &file) {
             // A page file with a title and no pages is enough to create the file.
             PageFileWriter writer(file);
             return writer.begin(QStringLiteral("x")) && writer.finish();
         }},
        {"book.xlsx",
         [](const QString &file) {
             XlsxPackage package;
             package.setPart(QStringLiteral("[Content_Types].xml"), "<Types/>");
             return package.save(file);
         }},
        {"grid.txt",
         [](const QString &file) {
             QStandardItemModel model(1, 1);
             model.setItem(0, 0, new QStandardItem(QStringLiteral("E1000")));
             // A one-cell grid goes through the plain-text grid export.
             return exportGrid(GridExportSource::fromModel(&model), GridExportFormat::Text, file, nullptr);
         }},
        {"printed to file.pdf",
         [](const QString &file) {
             // Printing goes through the preview window's print path onto a PDF printer, so the
             // printer's file is checked like the others.
             auto pages = std::make_shared<MemoryPages>();
             if (!runGrouped(*pages, 2))
                 return false;
             ReportPreviewWindow window(nullptr);
             window.SetPages(pages, QStringLiteral("ทดสอบ"));
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(file);
             return window.PrintPagesOn(printer);
         }},
    };
}

// lstat reads a link's own mode, not its target's; only the permission bits are kept, and a
// missing file gives 0, which never equals 0600.
unsigned modeOf(const QString &file)
{
    struct stat status {};
    return lstat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 0777 : 0u;
}

// Reports, workbooks and exports hold employees' names and times; they were
// written 0644, readable by every local user.
TEST(OutputFiles, AreReadableByTheirOwnerOnly)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("modes"));
    // With umask 022 a plain create would leave 0644, so 0600 can only come from the writers
    // themselves; the old umask is put back at the end.
    const mode_t previous = umask(022);
    std::vector<FileOutput> outputs = outputsToNamedFiles();
    // The page file of a run, in its private temporary folder.
    outputs.push_back({"live.ndr", [](const QString &file) { return LivePageFile(file).begin(QStringLiteral("x")); }});
    for (const FileOutput &output : outputs) {
        const QString file = folder + u'/' + QString::fromLatin1(output.name);
        // The second round writes over the file the first left at 0644, so replacing must tighten
        // the mode as creating does.
        for (const char *round : {"new", "replacing a file readable by all"}) {
            SCOPED_TRACE(std::string(output.name) + ", " + round);
            ASSERT_TRUE(output.write(file));
            EXPECT_EQ(modeOf(file), 0600u);
            // Widening the mode here sets up the second round and the next test run.
            ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
        }
    }
    umask(previous);
}

// A link another user planted where an output goes (a shared folder such as
// /tmp) is replaced by the output; the file it points at stays as it was.
TEST(OutputFiles, NeverWriteThroughALinkAnotherUserPlanted)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("links"));
    // A uid other than the test's; giving a link to it needs root.
    constexpr uid_t kOtherUser = 65534;
    for (const FileOutput &output : outputsToNamedFiles()) {
        SCOPED_TRACE(output.name);
        const QString victim = folder + QStringLiteral("/secret.conf");
        const QString planted = folder + u'/' + QString::fromLatin1(output.name);
        // QFile::link will not overwrite an existing path, so a leftover file or link is removed
        // first.
        QFile::remove(planted);
        QFile secret(victim);
        // The file the link points at gets known contents to compare after the write.
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly | QIODevice::Truncate));
        secret.write("password=1234");
        secret.close();
        ASSERT_TRUE(QFile::link(victim, planted));
        // The skip ends the whole test, not just this output.
        if (lchown(QFile::encodeName(planted).constData(), kOtherUser, kOtherUser) != 0)
            GTEST_SKIP() << "giving a link to another user needs root";
        // Writing to the planted path must succeed, not refuse.
        ASSERT_TRUE(output.write(planted));
        ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
        // The target keeps its contents, so nothing was written through the link.
        EXPECT_EQ(secret.readAll(), QByteArray("password=1234"));
        secret.close();
        // The path now holds the output itself as a file of its own with the owner-only mode.
        EXPECT_FALSE(QFileInfo(planted).isSymLink());
        EXPECT_EQ(modeOf(planted), 0600u);
    }
}

TEST(PageFile, PagesComeBackAsWrittenOneAtATime)
{
    MemoryPages pages;
    ASSERT_TRUE(runGrouped(pages));
    const QString file = kronivo::test::reportScratchFolder(QStringLiteral("pagefile")) + QStringLiteral("/grouped.ndr");
    PageFileWriter writer(file);
    ASSERT_TRUE(writer.begin(QStringLiteral("ทดสอบ")));
    for (const Page &page : pages.pages())
        ASSERT_TRUE(writer.addPage(page));
    ASSERT_TRUE(writer.finish()) << writer.errorString().toStdString();

    QString error;
    auto reader = PageFileReader::open(file, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_EQ(reader->title(), QStringLiteral("ทดสอบ"));
    ASSERT_EQ(reader->pageCount(), 3);
    // Pages are read last to first, so each one must decode on its own without the earlier ones.
    for (int p = 2; p >= 0; --p)
        EXPECT_EQ(reader->page(p), pages.page(p)) << "page " << p + 1;
    // A page past the end comes back empty rather than failing.
    EXPECT_TRUE(reader->page(3).texts.empty());
}

TEST(PageFile, DamagedFilesAreRefused)
{
    MemoryPages pages;
    ASSERT_TRUE(runGrouped(pages, 2));
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("pagefile-damaged"));
    const QString good = folder + QStringLiteral("/good.ndr");
    PageFileWriter writer(good);
    // A one-page file with an empty title is the base the damaged cases are cut from.
    ASSERT_TRUE(writer.begin(QString()) && writer.addPage(pages.page(0)) && writer.finish());
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // Each case is written over the same file: an empty file, another format's header, a file
    // missing its last three bytes, and one whose eight bytes before the last eight are
    // overwritten.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"other file", QByteArray("%PDF-1.4 not pages")},
        {"cut short", bytes.left(bytes.size() - 3)},
        {"index pointing outside", bytes.left(bytes.size() - 16) + QByteArray(8, '\x7f') + bytes.right(8)},
    };
    for (const auto &c : cases) {
        const QString name = folder + QStringLiteral("/bad.ndr");
        QFile bad(name);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(c.bytes);
        bad.close();
        QString error;
        // Each must be refused with a message, not opened.
        EXPECT_FALSE(PageFileReader::open(name, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    Page page;
    // An encoded page cut to 40 bytes must fail to decode.
    EXPECT_FALSE(decodePage(encodePage(pages.page(0)).left(40), &page)) << "a cut page";
}

TEST(PageFile, ARunsPagesReadBackWhileItIsLaidOutAndTheFinishedFileIsWhole)
{
    MemoryPages expected;
    ASSERT_TRUE(runGrouped(expected));
    ASSERT_EQ(expected.pageCount(), 3);
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("live-pages"));
    const struct {
        const char *name;
        int stopAfter;
        int seen;
        int delivered; // -1: nothing delivered
    } cases[] = {{"the whole run", 0, 3, 3}, {"the preview closed on page 2", 2, 2, -1}};
    for (const auto &c : cases) {
        // Ownership passes with the unique_ptr; the raw pointer is used only while this output
        // stays installed, and the previous one is put back at the end.
        auto *output = new WatchingOutput(folder + QStringLiteral("/run"), FileReportOutput::Pages);
        auto previous = setReportOutput(std::unique_ptr<IReportOutput>(output));
        output->stopAfter = c.stopAfter;
        ReportSystem system;
        QString error;
        // Generate returns true even when the output stops the run, so a stopped run is not
        // reported as an error.
        EXPECT_TRUE(withGroupedEngine(
            20, &error, [&](LayoutEngine &engine) { return system.Generate(engine, QStringLiteral("ทดสอบ"), nullptr, &error); }))
            << c.name << ": a closed preview ends the run quietly; " << error.toStdString();
        ASSERT_EQ(int(output->seen.size()), c.seen) << c.name;
        for (size_t i = 0; i < output->seen.size(); ++i)
            EXPECT_EQ(output->seen[i], expected.page(int(i))) << c.name << ", page " << i + 1 << " as soon as it was laid out";
        // The output is abandoned exactly when nothing is delivered.
        EXPECT_EQ(output->abandoned, c.delivered < 0) << c.name;
        if (c.delivered < 0) {
            EXPECT_TRUE(output->pageCounts.isEmpty()) << c.name;
        } else {
            ASSERT_EQ(output->pageCounts, QList<int>{c.delivered}) << c.name;
            // The one delivered page file is read back and must match the plain run page by page.
            auto reader = PageFileReader::open(output->written.first(), &error);
            ASSERT_TRUE(reader) << error.toStdString();
            for (int p = 0; p < c.delivered; ++p)
                EXPECT_EQ(reader->page(p), expected.page(p)) << c.name << ", delivered page " << p + 1;
        }
        setReportOutput(std::move(previous));
    }
}

// The preview window the run opens (null when none is open).
ReportPreviewWindow *openPreviewWindow()
{
    // The first visible top-level preview window is taken; a closed one is skipped.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<ReportPreviewWindow *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// What the window shows: its page label, and whether it offers printing.
QString previewState(ReportPreviewWindow *window)
{
    // The last label whose text starts with the page word is kept, and the print action's enabled
    // state is added to it.
    QString label;
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->text().startsWith(QStringLiteral("หน้า")))
            label = l->text();
    bool printable = false;
    for (QAction *action : window->findChildren<QAction *>())
        if (action->text() == QStringLiteral("พิมพ์"))
            printable = action->isEnabled();
    return label + (printable ? QStringLiteral(" print") : QStringLiteral(" no print"));
}

TEST(Preview, TheRunsWindowOpensOnItsFirstPageAndPrintsOnceTheRunEnds)
{
    const struct {
        const char *name;
        bool closeWhileRunning;
        const char *lastState; // the first is always page 1 of 1 so far, no printing
        int pagesLaidOut;
    } cases[] = {
        {"left open", false, "หน้า 1 / 3 print", 3},
        {"closed on page 1", true, "หน้า 1 / 1 ... no print", 1},
    };
    for (const auto &c : cases) {
        // No output is installed, so the preview window is the run's output.
        ASSERT_FALSE(setReportOutput(nullptr)) << "the preview window is the output";
        QStringList states;
        // A zero-interval timer fires whenever the event loop runs during Generate, sampling the
        // window's state while pages are laid out.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ReportPreviewWindow *window = openPreviewWindow();
            if (!window)
                return;
            const QString state = previewState(window);
            // Only changes are recorded, so states lists each distinct state once, in order.
            if (!states.isEmpty() && states.last() == state)
                return;
            states << state;
            // The first state seen is saved as a screenshot.
            if (states.size() == 1) {
                EXPECT_TRUE(window->grab().save(kronivo::test::reportShotsFolder() + QStringLiteral("/preview-first-page.png")));
            }
            // Closing while running stops the run at the page shown; otherwise the window closes
            // once all pages are in.
            if (c.closeWhileRunning || window->PagesComplete())
                window->close();
        });
        watch.start();
        ReportSystem system;
        QString error;
        int pages = 0;
        EXPECT_TRUE(withGroupedEngine(20, &error,
                                      [&](LayoutEngine &engine) {
                                          const bool ok = system.Generate(engine, QStringLiteral("ทดสอบ"), nullptr, &error);
                                          pages = engine.pageCount();
                                          return ok;
                                      }))
            << c.name << ": " << error.toStdString();
        ASSERT_FALSE(states.isEmpty()) << c.name << ": no window seen";
        // While the run goes on the window shows page 1 of 1 with an ellipsis and printing is
        // offered only once the run ends.
        EXPECT_EQ(states.first(), QStringLiteral("หน้า 1 / 1 ... no print")) << c.name << ": shown from the first page on";
        EXPECT_EQ(states.last(), QString::fromUtf8(c.lastState)) << c.name;
        // The engine's page count after Generate shows where the run stopped: 1 page when closed
        // early, 3 otherwise.
        EXPECT_EQ(pages, c.pagesLaidOut) << c.name << ": closing the window stops the run";
        EXPECT_FALSE(openPreviewWindow()) << c.name;
    }
}

// It opened 900×1000 whatever the screen.
TEST(Preview, TheWindowFitsTheScreenItOpensOn)
{
    ReportSystem system;
    ReportPreviewWindow window(&system);
    // The available geometry leaves out the parts of the screen the desktop reserves.
    const QSize screen = window.screen()->availableGeometry().size();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
}

TEST(Preview, ZoomStaysBetweenTenAndFourHundredAndPagesTurn)
{
    auto pages = std::make_shared<MemoryPages>();
    ASSERT_TRUE(runGrouped(*pages));
    ReportPreview preview;
    preview.resize(700, 800);
    preview.setSource(pages);
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.nextPage();
    // Turning past the last page leaves the index at 2.
    EXPECT_EQ(preview.currentPage(), 2) << "stays on the last page";
    preview.priorPage();
    // From index 2 the prior page is index 1, whose number is 2, so page numbers count from 1.
    EXPECT_EQ(preview.shownPage().number, 2);

    // Zoom is clamped: 1000 becomes 400 and 1 becomes 10.
    preview.setZoom(1000);
    EXPECT_DOUBLE_EQ(preview.zoom(), 400);
    preview.setZoom(1);
    EXPECT_DOUBLE_EQ(preview.zoom(), 10);
    preview.setZoom(100);
    // From 100 one step in gives 125 and two steps out give 75, steps of 25.
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), 125);
    preview.zoomOut();
    preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), 75);
    preview.show();
    preview.setZoom(preview.wholePageZoom());
    EXPECT_GT(preview.zoom(), 10);
    EXPECT_LT(preview.zoom(), 400);
    preview.firstPage();
    EXPECT_TRUE(preview.grab().save(kronivo::test::reportShotsFolder() + QStringLiteral("/preview-whole-page.png")));
    preview.setZoom(preview.pageWidthZoom());
    // Fitting the width alone needs no less zoom than fitting the whole page.
    EXPECT_GE(preview.zoom(), preview.wholePageZoom());
}
