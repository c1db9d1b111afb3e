/*
 * Tests SchemaMigrator on each backend the fixtures are instantiated for, comparing databases
 * through describe, a sorted text dump of columns and non-key indexes, and recordedVersions, the
 * contents of VLM_SCHEMAVERSION. MigrationTest checks the main catalogue: upgrading one step from
 * the version before matches a fresh creation at that version, and ensure adds a later index
 * without losing rows. StepOrderTest builds a three-version catalogue whose step actions log into
 * a shared list. Those tests check run order, defaults for added columns, rollback of a failed
 * step, and refusal of foreign or newer databases.
 */
#include "dataset/schema/migration.h"
#include "dataset/schema/sqlvalue.h"
#include "zu/values/zudatetime.h"

#include "support/testdatabase.h"

#include <QtSql/QSqlRecord>
#include <gtest/gtest.h>

using namespace kronivo;
using kronivo::test::BackendTest;
using kronivo::test::TestDatabase;

namespace {

// What a database holds, as comparable text: tables, columns with type,
// nullability and default, and index names.
QStringList describe(Database &db)
{
    QStringList lines;
    const bool pg = db.dialect() == SqlDialect::PostgreSQL;
    for (const QString &table : db.tableNames()) {
        QSqlQuery q =
            pg ? db.query(
                QStringLiteral("SELECT column_name, data_type, is_nullable, column_default FROM information_schema.columns "
                               "WHERE table_schema = current_schema() AND table_name = ? ORDER BY column_name"),
                {table})
               : db.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY name"),
                          {table});
        // Table and column names are upper-cased so that PostgreSQL's folding of unquoted names to
        // lower case does not make the dumps of the two databases differ.
        while (q.next())
            lines << QStringLiteral("%1.%2 %3 %4 %5")
                         .arg(table.toUpper(), q.value(0).toString().toUpper(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString());
    }
    // Primary-key indexes are left out: the "_pkey" ones on PostgreSQL and SQLite's own "sqlite_"
    // indexes.
    QSqlQuery q = pg ? db.query(QStringLiteral(
                      "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND indexname NOT LIKE '%_pkey'"))
                     : db.query(
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'"));
    while (q.next())
        lines << QStringLiteral("index ") + q.value(0).toString().toUpper();
    // Sorting makes the comparison independent of the order in which tables, columns and indexes
    // were listed.
    lines.sort();
    return lines;
}

QVector<int> recordedVersions(Database &db)
{
    QVector<int> versions;
    // Ordered by Version so the result can be compared with a list such as {1, 2, 3}.
    QSqlQuery q = db.query(QStringLiteral("SELECT Version FROM VLM_SCHEMAVERSION ORDER BY Version"));
    while (q.next())
        versions << q.value(0).toInt();
    return versions;
}

class MigrationTest : public BackendTest {
protected:
    // A second, separate database on the same backend as the test. It uses EXPECT rather than
    // ASSERT because gtest's ASSERT macros only work in functions returning void, so callers must
    // check the pointer themselves.
    std::unique_ptr<TestDatabase> another()
    {
        TestDatabase::Status status;
        QString message;
        auto result = TestDatabase::create(GetParam(), &status, &message);
        EXPECT_TRUE(result) << message.toStdString();
        return result;
    }
};

// Each step, applied to a database at the version before it, gives exactly
// the schema a fresh database of that version has.
TEST_P(MigrationTest, EachStepBringsTheSchemaToItsVersion)
{
    const SchemaMigrator migrator = SchemaMigrator::forMainDatabase();
    ASSERT_GE(migrator.latestVersion(), 2);
    for (const MigrationStep &step : migrator.steps()) {
        SCOPED_TRACE(step.version);
        // Two databases per step: one reaches the step's version by upgrading, the other is
        // created there directly.
        auto upgraded = another();
        auto fresh = another();
        ASSERT_TRUE(upgraded && fresh);
        QString error;
        // Step 1 has no earlier version, so its upgraded database starts as TestDatabase::create
        // left it and upgrade alone must build version 1.
        if (step.version > 1) {
            ASSERT_TRUE(migrator.create(upgraded->db(), &error, step.version - 1)) << error.toStdString();
        }
        ASSERT_TRUE(migrator.upgrade(upgraded->db(), &error, step.version)) << error.toStdString();
        ASSERT_TRUE(migrator.create(fresh->db(), &error, step.version)) << error.toStdString();
        const QStringList schema = describe(fresh->db());
        // A floor on the dump's size keeps the equality below from passing when both dumps are
        // nearly empty.
        EXPECT_GT(schema.size(), 300);
        EXPECT_EQ(describe(upgraded->db()), schema);
        QVector<int> expected;
        // Every version up to the step must be recorded, for example {1, 2, 3} when step.version
        // is 3.
        for (int v = 1; v <= step.version; ++v)
            expected << v;
        EXPECT_EQ(recordedVersions(upgraded->db()), expected);
        EXPECT_EQ(migrator.storedVersion(upgraded->db()), step.version);
    }
}

// A database from before the punches' time index gains it, its punches kept.
TEST_P(MigrationTest, AnOlderDatabaseGainsThePunchTimeIndex)
{
    const SchemaMigrator migrator = SchemaMigrator::forMainDatabase();
    QString error;
    // Version 3 predates the punch time index, as the next assertion confirms.
    ASSERT_TRUE(migrator.create(db(), &error, 3)) << error.toStdString();
    ASSERT_FALSE(describe(db()).contains(QStringLiteral("index IX_HR_EMPTIMELOG_TIME")));
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (EMPDeviceCode, WorkTime) VALUES ('100001', ?)"),
                           {toSqlValue(zu::encodeDate(2025, 1, 2), ColumnType::DateTime, db().dialect())})
                    .isActive());
    // ensure must bring the database to the latest version and keep the punch inserted above.
    ASSERT_TRUE(migrator.ensure(db(), &error)) << error.toStdString();
    EXPECT_TRUE(describe(db()).contains(QStringLiteral("index IX_HR_EMPTIMELOG_TIME")));
    QSqlQuery q = db().query(QStringLiteral("SELECT EMPDeviceCode FROM HR_EMPTIMELOG"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("100001"));
}

// A small catalogue of our own shows the mechanism: a column added in version
// 2 reaches existing rows with its default, steps run in order, and a failing
// step leaves the database at the version before it.
class StepOrderTest : public BackendTest {
protected:
    // Column B appears in version 2 with default 7, and C in version 3. The version table is part
    // of the catalogue so the migrator can record versions.
    static SchemaCatalogue catalogue()
    {
        TableDef t;
        t.name = QStringLiteral("T");
        t.note = QStringLiteral("test table");
        t.columns = {schema::key(QStringLiteral("ID")), schema::text(QStringLiteral("A"), 10),
                     schema::integer(QStringLiteral("B")).byDefault(7).since(2), schema::integer(QStringLiteral("C")).since(3)};
        t.primaryKey = {QStringLiteral("ID")};
        t.indexes = {schema::lookupIndex(QStringLiteral("IX_T_B"), {QStringLiteral("B")})};
        return SchemaCatalogue({schema::schemaVersionTable(), t});
    }

