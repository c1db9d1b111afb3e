#pragma once
// One row of a table as the attendance model reads and writes it: columns
// found by name without regard to case, values in the suite's own types
// (TDateTime as a double for date-time columns, a null QVariant for NULL).
// The model's row classes depend on this interface only, so the same code
// serves rows read by a query, rows of a dataset and rows built in tests.

#include "dataset/schema/schemacatalogue.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>
#include <vector>

namespace kronivo {

class DataRow {
public:
    virtual ~DataRow() = default;

    // Index of the column, compared without regard to case; -1 when absent.
    virtual int columnIndex(const QString &name) const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int index) const = 0;
    virtual ColumnType columnType(int index) const = 0;
    virtual QVariant columnValue(int index) const = 0;
    // False when the column refuses the write (read-only, generated key).
    virtual bool setColumnValue(int index, const QVariant &value) = 0;

    // Edit state of a live row; a plain row is always writable.
    virtual bool isEditing() const { return true; }
    virtual void edit() {}
    virtual void post() {}
};

// A row held in memory, in column order.
class MemoryRow : public DataRow {
public:
    struct Column {
        QString name;
        ColumnType type = ColumnType::Integer;
        QVariant value;
        bool readOnly = false;
    };

    MemoryRow() = default;
    explicit MemoryRow(std::vector<Column> columns)
        : m_columns(std::move(columns))
    {}

    // Adds a column (or replaces the value of an existing one).
    MemoryRow &set(const QString &name, ColumnType type, const QVariant &value, bool readOnly = false);

    int columnIndex(const QString &name) const override;
    int columnCount() const override { return int(m_columns.size()); }
    QString columnName(int index) const override { return m_columns.at(size_t(index)).name; }
    ColumnType columnType(int index) const override { return m_columns.at(size_t(index)).type; }
    QVariant columnValue(int index) const override { return m_columns.at(size_t(index)).value; }
    bool setColumnValue(int index, const QVariant &value) override;

    bool isEditing() const override { return m_editing; }
    void edit() override { m_editing = true; }
    void post() override
    {
        m_editing = false;
        ++m_postCount;
    }
    // A row that must be put into edit before writes, like a live dataset row.
    void setRequiresEdit(bool needsEdit) { m_editing = !needsEdit; }
    int postCount() const { return m_postCount; }

private:
    std::vector<Column> m_columns;
    bool m_editing = true;
    int m_postCount = 0;
};

using MemoryRows = std::vector<MemoryRow>;

// Null-safe reads by column name: a missing column or NULL gives the
// default. Numbers are read by value, whatever type the driver reported
// (an integer flag may arrive as a bool, a 64-bit number or text).
bool rowHasColumn(const DataRow &row, const QString &name);
bool rowIsNull(const DataRow &row, const QString &name); // true when missing too
qint64 readInteger(const DataRow &row, const QString &name, qint64 fallback = 0);
double readFloat(const DataRow &row, const QString &name, double fallback = 0.0);
// Non-zero numbers are true; so are the texts "true" and "1".
bool readFlag(const DataRow &row, const QString &name, bool fallback = false);
TDateTime readDateTime(const DataRow &row, const QString &name, TDateTime fallback = zu::kEmptyDateTime);
QString readText(const DataRow &row, const QString &name, const QString &fallback = QString());
// The same by the column's place (its columnIndex, -1 for a missing
// column), for a reader that looks each column up once.
bool rowIsNullAt(const DataRow &row, int index);
qint64 readIntegerAt(const DataRow &row, int index, qint64 fallback = 0);
TDateTime readDateTimeAt(const DataRow &row, int index, TDateTime fallback = zu::kEmptyDateTime);

// Value conversions shared by the readers above and the live bindings.
// nullopt when the value is NULL or unreadable.
std::optional<TDateTime> variantToDateTime(const QVariant &value);
std::optional<double> variantToNumber(const QVariant &value);

// Writes by column name; false when the column is missing or refuses.
bool writeValue(DataRow &row, const QString &name, const QVariant &value);
bool writeFlag(DataRow &row, const QString &name, bool value); // 1 or 0
bool writeDateTime(DataRow &row, const QString &name, TDateTime value);
bool writeNull(DataRow &row, const QString &name);

} // namespace kronivo
