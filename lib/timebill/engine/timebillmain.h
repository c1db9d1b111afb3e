#pragma once
// The time-bill engine as services over plain data: every operation loads
// one employee-period with a few set-based queries, computes in memory and
// writes in one transaction. The windows, the unattended build and the
// terminal call these services.

#include "dataset/connection/database.h"
#include "timebill/engine/periodwork.h"
#include "timeobject/attendance/editlogitem.h"
#include "timeobject/attendance/leavetime.h"
#include "timeobject/attendance/timelogrecord.h"
#include "timeobject/stores/rowstore.h"

#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace kronivo::engine {
class PeriodStore;
struct StoringPunch;
} // namespace kronivo::engine

// What a build made, for the caller's log.
struct TimeBillBuildCounts {
    int employees = 0;
    int periods = 0;
    int days = 0;
    int punchesPlaced = 0;
    int threads = 1; // the most threads that loaded and computed one period
    double hoursWorked = 0;
    double hoursOT = 0;
    std::map<kronivo::DayStatus, int> statuses; // days of each status
    void Add(const kronivo::engine::PeriodWork &work);
};

// The outcome of storing one punch.
struct AddTimeLogResult {
    bool answer = false;                                                // see AddTimeLog
    kronivo::PunchStored storedFlag = kronivo::PunchStored::NoDecision; // In, Out, Neither, or Duplicate: refused
    kronivo::PunchInOut inOutFlag = kronivo::PunchInOut::Other;         // an automatic punch: the kind it was placed as
    TDateTime workDate = zu::kEmptyDateTime;
    // The logical work day the punch joins, by the employee's shift (or
    // would have joined, when refused): whose punches a terminal shows.
    TDateTime punchDay = zu::kEmptyDateTime;
    // The punches of punchDay as the database holds them once the answer
    // is given (by the shift of the period holding it when there is one,
    // else the calendar day), oldest first: what a terminal shows. None for
    // a punch processed or cancelled before, or when the database failed.
    std::optional<std::vector<kronivo::engine::Punch>> dayPunches;
    QString error; // set when the database failed
    // What the failure met: a lost connection (reconnecting helps), or a
    // refused statement (the connection still serves). None without error.
    kronivo::DatabaseErrorKind errorKind = kronivo::DatabaseErrorKind::None;
};

class TdmBasicTimeBillMain {
public:
    explicit TdmBasicTimeBillMain(kronivo::Database &db);
    virtual ~TdmBasicTimeBillMain();
    TdmBasicTimeBillMain(const TdmBasicTimeBillMain &) = delete;
    TdmBasicTimeBillMain &operator=(const TdmBasicTimeBillMain &) = delete;

    // The clock: KRONIVO_TODAY when set, else the system's; SetNow fixes it.
    void SetNow(TDateTime now);
    kronivo::engine::Ms Now() const;
    QString ErrorString() const { return m_error; }
    kronivo::Database &Db() { return m_db; }

    // How far a build goes. Rows: the shift snapshot and the missing day
    // rows. Punches: also the unprocessed punches placed and every day
    // worked out (leave, logged corrections), without the period summary.
    // Everything: also the period summary.
    enum class BuildSteps { Rows, Punches, Everything };
    // Builds (or tops up) one employee-period: snapshot, missing rows,
    // unprocessed punches, whole-day leave, logged corrections, every day
    // and the summary (or the steps asked for); one transaction.
    bool BuildEmployeePeriod(const kronivo::engine::Employee &employee, const kronivo::engine::PayPeriod &period,
                             bool importBeforeStart, TimeBillBuildCounts *counts = nullptr,
                             BuildSteps steps = BuildSteps::Everything);
    // The same inside the caller's transaction (the caller holds the
    // employee's lock); work receives what was built.
    bool BuildInTransaction(const kronivo::engine::Employee &employee, const kronivo::engine::PayPeriod &period,
                            bool importBeforeStart, kronivo::engine::PeriodWork &work, BuildSteps steps = BuildSteps::Everything);
    // The engine's own reads and writes, for its services.
    kronivo::engine::PeriodStore &Store() { return *m_store; }

