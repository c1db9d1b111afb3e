// The copy of the suite's tables between databases: the demonstration
// company there and back with every row accounted for, keys re-pointed, a
// failure in the middle of a table that leaves no duplicates, the older
// pay-period type layout, and the edge cases of custom selections, leave
// types, default totals and missing tables.
#include "importfixture.h"

#include "dataset/schema/ddl.h"
#include "dbprep/account.h"
#include "timebill/payperiods/scheduletype.h"
#include "timeobject/rows/datarow.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlRecord>

namespace {

using namespace kronivo;
using namespace kronivo::test;

// Every row of the imported tables with each key replaced by its rank in
// its table and each reference by the rank of the row it points at: two
// databases holding the same rows under other key numbers dump the same.
QStringList dumpByRank(Database &db)
{
    QString error;
    const SchemaCatalogue tables = importedTables();
    const QStringList lines = dbprep::dumpDatabase(db, tables, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    TVLMTableSchemaList schema;
    BuildImportSchema(schema);
    static const QRegularExpression separator(QStringLiteral("(?<!\\\\)\\|"));
    QHash<QString, QHash<QString, int>> ranks; // table -> key -> rank
    QList<QStringList> rows;
    for (const QString &line : lines) {
        QStringList values = line.split(separator);
        const TableDef *table = tables.table(values[0]);
        if (const ColumnDef *generated = table->autoIncrementColumn()) {
            const int key = int(generated - table->columns.data()) + 1;
            QHash<QString, int> &own = ranks[table->name];
            own.insert(values[key], int(own.size()) + 1);
            values[key] = QString::number(own.size());
        }
        rows << values;
    }
    QStringList out;
    for (QStringList values : rows) {
        const TableDef *table = tables.table(values[0]);
        const TVLMTableSchemaItem *item = schema.FindTable(table->name);
        for (int l = 0; l < item->KeyLinks.Count(); ++l) {
            const TVLMKeyLinkItem &link = item->KeyLinks.GetItem(l);
            int at = -1;
            for (int c = 0; c < table->columns.size(); ++c)
                if (table->columns[c].name.compare(link.ChildField, Qt::CaseInsensitive) == 0)
                    at = c + 1;
            const QHash<QString, int> &parent = ranks[link.ParentTable->TableName];
            if (at > 0 && parent.contains(values[at]))
                values[at] = QStringLiteral("#") + QString::number(parent.value(values[at]));
        }
        out << values.join(u'|');
    }
    return out;
}

QVariant scalar(Database &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = db.query(sql, values);
    EXPECT_TRUE(q.next()) << sql.toStdString() << ": " << db.errorString().toStdString();
    return q.value(0);
}

class ImportBetweenBackends : public ::testing::TestWithParam<Backend> {};

// Demo (SQLite) -> the backend -> a fresh SQLite: the last database holds
// exactly what the first held, row for row, keys and references included.
TEST_P(ImportBetweenBackends, CopiesTheDemoCompanyThereAndBack)
{
    std::unique_ptr<TestDatabase> demo, middle, back;
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), middle, dbprep::DatabaseKind::Blank));
    KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, demo, dbprep::DatabaseKind::Demo));
    KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, back, dbprep::DatabaseKind::Blank));

    // Text the column-array path must carry whole: quotes, backslashes, braces, commas.
    QSqlQuery awkward = demo->db().query(
        QStringLiteral("INSERT INTO HR_EMPTIMELOG (EMPDeviceCode, Source, WorkTime) VALUES (?, ?, ?)"),
        {QStringLiteral("NULL"), QStringLiteral("say \"hi\", {x} \\ back"), QStringLiteral("2025-01-06 08:00:00.000")});
    ASSERT_TRUE(awkward.isActive()) << demo->db().errorString().toStdString();
    const ImportRun there = runImport(demo->db(), middle->db());
    ASSERT_TRUE(there.ok) << there.problems.join(u'\n').toStdString();
    EXPECT_EQ(tableCounts(middle->db()), tableCounts(demo->db()));
    const QString holidays = QStringLiteral("SELECT COUNT(*) FROM GB_CALENDAR WHERE IsHoliday <> 0");
    EXPECT_GT(scalar(demo->db(), holidays).toInt(), 0);
    EXPECT_EQ(scalar(middle->db(), holidays), scalar(demo->db(), holidays)) << "the holidays come along";
    if (GetParam() == Backend::PostgreSQL) {
        EXPECT_GT(
            scalar(middle->db(), QStringLiteral("SELECT reltuples FROM pg_class WHERE oid = CAST('HR_EMPTIMELOG' AS REGCLASS)"))
                .toDouble(),
            0)
            << "the punches' statistics are gathered as soon as they are in";
    }
    // Back from a connection that may only read, as the wizard opens its source.
    Database reader = Database::open(middle->connection(), Database::OpenMode::ReadOnly);
    ASSERT_TRUE(reader.isOpen()) << reader.errorString().toStdString();
    const ImportRun again = runImport(reader, back->db());
    ASSERT_TRUE(again.ok) << again.problems.join(u'\n').toStdString();
    EXPECT_EQ(tableCounts(back->db()), tableCounts(demo->db()));
    EXPECT_EQ(firstDifference(dumpByRank(back->db()), dumpByRank(demo->db())).toStdString(), "");

    // Parents first: pass 0, then the tables of one link, then HR_EMP;
    // its children in the next cycle. Each record count ends at 100%.
    QStringList order;
    for (const QString &text : there.tableTexts)
        if (text.startsWith(QStringLiteral("กำลังคัดลอกข้อมูลของตาราง ")))
            order << text.section(u' ', 1);
    EXPECT_EQ(order.mid(0, 5),
              (QStringList{"HR_EMPSHIFT", "HR_PAYRLMSCHTYPE", "HR_EMPLEAVETYPE", "HR_COMPANYDOMAIN", "HR_EMPTIMELOG"}));
    EXPECT_EQ(order.indexOf(QStringLiteral("HR_EMP")), order.indexOf(QStringLiteral("HR_PAYRLMSCHEDULE")) + 1);
    EXPECT_GT(order.indexOf(QStringLiteral("HR_EMPLEAVE")), order.indexOf(QStringLiteral("HR_EMP")));
    EXPECT_EQ(there.tableTexts.last(), QStringLiteral("คัดลอกข้อมูลเรียบร้อย"));
    const int done = int(there.recordTexts.indexOf(QStringLiteral("คัดลอกข้อมูลเรียบร้อย")));
    ASSERT_GT(done, 0);
    EXPECT_EQ(there.recordTexts[done - 1], QStringLiteral("ข้อมูลในตารางที่คัดลอกแล้ว 100%"));
}

