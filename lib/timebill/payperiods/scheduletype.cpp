/*
 * Loads a pay-period type from either of two row layouts and saves it in the newer one. Both
 * loaders rebuild the rule list with one item per period of the month, as RuleCount gives it, and
 * give both rules of each item the row's date kind. Saving writes each item back as the text of a
 * SchDef column.
 */
#include "timebill/payperiods/scheduletype.h"

using namespace kronivo;

int TVLMScheduleTypeItem::RuleCount(int schType)
{
    switch (schType) {
    case schMonthly: return 1;
    case schTwiceMonthly: return 2;
    case schWeekly: return 4;
    default: return 0;
    }
}

namespace {
QString defColumn(int item)
{
    // Rule 1 goes to SchDef1, up to SchDef4.
    return QStringLiteral("SchDef%1").arg(item);
}
} // namespace

bool TVLMScheduleTypeItem::LoadFromDataset(const DataRow &row)
{
    PK_SCHTypeID = int(readInteger(row, QStringLiteral("PK_SCHTypeID"), PK_SCHTypeID));
    SchTypeName = readText(row, QStringLiteral("SchTypeName"), SchTypeName);
    SchTypeDesc = readText(row, QStringLiteral("SchTypeDesc"), SchTypeDesc);
    if (UseSubTypeColumns) {
        // SchSubType counts from 1; a value of 0 becomes 255 as quint8, for which RuleCount gives
        // no rules.
        SchType = quint8(readInteger(row, QStringLiteral("SchSubType")) - 1);
        const qint64 isDateName = readInteger(row, QStringLiteral("IsDateName"), -1);
        // IsDateName 0 means a day of the month (1) and 1 the n-th weekday (0). Anything else, an
        // absent column included, gives -1, which no rule kind matches.
        SchSpecDateType = isDateName == 0 ? 1 : isDateName == 1 ? 0 : -1;
        LoadRulesFromColumns(row);
    } else {
        SchType = quint8(readInteger(row, QStringLiteral("SchType")));
        SchSpecDateType = qint8(readInteger(row, QStringLiteral("SchSpecDateType")));
        LoadRulesFromTexts(row);
    }
    return true;
}

void TVLMScheduleTypeItem::LoadRulesFromTexts(const DataRow &row)
{
    m_rules.Clear();
    for (int i = 1; i <= RuleCount(SchType); ++i) {
        TVLMSchDayDefItem &item = m_rules.Add();
        item.FromText(readText(row, defColumn(i)));
        // Both rules take the row's kind, whatever the text says.
        item.GetPayDayDef().DefType = quint8(SchSpecDateType);
        item.GetEndDayDef().DefType = quint8(SchSpecDateType);
    }
}

void TVLMScheduleTypeItem::LoadRulesFromColumns(const DataRow &row)
{
    m_rules.Clear();
    for (int i = 1; i <= RuleCount(SchType); ++i) {
        // Only the second rule has its own suffixed columns; rules 1, 3 and 4 read the unsuffixed
        // ones.
        const QString suffix = i == 2 ? QStringLiteral("Second") : QString();
        TVLMSchDayDefItem &item = m_rules.Add();
        // The pay and end rules get the same day; a day-of-month rule has no week count.
        for (TVLMDayDef *rule : {&item.GetPayDayDef(), &item.GetEndDayDef()}) {
            rule->DefType = quint8(SchSpecDateType);
            if (SchSpecDateType == TVLMDayDef::defDayOfMonth) {
                rule->Day = int(readInteger(row, QStringLiteral("SchDate") + suffix));
                rule->Weeks = 0;
            } else {
                rule->Day = int(readInteger(row, QStringLiteral("SchDay") + suffix));
                rule->Weeks = int(readInteger(row, QStringLiteral("SchWeeks") + suffix));
            }
        }
        // The older layout stores the opposite sense of the weekend move.
        item.GetPayDayDef().ShiftIfDayOff = readInteger(row, QStringLiteral("ShiftIfDayOff")) == 0 ? 1 : 0;
        item.GetPayDayDef().OffSet = qint8(readInteger(row, QStringLiteral("SchOffSet") + suffix));
        // The end rule never moves off a day off and takes no month offset; only the pay rule
        // reads those columns.
        item.GetEndDayDef().ShiftIfDayOff = 0;
        item.GetEndDayDef().OffSet = 0;
    }
}

bool TVLMScheduleTypeItem::SaveToDataset(DataRow &row) const
{
    writeValue(row, QStringLiteral("SchType"), int(SchType));
    writeValue(row, QStringLiteral("SchTypeName"), SchTypeName);
    writeValue(row, QStringLiteral("SchTypeDesc"), SchTypeDesc);
    writeValue(row, QStringLiteral("SchSpecDateType"), int(SchSpecDateType));
    // All four SchDef columns are cleared first. A type saved with fewer rules, say weekly changed
    // to monthly, leaves no stale SchDef2..4 behind.
    for (int i = 1; i <= kMaxRules; ++i)
        writeNull(row, defColumn(i));
    // Only as many rules as the type uses are written, and no more than the list holds.
    const int count = std::min(RuleCount(SchType), m_rules.Count());
    for (int i = 0; i < count; ++i)
        writeValue(row, defColumn(i + 1), m_rules.GetItem(i).ToColumnText());
    return true;
}
