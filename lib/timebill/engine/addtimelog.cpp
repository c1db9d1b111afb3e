// The single-punch routine of the engine.

#include "timebill/engine/timebillmain.h"

#include "dataset/writes/transaction.h"
#include "timebill/engine/internal/parallelbuild.h"
#include "timebill/engine/internal/periodstore.h"
#include "timebill/punches/punchconversion.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/values/timeunits.h"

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

// The moments of a work date's punches: its logical day by the shift
// when there is one, else the calendar day.
Span dayWindow(const ShiftPlan *shift, Ms workDate)
{
    return shift ? Span{shift->logicalStart(workDate), shift->logicalStop(workDate)} : Span{workDate, workDate + kMsPerDay};
}

// Whether the period holds the date, as the period of a date is found
// (its stored bounds may carry a time of day).
bool holdsDate(const PayPeriod &period, Ms date)
{
    return period.beginDate < date + kMsPerDay && period.endDate >= date;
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
    int shiftPeriod = 0; // whose shift work.shift is (0: the current shift)
    Ms workDate = dateOf(punch.workTime);
    if (hasEmployee) {
        if (!m_store->findPeriodOfDate(employee.paymentTypeId, punch.workTime, work.period, &hasPeriod))
            return failed(m_store->errorString());
        shiftPeriod = hasPeriod ? work.period.id : 0;
        if (!m_store->loadShiftPlan(employee, shiftPeriod, work.shift, &hasShift))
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
        // The shift in hand is the period's own unless the work date moved
        // the punch into another period: the copy read, or the current
        // shift, which a copy made now equals.
        bool snapshot = false;
        if (!m_store->ensureShiftSnapshot(employee, work.period, &snapshot))
            return failed(m_store->errorString());
        if (shiftPeriod != work.period.id) {
            if (!m_store->loadShiftPlan(employee, work.period.id, work.shift, &snapshot))
                return failed(m_store->errorString());
            shiftPeriod = work.period.id;
            workDate = work.shift.workDate(punch.workTime);
        }
    }

    // The day's punches decide whether this one comes too close to the last.
    result.punchDay = fromMs(workDate);
    std::vector<Punch> day;
    const Span window = dayWindow(hasShift ? &work.shift : nullptr, workDate);
    if (!m_store->loadPunches(punch.deviceCode, window.start, window.stop, day))
        return failed(m_store->errorString());
    // A terminal shows the day by the shift of the period holding it: the
    // shift in hand, unless the work date left the period whose shift was
    // read (the day is then read again by its own).
    const bool dayByItsPeriodsShift = !hasEmployee
                                      || (hasPeriod ? shiftPeriod == work.period.id && holdsDate(work.period, workDate)
                                                    : shiftPeriod == 0);
    const auto handBackDay = [&](std::vector<Punch> shown) {
        if (!dayByItsPeriodsShift && !loadDayAsShown(employee, punch.deviceCode, workDate, shown))
            return false;
        result.dayPunches = std::move(shown);
        return true;
    };
    ChangedCards changed;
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
        if (!handBackDay(std::move(day)))
            return failed(m_store->errorString());
        result.storedFlag = PunchStored::Duplicate;
        result.answer = false;
        return result; // nothing written; the transaction rolls back
    }

    if (!canPlace) {
        if (alreadyStored) {
            if (!handBackDay(std::move(day)))
                return failed(m_store->errorString());
            result.storedFlag = punch.storedFlag;
            result.answer = false; // no time card can take it
            return result;
        }
        if (!processToTimebill)
            punch.storedFlag = punch.inOutFlag == PunchInOut::Automatic ? automaticStoredFlag(previous)
                                                                        : storedAs(punch.inOutFlag);
        if (!m_store->punches().insert(punch, record.GetSource(), record.GetSourceID()))
            return failed(m_store->errorString());
        // Stored only, as asked, the punch is stored as a whole; one that was
        // to be placed but found no card is not (the answer is false), and
        // what follows a stored punch does not run for it.
        if (!processToTimebill && (!punchStored(result.workDate, changed) || !followChangedCards(changed, nullptr)))
            return failed(m_error);
        // Placed among the day's punches as read: by its moment, after those
        // of the same moment (its key is the newest).
        day.insert(std::upper_bound(day.begin(), day.end(), punch,
                                    [](const Punch &a, const Punch &b) { return a.workTime < b.workTime; }),
                   punch);
        if (!handBackDay(std::move(day)))
            return failed(m_store->errorString());
        m_store->finishAll();
        if (!tx.commit())
            return failed(tx.errorString());
        result.storedFlag = punch.storedFlag;
        result.answer = !processToTimebill;
        return result;
    }

    // Shown as it was read should the day's spacing refuse the punch.
    std::vector<Punch> dayAsRead = day;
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
        if (!handBackDay(std::move(dayAsRead)))
            return failed(m_store->errorString());
        result.storedFlag = PunchStored::Duplicate;
        result.answer = true;
        result.workDate = fromMs(workDate);
        return result;
    }
    for (DayCard &c : work.cards)
        if (c.workDate != workDate && c.pk == 0)
            finishDay(work, c);
    std::vector<DayCard> written = cardsToWrite(work.cards, workDate);
    if (!m_store->cards().saveKeyless(written) || !m_store->punches().saveMarks(work.punches)
        || !m_store->leaveAmounts().save(work.leave))
        return failed(m_store->errorString());
    // The summary comes last, over the cards as they stand once the
    // caller's step changed what it changes.
    if (!punchStored(fromMs(workDate), changed) || !followChangedCards(changed, &work))
        return failed(m_error);
    work.summary = summarizeCards(work.cards, work.leave, work.shift);
    if (!m_store->summaries().replace(employee.id, work.period.id, work.summary))
        return failed(m_store->errorString());
    if (!handBackDay(std::move(work.punches)))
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

