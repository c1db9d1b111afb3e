#include "timebill/engine/timebillautobuild.h"

#include "dataset/transaction.h"
#include "timebill/engine/parallelbuild.h"
#include "timebill/engine/timebillresetdata.h"

#include <algorithm>
#include <thread>

#include <QtSql/QSqlQuery>

using namespace kronivo;
using namespace kronivo::engine;

namespace {

QString dateText(Ms date) { return zu::toQDate(fromMs(date)).toString(Qt::ISODate); }

} // namespace

TLedgerdeskCommandLine TLedgerdeskCommandLine::Parse(const QStringList &arguments)
{
    TLedgerdeskCommandLine line;
    for (const QString &argument : arguments) {
        const QString word = argument.toLower();
        if (word == u"/auto" || word == u"-auto")
            line.isAutoRun = true;
        else if (word == u"-c" || word == u"/c")
            line.period = TdmTimeBillAutoBuild::Which::Current;
        else if (word == u"-prv" || word == u"/prv")
            line.period = TdmTimeBillAutoBuild::Which::Previous;
    }
    return line;
}

TdmTimeBillAutoBuild::TdmTimeBillAutoBuild(TdmBasicTimeBillMain &engine, QTextStream &log) : m_engine(engine), m_log(log) {}

bool TdmTimeBillAutoBuild::fail(const QString &text)
{
    m_error = text;
    return false;
}

int TdmTimeBillAutoBuild::findOne(const QString &statement, const QVariantList &values, PayPeriod &period)
{
    QSqlQuery q = m_engine.Db().query(statement, values);
    if (!q.isActive()) {
        m_error = m_engine.Db().errorString();
        return -1;
    }
    if (!q.next())
        return 0;
    bool found = false;
    const int id = q.value(0).toInt();
    q.finish();
    if (!m_engine.Store().loadPeriod(id, period, &found)) {
        m_error = m_engine.Store().errorString();
        return -1;
    }
    return found ? id : 0;
}

int TdmTimeBillAutoBuild::FindCurrentPeriod(int typeId, TDateTime &begin, TDateTime &end, int &year, int &scheduleNo)
{
    PayPeriod period;
    PeriodStore &store = m_engine.Store();
    const Ms day = dateOf(toMs(begin));
    const int id = findOne(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE BeginDate <= ? AND "
                                          "EndDate >= ? AND PaymentSchTypeID = ? ORDER BY BeginDate"),
                           {store.bindTime(day + kMsPerDay - 1), store.bindTime(day), typeId}, period);
    if (id <= 0)
        return id;
    begin = fromMs(period.beginDate);
    end = fromMs(period.endDate);
    year = period.yearOf;
    scheduleNo = period.scheduleNo;
    return id;
}

int TdmTimeBillAutoBuild::FindPreviousPeriod(int typeId, TDateTime &begin, TDateTime &end, int year, int scheduleNo)
{
    PayPeriod period;
    int id = findOne(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE YearOf = ? AND "
                                    "PaymentSchTypeID = ? AND ScheduleNo < ? ORDER BY ScheduleNo DESC"),
                     {year, typeId, scheduleNo}, period);
    if (id == 0)
        id = findOne(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE YearOf = ? AND "
                                    "PaymentSchTypeID = ? ORDER BY ScheduleNo DESC"),
                     {year - 1, typeId}, period);
    if (id <= 0)
        return id;
    begin = fromMs(period.beginDate);
    end = fromMs(period.endDate);
    return id;
}

