#pragma once
// One employee's pay period as the windows edit it: the engine loads the
// cards, every correction recalculates its day at once and becomes a
// pending edit-log entry with the operator's user, and a save stores cards,
// log and period summary through the engine in one transaction, the same
// path the unattended build takes. The processing actions of the pay-period
// window (build, clear and rebuild) run here, one transaction per employee.
#include "timebill/engine/timebillmain.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <optional>

namespace ledgerdesk {

class TimeCardSession : public QObject {
    Q_OBJECT
public:
    explicit TimeCardSession(TdmTimeBillMain &engine, QObject *parent = nullptr);

    TdmTimeBillMain &Engine() { return m_engine; }
    kronivo::Database &Db() { return m_engine.Db(); }
    // The operator written into the edit log (0: none logged in).
    void SetUserId(int id) { m_userId = id; }
    int UserId() const { return m_userId; }
    // Punches of days before the employee's start date are imported too.
    void SetImportBeforeStart(bool value) { m_importBeforeStart = value; }
    bool ImportBeforeStart() const { return m_importBeforeStart; }

    // Loads the employee's period (pending edits are dropped); false with
    // ErrorString, the session then holds nothing.
    bool Load(int empId, int scheduleId);
    // The cards of every employee (by code) on one day, to read: the daily
    // attendance table. An employee without a card that day has an empty
    // row; corrections, saves and builds are refused.
    bool LoadDay(const QDate &day);
    bool IsPerDate() const { return m_perDate; }
    // The employee of a row, title, first and last name (per-date rows).
    // The row's employee as the program names them: in Thai, or in English
    // in every other language.
    QString RowEmployeeName(int row, bool thai) const { return (thai ? m_rowNames : m_rowNamesEN).value(row); }
    bool Reload() { return m_perDate ? LoadDay(m_day) : Load(m_empId, m_scheduleId); }
    void Clear();
    bool IsLoaded() const { return m_loaded; }
    int EmpId() const { return m_empId; }
    int ScheduleId() const { return m_scheduleId; }
    kronivo::engine::PeriodWork &Work() { return m_work; }
    const kronivo::engine::PeriodWork &Work() const { return m_work; }
    // The stored edit log of the employee's period, in replay order.
    const TVLMEditLogList &EditLog() const { return m_loadedLog; }
    const TVLMEditLogList &Pending() const { return m_pending; }
    bool HasPendingChanges() const { return m_dirty; }
    int RowCount() const { return int(m_work.cards.size()); }
    const kronivo::engine::DayCard &Card(int row) const { return m_work.cards.at(size_t(row)); }

    // Corrections of one day; each logs its change and recalculates the day.
    // place: 2(n-1) In of pair n, 2(n-1)+1 its Out; kNoTime clears it with
    // its flag letters.
    void SetTime(int row, int place, kronivo::engine::Ms value);
    void SetWorkingFlag(int row, kronivo::DayKind value);
    // The status the operator chose; logged against `shown`, the status the
    // day showed when the choice was made (clearing its times for the
    // choice works the day out to another status before this is called).
    void SetStatus(int row, kronivo::DayStatus value, std::optional<kronivo::DayStatus> shown = std::nullopt);
    void SetOTAccept(int row, bool value);
    // Every time of the day emptied (a day given absence).
    void ClearTimes(int row);
    // Recalculates the day after something outside the card changed (leave).
    void Recalculate(int row);
    // Gives up one day's pending corrections: its card as loaded, its
    // pending log entries dropped; the other days keep theirs.
    void RevertRow(int row);
    // The row of a work date; -1 outside the period.
    int RowOf(kronivo::engine::Ms workDate) const;
    // Reads the period's stored edit log again (after it was deleted);
    // pending corrections stay.
    bool ReloadEditLog();
    // Reads the period's leave again (after the leave editors wrote).
    bool ReloadLeave();

    // Stores the pending corrections (the days they changed, the log, the
    // summary) and loads the period again; false with ErrorString, the
    // corrections stay pending. When another operator changed one of those
    // days since this session read it, nothing is stored: the period is
    // loaded again (the corrections dropped) and ErrorString says so.
    // SaveDays::Every also works out every other day (the summary step).
    bool Save(TdmBasicTimeBillMain::SaveDays days = TdmBasicTimeBillMain::SaveDays::Changed);
    // Drops the pending corrections.
    bool Revert() { return Reload(); }

    // Stores a leave window's change of one of the employee's records with
    // all that follows from it, in one save: the days it was on before and
    // is on now made again from what is stored (TdmBasicTimeBillMain::
    // SaveLeave); when one of them lies in the period loaded here, the
    // pending corrections are stored with it. Stored, refused because
    // another operator changed a corrected day meanwhile (the period is then
    // loaded again, the corrections dropped, and ErrorString says so), or
    // refused because another operator changed the record: the period is
    // then loaded again unless corrections are pending. Failed: nothing
    // changes here, ErrorString says why.
    TdmBasicTimeBillMain::LeaveSaved SaveLeave(const TdmBasicTimeBillMain::LeaveChange &change);

    // Creates the missing days, imports the punches not yet processed and
    // summarises; the logged corrections are re-applied only when kept.
    // With fewer steps: the missing days alone, or the days and the punches
    // without the period summary (which Save writes).
    bool BuildPeriod(bool keepCorrections, TdmBasicTimeBillMain::BuildSteps steps = TdmBasicTimeBillMain::BuildSteps::Everything);
    // Clears the period (cards, summary, shift copy, the punches' processed
    // marks) and builds it again, one transaction; the logged corrections
    // are re-applied only when kept, else the period comes from its punches.
    bool ClearAndRebuild(bool keepCorrections);

    QString ErrorString() const { return m_error; }

signals:
    void loaded();
    // A build's phase begins (its progress text).
    void progressText(const QString &text);
    // A day changed (recalculated); -1 for all.
    void cardChanged(int row);

private:
    bool fail(const QString &text);
    // "Another operator changed this employee's cards meanwhile (the
    // days)", then what of this save was not stored.
    static QString ChangedMeanwhileText(const std::vector<kronivo::engine::Ms> &days, const QString &notStored);
    void changed(int row);
    // While the engine builds, its phases are told as progress texts.
    void watchPhases(bool on);

    TdmTimeBillMain &m_engine;
    kronivo::engine::PeriodWork m_work;
    std::vector<kronivo::engine::DayCard> m_loadedCards; // as loaded: RevertRow, and what a save compares
    TVLMEditLogList m_loadedLog;
    TVLMEditLogList m_pending;
    int m_empId = 0;
    int m_scheduleId = 0;
    int m_userId = 0;
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_importBeforeStart = true;
    bool m_perDate = false;
    QDate m_day;
    QStringList m_rowNames, m_rowNamesEN;
    QString m_error;
};

} // namespace ledgerdesk
