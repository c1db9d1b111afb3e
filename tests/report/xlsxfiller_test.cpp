// The .xlsx template filler: a template written here with libxlsxwriter
// (defined names for the repeating rows, placeholders, a merge, formulas)
// filled from employees and their days, read back from the file.
#include "reportfixture.h"
#include "xlsxreadback.h"

#include "report/datasetcursor.h"
#include "reportengine/xlsx/cellref.h"
#include "reportengine/xlsx/xlsxpackage.h"
#include "reportengine/xlsx/xlsxtemplatefiller.h"
#include "zu/values/zudatetime.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace kronivo::report;
using kronivo::test::readWorkbook;
using kronivo::test::ReadWorkbook;

namespace {

// Days!  row 1  ${pmTitle}            ${pmYear}
//        row 3  Code  Name  Hours
//        rngEmp rows 4-7:
//          4  ${ALEmp.EmpCode}  "พนักงาน ${ALEmp.Name}" (B4:C4 merged)
//          5  rngDay: ${ALDay.WorkDate}  ${ALDay.Hours}  =B5*2
//          6  รวม  =SUM(B5:B5)
//          7  (blank)
//        row 9  ทั้งหมด  =SUMIF(A4:A7,"รวม",B4:B7)  =$B$1
QString writeTemplate(const QString &folder)
{
    // Builds the template drawn above with libxlsxwriter in the given folder and returns its path.
    // Each test writes its own copy, so no test depends on a file another test has filled.
    const QString file = folder + QStringLiteral("/template.xlsx");
    lxw_workbook *workbook = workbook_new(file.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Days");
    lxw_format *date = workbook_add_format(workbook);
    // The date format on A5 lets the tests check that every copied day row keeps the template's
    // cell style.
    format_set_num_format(date, "dd/mm/yyyy");
    worksheet_set_column(sheet, 0, 0, 12, nullptr); // room for a date, which a narrow column shows as ###
    worksheet_write_string(sheet, 0, 0, "${pmTitle}", nullptr);
    worksheet_write_string(sheet, 0, 1, "${pmYear}", nullptr);
    worksheet_write_string(sheet, 2, 0, "Code", nullptr);
    worksheet_write_string(sheet, 2, 1, "Name", nullptr);
    worksheet_write_string(sheet, 2, 2, "Hours", nullptr);
    worksheet_write_string(sheet, 3, 0, "${ALEmp.EmpCode}", nullptr);
    // The merged cell mixes fixed text with a placeholder. This checks both the text substitution
    // and that a merge is copied with each master row.
    worksheet_merge_range(sheet, 3, 1, 3, 2, "พนักงาน ${ALEmp.Name}", nullptr);
    worksheet_write_string(sheet, 4, 0, "${ALDay.WorkDate}", date);
    worksheet_write_string(sheet, 4, 1, "${ALDay.Hours}", nullptr);
    // A formula on the day row that points at its own row. Each copy of the row must shift it to
    // the copy's row.
    worksheet_write_formula(sheet, 4, 2, "=B5*2", nullptr);
    worksheet_write_string(sheet, 5, 0, "รวม", nullptr);
    // A sum over the single template day row. The filler has to stretch it over all of an
    // employee's day rows.
    worksheet_write_formula(sheet, 5, 1, "=SUM(B5:B5)", nullptr);
    worksheet_write_string(sheet, 8, 0, "ทั้งหมด", nullptr);
    // A total below both ranges, over rows 4 to 7. As the ranges grow, its ends must move down
    // with them.
    worksheet_write_formula(sheet, 8, 1, "=SUMIF(A4:A7,\"รวม\",B4:B7)", nullptr);
    // An absolute reference that must stay as it is after rows are inserted above it.
    worksheet_write_formula(sheet, 8, 2, "=$B$1", nullptr);
    // rngEmp covers the master row, the day row, the total row and a blank row. rngDay sits inside
    // it, so each employee's copy repeats the day row per day.
    workbook_define_name(workbook, "rngEmp", "=Days!$A$4:$C$7");
    workbook_define_name(workbook, "rngDay", "=Days!$A$5:$C$5");
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return file;
}

// Employees E1 (three days), E2 (none) and E3 (two days).
struct Company {
    // E1 gets three days and E3 gets two, starting on March 1 with 8 hours and one hour fewer each
    // day. E2 gets no days, to exercise the empty detail case.
    Company()
    {
        employees.FieldDefs = {TFieldDef(QStringLiteral("EmpCode"), TFieldType::ftString, 10),
                               TFieldDef(QStringLiteral("Name"), TFieldType::ftString, 60)};
        days.FieldDefs = {TFieldDef(QStringLiteral("EmpCode"), TFieldType::ftString, 10),
                          TFieldDef(QStringLiteral("WorkDate"), TFieldType::ftDateTime),
                          TFieldDef(QStringLiteral("Hours"), TFieldType::ftFloat)};
        employees.open();
        days.open();
        const QStringList names{QStringLiteral("สมชาย"), QStringLiteral("สมหญิง"), QStringLiteral("วิชัย")};
        const int dayCounts[] = {3, 0, 2};
        for (int e = 0; e < 3; ++e) {
            employees.append();
            employees.fieldByName(QStringLiteral("EmpCode"))->setValue(QStringLiteral("E%1").arg(e + 1));
            employees.fieldByName(QStringLiteral("Name"))->setValue(names[e]);
            employees.post();
            for (int d = 0; d < dayCounts[e]; ++d) {
                days.append();
                days.fieldByName(QStringLiteral("EmpCode"))->setValue(QStringLiteral("E%1").arg(e + 1));
                days.fieldByName(QStringLiteral("WorkDate"))->setValue(zu::encodeDate(2025, 3, 1 + d));
                days.fieldByName(QStringLiteral("Hours"))->setValue(8.0 - d);
                days.post();
            }
        }
    }

    void configure(XlsxTemplateFiller &filler)
    {
        // The title contains <, > and &, which XML must escape. The test reads the title back
        // unchanged.
        filler.setParameter(QStringLiteral("pmTitle"), QStringLiteral("รายงาน <ประจำงวด> & สรุป"));
        // The name is given in upper case while the template says ${pmYear}, so parameter names
        // are matched without regard to case. The year is read back as a number, not as text.
        filler.setParameter(QStringLiteral("PMYEAR"), 2025);
        // The employee source has no master. The day source names ALEmp as its master and links
        // the two on EmpCode, so each employee copy gets only that employee's days. RNGDAY also
        // matches rngDay regardless of case.
        filler.addDataSource({QStringLiteral("ALEmp"), QStringLiteral("rngEmp"), &employeeRows, {}, {}, {}});
        filler.addDataSource({QStringLiteral("ALDay"),
                              QStringLiteral("RNGDAY"),
                              &dayRows,
                              QStringLiteral("ALEmp"),
                              {QStringLiteral("EmpCode")},
                              {QStringLiteral("EmpCode")}});
    }

    TVLMMemoryData employees;
    TVLMMemoryData days;
    // The cursors are declared after the tables, so member initialization builds them from tables
    // that already exist.
    DataSetCursor employeeRows{&employees};
    DataSetCursor dayRows{&days};
};

QString serial(int day)
{
    // Writes a March 2025 date as its day serial with 15 significant digits, which is how a date
    // cell reads back.
    return QString::number(zu::encodeDate(2025, 3, day), 'g', 15);
}

} // namespace

TEST(CellRefs, FormulasKeepStringsFunctionsAndOtherSheetsApart)
{
    // The formula moves 3 rows and 1 column, so B5 becomes C8. The absolute $C$2 stays. LOG10 is
    // left alone because it names a function, even though it also reads like a column and row.
    EXPECT_EQ(shiftFormula(QStringLiteral("SUM(B5:B9)*$C$2+LOG10(A1)"), 3, 1), QStringLiteral("SUM(C8:C12)*$C$2+LOG10(B4)"));
    // A reference inside a quoted string is not touched, while references to other sheets, quoted
    // or not, shift by the same amount.
    EXPECT_EQ(shiftFormula(QStringLiteral("IF(A1=\"B5\",Data!B5,'My sheet'!C3)"), 1, 0),
              QStringLiteral("IF(A2=\"B5\",Data!B6,'My sheet'!C4)"));
    QStringList seen;
    // The callback is called only for A1 and for B2 on another sheet. The defined name and the
    // whole-column range A:A are not reported.
    rewriteReferences(QStringLiteral("A1+Data!B2+rngDays+A:A"), [&](CellRef &ref, RefRole, bool other) {
        seen.append(ref.toString() + (other ? QStringLiteral("@other") : QString()));
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A1"), QStringLiteral("B2@other")}));
    EXPECT_EQ(columnLetters(28), QStringLiteral("AB"));
    // XFD is the last of 16384 columns. One column past it, or row 0, does not parse.
    EXPECT_EQ(columnNumber(QStringLiteral("xfd")), 16384);
    EXPECT_FALSE(CellRef::parse(QStringLiteral("XFE1")));
    EXPECT_FALSE(CellRef::parse(QStringLiteral("A0")));
}

TEST(XlsxFiller, RowsRepeatPerDataRowWithMastersDetailsMergesAndFormulas)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("xlsx-ranges"));
    const QString templateFile = writeTemplate(folder);
    Company company;
    XlsxTemplateFiller filler;
    ASSERT_TRUE(filler.open(templateFile)) << filler.errorString().toStdString();
    company.configure(filler);
    const QString out = folder + QStringLiteral("/filled.xlsx");
    ASSERT_TRUE(filler.save(out)) << filler.errorString().toStdString();

    const ReadWorkbook book = readWorkbook(out);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1);
    const kronivo::test::ReadSheet &sheet = book.sheets.first();
    EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("รายงาน <ประจำงวด> & สรุป"));
    EXPECT_EQ(sheet.text(QStringLiteral("B1")), QStringLiteral("2025"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B1")).type, QString()) << "a lone placeholder keeps the number";

    // E1: rows 4-9 (three days), E2: rows 10-13 (one empty day), E3: rows 14-18;
    // then the template's rows 8 and 9.
    const struct {
        int masterRow;
        const char *code;
        const char *name;
        int days;
    } masters[] = {{4, "E1", "สมชาย", 3}, {10, "E2", "สมหญิง", 0}, {14, "E3", "วิชัย", 2}};
    for (const auto &m : masters) {
        const QString r = QString::number(m.masterRow);
        EXPECT_EQ(sheet.text(u'A' + r), QString::fromUtf8(m.code));
        EXPECT_EQ(sheet.text(u'B' + r), QStringLiteral("พนักงาน ") + QString::fromUtf8(m.name));
        EXPECT_TRUE(sheet.merges.contains(QStringLiteral("B%1:C%1").arg(m.masterRow))) << m.code;
        // An employee with no days still gets one empty copy of the day row, so the total row
        // follows at least one row.
        const int dayRows = std::max(1, m.days);
        for (int d = 0; d < dayRows; ++d) {
            const QString row = QString::number(m.masterRow + 1 + d);
            EXPECT_EQ(sheet.formula(u'C' + row), u'B' + row + QStringLiteral("*2")) << "the formula follows its copy";
            if (m.days == 0) {
                EXPECT_TRUE(sheet.text(u'A' + row).isEmpty()) << "no days: one empty copy";
                continue;
            }
            EXPECT_EQ(sheet.text(u'A' + row), serial(1 + d)) << "dates are day numbers";
            EXPECT_EQ(sheet.cells.value(u'A' + row).style, sheet.cells.value(QStringLiteral("A5")).style);
            EXPECT_NE(sheet.cells.value(u'A' + row).style, 0) << "the template's date format stays";
            EXPECT_EQ(sheet.text(u'B' + row), QString::number(8 - d));
        }
        const QString total = QString::number(m.masterRow + 1 + dayRows);
        EXPECT_EQ(sheet.text(u'A' + total), QStringLiteral("รวม"));
        // For E1, the days are rows 5 to 7 and the subtotal is SUM(B5:B7).
        EXPECT_EQ(sheet.formula(u'B' + total), QStringLiteral("SUM(B%1:B%2)").arg(m.masterRow + 1).arg(m.masterRow + dayRows))
            << "the subtotal covers this employee's days";
    }
    // One merge per master row: B4:C4, B10:C10 and B14:C14.
    EXPECT_EQ(sheet.merges.size(), 3);
    EXPECT_EQ(sheet.text(QStringLiteral("A20")), QStringLiteral("ทั้งหมด"));
    // The grand total's range now covers the three blocks, rows 4 to 18.
    EXPECT_EQ(sheet.formula(QStringLiteral("B20")), QStringLiteral("SUMIF(A4:A18,\"รวม\",B4:B18)"));
    EXPECT_EQ(sheet.formula(QStringLiteral("C20")), QStringLiteral("$B$1"));
    EXPECT_EQ(sheet.dimension, QStringLiteral("A1:C20"));
    // The defined names grow with the copies. rngEmp ends at row 18, and rngDay spans from the
    // first day row (5) to the last one (16).
    EXPECT_EQ(book.definedNames.value(QStringLiteral("rngEmp")), QStringLiteral("Days!$A$4:$C$18"));
    EXPECT_EQ(book.definedNames.value(QStringLiteral("rngDay")), QStringLiteral("Days!$A$5:$C$16"));
    // The workbook is marked to recalculate when opened, because the filled formulas carry no
    // stored results.
    EXPECT_TRUE(book.fullCalcOnLoad);
}

TEST(XlsxFiller, OneSheetPerMasterRow)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("xlsx-sheets"));
    const QString templateFile = writeTemplate(folder);
    Company company;
    XlsxTemplateFiller filler;
    ASSERT_TRUE(filler.open(templateFile));
    company.configure(filler);
    // One sheet per employee, named by the employee's EmpCode.
    filler.setSheetPerRow(QStringLiteral("ALEmp"), QStringLiteral("EmpCode"));
    const QString out = folder + QStringLiteral("/sheets.xlsx");
    ASSERT_TRUE(filler.save(out)) << filler.errorString().toStdString();

    const ReadWorkbook book = readWorkbook(out);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 3);
    const int dayCounts[] = {3, 0, 2};
    for (int e = 0; e < 3; ++e) {
        const kronivo::test::ReadSheet &sheet = book.sheets[e];
        EXPECT_EQ(sheet.name, QStringLiteral("E%1").arg(e + 1));
        EXPECT_EQ(sheet.text(QStringLiteral("A4")), QStringLiteral("E%1").arg(e + 1)) << "the master row once";
        EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("รายงาน <ประจำงวด> & สรุป"));
        const int rows = std::max(1, dayCounts[e]);
        // On each sheet the block starts at row 4 again. For E1 (3 days) the subtotal is in B8 as
        // SUM(B5:B7), and the grand total text is in A11.
        EXPECT_EQ(sheet.formula(QStringLiteral("B%1").arg(5 + rows)), QStringLiteral("SUM(B5:B%1)").arg(4 + rows));
        EXPECT_EQ(sheet.text(QStringLiteral("A%1").arg(8 + rows)), QStringLiteral("ทั้งหมด"));
        EXPECT_EQ(sheet.text(QStringLiteral("A5")).isEmpty(), dayCounts[e] == 0) << "only this employee's days";
    }
}

