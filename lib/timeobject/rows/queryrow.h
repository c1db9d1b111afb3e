#pragma once
// The current row of a forward-only query as a DataRow, read-only: the
// values a dataset opened on the same statement would hold in that row
// (cellFromDriver with the dataset's field types), without a buffer of every
// row. For readers that walk millions of rows once.

#include "dataset/connection/database.h"
#include "dataset/rows/field.h"
#include "timeobject/rows/datarow.h"

#include <QtCore/QHash>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <vector>

namespace kronivo {

class QueryRow : public DataRow {
public:
    // query: executed, forward-only, not yet moved to a row; fields: the
    // type of each of its columns (TVLMADODataset::execForwardOnly).
    QueryRow(QSqlQuery query, std::vector<TFieldDef> fields);

    // Moves to the next row; false past the last one (or on a read error).
    bool next();
    bool onRow() const { return m_onRow; }
    // Whether the walk ended on a read error rather than after the last row;
    // error() says which.
    bool failed() const { return !m_onRow && m_query.lastError().isValid(); }
    QString error() const { return sqlErrorMessage(m_query.lastError()); }
    // What runs: its statement and bound values.
    const QSqlQuery &query() const { return m_query; }

    int columnIndex(const QString &name) const override;
    int columnCount() const override { return int(m_fields.size()); }
    QString columnName(int index) const override { return m_fields.at(size_t(index)).name; }
    ColumnType columnType(int index) const override;
    // Null when not on a row.
    QVariant columnValue(int index) const override;
    bool setColumnValue(int, const QVariant &) override { return false; }
    bool isEditing() const override { return false; }

private:
    QSqlQuery m_query;
    std::vector<TFieldDef> m_fields;
    // Callers look the same few names up on every row, each from a string
    // they keep: a name seen before is known by its characters' address
    // without hashing it again (the held copy keeps that address its own).
    struct KnownName {
        QString name;
        int index;
    };
    mutable std::vector<KnownName> m_known;
    mutable QHash<QString, int> m_indexes;
    bool m_onRow = false;
};

} // namespace kronivo