    // Reads for the windows and reports, on the engine's statements.
    bool LoadEmployee(int empId, kronivo::engine::Employee &employee, bool *found);
    bool LoadPayPeriod(int scheduleId, kronivo::engine::PayPeriod &period, bool *found);
    // The first employee with the device code.
    bool LoadEmployeeByDevice(const QString &deviceCode, kronivo::engine::Employee &employee, bool *found);
    // The pay period of a type that holds the date, if any.
    bool FindPeriodOfDate(int typeId, kronivo::engine::Ms date, kronivo::engine::PayPeriod &period, bool *found);
    // Punches of the device code with from <= WorkTime < to, oldest first.
    bool LoadPunches(const QString &deviceCode, kronivo::engine::Ms from, kronivo::engine::Ms to,
                     std::vector<kronivo::engine::Punch> &punches);
    // The period's copy of the employee's shift, or the current shift when
    // the period has none yet; *found false when the employee has neither.
    bool LoadShiftPlan(const kronivo::engine::Employee &employee, int scheduleId, kronivo::engine::ShiftPlan &plan, bool *found);
    // Cards and leave with first <= the date <= last (dates), by date; the
    // edit log of those dates, in replay order.
    bool LoadCards(int empId, kronivo::engine::Ms first, kronivo::engine::Ms last, std::vector<kronivo::engine::DayCard> &cards);
    bool LoadLeave(int empId, kronivo::engine::Ms first, kronivo::engine::Ms last, std::vector<kronivo::engine::Leave> &leave);
    bool LoadEditLog(int empId, kronivo::engine::Ms first, kronivo::engine::Ms last, TVLMEditLogList &log);
    // Ends the reads left open: before the caller begins or commits a
    // transaction, no read may hold an old snapshot.
    void FinishReads();
    // Serialises writers of the employee until the caller's transaction
    // ends; the first thing in it.
    bool LockEmployee(int empId);
    // One unit of work of the caller's on the engine's connection (a reset,
    // a reset and the build after it): begun with the engine's reads
    // finished, the employee locked first thing, committed with the reads
    // finished again; rolled back, with no read left open, when it ends
    // uncommitted.
    class Transaction {
    public:
        explicit Transaction(TdmBasicTimeBillMain &engine);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

        // False, with errorString(), when the database refused to begin.
        bool isActive() const;
        // As LockEmployee: false with the engine's ErrorString().
        bool lockEmployee(int empId);
        // False, with errorString(), when the commit failed.
        bool commit();
        QString errorString() const;

    private:
        struct Unit;
        TdmBasicTimeBillMain &m_engine;
        std::unique_ptr<Unit> m_unit;
    };

    // A card of the work worked out again (status, letters, totals), as
    // the operator changed it.
    void RecalculateCard(const kronivo::engine::PeriodWork &work, kronivo::engine::DayCard &card) const;
    // A card whose leave was stored, moved, shortened or deleted, made again
    // from the day's punches already placed (a day a whole-day leave left
    // holds its times again), then its leave as it now stands and the
    // corrections of the log given for its day (in replay order; null:
    // none). Days before the employee's start get no punches unless
    // importBeforeStart, as in a build.
    void RebuildCardForLeave(const kronivo::engine::PeriodWork &work, kronivo::engine::DayCard &card, const TVLMEditLogList *log,
                             bool importBeforeStart) const;

