// Layout engine benchmark: a report of 10,000 detail rows, a group break
// every 25 rows (header and footer with totals), a page header and footer,
// laid out and written as PDF. The rows are made on the fly, so what the
// process holds is the engine's own memory: the peak is measured for 2,500,
// 10,000 and 40,000 rows and should not grow with them (pages are streamed
// to the file, not held). KRONIVO_BENCH_ROWS sets the middle size (10,000);
// the others are a quarter and four times it.
#include "reportengine/layout/layoutengine.h"
#include "reportengine/layout/layoutxml.h"
#include "reportengine/render/pagepainter.h"

#include "figure.h"
#include "peakmemory.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace kronivo::report;
using kronivo::bench::figure;
using kronivo::bench::peakMb;
using kronivo::bench::resetPeak;

namespace {

// Rows per department: rows 0 to 24 are department 1 and row 25 starts department 2, so 10,000
// rows make 400 group breaks, each with a header and a footer.
constexpr int kRowsPerGroup = 25;

// The layout has an A4 page header with the page number and a rule, and a footer with the print
// date. Its column header repeats on every page. A group on Dept has a footer that counts rows and
// sums Hours, both reset at each group. A summary sums Hours over the whole view.
const char kLayout[] = R"(<reportProject version="1">
  <dataView name="dvRows" connection="rdsRows"/>
  <report name="rptBench">
    <page paper="A4" left="10" top="10" right="10" bottom="10"/>
    <font name="" size="9"/>
    <pageHeader height="12">
      <text x="0" y="0" width="140" height="8" size="12" bold="true">รายงานเวลาเข้าออกพนักงาน</text>
      <text x="140" y="0" width="50" height="8" align="right">หน้าที่ ${Report.Page}</text>
      <line x="0" y="10" width="190" height="0"/>
    </pageHeader>
    <pageFooter height="8">
      <text x="0" y="2" width="190" height="6" align="center">${Report.PrintDate}</text>
    </pageFooter>
    <data name="dbRows" view="dvRows">
      <header height="7" repeat="true">
        <text x="0" y="0" width="25" height="7" frame="all" fill="#e0e0e0" bold="true">รหัส</text>
        <text x="25" y="0" width="80" height="7" frame="all" fill="#e0e0e0" bold="true">ชื่อ - สกุล</text>
        <text x="105" y="0" width="30" height="7" frame="all" fill="#e0e0e0" bold="true">วันที่</text>
        <text x="135" y="0" width="25" height="7" frame="all" fill="#e0e0e0" bold="true">เวลาเข้า</text>
        <text x="160" y="0" width="30" height="7" frame="all" fill="#e0e0e0" bold="true" align="right">ชั่วโมง</text>
      </header>
      <group name="ghDept" fields="Dept">
        <header height="8"><text x="0" y="1" width="190" height="7" bold="true">แผนก ${Dept}</text></header>
        <footer height="8">
          <text x="0" y="1" width="105" height="7" bold="true">รวม ${Dept}</text>
          <calc x="105" y="1" width="55" height="7" function="count" reset="ghDept" align="right"/>
          <calc x="160" y="1" width="30" height="7" field="Hours" reset="ghDept" format="0.00" align="right"/>
        </footer>
      </group>
      <row height="6">
        <field x="0" y="0" width="25" height="6" field="Code" frame="LB"/>
        <field x="25" y="0" width="80" height="6" field="Name" frame="LB"/>
        <field x="105" y="0" width="30" height="6" field="Day" format="dd/MM/yyyy" frame="LB"/>
        <field x="135" y="0" width="25" height="6" field="In" format="hh:mm" frame="LB"/>
        <field x="160" y="0" width="30" height="6" field="Hours" format="0.00" align="right" frame="LRB"/>
      </row>
    </data>
    <summary height="10"><calc x="160" y="2" width="30" height="8" view="dvRows" field="Hours" format="#,##0.00" align="right"/></summary>
  </report>
</reportProject>)";

