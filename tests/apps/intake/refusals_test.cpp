// Imports refused before anything is written, over both backends: a source
// whose tables cannot be listed or that holds none of them, source tables
// without a column their rows need, and a second import into a destination
// another import is writing.
#include "importfixture.h"

#include <QtCore/QFile>

namespace {

using namespace kronivo;
using namespace kronivo::test;

// The table as it would be without the column (any column, keys included).
void dropColumn(Database &db, const QString &table, const QString &column)
{
    QStringList kept;
    for (const ColumnDef &def : mainSchema().table(table)->columns)
        if (def.name.compare(column, Qt::CaseInsensitive) != 0)
            kept << def.name;
    exec(db, QStringLiteral("CREATE TABLE narrowed AS SELECT %1 FROM %2").arg(kept.join(u','), table));
    exec(db, QStringLiteral("DROP TABLE %1%2")
                 .arg(table, db.dialect() == SqlDialect::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    exec(db, QStringLiteral("ALTER TABLE narrowed RENAME TO %1").arg(table));
}

// A copy of the file with the page that lists its tables broken.
QString damagedCopy(TestDatabase &database)
{
    const QString copy = database.folder() + QStringLiteral("/damaged.sqlite");
    EXPECT_TRUE(database.db().exec(QStringLiteral("VACUUM INTO '%1'").arg(copy))) << database.db().errorString().toStdString();
    QFile file(copy);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(100); // the first page's b-tree header, after the file header
    file.write(QByteArray(8, '\xee'));
    return copy;
}

class RefusedSource : public ::testing::TestWithParam<Backend> {};

// Nothing to copy is never reported as copied: an empty database, one whose
// own empty schema comes first on the search path (PostgreSQL), and a file
// whose list of tables is damaged (SQLite) are each refused, and the
// destination keeps its rows.
TEST_P(RefusedSource, ASourceWithoutReadableTablesIsRefused)
{
    std::unique_ptr<TestDatabase> demo, empty, destination;
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), demo, dbprep::DatabaseKind::Demo));
    KRONIVO_MAKE_DATABASE(makeEmptyDatabase(GetParam(), empty));
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), destination, dbprep::DatabaseKind::Initial));
    const QStringList before = dumpOf(destination->db());

    struct Case {
        const char *name;
        ConnectionString source;
        QString searchPath; // set after connecting, as a user's own default would be
        QString expected;   // part of the one problem
    };
    std::vector<Case> cases = {
        {"an empty database", empty->connection(), {}, QStringLiteral("ไม่มีตารางที่จะคัดลอก")},
    };
    if (GetParam() == Backend::PostgreSQL) {
        cases.push_back({"an empty schema first on the search path", demo->connection(),
                         empty->connection().schema() + u',' + demo->connection().schema(),
                         QStringLiteral("(schema %1) ไม่มีตารางที่จะคัดลอก").arg(empty->connection().schema())});
    } else {
        cases.push_back({"a damaged file",
                         ConnectionString::forSQLite(damagedCopy(*demo)),
                         {},
                         QStringLiteral("อ่านรายชื่อตารางของฐานข้อมูลต้นทางไม่ได้")});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database source = Database::open(c.source, Database::OpenMode::ReadOnly);
        if (!source.isOpen()) {
            // Opening itself refused it: nothing could be copied either.
            EXPECT_STREQ(c.name, "a damaged file") << source.errorString().toStdString();
            continue;
        }
        if (!c.searchPath.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(exec(source, QStringLiteral("SET search_path TO ") + c.searchPath));
        }
        const ImportRun run = runImport(source, destination->db());
        EXPECT_FALSE(run.ok);
        ASSERT_EQ(run.problems.size(), 1) << run.problems.join(u'\n').toStdString();
        EXPECT_TRUE(run.problems[0].contains(c.expected)) << run.problems[0].toStdString();
        EXPECT_EQ(firstDifference(dumpOf(destination->db()), before).toStdString(), "");
    }
}

KRONIVO_INSTANTIATE_BACKENDS(RefusedSource);

class RefusedColumns : public ::testing::TestWithParam<Backend> {};

