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
#include <tuple>
#include <vector>

namespace kronivo {

class RowStore {
public:
    explicit RowStore(Database &db);

    // Rows of table (every catalogue column, in catalogue order). Each read
    // (table, condition and order) is prepared once per store, its statement
    // text and its columns made then: a store kept for many reads (a build
    // reads the edit log of every employee) saves PostgreSQL the two round
    // trips of preparing and freeing it every time, and every call the
    // building of the text.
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
    // A read of select(): its statement prepared once, and the columns of
    // its rows (name, type, the generated key read-only) that each row
    // takes a copy of and fills.
    struct PreparedRead {
        QSqlQuery query;
        std::vector<MemoryRow::Column> columns;
    };
    // The read of table with the condition and order, prepared on first use;
    // null, with the error, when the table is unknown or the database
    // refused the statement.
    PreparedRead *preparedRead(const QString &table, const QString &where, const QString &orderBy);
    const TableDef *tableDef(const QString &table);
    // "<key> = ? and ..." with the key values of `read` appended to values;
    // false (and the error) when `read` lacks one.
    bool keyConditions(const TableDef &def, const DataRow &read, const QStringList &keyColumns, QString &conditions,
                       QVariantList &values);
    AsRead runAsRead(const QString &statement, const QVariantList &values);

    Database &m_db;
    // By table, condition and order, as the callers write them (looked up
    // without copying them); a map keeps each read in place as it grows.
    std::map<std::tuple<QString, QString, QString>, PreparedRead, std::less<>> m_selects;
    QString m_error;
};

// The columns of the rows one statement answers, laid out once for every
// row it gives: names, types and places. A column asked for as the
// catalogue spells it is found without comparing names without regard to
// case, which a MemoryRow does for each column: the shift model asks each
// weekday row for some thirty columns by name, and a punch reads its
// period's shift every time.
class ReadLayout {
public:
    // The columns of table, named as given; names the table lacks are left
    // out.
    ReadLayout(const QString &table, const QStringList &names);

    int size() const { return int(m_columns.size()); }
    const MemoryRow::Column &column(int index) const { return m_columns.at(size_t(index)); }
    // As MemoryRow::columnIndex: without regard to case, -1 when absent.
    int indexOf(const QString &name) const;

private:
    int scan(const QString &name) const;

    std::vector<MemoryRow::Column> m_columns;
    // By column: the first column whose name equals its own but for case
    // (itself, unless the table spells one name two ways).
    std::vector<int> m_firstOfName;
};

// The values of one answer row of a query, from the column `first`
// onwards, over a layout that outlives it: the names and types are the
// layout's. Read only (every write refused).
class LaidOutRow : public DataRow {
public:
    LaidOutRow(const ReadLayout &layout, const QSqlQuery &query, int first);

    int columnIndex(const QString &name) const override { return m_layout->indexOf(name); }
    int columnCount() const override { return m_layout->size(); }
    QString columnName(int index) const override { return m_layout->column(index).name; }
    ColumnType columnType(int index) const override { return m_layout->column(index).type; }
    QVariant columnValue(int index) const override { return m_values.at(size_t(index)); }
    bool setColumnValue(int, const QVariant &) override { return false; }

private:
    const ReadLayout *m_layout;
    std::vector<QVariant> m_values;
};

// Deletes the rows of table whose column holds value, on a Qt connection
// (so inside a transaction the caller holds on it). False with *error
// ("<table>: <the database's text>") when the database refused.
bool DeleteRowsWhereEqual(const QSqlDatabase &connection, const QString &table, const QString &column, const QVariant &value,
                          QString *error);

} // namespace kronivo
