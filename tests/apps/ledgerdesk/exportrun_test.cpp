// Export runs over the demonstration company on both backends: the chosen
// days, employees and source decide the rows; the default layout decides
// the bytes of each line.
#include "ledgerdesk/export/columnlist.h"
#include "ledgerdesk/export/exportrun.h"
#include "ledgerdesk/export/timelogexportdm.h"

#include "support/prepareddatabase.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "dataset/schema/sqlvalue.h"
#include "dbprep/democompany.h"
#include "timeobject/rows/queryrow.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace kronivo;

namespace {

// Fixture for tests that run once per backend; each test starts from a freshly prepared
// demonstration company and gets an export module built over that database.
class ExportRunTest : public test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        // A skipped backend or a failed base setup leaves nothing to prepare, so the module is not
        // built and the test body must not run on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        // Built only after prepare() so the module works over the filled demonstration database.
        module = std::make_unique<TdmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 0));
    }
    void TearDown() override
    {
        // The module was built over db(), so it is released before the base class tears the
        // database down.
        module.reset();
        PreparedBackendTest::TearDown();
    }
    // A wall-clock time as the database stores it.
    QVariant when(QDate day, QTime time = QTime(0, 0))
    {
        // Goes through the dialect's DateTime conversion so a bound parameter compares against
        // WorkTime exactly as stored values do on each backend.
        return toSqlValue(zu::fromQDateTime(QDateTime(day, time, Qt::UTC)), ColumnType::DateTime, dialect());
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = db().query(sql, values);
        // Only the first column of the first row is used; a query with no row gives a null
        // QVariant.
        return q.next() ? q.value(0) : QVariant();
    }
    QList<QByteArray> exportLines(const TimeLogExportCriteria &criteria, TimeLogExportResult *result = nullptr)
    {
        const QString file = dir.filePath(QStringLiteral("export.txt"));
        // Removing the previous output keeps a run that writes nothing from handing back the lines
        // of an earlier run.
        QFile::remove(file);
        // A null layout makes the export use the module's default layout.
        const TimeLogExportResult r = ExportTimeLog(*module, nullptr, criteria, file);
        if (result)
            *result = r;
        QFile f(file);
        // No file to open yields an empty list, which is how a run that wrote no rows shows up
        // here; an empty file would instead fail the CRLF check below.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QByteArray all = f.readAll();
        EXPECT_TRUE(all.endsWith("\r\n"));
        // Dropping the final LF keeps split() from adding an empty last element; for example
        // "a\r\nb\r\n" becomes "a\r\nb\r" and splits into "a\r" and "b\r".
        all.chop(1); // every line keeps its CR
        return all.split('\n');
    }
    static TimeLogExportCriteria days(QDate first, QDate last)
    {
        TimeLogExportCriteria c;
        c.begin = zu::fromQDate(first);
        c.end = zu::fromQDate(last);
        return c;
    }

    std::unique_ptr<TdmTimeLogExport> module;
    QTemporaryDir dir;
};

// The expected count uses the half-open range from the first midnight to the midnight after the
// last day, so a punch late on the last day must be exported for the counts to match.
TEST_P(ExportRunTest, DefaultLayoutWritesThePunchesOfTheDaysWholeLastDayIncluded)
{
    const QDate first(2025, 2, 3), last(2025, 2, 7);
    const QString code = scalar(QStringLiteral("SELECT MIN(DEVICECODE) FROM HR_EMP")).toString();
    // A cancelled punch with InOutFlag 1 at 23:30 on the last day, so both the end of the range
    // and the cancelled mark are checked.
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                              "InOutFlag) VALUES (0, ?, 'T9', 1, ?, 0, 1)"),
               {code, when(last, QTime(23, 30))});
    const qint64 expected = scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE WorkTime >= ? AND WorkTime < ?"),
                                   {when(first), when(last.addDays(1))})
                                .toLongLong();
    // Guards against an empty demonstration range making the size checks pass trivially.
    ASSERT_GT(expected, 100);

    TimeLogExportResult result;
    const QList<QByteArray> lines = exportLines(days(first, last), &result);
    EXPECT_EQ(result.outcome, TimeLogExportResult::Written) << ExportResultMessage(result).toStdString();
    ASSERT_EQ(lines.size(), expected);
    for (const QByteArray &line : lines)
        ASSERT_EQ(line.size(), 38 + 1) << line.constData(); // 38 characters, then CR (split at LF)
    // The punch at 23:30 on the last day, by the layout's rules: the code in
    // 20, out, the time with a blank after the date, cancelled.
    const QByteArray late = code.toLatin1().leftJustified(20, ' ') + " O " + last.toString("yyyyMMdd").toLatin1() + " 2330 Y\r";
    EXPECT_TRUE(lines.contains(late)) << late.constData();
    // Demonstration punches are automatic (InOutFlag 3): a non-zero flag writes "O".
    EXPECT_EQ(lines.front().mid(21, 1), "O");
}

