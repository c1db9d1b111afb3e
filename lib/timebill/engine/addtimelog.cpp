// The single-punch routine of the engine.

#include "timebill/engine/timebillmain.h"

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

namespace kronivo::engine {

// What storing one punch found so far, handed from step to step of addTimeLog.
struct StoringPunch {
    // How the punch ends: refused (nothing written, the transaction rolls
    // back), stored without a card, or placed in its work date's card.
    enum class Path { Refused, Stored, Placed };

    StoringPunch(const TVLMTimeLogRecord &record, int dupSeconds, bool processToTimebill, bool refeed)
        : record(record)
        , dupSeconds(dupSeconds)
        , processToTimebill(processToTimebill)
        , refeed(refeed)
        , punch(newPunchOf(record))
        , workDate(dateOf(punch.workTime))
    {
        result.inOutFlag = punchInOutOf(record.GetInOutFlag());
        result.storedFlag = punchStoredOf(record.GetStoredFlag());
        result.workDate = zu::datePart(record.GetWorkTime());
        result.punchDay = result.workDate;
    }

    // The work date the answer gives: the shift's for a punch that was to
    // be placed, else the punch's own date.
    TDateTime answeredWorkDate() const { return answersShiftDay ? fromMs(workDate) : result.workDate; }

    const TVLMTimeLogRecord &record;
    const int dupSeconds;
    const bool processToTimebill;
    const bool refeed;
    Punch punch;
    // The employee, the period holding the work date and the shift in hand;
    // once the punch is placed, the whole period around its day.
    PeriodWork work;
    bool hasEmployee = false, hasPeriod = false, hasShift = false;
    int shiftPeriod = 0; // whose shift work.shift is (0: the current shift)
    Ms workDate;         // the punch's date, then its work date by the shift
    bool canPlace = false;
    std::vector<Punch> day;          // the day's punches as read, then with the punch
    std::vector<Punch> dayAsRead;    // shown should the day's spacing refuse the punch
    const Punch *previous = nullptr; // in day, before the punch joins it
    bool alreadyStored = false;      // fed again and found stored
    bool dayByItsPeriodsShift = true;
    Path path = Path::Refused;
    // The answer's, given once the punch is committed or refused.
    PunchStored storedFlag = PunchStored::NoDecision;
    bool answer = false;
    bool answersShiftDay = false;
    AddTimeLogResult result;
};

} // namespace kronivo::engine

AddTimeLogResult TdmBasicTimeBillMain::addTimeLog(const TVLMTimeLogRecord &record, int dupSeconds, bool processToTimebill,
                                                  bool refeed)
{
    StoringPunch s(record, dupSeconds, processToTimebill, refeed);
    if (record.GetProcessed() || record.GetCancelled()) {
        s.result.answer = true; // nothing left to do
        return s.result;
    }
    ++m_updateCounter;
    const auto lower = qScopeGuard([this] { --m_updateCounter; });
    if (!findPunchEmployee(s))
        return punchFailed(s);
    // One transaction, committed once at the end; a refused punch's rolls back.
    PeriodStore::Transaction tx(*m_store);
    const bool begun = tx.isActive() && (!s.hasEmployee || tx.lockEmployee(s.work.employee.id));
    const bool done = (begun || fail(tx.errorString())) && findPunchPeriod(s) && readPunchDay(s) && placePunch(s)
                      && makePunchCards(s) && runPunchStored(s) && summarizePunchPeriod(s) && handBackPunchDay(s)
                      && (s.path == StoringPunch::Path::Refused || tx.commit() || fail(tx.errorString()));
    return done ? punchAnswer(s) : punchFailed(s);
}

