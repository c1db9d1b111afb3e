#include "timebill/engine/internal/periodstore.h"

#include "dataset/writes/columnarrays.h"
#include "timebill/shifts/empshift.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/editlogstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"

#include <QtSql/QSqlError>

namespace kronivo::engine {

namespace {

const QString kEmployeeColumns = QStringLiteral(
    "PK_EMPID, EMPCode, DeviceCode, TitleTH, FirstNameTH, LastNameTH, PaymentTypeID, ShiftID, IsAllowOT, StartDate");
const QString kPeriodColumns = QStringLiteral("PK_PayRLMScheduleID, PaymentSchTypeID, YearOf, ScheduleNo, BeginDate, EndDate");

constexpr int kFirstPlaceColumn = 12;

const QString &kCardTable = kTimeBillTable;
const QString &kPunchTable = kTimeLogTable;

int toInt(const QVariant &v, int fallback = 0)
{
    return v.isNull() ? fallback : int(v.toLongLong());
}

} // namespace

PeriodStore::PeriodStore(Database &db)
    : m_db(db)
    , m_statements(db)
    , m_error(m_statements.error())
    , m_cards(m_statements)
    , m_punches(m_statements)
    , m_leaveAmounts(m_statements)
    , m_summaries(m_statements)
    , m_rows(db)
    // Made once: a build reads cards and punches for thousands of employees.
    , m_cardsSql(TimeCardsOfRangeQuery(db.dialect()))
    , m_punchesSql(PunchesOfWindowQuery(db.dialect()))
{}

bool PeriodStore::execute(const QString &statement, const QVariantList &values)
{
    return m_statements.execute(statement, values);
}

bool PeriodStore::executeTogether(const std::vector<std::pair<QString, QVariantList>> &statements)
{
    if (!writesSets()) {
        for (const auto &[statement, values] : statements)
            if (!execute(statement, values))
                return false;
        return true;
    }
    if (statements.empty())
        return true;
    // One round trip instead of one a statement.
    QStringList steps;
    QVariantList values;
    for (size_t i = 0; i + 1 < statements.size(); ++i) {
        steps << QStringLiteral("kronivo_step%1 AS (").arg(i) + statements[i].first + u')';
        values += statements[i].second;
    }
    values += statements.back().second;
    const QString &last = statements.back().first;
    return execute(steps.isEmpty() ? last : QStringLiteral("WITH ") + steps.join(QStringLiteral(", ")) + u' ' + last, values);
}

void PeriodStore::readEmployee(const QSqlQuery &q, Employee &e) const
{
    e.id = toInt(q.value(0));
    e.code = q.value(1).toString();
    e.deviceCode = q.value(2).toString();
    e.fullName = (q.value(3).toString() + q.value(4).toString() + u' ' + q.value(5).toString()).trimmed();
    e.paymentTypeId = toInt(q.value(6));
    e.shiftId = toInt(q.value(7));
    e.allowOT = toInt(q.value(8)) == 1;
    e.startDate = readTime(q.value(9));
}

void PeriodStore::readPeriod(const QSqlQuery &q, PayPeriod &p) const
{
    p.id = toInt(q.value(0));
    p.typeId = toInt(q.value(1));
    p.yearOf = toInt(q.value(2));
    p.scheduleNo = toInt(q.value(3));
    p.beginDate = dateOf(readTime(q.value(4)));
    p.endDate = dateOf(readTime(q.value(5)));
}

bool PeriodStore::loadEmployee(int empId, Employee &employee, bool *found)
{
    QSqlQuery &q = prepare(QStringLiteral("SELECT %1 FROM HR_EMP WHERE PK_EMPID = ?").arg(kEmployeeColumns));
    q.addBindValue(empId);
    if (!run(q))
        return false;
    *found = q.next();
    if (*found)
        readEmployee(q, employee);
    q.finish();
    return true;
}

bool PeriodStore::loadEmployeeByDevice(const QString &deviceCode, Employee &employee, bool *found)
{
    QSqlQuery &q = prepare(QStringLiteral("SELECT %1 FROM HR_EMP WHERE DeviceCode = ? ORDER BY PK_EMPID").arg(kEmployeeColumns));
    q.addBindValue(deviceCode);
    if (!run(q))
        return false;
    *found = q.next();
    if (*found)
        readEmployee(q, employee);
    q.finish();
    return true;
}

bool PeriodStore::loadEmployeesOfType(int typeId, std::vector<Employee> &employees)
{
    QSqlQuery &q = prepare(
        QStringLiteral("SELECT %1 FROM HR_EMP WHERE PaymentTypeID = ? ORDER BY PK_EMPID").arg(kEmployeeColumns));
    q.addBindValue(typeId);
    if (!run(q))
        return false;
    while (q.next()) {
        Employee e;
        readEmployee(q, e);
        employees.push_back(e);
    }
    return true;
}

bool PeriodStore::loadPeriod(int scheduleId, PayPeriod &period, bool *found)
{
    QSqlQuery &q = prepare(QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHEDULE WHERE PK_PayRLMScheduleID = ?").arg(kPeriodColumns));
    q.addBindValue(scheduleId);
    if (!run(q))
        return false;
    *found = q.next();
    if (*found)
        readPeriod(q, period);
    q.finish();
    return true;
}

bool PeriodStore::findPeriodOfDate(int typeId, Ms date, PayPeriod &period, bool *found)
{
    // BeginDate <= the date's end and EndDate >= its start: stored dates may carry a time.
    QSqlQuery &q = prepare(QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ? AND BeginDate <= ? "
                                          "AND EndDate >= ? ORDER BY BeginDate")
                               .arg(kPeriodColumns));
    q.addBindValue(typeId);
    q.addBindValue(bindTime(dateOf(date) + kMsPerDay - 1));
    q.addBindValue(bindTime(dateOf(date)));
    if (!run(q))
        return false;
    *found = q.next();
    if (*found)
        readPeriod(q, period);
    q.finish();
    return true;
}

bool PeriodStore::loadPeriodsInRange(int typeId, int year, Ms rangeBegin, Ms rangeEnd, std::vector<PayPeriod> &periods)
{
    QSqlQuery &q = prepare(QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ? AND YearOf = ? "
                                          "AND BeginDate >= ? AND EndDate <= ? ORDER BY ScheduleNo, BeginDate")
                               .arg(kPeriodColumns));
    q.addBindValue(typeId);
    q.addBindValue(year);
    q.addBindValue(bindTime(rangeBegin));
    q.addBindValue(bindTime(rangeEnd));
    if (!run(q))
        return false;
    while (q.next()) {
        PayPeriod p;
        readPeriod(q, p);
        periods.push_back(p);
    }
    return true;
}

