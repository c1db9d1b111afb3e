// The amounts a leave record gets when it is posted, by the shift of its
// date's pay period, and the stored days a leave stored, moved or deleted
// touches, on both databases.

#include "dataset/writes/transaction.h"
#include "scenarios/companyfixture.h"
#include "timebill/engine/timebillmain.h"
#include "timebill/engine/timebillresetdata.h"
#include "timeobject/stores/leavestore.h"

#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using namespace enginescenario;

class LeavePosting : public CompanyDatabaseTest {};

// Employee 1's January built on 1 March.
void buildJanuary(TdmTimeBillMain &engine, Employee &employee, PayPeriod &period)
{
    engine.SetNow(parseTime(QStringLiteral("2025-03-01 09:00")));
    bool found = false;
    ASSERT_TRUE(engine.LoadEmployee(1, employee, &found) && found);
    ASSERT_TRUE(engine.LoadPayPeriod(1, period, &found) && found);
    ASSERT_TRUE(engine.BuildEmployeePeriod(employee, period, false)) << engine.ErrorString().toStdString();
}

// The period built again from nothing: reset, then build.
void rebuildPeriod(TdmTimeBillMain &engine, const Employee &employee, const PayPeriod &period)
{
    TransactionScope tx(engine.Db().sql());
    ASSERT_TRUE(engine.LockEmployee(employee.id));
    TdmTimeBillResetData reset(engine);
    bool skipped = false;
    ASSERT_TRUE(reset.ResetEmployee(employee, period, TimeBillResetOptions(), &skipped)) << reset.ErrorString().toStdString();
    PeriodWork work;
    ASSERT_TRUE(engine.BuildInTransaction(employee, period, false, work)) << engine.ErrorString().toStdString();
    engine.FinishReads();
    ASSERT_TRUE(tx.commit());
}

// Employee 1 works the day shift 08:00-17:00 with an hour's break from
// 12:00, Saturday and Sunday off.
TEST_P(LeavePosting, ALeaveGetsItsHoursAndDaysFromTheShiftOfItsDate)
{
    const struct {
        const char *name;
        int empId;
        const char *date;
        int periodType;
        const char *begin, *end;
        double hours, days;
    } cases[] = {
        {"a whole day", 1, "2025-01-08", lpWholeDay, nullptr, nullptr, 7.9992, 1},
        {"a morning", 1, "2025-01-09", lpMorning, nullptr, nullptr, 4.0008, 0.5},
        {"14:00 to 16:00", 1, "2025-01-10", lpTimeRange, "14:00", "16:00", 1.9992, 0.2499},
        {"a Saturday off", 1, "2025-01-11", lpWholeDay, nullptr, nullptr, 0, 0},
        {"a day of no period yet: the current shift", 1, "2026-06-01", lpWholeDay, nullptr, nullptr, 7.9992, 1},
        {"nobody", 999, "2025-01-08", lpWholeDay, nullptr, nullptr, 0, 0},
    };
    TdmTimeBillMain engine(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMLeaveTime leave;
        leave.EmpID = c.empId;
        leave.LeaveTypeID = 1;
        leave.LeaveDate = parseTime(QString::fromLatin1(c.date));
        leave.LeavePeriodType = c.periodType;
        leave.LeaveAmount = leave.LeaveAmountDay = 99; // whatever the record held before
        if (c.begin) {
            leave.LeaveBeginTime = zu::timePart(parseTime(QStringLiteral("1899-12-30 %1").arg(QLatin1String(c.begin))));
            leave.LeaveEndTime = zu::timePart(parseTime(QStringLiteral("1899-12-30 %1").arg(QLatin1String(c.end))));
        }
        ASSERT_TRUE(engine.CalcLeaveAmount(leave)) << engine.ErrorString().toStdString();
        EXPECT_NEAR(leave.LeaveAmount, c.hours, 1e-9);
        EXPECT_NEAR(leave.LeaveAmountDay, c.days, 1e-9);
    }
}

