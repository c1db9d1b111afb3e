// Grid exports read back: every row, the columns as the grid shows them
// (hidden ones left out, moved ones in their place), Thai captions, typed
// Excel cells.
#include "reportfixture.h"
#include "xlsxreadback.h"

#include "report/export/gridexport.h"
#include "reportengine/render/textcolumns.h"
#include "ui/forms/datasetgridmodel.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace kronivo::report;

namespace {

// The fixture's employees (six rows in the tests below) sit behind a grid model and a table view.
// Three fields get Thai display labels, and the view is rearranged so the export must follow what
// the view shows.
struct Grid {
    Grid()
        : fixture(2)
        , model(&fixture.employees)
    {
        fixture.employees.fieldByName(QStringLiteral("EmpCode"))->setDisplayLabel(QStringLiteral("รหัส"));
        fixture.employees.fieldByName(QStringLiteral("Name"))->setDisplayLabel(QStringLiteral("ชื่อ - สกุล"));
        fixture.employees.fieldByName(QStringLiteral("Hours"))->setDisplayLabel(QStringLiteral("ชั่วโมง"));
        view.setModel(&model);
        // Shown: รหัส, ชั่วโมง (moved before the name), ชื่อ - สกุล, WorkDate.
        view.setColumnHidden(0, true);
        view.setColumnHidden(1, true);
        // moveSection works on visual positions: the order 0..5 becomes 0,1,2,5,3,4. With 0 and 1
        // hidden, the shown order is EmpCode, Hours, Name, WorkDate.
        view.horizontalHeader()->moveSection(5, 3);
        // setColumnWidth takes the logical column, here the name's; the export reports it as 202
        // on its third shown column.
        view.setColumnWidth(3, 202);
    }

    // Builds the export columns from the view, then right-aligns the hours by their caption, so
    // their numbers end in one column in the text export.
    GridExportSource source() const
    {
        GridExportSource result = GridExportSource::fromView(&view);
        for (GridColumn &column : result.columns) {
            if (column.caption == QStringLiteral("ชั่วโมง"))
                column.alignment = Qt::AlignRight;
        }
        return result;
    }

    kronivo::test::ReportFixture fixture;
    kronivo::DataSetGridModel model;
    QTableView view;
};

} // namespace

TEST(GridExport, ColumnsAsShownAndEveryRow)
{
    Grid grid;
    const GridExportSource source = grid.source();
    ASSERT_EQ(source.columns.size(), 4u);
    EXPECT_EQ(source.columns[0].caption, QStringLiteral("รหัส"));
    EXPECT_EQ(source.columns[1].caption, QStringLiteral("ชั่วโมง"));
    EXPECT_EQ(source.columns[2].caption, QStringLiteral("ชื่อ - สกุล"));
    EXPECT_EQ(source.columns[2].widthPx, 202);
    EXPECT_EQ(source.columns[0].field, QStringLiteral("EmpCode"));
}