// Makes every insert into `table` fail once it holds `rows` rows.
void failInsertsAfter(Database &db, const QString &table, int rows)
{
    if (db.dialect() == SqlDialect::SQLite) {
        exec(db, QStringLiteral("CREATE TRIGGER forced_failure BEFORE INSERT ON %1 WHEN (SELECT COUNT(*) FROM %1) >= %2 "
                                "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                     .arg(table)
                     .arg(rows));
    } else {
        exec(db, QStringLiteral("CREATE FUNCTION forced_failure() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                "BEGIN IF (SELECT COUNT(*) FROM %1) >= %2 THEN "
                                "RAISE EXCEPTION 'forced failure'; END IF; RETURN NEW; END $$")
                     .arg(table)
                     .arg(rows));
        exec(db,
             QStringLiteral("CREATE TRIGGER forced_failure BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION forced_failure()")
                 .arg(table));
    }
}

// Leave fails once 40 rows are in, after punches, employees and most other
// tables were written and the destination's own rows deleted: the
// destination ends as it was, row for row, and says why.
TEST_P(ImportBetweenBackends, AFailureLeavesTheDestinationAsItWas)
{
    std::unique_ptr<TestDatabase> demo, destination;
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), destination, dbprep::DatabaseKind::Initial));
    KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, demo, dbprep::DatabaseKind::Demo));
    ASSERT_GT(scalar(demo->db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVE")).toInt(), 40);
    Database &db = destination->db();
    ASSERT_NO_FATAL_FAILURE(failInsertsAfter(db, QStringLiteral("HR_EMPLEAVE"), 40));
    const QStringList before = dumpOf(db);
    ASSERT_GT(before.size(), 100) << "the destination's own rows: leave types, calendar";

    const ImportRun failed = runImport(demo->db(), db);
    EXPECT_FALSE(failed.ok);
    ASSERT_EQ(failed.problems.size(), 1) << failed.problems.join(u'\n').toStdString();
    EXPECT_TRUE(failed.problems[0].contains(QStringLiteral("HR_EMPLEAVE"))) << failed.problems[0].toStdString();
    EXPECT_TRUE(failed.problems[0].contains(QStringLiteral("forced failure"))) << failed.problems[0].toStdString();
    EXPECT_EQ(firstDifference(dumpOf(db), before).toStdString(), "");

    // Without the fault, a new run over the same destination copies it all once.
    ASSERT_NO_FATAL_FAILURE(
        exec(db, QStringLiteral("DROP TRIGGER forced_failure")
                     + (db.dialect() == SqlDialect::PostgreSQL ? QStringLiteral(" ON HR_EMPLEAVE") : QString())));
    const ImportRun repaired = runImport(demo->db(), db);
    EXPECT_TRUE(repaired.ok) << repaired.problems.join(u'\n').toStdString();
    EXPECT_EQ(tableCounts(db), tableCounts(demo->db()));
}

KRONIVO_INSTANTIATE_BACKENDS(ImportBetweenBackends);

class ImportEdgeCases : public ::testing::Test {
protected:
    void SetUp() override
    {
        KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, source, dbprep::DatabaseKind::Blank));
        KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, destination, dbprep::DatabaseKind::Blank));
    }
    Database &src() { return source->db(); }
    Database &dst() { return destination->db(); }
    void addLeaveTypes()
    {
        exec(src(), QStringLiteral("INSERT INTO HR_EMPLEAVETYPE (PK_EmpLeaveTypeID, LeaveCode) VALUES (10, 'SL'), (20, 'VL')"));
        exec(src(), QStringLiteral(
                        "INSERT INTO HR_EMPLEAVE (EMPID, LeaveTypeID, LeaveDate) VALUES (77, 20, '2025-01-06 00:00:00.000')"));
    }
    std::unique_ptr<TestDatabase> source, destination;
};