// Rows made from their number: nothing is held however many there are.
class GeneratedRows : public ReportCursor {
public:
    // count is how many rows the cursor gives before eof; 0 makes eof true straight after first.
    explicit GeneratedRows(int count)
        : m_count(count)
    {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_count; }
    // Every field name is accepted; a name that value does not handle returns a null QVariant.
    bool hasField(const QString &) const override { return true; }
    // Each field is derived from m_row alone. Row 42, for example, is department 2 with code
    // E000042 and the third name. Its day is 12 February 2025, its in time is 7:30 plus 42 minutes
    // (8:12), and its hours are 7.5 + 2 * 0.25 = 8.0.
    QVariant value(const QString &name) const override
    {
        static const QStringList names{QStringLiteral("สมชาย  ใจดี"), QStringLiteral("สมหญิง  รักงาน"),
                                       QStringLiteral("ประเสริฐ  น้ำใจ"), QStringLiteral("กิตติ์  ศรีสุข")};
        if (name == QLatin1String("Dept"))
            return QStringLiteral("ฝ่ายที่ %1").arg(m_row / kRowsPerGroup + 1);
        if (name == QLatin1String("Code"))
            return QStringLiteral("E%1").arg(m_row, 6, 10, QLatin1Char('0'));
        if (name == QLatin1String("Name"))
            return names[m_row % names.size()];
        // Days repeat every 365 rows, starting again at 1 January 2025.
        if (name == QLatin1String("Day"))
            return QDateTime(QDate(2025, 1, 1).addDays(m_row % 365), QTime(0, 0));
        if (name == QLatin1String("In"))
            return QDateTime(QDate(2025, 1, 1), QTime(7, 30).addSecs(60 * (m_row % 45)));
        if (name == QLatin1String("Hours"))
            return 7.5 + (m_row % 5) * 0.25;
        return {};
    }

private:
    int m_count;
    int m_row = 0;
};

// What one run measured; peak is in MB and is -1 when /proc could not be read.
struct Result {
    int pages = 0;
    double seconds = 0;
    double peak = 0;
    qint64 bytes = 0;
};

bool run(const ReportLayout &layout, int rows, const QString &file, Result *result)
{
    // The peak is reset before the cursor and engine exist, so the figure covers this run alone;
    // the reset's result is not checked.
    resetPeak();
    GeneratedRows data(rows);
    LayoutEngine engine(layout);
    engine.bindView(QStringLiteral("dvRows"), &data);
    PdfFileSink sink(file);
    QElapsedTimer timer;
    // The timer starts after the engine and sink are built, so seconds covers only engine.run.
    timer.start();
    if (!engine.run(sink)) {
        std::fprintf(stderr, "report failed: %s\n", qPrintable(engine.errorString()));
        return false;
    }
    result->seconds = timer.nsecsElapsed() / 1e9;
    result->pages = engine.pageCount();
    result->peak = peakMb();
    // bytes is the file's size read after run has returned.
    result->bytes = QFile(file).size();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Without a display the widgets render offscreen; a QT_QPA_PLATFORM that is already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    auto project = parseReportProject(QByteArray(kLayout), &error);
    if (!project) {
        return kronivo::bench::stop("report_bench", error);
    }
    // Only the project's first report is run.
    const ReportLayout &layout = *project->reports.front();
    QTemporaryDir folder;
    Result warm;
    // The warming run's figures are discarded.
    if (!run(layout, 200, folder.filePath(QStringLiteral("warm.pdf")), &warm)) // fonts and caches loaded once
        return kronivo::bench::stop("report_bench", QStringLiteral("the warming run failed"));
    bool given = false;
    const int rows = qEnvironmentVariableIntValue("KRONIVO_BENCH_ROWS", &given);
    // A KRONIVO_BENCH_ROWS that is unset, unparsable or below 4 falls back to 10,000; the minimum
    // of 4 keeps the quarter size at least 1. A value of 6 gives sizes 1, 6 and 24 by integer
    // division.
    const int middle = given && rows >= 4 ? rows : 10000;
    const int sizes[] = {middle / 4, middle, middle * 4};
    Result results[3];
    for (int i = 0; i < 3; ++i) {
        if (!run(layout, sizes[i], folder.filePath(QStringLiteral("rows-%1.pdf").arg(sizes[i])), &results[i]))
            return kronivo::bench::stop("report_bench", QStringLiteral("the run of %1 rows failed").arg(sizes[i]));
    }
    // The time, page and size figures come from the middle run only.
    const Result &main = results[1];
    figure(QStringLiteral("layout_pdf_rows"), sizes[1], "rows");
    figure(QStringLiteral("layout_pdf_pages"), main.pages, "pages");
    figure(QStringLiteral("layout_pdf_seconds"), main.seconds, "s");
    figure(QStringLiteral("layout_pdf_pages_per_second"), main.pages / main.seconds, "pages/s");
    figure(QStringLiteral("layout_pdf_rows_per_second"), sizes[1] / main.seconds, "rows/s");
    figure(QStringLiteral("layout_pdf_file_size"), main.bytes / 1048576.0, "MB");
    for (int i = 0; i < 3; ++i)
        figure(QStringLiteral("layout_pdf_peak_memory_%1_rows").arg(sizes[i]), results[i].peak, "MB");
    // The ratio of the largest run's peak to the smallest's: near 1 means memory stays flat while
    // the rows grow sixteenfold.
    figure(QStringLiteral("layout_pdf_peak_memory_ratio_%1_to_%2").arg(sizes[2]).arg(sizes[0]), results[2].peak / results[0].peak,
           "ratio");
    return 0;
}
