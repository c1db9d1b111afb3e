/*
 * Registers the period-summary line and moves its identity, names and amounts between the line and
 * a dataset row. Loading reads the line's own fields and then the base amounts, and saving writes
 * them in the same order. PK is read from PK_EMPATTNSUMID but is not written. Finish is the last
 * step of summing and rounds only the hours.
 */
#include "timebill/engine/sumtimebillitem.h"

#include "dataset/objects/dbutils.h"
#include "timeobject/values/timeunits.h"
#include "zu/objects/zuclassbuilder.h"

namespace {
// The stored type id is a 7-bit code.
constexpr int kStoredTypeMask = 0x7f;
} // namespace

const ClassInfo &TVLMSumTimeBillItem::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMSumTimeBillItem>(QStringLiteral("TVLMSumTimeBillItem"),
                                                                   TVLMSummaryBaseItem::staticClass())
                                     .property(QStringLiteral("PK"), &TVLMSumTimeBillItem::PK)
                                     .property(QStringLiteral("EmpID"), &TVLMSumTimeBillItem::EmpID)
                                     .property(QStringLiteral("isEffective"), &TVLMSumTimeBillItem::isEffective)
                                     .property(QStringLiteral("ScheduleID"), &TVLMSumTimeBillItem::ScheduleID)
                                     .property(QStringLiteral("ATTNTypeID"), &TVLMSumTimeBillItem::GetATTNTypeID,
                                               &TVLMSumTimeBillItem::SetATTNTypeID)
                                     .property(QStringLiteral("Description"), &TVLMSumTimeBillItem::Description)
                                     .property(QStringLiteral("DescriptionEN"), &TVLMSumTimeBillItem::DescriptionEN)
                                     .build();
    return cls;
}

void TVLMSumTimeBillItem::Finish()
{
    // With four digits, a summed 7.49999999 hours is kept as 7.5.
    SetAmountHour(kronivo::RoundToDigits(GetAmountHour(), kSummaryHourDigits));
}

void TVLMSumTimeBillItem::LoadFromDataset(TDataSet &dataSet)
{
    PK = GetFieldAsInteger(FindField(dataSet, QStringLiteral("PK_EMPATTNSUMID")), 0);
    // Goes through SetATTNTypeID, which keeps only the low eight bits, so 300 becomes 44.
    SetATTNTypeID(GetFieldAsInteger(FindField(dataSet, QStringLiteral("ATTNTypeID")), 0));
    EmpID = GetFieldAsInteger(FindField(dataSet, QStringLiteral("EmpID")), 0);
    isEffective = GetFieldAsBoolean(FindField(dataSet, QStringLiteral("isEffective")), false);
    ScheduleID = GetFieldAsInteger(FindField(dataSet, QStringLiteral("ScheduleID")), 0);
    // The description fields are read only when their column exists, so a dataset without them
    // keeps the texts the line already holds.
    if (const TField *field = FindField(dataSet, QStringLiteral("Description")))
        Description = GetFieldAsString(field);
    if (const TField *field = FindField(dataSet, QStringLiteral("DescriptionEN")))
        DescriptionEN = GetFieldAsString(field);
    TVLMSummaryBaseItem::LoadFromDataset(dataSet);
}

void TVLMSumTimeBillItem::SaveToDataset(TDataSet &dataSet)
{
    // Only the low seven bits are written, so an id of 133 is stored as 5.
    SetFieldAsInteger(FindField(dataSet, QStringLiteral("ATTNTypeID")), GetATTNTypeID() & kStoredTypeMask);
    SetFieldAsInteger(FindField(dataSet, QStringLiteral("EmpID")), EmpID);
    SetFieldAsInteger(FindField(dataSet, QStringLiteral("ScheduleID")), ScheduleID);
    if (TField *field = FindField(dataSet, QStringLiteral("Description")))
        field->setAsString(Description);
    if (TField *field = FindField(dataSet, QStringLiteral("DescriptionEN")))
        field->setAsString(DescriptionEN);
    SetFieldAsBoolean(FindField(dataSet, QStringLiteral("isEffective")), isEffective);
    TVLMSummaryBaseItem::SaveToDataset(dataSet);
}