TEST_F(ImportEdgeCases, ACustomChoiceWithoutEmployeesKeepsTheirKeysAndMapsTheOthers)
{
    addLeaveTypes();
    const ImportRun run = runImport(src(), dst(), true, {QStringLiteral("HR_EMPLEAVETYPE"), QStringLiteral("HR_EMPLEAVE")});
    ASSERT_TRUE(run.ok) << run.problems.join(u'\n').toStdString();
    const QVariant vacation = scalar(dst(),
                                     QStringLiteral("SELECT PK_EmpLeaveTypeID FROM HR_EMPLEAVETYPE WHERE LeaveCode = 'VL'"));
    EXPECT_NE(vacation.toInt(), 20);
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT LeaveTypeID FROM HR_EMPLEAVE")).toInt(), vacation.toInt());
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT EMPID FROM HR_EMPLEAVE")).toInt(), 77);
}

TEST_F(ImportEdgeCases, LeaveTypesAreAlwaysReplacedButOnlyBySomething)
{
    exec(dst(), QStringLiteral("INSERT INTO HR_EMPLEAVETYPE (LeaveCode) VALUES ('XX')"));
    ASSERT_TRUE(runImport(src(), dst(), false).ok);
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVETYPE WHERE LeaveCode = 'XX'")).toInt(), 1)
        << "a source without leave types leaves them alone";

    addLeaveTypes();
    ASSERT_TRUE(runImport(src(), dst(), false).ok);
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVETYPE WHERE LeaveCode = 'XX'")).toInt(), 0);
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVETYPE")).toInt(), 2);
}