    // A change of one leave record as a leave window made it.
    struct LeaveChange {
        // The record's row as the window read it; null for a new record.
        const kronivo::DataRow *read = nullptr;
        // The record as the window would store it (a new one receives its
        // key); null when the record is deleted.
        TVLMLeaveTime *edited = nullptr;
    };
    // What a leave save came to; nothing is stored unless it is Stored.
    enum class LeaveSaved {
        Stored,
        // Another user changed a column this change changes, or deleted
        // the record, since the window read it.
        RecordChangedMeanwhile,
        // A day of the held period with corrections not yet stored was
        // changed by another writer since the window read it.
        CardsChangedMeanwhile,
        Failed, // ErrorString() says why
    };
    // The period a window shows, with its corrections not yet stored.
    struct HeldPeriod {
        kronivo::engine::PeriodWork &work;
        const std::vector<kronivo::engine::DayCard> &asRead;
        TVLMEditLogList &pending;
        // Set when the save stored them too (pending is then empty).
        bool stored = false;
    };
    // Stores a leave change with all that follows from it in one unit of
    // work: the record written as read (SaveLeaveRecord, DeleteLeaveRecord),
    // its amounts worked out from the row as stored, and each built day it
    // was on before or is on now made again from what is stored (the
    // punches placed, the leave as it now stands, the logged corrections),
    // with its period's summary. A card another writer rebuilt meanwhile is
    // no conflict: the day is made from what is stored. When such a day lies
    // in `held`, the window's corrections are stored with it, laid over the
    // stored cards as SavePeriod lays them (a day they change that another
    // writer changed meanwhile refuses the whole save, its work date in
    // *changedMeanwhile); otherwise they stay pending. Days of periods never
    // built are left to their build.
    LeaveSaved SaveLeave(const LeaveChange &change, bool importBeforeStart, HeldPeriod *held = nullptr,
                         std::vector<kronivo::engine::Ms> *changedMeanwhile = nullptr);
    // LeaveAmount and LeaveAmountDay of the work's leave by its shift.
    void ComputeLeaveAmounts(kronivo::engine::PeriodWork &work) const;
    // Every employee of the types over their periods with YearOf = year and
    // rangeBegin <= BeginDate, EndDate <= rangeEnd; one transaction per
    // employee-period.
    // onEmployee, when given, is told before each employee (those done, all
    // of them, the one next); answering false stops the build there with
    // what was built so far kept, and the result is false.
    using EmployeeProgress = std::function<bool(int done, int total, const kronivo::engine::Employee &next)>;
    bool CreateAllTimeBill(const QList<int> &typeIds, bool importBeforeStart, TDateTime rangeBegin, TDateTime rangeEnd, int year,
                           TimeBillBuildCounts *counts = nullptr, const EmployeeProgress &onEmployee = {});

    // Loads an employee-period as stored (after making its snapshot and
    // missing rows in memory), for the windows.
    bool LoadPeriod(int empId, int scheduleId, kronivo::engine::PeriodWork &work, TVLMEditLogList &loadedLog);
    // Which days a save works out again: the days the window changed, or
    // every day of the period (the summary step of a build).
    enum class SaveDays { Changed, Every };
    // Saves operator changes over the cards as stored now, in one
    // transaction: the days the window changed (a pending correction, or a
    // card no longer as it was read into asRead) worked out and written,
    // with the period's rows still missing; the pending edit log appended;
    // the summary rebuilt from the cards as they are then stored. A day the
    // window changed that another writer changed since it was read stops
    // the save with nothing written: false, its work date in
    // *changedMeanwhile. On success work holds the cards as stored.
    bool SavePeriod(kronivo::engine::PeriodWork &work, const std::vector<kronivo::engine::DayCard> &asRead,
                    TVLMEditLogList &pending, SaveDays days = SaveDays::Changed,
                    std::vector<kronivo::engine::Ms> *changedMeanwhile = nullptr);
    // A pending edit-log item for an operator's change; nothing when the
    // value did not change (CheckChanged) or while the engine itself writes.
    bool LogFieldEdit(TVLMEditLogList &pending, const QString &fieldName, const kronivo::engine::DayCard &card, bool checkChanged,
                      int editAction, const QVariant &newValue, const QVariant &oldValue, int userId = 0);

    // Stores one punch and, with processToTimebill, rebuilds the time card
    // of its work date; one transaction, which the build's punchStored step
    // joins. answer: true when processed before,
    // cancelled, stored without processing, or stored and placed (or
    // refused by the day's spacing: storedFlag 5, not stored); false when
    // refused as too close (not stored) or when no time card could take it
    // (stored).
    AddTimeLogResult AddTimeLog(const TVLMTimeLogRecord &punch, int dupSeconds, bool processToTimebill)
    {
        return addTimeLog(punch, dupSeconds, processToTimebill, false);
    }
    // The same for a punch already stored (its key and moment), fed again
    // to be placed in its day's time card: nothing is written twice and the
    // punch is not refused as too close to itself. One not found stored is
    // taken as a new punch.
    AddTimeLogResult RefeedTimeLog(const TVLMTimeLogRecord &punch, int dupSeconds)
    {
        return addTimeLog(punch, dupSeconds, true, true);
    }