bool PeriodStore::loadLeaveTypes(LeaveTypes &types)
{
    QSqlQuery &q = prepare(QStringLiteral("SELECT PK_EMPLeaveTypeID, SpecialFlag FROM HR_EMPLEAVETYPE"));
    if (!run(q))
        return false;
    types.specialFlags.clear();
    while (q.next())
        types.specialFlags.emplace_back(toInt(q.value(0)), toInt(q.value(1)));
    return true;
}

bool PeriodStore::loadHolidays(Ms first, Ms last, std::set<Ms> &holidays)
{
    const auto cached = m_holidays.constFind(qMakePair(first, last));
    if (cached != m_holidays.constEnd()) {
        holidays = *cached;
        return true;
    }
    // Any flag but 0 marks a holiday, as in the calendar window (databases
    // carried over from Access hold -1 for true).
    QSqlQuery &q = prepare(
        QStringLiteral("SELECT PK_Date FROM GB_CALENDAR WHERE IsHoliday <> 0 AND PK_Date >= ? AND PK_Date <= ?"));
    q.addBindValue(bindTime(dateOf(first)));
    q.addBindValue(bindTime(dateOf(last) + kMsPerDay - 1));
    if (!run(q))
        return false;
    while (q.next())
        holidays.insert(dateOf(readTime(q.value(0))));
    m_holidays.insert(qMakePair(first, last), holidays);
    return true;
}

