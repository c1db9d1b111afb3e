#pragma once
// Reads and writes whole rows of one table of the main schema as
// MemoryRow, converting every value through the one conversion module by
// the catalogue's column types (never the driver's). The table files of the
// attendance model (punches, time cards, leave, edit log, calendar, shifts,
// pay periods) are thin layers over it, so they can move onto the dataset
// layer without touching the domain classes.
//
// Conditions and orderings are SQL text written by those table files from
// constants; every value travels as a bound parameter.

#include "dataset/connection/database.h"
#include "timeobject/rows/datarow.h"

#include <QtSql/QSqlQuery>

#include <map>

namespace kronivo {

class RowStore {
public:
    explicit RowStore(Database &db);

    // Rows of table (every catalogue column, in catalogue order). Each
    // statement is prepared once per store: a store kept for many reads (a
    // build reads the period shift of every employee) saves PostgreSQL the
    // two round trips of preparing and freeing it every time.
    bool select(const QString &table, const QString &where, const QVariantList &values, const QString &orderBy, MemoryRows &rows);
    // Every column NULL; the generated key read-only.
    MemoryRow blankRow(const QString &table) const;
    // Inserts the row without its generated key and writes the new key back.
    bool insert(const QString &table, MemoryRow &row);
    // Updates every column but the key columns of the row with those keys.
    bool update(const QString &table, const MemoryRow &row, const QStringList &keyColumns);
    bool remove(const QString &table, const QString &where, const QVariantList &values);
    // How many rows of table meet the condition (every row without one); -1
    // when the database refused, errorString() and the database's saying why.
    int count(const QString &table, const QString &where = QString(), const QVariantList &values = {});

    // A condition value in the database's form (dates as the dialect wants).
    QVariant bindValue(const QVariant &value, ColumnType type) const;
    QVariant bindDate(TDateTime value) const { return bindValue(value, ColumnType::DateTime); }

    Database &db() { return m_db; }
    QString errorString() const { return m_error; }

private:
    const TableDef *tableDef(const QString &table);

    Database &m_db;
    // By statement text; a map keeps each query in place as it grows.
    std::map<QString, QSqlQuery> m_selects;
    QString m_error;
};

// Deletes the rows of table whose column holds value, on a Qt connection
// (so inside a transaction the caller holds on it). False with *error
// ("<table>: <the database's text>") when the database refused.
bool DeleteRowsWhereEqual(const QSqlDatabase &connection, const QString &table, const QString &column, const QVariant &value,
                          QString *error);

} // namespace kronivo