// Each source table lacks one column its rows need: punches their device
// code, shifts the key the employees are re-pointed through, employees a
// link, time cards a column the destination requires. Each is named, and
// nothing is written.
TEST_P(RefusedColumns, ASourceTableWithoutAColumnItsRowsNeedIsRefused)
{
    std::unique_ptr<TestDatabase> source, destination;
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), source, dbprep::DatabaseKind::Blank));
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), destination, dbprep::DatabaseKind::Initial));
    const QStringList before = dumpOf(destination->db());
    const QList<QPair<QString, QString>> dropped = {
        {QStringLiteral("HR_EMPTIMELOG"), QStringLiteral("EMPDeviceCode")},
        {QStringLiteral("HR_EMPSHIFT"), QStringLiteral("PK_EMPSHIFTID")},
        {QStringLiteral("HR_EMP"), QStringLiteral("SHIFTID")},
        {QStringLiteral("HR_EMPTIMEBILL"), QStringLiteral("WorkDate")},
    };
    QStringList expected;
    for (const auto &[table, column] : dropped) {
        ASSERT_NO_FATAL_FAILURE(dropColumn(source->db(), table, column));
        expected << QStringLiteral("ตาราง %1 ในฐานข้อมูลต้นทางไม่มีคอลัมน์ %2").arg(table, column);
    }
    exec(source->db(), QStringLiteral("INSERT INTO HR_EMPTIMELOG (WorkTime) VALUES ('2025-01-06 08:00:00')"));

    const ImportRun run = runImport(source->db(), destination->db());
    EXPECT_FALSE(run.ok);
    QStringList problems = run.problems;
    problems.sort();
    expected.sort();
    EXPECT_EQ(problems.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(firstDifference(dumpOf(destination->db()), before).toStdString(), "");
}

KRONIVO_INSTANTIATE_BACKENDS(RefusedColumns);

// Starts a second import of the same rows into the same destination, over
// connections of its own, at the moment the first has counted its tables.
class SecondImportAtStart : public TVLMBaseProgressMan {
public:
    SecondImportAtStart(TestDatabase &source, TestDatabase &destination)
        : m_source(source)
        , m_destination(destination)
    {}
    void DoProgress(int action, int value) override
    {
        if (action == paMaximum && !second) {
            Database source = m_source.openAnother();
            Database destination = m_destination.openAnother();
            second = runImport(source, destination);
        }
        TVLMBaseProgressMan::DoProgress(action, value);
    }
    std::optional<ImportRun> second;

private:
    TestDatabase &m_source;
    TestDatabase &m_destination;
};

class ConcurrentImports : public ::testing::TestWithParam<Backend> {};

// The second import waits for the first or is refused with a message; the
// destination ends with every row once.
TEST_P(ConcurrentImports, ASecondImportIntoTheSameDestinationNeverDoublesTheRows)
{
    std::unique_ptr<TestDatabase> demo, destination;
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), destination, dbprep::DatabaseKind::Initial));
    KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, demo, dbprep::DatabaseKind::Demo));
    TVLMTableSchemaList schema;
    ASSERT_TRUE(BuildImportSchema(schema));
    SecondImportAtStart tables(*demo, *destination);
    schema.SetTableProgress(&tables);
    Database source = demo->openAnother();
    ASSERT_TRUE(schema.Run(&source, &destination->db())) << schema.Problems().join(u'\n').toStdString();

    ASSERT_TRUE(tables.second.has_value()) << "the second import never started";
    EXPECT_FALSE(tables.second->ok);
    ASSERT_EQ(tables.second->problems.size(), 1) << tables.second->problems.join(u'\n').toStdString();
    const QString refusal = tables.second->problems[0];
    EXPECT_TRUE(refusal.contains(GetParam() == Backend::PostgreSQL ? QStringLiteral("มีการ Import ข้อมูลลงฐานข้อมูลปลายทางนี้อยู่แล้ว")
                                                                   : QStringLiteral("locked")))
        << refusal.toStdString();
    EXPECT_EQ(tableCounts(destination->db()), tableCounts(demo->db()));
}

KRONIVO_INSTANTIATE_BACKENDS(ConcurrentImports);

} // namespace
