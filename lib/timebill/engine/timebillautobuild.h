#pragma once
// The unattended build: for every pay-period type, the period holding today
// (or the one before it) is reset and built again for every employee of
// the type, each employee's reset and result in the same transaction (a few
// employees to a transaction), so that a build stopped at any moment leaves
// every employee as before or rebuilt. One build of a database runs at a
// time. Each step is logged.

#include "timebill/engine/timebillmain.h"
#include "timebill/engine/timebillresetdata.h"

// Threads of the unattended build at most, one reading connection each.
inline constexpr int kMaxBuildThreads = 8;
// Employees whose results one transaction of the unattended build writes.
inline constexpr size_t kEmployeesPerCommit = 50;

#include <QtCore/QTextStream>

#include <functional>

namespace kronivo::engine {
struct PreparedWork;
}

class TdmTimeBillAutoBuild {
public:
    enum class Which { Current, Previous };

    // log receives one line per type and period reset and rebuilt.
    TdmTimeBillAutoBuild(TdmBasicTimeBillMain &engine, QTextStream &log);

    // False, with ErrorString, at the first failure; what was committed
    // before stays. An SQLite file moved or removed while it works is such
    // a failure, however far the build got. False at once, with Refused,
    // while another unattended build of the database runs. A type without
    // a period to build is skipped with a warning.
    bool Execute(Which which, TimeBillBuildCounts *counts = nullptr);

    // The period of the type that holds the day; on success begin and end
    // become its dates and year and number its YearOf and ScheduleNo.
    int FindCurrentPeriod(int typeId, TDateTime &begin, TDateTime &end, int &year, int &scheduleNo);
    // The period with the highest ScheduleNo below the given one in the
    // same YearOf, else the last one of the year before; 0 when none.
    int FindPreviousPeriod(int typeId, TDateTime &begin, TDateTime &end, int year, int scheduleNo);

    QString ErrorString() const { return m_error; }
    // Another build held the database: nothing was done.
    bool Refused() const { return m_refused; }
    // What the operator should look into although the build succeeded: a
    // type without a pay period for the day (periods not generated, or a
    // wrong clock).
    QStringList Warnings() const { return m_warnings; }

    // With the text that opens the engine's database, the employees of a
    // period are loaded and computed on several connections at once.
    void SetConnectionText(const QString &text) { m_connectionText = text; }
    // Caps the reading threads below the machine's cores (a shared machine,
    // a benchmark); 0 leaves the cap at kMaxBuildThreads.
    void SetMaxThreads(int threads) { m_maxThreads = threads; }
    // Runs once every employee of a period is computed, before the first is
    // written: a test changes rows there as another writer would meanwhile.
    void SetBeforeWriting(std::function<void()> hook) { m_beforeWriting = std::move(hook); }

private:
    bool fail(const QString &text);
    bool rebuildPeriod(int typeId, const kronivo::engine::PayPeriod &period, TimeBillBuildCounts *counts);
    // One commit batch of rebuildPeriod, works[first, last), in one transaction.
    bool writeBatch(std::vector<kronivo::engine::PreparedWork> &works, size_t first, size_t last,
                    const kronivo::engine::PayPeriod &period, TdmTimeBillResetData &reset, int *resets);
    // One commit batch of rebuildPeriod, works[first, last), inside its
    // transaction: employee by employee, or (on a store that writes sets)
    // each step for the whole batch in one statement. *resets counts the
    // employees whose period was reset.
    bool writeOneByOne(std::vector<kronivo::engine::PreparedWork> &works, size_t first, size_t last,
                       const kronivo::engine::PayPeriod &period, TdmTimeBillResetData &reset, int *resets);
    bool writeAsSets(std::vector<kronivo::engine::PreparedWork> &works, size_t first, size_t last,
                     const kronivo::engine::PayPeriod &period, TdmTimeBillResetData &reset, int *resets);
    // Whether each work of works[first, last) was computed with its
    // employee's shift as stored now, read once a shift inside the batch's
    // transaction: a work computed with a shift saved since stands no more
    // (the copy the batch makes holds the new one).
    bool shiftsUnchanged(const std::vector<kronivo::engine::PreparedWork> &works, size_t first, size_t last,
                         std::vector<bool> &unchanged);
    // A work changed since it was prepared (or never prepared), built again
    // under the employee's lock.
    bool buildAgain(kronivo::engine::PreparedWork &item, const kronivo::engine::PayPeriod &period);
    // The period of a key the pay-period store found (0: none, -1: refused).
    int loadFound(int id, const QString &error, kronivo::engine::PayPeriod &period);

    TdmBasicTimeBillMain &m_engine;
    QTextStream &m_log;
    QString m_error;
    QStringList m_warnings;
    bool m_refused = false;
    QString m_connectionText;
    int m_maxThreads = 0;
    std::function<void()> m_beforeWriting;
};