    // The phases of building one employee-period, told to a watcher as each
    // begins (the windows show them as the progress text).
    enum class BuildPhase { Rows, Punches, EditLog, Summary };
    using PhaseWatcher = std::function<void(BuildPhase phase)>;
    void SetPhaseWatcher(PhaseWatcher watcher) { m_phaseWatcher = std::move(watcher); }

    // LeaveAmount and LeaveAmountDay of a leave record about to be stored,
    // by the shift of its date's pay period (the employee's current shift
    // when that period has no copy yet); both 0 without a shift.
    bool CalcLeaveAmount(TVLMLeaveTime &leave);

    int GetUpdateCounter() const { return m_updateCounter; }
    // Whether a build re-applies the operator's logged corrections (on; an
    // operator may build a period from the punches alone).
    void SetReplayEditLog(bool on) { m_replayEditLog = on; }
    bool ReplayEditLog() const { return m_replayEditLog; }
    // The leave types as stored (kept while a build over many employees runs).
    bool GetLeaveTypes(kronivo::engine::LeaveTypes &types) { return leaveTypes(types); }

protected:
    // Stored cards of one employee that a step of storing a punch changed,
    // by work date.
    struct ChangedCards {
        int empId = 0;
        std::vector<kronivo::engine::Ms> workDates;
    };
    // What a build of the engine adds to storing a punch (nothing here): run
    // inside the punch's transaction once the punch and its day are written
    // and before the period summary is made, for a punch stored (not one
    // refused, nor one that was to be placed and found no card), with the
    // result's work date. The cards it changes it names
    // in `changed`, so that every summary holding one is made again from
    // the cards in the same transaction. False (ErrorString() saying why)
    // rolls the whole punch back.
    virtual bool punchStored(TDateTime workDate, ChangedCards &changed);

    bool leaveTypes(kronivo::engine::LeaveTypes &types);
    AddTimeLogResult addTimeLog(const TVLMTimeLogRecord &punch, int dupSeconds, bool processToTimebill, bool refeed);
    bool fail(const QString &text);
    void phaseBegins(BuildPhase phase) const
    {
        if (m_phaseWatcher)
            m_phaseWatcher(phase);
    }
    // Everything of the period but the snapshot, which must exist already so
    // that the punch window follows the period's own shift.
    bool loadWork(kronivo::engine::PeriodWork &work, TVLMEditLogList &log);