TEST_P(ExportRunTest, EmployeeConditionNarrowsAndAnEmptyOneSelectsNobody)
{
    const QDate day(2025, 2, 4);
    const QString code = scalar(QStringLiteral("SELECT MIN(EMPCODE) FROM HR_EMP")).toString();
    const QString device = scalar(QStringLiteral("SELECT DEVICECODE FROM HR_EMP WHERE EMPCODE = ?"), {code}).toString();
    TWHEREItem employees;
    // The condition matches the employee code, while the file shows the device code, so the check
    // below compares against the device code read for that employee.
    employees.Items().AddItem(QStringLiteral("EMPCODE"), code);
    TimeLogExportCriteria criteria = days(day, day);
    criteria.employees = &employees;
    const QList<QByteArray> lines = exportLines(criteria);
    ASSERT_FALSE(lines.isEmpty());
    for (const QByteArray &line : lines)
        EXPECT_TRUE(line.startsWith(device.toLatin1() + ' ')) << line.constData();

    employees.Items().Clear();
    employees.Items().AddItem(QStringLiteral("EMPCODE"), QStringLiteral("no such employee"));
    TimeLogExportResult result;
    // A condition that matches no employee must give the NoRows outcome and no lines, not an empty
    // file.
    EXPECT_TRUE(exportLines(criteria, &result).isEmpty());
    EXPECT_EQ(result.outcome, TimeLogExportResult::NoRows);
    EXPECT_EQ(ExportResultMessage(result), QStringLiteral("ไม่มีข้อมูลที่ตรงตามเงื่อนไขที่เลือก"));

    // A disabled condition counts as none: every employee.
    employees.SetEnabled(false);
    // With the condition off, the same day must give more lines than the single employee's.
    EXPECT_GT(exportLines(criteria).size(), lines.size());
}

TEST_P(ExportRunTest, TimeCardsBecomeOnePunchPerFilledInAndOut)
{
    const int known = scalar(QStringLiteral("SELECT MIN(PK_EMPID) FROM HR_EMP")).toInt();
    const QString device = scalar(QStringLiteral("SELECT DEVICECODE FROM HR_EMP WHERE PK_EMPID = ?"), {known}).toString();
    const QDate day(2025, 3, 3);
    auto at = [&](int h, int m) { return when(day, QTime(h, m)); };
    // Only the two cards inserted below remain, so the four expected lines come from them alone.
    db().query(QStringLiteral("DELETE FROM HR_EMPTIMEBILL"));
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate, In1, Out1, Out2) VALUES (?, ?, ?, ?, ?)"),
               {known, when(day), at(8, 1), at(12, 2), at(17, 3)});
    // EMPID 99999 has no employee, and its line shows "n/a" in place of a device code.
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate, In1) VALUES (?, ?, ?)"),
               {99999, when(day), at(9, 0)});
    TimeLogExportCriteria criteria = days(day, day);
    criteria.useCardRows = true;
    const QList<QByteArray> lines = exportLines(criteria);
    const QByteArray date = day.toString("yyyyMMdd").toLatin1();
    const QByteArray code = device.toLatin1().leftJustified(20, ' ');
    // The first card has In1, Out1 and Out2 and the second only In1; the empty In2 and the missing
    // columns give no line, so 3 + 1 = 4.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], code + " I " + date + " 0801 N\r");
    EXPECT_EQ(lines[1], code + " O " + date + " 1202 N\r");
    EXPECT_EQ(lines[2], code + " O " + date + " 1703 N\r");
    // The 09:00 line comes after the first card's 17:03 line, so lines follow the cards and are
    // not merged into one time order.
    EXPECT_EQ(lines[3], QByteArray("n/a").leftJustified(20, ' ') + " I " + date + " 0900 N\r");
}

