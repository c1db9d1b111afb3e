// The single-punch routine of the engine.

#include "timebill/engine/timebillmain.h"

#include "dataset/transaction.h"
#include "timebill/engine/internal/parallelbuild.h"
#include "timebill/engine/internal/periodstore.h"
#include "timebill/punchconversion.h"
#include "timeobject/timeunits.h"

#include <algorithm>

#include <QtCore/QScopeGuard>

using namespace kronivo;
using namespace kronivo::engine;

namespace {

// An automatic punch stored without processing is the opposite of the
// employee's previous punch (as the engine placed it, else as punched).
PunchStored automaticStoredFlag(const Punch *previous)
{
    if (!previous)
        return PunchStored::In;
    const PunchStored before = isDecided(previous->storedFlag) ? previous->storedFlag : storedAs(previous->inOutFlag);
    return before == PunchStored::In ? PunchStored::Out : before == PunchStored::Out ? PunchStored::In : PunchStored::Neither;
}

// The employee's last punch of the day at or before `punch`, cancelled ones left out.
const Punch *lastPunchBefore(const std::vector<Punch> &day, const Punch &punch)
{
    const Punch *previous = nullptr;
    for (const Punch &p : day)
        if (!p.cancelled && p.workTime <= punch.workTime && (punch.pk == 0 || p.pk != punch.pk))
            previous = &p;
    return previous;
}

// Whether `punch` follows `previous` within `dupSeconds`, compared on
// seconds to four places as the punches are stored.
bool comesTooClose(const Punch &punch, const Punch &previous, int dupSeconds)
{
    const double gap = RoundToDigits(double(punch.workTime) / 1000.0, 4) - RoundToDigits(double(previous.workTime) / 1000.0, 4);
    return double(dupSeconds) > gap;
}

// Only the rebuilt day and the days made just now differ from what is
// stored: writing the whole period back would cost a new row version a
// card for nothing (their keys are not needed afterwards either).
std::vector<DayCard> cardsToWrite(const std::vector<DayCard> &cards, Ms workDate)
{
    std::vector<DayCard> changed;
    for (const DayCard &c : cards)
        if (c.pk == 0 || c.workDate == workDate)
            changed.push_back(c);
    return changed;
}

} // namespace