bool TdmBasicTimeBillMain::punchStored(TDateTime, ChangedCards &)
{
    return true;
}

bool TdmBasicTimeBillMain::loadDayAsShown(const Employee &employee, const QString &deviceCode, Ms workDate,
                                          std::vector<Punch> &day)
{
    PayPeriod period;
    ShiftPlan shift;
    bool hasPeriod = false, hasShift = false;
    day.clear();
    if (!m_store->findPeriodOfDate(employee.paymentTypeId, workDate, period, &hasPeriod)
        || !m_store->loadShiftPlan(employee, hasPeriod ? period.id : 0, shift, &hasShift))
        return false;
    const Span window = dayWindow(hasShift ? &shift : nullptr, workDate);
    return m_store->loadPunches(deviceCode, window.start, window.stop, day);
}

bool TdmBasicTimeBillMain::followChangedCards(const ChangedCards &changed, PeriodWork *placed)
{
    if (changed.workDates.empty())
        return true;
    Employee employee;
    if (placed && placed->employee.id == changed.empId) {
        employee = placed->employee;
    } else {
        bool found = false;
        if (!m_store->loadEmployee(changed.empId, employee, &found))
            return fail(m_store->errorString());
        if (!found)
            return true;
        placed = nullptr;
    }
    if (employee.paymentTypeId <= 0)
        return true; // no pay periods, no summaries
    std::vector<Ms> dates;
    for (const Ms date : changed.workDates)
        dates.push_back(dateOf(date));
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    for (auto first = dates.begin(); first != dates.end();) {
        PayPeriod period;
        bool inPeriod = false;
        if (!m_store->findPeriodOfDate(employee.paymentTypeId, *first, period, &inPeriod))
            return fail(m_store->errorString());
        if (!inPeriod) {
            ++first;
            continue;
        }
        const auto last = std::find_if(first, dates.end(), [&](Ms date) { return !holdsDate(period, date); });
        if (placed && placed->period.id == period.id) {
            // The summary is made next from these cards: they are taken as stored.
            std::vector<DayCard> stored;
            if (!m_store->loadCards(employee.id, *first, *(last - 1), stored))
                return fail(m_store->errorString());
            for (DayCard &card : stored) {
                const auto held = std::find_if(placed->cards.begin(), placed->cards.end(),
                                               [&](const DayCard &c) { return c.workDate == card.workDate; });
                if (held != placed->cards.end() && std::binary_search(first, last, card.workDate))
                    *held = std::move(card);
            }
        } else if (!summarizeStoredPeriod(employee, period)) {
            return false;
        }
        first = last;
    }
    return true;
}

bool TdmBasicTimeBillMain::summarizeStoredPeriod(const Employee &employee, const PayPeriod &period)
{
    {
        // A period built without its summary keeps none: its build makes it.
        QSqlQuery stored = m_db.query(EmployeePeriodSummaryQuery(), {employee.id, period.id});
        if (!stored.isActive())
            return fail(m_db.errorString());
        if (!stored.next())
            return true;
    }
    PeriodWork work;
    bool hasShift = false;
    if (!m_store->loadShiftPlan(employee, period.id, work.shift, &hasShift))
        return fail(m_store->errorString());
    if (!hasShift)
        return true; // nothing to summarise by
    if (!m_store->loadCards(employee.id, period.beginDate, period.endDate, work.cards)
        || !m_store->loadLeave(employee.id, period.beginDate, period.endDate, work.leave))
        return fail(m_store->errorString());
    return m_store->summaries().replace(employee.id, period.id, summarizeCards(work.cards, work.leave, work.shift))
           || fail(m_store->errorString());
}
