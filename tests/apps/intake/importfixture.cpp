/*
 * Helpers the import tests share: they take the tables the import schema lists, count and dump
 * them for comparison, create prepared test databases on a backend, and run a copy with its
 * progress texts recorded. runImport builds the full import schema, keeps the chosen tables, wires
 * two RecordingProgress objects to them, runs the copy and gathers the outcome into an ImportRun.
 * make reports a skip or a failure through gtest from inside itself, so its callers go through
 * KRONIVO_MAKE_DATABASE to stop as well.
 */
#include "importfixture.h"

#include "dbprep/account.h"

namespace kronivo::test {

SchemaCatalogue importedTables()
{
    TVLMTableSchemaList schema;
    BuildImportSchema(schema);
    // Each table the import schema names is looked up in mainSchema, so counts and dumps use the
    // main definitions of those tables.
    SchemaCatalogue catalogue;
    for (int i = 0; i < schema.Count(); ++i)
        catalogue.addTable(*mainSchema().table(schema.GetItem(i)->TableName));
    return catalogue;
}

QStringList tableCounts(Database &db)
{
    QStringList counts;
    const SchemaCatalogue tables = importedTables();
    for (const TableDef &table : tables.tables()) {
        QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table.name));
        // A count query that yields no row shows "?" rather than failing, so a missing table still
        // gives a comparable line.
        counts << QStringLiteral("%1: %2").arg(table.name, q.next() ? q.value(0).toString() : QStringLiteral("?"));
    }
    return counts;
}

QStringList dumpOf(Database &db)
{
    QString error;
    const QStringList lines = dbprep::dumpDatabase(db, importedTables(), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return lines;
}

QString firstDifference(const QStringList &got, const QStringList &expected)
{
    for (qsizetype i = 0; i < std::max(got.size(), expected.size()); ++i) {
        const QString a = got.value(i), b = expected.value(i);
        if (a != b)
            return QStringLiteral("line %1:\n  got      %2\n  expected %3").arg(i).arg(a, b);
    }
    return {};
}

namespace {
void make(Backend backend, std::unique_ptr<TestDatabase> &out, std::optional<dbprep::DatabaseKind> kind)
{
    TestDatabase::Status status;
    QString message;
    out = TestDatabase::create(backend, &status, &message);
    // GTEST_SKIP returns from make only; the caller has to check IsSkipped itself.
    if (status == TestDatabase::Status::Skip) {
        GTEST_SKIP() << message.toStdString();
    }
    ASSERT_TRUE(out) << message.toStdString();
    // Without a kind, as makeEmptyDatabase passes, the database is created but not prepared.
    if (kind) {
        ASSERT_TRUE(prepareTestDatabase(*out, *kind, &message)) << message.toStdString();
    }
}
} // namespace

void makeDatabase(Backend backend, std::unique_ptr<TestDatabase> &out, dbprep::DatabaseKind kind)
{
    make(backend, out, kind);
}

void makeEmptyDatabase(Backend backend, std::unique_ptr<TestDatabase> &out)
{
    make(backend, out, std::nullopt);
}

void exec(Database &db, const QString &sql)
{
    ASSERT_TRUE(db.exec(sql)) << sql.toStdString() << ": " << db.errorString().toStdString();
}

ImportRun runImport(Database &source, Database &destination, bool clearDestination, const QStringList &onlyTables,
                    const std::function<void(const QString &)> &onTableText)
{
    TVLMTableSchemaList full;
    BuildImportSchema(full);
    TVLMTableSchemaList chosen(false);
    // An empty onlyTables keeps every table; otherwise a table is kept only when its name matches
    // exactly, case included.
    for (int i = 0; i < full.Count(); ++i)
        if (onlyTables.isEmpty() || onlyTables.contains(full.GetItem(i)->TableName))
            chosen.Add(full.GetItem(i));
    RecordingProgress tables;
    RecordingProgress records;
    // Only the table texts reach onTableText; the record texts are just kept.
    tables.onText = onTableText;
    chosen.SetTableProgress(&tables);
    chosen.SetRecordProgress(&records);
    chosen.SetClearDestination(clearDestination);
    ImportRun run;
    run.ok = chosen.Run(&source, &destination);
    run.problems = chosen.Problems();
    run.tableTexts = tables.texts;
    run.recordTexts = records.texts;
    return run;
}

} // namespace kronivo::test
