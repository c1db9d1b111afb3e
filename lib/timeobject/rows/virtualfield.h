#pragma once
// A binding to a column of a row by name. The column is looked up anew on
// every access, so a row replaced underneath (a reopened query, the next
// row of a cursor) is found again.

#include "timeobject/rows/datarow.h"

#include <vector>

class TVLMVirtualField {
public:
    TVLMVirtualField() = default;
    explicit TVLMVirtualField(const QString &fieldName, kronivo::DataRow *row = nullptr)
        : m_fieldName(fieldName.trimmed())
        , m_row(row)
    {}

    void SetDataSet(kronivo::DataRow *row) { m_row = row; }
    kronivo::DataRow *GetDataSet() const { return m_row; }
    void SetFieldName(const QString &name) { m_fieldName = name.trimmed(); }
    const QString &GetFieldName() const { return m_fieldName; }
    bool NullAsEmpty = true;

    bool IsBound() const;
    bool IsNull() const; // true when missing too
    bool GetAsBoolean() const;
    TDateTime GetAsDateTime() const; // -1 for NULL
    double GetAsFloat() const;
    qint64 GetAsInteger() const;
    QString GetAsString() const;
    QVariant GetAsVariant() const;
    kronivo::ColumnType GetType() const;

    // False when the column is missing or refuses the value (a generated key).
    bool SetAsBoolean(bool value);
    bool SetAsDateTime(TDateTime value);
    bool SetAsFloat(double value);
    bool SetAsInteger(qint64 value);
    bool SetAsString(const QString &value);
    bool ClearField();

private:
    int index() const;

    QString m_fieldName;
    kronivo::DataRow *m_row = nullptr; // not owned
};

class TVLMVirtualFieldList {
public:
    void Add(TVLMVirtualField *field) { m_fields.push_back(field); }
    int Count() const { return int(m_fields.size()); }
    TVLMVirtualField *GetItem(int index) const { return m_fields.at(size_t(index)); }
    void SetDataSet(kronivo::DataRow *row)
    {
        for (TVLMVirtualField *field : m_fields)
            field->SetDataSet(row);
    }

private:
    std::vector<TVLMVirtualField *> m_fields; // not owned
};
