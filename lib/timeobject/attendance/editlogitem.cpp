/*
 * Reads an edit-log row into an item, writes it back with both values as text, and replays it onto
 * a time record. The field name is parsed once into a TFieldNameToClassField. Its kind picks the
 * part of the record that ApplyToRecord changes. The list owns its items on the heap and is put in
 * replay order by SortForReplay. Its ApplyToRecord then walks the items for one record's work date
 * and stops at the first item that throws.
 */
#include "timeobject/attendance/editlogitem.h"

#include "timeobject/values/timeunits.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <algorithm>
#include <exception>

using namespace kronivo;

// Keeps the parsed field kind in step with the name; setting m_fieldname any other way would leave
// ApplyToRecord and valueText working from a stale kind.
void TVLMEditLogItem::SetFieldname(const QString &name)
{
    m_fieldname = name;
    m_fieldClass.SetFieldName(name);
}

bool TVLMEditLogItem::LoadFromDataset(const DataRow &row)
{
    PK = int(readInteger(row, QStringLiteral("PK_EMPTIMEBILLEDITLOGID"), 0));
    EditTime = readDateTime(row, QStringLiteral("EditTime"), zu::kEmptyDateTime);
    EmpID = int(readInteger(row, QStringLiteral("EmpID"), 0));
    SetFieldname(readText(row, QStringLiteral("Fieldname")));
    LogicalDate = readDateTime(row, QStringLiteral("LogicalDate"), zu::kEmptyDateTime);
    UserID = int(readInteger(row, QStringLiteral("UserID"), 0));
    // Oldvalue and Newvalue are taken raw, with their column's own type; a missing column gives an
    // invalid QVariant, which the text and apply paths both treat as NULL.
    const int newAt = row.columnIndex(QStringLiteral("Newvalue"));
    const int oldAt = row.columnIndex(QStringLiteral("Oldvalue"));
    Newvalue = newAt < 0 ? QVariant() : row.columnValue(newAt);
    Oldvalue = oldAt < 0 ? QVariant() : row.columnValue(oldAt);
    EditAction = quint8(readInteger(row, QStringLiteral("EditAction"), 0));
    return true;
}

QString TVLMEditLogItem::valueText(const QVariant &value) const
{
    const auto kind = m_fieldClass.GetKind();
    // In/Out columns pass dateTime, so a double holding a time prints as yyyyMMdd,HHmmss, the form
    // parseEditLogDateTime reads back; a NULL IsOTAccept is stored as 0 instead of the null text.
    const QString text = editLogValueText(value, kind == TFieldNameToClassField::fkIn || kind == TFieldNameToClassField::fkOut);
    if (kind == TFieldNameToClassField::fkIsOTAccept && text == editLogNullText())
        return QStringLiteral("0");
    return text;
}

bool TVLMEditLogItem::SaveToDataset(DataRow &row) const
{
    writeDateTime(row, QStringLiteral("EditTime"), EditTime);
    writeValue(row, QStringLiteral("EmpID"), EmpID);
    writeValue(row, QStringLiteral("Fieldname"), m_fieldname);
    writeDateTime(row, QStringLiteral("LogicalDate"), LogicalDate);
    writeValue(row, QStringLiteral("UserID"), UserID);
    writeValue(row, QStringLiteral("EditAction"), int(EditAction));
    // Both values are stored as text, so a reloaded item carries strings; In/Out replay still
    // works because parseEditLogDateTime reads through toString.
    writeValue(row, QStringLiteral("Oldvalue"), valueText(Oldvalue));
    writeValue(row, QStringLiteral("Newvalue"), valueText(Newvalue));
    return true;
}

namespace {
// True for a bool true, the string 1 (spaces trimmed) or a number equal to 1; the string true, the
// number 2 and NULL all give false.
bool flagOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QString: return value.toString().trimmed().compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
    default: {
        const auto number = variantToNumber(value);
        return number && *number == 1.0;
    }
    }
}
} // namespace

void TVLMEditLogItem::ApplyToRecord(TVLMTimeRecord &record) const
{
    if (EditAction != eaInsert && EditAction != eaEdit)
        return;
    // A Newvalue that is no number sets the total to 0 hours.
    const auto total = [this](TVLMTimeValue &value) { value.SetInUnit(tuHours, variantToNumber(Newvalue).value_or(0.0)); };
    switch (m_fieldClass.GetKind()) {
    case TFieldNameToClassField::fkWorkingFlag: record.SetWorkingFlag(int(variantToNumber(Newvalue).value_or(0))); break;
    case TFieldNameToClassField::fkSpecWorkFlag: record.SetSpecWorkFlag(int(variantToNumber(Newvalue).value_or(0))); break;
    case TFieldNameToClassField::fkIn:
    case TFieldNameToClassField::fkOut: {
        TVLMTimeSpan &period = record.GetPeriod(m_fieldClass.GetPeriodIndex());
        TVLMTimeValue &value = m_fieldClass.GetKind() == TFieldNameToClassField::fkIn ? period.Start() : period.Stop();
        const auto time = parseEditLogDateTime(Newvalue);
        // An unparsable or negative time clears the start or stop instead of keeping its old
        // value.
        if (time && *time >= 0)
            value.SetTime(*time);
        else
            value.Clear();
        break;
    }
    case TFieldNameToClassField::fkTotalWorkTime: total(record.GetSummary().GetWork()); break;
    case TFieldNameToClassField::fkTotalRegularTime: total(record.GetSummary().GetRegular()); break;
    case TFieldNameToClassField::fkTotalOpTime: total(record.GetSummary().GetOp()); break;
    case TFieldNameToClassField::fkTotalOT: total(record.GetSummary().GetOT()); break;
    case TFieldNameToClassField::fkIsOTAccept: record.SetIsOTAccept(flagOf(Newvalue)); break;
    case TFieldNameToClassField::fkNone: break;
    }
}

bool TVLMEditLogItem::TryApply(TVLMTimeRecord &record) const
{
    try {
        ApplyToRecord(record);
        return true;
    } catch (const std::exception &) {
        return false; // a period index the record does not have
    }
}

TVLMEditLogItem &TVLMEditLogList::Add()
{
    // Items sit behind unique_ptr, so the returned reference stays valid when later Adds grow the
    // vector.
    m_items.push_back(std::make_unique<TVLMEditLogItem>());
    return *m_items.back();
}

int TVLMEditLogList::RemoveOfDate(TDateTime logicalDate)
{
    const TDateTime day = zu::datePart(logicalDate);
    // Days are compared by date part only; the result is the count std::erase_if removed.
    return int(std::erase_if(
        m_items, [day](const std::unique_ptr<TVLMEditLogItem> &item) { return zu::datePart(item->LogicalDate) == day; }));
}

void TVLMEditLogList::SortForReplay()
{
    // stable_sort keeps list order for items equal in both EditTime and PK.
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto &a, const auto &b) {
        if (a->EditTime != b->EditTime)
            return a->EditTime < b->EditTime;
        return a->PK < b->PK;
    });
}

bool TVLMEditLogList::ApplyToRecord(TVLMTimeRecord *record) const
{
    if (!record)
        return false;
    const TDateTime workDate = record->GetWorkDate().GetTime();
    // Items of other dates are skipped; changes made by items before a failing one stay on the
    // record.
    for (const auto &item : m_items)
        if (item->IsOnDate(workDate) && !item->TryApply(*record))
            return false;
    return true;
}
