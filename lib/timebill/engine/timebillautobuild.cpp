#include "timebill/engine/timebillautobuild.h"

#include "dataset/transaction.h"
#include "timebill/engine/buildlock.h"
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
    m_warnings.clear();
    m_refused = false;
    TdmTimeBillBuildLock lock(m_engine.Db());
    if (!lock.TryAcquire()) {
        m_refused = true;
        return fail(lock.ErrorString());
    }
    const Ms today = dateOf(m_engine.Now());
    QSqlQuery types = m_engine.Db().query(
        QStringLiteral("SELECT PK_SCHTypeID, SchTypeName FROM HR_PAYRLMSCHTYPE ORDER BY PK_SCHTypeID"));
    if (!types.isActive())
        return fail(m_engine.Db().errorString());
    std::vector<std::pair<int, QString>> typeRows;
    while (types.next())
        typeRows.emplace_back(types.value(0).toInt(), types.value(1).toString());
    types.finish();

    for (const auto &[typeId, typeName] : typeRows) {
        TDateTime begin = fromMs(today), end = fromMs(today);
        int year = 0, number = 0;
        int id = FindCurrentPeriod(typeId, begin, end, year, number);
        if (id < 0)
            return false;
        const QString type = QStringLiteral("type %1 (%2)").arg(typeId).arg(typeName);
        if (id == 0) {
            // Almost always pay periods not generated yet, or a wrong clock.
            m_warnings << QStringLiteral("no pay period of %1 covers %2; generate its pay periods or check the clock")
                              .arg(type, dateText(today));
            m_log << type << ": no period, skipped\n";
            continue;
        }
        if (which == Which::Previous) {
            const int current = id;
            id = FindPreviousPeriod(typeId, begin, end, year, number);
            if (id < 0)
                return false;
            if (id == 0) {
                m_warnings << QStringLiteral("%1 has no pay period before the one that covers %2 (number %3 of %4)")
                                  .arg(type, dateText(today))
                                  .arg(number)
                                  .arg(year);
                m_log << type << ": no period before period " << current << ", skipped\n";
                continue;
            }
        }
        PayPeriod period;
        bool found = false;
        if (!m_engine.Store().loadPeriod(id, period, &found) || !found)
            return fail(m_engine.Store().errorString());
        m_log << type << ": period " << period.scheduleNo << "/" << period.yearOf << " " << dateText(period.beginDate)
              << " .. " << dateText(period.endDate) << "\n";
        m_log.flush(); // a log watched while the build runs shows where it is
        if (!rebuildPeriod(typeId, period, counts))
            return false;
    }
    m_log.flush();
    return true;
}

bool TdmTimeBillAutoBuild::rebuildPeriod(int typeId, const PayPeriod &period, TTimeBillBuildCounts *counts)
{
    // The terminal's In/Out intent of the punches is kept: clearing it would
    // turn every typed punch into "other" for the rebuild.
    const TTimeBillResetOptions options{true, false, true, true, false};
    PeriodStore &store = m_engine.Store();
    TdmTimeBillResetData reset(store);
    std::vector<Employee> employees;
    if (!reset.OpenEmployees(typeId, employees))
        return fail(reset.ErrorString());
    LeaveTypes leaveTypes;
    if (!m_engine.GetLeaveTypes(leaveTypes))
        return fail(m_engine.ErrorString());

    // Everybody is loaded and computed at once, as the reset will leave
    // them; then each employee is reset and written in the same
    // transaction, so that a build stopped at any moment leaves every
    // employee as before or rebuilt, never reset alone.
    std::vector<PreparedWork> works(employees.size());
    for (size_t i = 0; i < employees.size(); ++i) {
        works[i].work.employee = employees[i];
        works[i].work.period = period;
    }
    const int cap = m_maxThreads > 0 ? std::min(m_maxThreads, kMaxBuildThreads) : kMaxBuildThreads;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, cap);
    prepareWorks(store, m_connectionText, threads, works, m_engine.Now(), leaveTypes, true);

    int resetCount = 0;
    TTimeBillBuildCounts typeCounts;
    typeCounts.threads = m_connectionText.isEmpty() ? 1 : threads;
    for (size_t first = 0; first < works.size(); first += kEmployeesPerCommit) {
        store.finishAll();
        TransactionScope tx(m_engine.Db().sql());
        if (!tx.isActive())
            return fail(tx.errorString());
        const size_t last = std::min(works.size(), first + kEmployeesPerCommit);
        int batchResets = 0;
        for (size_t i = first; i < last; ++i) {
            PreparedWork &item = works[i];
            const Employee &employee = item.work.employee;
            const auto failed = [&](const QString &error) {
                return fail(QStringLiteral("%1 (employee %2)").arg(error, employee.code));
            };
            if (!store.lockEmployee(employee.id))
                return failed(store.errorString());
            // Unchanged since it was loaded: the prepared result stands.
            PeriodStore::Fingerprint now;
            bool current = item.done
                && (!item.hasShift
                    || (store.fingerprint(employee, period, punchWindow(item.work.shift, period), now) && now == item.print));
            bool skipped = false;
            if (!reset.ResetEmployee(employee, period, options, &skipped))
                return failed(reset.ErrorString());
            batchResets += skipped ? 0 : 1;
            current = current && skipped == item.resetSkipped;
            QString error;
            if (current && item.hasShift) {
                bool hasShift = false;
                if (!store.ensureShiftSnapshot(employee, period, &hasShift))
                    return failed(store.errorString());
                if (hasShift && !writeWork(store, item.work, &error))
                    return failed(error);
                if (!hasShift)
                    item.work.cards.clear();
            } else if (!current) {
                // Changed meanwhile, or not loaded: built again under the lock.
                PeriodWork fresh;
                if (!m_engine.BuildInTransaction(employee, period, true, fresh))
                    return failed(m_engine.ErrorString());
                item.work = std::move(fresh);
            }
        }
        store.finishAll();
        if (!tx.commit())
            return fail(tx.errorString());
        resetCount += batchResets;
        for (size_t i = first; i < last; ++i) {
            if (!works[i].work.cards.empty()) {
                typeCounts.Add(works[i].work);
                ++typeCounts.employees;
            }
        }
    }
    m_log << "  reset " << resetCount << " employee(s), rebuilt " << typeCounts.employees << " employee(s), "
          << typeCounts.days << " day(s), " << typeCounts.punchesPlaced << " punch(es) placed\n";
    m_log.flush();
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
    return true;
}
