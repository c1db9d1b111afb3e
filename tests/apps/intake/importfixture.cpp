#include "importfixture.h"

#include "dbprep/account.h"

namespace kronivo::test {

SchemaCatalogue importedTables()
{
    TVLMTableSchemaList schema;
    BuildImportSchema(schema);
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
        counts << QStringLiteral("%1: %2").arg(table.name, q.next() ? q.value(0).toString() : QStringLiteral("?"));
    }
    return counts;
}

namespace {
void make(Backend backend, std::unique_ptr<TestDatabase> &out, std::optional<dbprep::DatabaseKind> kind)
{
    TestDatabase::Status status;
    QString message;
    out = TestDatabase::create(backend, &status, &message);
    if (status == TestDatabase::Status::Skip) {
        GTEST_SKIP() << message.toStdString();
    }
    ASSERT_TRUE(out) << message.toStdString();
    if (kind) {
        ASSERT_TRUE(out->prepare(*kind, &message)) << message.toStdString();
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

ImportRun runImport(Database &source, Database &destination, bool clearDestination, const QStringList &onlyTables)
{
    TVLMTableSchemaList full;
    BuildImportSchema(full);
    TVLMTableSchemaList chosen(false);
    for (int i = 0; i < full.Count(); ++i)
        if (onlyTables.isEmpty() || onlyTables.contains(full.GetItem(i)->TableName))
            chosen.Add(full.GetItem(i));
    RecordingProgress tables;
    RecordingProgress records;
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
