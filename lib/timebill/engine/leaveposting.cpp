#include "timebill/engine/timebillmain.h"

#include "timebill/engine/internal/leavehours.h"
#include "timebill/engine/internal/periodbuild.h"
#include "timebill/engine/internal/periodstore.h"

#include <QtCore/QScopeGuard>

#include <algorithm>
#include <map>

using namespace kronivo;
using namespace kronivo::engine;

bool TdmBasicTimeBillMain::CalcLeaveAmount(TVLMLeaveTime &leave)
{
    leave.LeaveAmount = 0;
    leave.LeaveAmountDay = 0;
    Employee employee;
    bool found = false;
    if (!m_store->employees().byId(leave.EmpID, employee, &found))
        return fail(m_store->errorString());
    if (!found)
        return true;
    const Ms date = toMs(zu::datePart(leave.LeaveDate));
    PayPeriod period;
    bool inPeriod = false;
    if (employee.paymentTypeId > 0 && !m_store->periods().ofDate(employee.paymentTypeId, date, period, &inPeriod))
        return fail(m_store->errorString());
    ShiftPlan shift;
    bool hasShift = false;
    if (!(inPeriod ? m_store->loadShiftPlan(employee, period.id, shift, &hasShift)
                   : m_store->loadCurrentShift(employee, shift, &hasShift)))
        return fail(m_store->errorString());
    LeaveTypes types;
    if (!hasShift)
        return true;
    if (!leaveTypes(types))
        return false;

    Leave posted;
    posted.empId = leave.EmpID;
    posted.leaveTypeId = leave.LeaveTypeID;
    posted.leaveDate = date;
    posted.periodType = leave.LeavePeriodType;
    posted.calcType = leave.LeaveCalcType;
    if (leave.LeavePeriodType == lpTimeRange) {
        posted.beginTime = toMs(zu::timePart(leave.LeaveBeginTime));
        posted.endTime = toMs(zu::timePart(leave.LeaveEndTime));
    }
    calcLeaveAmount(posted, types, shift);
    leave.LeaveAmount = posted.amount;
    leave.LeaveAmountDay = posted.amountDay;
    return true;
}

void TdmBasicTimeBillMain::RebuildCardForLeave(const PeriodWork &work, DayCard &card, const TVLMEditLogList *log,
                                               bool importBeforeStart) const
{
    const bool beforeStart = work.employee.startDate != kNoTime && dateOf(work.employee.startDate) > card.workDate;
    replayPlacedDay(work, card, log, !beforeStart || importBeforeStart);
}

bool TdmBasicTimeBillMain::RebuildStoredDaysForLeave(int empId, const std::vector<Ms> &days, bool importBeforeStart)
{
    m_error.clear();
    Employee employee;
    bool found = false;
    if (!m_store->employees().byId(empId, employee, &found))
        return fail(m_store->errorString());
    if (!found || employee.paymentTypeId <= 0)
        return true; // no pay periods, no cards
    std::map<int, std::pair<PayPeriod, std::vector<Ms>>> byPeriod;
    for (const Ms day : days) {
        PayPeriod period;
        bool inPeriod = false;
        if (!m_store->periods().ofDate(employee.paymentTypeId, dateOf(day), period, &inPeriod))
            return fail(m_store->errorString());
        if (inPeriod) {
            byPeriod[period.id].first = period;
            byPeriod[period.id].second.push_back(dateOf(day));
        }
    }
    ++m_updateCounter;
    const auto lower = qScopeGuard([this] { --m_updateCounter; });
    for (const auto &[id, periodDays] : byPeriod) {
        const auto &[period, dates] = periodDays;
        PeriodStore::Transaction tx(*m_store);
        if (!tx.isActive() || !tx.lockEmployee(empId))
            return fail(tx.errorString());
        qint64 built = 0;
        if (!m_store->cards().count(empId, period.beginDate, period.endDate, built))
            return fail(m_store->errorString());
        if (built == 0)
            continue; // a period never built is built with its leave as it stands
        PeriodWork work;
        work.employee = employee;
        work.period = period;
        TVLMEditLogList log;
        if (!loadWork(work, log))
            return false;
        computeLeaveAmounts(work);
        std::vector<DayCard> changed;
        for (DayCard &card : work.cards) {
            if (std::find(dates.begin(), dates.end(), card.workDate) == dates.end())
                continue;
            RebuildCardForLeave(work, card, &log, importBeforeStart);
            changed.push_back(card);
        }
        work.summary = summarizeCards(work.cards, work.leave, work.shift);
        if (!m_store->cards().saveKeyless(changed) || !m_store->summaries().replace(empId, period.id, work.summary))
            return fail(m_store->errorString());
        if (!tx.commit())
            return fail(tx.errorString());
    }
    return true;
}
