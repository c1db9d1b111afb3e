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

class LeavePosting : public CompanyDatabaseTest {
protected:
    // Employee 1's leave of the day as stored, and its row as read.
    void readLeave(TDateTime day, TVLMLeaveTime &leave, MemoryRow &row)
    {
        TVLMLeaveTimes leaves;
        MemoryRows rows;
        QString error;
        ASSERT_TRUE(LoadLeaveTimes(db(), 1, day, day, leaves, &error, &rows)) << error.toStdString();
        ASSERT_EQ(leaves.Count(), 1);
        leave = leaves.GetItem(0);
        row = rows.front();
    }
};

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
// in the same save where they are stored, are the days a rebuild of the period from its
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
        TVLMLeaveTime leave;
        leave.EmpID = 1;
        leave.LeaveTypeID = 1;
        MemoryRow read;
        if (c.from) {
            ASSERT_NO_FATAL_FAILURE(readLeave(parseTime(QString::fromLatin1(c.from)), leave, read));
        }
        TdmBasicTimeBillMain::LeaveChange change{c.from ? &read : nullptr, c.to ? &leave : nullptr};
        if (c.to)
            leave.LeaveDate = parseTime(QString::fromLatin1(c.to));
        ASSERT_EQ(engine.SaveLeave(change, false), TdmBasicTimeBillMain::LeaveSaved::Stored)
            << engine.ErrorString().toStdString();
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
        ASSERT_EQ(engine.SaveLeave({nullptr, &leave}, false), TdmBasicTimeBillMain::LeaveSaved::Stored)
            << engine.ErrorString().toStdString();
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
        expectLeaveDay("posted");
        ASSERT_NO_FATAL_FAILURE(rebuildPeriod(engine, employee, period));
        expectLeaveDay("built again");

        MemoryRow read;
        ASSERT_NO_FATAL_FAILURE(readLeave(leave.LeaveDate, leave, read));
        ASSERT_EQ(engine.SaveLeave({&read, nullptr}, false), TdmBasicTimeBillMain::LeaveSaved::Stored)
            << engine.ErrorString().toStdString();
        DayCard restored;
        ASSERT_NO_FATAL_FAILURE(storedDay(restored));
        EXPECT_EQ(restored.places, corrected.places);
        EXPECT_EQ(restored.specWorkFlag, corrected.specWorkFlag);
    }
}

// Employee 1's leave of 8 January changed here as it was read, while
// another writer changed other columns of it: what only the other writer
// changed is kept, the amounts are worked out from the row as stored then
// (theirs are no conflict, as every build writes them again), and a column
// both changed refuses the change with nothing stored.
TEST_P(LeavePosting, AChangeAsReadKeepsAnotherWritersColumnsAndWorksTheAmountsOut)
{
    TdmTimeBillMain engine(db());
    Employee employee;
    PayPeriod period;
    ASSERT_NO_FATAL_FAILURE(buildJanuary(engine, employee, period));
    const auto otherWriter = [&](const char *sets, int pk) {
        ASSERT_TRUE(db().query(QStringLiteral("UPDATE HR_EMPLEAVE SET %1 WHERE PK_EMPLeaveID = ?").arg(QLatin1String(sets)), {pk})
                        .isActive())
            << db().errorString().toStdString();
    };
    const auto storedOn = [&](const char *day, TVLMLeaveTime &leave) {
        MemoryRow row;
        readLeave(parseTime(QString::fromLatin1(day)), leave, row);
    };

    TVLMLeaveTime leave;
    MemoryRow read;
    ASSERT_NO_FATAL_FAILURE(readLeave(parseTime(QStringLiteral("2025-01-08")), leave, read));
    ASSERT_NO_FATAL_FAILURE(otherWriter("LeavePeriodType = 2, LeaveAmount = 99", leave.PK_EmpLeaveID));
    leave.LeaveDate = parseTime(QStringLiteral("2025-01-15"));
    ASSERT_EQ(engine.SaveLeave({&read, &leave}, false), TdmBasicTimeBillMain::LeaveSaved::Stored)
        << engine.ErrorString().toStdString();
    TVLMLeaveTime merged;
    ASSERT_NO_FATAL_FAILURE(storedOn("2025-01-15", merged));
    EXPECT_EQ(merged.LeavePeriodType, int(lpMorning)) << "the other writer's half day is kept";
    EXPECT_NEAR(merged.LeaveAmount, 4.0008, 1e-9) << "worked out for the morning of the 15th";
    EXPECT_NEAR(merged.LeaveAmountDay, 0.5, 1e-9);

    // Deleted as read: another writer's amounts are no change of it, its
    // remark is.
    ASSERT_NO_FATAL_FAILURE(readLeave(parseTime(QStringLiteral("2025-01-15")), leave, read));
    ASSERT_NO_FATAL_FAILURE(otherWriter("LeaveDesc = 'theirs'", leave.PK_EmpLeaveID));
    EXPECT_EQ(engine.SaveLeave({&read, nullptr}, false), TdmBasicTimeBillMain::LeaveSaved::RecordChangedMeanwhile);
    ASSERT_NO_FATAL_FAILURE(storedOn("2025-01-15", merged));
    ASSERT_NO_FATAL_FAILURE(readLeave(parseTime(QStringLiteral("2025-01-15")), leave, read));
    ASSERT_NO_FATAL_FAILURE(otherWriter("LeaveAmount = 123", leave.PK_EmpLeaveID));
    EXPECT_EQ(engine.SaveLeave({&read, nullptr}, false), TdmBasicTimeBillMain::LeaveSaved::Stored)
        << engine.ErrorString().toStdString();
    TVLMLeaveTimes left;
    QString error;
    ASSERT_TRUE(
        LoadLeaveTimes(db(), 1, parseTime(QStringLiteral("2025-01-15")), parseTime(QStringLiteral("2025-01-15")), left, &error));
    EXPECT_EQ(left.Count(), 0);
}

KRONIVO_INSTANTIATE_BACKENDS(LeavePosting);

} // namespace