TEST_F(ImportEdgeCases, ZeroTotalsOnlyWhereTheSourceHasNoSuchColumn)
{
    exec(src(), QStringLiteral("ALTER TABLE HR_EMPTIMEBILL DROP COLUMN TotalOT"));
    exec(src(), QStringLiteral(
                    "INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate, TotalWorkTime) VALUES (1, '2025-01-06 00:00:00.000', NULL)"));
    ASSERT_TRUE(runImport(src(), dst(), true, {QStringLiteral("HR_EMPTIMEBILL")}).ok);
    QSqlQuery q = dst().query(QStringLiteral("SELECT TotalOT, TotalWorkTime FROM HR_EMPTIMEBILL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 0.0);
    EXPECT_FALSE(q.isNull(0));
    EXPECT_TRUE(q.isNull(1)) << "a NULL of the source stays NULL";
}

// Rows the destination has no table for would be lost: the import is
// refused before anything is written. A table the source lacks is nothing
// to copy.
TEST_F(ImportEdgeCases, AMissingDestinationTableIsRefusedBeforeAnythingIsWritten)
{
    addLeaveTypes();
    exec(src(), QStringLiteral("DROP TABLE HR_EMPSHIFTREFMASTER"));
    exec(dst(), QStringLiteral("DROP TABLE HR_EMPSHIFTREF"));
    const ImportRun run = runImport(src(), dst());
    EXPECT_FALSE(run.ok);
    ASSERT_EQ(run.problems.size(), 1);
    EXPECT_TRUE(run.problems[0].contains(QStringLiteral("HR_EMPSHIFTREF"))) << run.problems[0].toStdString();
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVE")).toInt(), 0);

    exec(src(), QStringLiteral("DROP TABLE HR_EMPSHIFTREF"));
    const ImportRun without = runImport(src(), dst());
    EXPECT_TRUE(without.ok) << without.problems.join(u'\n').toStdString();
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVE")).toInt(), 1);
}

// The calendar is keyed by its dates: without emptying the destination, a
// source date takes the place of the destination's row of that date, and
// the destination's other dates stay.
TEST_F(ImportEdgeCases, CalendarDatesOfTheSourceReplaceTheSameDatesWithoutClearing)
{
    exec(dst(), QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday, Description) VALUES "
                               "('2025-04-13 00:00:00.000', 0, NULL), ('2025-05-01 00:00:00.000', 1, 'Labour Day')"));
    exec(src(), QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday, Description) VALUES "
                               "('2025-04-13 00:00:00.000', 1, 'Songkran'), ('2025-12-05 00:00:00.000', 1, 'Father''s Day')"));
    const ImportRun run = runImport(src(), dst(), false);
    ASSERT_TRUE(run.ok) << run.problems.join(u'\n').toStdString();
    QSqlQuery q = dst().query(QStringLiteral("SELECT PK_Date, IsHoliday, Description FROM GB_CALENDAR ORDER BY PK_Date"));
    QStringList days;
    while (q.next())
        days << QStringLiteral("%1 %2 %3").arg(q.value(0).toString().left(10), q.value(1).toString(), q.value(2).toString());
    EXPECT_EQ(days, (QStringList{"2025-04-13 1 Songkran", "2025-05-01 1 Labour Day", "2025-12-05 1 Father's Day"}));
}

