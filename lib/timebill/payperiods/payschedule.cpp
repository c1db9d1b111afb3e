/*
 * Reads and writes pay-period rows and builds a type's periods for a year. GeneratePaySchedules
 * walks the type's day rules month by month. Each period takes its payment date from its pay rule,
 * its end from its end rule, and its begin from the day after the previous rule's end. Periods are
 * numbered on from First. Items are held by shared pointer, so CopySelected makes a second list
 * over the same objects rather than copies of them.
 */
#include "timebill/payperiods/payschedule.h"

#include <QtCore/QDate>

using namespace kronivo;

bool TVLMPayScheduleItem::LoadFromDataset(const DataRow &row)
{
    // Without both date columns the row is refused before any field changes; every other column
    // falls back to the item's current value when absent.
    if (!rowHasColumn(row, QStringLiteral("BeginDate")) || !rowHasColumn(row, QStringLiteral("EndDate")))
        return false;
    PK_PayRLMScheduleID = int(readInteger(row, QStringLiteral("PK_PayRLMScheduleID"), PK_PayRLMScheduleID));
    ScheduleNo = int(readInteger(row, QStringLiteral("ScheduleNo"), ScheduleNo));
    PaymentDate = readDateTime(row, QStringLiteral("PaymentDate"), PaymentDate);
    PaymentSchTypeID = int(readInteger(row, QStringLiteral("PaymentSchTypeID"), PaymentSchTypeID));
    IsEndTask = readFlag(row, QStringLiteral("IsEndTask"), IsEndTask);
    MonthOf = int(readInteger(row, QStringLiteral("MonthOf"), MonthOf));
    YearOf = int(readInteger(row, QStringLiteral("YearOf"), YearOf));
    IsEndMonth = readFlag(row, QStringLiteral("IsEndMonth"), IsEndMonth);
    IsCalSS = readFlag(row, QStringLiteral("IsCalSS"), IsCalSS);
    DayOf = int(readInteger(row, QStringLiteral("DayOf"), DayOf));
    m_period.SetBeginDate(readDateTime(row, QStringLiteral("BeginDate"), 0));
    m_period.SetEndDate(readDateTime(row, QStringLiteral("EndDate"), 0));
    return true;
}

bool TVLMPayScheduleItem::SaveToDataset(DataRow &row) const
{
    // The key is not written, since a new row gets it from the insert; Selected is not written
    // either.
    writeValue(row, QStringLiteral("ScheduleNo"), ScheduleNo);
    writeDateTime(row, QStringLiteral("PaymentDate"), PaymentDate);
    writeValue(row, QStringLiteral("PaymentSchTypeID"), PaymentSchTypeID);
    writeFlag(row, QStringLiteral("IsEndTask"), IsEndTask);
    writeValue(row, QStringLiteral("DayOf"), DayOf);
    writeValue(row, QStringLiteral("MonthOf"), MonthOf);
    writeValue(row, QStringLiteral("YearOf"), YearOf);
    writeFlag(row, QStringLiteral("IsEndMonth"), IsEndMonth);
    writeFlag(row, QStringLiteral("IsCalSS"), IsCalSS);
    writeDateTime(row, QStringLiteral("BeginDate"), GetBeginDate());
    writeDateTime(row, QStringLiteral("EndDate"), GetEndDate());
    return true;
}

void TVLMPayScheduleItem::SetPaymentDate(TDateTime date)
{
    PaymentDate = date;
    // Set together so that DayOf always matches the stored payment date.
    DayOf = WeekdayOf(date);
}

int TVLMPayScheduleItem::WeekdayOf(TDateTime paymentDate)
{
    // QDate's dayOfWeek gives 1 for Monday through 7 for Sunday.
    return paymentDate == zu::kEmptyDateTime ? 0 : zu::toQDate(paymentDate).dayOfWeek();
}

TVLMPayScheduleList::Item TVLMPayScheduleList::AddNew()
{
    m_items.push_back(std::make_shared<TVLMPayScheduleItem>());
    return m_items.back();
}

namespace {
int ceilDiv(int a, int b)
{
    // Rounds up for positive values: ceilDiv(5, 4) is 2, so period 5 of a weekly type lies in
    // month 2.
    return (a + b - 1) / b;
}
} // namespace

bool TVLMPayScheduleList::GeneratePaySchedules(const TVLMScheduleTypeItem *type, int year, int first, int last)
{
    if (!type)
        return false;
    Clear();
    m_type = type;
    if (year > 0)
        Year = year;
    const int rules = TVLMScheduleTypeItem::RuleCount(type->SchType);
    if (rules == 0)
        return true;
    // A zero or negative bound replaces both bounds. The table is indexed by SchType, which a
    // non-zero RuleCount has already limited to 0..2.
    if (first <= 0 || last <= 0) {
        // A weekly type's 52 periods take thirteen months of four.
        constexpr int kWholeYear[] = {12, 24, 52};
        first = 1;
        last = kWholeYear[type->SchType];
    }
    First = first;
    Last = last;
    // Position of period first within its month: a weekly type (4 rules) with first 6 starts at
    // rule 1 of month 2; later months start at rule 0.
    const int startRule = (first - 1) % rules;
    NextScheduleNo = first;
    const int firstMonth = ceilDiv(first, rules);
    const int lastMonth = ceilDiv(last, rules);
    const TVLMSchDayDefList &list = type->Rules();
    if (list.Count() == 0)
        return true;
    const int lastItem = list.Count() - 1;

    for (int month = firstMonth; month <= lastMonth; ++month) {
        for (int i = (month == firstMonth ? startRule : 0); i <= lastItem; ++i) {
            const TVLMSchDayDefItem &item = list.GetItem(i);
            const auto payment = item.GetPayDayDef().TryGetDate(month, Year, true);
            const auto end = item.GetEndDayDef().TryGetDate(month, Year, false);
            // The begin comes from the end rule just before this one. For the first rule, that is
            // the last rule's end in the previous month, so a monthly type ending on day 31 begins
            // each period on the 1st.
            const auto previousEnd = i == 0 ? list.GetItem(lastItem).GetEndDayDef().TryGetDate(month - 1, Year, false)
                                            : list.GetItem(i - 1).GetEndDayDef().TryGetDate(month, Year, false);
            if (!payment || !end || !previousEnd)
                return false;
            Item period = AddNew();
            period->ScheduleNo = NextScheduleNo++;
            period->SetPaymentDate(*payment);
            period->Period().SetBeginDate(*previousEnd + 1);
            period->Period().SetEndDate(*end);
            period->PaymentSchTypeID = type->PK_SCHTypeID;
            period->MonthOf = month;
            period->YearOf = Year;
        }
    }
    return true;
}

bool TVLMPayScheduleList::CopySelected(const TVLMPayScheduleList *source, bool flag)
{
    if (!source)
        return false;
    Clear();
    // Items are shared, not copied, so editing one shows in both lists. With flag false, every
    // item whose mark is anything other than 1 is taken.
    for (const Item &item : source->m_items)
        if ((item->Selected == 1) == flag)
            m_items.push_back(item);
    return true;
}

bool TVLMPayScheduleList::HasSelected() const
{
    for (const Item &item : m_items)
        if (item->Selected == 1)
            return true;
    return false;
}