bool TdmBasicTimeBillMain::findPunchEmployee(StoringPunch &s)
{
    return m_store->employees().byDevice(s.punch.deviceCode, s.work.employee, &s.hasEmployee) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::findPunchPeriod(StoringPunch &s)
{
    // The work date by the period's own shift: the snapshot of the period
    // holding the punch's date, or the current shift before one exists.
    PeriodWork &work = s.work;
    if (s.hasEmployee) {
        if (!m_store->periods().ofDate(work.employee.paymentTypeId, s.punch.workTime, work.period, &s.hasPeriod))
            return fail(m_store->errorString());
        s.shiftPeriod = s.hasPeriod ? work.period.id : 0;
        if (!m_store->loadShiftPlan(work.employee, s.shiftPeriod, work.shift, &s.hasShift))
            return fail(m_store->errorString());
        if (s.hasShift) {
            s.workDate = work.shift.workDate(s.punch.workTime);
            if ((!s.hasPeriod || s.workDate < work.period.beginDate || s.workDate > work.period.endDate)
                && !m_store->periods().ofDate(work.employee.paymentTypeId, s.workDate, work.period, &s.hasPeriod))
                return fail(m_store->errorString());
        }
    }
    s.canPlace = s.processToTimebill && s.hasEmployee && s.hasShift && s.hasPeriod;
    if (!s.canPlace)
        return true;
    // The shift in hand is the period's own when its copy was read above.
    // A copy made just now is read back: it holds the current shift as
    // stored when it was made, which may be newer than the one read above.
    bool snapshot = false, made = false;
    if (!m_store->ensureShiftSnapshot(work.employee, work.period, &snapshot, &made))
        return fail(m_store->errorString());
    if (s.shiftPeriod != work.period.id || made) {
        if (!m_store->loadShiftPlan(work.employee, work.period.id, work.shift, &snapshot))
            return fail(m_store->errorString());
        s.shiftPeriod = work.period.id;
        s.workDate = work.shift.workDate(s.punch.workTime);
    }
    return true;
}

bool TdmBasicTimeBillMain::readPunchDay(StoringPunch &s)
{
    // The day's punches decide whether this one comes too close to the last.
    s.result.punchDay = fromMs(s.workDate);
    const Span window = dayWindow(s.hasShift ? &s.work.shift : nullptr, s.workDate);
    if (!m_store->punches().load(s.punch.deviceCode, window.start, window.stop, s.day))
        return fail(m_store->errorString());
    // A terminal shows the day by the shift of the period holding it: the
    // shift in hand, unless the work date left the period whose shift was
    // read (the day is then read again by its own).
    s.dayByItsPeriodsShift = !s.hasEmployee
                             || (s.hasPeriod ? s.shiftPeriod == s.work.period.id && holdsDate(s.work.period, s.workDate)
                                             : s.shiftPeriod == 0);
    // A punch fed again is placed as it is stored: neither written a
    // second time nor refused as too close to itself.
    const auto storedRow = std::find_if(s.day.begin(), s.day.end(), [&](const Punch &p) {
        return s.refeed && s.record.GetPK() > 0 && p.pk == s.record.GetPK() && p.workTime == s.punch.workTime;
    });
    s.alreadyStored = storedRow != s.day.end();
    if (s.alreadyStored)
        s.punch = *storedRow;
    s.previous = lastPunchBefore(s.day, s.punch);
    if (s.previous && comesTooClose(s.punch, *s.previous, s.dupSeconds)) {
        s.storedFlag = PunchStored::Duplicate; // nothing written
    } else if (!s.canPlace && s.alreadyStored) {
        s.storedFlag = s.punch.storedFlag; // no time card can take it
    } else {
        s.path = s.canPlace ? StoringPunch::Path::Placed : StoringPunch::Path::Stored;
        s.answersShiftDay = s.canPlace;
    }
    return true;
}

bool TdmBasicTimeBillMain::placePunch(StoringPunch &s)
{
    const auto byMoment = [](const Punch &a, const Punch &b) { return a.workTime < b.workTime; };
    if (s.path == StoringPunch::Path::Stored) {
        if (!s.processToTimebill)
            s.punch.storedFlag = s.punch.inOutFlag == PunchInOut::Automatic ? automaticStoredFlag(s.previous)
                                                                            : storedAs(s.punch.inOutFlag);
        if (!m_store->punches().insert(s.punch, s.record.GetSource(), s.record.GetSourceID()))
            return fail(m_store->errorString());
        // Stored only, as asked, the punch is stored as a whole; one that was
        // to be placed but found no card is not (the answer is false).
        s.storedFlag = s.punch.storedFlag;
        s.answer = !s.processToTimebill;
        // Placed among the day's punches as read: by its moment, after those
        // of the same moment (its key is the newest).
        s.day.insert(std::upper_bound(s.day.begin(), s.day.end(), s.punch, byMoment), s.punch);
    } else if (s.path == StoringPunch::Path::Placed) {
        s.dayAsRead = s.day;
        if (!s.alreadyStored) {
            if (!m_store->punches().insert(s.punch, s.record.GetSource(), s.record.GetSourceID()))
                return fail(m_store->errorString());
            s.day.push_back(s.punch);
        }
        std::stable_sort(s.day.begin(), s.day.end(), byMoment);
    }
    s.previous = nullptr; // the day may have moved
    return true;
}

bool TdmBasicTimeBillMain::makePunchCards(StoringPunch &s)
{
    if (s.path != StoringPunch::Path::Placed)
        return true;
    // The rest of the period around the day; its shift is the one just
    // loaded, and of its punches only the day's take part.
    PeriodWork &work = s.work;
    TVLMEditLogList log;
    LeaveTypes types;
    QString error;
    if (!leaveTypes(types))
        return false;
    if (!loadPeriodRows(*m_store, work, log, Now(), types, true, false, &error))
        return fail(error);
    work.punches = std::move(s.day);
    createMissingCards(work);
    computeLeaveAmounts(work);
    const auto card = std::find_if(work.cards.begin(), work.cards.end(),
                                   [&](const DayCard &c) { return c.workDate == s.workDate; });
    if (card == work.cards.end())
        return fail(QStringLiteral("No time card for %1").arg(zu::toQDate(fromMs(s.workDate)).toString(Qt::ISODate)));
    const PlacingResult placed = rebuildDay(work, *card, s.punch.pk);
    if (!isDecided(placed.storedFlag) || placed.bookmarkRefused) {
        // The day's spacing refused this very punch: it is not taken, and
        // nothing of the day changes.
        s.path = StoringPunch::Path::Refused;
        s.day = std::move(s.dayAsRead);
        s.storedFlag = PunchStored::Duplicate;
        s.answer = true;
        return true;
    }
    s.storedFlag = placed.storedFlag;
    s.answer = true;
    for (DayCard &c : work.cards)
        if (c.workDate != s.workDate && c.pk == 0)
            finishDay(work, c);
    const std::vector<DayCard> written = cardsToWrite(work.cards, s.workDate);
    return (m_store->cards().saveKeyless(written) && m_store->punches().saveMarks(work.punches)
            && m_store->leave().saveAmounts(work.leave))
           || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::runPunchStored(StoringPunch &s)
{
    // What follows a stored punch does not run for one refused, nor for one
    // that was to be placed but found no card.
    if (s.path == StoringPunch::Path::Refused || (s.path == StoringPunch::Path::Stored && s.processToTimebill))
        return true;
    ChangedCards changed;
    return punchStored(s.answeredWorkDate(), changed)
           && followChangedCards(changed, s.path == StoringPunch::Path::Placed ? &s.work : nullptr);
}

bool TdmBasicTimeBillMain::summarizePunchPeriod(StoringPunch &s)
{
    // The summary comes last, over the cards as they stand once the
    // caller's step changed what it changes.
    if (s.path != StoringPunch::Path::Placed)
        return true;
    PeriodWork &work = s.work;
    work.summary = summarizeCards(work.cards, work.leave, work.shift);
    return m_store->summaries().replace(work.employee.id, work.period.id, work.summary) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::handBackPunchDay(StoringPunch &s)
{
    std::vector<Punch> &shown = s.path == StoringPunch::Path::Placed ? s.work.punches : s.day;
    if (!s.dayByItsPeriodsShift && !loadDayAsShown(s.work.employee, s.punch.deviceCode, s.workDate, shown))
        return fail(m_store->errorString());
    s.result.dayPunches = std::move(shown);
    return true;
}

AddTimeLogResult TdmBasicTimeBillMain::punchAnswer(StoringPunch &s) const
{
    AddTimeLogResult &result = s.result;
    result.storedFlag = s.storedFlag;
    result.answer = s.answer;
    result.workDate = s.answeredWorkDate();
    if (s.path == StoringPunch::Path::Placed && s.punch.inOutFlag == PunchInOut::Automatic)
        result.inOutFlag = inOutOf(s.storedFlag);
    return std::move(result);
}

AddTimeLogResult TdmBasicTimeBillMain::punchFailed(StoringPunch &s) const
{
    AddTimeLogResult &result = s.result;
    result.answer = false;
    result.error = m_error;
    result.errorKind = m_db.failureKind();
    return std::move(result);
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
    if (!m_store->periods().ofDate(employee.paymentTypeId, workDate, period, &hasPeriod)
        || !m_store->loadShiftPlan(employee, hasPeriod ? period.id : 0, shift, &hasShift))
        return false;
    const Span window = dayWindow(hasShift ? &shift : nullptr, workDate);
    return m_store->punches().load(deviceCode, window.start, window.stop, day);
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
        if (!m_store->employees().byId(changed.empId, employee, &found))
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
        if (!m_store->periods().ofDate(employee.paymentTypeId, *first, period, &inPeriod))
            return fail(m_store->errorString());
        if (!inPeriod) {
            ++first;
            continue;
        }
        const auto last = std::find_if(first, dates.end(), [&](Ms date) { return !holdsDate(period, date); });
        if (placed && placed->period.id == period.id) {
            // The summary is made next from these cards: they are taken as stored.
            std::vector<DayCard> stored;
            if (!m_store->cards().load(employee.id, *first, *(last - 1), stored))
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
    if (!m_store->cards().load(employee.id, period.beginDate, period.endDate, work.cards)
        || !m_store->leave().load(employee.id, period.beginDate, period.endDate, work.leave))
        return fail(m_store->errorString());
    return m_store->summaries().replace(employee.id, period.id, summarizeCards(work.cards, work.leave, work.shift))
           || fail(m_store->errorString());
}