// A workbook in hours and minutes held decimal hours under a caption that
// said hours and minutes. Named hour fields are lengths of time there: the
// hours to the nearest minute as a fraction of a day, shown [h]:mm, still
// numbers; a formula over them alone shows so too; other cells and formulas
// keep their formats. Otherwise they stay decimal hours.
TEST(XlsxFiller, HourFieldsAsLengthsOfTime)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("xlsx-hours"));
    const QString templateFile = writeTemplate(folder);
    Company company;
    // Changes E1's first day to 1.9992 hours, which shows that clock mode rounds to the nearest
    // minute.
    company.days.first();
    company.days.edit();
    company.days.fieldByName(QStringLiteral("Hours"))->setValue(1.9992); // two hours as stored to four decimals
    company.days.post();
    for (const bool clock : {false, true}) {
        SCOPED_TRACE(clock ? "hours and minutes" : "decimal hours");
        XlsxTemplateFiller filler;
        ASSERT_TRUE(filler.open(templateFile)) << filler.errorString().toStdString();
        company.configure(filler);
        // The source and field names are given in a different case from the configured ones, so
        // they are matched without regard to case.
        filler.setHourFields(QStringLiteral("alday"), {QStringLiteral("HOURS")});
        filler.setHoursAsClock(clock);
        const QString out = folder + (clock ? QStringLiteral("/clock.xlsx") : QStringLiteral("/decimal.xlsx"));
        ASSERT_TRUE(filler.save(out)) << filler.errorString().toStdString();
        const ReadWorkbook book = readWorkbook(out);
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        const kronivo::test::ReadSheet &sheet = book.sheets.first();
        const QString length = clock ? QStringLiteral("[h]:mm") : QString();
        // E1's days in rows 5 to 7 (1.9992, 7 and 6 hours), their total in row 8.
        EXPECT_NEAR(sheet.text(QStringLiteral("B5")).toDouble(), clock ? 2.0 / 24 : 1.9992, 1e-12);
        EXPECT_NEAR(sheet.text(QStringLiteral("B6")).toDouble(), clock ? 7.0 / 24 : 7, 1e-12);
        // B5 and B7 are E1's day hours. C5 is a formula over an hour cell alone, B8 is E1's
        // subtotal, and B16 is E3's second day.
        for (const char *cell : {"B5", "B7", "C5", "B8", "B16"}) {
            EXPECT_EQ(sheet.cells.value(QString::fromLatin1(cell)).numberFormat, length) << cell;
            EXPECT_TRUE(sheet.cells.value(QString::fromLatin1(cell)).type.isEmpty()) << cell << " holds a number";
        }
        EXPECT_EQ(sheet.cells.value(QStringLiteral("A5")).numberFormat, QStringLiteral("dd/mm/yyyy"));
        // B20's SUMIF also reads column A, so it is not treated as a length of time and keeps the
        // General format.
        EXPECT_EQ(sheet.cells.value(QStringLiteral("B20")).numberFormat, QString()) << "a formula reaching other cells too";
    }
}

