#include "timebill/engine/timebillautobuild.h"

#include "dataset/transaction.h"
#include "timebill/engine/timebillresetdata.h"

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
        for (const Employee &employee : employees) {
            // Reset and rebuild of one employee commit together: a failed
            // rebuild leaves the period as it was.
            // No read may hold an old snapshot when the write lock is asked for.
            store.finishAll();
            TransactionScope tx(m_engine.Db().sql());
            if (!tx.isActive())
                return fail(tx.errorString());
            bool skipped = false;
            PeriodWork work;
            if (!store.lockEmployee(employee.id) || !reset.ResetEmployee(employee, period, options, &skipped))
                return fail(reset.ErrorString().isEmpty() ? store.errorString() : reset.ErrorString());
            if (!m_engine.BuildInTransaction(employee, period, true, work))
                return fail(QStringLiteral("%1 (employee %2)").arg(m_engine.ErrorString(), employee.code));
            store.finishAll();
            if (!tx.commit())
                return fail(tx.errorString());
            resetCount += skipped ? 0 : 1;
            if (!work.cards.empty()) {
                typeCounts.Add(work);
                ++typeCounts.employees;
            }
        }
        m_log << "  reset " << resetCount << " employee(s), rebuilt " << typeCounts.employees << " employee(s), "
              << typeCounts.days << " day(s), " << typeCounts.punchesPlaced << " punch(es) placed\n";
        if (counts) {
            counts->employees += typeCounts.employees;
            counts->periods += typeCounts.periods;
            counts->days += typeCounts.days;
            counts->punchesPlaced += typeCounts.punchesPlaced;
            counts->hoursWorked += typeCounts.hoursWorked;
            counts->hoursOT += typeCounts.hoursOT;
            for (const auto &[s, n] : typeCounts.statuses)
                counts->statuses[s] += n;
        }
    }
    m_log.flush();
    return true;
}
