#pragma once
// HR_PAYRLMSCHTYPE and HR_PAYRLMSCHEDULE: the pay-period types and the
// periods. Every write is one transaction. The windows' and reports'
// datasets on these tables take their statements from here, each named by
// what it lists.

#include "dataset/connection/database.h"
#include "timebill/payperiods/payschedule.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/rows/datarow.h"
#include "timeobject/stores/statementcache.h"

#include <QtCore/QList>

#include <optional>
#include <vector>

namespace kronivo {

// The tables, for datasets that write back to them.
inline const QString kScheduleTypeTable = QStringLiteral("HR_PAYRLMSCHTYPE");
inline const QString kPayScheduleTable = QStringLiteral("HR_PAYRLMSCHEDULE");

// Every type, by key, with a (1=1) condition that where items narrow.
QString ScheduleTypesQuery();
// Every type and every period, unordered and without a condition: the
// shared lookups' datasets, opened once for many forms.
QString AllScheduleTypesQuery();
QString AllPaySchedulesQuery();
// Every period, with a (1=1) condition, by period number (within a year
// and type, "the first" is the first) or by payment date.
QString PaySchedulesByNumberQuery();
QString PaySchedulesByPaymentDateQuery();
// Every type with its periods (a type without any once, its period
// columns NULL), by payment date, with a (1=1) condition.
QString TypesWithPaySchedulesQuery();

// The types' keys and names, by key, for choice lists.
QList<QPair<int, QString>> LoadScheduleTypeNames(Database &db);
// The years that have periods, ascending.
QList<int> LoadScheduleYears(Database &db);
// The period of the type and year that began last at or before the
// moment; 0 when none has begun (or the database refused).
int FindLastBegunPaySchedule(Database &db, int typeId, int year, TDateTime moment);
// What a period's header shows besides its dates.
struct PayScheduleHeading {
    int MonthOf = 0;
    QVariant PaymentDate; // a TDateTime; NULL when the period has none
    QString TypeName;
};
// false when there is no such period (or the database refused).
bool LoadPayScheduleHeading(Database &db, int scheduleId, PayScheduleHeading &heading);

// The type; *asRead gets its row as read, for a later UpdateScheduleType.
bool LoadScheduleType(Database &db, int typeId, TVLMScheduleTypeItem &type, QString *error = nullptr,
                      MemoryRow *asRead = nullptr);
// Stores a new type; its key comes back. A stored type is written by
// UpdateScheduleType, over its row as read.
bool SaveScheduleType(Database &db, TVLMScheduleTypeItem &type, QString *error = nullptr);
// Writes what an editor changed of a stored type: the columns in which
// `edited` differs from `shown`, the type as the editor showed it when its
// editing began, only while the stored row still holds those columns as
// `asRead`, its row as then read, does (a column only another desk changed
// keeps that desk's value). Refused when another desk changed one of them
// or deleted the type meanwhile (*changedMeanwhile), or when the database
// refuses: false with *error, nothing written.
bool UpdateScheduleType(Database &db, const DataRow &asRead, const TVLMScheduleTypeItem &shown,
                        const TVLMScheduleTypeItem &edited, QString *error = nullptr, bool *changedMeanwhile = nullptr);
// What still refers to a pay-period type: its periods and the employees
// paid by it (HR_EMP.PaymentTypeID), whose time cards are built by it.
struct ScheduleTypeUse {
    int Periods = 0;
    int Employees = 0;
    bool InUse() const { return Periods > 0 || Employees > 0; }
};
// Deletes the type, given by its row as read, in one transaction. Refused
// while periods or employees refer to it (*uses counts them), when another
// desk changed or deleted it since it was read (*changedMeanwhile), or when
// the database refuses: false with *error, nothing deleted.
bool DeleteScheduleType(Database &db, const DataRow &asRead, QString *error = nullptr, ScheduleTypeUse *uses = nullptr,
                        bool *changedMeanwhile = nullptr);
// The type's periods of a year, by period number; *asRead gets their rows
// as read, in the same order, for a later DeletePaySchedules.
bool LoadPaySchedules(Database &db, int typeId, int year, TVLMPayScheduleList &list, QString *error = nullptr,
                      MemoryRows *asRead = nullptr);
// Inserts every period of the list (keys come back), all or nothing.
bool InsertPaySchedules(Database &db, TVLMPayScheduleList &list, QString *error = nullptr);

// A period as a message names it: its type, its number in its year, its days.
struct PayScheduleRecord {
    int ScheduleID = 0;
    int PaymentSchTypeID = 0;
    int ScheduleNo = 0;
    int YearOf = 0;
    TDateTime BeginDate = 0;
    TDateTime EndDate = 0;
};

// What still refers to a pay period: the time cards of its type's
// employees inside its dates, the period summaries and the shift copies.
struct PayScheduleUse : PayScheduleRecord {
    int TimeCards = 0;
    int Summaries = 0;
    int ShiftCopies = 0;
    bool InUse() const { return TimeCards > 0 || Summaries > 0 || ShiftCopies > 0; }
};
// The uses of each listed period that is in use (the others are left out).
bool FindPayScheduleUses(Database &db, const QList<int> &scheduleIds, std::vector<PayScheduleUse> &uses,
                         QString *error = nullptr);

// Why a write of periods was refused; nothing of it was written.
struct PayScheduleProblem {
    enum Kind {
        None,
        EndBeforeBegin,
        Overlap,          // with `period`, a stored period of the same type
        InUse,            // `uses` lists what refers to the periods
        ChangedMeanwhile, // another desk changed or deleted `period` since it was read
        Failed,           // the database refused
    };
    Kind kind = None;
    // Overlap: the other period as stored; ChangedMeanwhile: the period as
    // this desk read it.
    PayScheduleRecord period;
    std::vector<PayScheduleUse> uses;
    QString error; // what went wrong, the database's message when it refused
};
// Writes what the operator changed of a stored period: the columns in
// which `edited` differs from the period its row `asRead` holds, only while
// the stored row still holds them as read (a column only another desk
// changed keeps that desk's value). Refused when its end lies before its
// begin or its dates overlap another period of its type, each as the
// period is stored with this change, or when another desk changed one of
// those columns or deleted the period meanwhile.
bool UpdatePaySchedule(Database &db, const DataRow &asRead, const TVLMPayScheduleItem &edited,
                       PayScheduleProblem *problem = nullptr);
// Deletes the periods, given by their rows as read, in one transaction;
// refused as a whole while anything refers to one of them, or when another
// desk changed or deleted one since it was read.
bool DeletePaySchedules(Database &db, const MemoryRows &asRead, PayScheduleProblem *problem = nullptr);
// Deletes the periods and inserts the new ones (keys come back) in one
// transaction, refused as DeletePaySchedules is, and when a new period
// would overlap a period of its type and year that stays: one stored
// meanwhile, or changed meanwhile into its dates.
bool ReplacePaySchedules(Database &db, const MemoryRows &deleteAsRead, TVLMPayScheduleList &inserts,
                         PayScheduleProblem *problem = nullptr);

// LoadScheduleTypeNames for a caller that must tell a refusal from no types.
bool LoadScheduleTypeNames(Database &db, QList<QPair<int, QString>> &names, QString *error = nullptr);
// The type's period of the year with the highest number below
// `belowNumber` (any number without it): its key, 0 when there is none,
// -1 when the database refused.
int FindLastPaySchedule(Database &db, int typeId, int year, std::optional<int> belowNumber, QString *error = nullptr);
// The key of the type with the name, NULL when there is none; false with
// *error when the database refused.
bool FindScheduleTypeKey(Database &db, const QString &name, QVariant &key, QString *error = nullptr);
// The engine's pay periods, read on the cache of prepared statements the
// caller's other stores share, each failure's text in its errorString().
class PayScheduleStore {
public:
    explicit PayScheduleStore(StatementCache &statements);

    // *found false when there is no such period.
    bool byId(int scheduleId, engine::PayPeriod &period, bool *found);
    // The period of a type that holds the date, if any.
    bool ofDate(int typeId, engine::Ms date, engine::PayPeriod &period, bool *found);
    // Periods of a type and year with rangeBegin <= BeginDate and EndDate
    // <= rangeEnd, by number, appended.
    bool inRange(int typeId, int year, engine::Ms rangeBegin, engine::Ms rangeEnd, std::vector<engine::PayPeriod> &periods);

private:
    StatementCache &m_statements;
};

// How many types and periods there are; -1 when the database refused.
int CountScheduleTypes(Database &db);
int CountPaySchedules(Database &db);
// How many periods the type has; -1 when the database refused.
int CountPaySchedulesOfType(Database &db, int typeId);

// Every period of every type, whole rows by end date.
bool LoadPayScheduleRowsByEnd(Database &db, MemoryRows &rows, QString *error = nullptr);

} // namespace kronivo
