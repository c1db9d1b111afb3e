#pragma once
// The edit log (HR_EMPTIMEBILLEDITLOG): every change an operator made to a
// time card row, replayed onto the rows when a period is built again.

#include "timeobject/datarow.h"
#include "timeobject/timerecord.h"

#include <memory>
#include <optional>
#include <vector>

namespace kronivo {

// The text that stands for NULL in Oldvalue/Newvalue.
QString editLogNullText();
// NULL "ค่าว่าง"; a date-time "yyyymmdd,hhnnss"; an integer its decimal
// text; a float the shortest text that reads back the same (2.17, not
// 2.1699999999999999). A double is taken for a date-time when dateTime is set.
QString editLogValueText(const QVariant &value, bool dateTime = false);
// "yyyymmdd,hhnnss" back to a time; nullopt for NULL or an impossible
// date or time. A part that is no number counts as 0.
std::optional<TDateTime> parseEditLogDateTime(const QVariant &value);

} // namespace kronivo

// The kind of a time card column, and the period of an In/Out column.
class TFieldNameToClassField {
public:
    enum Kind {
        fkNone = 0, fkWorkingFlag = 1, fkSpecWorkFlag = 2, fkIn = 3, fkOut = 4,
        fkTotalWorkTime = 5, fkTotalRegularTime = 6, fkTotalOpTime = 7, fkTotalOT = 8, fkIsOTAccept = 9,
    };
    void SetFieldName(const QString &name);
    Kind GetKind() const { return m_kind; }
    int GetPeriodIndex() const { return m_periodIndex; }

private:
    Kind m_kind = fkNone;
    int m_periodIndex = -1;
};

class TVLMEditLogItem {
public:
    enum Action : quint8 { eaUnspecified = 0, eaInsert = 1, eaEdit = 2, eaCalculated = 3 };

    bool LoadFromDataset(const kronivo::TDataRow &row);
    // The key is the database's.
    bool SaveToDataset(kronivo::TDataRow &row) const;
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
    // Replay order: by EditTime, then by key, so changes logged within the
    // same millisecond replay in the order they were written.
    void SortForReplay();
    // The items of the record's work date, in list order; the first failure
    // stops the walk with false.
    bool ApplyToRecord(TVLMTimeRecord *record) const;

private:
    std::vector<std::unique_ptr<TVLMEditLogItem>> m_items;
};
