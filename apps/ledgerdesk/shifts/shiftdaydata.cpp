/*
 * Implements TShiftDayData, which gathers the wizard's choices: the name, allowances, days off,
 * break flags and overtime settings, plus a TEmpShiftDay holding the start time, date offset and
 * periods. GetSummary renders these as text lines. WriteShiftRow fills the shift row, and
 * WriteWeekdayRow fills one row per weekday. SaveToDatabase builds all of these from blank rows
 * and passes them to SaveShift as a new shift. RunningDate gives each time of the day its own
 * date, so a shift that crosses midnight still saves in order.
 */
#include "ledgerdesk/shifts/shiftdaydata.h"
#include "ledgerdesk/shifts/dmempshift.h"

#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/values/timeunits.h"

#include <QtCore/QCoreApplication>

#include <stdexcept>

using namespace kronivo;

namespace {

// Uses the same context as DayName's marked names, so both translate from one table.
QString tr(const char *text)
{
    return QCoreApplication::translate("TShiftDayData", text);
}

TDateTime timeOfDay(TDateTime value)
{
    return zu::timePart(value);
}

QString timeText(TDateTime value)
{
    return zu::toQDateTime(timeOfDay(value)).toString(QStringLiteral("HH:mm"))
           + QCoreApplication::translate("TShiftDayData", " น.");
}

// Times of one working day written in order on consecutive dates: each
// that lies earlier in the day than the one before it moves to the next date.
class RunningDate {
public:
    RunningDate(TDateTime referenceDate, TDateTime start)
        : m_date(referenceDate)
        , m_previous(timeOfDay(start))
    {}
    TDateTime place(TDateTime time)
    {
        const TDateTime tod = timeOfDay(time);
        // The comparison is strict. With a start of 22:00, an In of 22:00 stays on the reference
        // date, and an Out of 06:00 is earlier than 22:00 so it moves one date on. Any later time
        // after 06:00 stays on that date.
        if (m_previous > tod)
            m_date += 1;
        m_previous = tod;
        return zu::snapToMillisecond(m_date + tod);
    }

private:
    TDateTime m_date;
    TDateTime m_previous;
};

} // namespace

TShiftDayData::TShiftDayData()
    : m_day(std::make_unique<TEmpShiftDay>())
{
    // A new data object starts with a one-period day.
    m_day->SetPeriodCount(1);
}

bool TShiftDayData::GetDayOff(int index) const
{
    // Reading out of range throws, while SetDayOff ignores an out-of-range index.
    if (index < 0 || index >= kDays)
        throw std::out_of_range("Error in Class ShiftDayData");
    return m_dayOff[size_t(index)];
}

void TShiftDayData::SetDayOff(int index, bool value)
{
    if (index >= 0 && index < kDays)
        m_dayOff[size_t(index)] = value;
}

bool TShiftDayData::GetHasBreak(int index) const
{
    if (index < 0 || index >= kMaxPeriods)
        throw std::out_of_range("Index out of bound" + std::to_string(index));
    return m_hasBreak[size_t(index)];
}

void TShiftDayData::SetHasBreak(int index, bool value)
{
    if (index >= 0 && index < kMaxPeriods)
        m_hasBreak[size_t(index)] = value;
}

QString TShiftDayData::DayName(int index)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("TShiftDayData", "วันจันทร์"), QT_TRANSLATE_NOOP("TShiftDayData", "วันอังคาร"),
        QT_TRANSLATE_NOOP("TShiftDayData", "วันพุธ"),   QT_TRANSLATE_NOOP("TShiftDayData", "วันพฤหัส"),
        QT_TRANSLATE_NOOP("TShiftDayData", "วันศุกร์"),  QT_TRANSLATE_NOOP("TShiftDayData", "วันเสาร์"),
        QT_TRANSLATE_NOOP("TShiftDayData", "วันอาทิตย์")};
    // Index 0 is Monday and 6 is Sunday; any other index gives an empty string.
    return index >= 0 && index < kDays ? tr(names[index]) : QString();
}

