#include "timebill/engine/sumtimebillitem.h"

#include "dataset/dbutils.h"
#include "timebill/engine/summarylist.h"
#include "timebill/engine/timebillsummary.h"
#include "timeobject/timeunits.h"
#include "zu/zuclassbuilder.h"

using namespace kronivo::engine;

namespace {
// The stored type id is a 7-bit code.
constexpr int kStoredTypeMask = 0x7f;
constexpr int kHourDigits = 4;
} // namespace

const TZuClass &TVLMSumTimeBillItem::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMSumTimeBillItem>(QStringLiteral("TVLMSumTimeBillItem"), TVLMSummaryBaseItem::staticClass())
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

TVLMTimeBillSummary *TVLMSumTimeBillItem::Summary() const
{
    return TVLMSummaryList::SummaryOf(*this);
}

const TVLMTimeBillSummary *TVLMSumTimeBillItem::Source() const
{
    const TVLMTimeBillSummary *summary = Summary();
    return summary && summary->EmpShift() ? summary : nullptr;
}

const DayCard &TVLMSumTimeBillItem::WorkRecord() const
{
    Q_ASSERT(Summary());
    return Summary()->WorkRecord();
}

const ShiftPlan &TVLMSumTimeBillItem::EmpShift() const
{
    Q_ASSERT(Summary() && Summary()->EmpShift());
    return *Summary()->EmpShift();
}

const Leave *TVLMSumTimeBillItem::WorkRecordLeave() const
{
    const TVLMTimeBillSummary *summary = Summary();
    return summary ? summary->WorkRecordLeave() : nullptr;
}

const Leave *TVLMSumTimeBillItem::LeaveOf(Ms date) const
{
    const TVLMTimeBillSummary *summary = Summary();
    return summary ? summary->LeaveOf(date) : nullptr;
}

int TVLMSumTimeBillItem::SummaryEmpID() const
{
    const TVLMTimeBillSummary *summary = Summary();
    return summary && summary->GetEmployee() ? summary->GetEmployee()->id : EmpID;
}

qint32 TVLMSumTimeBillItem::SummaryScheduleID() const
{
    const TVLMTimeBillSummary *summary = Summary();
    return summary ? summary->ScheduleID : ScheduleID;
}

void TVLMSumTimeBillItem::Finish()
{
    SetAmountHour(kronivo::RoundToDigits(GetAmountHour(), kHourDigits));
}

void TVLMSumTimeBillItem::LoadFromDataset(TDataSet &dataSet)
{
    PK = GetFieldAsInteger(FindField(dataSet, QStringLiteral("PK_EMPATTNSUMID")), 0);
    SetATTNTypeID(GetFieldAsInteger(FindField(dataSet, QStringLiteral("ATTNTypeID")), 0));
    EmpID = GetFieldAsInteger(FindField(dataSet, QStringLiteral("EmpID")), 0);
    isEffective = GetFieldAsBoolean(FindField(dataSet, QStringLiteral("isEffective")), false);
    ScheduleID = GetFieldAsInteger(FindField(dataSet, QStringLiteral("ScheduleID")), 0);
    if (const TField *field = FindField(dataSet, QStringLiteral("Description")))
        Description = GetFieldAsString(field);
    if (const TField *field = FindField(dataSet, QStringLiteral("DescriptionEN")))
        DescriptionEN = GetFieldAsString(field);
    TVLMSummaryBaseItem::LoadFromDataset(dataSet);
}

void TVLMSumTimeBillItem::SaveToDataset(TDataSet &dataSet)
{
    EmpID = SummaryEmpID();
    ScheduleID = SummaryScheduleID();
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