bool PeriodStore::ensureShiftSnapshot(const Employee &employee, const PayPeriod &period, bool *found)
{
    PeriodShiftCopy copy = PeriodShiftCopy::None;
    QString error;
    if (!EnsurePeriodShift([this](const QString &statement) -> QSqlQuery & { return prepare(statement); }, employee.id, period.id,
                           employee.shiftId, copy, &error))
        return fail(error);
    *found = copy != PeriodShiftCopy::None;
    if (copy == PeriodShiftCopy::Made)
        m_madeSnapshots.insert({employee.id, period.id});
    return true;
}

bool PeriodStore::loadShiftPlan(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found)
{
    // A copy this store made itself equals the current shift.
    if (m_madeSnapshots.count({employee.id, scheduleId}))
        return loadCurrentShift(employee, plan, found);
    bool copy = false;
    if (!loadShiftCopy(employee, scheduleId, plan, &copy))
        return false;
    if (!copy)
        return loadCurrentShift(employee, plan, found);
    *found = true;
    return true;
}

bool PeriodStore::loadShiftCopy(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found)
{
    TEmpShift shift;
    QString error;
    if (!LoadPeriodShift(m_rows, employee.id, scheduleId, shift, found, &error))
        return fail(error);
    if (*found)
        plan = planFromShift(shift);
    return true;
}

bool PeriodStore::loadCurrentShift(const Employee &employee, ShiftPlan &plan, bool *found)
{
    const auto current = m_currentShifts.constFind(employee.shiftId);
    if (current != m_currentShifts.constEnd()) {
        plan = *current;
        *found = true;
        return true;
    }
    TEmpShift shift;
    QString error;
    *found = LoadShift(m_db, employee.shiftId, shift, &error);
    if (!*found)
        return true;
    plan = planFromShift(shift);
    m_currentShifts.insert(employee.shiftId, plan);
    return true;
}

void PeriodStore::readCard(const QSqlQuery &q, DayCard &card) const
{
    card.pk = toInt(q.value(0));
    card.empId = toInt(q.value(1));
    card.workDate = dateOf(readTime(q.value(2)));
    card.workingFlag = dayKindOf(toInt(q.value(3)));
    card.specWorkFlag = dayStatusOf(toInt(q.value(4), codeOf(DayStatus::Unknown)));
    card.isValid = toInt(q.value(5)) == 1;
    card.isOTAccept = toInt(q.value(6)) == 1;
    card.totalWork = q.value(7).toDouble();
    card.totalRegular = q.value(8).toDouble();
    card.totalOT = q.value(9).toDouble();
    card.totalOp = q.value(10).toDouble();
    card.tmExcess = readTime(q.value(11));
    for (int i = 0; i < DayCard::kPairs; ++i) {
        const int c = kFirstPlaceColumn + 4 * i;
        card.in(i) = Slot{readTime(q.value(c)), q.value(c + 2).toString()};
        card.out(i) = Slot{readTime(q.value(c + 1)), q.value(c + 3).toString()};
    }
}

bool PeriodStore::loadCards(int empId, Ms first, Ms last, std::vector<DayCard> &cards)
{
    QSqlQuery &q = prepare(m_cardsSql);
    q.addBindValue(empId);
    q.addBindValue(bindTime(dateOf(first)));
    q.addBindValue(bindTime(dateOf(last) + kMsPerDay - 1));
    if (!run(q))
        return false;
    while (q.next()) {
        DayCard card;
        readCard(q, card);
        cards.push_back(card);
    }
    return true;
}