    // Versions of the step actions that ran, appended by the lambdas from migrator(), which
    // capture this.
    QStringList order;
    bool failStep3 = false;

    SchemaMigrator migrator()
    {
        // Builds the action for version v. Step 3 fails when failStep3 is set; otherwise it fills
        // C from B, which needs both columns to exist by the time it runs.
        auto note = [this](int v) {
            return [this, v](Database &db, QString *error) {
                order << QString::number(v);
                if (v == 3 && failStep3) {
                    *error = QStringLiteral("step 3 refused");
                    return false;
                }
                if (v == 3) // data work sees the column its step added
                    return db.exec(QStringLiteral("UPDATE T SET C = B + 1"));
                return true;
            };
        };
        return SchemaMigrator(
            catalogue(),
            {{1, QStringLiteral("one"), note(1)}, {2, QStringLiteral("two"), note(2)}, {3, QStringLiteral("three"), note(3)}});
    }
};

TEST_P(StepOrderTest, StepsRunInOrderAndKeepTheRows)
{
    QString error;
    ASSERT_TRUE(migrator().create(db(), &error, 1)) << error.toStdString();
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QStringLiteral("kept")}).isActive());
    // Created at version 1, so only the actions of steps 2 and 3 should run.
    ASSERT_TRUE(migrator().ensure(db(), &error)) << error.toStdString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(recordedVersions(db()), (QVector<int>{1, 2, 3}));
    QSqlQuery q = db().query(QStringLiteral("SELECT A, B, C FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("kept"));
    // The row had only A set, so B comes from its version-2 default of 7, and step 3 makes C = 7 +
    // 1 = 8.
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toInt(), 8);
    // Up to date: nothing runs again.
    order.clear();
    ASSERT_TRUE(migrator().ensure(db(), &error));
    EXPECT_TRUE(order.isEmpty());
}

TEST_P(StepOrderTest, AFailingStepLeavesTheVersionBeforeIt)
{
    QString error;
    ASSERT_TRUE(migrator().create(db(), &error, 1)) << error.toStdString();
    failStep3 = true;
    // upgrade with no target version goes through step 2, then stops at the failure in step 3.
    EXPECT_FALSE(migrator().upgrade(db(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("step 3 refused"))) << error.toStdString();
    EXPECT_EQ(recordedVersions(db()), (QVector<int>{1, 2}));
    // The failed step's column went with its transaction.
    EXPECT_FALSE(db().query(QStringLiteral("SELECT C FROM T")).isActive());
    failStep3 = false;
    // Once the failure is cleared, the same upgrade resumes from version 2 and records version 3.
    EXPECT_TRUE(migrator().upgrade(db(), &error)) << error.toStdString();
    EXPECT_EQ(recordedVersions(db()), (QVector<int>{1, 2, 3}));
}

TEST_P(StepOrderTest, RefusesForeignAndNewerDatabases)
{
    QString error;
    // A table other than the version table makes the database foreign to the migrator, so ensure
    // refuses it.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE SOMETHING_ELSE (X INTEGER)")));
    EXPECT_FALSE(migrator().ensure(db(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no schema version"))) << error.toStdString();
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE SOMETHING_ELSE")));

    ASSERT_TRUE(migrator().create(db(), &error)) << error.toStdString();
    // A recorded version 4 is above this catalogue's latest version of 3.
    ASSERT_TRUE(
        db().query(QStringLiteral("INSERT INTO VLM_SCHEMAVERSION (Version, Description) VALUES (4, 'future')")).isActive());
    EXPECT_FALSE(migrator().ensure(db(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("newer"))) << error.toStdString();
}

KRONIVO_INSTANTIATE_BACKENDS(MigrationTest);
KRONIVO_INSTANTIATE_BACKENDS(StepOrderTest);

} // namespace
