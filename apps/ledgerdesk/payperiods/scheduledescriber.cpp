/*
 * Builds readable lines for a pay-period type and its day rules. DescribeDayDef writes one rule as
 * either a day of the month or a weekday with its week, each followed by the month the offset
 * points to. DescribeScheduleType replaces the given list with the type's header lines and then,
 * for each described period, its payment rule, its holiday shift and its end rule.
 */
#include "ledgerdesk/payperiods/scheduledescriber.h"
#include "ledgerdesk/payperiods/dayinweek.h"

#include "timebill/payperiods/scheduletype.h"

#include <QtCore/QCoreApplication>

namespace ledgerdesk {

namespace {

// The context lupdate gives tr() calls made in this namespace.
QString tr(const char *text)
{
    return QCoreApplication::translate("ledgerdesk", text);
}

QString monthText(int offset)
{
    // Any negative offset reads as the previous month, 0 as the current month and any positive
    // offset as the next month.
    const QString month = offset < 0 ? tr("เดือนที่แล้ว") : offset == 0 ? tr("เดือนปัจจุบัน") : tr("เดือนถัดไป");
    return tr("ของ ") + month;
}

QString typeText(int schType)
{
    switch (schType) {
    case TVLMScheduleTypeItem::schMonthly: return tr("รายเดือน");
    case TVLMScheduleTypeItem::schTwiceMonthly: return tr("ราย 15 วัน");
    case TVLMScheduleTypeItem::schWeekly: return tr("รายอาทิตย์");
    // A type outside the three known kinds gives an empty text.
    default: return {};
    }
}

} // namespace

QString DescribeDayDef(const TVLMDayDef &rule)
{
    if (rule.DefType == TVLMDayDef::defDayOfMonth)
        return QStringLiteral("   ") + tr("วันที่ : ") + QString::number(rule.Day) + QLatin1Char(' ') + monthText(rule.OffSet);
    // Weeks above 4 read as the last week. For example, Day 25 with OffSet 1 on a date rule gives
    // the day 25 followed by the next-month text.
    const QString week = rule.Weeks > 4 ? tr("สุดท้าย") : tr(" อาทิตย์ที่ ") + QString::number(rule.Weeks);
    return QStringLiteral("   ") + TVLMDayInWeekItem::NameOf(rule.Day) + week + QLatin1Char(' ') + monthText(rule.OffSet);
}

void DescribeScheduleType(const TVLMScheduleTypeItem &type, int periods, QStringList &lines)
{
    lines.clear();
    lines << tr("ชื่องวด : ") + type.SchTypeName;
    lines << tr("รายละเอียด : ") + type.SchTypeDesc;
    lines << tr("ประเภทงวด : ") + typeText(type.SchType);
    lines << tr("กำหนดวันที่แบบ : ") + (type.SchSpecDateType == 0 ? tr("วันในอาทิย์") : tr("วันที่"));
    // Stops at whichever is smaller, the periods asked for or the rules the type holds, so asking
    // for 4 periods of a 2-rule type gives 2 periods.
    for (int n = 1; n <= periods && n <= type.Rules().Count(); ++n) {
        const TVLMSchDayDefItem &item = type.Rules().GetItem(n - 1);
        lines << tr("งวดที่ : ") + QString::number(n);
        lines << tr("วันจ่ายประจำงวด : ");
        lines << DescribeDayDef(item.GetPayDayDef());
        // Only shiftBack reads as shifting in; any other value reads as shifting out.
        lines << QStringLiteral("    ") + tr("การเลื่อนวันถ้าเป็นวันหยุด : ")
                     + (item.GetPayDayDef().ShiftIfDayOff == TVLMDayDef::shiftBack ? tr("เลื่อนเข้า") : tr("เลื่อนออก"));
        lines << tr("วันตัดงวด : ");
        lines << DescribeDayDef(item.GetEndDayDef());
    }
}

} // namespace ledgerdesk