// Years of punches come in time order from the index: a sort would read
// every one of them before the first line.
TEST_P(ExportRunTest, PunchesAreReadInTimeOrderWithoutASort)
{
    if (dialect() != SqlDialect::SQLite)
        GTEST_SKIP() << "the plan is SQLite's";
    // The same filters as a real export, so the plan is that of the query the export would run.
    ApplyExportFilters(*module, days(QDate(2025, 2, 3), QDate(2025, 2, 7)));
    const QueryRow rows = module->ReadPunches(module->GetDataView()->Columns()->DataFieldNames());
    QSqlQuery plan(db().sql());
    // The plan is taken for the exact SQL text and bound values the row reader prepared.
    ASSERT_TRUE(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + rows.query().lastQuery()));
    for (const QVariant &value : rows.query().boundValues())
        plan.addBindValue(value);
    ASSERT_TRUE(plan.exec());
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    EXPECT_TRUE(steps.join(u'\n').contains(QStringLiteral("IX_HR_EMPTIMELOG_TIME"))) << steps.join(u'\n').toStdString();
    // A TEMP B-TREE step would mean SQLite sorts the rows itself.
    EXPECT_FALSE(steps.join(u'\n').contains(QStringLiteral("TEMP B-TREE"))) << steps.join(u'\n').toStdString();
    // The default layout's columns are in the index: no punch is looked up.
    EXPECT_TRUE(steps.join(u'\n').contains(QStringLiteral("COVERING INDEX"))) << steps.join(u'\n').toStdString();
}

// Punches of the same moment keep the order they were stored in, also
// after one of them was edited (which moves its row in PostgreSQL).
TEST_P(ExportRunTest, PunchesOfTheSameMomentComeInTheOrderTheyWereStored)
{
    const QDate day(2025, 2, 9);
    const QStringList codes{QStringLiteral("TIE1"), QStringLiteral("TIE2"), QStringLiteral("TIE3")};
    for (const QString &code : codes)
        db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, "
                                  "Processed, InOutFlag) VALUES (0, ?, 'T1', 0, ?, 0, 0)"),
                   {code, when(day, QTime(3, 3))});
    // The update on TIE1 is the edit from the comment above; the expected order stays TIE1, TIE2,
    // TIE3 even so.
    db().query(QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = 1 WHERE EMPDeviceCode = 'TIE1'"));
    QStringList order;
    for (const QByteArray &line : exportLines(days(day, day)))
        if (line.startsWith("TIE"))
            order << QString::fromLatin1(line.left(4));
    EXPECT_EQ(order, codes);
}

// Every column the designer offers plus the forms that read a value
// differently (a date as text, a number, a field the rows lack, right and
// centred), so the file shows any value the direct reading gives otherwise
// than the dataset.
void buildWideLayout(TVLMDataView &view)
{
    using Type = TVLMDataFormatType;
    view.SetColumnSeparator(QStringLiteral("|"));
    FillTimeLogSourceColumns(view.Columns());
    // The field is named in lower case and read as text, right-aligned in 30 characters.
    AddDataFieldColumn(view.Columns(), QStringLiteral("worktime"), QStringLiteral("a"), 30, TextAlignment::taRightJustify,
                       Type::dftString);
    // The flag is read as a number, centred in 6 characters with two decimals.
    AddDataFieldColumn(view.Columns(), QStringLiteral("InOutFlag"), QStringLiteral("b"), 6, TextAlignment::taCenter,
                       Type::dftNumber)
        ->DataFormatter()
        ->Format()
        ->SetNumberFormat(QStringLiteral("0.00"));
    // A field the rows lack, read as text in a 3-character column.
    AddDataFieldColumn(view.Columns(), QStringLiteral("NoSuchField"), QStringLiteral("c"), 3, TextAlignment::taLeftJustify,
                       Type::dftString);
    // A field name with blanks around it and width 0.
    AddDataFieldColumn(view.Columns(), QStringLiteral(" Source "), QStringLiteral("d"), 0, TextAlignment::taLeftJustify,
                       Type::dftString);
    // Processed read as a boolean in a one-character column.
    AddDataFieldColumn(view.Columns(), QStringLiteral("Processed"), QStringLiteral("e"), 1, TextAlignment::taLeftJustify,
                       Type::dftBoolean);
}

