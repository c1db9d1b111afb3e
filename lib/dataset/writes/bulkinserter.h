#pragma once
// Inserts many rows into one table when nobody needs their new keys back
// (punches, time cards, imported rows): rows are gathered and written many
// to a statement, PostgreSQL's as one bound array a column (ColumnArrays),
// SQLite's (and binary columns') as a multi-row VALUES list. Every value
// is a bound parameter either way. The caller's transaction holds them.
//
//   BulkInserter rows(db, *mainSchema().table("HR_EMPTIMELOG"), {"EMPDeviceCode", "WorkTime"});
//   for (...) if (!rows.insert({code, time})) return fail(rows.errorString());
//   if (!rows.flush()) return fail(rows.errorString());

#include "dataset/connection/database.h"
#include "dataset/writes/columnarrays.h"

#include <QtSql/QSqlQuery>

#include <optional>

namespace kronivo {

class BulkInserter {
public:
    BulkInserter(Database &db, const TableDef &table, const QStringList &columns);

    // Values in the suite's form, in the order of the columns. Rows may
    // reach the database only at a later insert() or at flush().
    bool insert(const QVariantList &values);
    // The same with values already as toSqlValue makes them for their
    // columns (a copy between databases reads most of them that way).
    bool insertBound(const QVariantList &bound);
    // Writes the rows gathered so far.
    bool flush();
    QString errorString() const { return m_error; }

private:
    bool flushArrays();
    bool flushValues();
    bool prepareValues(QSqlQuery &query, int rows);

    Database &m_db;
    QString m_table;
    QStringList m_columns;
    QVector<ColumnType> m_types;
    std::optional<ColumnArrays> m_arrays; // PostgreSQL without binary columns
    int m_rowsPerStatement;
    QVariantList m_pending; // the multi-row VALUES path
    QSqlQuery m_full;       // a statement of m_rowsPerStatement rows
    QSqlQuery m_tail;
    bool m_fullPrepared = false;
    QString m_error;
};

} // namespace kronivo
