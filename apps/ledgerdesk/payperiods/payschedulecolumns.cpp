/*
 * Exposes a pay-period list to the grid through column ids: reads and writes map each id to one
 * field of the period at that row, and data() paints marked rows. The list is not owned;
 * SetPayScheduleList only keeps the pointer and tells the grid its data changed.
 */
#include "ledgerdesk/payperiods/payschedulecolumns.h"

TVLMPayScheduleColumns::TVLMPayScheduleColumns(QObject *parent)
    : TVLMcxListDatasource(parent)
{}

QColor TVLMPayScheduleColumns::ColorFromBgr(int bgr)
{
    // The low byte is red, the next green, the third blue: 0x123456 gives red 0x56, green 0x34,
    // blue 0x12.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void TVLMPayScheduleColumns::SetPayScheduleList(TVLMPayScheduleList *list)
{
    m_periods = list;
    DataChanged();
}

int TVLMPayScheduleColumns::GetRecordCount() const
{
    return m_periods ? m_periods->Count() : 0;
}

QVariant TVLMPayScheduleColumns::GetRecordValue(int record, int columnId) const
{
    // No list, or a row outside it, gives an empty value, which also keeps data() from painting
    // that row.
    if (!m_periods || record < 0 || record >= m_periods->Count())
        return {};
    const TVLMPayScheduleItem &period = m_periods->GetItem(record);
    switch (columnId) {
    case ciSelected: return period.Selected;
    case ciScheduleNo: return period.ScheduleNo;
    case ciMonthOf: return period.MonthOf;
    case ciYearOf: return period.YearOf;
    case ciPaymentDate: return period.PaymentDate;
    case ciBeginDate: return period.GetBeginDate();
    case ciEndDate: return period.GetEndDate();
    default: return {};
    }
}

void TVLMPayScheduleColumns::SetRecordValue(int record, int columnId, const QVariant &value)
{
    if (!m_periods || record < 0 || record >= m_periods->Count())
        return;
    TVLMPayScheduleItem &period = m_periods->GetItem(record);
    switch (columnId) {
    // Only the mark emits markEdited; edits of the other columns are written silently.
    case ciSelected:
        period.Selected = value.toInt();
        emit markEdited();
        break;
    case ciScheduleNo: period.ScheduleNo = value.toInt(); break;
    case ciMonthOf: period.MonthOf = value.toInt(); break;
    case ciYearOf: period.YearOf = value.toInt(); break;
    case ciPaymentDate: period.SetPaymentDate(value.toDouble()); break;
    // Dates are written into the period's span, not into the item itself.
    case ciBeginDate: period.Period().SetBeginDate(value.toDouble()); break;
    case ciEndDate: period.Period().SetEndDate(value.toDouble()); break;
    default: break;
    }
}

QVariant TVLMPayScheduleColumns::data(const QModelIndex &index, int role) const
{
    // Only rows whose mark is exactly 1 get the background, and only once a mark colour was set.
    if (role == Qt::BackgroundRole && index.isValid() && m_markColor.isValid()
        && GetRecordValue(index.row(), ciSelected).toInt() == 1)
        return m_markColor;
    return TVLMcxListDatasource::data(index, role);
}