// A leave stored, moved or deleted: the stored days it touched, made again
// where they are stored, are the days a rebuild of the period from its
// punches and corrections makes, and so is the period summary. January of
// employee 1: whole-day leave on the 8th (punched 08:00-17:00), a logged
// In1 on the 15th, whole-day field work on the 14th.
TEST_P(LeavePosting, DaysALeaveTouchesAreMadeAgainAsARebuildMakesThem)
{
    TdmTimeBillMain engine(db());
    Employee employee;
    PayPeriod period;
    ASSERT_NO_FATAL_FAILURE(buildJanuary(engine, employee, period));
    const auto stored = [&](std::vector<DayCard> &cards, QStringList &summary) {
        ASSERT_TRUE(engine.LoadCards(1, period.beginDate, period.endDate, cards)) << engine.ErrorString().toStdString();
        engine.FinishReads();
        QSqlQuery rows = db().query(QStringLiteral("SELECT ATTNTypeID, AmountTime, AmountHour, AmountDay FROM HR_EMPATTNSUM "
                                                   "WHERE EmpID = 1 AND ScheduleID = ? ORDER BY ATTNTypeID"),
                                    {period.id});
        summary.clear();
        while (rows.next())
            summary << QStringLiteral("%1: %2 %3 %4")
                           .arg(rows.value(0).toInt())
                           .arg(rows.value(1).toDouble())
                           .arg(rows.value(2).toDouble())
                           .arg(rows.value(3).toDouble());
    };
    const struct {
        const char *name;
        const char *from; // the leave's day before; null: a new leave
        const char *to;   // its day after; null: deleted
    } cases[] = {
        {"a whole day deleted from a worked day", "2025-01-08", nullptr},
        {"a new whole day on a day with a logged time", nullptr, "2025-01-15"},
        {"moved to a worked day", "2025-01-15", "2025-01-08"},
        {"field work deleted", "2025-01-14", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMLeaveTimes leaves;
        QString error;
        ASSERT_TRUE(LoadLeaveTimes(db(), 1, fromMs(period.beginDate), fromMs(period.endDate), leaves, &error))
            << error.toStdString();
        TVLMLeaveTime leave;
        leave.EmpID = 1;
        leave.LeaveTypeID = 1;
        if (c.from) {
            const TVLMLeaveTime *old = leaves.FindByDate(parseTime(QString::fromLatin1(c.from)));
            ASSERT_NE(old, nullptr);
            leave = *old;
        }
        std::vector<Ms> days;
        for (const char *day : {c.from, c.to})
            if (day)
                days.push_back(toMs(parseTime(QString::fromLatin1(day))));
        if (c.to) {
            leave.LeaveDate = parseTime(QString::fromLatin1(c.to));
            ASSERT_TRUE(engine.CalcLeaveAmount(leave) && SaveLeaveRecord(db(), leave, &error)) << error.toStdString();
        } else
            ASSERT_TRUE(DeleteLeaveRecord(db(), leave.PK_EmpLeaveID, &error)) << error.toStdString();
        ASSERT_TRUE(engine.RebuildStoredDaysForLeave(1, days, false)) << engine.ErrorString().toStdString();
        std::vector<DayCard> made, rebuilt;
        QStringList madeSummary, rebuiltSummary;
        ASSERT_NO_FATAL_FAILURE(stored(made, madeSummary));

        ASSERT_NO_FATAL_FAILURE(rebuildPeriod(engine, employee, period));
        ASSERT_NO_FATAL_FAILURE(stored(rebuilt, rebuiltSummary));
        ASSERT_EQ(made.size(), rebuilt.size());
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(zu::toQDate(fromMs(made[i].workDate)).toString(Qt::ISODate).toStdString());
            EXPECT_EQ(made[i].specWorkFlag, rebuilt[i].specWorkFlag);
            EXPECT_EQ(made[i].places, rebuilt[i].places);
            EXPECT_EQ(made[i].totalWork, rebuilt[i].totalWork);
        }
        EXPECT_EQ(madeSummary, rebuiltSummary);
    }
}

