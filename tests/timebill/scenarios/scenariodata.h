/*
 * Reads scenario folders and moves their data into and out of a database. readInput parses
 * input.json. loadTables inserts each table's rows, converting every value through the main
 * schema's column type, and then resyncs the table's key generator. dump renders the listed tables
 * as sorted text, to be compared with expected.txt. parseTime turns the scenario's time texts into
 * TDateTime values, and scenariosRoot finds the folders through KRONIVO_SOURCE_DIR.
 */
#pragma once
// Scenario folders, one per folder under tests/timebill/scenarios:
// input.json holds the rows of every table a scenario needs (times as
// "yyyy-MM-dd HH:mm[:ss]"), the clock and the build to run; expected.txt is
// the dump of every table the engine writes. Set KRONIVO_UPDATE_GOLDEN=1 to
// rewrite expected.txt after a deliberate change.

#include "dataset/connection/database.h"
#include "dataset/schema/ddl.h"
#include "dataset/schema/sqlvalue.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtSql/QSqlQuery>

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace enginescenario {
// Tries the formats from longest to shortest, so "2025-01-06 08:00" fails the seconds format and
// is taken by the minutes one; text that matches none gives kEmptyDateTime, not an error.
inline TDateTime parseTime(const QString &text)
{
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime value = QDateTime::fromString(text, QString::fromLatin1(format));
        if (value.isValid())
            return zu::fromQDateTime(value);
    }
    return zu::kEmptyDateTime;
}

// Every table the engine writes, as expected.txt holds them.
inline const QStringList kWrittenTables = {QStringLiteral("HR_EMPTIMEBILL"),       QStringLiteral("HR_EMPTIMELOG"),
                                           QStringLiteral("HR_EMPATTNSUM"),        QStringLiteral("HR_EMPSHIFTREFMASTER"),
                                           QStringLiteral("HR_EMPSHIFTREF"),       QStringLiteral("HR_EMPLEAVE"),
                                           QStringLiteral("HR_EMPTIMEBILLEDITLOG")};

inline QString scenariosRoot()
{
    // If KRONIVO_SOURCE_DIR is unset, the result is the absolute path "/tests/timebill/scenarios".
    return qEnvironmentVariable("KRONIVO_SOURCE_DIR") + QStringLiteral("/tests/timebill/scenarios");
}

inline QString scenarioFolder(const QString &name)
{
    return scenariosRoot() + u'/' + name;
}

// Every scenario folder, by name: a reported fault becomes one more folder.
inline QStringList scenarioFolders()
{
    QStringList folders;
    const QDir root(scenariosRoot());
    // Takes only subdirectories, sorted by name, so every run visits the scenarios in the same
    // order.
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders << root.filePath(name);
    return folders;
}

inline QJsonObject readInput(const QString &folder, QString *error)
{
    QFile file(folder + QStringLiteral("/input.json"));
    // A file that can't be opened reports its name and the reason, and yields an empty object.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    // A parse error fills *error but still returns doc.object(), so callers must check error, not
    // the returned object.
    if (parse.error != QJsonParseError::NoError)
        *error = parse.errorString();
    return doc.object();
}

inline bool loadTables(kronivo::Database &db, const QJsonObject &input, const QStringList &skip, QString *error)
{
    // A table missing from "tables" is not loaded. Skip names are compared case-insensitively.
    const QJsonObject tables = input.value(QStringLiteral("tables")).toObject();
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        if (skip.contains(it.key(), Qt::CaseInsensitive))
            continue;
        const kronivo::TableDef *table = kronivo::mainSchema().table(it.key());
        // An unknown table or column stops the load at once, and rows already inserted stay in
        // place.
        if (!table) {
            *error = QStringLiteral("no table %1").arg(it.key());
            return false;
        }
        for (const QJsonValue &rowValue : it.value().toArray()) {
            const QJsonObject row = rowValue.toObject();
            QStringList names, marks;
            QVariantList values;
            for (auto c = row.begin(); c != row.end(); ++c) {
                const kronivo::ColumnDef *column = table->column(c.key());
                if (!column) {
                    *error = QStringLiteral("no column %1.%2").arg(it.key(), c.key());
                    return false;
                }
                QVariant value;
                // A JSON null stays a null QVariant. DateTime columns go through parseTime and all
                // other columns through toVariant, and toSqlValue then adapts the value to the
                // dialect.
                if (!c.value().isNull())
                    value = column->type == kronivo::ColumnType::DateTime ? QVariant(parseTime(c.value().toString()))
                                                                          : c.value().toVariant();
                names << column->name;
                marks << QStringLiteral("?");
                values << kronivo::toSqlValue(value, column->type, db.dialect());
            }
            // Each row names only its own columns, so the columns it omits take the table's
            // defaults.
            QSqlQuery q = db.query(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table->name, names.join(u','), marks.join(u',')), values);
            if (!q.isActive()) {
                *error = db.errorString();
                return false;
            }
        }
        // Runs after the explicit keys are inserted, so later inserts by the engine continue past
        // them; an empty statement means the dialect needs none.
        const QString sync = kronivo::ddl::syncKeyGenerator(*table, db.dialect());
        if (!sync.isEmpty() && !db.exec(sync)) {
            *error = db.errorString();
            return false;
        }
    }
    return true;
}

inline QString dump(kronivo::Database &db, const QStringList &tables)
{
    QString text;
    for (const QString &name : tables) {
        const kronivo::TableDef *table = kronivo::mainSchema().table(name);
        QStringList columns;
        // Auto-increment columns and EmpShiftRefMSID are left out of both the header and the rows,
        // so generated key values never enter the comparison.
        for (const kronivo::ColumnDef &c : table->columns)
            if (!c.autoIncrement && c.name.compare(u"EmpShiftRefMSID", Qt::CaseInsensitive) != 0)
                columns << c.name;
        text += QStringLiteral("== %1: %2\n").arg(table->name, columns.join(u' '));
        QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), table->name));
        QStringList lines;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i) {
                const kronivo::ColumnDef *c = table->column(columns[i]);
                const QVariant v = kronivo::fromSqlValue(q.value(i), c->type);
                // NULL prints as "-", DateTime as storage text, and Double to 12 significant
                // digits: 7.9999999999999 prints as 8.
                if (v.isNull())
                    cells << QStringLiteral("-");
                else if (c->type == kronivo::ColumnType::DateTime)
                    cells << zu::toStorageText(v.toDouble());
                else if (c->type == kronivo::ColumnType::Double)
                    cells << QString::number(v.toDouble(), 'g', 12);
                else
                    cells << v.toString();
            }
            lines << cells.join(u'|');
        }
        // Rows are sorted as text, so the dump doesn't depend on the order in which the backend
        // returns them.
        lines.sort();
        text += lines.join(u'\n') + u'\n';
    }
    return text;
}

} // namespace enginescenario