bool TdmTimeBillAutoBuild::Execute(Which which, TTimeBillBuildCounts *counts)
{
    const Ms today = dateOf(m_engine.Now());
    QSqlQuery types = m_engine.Db().query(
        QStringLiteral("SELECT PK_SCHTypeID, SchTypeName FROM HR_PAYRLMSCHTYPE ORDER BY PK_SCHTypeID"));
    if (!types.isActive())
        return fail(m_engine.Db().errorString());
    std::vector<std::pair<int, QString>> typeRows;
    while (types.next())
        typeRows.emplace_back(types.value(0).toInt(), types.value(1).toString());
    types.finish();

    // The terminal's In/Out intent of the punches is kept: clearing it would
    // turn every typed punch into "other" for the rebuild.
    const TTimeBillResetOptions options{true, false, true, true, false};
    PeriodStore &store = m_engine.Store();
    for (const auto &[typeId, typeName] : typeRows) {
        TDateTime begin = fromMs(today), end = fromMs(today);
        int year = 0, number = 0;
        int id = FindCurrentPeriod(typeId, begin, end, year, number);
        if (id > 0 && which == Which::Previous)
            id = FindPreviousPeriod(typeId, begin, end, year, number);
        if (id < 0)
            return false;
        if (id == 0) {
            m_log << "type " << typeId << " (" << typeName << "): no period, skipped\n";
            continue;
        }
        PayPeriod period;
        bool found = false;
        if (!store.loadPeriod(id, period, &found) || !found)
            return fail(store.errorString());
        m_log << "type " << typeId << " (" << typeName << "): period " << period.scheduleNo << "/" << period.yearOf
              << " " << dateText(period.beginDate) << " .. " << dateText(period.endDate) << "\n";
        TdmTimeBillResetData reset(store);
        std::vector<Employee> employees;
        if (!reset.OpenEmployees(typeId, employees))
            return fail(reset.ErrorString());
        int resetCount = 0;
        TTimeBillBuildCounts typeCounts;
        // Reset and copy the shift per employee first, then load and compute
        // everybody at once, then write each result checked against what
        // it was computed from.
        std::vector<PreparedWork> works;
        {
            store.finishAll();
            TransactionScope tx(m_engine.Db().sql());
            if (!tx.isActive())
                return fail(tx.errorString());
            for (const Employee &employee : employees) {
                bool skipped = false, hasShift = false;
                if (!store.lockEmployee(employee.id) || !reset.ResetEmployee(employee, period, options, &skipped)
                    || !store.ensureShiftSnapshot(employee, period, &hasShift))
                    return fail(reset.ErrorString().isEmpty() ? store.errorString() : reset.ErrorString());
                resetCount += skipped ? 0 : 1;
                if (!hasShift)
                    continue;
                PreparedWork &item = works.emplace_back();
                item.work.employee = employee;
                item.work.period = period;
            }
            store.finishAll();
            if (!tx.commit())
                return fail(tx.errorString());
        }
        LeaveTypes leaveTypes;
        if (!m_engine.GetLeaveTypes(leaveTypes))
            return fail(m_engine.ErrorString());
        const int cap = m_maxThreads > 0 ? std::min(m_maxThreads, kMaxBuildThreads) : kMaxBuildThreads;
        const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, cap);
        prepareWorks(store, m_connectionText, threads, works, m_engine.Now(), leaveTypes, true);
        typeCounts.threads = m_connectionText.isEmpty() ? 1 : threads;
        for (size_t first = 0; first < works.size(); first += kEmployeesPerCommit) {
            store.finishAll();
            TransactionScope tx(m_engine.Db().sql());
            if (!tx.isActive())
                return fail(tx.errorString());
            const size_t last = std::min(works.size(), first + kEmployeesPerCommit);
            for (size_t i = first; i < last; ++i) {
                PreparedWork &item = works[i];
                if (!store.lockEmployee(item.work.employee.id))
                    return fail(store.errorString());
                PeriodStore::Fingerprint now;
                const bool current = item.done
                    && store.fingerprint(item.work.employee, period, punchWindow(item.work.shift, period), now)
                    && now == item.print;
                QString error;
                if (current) {
                    if (!writeWork(store, item.work, &error))
                        return fail(QStringLiteral("%1 (employee %2)").arg(error, item.work.employee.code));
                } else {
                    // Changed meanwhile, or not loaded: built again under the lock.
                    PeriodWork fresh;
                    if (!m_engine.BuildInTransaction(item.work.employee, period, true, fresh))
                        return fail(QStringLiteral("%1 (employee %2)").arg(m_engine.ErrorString(), item.work.employee.code));
                    item.work = std::move(fresh);
                }
            }
            store.finishAll();
            if (!tx.commit())
                return fail(tx.errorString());
            for (size_t i = first; i < last; ++i) {
                if (!works[i].work.cards.empty()) {
                    typeCounts.Add(works[i].work);
                    ++typeCounts.employees;
                }
            }
        }
        m_log << "  reset " << resetCount << " employee(s), rebuilt " << typeCounts.employees << " employee(s), "
              << typeCounts.days << " day(s), " << typeCounts.punchesPlaced << " punch(es) placed\n";
        if (counts) {
            counts->employees += typeCounts.employees;
            counts->periods += typeCounts.periods;
            counts->days += typeCounts.days;
            counts->punchesPlaced += typeCounts.punchesPlaced;
            counts->threads = std::max(counts->threads, typeCounts.threads);
            counts->hoursWorked += typeCounts.hoursWorked;
            counts->hoursOT += typeCounts.hoursOT;
            for (const auto &[s, n] : typeCounts.statuses)
                counts->statuses[s] += n;
        }
    }
    m_log.flush();
    return true;
}