// A whole-day leave on a day whose In1 an operator corrected to 07:55 and
// saved (employee 1, 15 January): the day holds no times of its own, as
// posted and as built again; field work holds the shift's times. Deleting
// the leave brings the correction back.
TEST_P(LeavePosting, AWholeDayLeaveOnACorrectedDayHoldsNoCorrectedTimes)
{
    TdmTimeBillMain engine(db());
    Employee employee;
    PayPeriod period;
    ASSERT_NO_FATAL_FAILURE(buildJanuary(engine, employee, period));
    const QString day = QStringLiteral("2025-01-15");
    const Ms date = toMs(parseTime(day));
    const auto at = [&](const char *time) { return toMs(parseTime(day + u' ' + QLatin1String(time))); };
    {
        PeriodWork work;
        TVLMEditLogList loaded, pending;
        ASSERT_TRUE(engine.LoadPeriod(1, period.id, work, loaded)) << engine.ErrorString().toStdString();
        const std::vector<DayCard> asRead = work.cards;
        const auto card = std::find_if(work.cards.begin(), work.cards.end(),
                                       [&](const DayCard &c) { return c.workDate == date; });
        ASSERT_NE(card, work.cards.end());
        ASSERT_TRUE(engine.LogFieldEdit(pending, QStringLiteral("In1"), *card, true, 2, QVariant(fromMs(at("07:55"))),
                                        QVariant(fromMs(card->in(0).time))));
        card->in(0).time = at("07:55");
        engine.RecalculateCard(work, *card);
        ASSERT_TRUE(engine.SavePeriod(work, asRead, pending)) << engine.ErrorString().toStdString();
    }
    const auto storedDay = [&](DayCard &card) {
        std::vector<DayCard> cards;
        ASSERT_TRUE(engine.LoadCards(1, date, date, cards)) << engine.ErrorString().toStdString();
        engine.FinishReads();
        ASSERT_EQ(cards.size(), 1u);
        card = cards.front();
    };
    DayCard corrected;
    ASSERT_NO_FATAL_FAILURE(storedDay(corrected));
    ASSERT_EQ(corrected.in(0).time, at("07:55"));

    const struct {
        const char *name;
        int leaveTypeId, specialFlag, calcType;
        DayStatus status;
        std::vector<std::pair<const char *, const char *>> pairs;
    } cases[] = {
        {"sick leave", 1, ltLeave, lcLeave, DayStatus::Leave, {}},
        {"field work", 7, ltFieldWork, lcFieldWork, DayStatus::FieldWork, {{"08:00", "17:00"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMLeaveTime leave;
        leave.EmpID = 1;
        leave.LeaveTypeID = c.leaveTypeId;
        leave.SpecialFlag = c.specialFlag;
        leave.LeaveCalcType = c.calcType;
        leave.LeavePeriodType = lpWholeDay;
        leave.LeaveDate = parseTime(day);
        QString error;
        ASSERT_TRUE(engine.CalcLeaveAmount(leave) && SaveLeaveRecord(db(), leave, &error)) << error.toStdString();
        const auto expectLeaveDay = [&](const char *step) {
            SCOPED_TRACE(step);
            DayCard card;
            ASSERT_NO_FATAL_FAILURE(storedDay(card));
            EXPECT_EQ(card.specWorkFlag, c.status);
            EXPECT_TRUE(card.isValid);
            DayCard expected;
            for (size_t i = 0; i < c.pairs.size(); ++i) {
                expected.in(int(i)).time = at(c.pairs[i].first);
                expected.out(int(i)).time = at(c.pairs[i].second);
            }
            for (int place = 0; place < DayCard::kPlaces; ++place)
                EXPECT_EQ(card.places.at(size_t(place)).time, expected.places.at(size_t(place)).time) << "place " << place;
        };
        ASSERT_TRUE(engine.RebuildStoredDaysForLeave(1, {date}, false)) << engine.ErrorString().toStdString();
        expectLeaveDay("posted");
        ASSERT_NO_FATAL_FAILURE(rebuildPeriod(engine, employee, period));
        expectLeaveDay("built again");

        ASSERT_TRUE(DeleteLeaveRecord(db(), leave.PK_EmpLeaveID, &error)) << error.toStdString();
        ASSERT_TRUE(engine.RebuildStoredDaysForLeave(1, {date}, false)) << engine.ErrorString().toStdString();
        DayCard restored;
        ASSERT_NO_FATAL_FAILURE(storedDay(restored));
        EXPECT_EQ(restored.places, corrected.places);
        EXPECT_EQ(restored.specWorkFlag, corrected.specWorkFlag);
    }
}

KRONIVO_INSTANTIATE_BACKENDS(LeavePosting);

} // namespace