TEST(GridExport, EachFormatReadsBack)
{
    Grid grid;
    const GridExportSource source = grid.source();
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("grid"));
    const int rows = 6;

    const QString html = folder + QStringLiteral("/grid.html");
    QString error;
    ASSERT_TRUE(exportGrid(source, GridExportFormat::Html, html, &error)) << error.toStdString();
    const QString page = kronivo::test::readUtf8(html);
    // One <tr> per data row, plus the caption row.
    EXPECT_EQ(page.count(QStringLiteral("<tr>")), rows + 1);
    EXPECT_TRUE(page.contains(QStringLiteral("<th>ชื่อ - สกุล</th>")));
    EXPECT_FALSE(page.contains(QStringLiteral("ฝ่ายบุคคล"))) << "hidden columns stay out";

    const QString text = folder + QStringLiteral("/grid.txt");
    ASSERT_TRUE(exportGrid(source, GridExportFormat::Text, text, &error));
    const QStringList lines = kronivo::test::readUtf8(text).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), rows + 1);
    // The right-aligned hours end in one column on every line, and the
    // names start in one column, counted as a printer counts Thai.
    const int hoursEnd = textColumns(lines[0].left(lines[0].indexOf(QStringLiteral("ชั่วโมง")) + 7));
    for (int r = 1; r <= rows; ++r) {
        const QString &line = lines[r];
        ASSERT_TRUE(line.startsWith(u'E')) << line.toStdString();
        // Rows alternate between the fixture's two hours values: rows 1, 3 and 5 take hoursOf(0),
        // and rows 2, 4 and 6 take hoursOf(1).
        const QString hours = QString::number(kronivo::test::ReportFixture::hoursOf((r - 1) % 2));
        // Searching from index 5 skips the code at the start of the line, such as the five
        // characters of "E1000", so digits inside the code are not taken for the hours.
        const qsizetype at = line.indexOf(hours, 5);
        EXPECT_EQ(textColumns(line.left(at + hours.size())), hoursEnd) << line.toStdString();
    }

    const QString xml = folder + QStringLiteral("/grid.xml");
    ASSERT_TRUE(exportGrid(source, GridExportFormat::Xml, xml, &error));
    QFile xmlFile(xml);
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&xmlFile);
    int rowCount = 0;
    QStringList codes;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // Counts row elements and keeps the text of each cell whose field attribute is EmpCode, so
        // the first code shows the row order.
        if (reader.name() == QLatin1String("row"))
            ++rowCount;
        else if (reader.name() == QLatin1String("cell")
                 && reader.attributes().value(QStringLiteral("field")) == QLatin1String("EmpCode"))
            codes.append(reader.readElementText());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(rowCount, rows);
    EXPECT_EQ(codes.value(0), QStringLiteral("E1000"));

    const QString excel = folder + QStringLiteral("/grid.xlsx");
    ASSERT_TRUE(exportGrid(source, GridExportFormat::Excel, excel, &error)) << error.toStdString();
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(excel);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const kronivo::test::ReadSheet &sheet = book.sheets.first();
    EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("รหัส"));
    EXPECT_EQ(sheet.text(QStringLiteral("C1")), QStringLiteral("ชื่อ - สกุล"));
    EXPECT_EQ(sheet.text(QStringLiteral("A2")), QStringLiteral("E1000"));
    EXPECT_EQ(sheet.text(QStringLiteral("B2")), QStringLiteral("1.25")) << "hours stay a number";
    // A cell with no type attribute in the workbook is a numeric cell, not a string one.
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B2")).type, QString());
    // Row 7 is the sixth and last data row, and nothing follows it in column A.
    EXPECT_EQ(sheet.text(QStringLiteral("A7")), QStringLiteral("E3001"));
    EXPECT_FALSE(sheet.cells.contains(QStringLiteral("A8")));
}

TEST(GridExport, ExtensionFollowsTheFormat)
{
    // The extension is replaced whatever its case, added when there is none, and a dot in a folder
    // name is not taken for one.
    EXPECT_EQ(withGridExportExtension(QStringLiteral("/tmp/report.XLS"), GridExportFormat::Excel),
              QStringLiteral("/tmp/report.xlsx"));
    EXPECT_EQ(withGridExportExtension(QStringLiteral("/tmp/report"), GridExportFormat::Html), QStringLiteral("/tmp/report.html"));
    EXPECT_EQ(withGridExportExtension(QStringLiteral("/tmp/a.b/report.txt"), GridExportFormat::Xml),
              QStringLiteral("/tmp/a.b/report.xml"));
    QString error;
    // An empty source makes the export fail and fills the error text.
    EXPECT_FALSE(exportGrid(GridExportSource(), GridExportFormat::Html, QStringLiteral("/tmp/x.html"), &error));
    EXPECT_FALSE(error.isEmpty());
}
