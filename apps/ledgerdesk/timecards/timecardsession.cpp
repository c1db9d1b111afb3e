/*
 * Keeps one loaded period, or one day across all employees, in m_work, with the cards as loaded in
 * m_loadedCards, the stored log in m_loadedLog and uncommitted log entries in m_pending. Each Set*
 * correction compares the new value with the card, logs old and new through the engine into
 * m_pending, updates the card, recalculates and marks the session dirty. Save and the builds go
 * through the engine and on success call Reload, which reruns Load or LoadDay with the remembered
 * arguments. Failures keep their text in m_error through fail for ErrorString.
 */
#include "ledgerdesk/timecards/timecardsession.h"
#include "ledgerdesk/timecards/buildphasetext.h"

#include "timebill/engine/timebillresetdata.h"
#include "timeobject/stores/employeestore.h"
#include "zu/values/zudatetime.h"

#include <QtSql/QSqlQuery>

using namespace kronivo;
using namespace kronivo::engine;

namespace ledgerdesk {

namespace {
// Every correction made in this session is logged with the edit action code.
constexpr int kEditAction = TVLMEditLogItem::eaEdit;

QVariant timeValue(Ms time)
{
    // kNoTime is logged as a null QVariant rather than as the sentinel number.
    return time == kNoTime ? QVariant() : QVariant(fromMs(time));
}

QString placeField(int place)
{
    // Even places are In and odd places Out, pair place/2+1: place 0 gives "In1", 3 gives "Out2",
    // 4 gives "In3".
    return QStringLiteral("%1%2").arg(place % 2 == 0 ? QStringLiteral("In") : QStringLiteral("Out")).arg(place / 2 + 1);
}
} // namespace

TimeCardSession::TimeCardSession(TdmTimeBillMain &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{}

bool TimeCardSession::fail(const QString &text)
{
    // Returns false so callers can write return fail(...).
    m_error = text;
    return false;
}

void TimeCardSession::changed(int row)
{
    // m_dirty is set to true only here; RevertRow recomputes it from the pending count.
    m_dirty = true;
    emit cardChanged(row);
}

void TimeCardSession::watchPhases(bool on)
{
    // BuildPeriod and ClearAndRebuild switch the watcher off right after their build call, whether
    // it succeeded or not.
    if (on)
        m_engine.SetPhaseWatcher([this](TdmBasicTimeBillMain::BuildPhase phase) { emit progressText(BuildPhaseText(phase)); });
    else
        m_engine.SetPhaseWatcher({});
}

void TimeCardSession::Clear()
{
    // m_day, m_userId and m_importBeforeStart survive; loaded is emitted so views redraw empty.
    m_perDate = false;
    m_rowNames.clear();
    m_rowNamesEN.clear();
    m_work = PeriodWork();
    m_loadedCards.clear();
    m_loadedLog.Clear();
    m_pending.Clear();
    m_loaded = false;
    m_dirty = false;
    m_empId = m_scheduleId = 0;
    emit loaded();
}

bool TimeCardSession::Load(int empId, int scheduleId)
{
    // State is reset before the engine call, so a failed load leaves no pending entries or old
    // cards.
    m_error.clear();
    m_perDate = false;
    m_rowNames.clear();
    m_rowNamesEN.clear();
    m_work = PeriodWork();
    m_loadedLog.Clear();
    m_pending.Clear();
    m_dirty = false;
    m_empId = empId;
    m_scheduleId = scheduleId;
    // Non-positive ids are not an error: Load(0, 5) leaves m_loaded false, sets no error text and
    // returns true; only an engine failure with valid ids returns false.
    m_loaded = empId > 0 && scheduleId > 0 && m_engine.LoadPeriod(empId, scheduleId, m_work, m_loadedLog);
    if (!m_loaded && empId > 0 && scheduleId > 0)
        m_error = m_engine.ErrorString();
    // The view edits the cards as they stand; the log is shown, not replayed.
    m_work.editLog = nullptr;
    // The snapshot RevertRow copies from and SavePeriod compares against, taken after the edit log
    // was detached.
    m_loadedCards = m_work.cards;
    emit loaded();
    return m_loaded || empId <= 0 || scheduleId <= 0;
}

bool TimeCardSession::LoadDay(const QDate &day)
{
    m_error.clear();
    m_work = PeriodWork();
    m_loadedLog.Clear();
    m_pending.Clear();
    m_dirty = false;
    m_empId = m_scheduleId = 0;
    m_rowNames.clear();
    m_rowNamesEN.clear();
    // Set before the query, so Reload returns to LoadDay with m_day.
    m_perDate = true;
    m_day = day;
    const Ms date = toMs(zu::fromQDate(day));
    // Column 0 is the employee id; columns 2 to 4 feed m_rowNames and 5 to 7 m_rowNamesEN through
    // fullName below.
    QSqlQuery employees = Db().query(kronivo::EmployeeChoicesQuery());
    bool ok = employees.isActive();
    if (!ok)
        m_error = Db().errorString();
    while (ok && employees.next()) {
        std::vector<DayCard> cards;
        // One engine read per employee for the single date; the first failure keeps its error and
        // stops the loop.
        ok = m_engine.LoadCards(employees.value(0).toInt(), date, date, cards);
        if (!ok) {
            m_error = m_engine.ErrorString();
            break;
        }
        DayCard card;
        // Only the first card returned for the day is used.
        if (!cards.empty())
            card = cards.front();
        else {
            // Nobody classified the day: no colour, no status, no times.
            card.empId = employees.value(0).toInt();
            card.workDate = date;
            card.isValid = true;
            card.specWorkFlag = kronivo::DayStatus::Unclassified;
        }
        m_work.cards.push_back(card);
        // Parts are joined as "%1 %2  %3", with two spaces before the third.
        const auto fullName = [&employees](int title) {
            return QStringLiteral("%1 %2  %3")
                .arg(employees.value(title).toString(), employees.value(title + 1).toString(),
                     employees.value(title + 2).toString());
        };
        m_rowNames << fullName(2);
        m_rowNamesEN << fullName(5);
    }
    // Called once after the loop, also after a failing break.
    m_engine.FinishReads();
    m_loaded = ok;
    // Partly read rows and names are dropped, so a failed load shows nothing.
    if (!ok) {
        m_work = PeriodWork();
        m_rowNames.clear();
        m_rowNamesEN.clear();
    }
    emit loaded();
    return ok;
}

void TimeCardSession::SetTime(int row, int place, Ms value)
{
    // at() throws std::out_of_range for a row or place outside the cards.
    DayCard &card = m_work.cards.at(size_t(row));
    Slot &slot = card.places.at(size_t(place));
    // An unchanged value logs nothing and leaves the dirty flag as it was.
    if (slot.time == value)
        return;
    // Logged before the slot changes, so slot.time is still the old value.
    m_engine.LogFieldEdit(m_pending, placeField(place), card, true, kEditAction, timeValue(value), timeValue(slot.time),
                          m_userId);
    if (value == kNoTime)
        slot.clear();
    else
        slot.time = value;
    Recalculate(row);
    changed(row);
}

void TimeCardSession::SetWorkingFlag(int row, DayKind value)
{
    DayCard &card = m_work.cards.at(size_t(row));
    if (card.workingFlag == value)
        return;
    m_engine.LogFieldEdit(m_pending, QStringLiteral("WorkingFlag"), card, true, kEditAction, codeOf(value),
                          codeOf(card.workingFlag), m_userId);
    card.workingFlag = value;
    Recalculate(row);
    changed(row);
}

void TimeCardSession::SetStatus(int row, DayStatus value, std::optional<DayStatus> shown)
{
    DayCard &card = m_work.cards.at(size_t(row));
    // Nothing is logged only when both the card and shown already equal value; card Working, shown
    // Absence and value Working still logs Absence as the old value.
    const DayStatus before = shown.value_or(card.specWorkFlag);
    if (card.specWorkFlag == value && before == value)
        return;
    m_engine.LogFieldEdit(m_pending, QStringLiteral("SpecWorkFlag"), card, true, kEditAction, codeOf(value), codeOf(before),
                          m_userId);
    card.specWorkFlag = value;
    // Unlike the other setters, no recalculation follows.
    changed(row);
}

void TimeCardSession::SetOTAccept(int row, bool value)
{
    DayCard &card = m_work.cards.at(size_t(row));
    if (card.isOTAccept == value)
        return;
    // The bool is logged as 1 or 0, the text editLogValueDisplay reads for IsOTAccept.
    m_engine.LogFieldEdit(m_pending, QStringLiteral("IsOTAccept"), card, true, kEditAction, value ? 1 : 0,
                          card.isOTAccept ? 1 : 0, m_userId);
    card.isOTAccept = value;
    Recalculate(row);
    changed(row);
}

void TimeCardSession::ClearTimes(int row)
{
    // Goes through SetTime, so each filled slot logs its own entry and recalculates; empty slots
    // log nothing.
    for (int place = 0; place < DayCard::kPlaces; ++place)
        if (m_work.cards.at(size_t(row)).places.at(size_t(place)).filled())
            SetTime(row, place, kNoTime);
}

void TimeCardSession::Recalculate(int row)
{
    // Emits but does not mark the session dirty.
    m_engine.RecalculateCard(m_work, m_work.cards.at(size_t(row)));
    emit cardChanged(row);
}

void TimeCardSession::RevertRow(int row)
{
    // Rows outside the cards or beyond the loaded snapshot are ignored.
    if (row < 0 || row >= RowCount() || size_t(row) >= m_loadedCards.size())
        return;
    DayCard &card = m_work.cards.at(size_t(row));
    // The day's pending entries go by date, then the card is restored; m_dirty stays true while
    // other days still have pending entries.
    m_pending.RemoveOfDate(fromMs(card.workDate));
    card = m_loadedCards.at(size_t(row));
    m_dirty = m_pending.Count() > 0;
    emit cardChanged(row);
}

int TimeCardSession::RowOf(Ms workDate) const
{
    // Compares with dateOf(workDate), so any moment within the day finds its row.
    for (int row = 0; row < RowCount(); ++row)
        if (m_work.cards.at(size_t(row)).workDate == dateOf(workDate))
            return row;
    return -1;
}

bool TimeCardSession::ReloadEditLog()
{
    // Nothing loaded counts as success with nothing read.
    if (!m_loaded)
        return true;
    TVLMEditLogList log;
    if (!m_engine.LoadEditLog(m_work.employee.id, m_work.period.beginDate, m_work.period.endDate, log))
        return fail(m_engine.ErrorString());
    // Only the stored log is replaced; m_pending is untouched.
    m_loadedLog = std::move(log);
    return true;
}

bool TimeCardSession::ReloadLeave()
{
    if (!m_loaded)
        return true;
    std::vector<Leave> leave;
    if (!m_engine.LoadLeave(m_work.employee.id, m_work.period.beginDate, m_work.period.endDate, leave))
        return fail(m_engine.ErrorString());
    m_work.leave = std::move(leave);
    // Leave amounts are worked out again on m_work; the cards themselves are not recalculated
    // here.
    m_engine.ComputeLeaveAmounts(m_work);
    return true;
}

bool TimeCardSession::Save(TdmBasicTimeBillMain::SaveDays days)
{
    // Per-date rows are never saved.
    if (!m_loaded || m_perDate)
        return fail(tr("ยังไม่ได้เลือกพนักงานและงวด"));
    std::vector<Ms> changedMeanwhile;
    // A successful save reloads, which also empties m_pending.
    if (m_engine.SavePeriod(m_work, m_loadedCards, m_pending, days, &changedMeanwhile))
        return Reload();
    // A failure without conflicting days keeps the cards and pending entries, so the save can be
    // tried again.
    if (changedMeanwhile.empty())
        return fail(m_engine.ErrorString());
    // The other operator's cards stay as they stored them; this session
    // shows them now, its own corrections dropped.
    Reload();
    // The dates come first, then what was not stored; Reload's result is ignored and Save returns
    // false.
    return fail(ChangedMeanwhileText(changedMeanwhile, tr("การแก้ไขของคุณไม่ได้ถูกจัดเก็บ ระบบแสดงข้อมูลล่าสุดแทนแล้ว")));
}

QString TimeCardSession::ChangedMeanwhileText(const std::vector<Ms> &days, const QString &notStored)
{
    QStringList dates;
    for (const Ms day : days)
        dates << zu::toQDateTime(fromMs(day)).toString(QStringLiteral("d/M/yyyy"));
    return tr("ผู้ใช้อื่นได้แก้ไขข้อมูลการเข้างานของพนักงานคนนี้ในระหว่างนี้ (%1)").arg(dates.join(QStringLiteral(", "))) + QLatin1Char('\n')
           + notStored;
}

TdmBasicTimeBillMain::LeaveSaved TimeCardSession::SaveLeave(const TdmBasicTimeBillMain::LeaveChange &change)
{
    using Saved = TdmBasicTimeBillMain::LeaveSaved;
    m_error.clear();
    std::optional<TdmBasicTimeBillMain::HeldPeriod> held;
    // Only a loaded period, never per-date rows, is handed over, so its pending corrections can be
    // stored with the leave; otherwise the engine gets nullptr.
    if (m_loaded && !m_perDate)
        held.emplace(TdmBasicTimeBillMain::HeldPeriod{m_work, m_loadedCards, m_pending});
    std::vector<Ms> changedMeanwhile;
    const Saved saved = m_engine.SaveLeave(change, m_importBeforeStart, held ? &*held : nullptr, &changedMeanwhile);
    switch (saved) {
    case Saved::Stored:
        // The period is read again when its corrections went with the
        // leave (or none were pending); else they stay pending, and only
        // its leave, which its days are worked out with, is read again.
        if ((held && held->stored) || !m_dirty)
            Reload();
        else
            ReloadLeave();
        break;
    case Saved::CardsChangedMeanwhile:
        // The other operator's cards stay as they stored them; this session
        // shows them now, its own corrections dropped.
        Reload();
        m_error = ChangedMeanwhileText(changedMeanwhile, tr("การลาและการแก้ไขของคุณไม่ได้ถูกจัดเก็บ ระบบแสดงข้อมูลล่าสุดแทนแล้ว"));
        break;
    case Saved::RecordChangedMeanwhile:
        // Reloads only when nothing is pending, so pending corrections survive; the text comes
        // from the engine.
        if (!m_dirty)
            Reload();
        m_error = m_engine.ErrorString();
        break;
    // Nothing in the session changes; only the error text is set.
    case Saved::Failed: m_error = m_engine.ErrorString(); break;
    }
    return saved;
}

bool TimeCardSession::BuildPeriod(bool keepCorrections, TdmBasicTimeBillMain::BuildSteps steps)
{
    if (!m_loaded || m_perDate)
        return fail(tr("ยังไม่ได้เลือกพนักงานและงวด"));
    // Replay is set for this build only and put back to true afterwards, success or not.
    m_engine.SetReplayEditLog(keepCorrections);
    watchPhases(true);
    const bool built = m_engine.BuildEmployeePeriod(m_work.employee, m_work.period, m_importBeforeStart, nullptr, steps);
    watchPhases(false);
    m_engine.SetReplayEditLog(true);
    if (!built)
        return fail(m_engine.ErrorString());
    return Reload();
}

bool TimeCardSession::ClearAndRebuild(bool keepCorrections)
{
    if (!m_loaded || m_perDate)
        return fail(tr("ยังไม่ได้เลือกพนักงานและงวด"));
    // Copies, since the build fills a local PeriodWork and m_work is replaced only by the Reload
    // at the end.
    const Employee employee = m_work.employee;
    const PayPeriod period = m_work.period;
    // Every return before commit leaves the transaction uncommitted.
    TdmBasicTimeBillMain::Transaction tx(m_engine);
    if (!tx.isActive())
        return fail(tx.errorString());
    // The lock is taken before the reset and build, in the same transaction.
    if (!tx.lockEmployee(employee.id))
        return fail(m_engine.ErrorString());
    TdmTimeBillResetData reset(m_engine);
    TimeBillResetOptions options; // cards and summary, shift copy, processed marks
    bool skipped = false;
    if (!reset.ResetEmployee(employee, period, options, &skipped))
        return fail(reset.ErrorString());
    PeriodWork built;
    m_engine.SetReplayEditLog(keepCorrections);
    watchPhases(true);
    const bool rebuilt = m_engine.BuildInTransaction(employee, period, m_importBeforeStart, built);
    watchPhases(false);
    m_engine.SetReplayEditLog(true);
    if (!rebuilt)
        return fail(m_engine.ErrorString());
    // Committed only after both the reset and the build succeeded.
    if (!tx.commit())
        return fail(tx.errorString());
    return Reload();
}

} // namespace ledgerdesk
