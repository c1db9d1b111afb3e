#pragma once
// A time value stored in a column of a row (a time card In/Out with its
// flag column, a work date, a total in hours). Without a bound column it
// behaves as a plain value in memory.

#include "timeobject/rows/virtualfield.h"
#include "timeobject/values/timevalue.h"

class TVLMTimeDBValue : public TVLMTimeValue {
public:
    TVLMTimeDBValue() = default;
    explicit TVLMTimeDBValue(quint8 kind)
        : TVLMTimeValue(kind)
    {}

    // With UseUnit the column holds an amount in Unit (hours for totals),
    // written rounded to four digits; the value itself is in days.
    quint8 Unit = 0;
    bool UseUnit = false;

    void SetDataSet(kronivo::DataRow *row);
    void SetValueFieldName(const QString &name) { m_valueField.SetFieldName(name); }
    void SetFlagFieldName(const QString &name) { m_flagField.SetFieldName(name); }
    const TVLMVirtualField &ValueField() const { return m_valueField; }

    TDateTime GetRawValue() const override;
    void SetRawValue(TDateTime value) override;
    bool IsEmpty() const override;
    void SetFlags(const QString &flags) override;
    QString GetFlags() const override;
    void Clear() override;
    // An amount in the column's own unit is written as it stands.
    void SetInUnit(quint8 unit, double amount) override;

private:
    TVLMVirtualField m_valueField;
    TVLMVirtualField m_flagField;
};