bool PeriodStore::loadPunches(const QString &deviceCode, Ms from, Ms to, std::vector<Punch> &punches)
{
    // The device code matches exactly: every punch shares the caller's
    // text instead of a copy a row.
    QSqlQuery &q = prepare(m_punchesSql);
    q.addBindValue(deviceCode);
    q.addBindValue(bindTime(from));
    q.addBindValue(bindTime(to));
    if (!run(q))
        return false;
    while (q.next()) {
        Punch &p = punches.emplace_back();
        p.pk = toInt(q.value(0));
        p.deviceCode = deviceCode;
        p.workTime = readTime(q.value(1));
        p.inOutNull = q.value(2).isNull();
        p.inOutFlag = punchInOutOf(toInt(q.value(2), codeOf(PunchInOut::Other)));
        p.cancelled = toInt(q.value(3)) == 1;
        p.processed = toInt(q.value(4)) == 1;
        p.storedUnprocessed = !q.value(4).isNull() && toInt(q.value(4)) == 0;
        p.storedFlag = punchStoredOf(toInt(q.value(5), codeOf(PunchStored::NoDecision)));
    }
    return true;
}

bool PeriodStore::loadLeave(int empId, Ms first, Ms last, std::vector<Leave> &leave)
{
    QSqlQuery &q = prepare(LeaveOfRangeQuery());
    q.addBindValue(empId);
    q.addBindValue(bindTime(dateOf(first)));
    q.addBindValue(bindTime(dateOf(last) + kMsPerDay - 1));
    if (!run(q))
        return false;
    while (q.next()) {
        Leave l;
        l.pk = toInt(q.value(0));
        l.empId = toInt(q.value(1));
        l.leaveTypeId = toInt(q.value(2));
        l.leaveDate = dateOf(readTime(q.value(3)));
        l.periodType = toInt(q.value(4));
        const Ms begin = readTime(q.value(5)), end = readTime(q.value(6));
        l.beginTime = begin == kNoTime ? kNoTime : begin - dateOf(begin);
        l.endTime = end == kNoTime ? kNoTime : end - dateOf(end);
        l.amount = q.value(7).toDouble();
        l.amountDay = q.value(8).toDouble();
        l.calcType = toInt(q.value(9));
        leave.push_back(l);
    }
    return true;
}

bool PeriodStore::loadEditLog(int empId, Ms first, Ms last, TVLMEditLogList &log)
{
    QString error;
    if (!LoadEditLog(m_rows, empId, fromMs(dateOf(first)), fromMs(dateOf(last)), log, &error))
        return fail(error);
    return true;
}

bool PeriodStore::fingerprint(const Employee &employee, const PayPeriod &period, Span window, Fingerprint &print)
{
    QSqlQuery &q = prepare(QStringLiteral("SELECT COUNT(*), MAX(PK_EMPTIMELOGID), (SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE "
                                          "EMPID = ? AND WorkDate >= ? AND WorkDate <= ?) FROM HR_EMPTIMELOG WHERE "
                                          "EMPDeviceCode = ? AND WorkTime >= ? AND WorkTime < ?"));
    q.addBindValue(employee.id);
    q.addBindValue(bindTime(dateOf(period.beginDate)));
    q.addBindValue(bindTime(dateOf(period.endDate) + kMsPerDay - 1));
    q.addBindValue(employee.deviceCode);
    q.addBindValue(bindTime(window.start));
    q.addBindValue(bindTime(window.stop));
    if (!run(q) || !q.next())
        return false;
    print.punches = q.value(0).toLongLong();
    print.lastPunch = q.value(1).toLongLong();
    print.cards = q.value(2).toLongLong();
    q.finish();
    return true;
}

bool PeriodStore::lockEmployees(const std::vector<int> &empIds)
{
    QSqlQuery &q = prepare(LockEmployeesStatement());
    q.addBindValue(keyArray(empIds));
    return run(q);
}

