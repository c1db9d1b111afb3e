#pragma once
// The edit log (HR_EMPTIMEBILLEDITLOG): every change an operator made to a
// time card row, replayed onto the rows when a period is built again.

#include "timeobject/attendance/editlogvalue.h"
#include "timeobject/attendance/timerecord.h"
#include "timeobject/rows/datarow.h"

#include <memory>
#include <optional>
#include <vector>

class TVLMEditLogItem {
public:
    enum Action : quint8 { eaUnspecified = 0, eaInsert = 1, eaEdit = 2, eaCalculated = 3 };

    bool LoadFromDataset(const kronivo::DataRow &row);
    // The key is the database's.
    bool SaveToDataset(kronivo::DataRow &row) const;
    void Assign(const TVLMEditLogItem &source) { *this = source; }

    // Only inserts and edits change the record.
    void ApplyToRecord(TVLMTimeRecord &record) const;
    bool TryApply(TVLMTimeRecord &record) const;
    bool IsOnDate(TDateTime date) const { return zu::datePart(LogicalDate) == zu::datePart(date); }

    void SetFieldname(const QString &name);
    const QString &GetFieldname() const { return m_fieldname; }
    const TFieldNameToClassField &FieldClass() const { return m_fieldClass; }

    int PK = 0;
    int UserID = 0;
    int EmpID = 0;
    TDateTime LogicalDate = zu::kEmptyDateTime;
    quint8 EditAction = eaEdit;
    QVariant Oldvalue;
    QVariant Newvalue;
    TDateTime EditTime = zu::kEmptyDateTime;

private:
    QString valueText(const QVariant &value) const;

    QString m_fieldname;
    TFieldNameToClassField m_fieldClass;
};

class TVLMEditLogList {
public:
    TVLMEditLogItem &Add();
    int Count() const { return int(m_items.size()); }
    TVLMEditLogItem &GetItem(int index) const { return *m_items.at(size_t(index)); }
    void Clear() { m_items.clear(); }
    // Drops the items of one work date; how many went.
    int RemoveOfDate(TDateTime logicalDate);
    // Replay order: by EditTime, then by key, so changes logged within the
    // same millisecond replay in the order they were written.
    void SortForReplay();
    // The items of the record's work date, in list order; the first failure
    // stops the walk with false.
    bool ApplyToRecord(TVLMTimeRecord *record) const;

private:
    std::vector<std::unique_ptr<TVLMEditLogItem>> m_items;
};