void TShiftDayData::SetPeriodCount(int count)
{
    PeriodCount = count;
    // Sets both counts, so the day holds the periods that PeriodCount reports.
    m_day->SetPeriodCount(count);
}

QString TShiftDayData::GetAutoFlag() const
{
    // Periods dropped after being filled in keep their marks in the day;
    // only those in use count.
    TEmpShiftDay used;
    for (int i = 0; i < PeriodCount && i < m_day->GetCount(); ++i) {
        used.GetPeriod(i).In().SetIsAuto(m_day->GetPeriod(i).In().GetIsAuto());
        used.GetPeriod(i).Out().SetIsAuto(m_day->GetPeriod(i).Out().GetIsAuto());
    }
    return used.GetAutoFlag();
}

void TShiftDayData::GetSummary(QStringList *lines) const
{
    // A null list is left alone and nothing is produced.
    if (!lines)
        return;
    lines->clear();
    *lines << tr("ประเภทพนักงาน : ") + ShiftName;
    QString daysOff = tr("วันหยุด : ");
    for (int i = 0; i < kDays; ++i)
        if (m_dayOff[size_t(i)])
            daysOff += QLatin1Char(' ') + DayName(i);
    *lines << daysOff;
    QString start = tr("เวลาเริ่มต้นวัน : ") + timeText(const_cast<TEmpShiftDay &>(*m_day).GetStartTime()) + tr(" ของ");
    // Any offset other than 0 or -1 leaves the line ending at the connecting word.
    if (m_day->DateOffSet == 0)
        start += tr("วันนี้");
    else if (m_day->DateOffSet == -1)
        start += tr("เมื่อวาน");
    *lines << start;
    *lines << tr("จำนวนช่วง : ") + QString::number(PeriodCount) + tr(" ช่วง");
    // Allowances of zero or less are left out of the summary, as are the two below.
    if (LateTimeAllow > 0)
        *lines << tr("เข้างานสายได้ไม่เกิน : ") + QString::number(LateTimeAllow) + tr(" นาที");
    if (EarlyTimeAllow > 0)
        *lines << tr("ออกงานก่อนได้ไม่เกิน : ") + QString::number(EarlyTimeAllow) + tr(" นาที");
    if (IgnoreTimeMin > 0)
        *lines << tr("ต้องลงเวลาห่างกัน : ") + QString::number(IgnoreTimeMin) + tr(" วินาที");
    *lines << tr("การลงเวลาในแต่ละช่วง : ");
    const QString indent = QStringLiteral("     ");
    for (int i = 0; i < PeriodCount && i < m_day->GetCount(); ++i) {
        const TShiftPeriod &period = m_day->GetPeriod(i);
        *lines << indent + tr("ช่วงที่ ") + QString::number(i + 1) + QStringLiteral(" : ") + timeText(period.In().GetTime())
                      + QStringLiteral(" - ") + timeText(period.Out().GetTime());
        if (period.GetBreakMinCount() > 0)
            *lines << indent + tr("เวลาพักในช่วงที่ ") + QString::number(i + 1) + QStringLiteral(" : ")
                          + timeText(period.BreakTime().GetTime()) + QStringLiteral(" - ")
                          + timeText(period.BreakTime().GetTime() + UnitsToDays(tuMinutes, period.GetBreakMinCount()));
    }
    if (HasOT) {
        // Takes the last period in use, clamped to index 0. With PeriodCount 3 and three periods
        // present, this is period index 2's Out.
        const TDateTime lastOut = m_day->GetPeriod(std::max(0, std::min(PeriodCount, m_day->GetCount()) - 1)).Out().GetTime();
        // With a last Out of 17:00, StartMinOT 30 and StopMinOT 120, the window is 17:30 to 19:30.
        const TDateTime from = timeOfDay(lastOut) + UnitsToDays(tuMinutes, StartMinOT);
        const TDateTime to = from + UnitsToDays(tuMinutes, StopMinOT);
        *lines << tr("เวลาที่คิด OT : ") + timeText(from) + QStringLiteral(" - ") + timeText(to);
        // Any other CalcMode adds no mode line.
        if (CalcMode == 0)
            *lines << tr("การคิดเวลา OT : ") + tr("คิดเวลาทำงาน, OT โดยใช้เวลาเข้า-ออกของกะ");
        else if (CalcMode == 1)
            *lines << tr("การคิดเวลา OT : ") + tr("คิดเวลาทำงาน, OT จากเวลารวม");
    }
}