    kronivo::Database &m_db;
    std::unique_ptr<kronivo::engine::PeriodStore> m_store;
    std::optional<kronivo::engine::Ms> m_now;
    int m_updateCounter = 0;
    bool m_replayEditLog = true;
    PhaseWatcher m_phaseWatcher;
    QString m_error;

private:
    // The steps of storing one punch (addTimeLog), in this order, over what
    // the steps before found; each false, with ErrorString(), on a failure.
    // The employee is found before the transaction, which locks it first.
    bool findPunchEmployee(kronivo::engine::StoringPunch &s);
    // The period holding the punch's work date and the shift that decides
    // that date; whether the punch can be placed in a card.
    bool findPunchPeriod(kronivo::engine::StoringPunch &s);
    // The punches of its day; whether it is refused as too close to the
    // last, and how it goes on otherwise.
    bool readPunchDay(kronivo::engine::StoringPunch &s);
    // The punch written (unless fed again) and put among its day's punches.
    bool placePunch(kronivo::engine::StoringPunch &s);
    // Its day's card made again, the period's missing cards made, and the
    // day's marks and leave amounts written; or the day's spacing refuses it.
    bool makePunchCards(kronivo::engine::StoringPunch &s);
    // punchStored, with the work date the answer gives, and the summaries of
    // the cards it changed.
    bool runPunchStored(kronivo::engine::StoringPunch &s);
    bool summarizePunchPeriod(kronivo::engine::StoringPunch &s);
    // The day's punches as a terminal shows them.
    bool handBackPunchDay(kronivo::engine::StoringPunch &s);
    // The answer once committed or refused, or once failed.
    AddTimeLogResult punchAnswer(kronivo::engine::StoringPunch &s) const;
    AddTimeLogResult punchFailed(kronivo::engine::StoringPunch &s) const;
    // The punches a terminal shows of the work date's logical day read by
    // the shift of the period holding it (else the calendar day).
    bool loadDayAsShown(const kronivo::engine::Employee &employee, const QString &deviceCode, kronivo::engine::Ms workDate,
                        std::vector<kronivo::engine::Punch> &day);
    // Summaries kept in line with cards changed beside a punch: `placed`
    // (the period whose summary storing the punch makes next; may be null)
    // takes those of its days as stored, every other period holding one
    // and having a summary stored gets it made again from its cards.
    bool followChangedCards(const ChangedCards &changed, kronivo::engine::PeriodWork *placed);
    bool summarizeStoredPeriod(const kronivo::engine::Employee &employee, const kronivo::engine::PayPeriod &period);
    // The steps of SavePeriod inside its transaction: the period as stored
    // now (stored holds its employee and period), the window's changed days
    // laid over it unless another writer changed one of them meanwhile,
    // and the days to write worked out and written with the pending log and
    // the summary.
    bool loadStoredCards(kronivo::engine::PeriodWork &stored, TVLMEditLogList &storedLog);
    bool layChangesOver(kronivo::engine::PeriodWork &stored, const kronivo::engine::PeriodWork &work,
                        const std::vector<kronivo::engine::DayCard> &asRead, const std::set<kronivo::engine::Ms> &changed,
                        std::vector<kronivo::engine::Ms> *changedMeanwhile);
    bool writeSavedCards(kronivo::engine::PeriodWork &stored, const std::set<kronivo::engine::Ms> &changed, SaveDays days,
                         TVLMEditLogList &pending);
    // Those steps in order; `remake`, when given, changes more days of the
    // stored period (with its stored log) before they are written, naming
    // them in `changed`.
    using DayRemaking = std::function<void(kronivo::engine::PeriodWork &stored, const TVLMEditLogList &storedLog,
                                           std::set<kronivo::engine::Ms> &changed)>;
    bool saveWindowChanges(kronivo::engine::PeriodWork &stored, const kronivo::engine::PeriodWork &work,
                           const std::vector<kronivo::engine::DayCard> &asRead, TVLMEditLogList &pending, SaveDays days,
                           std::vector<kronivo::engine::Ms> *changedMeanwhile, const DayRemaking &remake = {});
    // The steps of SaveLeave inside its transaction: the record written, its
    // amounts worked out and written, the days to make again collected in
    // `days` (the record's day as read and as stored now).
    kronivo::RowStore::AsRead writeLeaveChange(const LeaveChange &change, std::set<kronivo::engine::Ms> &days);
    // The days by the pay period holding them, each made again: in `held`
    // with its corrections laid over when it is the period held (heldMade
    // then set), else where they are stored.
    LeaveSaved remakeLeaveDays(const kronivo::engine::Employee &employee, const std::set<kronivo::engine::Ms> &days,
                               bool importBeforeStart, HeldPeriod *held, std::vector<kronivo::engine::Ms> *changedMeanwhile,
                               bool &heldMade);
    // The days of the held period made again from what is stored with the
    // day's corrections, stored and pending, and saved with the window's
    // other changes as SavePeriod saves them; false with the days another
    // writer changed in `conflicts`, or with ErrorString().
    bool remakeHeldDays(HeldPeriod &held, const std::vector<kronivo::engine::Ms> &days, bool importBeforeStart,
                        std::vector<kronivo::engine::Ms> &conflicts);
    // The days of one stored period made again where they are stored, with
    // its summary; nothing for a period never built.
    bool remakeStoredDays(const kronivo::engine::Employee &employee, const kronivo::engine::PayPeriod &period,
                          const std::vector<kronivo::engine::Ms> &days, bool importBeforeStart);
};

// The engine the windows use: the lookups are opened at construction.
class TdmTimeBillMain : public TdmBasicTimeBillMain {
public:
    explicit TdmTimeBillMain(kronivo::Database &db);
    // Reads the leave types; false, with ErrorString(), when that fails.
    // Each operation reads them again as stored then.
    bool OpenLookupTables();
};