TEST(XlsxFiller, ClearErrors)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("xlsx-errors"));
    XlsxTemplateFiller missing;
    // Opening a file that does not exist fails and sets a message.
    EXPECT_FALSE(missing.open(folder + QStringLiteral("/none.xlsx")));
    EXPECT_FALSE(missing.errorString().isEmpty());

    const QString templateFile = writeTemplate(folder);
    Company company;
    XlsxTemplateFiller unknownRange;
    ASSERT_TRUE(unknownRange.open(templateFile));
    // A source whose range name is not defined in the template. The save fails with a message
    // naming it and leaves no file behind.
    unknownRange.addDataSource({QStringLiteral("ALX"), QStringLiteral("rngNothing"), &company.dayRows, {}, {}, {}});
    EXPECT_FALSE(unknownRange.save(folder + QStringLiteral("/x.xlsx")));
    EXPECT_TRUE(unknownRange.errorString().contains(QStringLiteral("rngNothing")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/x.xlsx")));

    XlsxTemplateFiller unwritable;
    ASSERT_TRUE(unwritable.open(templateFile));
    company.configure(unwritable);
    // A save into a folder that does not exist fails.
    EXPECT_FALSE(unwritable.save(QStringLiteral("/nonexistent-folder/x.xlsx")));
}

// A range of 400,000 rows repeated per employee used to be filled in memory
// until the process ran out of it; the workbook is refused instead.
TEST(XlsxFiller, TemplatesThatRepeatPastAWorkbooksLimitsAreRefused)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("xlsx-limits"));
    const QString templateFile = folder + QStringLiteral("/huge-range.xlsx");
    lxw_workbook *workbook = workbook_new(templateFile.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Days");
    worksheet_write_string(sheet, 1, 0, "${ALEmp.EmpCode}", nullptr);
    // A 400,000-row range repeated for three employees needs 1,200,000 rows. That is more than the
    // 1,048,576 rows a sheet can hold, so the save must fail.
    workbook_define_name(workbook, "rngEmp", "=Days!$A$2:$A$400001");
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    Company company;
    XlsxTemplateFiller filler;
    ASSERT_TRUE(filler.open(templateFile)) << filler.errorString().toStdString();
    filler.addDataSource({QStringLiteral("ALEmp"), QStringLiteral("rngEmp"), &company.employeeRows, {}, {}, {}});
    const QString out = folder + QStringLiteral("/filled.xlsx");
    EXPECT_FALSE(filler.save(out));
    EXPECT_TRUE(filler.errorString().contains(QStringLiteral("1048576 rows"))) << filler.errorString().toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A template whose parts unpack to gigabytes was read whole into memory.
TEST(XlsxFiller, PackagesThatUnpackPastTheLimitAreRefused)
{
    const QString templateFile = writeTemplate(kronivo::test::reportScratchFolder(QStringLiteral("xlsx-unpacked")));
    XlsxPackage package;
    ASSERT_TRUE(package.load(templateFile));
    // The same package loads without a limit but fails under a limit of 1024 bytes on what it
    // unpacks, and the message names that limit.
    EXPECT_FALSE(package.load(templateFile, 1024));
    EXPECT_TRUE(package.errorString().contains(QStringLiteral("more than 1024 bytes"))) << package.errorString().toStdString();
}
