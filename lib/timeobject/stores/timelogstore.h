#pragma once
// HR_EMPTIMELOG, the punches: the statements of the windows, reports and
// the engine, and the engine's writes and reads of its punches
// (TimeLogStore).

#include "dataset/connection/database.h"
#include "dataset/writes/columnarrays.h"
#include "timeobject/attendance/timelogrecord.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/statementcache.h"
#include "timeobject/stores/storestatement.h"

#include <span>
#include <vector>

namespace kronivo {

// The table, for datasets that type their columns by it.
inline const QString kTimeLogTable = QStringLiteral("HR_EMPTIMELOG");

// The punches of the day punch report with their employees' columns (HM)
// and shift's name (HS), by shift, code and time; a (1=1) condition.
QString DayPunchReportPunchesQuery();

// Punches of one device code with from <= WorkTime < to, oldest first.
bool LoadTimeLogs(Database &db, const QString &deviceCode, TDateTime from, TDateTime to, TVLMTimeLogRecords &records,
                  QString *error = nullptr);
// A new punch, by the statement the engine stores a terminal's punch with;
// its key comes back from the database.
bool InsertTimeLog(Database &db, TVLMTimeLogRecord &record, QString *error = nullptr);

// The engine's punches, written inside the caller's transaction (a new
// punch, and the marks, Processed and StoredFlag, a build leaves on the
// punches it placed or reset) and read, on the cache of prepared
// statements the caller's other stores share, each failure's text in its
// errorString(). SQLite takes the marks a statement for many keys of one
// mark; PostgreSQL as one set.
class TimeLogStore {
public:
    explicit TimeLogStore(StatementCache &statements);

    // A punch of a source (a terminal's code, and the punch's key there);
    // it takes its new key.
    bool insert(engine::Punch &punch, const QString &source, int sourceId);
    // The marks of the punches marked or reset.
    bool saveMarks(std::span<const engine::Punch> punches);

    // Punches of the device code with from <= WorkTime < to, oldest first,
    // appended to `punches`.
    bool load(const QString &deviceCode, engine::Ms from, engine::Ms to, std::vector<engine::Punch> &punches);

    // What a build's result depends on that other writers may change while
    // it computes: the punches of the window and the stored cards of the
    // period.
    struct Fingerprint {
        qint64 punches = 0, lastPunch = 0, cards = 0;
        bool operator==(const Fingerprint &) const = default;
    };
    bool fingerprint(const engine::Employee &employee, const engine::PayPeriod &period, engine::Span window, Fingerprint &print);
    // prints[i] of employees[i] with windows[i], in one statement
    // (PostgreSQL only).
    bool fingerprints(const std::vector<engine::Employee> &employees, const engine::PayPeriod &period,
                      const std::vector<engine::Span> &windows, std::vector<Fingerprint> &prints);

private:
    bool saveMarkGroups(std::span<const engine::Punch> punches);
    // Processed = 0 for the punches with the keys, their flags left alone.
    bool saveUnprocessed(std::vector<int> &keys);

    StatementCache &m_statements;
    // Made once: a build reads punches for thousands of employees.
    QString m_windowSql;
};

// Counts for the synchronisation screens; -1 when the database refused.
// Every punch.
int CountTimeLogs(Database &db);
// The punches taken here rather than received from another branch.
int CountLocalTimeLogs(Database &db);
// The punches the replication has sent (its key map's rows of punches).
int CountSentTimeLogs(Database &db);

// The punches taken at from <= WorkTime < before: counted (-1 when the
// database refused), and read whole as rows by WorkTime.
int CountTimeLogsWithin(Database &db, TDateTime from, TDateTime before, QString *error = nullptr);
bool LoadTimeLogRowsWithin(Database &db, TDateTime from, TDateTime before, MemoryRows &rows, QString *error = nullptr);

// The engine's marks a reset takes off punches: Processed back to 0 (the
// next build takes them again) and the terminal's In/Out intent cleared.
struct PunchMarkReset {
    bool processed = false;
    bool inOutFlag = false;
    bool any() const { return processed || inOutFlag; }
};
// Resets the marks of the device code's punches with from <= WorkTime <=
// to, for the caller to run; punches already so are left alone (a rebuild
// would otherwise rewrite every punch). Only for marks.any().
SqlStatement ResetPunchMarksStatement(Database &db, PunchMarkReset marks, const QString &deviceCode, TDateTime from,
                                      TDateTime to);
// Rows of (device code, from, to) for the set form below; each column's
// value bound as for a single statement.
ColumnArrays PunchWindows();
// The same over many device codes at once (PostgreSQL only), each over its
// window of `windows`, whose values it takes.
SqlStatement ResetPunchMarksStatement(PunchMarkReset marks, ColumnArrays &windows);

// The punches of one device code with from <= WorkTime < to as the punch
// grid corrects them, by time: the key, EMPDeviceCode, WorkTime, InOutFlag,
// Source, Cancelled and Processed. Binds the code, from and to.
QString PunchGridRowsQuery();
// The columns of one punch the punch grid corrects, as read or as
// corrected; a NULL stays NULL.
struct PunchCorrection {
    int key = 0;
    TDateTime workTime = 0;
    QVariant inOutFlag;
    QVariant cancelled;
    QVariant processed;
};
// Writes the columns `corrected` changes of the punch `read` names, only
// while the stored punch still holds them as read: ChangedMeanwhile, writing
// nothing, when another desk changed one of them or deleted the punch;
// Failed with *error when the database refused.
RowStore::AsRead SavePunchCorrection(Database &db, const PunchCorrection &read, const PunchCorrection &corrected,
                                     QString *error = nullptr);

// The text export's punches: the listed columns (SQL text of the caller's,
// from column names), by time and, within a moment, in the order stored;
// a (1=1) condition.
QString ExportPunchesQuery(const QString &selectList);
// Every column and no row: the columns' names as the database gives them.
QString TimeLogColumnsQuery();
// Removes every punch of the device code on the connection, so inside the
// transaction the caller holds on it; false with *error when refused.
bool DeleteEmployeeTimeLogs(const QSqlDatabase &connection, const QString &deviceCode, QString *error = nullptr);

} // namespace kronivo