// The department tree refers to itself: a section stored before its
// department, and keys that shift because the destination keeps a domain of
// its own. Section 3 -> 2, department 8 -> 3: a section pointing at 8 must
// end up pointing at 3, not at whatever old key 3 became.
TEST_F(ImportEdgeCases, TheDepartmentTreeFollowsItsNewKeys)
{
    exec(dst(), QStringLiteral("INSERT INTO HR_COMPANYDOMAIN (DomainCode) VALUES ('KEEP')"));
    exec(src(),
         QStringLiteral("INSERT INTO HR_COMPANYDOMAIN (PK_DomainID, DomainCode, DomainTypeID, ParentDomainID, RootDomainID) "
                        "VALUES (3, 'S1', 200, 8, 8), (8, 'D1', 100, 0, 8)"));
    exec(src(), QStringLiteral("INSERT INTO HR_EMP (EMPCode, DomainID) VALUES ('A001', 3)"));
    const ImportRun run = runImport(src(), dst(), false, {QStringLiteral("HR_COMPANYDOMAIN"), QStringLiteral("HR_EMP")});
    ASSERT_TRUE(run.ok) << run.problems.join(u'\n').toStdString();

    const auto keyOf = [&](const char *code) {
        return scalar(dst(), QStringLiteral("SELECT PK_DomainID FROM HR_COMPANYDOMAIN WHERE DomainCode = ?"),
                      {QString::fromLatin1(code)})
            .toInt();
    };
    const int section = keyOf("S1"), department = keyOf("D1");
    ASSERT_EQ(section, 2);
    ASSERT_EQ(department, 3);
    QSqlQuery q = dst().query(
        QStringLiteral("SELECT DomainCode, ParentDomainID, RootDomainID FROM HR_COMPANYDOMAIN ORDER BY PK_DomainID"));
    QStringList tree;
    while (q.next())
        tree << QStringLiteral("%1 %2 %3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    EXPECT_EQ(tree, (QStringList{"KEEP 0 0", "S1 3 3", "D1 0 3"}));
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT DomainID FROM HR_EMP")).toInt(), section);
}

// An older database keeps its pay-period types' day rules in columns; the
// copy turns them into the rule texts, and employees follow the new keys.
TEST_F(ImportEdgeCases, ReadsTheOlderPayPeriodTypeLayout)
{
    exec(src(), QStringLiteral("DROP TABLE HR_PAYRLMSCHTYPE"));
    exec(src(), ddl::createTable(schema::legacyPayPeriodTypeTable(), SqlDialect::SQLite));
    exec(src(),
         QStringLiteral("INSERT INTO HR_PAYRLMSCHTYPE (PK_SCHTypeID, SchTypeName, SchSubType, IsDateName, SchDate, SchOffSet, "
                        "ShiftIfDayOff, SchDateSecond, SchOffSetSecond) VALUES (9, 'Twice a month', 2, 0, 15, 0, 0, 31, 0)"));
    exec(src(), QStringLiteral("INSERT INTO HR_EMP (EMPCode, PaymentTypeID) VALUES ('A001', 9)"));
    const ImportRun run = runImport(src(), dst());
    ASSERT_TRUE(run.ok) << run.problems.join(u'\n').toStdString();

    QSqlQuery q = dst().query(QStringLiteral("SELECT * FROM HR_PAYRLMSCHTYPE"));
    ASSERT_TRUE(q.next());
    MemoryRow row;
    for (int i = 0; i < q.record().count(); ++i)
        row.set(q.record().fieldName(i), ColumnType::Text, q.value(i));
    TVLMScheduleTypeItem type;
    type.LoadFromDataset(row);
    EXPECT_EQ(type.SchTypeName, QStringLiteral("Twice a month"));
    EXPECT_EQ(type.SchType, TVLMScheduleTypeItem::schTwiceMonthly);
    EXPECT_EQ(type.SchSpecDateType, TVLMDayDef::defDayOfMonth);
    ASSERT_EQ(type.Rules().Count(), 2);
    EXPECT_EQ(type.Rules().GetItem(0).GetPayDayDef().Day, 15);
    EXPECT_EQ(type.Rules().GetItem(1).GetEndDayDef().Day, 31);
    EXPECT_TRUE(readText(row, QStringLiteral("SchDef3")).isEmpty());
    EXPECT_EQ(scalar(dst(), QStringLiteral("SELECT PaymentTypeID FROM HR_EMP")).toLongLong(),
              readInteger(row, QStringLiteral("PK_SCHTypeID")));
}

} // namespace
