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
    bool remove(const QString &table, const QString &where, const QVariantList &values);

    // What a write that compares with the row as read found.
    enum class AsRead {
        Written,          // the row met, the changed columns written (or nothing to write)
        ChangedMeanwhile, // another user changed a column this write changes, or deleted the row
        Failed,           // the database refused; errorString() says why
    };
    // Writes the columns of `changed` whose values differ from `read` (both
    // hold the key columns, as read), only while the stored row still holds
    // those columns' values as read: a column only another user changed
    // keeps that user's value, one this save changes too refuses the save.
    AsRead updateAsRead(const QString &table, const DataRow &read, const DataRow &changed, const QStringList &keyColumns);
    // Deletes the row `read` names by its key columns, only while every
    // column it holds is as read.
    AsRead removeAsRead(const QString &table, const DataRow &read, const QStringList &keyColumns);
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
    // "<key> = ? and ..." with the key values of `read` appended to values;
    // false (and the error) when `read` lacks one.
    bool keyConditions(const TableDef &def, const DataRow &read, const QStringList &keyColumns, QString &conditions,
                       QVariantList &values);
    AsRead runAsRead(const QString &statement, const QVariantList &values);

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
