/*
 * Builds two text views of a database. databaseAccount reads the stored schema version, then runs
 * a table of counting functions and gives one "label: count" line each, stopping at the first
 * failure. dumpDatabase walks each table of a catalogue in primary-key order. It gives each row as
 * the table name followed by its values joined by "|", and valueText renders each value in a form
 * that does not depend on locale or driver.
 */
#include "dbprep/account.h"

#include "dataset/schema/migration.h"
#include "dataset/schema/sqlvalue.h"
#include "timebill/stores/payschedulestore.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/calendarstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QLocale>
#include <QtSql/QSqlRecord>

namespace kronivo::dbprep {

QStringList databaseAccount(Database &db, QString *error)
{
    // Each figure pairs a label with a counter that returns a negative number on failure. The two
    // tables without a counter of their own are counted through RowStore by table name.
    const struct {
        const char *label;
        int (*count)(Database &);
    } figures[] = {
        {"employees", CountEmployees},
        {"departments", [](Database &d) { return RowStore(d).count(QStringLiteral("HR_COMPANYDOMAIN")); }},
        {"shifts", CountShifts},
        {"pay-period types", CountScheduleTypes},
        {"pay periods", CountPaySchedules},
        {"holidays", CountHolidays},
        {"punches", CountTimeLogs},
        {"leave", CountLeave},
        {"leave types", CountLeaveTypes},
        {"time card rows", CountTimeBillRows},
        {"fingerprints", [](Database &d) { return RowStore(d).count(QStringLiteral("HR_EMPFINGERPRINT")); }},
    };
    // Without a stored version the account is an empty list.
    const std::optional<int> version = SchemaMigrator::forMainDatabase().storedVersion(db, error);
    if (!version)
        return {};
    QStringList lines{QStringLiteral("database: %1").arg(db.displayName()), QStringLiteral("schema version: %1").arg(*version)};
    for (const auto &figure : figures) {
        const int count = figure.count(db);
        // Any negative count discards the lines gathered so far, so a partial account is never
        // returned.
        if (count < 0) {
            *error = db.errorString();
            return {};
        }
        lines << QStringLiteral("%1: %2").arg(QString::fromLatin1(figure.label)).arg(count);
    }
    return lines;
}

namespace {

// The raw value is first converted by the column's declared type, so the text follows the schema
// rather than the driver's variant type.
QString valueText(const QVariant &raw, ColumnType type)
{
    const QVariant value = fromSqlValue(raw, type);
    if (value.isNull())
        return QStringLiteral("\\N");
    switch (type) {
    case ColumnType::DateTime: return zu::toStorageText(value.toDouble());
    // Seventeen significant digits in the C locale round-trip any double and read the same on
    // every machine.
    case ColumnType::Double: return QLocale::c().toString(value.toDouble(), 'g', 17);
    case ColumnType::Blob: return QString::fromLatin1(value.toByteArray().toHex());
    default: break;
    }
    // Escaped so that a separator or the NULL mark inside a text stays text.
    QString text = value.toString();
    // The backslash is doubled first; otherwise the backslashes added before "|" and line breaks
    // would be doubled again. For example, a|b becomes a\|b, and a text reading \N becomes \\N,
    // which differs from the NULL mark.
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'|', QStringLiteral("\\|")).replace(u'\n', QStringLiteral("\\n"));
    return text;
}

} // namespace

QStringList dumpDatabase(Database &db, const SchemaCatalogue &catalogue, QString *error)
{
    QStringList lines;
    for (const TableDef &table : catalogue.tables()) {
        QStringList columns;
        for (const ColumnDef &column : table.columns)
            columns << column.name;
        // Ordering by the primary key lines up two dumps of the same data row by row.
        QSqlQuery q = db.query(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(columns.join(QStringLiteral(", ")), table.name, table.primaryKey.join(QStringLiteral(", "))));
        // A failed query drops every line already dumped and returns an empty list.
        if (!q.isActive()) {
            *error = db.errorString();
            return {};
        }
        while (q.next()) {
            // The table name leads each line, so rows of different tables stay distinct in one
            // list.
            QStringList values{table.name};
            for (int i = 0; i < table.columns.size(); ++i)
                values << valueText(q.value(i), table.columns[i].type);
            lines << values.join(u'|');
        }
    }
    return lines;
}

} // namespace kronivo::dbprep
