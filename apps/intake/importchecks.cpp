/*
 * Runs the checks an import makes before it writes: which tables a connection sees, where it
 * looked, the destination's import lock, and which source columns a table's rows need.
 * requiredSourceColumns gathers names from the table item's key keepers, key links and required
 * columns, and from the main schema's NOT NULL columns. missingSourceColumns then reads the source
 * table's real columns and reports the required names it lacks. It uses isOlderLayout on those
 * real columns to decide whether only the keys count. Names are matched without regard to case
 * throughout.
 */
#include "importchecks.h"

#include "tablecopy.h"
#include "tableschema.h"

#include "dataset/connection/database.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace kronivo::intake {

namespace {

// The advisory lock's two-part key: this constant, and the schema's hash so
// that imports into two schemas of one server never meet. Another constant
// than the unattended build's, which must not wait for an import.
const QString kImportLockKey = QStringLiteral("1263682050, hashtext(current_schema())");

// "EmpID" in the list finds "EMPID", so one column spelled two ways counts once.
bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

bool readTableNames(Database &db, QStringList *names, QString *error)
{
    // Cleared first, so on every failure the caller gets an empty list, never a partial one.
    names->clear();
    // The tables this connection reaches by name: on PostgreSQL those of
    // the schema it works in, not every schema the driver would list.
    QSqlQuery q = db.query(db.dialect() == SqlDialect::SQLite
                               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                "'sqlite_%' ORDER BY name")
                               : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                                "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"));
    // An inactive query means the statement itself failed; the connection's error is reported
    // rather than an empty catalogue.
    if (!q.isActive()) {
        *error = db.errorString();
        return false;
    }
    while (q.next())
        *names << q.value(0).toString();
    // A failed fetch ends the loop just as the last row would, so it is checked here and the rows
    // read so far are dropped.
    if (q.lastError().isValid()) {
        *error = sqlErrorText(q);
        names->clear();
        return false;
    }
    return true;
}

QString tablesLookedUpIn(Database &db)
{
    // Other dialects than PostgreSQL are named by their display name alone.
    if (db.dialect() != SqlDialect::PostgreSQL)
        return db.displayName();
    QSqlQuery q = db.query(QStringLiteral("SELECT current_schema()"));
    // When the query fails or gives no schema name, the message falls back to the display name.
    const QString schema = q.next() ? q.value(0).toString() : QString();
    return schema.isEmpty() ? db.displayName() : QStringLiteral("%1 (schema %2)").arg(db.displayName(), schema);
}

bool lockDestinationForImport(Database &destination, QString *refusal)
{
    // Dialects other than PostgreSQL take no lock here and always succeed.
    if (destination.dialect() != SqlDialect::PostgreSQL)
        return true;
    // The key text is spliced in as two arguments, so this is the two-integer form of the lock,
    // released when the destination's transaction ends.
    QSqlQuery q = destination.query(QStringLiteral("SELECT pg_try_advisory_xact_lock(%1)").arg(kImportLockKey));
    // A statement that fails is a refusal too, with the driver's error appended, so the import
    // never goes on unlocked.
    if (!q.isActive() || !q.next()) {
        *refusal = QStringLiteral("ล็อกฐานข้อมูลปลายทางไม่ได้: ") + destination.errorString();
        return false;
    }
    // False means another session already holds this key, that is, another import into the same
    // schema.
    if (!q.value(0).toBool()) {
        *refusal = QStringLiteral("มีการ Import ข้อมูลลงฐานข้อมูลปลายทางนี้อยู่แล้ว กรุณารอให้เสร็จก่อนแล้วจึงลองใหม่");
        return false;
    }
    return true;
}

QStringList requiredSourceColumns(const TVLMTableSchemaItem &table, bool olderLayout)
{
    QStringList required;
    // Keeps the first spelling of a name and skips later ones that differ only in case.
    const auto add = [&required](const QString &name) {
        if (!containsName(required, name))
            required << name;
    };
    for (int k = 0; k < table.KeyKeepers.Count(); ++k)
        add(table.KeyKeepers.GetItem(k).FieldName);
    // An older-layout pay-period type table needs only its keys, since its rows are converted
    // rather than copied column by column.
    if (olderLayout)
        return required;
    for (int l = 0; l < table.KeyLinks.Count(); ++l)
        add(table.KeyLinks.GetItem(l).ChildField);
    for (const QString &name : table.RequiredColumns)
        add(name);
    // A table the main schema does not describe contributes only its keepers, links and listed
    // columns.
    if (const TableDef *def = mainSchema().table(table.TableName)) {
        for (const ColumnDef &column : def->columns) {
            // Skipped are nullable columns, numbered keys the destination generates, and columns
            // the destination fills from its own default.
            if (!column.notNull || column.autoIncrement || !column.defaultValue.isNull())
                continue;
            // A NOT NULL column named in table.Defaults is written with that value by the copy, so
            // the source need not have it.
            bool defaulted = false;
            for (int d = 0; d < table.Defaults.Count(); ++d)
                defaulted = defaulted || table.Defaults.GetItem(d).FieldName.compare(column.name, Qt::CaseInsensitive) == 0;
            if (!defaulted)
                add(column.name);
        }
    }
    return required;
}

bool missingSourceColumns(Database &source, const QString &sourceTable, const TVLMTableSchemaItem &table, QStringList *missing,
                          QString *error)
{
    // Emptied first, so a failure leaves nothing reported as missing.
    missing->clear();
    // The driver's own column list says nothing when it fails; a query
    // without rows does.
    QSqlQuery q = source.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(sourceTable));
    if (!q.isActive()) {
        *error = source.errorString();
        return false;
    }
    QStringList columns;
    // A query that returns no rows still carries every column name in its record.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    // The layout is judged from the columns the source really has, not from the table name alone.
    for (const QString &name : requiredSourceColumns(table, isOlderLayout(table.TableName, columns)))
        if (!containsName(columns, name))
            *missing << name;
    return true;
}

} // namespace kronivo::intake