bool PeriodStore::fingerprints(const std::vector<Employee> &employees, const PayPeriod &period, const std::vector<Span> &windows,
                               std::vector<Fingerprint> &prints)
{
    static const auto columns = CatalogueColumns(kCardTable, {QStringLiteral("EMPID")})
                                + CatalogueColumns(kPunchTable, {QStringLiteral("EMPDeviceCode"), QStringLiteral("WorkTime"),
                                                                 QStringLiteral("WorkTime")});
    // What fingerprint() reads, for every employee in one statement.
    static const QString sql =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = w.emp AND WorkDate >= ? AND WorkDate <= ?), "
                       "p.punches, p.lastPunch FROM %1 WITH ORDINALITY AS w(emp, device, from_time, to_time, n) CROSS "
                       "JOIN LATERAL (SELECT COUNT(*) AS punches, MAX(PK_EMPTIMELOGID) AS lastPunch FROM HR_EMPTIMELOG "
                       "WHERE EMPDeviceCode = w.device AND WorkTime >= w.from_time AND WorkTime < w.to_time) p ORDER BY w.n")
            .arg(ColumnArrays(columns).unnestSql());
    ColumnArrays rows(columns);
    for (size_t i = 0; i < employees.size(); ++i) {
        rows.append(0, employees[i].id);
        rows.append(1, employees[i].deviceCode);
        rows.append(2, bindTime(windows[i].start));
        rows.append(3, bindTime(windows[i].stop));
        rows.endRow();
    }
    prints.assign(employees.size(), Fingerprint{});
    if (employees.empty())
        return true;
    QSqlQuery *q = m_statements.runSet(sql, rows,
                                       {bindTime(dateOf(period.beginDate)), bindTime(dateOf(period.endDate) + kMsPerDay - 1)});
    if (!q)
        return false;
    for (Fingerprint &print : prints) {
        if (!q->next())
            return fail(QStringLiteral("%1: fewer fingerprints than employees").arg(kPunchTable));
        print.cards = q->value(0).toLongLong();
        print.punches = q->value(1).toLongLong();
        print.lastPunch = q->value(2).toLongLong();
    }
    q->finish();
    return true;
}

bool PeriodStore::loadShiftCopies(const std::vector<Employee> &employees, int scheduleId, std::map<int, ShiftPlan> &copies)
{
    QList<int> empIds;
    for (const Employee &e : employees)
        empIds << e.id;
    std::map<int, TEmpShift> shifts;
    QString error;
    if (!LoadPeriodShifts(m_rows, empIds, scheduleId, shifts, &error))
        return fail(error);
    for (auto &[empId, shift] : shifts)
        copies[empId] = planFromShift(shift);
    return true;
}

bool PeriodStore::ensureShiftSnapshots(const std::vector<Employee> &employees, const PayPeriod &period, std::set<int> &withShift)
{
    if (employees.empty())
        return true;
    std::vector<int> empIds, shiftIds;
    for (const Employee &e : employees) {
        empIds.push_back(e.id);
        shiftIds.push_back(e.shiftId);
    }
    std::vector<std::pair<int, bool>> copies;
    QString error;
    if (!EnsurePeriodShifts([this](const QString &statement) -> QSqlQuery & { return prepare(statement); }, keyArray(empIds),
                            keyArray(shiftIds), period.id, copies, &error))
        return fail(error);
    for (const auto &[empId, made] : copies) {
        withShift.insert(empId);
        if (made)
            m_madeSnapshots.insert({empId, period.id});
    }
    return true;
}

bool PeriodStore::countCards(int empId, Ms first, Ms last, qint64 &count)
{
    QSqlQuery &c = prepare(CountTimeCardsQuery());
    c.addBindValue(empId);
    c.addBindValue(bindTime(dateOf(first)));
    c.addBindValue(bindTime(dateOf(last) + kMsPerDay - 1));
    if (!run(c) || !c.next())
        return false;
    count = c.value(0).toLongLong();
    c.finish();
    return true;
}

bool PeriodStore::lockEmployee(int empId)
{
    // A write first thing in the transaction: SQLite takes its write lock
    // before anything is read, PostgreSQL locks the employee's row.
    QSqlQuery &q = prepare(LockEmployeeStatement());
    q.addBindValue(empId);
    return run(q);
}

} // namespace kronivo::engine