void TShiftDayData::WriteShiftRow(DataRow &row) const
{
    writeValue(row, QStringLiteral("SHIFTNAME"), ShiftName);
    writeValue(row, QStringLiteral("LateTimeAllow"), LateTimeAllow);
    writeValue(row, QStringLiteral("EarlyTimeAllow"), EarlyTimeAllow);
    // Without overtime the window stays closed, whatever the boxes held.
    writeValue(row, QStringLiteral("StartMinOT"), HasOT ? StartMinOT : 0);
    writeValue(row, QStringLiteral("StopMinOT"), HasOT ? StopMinOT : 0);
    writeValue(row, QStringLiteral("IgnoreTimeMin"), IgnoreTimeMin);
    writeValue(row, QStringLiteral("IsCalcByTotal"), CalcMode);
}

void TShiftDayData::WriteWeekdayRow(DataRow &row, int weekDay) const
{
    const TEmpShiftDay &day = *m_day;
    // weekDay runs from 1 to 7, and GetDayOff throws outside that range.
    const bool dayOff = GetDayOff(weekDay - 1);
    const TDateTime reference = TdmEmpShift::ReferenceDate(day.DateOffSet);
    const TDateTime start = timeOfDay(const_cast<TEmpShiftDay &>(day).GetStartTime());
    writeValue(row, QStringLiteral("WeekDay"), weekDay);
    writeValue(row, QStringLiteral("DateOffSet"), day.DateOffSet);
    writeDateTime(row, QStringLiteral("StartTime"), zu::snapToMillisecond(reference + start));
    writeFlag(row, QStringLiteral("IsNotWorkingDay"), dayOff);
    writeValue(row, QStringLiteral("AutoFlag"), GetAutoFlag());
    // A day off writes only the columns above and leaves the period columns as the row already
    // held them.
    if (dayOff)
        return;
    RunningDate running(reference, start);
    for (int i = 0; i < PeriodCount && i < day.GetCount(); ++i) {
        const TShiftPeriod &period = day.GetPeriod(i);
        const QString n = QString::number(i + 1);
        // Periods whose In column the row does not have are skipped without writing.
        if (!rowHasColumn(row, QStringLiteral("In") + n))
            continue;
        writeValue(row, QStringLiteral("BreakMinCount") + n, period.GetBreakMinCount());
        const auto place = [&](const QString &column, const TShiftTime &time) {
            // An empty time is written as NULL and does not move the running date on.
            if (time.IsEmpty())
                writeNull(row, column);
            else
                writeDateTime(row, column, running.place(time.GetTime()));
        };
        place(QStringLiteral("In") + n, period.In());
        // The break is placed between In and Out in running order, so a break after midnight gets
        // the next date. It is written only when it has minutes.
        if (period.GetBreakMinCount() > 0)
            place(QStringLiteral("BreakTime") + n, period.BreakTime());
        place(QStringLiteral("Out") + n, period.Out());
    }
}

bool TShiftDayData::SaveToDatabase(Database &db, int *shiftId, QString *error) const
{
    RowStore store(db);
    // Starts from blank rows, so columns not written here keep the table's blank values.
    ShiftRows shift{store.blankRow(kronivo::kLiveShiftTable), {}};
    WriteShiftRow(shift.shift);
    for (int weekDay = 1; weekDay <= kDays; ++weekDay) {
        MemoryRow day = store.blankRow(kronivo::kLiveShiftDayTable);
        WriteWeekdayRow(day, weekDay);
        shift.days.push_back(std::move(day));
    }
    // A new shift: nothing was read before it.
    if (!SaveShift(db, {}, shift, error))
        return false;
    // shiftId is set only after a successful save, and a null shiftId is allowed.
    if (shiftId)
        *shiftId = int(readInteger(shift.shift, QStringLiteral("PK_EMPSHIFTID")));
    return true;
}