// One export run: a name for the trace, time cards or punches, and whether the employee condition
// applies.
struct SameFileCase {
    const char *name;
    bool useCardRows;
    bool oneEmployee;
};

TEST_P(ExportRunTest, ExportWritesTheSameFileAsTheLayoutOverTheOpenedDataset)
{
    const QDate first(2025, 2, 3), last(2025, 2, 5);
    const QString code = scalar(QStringLiteral("SELECT MIN(EMPCODE) FROM HR_EMP")).toString();
    const QString device = scalar(QStringLiteral("SELECT DEVICECODE FROM HR_EMP WHERE EMPCODE = ?"), {code}).toString();
    const int empId = scalar(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE EMPCODE = ?"), {code}).toInt();
    // Values that read differently by type: NULL flags and times, a text the
    // code page lacks a character of, Thai, a second fraction.
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                              "InOutFlag) VALUES (0, ?, ?, NULL, ?, NULL, NULL)"),
               {device, QStringLiteral("ประตู\U0001F600"), when(first, QTime(6, 7, 8, 999))});
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                              "InOutFlag) VALUES (0, NULL, NULL, 1, ?, 1, 2)"),
               {when(last, QTime(23, 59, 59))});
    db().query(QStringLiteral("DELETE FROM HR_EMPTIMEBILL"));
    // A card with In1, Out1 and In2 inside the range, so the time-card cases have at least three
    // lines.
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate, In1, Out1, In2) VALUES (?, ?, ?, ?, ?)"),
               {empId, when(first), when(first, QTime(8, 0)), when(first, QTime(12, 0)), when(first, QTime(13, 0))});

    TVLMDataView wide;
    buildWideLayout(wide);
    TWHEREItem employees;
    employees.Items().AddItem(QStringLiteral("EMPCODE"), code);
    const SameFileCase cases[] = {
        {"punches, everyone", false, false},
        {"punches, one employee", false, true},
        {"time cards, one employee", true, true},
    };
    for (const SameFileCase &c : cases) {
        // Each case runs with the default layout (null) and with the wide one.
        for (TVLMDataView *layout : {static_cast<TVLMDataView *>(nullptr), &wide}) {
            SCOPED_TRACE(std::string(c.name) + (layout ? ", wide layout" : ", default layout"));
            TimeLogExportCriteria criteria = days(first, last);
            criteria.useCardRows = c.useCardRows;
            criteria.employees = c.oneEmployee ? &employees : nullptr;
            const QString exported = dir.filePath(QStringLiteral("exported.txt"));
            const TimeLogExportResult result = ExportTimeLog(*module, layout, criteria, exported);
            ASSERT_EQ(result.outcome, TimeLogExportResult::Written) << ExportResultMessage(result).toStdString();

            // The export's result is rebuilt by hand: the same filters, the layout bound to the
            // module's source dataset and saved to a second file.
            ApplyExportFilters(*module, criteria);
            TVLMDataView *view = layout ? layout : module->GetDataView();
            view->SetDataSet(module->GetSourceDataset());
            module->GetSourceDataset()->open();
            const QString rendered = dir.filePath(QStringLiteral("rendered.txt"));
            ASSERT_TRUE(view->SaveToFile(rendered));
            // The dataset is closed again before the next case's export runs over the same module.
            module->GetSourceDataset()->close();

            QFile a(exported), b(rendered);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            const QByteArray bytes = a.readAll();
            EXPECT_EQ(bytes, b.readAll());
            // The line count and the encoding problems the export reports must equal what the
            // layout counted while rendering the same rows.
            EXPECT_EQ(result.lines, view->RenderedLines());
            // The lower bound follows from the inserted rows: at least three card punches, or more
            // than three punches from the demonstration data and the two extra rows.
            EXPECT_GT(result.lines, c.useCardRows ? 2 : 3);
            EXPECT_EQ(result.unencodable, view->RenderProblems().unencodable);
            EXPECT_EQ(result.firstLine, view->RenderProblems().firstLine);
            if (layout && !c.useCardRows) {
                EXPECT_EQ(result.unencodable, 2); // both columns of Source
            }
        }
    }
}

// Registers the fixture once for each backend the test support provides.
KRONIVO_INSTANTIATE_BACKENDS(ExportRunTest);

} // namespace
