/*
 * Gives every day record its shared behaviour on top of the span set. It covers copying totals and
 * header fields, the nesting update counter, bulk period operations and turning set times into
 * punches. It also lets the in-memory record load itself from a row. Assign copies the header
 * fields first and then lets the span set copy the periods.
 */
#include "timeobject/attendance/timerecord.h"

#include "timeobject/values/timeunits.h"

using namespace kronivo;

void TVLMTimeRecordSummary::Assign(TVLMTimeRecordSummary &source)
{
    if (&source == this)
        return;
    // Each total is copied value to value through Assign on the time value.
    AssignRegular(source.GetRegular());
    AssignOT(source.GetOT());
    AssignWork(source.GetWork());
    AssignOp(source.GetOp());
}

TVLMTimeRecord::TVLMTimeRecord()
{
    SetFixedCount(true);
}

void TVLMTimeRecord::BeginUpdate()
{
    // Only counts; subclasses act when the count reaches 1 or 0.
    ++m_updateCount;
}

void TVLMTimeRecord::EndUpdate()
{
    // An unmatched EndUpdate keeps the count at 0 instead of going negative.
    if (m_updateCount > 0)
        --m_updateCount;
}

void TVLMTimeRecord::Assign(const TVLMTimeSpanSet &source)
{
    // Only a day record supplies keys, flags and totals. Any other span set, and self-assignment,
    // contributes only through the base Assign.
    auto *record = dynamic_cast<const TVLMTimeRecord *>(&source);
    if (record && record != this) {
        // Needed because GetWorkDate and GetSummary are non-const.
        auto &from = const_cast<TVLMTimeRecord &>(*record);
        SetPK(from.GetPK());
        SetEmpID(from.GetEmpID());
        SetIsValid(from.GetIsValid());
        GetWorkDate().Assign(from.GetWorkDate());
        SetWorkingFlag(from.GetWorkingFlag());
        SetSpecWorkFlag(from.GetSpecWorkFlag());
        GetSummary().Assign(from.GetSummary());
        SetIsOTAccept(from.GetIsOTAccept());
    }
    // Called last, so the periods are copied after the header fields.
    TVLMTimeSpanSet::Assign(source);
}

void TVLMTimeRecord::ClearAllPeriods()
{
    // Empties each period; the number of periods is unchanged.
    for (int i = 0; i < GetCount(); ++i)
        GetPeriod(i).Clear();
}

void TVLMTimeRecord::AssignPeriods(const TVLMTimeSpanSet &set, int start, int mode, int n)
{
    // With n < 0 every span is taken; n = 3 copies three of five spans, and n = 10 copies all
    // five. With start 4, three spans and six periods, span 2 needs period 6, so one empty span is
    // appended first.
    const int count = n < 0 ? set.GetCount() : std::min(n, set.GetCount());
    for (int i = 0; i < count; ++i) {
        while (GetCount() <= start + i)
            AppendEmptySpan();
        GetPeriod(start + i).AssignSpan(*set.GetSpan(i), mode);
    }
}

void TVLMTimeRecord::AppendTimeLogs(TVLMTimeLogRecords &list, const QString &deviceCode) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const TVLMTimeSpan &period = GetPeriod(i);
        // Start is visited before Stop, and empty values are skipped, so a period with only an In
        // gives one punch.
        for (const TVLMTimeValue *value : {&period.Start(), &period.Stop()}) {
            if (value->IsEmpty())
                continue;
            // StoredFlag takes the same code because In and Out are 0 and 1 in both PunchInOut and
            // PunchStored.
            const int inOut = value == &period.Start() ? TVLMTimeLogRecord::ioIn : TVLMTimeLogRecord::ioOut;
            TVLMTimeLogRecord &punch = list.AddNew();
            punch.SetEmpDeviceCode(deviceCode);
            // PK and SourceID stay at their defaults of 0.
            punch.SetWorkTime(value->GetTime());
            punch.SetInOutFlag(inOut);
            punch.SetStoredFlag(inOut);
            punch.SetProcessed(false);
            punch.SetCancelled(false);
        }
    }
}

TVLMTimeMemRecord::TVLMTimeMemRecord()
{
    SetSpanCount(kPeriods);
}

bool TVLMTimeMemRecord::LoadFromDataset(const DataRow &row)
{
    // The span set reads its own columns before the record's fields.
    TVLMTimeSpanSet::LoadFromDataset(row);
    m_empId = int(readInteger(row, QStringLiteral("EMPID"), 0));
    m_pk = int(readInteger(row, QStringLiteral("PK_EMPTIMEBILLID"), 0));
    m_workingFlag = int(readInteger(row, QStringLiteral("WorkingFlag"), 0));
    m_specWorkFlag = int(readInteger(row, QStringLiteral("SpecWorkFlag"), 0));
    m_isValid = readFlag(row, QStringLiteral("IsValid"), false);
    m_isOTAccept = readFlag(row, QStringLiteral("IsOTAccept"), false);
    // A NULL work date clears the value instead of reading a default date.
    if (rowIsNull(row, QStringLiteral("WorkDate")))
        m_workDate.Clear();
    else
        m_workDate.SetTime(readDateTime(row, QStringLiteral("WorkDate")));
    // The columns hold hours, handed over with tuHours; a NULL total reads as 0.
    m_summary.GetWork().SetInUnit(tuHours, readFloat(row, QStringLiteral("TotalWorkTime"), 0));
    m_summary.GetRegular().SetInUnit(tuHours, readFloat(row, QStringLiteral("TotalRegularTime"), 0));
    m_summary.GetOT().SetInUnit(tuHours, readFloat(row, QStringLiteral("TotalOT"), 0));
    m_summary.GetOp().SetInUnit(tuHours, readFloat(row, QStringLiteral("TotalOpTime"), 0));
    // Returns true even when columns are missing.
    return true;
}