AddTimeLogResult TdmBasicTimeBillMain::addTimeLog(const TVLMTimeLogRecord &record, int dupSeconds, bool processToTimebill,
                                                  bool refeed)
{
    AddTimeLogResult result;
    result.inOutFlag = punchInOutOf(record.GetInOutFlag());
    result.storedFlag = punchStoredOf(record.GetStoredFlag());
    result.workDate = zu::datePart(record.GetWorkTime());
    result.punchDay = result.workDate;
    if (record.GetProcessed() || record.GetCancelled()) {
        result.answer = true;
        return result;
    }
    const auto failed = [&](const QString &text) {
        m_error = text;
        result.answer = false;
        result.error = text;
        result.errorKind = m_db.failureKind();
        return result;
    };
    Punch punch = kronivo::newPunchOf(record);

    ++m_updateCounter;
    const auto lower = qScopeGuard([this] { --m_updateCounter; });
    Employee employee;
    bool hasEmployee = false;
    if (!m_store->loadEmployeeByDevice(punch.deviceCode, employee, &hasEmployee))
        return failed(m_store->errorString());

    // No read may hold an old snapshot when the write lock is asked for.
    m_store->finishAll();
    TransactionScope tx(m_db.sql());
    if (!tx.isActive())
        return failed(tx.errorString());
    if (hasEmployee && !m_store->lockEmployee(employee.id))
        return failed(m_store->errorString());

    // The work date by the period's own shift: the snapshot of the period
    // holding the punch's date, or the current shift before one exists.
    PeriodWork work;
    work.employee = employee;
    bool hasPeriod = false, hasShift = false;
    Ms workDate = dateOf(punch.workTime);
    if (hasEmployee) {
        if (!m_store->findPeriodOfDate(employee.paymentTypeId, punch.workTime, work.period, &hasPeriod))
            return failed(m_store->errorString());
        if (!m_store->loadShiftPlan(employee, hasPeriod ? work.period.id : 0, work.shift, &hasShift))
            return failed(m_store->errorString());
        if (hasShift) {
            workDate = work.shift.workDate(punch.workTime);
            if (!hasPeriod || workDate < work.period.beginDate || workDate > work.period.endDate) {
                if (!m_store->findPeriodOfDate(employee.paymentTypeId, workDate, work.period, &hasPeriod))
                    return failed(m_store->errorString());
            }
        }
    }
    const bool canPlace = processToTimebill && hasEmployee && hasShift && hasPeriod;
    if (canPlace) {
        bool snapshot = false;
        if (!m_store->ensureShiftSnapshot(employee, work.period, &snapshot)
            || !m_store->loadShiftPlan(employee, work.period.id, work.shift, &snapshot))
            return failed(m_store->errorString());
        workDate = work.shift.workDate(punch.workTime);
    }

    // The day's punches decide whether this one comes too close to the last.
    result.punchDay = fromMs(workDate);
    std::vector<Punch> day;
    const Ms from = hasShift ? work.shift.logicalStart(workDate) : workDate;
    const Ms to = hasShift ? work.shift.logicalStop(workDate) : workDate + kMsPerDay;
    if (!m_store->loadPunches(punch.deviceCode, from, to, day))
        return failed(m_store->errorString());
    // A punch fed again is placed as it is stored: neither written a
    // second time nor refused as too close to itself.
    const auto storedRow = std::find_if(day.begin(), day.end(), [&](const Punch &p) {
        return refeed && record.GetPK() > 0 && p.pk == record.GetPK() && p.workTime == punch.workTime;
    });
    const bool alreadyStored = storedRow != day.end();
    if (alreadyStored)
        punch = *storedRow;
    const Punch *previous = lastPunchBefore(day, punch);
    if (previous && comesTooClose(punch, *previous, dupSeconds)) {
        result.storedFlag = PunchStored::Duplicate;
        result.answer = false;
        return result; // nothing written; the transaction rolls back
    }

    if (!canPlace) {
        if (alreadyStored) {
            result.storedFlag = punch.storedFlag;
            result.answer = false; // no time card can take it
            return result;
        }
        if (!processToTimebill)
            punch.storedFlag = punch.inOutFlag == PunchInOut::Automatic ? automaticStoredFlag(previous)
                                                                        : storedAs(punch.inOutFlag);
        if (!m_store->punches().insert(punch, record.GetSource(), record.GetSourceID()))
            return failed(m_store->errorString());
        m_store->finishAll();
        if (!tx.commit())
            return failed(tx.errorString());
        result.storedFlag = punch.storedFlag;
        result.answer = !processToTimebill;
        return result;
    }

    if (!alreadyStored) {
        if (!m_store->punches().insert(punch, record.GetSource(), record.GetSourceID()))
            return failed(m_store->errorString());
        day.push_back(punch);
    }
    std::stable_sort(day.begin(), day.end(), [](const Punch &a, const Punch &b) { return a.workTime < b.workTime; });

    // The rest of the period around the day; its shift is the one just
    // loaded, and of its punches only the day's take part.
    TVLMEditLogList log;
    LeaveTypes types;
    QString error;
    if (!leaveTypes(types))
        return failed(m_error);
    if (!loadPeriodRows(*m_store, work, log, Now(), types, true, false, &error))
        return failed(error);
    work.punches = std::move(day);
    createMissingCards(work);
    computeLeaveAmounts(work);
    auto card = std::find_if(work.cards.begin(), work.cards.end(), [&](const DayCard &c) { return c.workDate == workDate; });
    if (card == work.cards.end())
        return failed(QStringLiteral("No time card for %1").arg(zu::toQDate(fromMs(workDate)).toString(Qt::ISODate)));
    const PlacingResult placed = rebuildDay(work, *card, punch.pk);
    if (!isDecided(placed.storedFlag) || placed.bookmarkRefused) {
        // The day's spacing refused this very punch: it is not taken, and
        // nothing of the day changes.
        result.storedFlag = PunchStored::Duplicate;
        result.answer = true;
        result.workDate = fromMs(workDate);
        return result;
    }
    for (DayCard &c : work.cards)
        if (c.workDate != workDate && c.pk == 0)
            finishDay(work, c);
    work.summary = summarizeCards(work.cards, work.leave, work.shift);
    std::vector<DayCard> changed = cardsToWrite(work.cards, workDate);
    if (!m_store->cards().saveKeyless(changed) || !m_store->punches().saveMarks(work.punches)
        || !m_store->leaveAmounts().save(work.leave) || !m_store->summaries().replace(employee.id, work.period.id, work.summary))
        return failed(m_store->errorString());
    m_store->finishAll();
    if (!tx.commit())
        return failed(tx.errorString());
    result.storedFlag = placed.storedFlag;
    if (punch.inOutFlag == PunchInOut::Automatic)
        result.inOutFlag = inOutOf(placed.storedFlag);
    result.workDate = fromMs(workDate);
    result.answer = true;
    return result;
}
