// An engine kept from one build to the next, as a ledgerdesk window keeps
// its own: every build, save and punch works the days out with the shift,
// the period's copy of it, the holidays and the leave types as they are
// stored when it runs, whoever changed them since the engine last read
// them (another program through its own connection, or this one).

#include "dataset/schema/sqlvalue.h"
#include "scenarios/companyfixture.h"
#include "timebill/engine/timebillautobuild.h"
#include "timebill/engine/timebillresetdata.h"
#include "timeobject/attendance/daystatus.h"

#include <QtSql/QSqlQuery>

#include <QtCore/QTextStream>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using namespace enginescenario;

// E001 (day shift 08:00-17:00, break 12:00-13:00) in February, period 2
// of the monthly type.
constexpr int kEmployee = 1;
constexpr int kFebruary = 2;

Ms february(int day, int hour = 0, int minute = 0)
{
    return toMs(zu::encodeDate(2025, 2, day)) + hour * kMsPerHour + minute * kMsPerMinute;
}

class KeptEngine : public CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kept = newEngine();
        bool found = false;
        ASSERT_TRUE(kept->LoadEmployee(kEmployee, employee, &found) && found);
        ASSERT_TRUE(kept->LoadPayPeriod(kFebruary, period, &found) && found);
        kept->FinishReads();
    }

    std::unique_ptr<TdmTimeBillMain> newEngine()
    {
        auto engine = std::make_unique<TdmTimeBillMain>(db());
        engine->SetNow(zu::encodeDateTime(2025, 3, 1, 9, 0));
        return engine;
    }

    QVariant bound(Ms time) const { return toSqlValue(fromMs(time), ColumnType::DateTime, dialect()); }
    // A time of the shift tables, on their reference day.
    QVariant shiftTime(int hour) const { return bound(toMs(zu::encodeDate(2001, 1, 1)) + hour * kMsPerHour); }

    // Runs a statement through another program's connection to the database.
    void otherProgramRuns(const QString &statement, const QVariantList &values)
    {
        Database other = Database::open(testDatabase().connectionText());
        ASSERT_TRUE(other.isOpen()) << other.errorString().toStdString();
        ASSERT_TRUE(other.query(statement, values).isActive()) << other.errorString().toStdString();
    }
    void thisProgramRuns(const QString &statement, const QVariantList &values)
    {
        ASSERT_TRUE(db().query(statement, values).isActive()) << db().errorString().toStdString();
    }
    // E001's punches of a day 08:00 In and 17:00 Out, not yet placed.
    void workedEightToFive(int day)
    {
        for (const auto &[hour, kind] : {std::pair{8, PunchInOut::In}, std::pair{17, PunchInOut::Out}})
            ASSERT_NO_FATAL_FAILURE(thisProgramRuns(
                QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                               "InOutFlag) VALUES (0, '1001', 'T1', 0, ?, 0, ?)"),
                {bound(february(day, hour)), codeOf(kind)}));
    }
    // The period reset of the pay-period window, by the given engine.
    void resetFebruary(TdmBasicTimeBillMain &engine)
    {
        TdmBasicTimeBillMain::Transaction tx(engine);
        ASSERT_TRUE(tx.isActive() && tx.lockEmployee(kEmployee)) << tx.errorString().toStdString();
        TdmTimeBillResetData reset(engine);
        bool skipped = false;
        ASSERT_TRUE(reset.ResetEmployee(employee, period, TimeBillResetOptions{}, &skipped)) << reset.ErrorString().toStdString();
        ASSERT_TRUE(tx.commit()) << tx.errorString().toStdString();
    }
    void build(TdmBasicTimeBillMain &engine)
    {
        ASSERT_TRUE(engine.BuildEmployeePeriod(employee, period, false)) << engine.ErrorString().toStdString();
    }
    void storePunch(int day, int hour, PunchInOut kind)
    {
        TVLMTimeLogRecord punch;
        punch.SetEmpDeviceCode(QStringLiteral("1001"));
        punch.SetWorkTime(fromMs(february(day, hour)));
        punch.SetInOutFlag(codeOf(kind));
        punch.SetSource(QStringLiteral("T1"));
        const AddTimeLogResult result = kept->AddTimeLog(punch, 30, true);
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        ASSERT_TRUE(result.answer);
    }
    DayCard storedCard(int day)
    {
        std::vector<DayCard> cards;
        EXPECT_TRUE(kept->LoadCards(kEmployee, february(day), february(day), cards)) << kept->ErrorString().toStdString();
        kept->FinishReads();
        return cards.empty() ? DayCard() : cards.front();
    }

    std::unique_ptr<TdmTimeBillMain> kept;
    Employee employee;
    PayPeriod period;
};

// What changed between two builds of one engine, each in the way an office
// changes it; the day it touches is worked out as stored now. Last, a
// fresh engine resetting and building the period makes the same rows.
TEST_P(KeptEngine, EachBuildWorksTheDaysOutWithWhatIsStoredThen)
{
    for (int day : {5, 6, 7, 10})
        ASSERT_NO_FATAL_FAILURE(workedEightToFive(day));
    // A vacation day on Monday the 10th, read with the leave types below.
    ASSERT_NO_FATAL_FAILURE(thisProgramRuns(
        QStringLiteral("INSERT INTO HR_EMPLEAVE (EMPID, LeaveTypeID, LeaveDate, LeavePeriodType, LeaveAmount, LeaveAmountDay, "
                       "LeaveCalcType, SpecialFlag) VALUES (1, 2, ?, 0, 0, 0, 0, 0)"),
        {bound(february(10))}));
    ASSERT_NO_FATAL_FAILURE(build(*kept));
    ASSERT_DOUBLE_EQ(storedCard(5).totalRegular, 8.0);
    ASSERT_DOUBLE_EQ(storedCard(6).totalRegular, 8.0);
    ASSERT_EQ(storedCard(7).workingFlag, DayKind::Working);
    ASSERT_EQ(storedCard(10).specWorkFlag, DayStatus::Leave);

    const struct Case {
        const char *what;
        std::function<void()> change;
        bool reset; // the period reset before the build, as "ล้างงวดแล้วเริ่มใหม่..." does
        int day;
        std::function<void(const DayCard &)> expect;
    } cases[] = {
        {"another desk corrects Wednesday's In1 of the period's copy to 09:00",
         [&] {
             otherProgramRuns(
                 QStringLiteral("UPDATE HR_EMPSHIFTREF SET In1 = ? WHERE EMPID = 1 AND SCHEDULEID = ? AND WeekDay = 3"),
                 {shiftTime(9), kFebruary});
         },
         false, 5, [](const DayCard &card) { EXPECT_DOUBLE_EQ(card.totalRegular, 7.0); }},
        {"another program moves Thursday's In1 of the shift to 09:00",
         [&] {
             otherProgramRuns(QStringLiteral("UPDATE HR_EMPSHIFTDETAIL SET In1 = ? WHERE EMPSHIFTID = 1 AND WeekDay = 4"),
                              {shiftTime(9)});
         },
         true, 6, [](const DayCard &card) { EXPECT_DOUBLE_EQ(card.totalRegular, 7.0); }},
        {"this program makes Friday a holiday",
         [&] {
             thisProgramRuns(QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday, IsWorkingDay, Description) "
                                            "VALUES (?, 1, 0, 'Company day')"),
                             {bound(february(7))});
         },
         true, 7, [](const DayCard &card) { EXPECT_EQ(card.workingFlag, DayKind::Off); }},
        {"another desk makes the vacation type field work",
         [&] { otherProgramRuns(QStringLiteral("UPDATE HR_EMPLEAVETYPE SET SpecialFlag = 1 WHERE PK_EMPLeaveTypeID = 2"), {}); },
         false, 10, [](const DayCard &card) { EXPECT_EQ(card.specWorkFlag, DayStatus::FieldWork); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.change());
        if (c.reset) {
            ASSERT_NO_FATAL_FAILURE(resetFebruary(*kept));
        }
        ASSERT_NO_FATAL_FAILURE(build(*kept));
        c.expect(storedCard(c.day));
    }

    const QString keptBuilt = dump(db(), kWrittenTables);
    std::unique_ptr<TdmTimeBillMain> fresh = newEngine();
    ASSERT_NO_FATAL_FAILURE(resetFebruary(*fresh));
    ASSERT_NO_FATAL_FAILURE(build(*fresh));
    EXPECT_EQ(dump(db(), kWrittenTables).toStdString(), keptBuilt.toStdString());
}

// A punch stored by an engine kept across a change is placed, and its
// period's missing days made, by the shift and the holidays as stored now.
TEST_P(KeptEngine, APunchIsPlacedWithWhatIsStoredThen)
{
    ASSERT_NO_FATAL_FAILURE(storePunch(5, 8, PunchInOut::In));
    ASSERT_NO_FATAL_FAILURE(storePunch(5, 17, PunchInOut::Out));
    ASSERT_DOUBLE_EQ(storedCard(5).totalRegular, 8.0);
    ASSERT_EQ(storedCard(7).workingFlag, DayKind::Working);

    ASSERT_NO_FATAL_FAILURE(otherProgramRuns(
        QStringLiteral("UPDATE HR_EMPSHIFTDETAIL SET In1 = ? WHERE EMPSHIFTID = 1 AND WeekDay = 4"), {shiftTime(9)}));
    ASSERT_NO_FATAL_FAILURE(resetFebruary(*kept));
    ASSERT_NO_FATAL_FAILURE(storePunch(6, 8, PunchInOut::In));
    ASSERT_NO_FATAL_FAILURE(storePunch(6, 17, PunchInOut::Out));
    EXPECT_DOUBLE_EQ(storedCard(6).totalRegular, 7.0) << "Thursday by the shift as stored when the period's copy was made";

    ASSERT_NO_FATAL_FAILURE(thisProgramRuns(
        QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday, IsWorkingDay, Description) VALUES (?, 1, 0, 'Company day')"),
        {bound(february(7))}));
    ASSERT_NO_FATAL_FAILURE(resetFebruary(*kept));
    ASSERT_NO_FATAL_FAILURE(storePunch(7, 8, PunchInOut::In));
    EXPECT_EQ(storedCard(7).workingFlag, DayKind::Off) << "the new holiday";
}

// The unattended build computes every employee before it writes them: a
// shift saved in between is the one each employee's copy is made from, and
// the days are worked out with that copy, not with the shift read before.
TEST_P(KeptEngine, TheUnattendedBuildWorksTheDaysOutWithTheCopyItMakes)
{
    kept->SetNow(zu::encodeDateTime(2025, 2, 5, 9, 0)); // the previous periods: E001's January among them
    QString log;
    QTextStream stream(&log);
    TdmTimeBillAutoBuild build(*kept, stream);
    build.SetConnectionText(testDatabase().connectionText());
    bool saved = false; // the hook runs once a period
    build.SetBeforeWriting([&] {
        if (!std::exchange(saved, true))
            otherProgramRuns(QStringLiteral("UPDATE HR_EMPSHIFTDETAIL SET In1 = ? WHERE EMPSHIFTID = 1 AND WeekDay = 4"),
                             {shiftTime(9)});
    });
    ASSERT_TRUE(build.Execute(TdmTimeBillAutoBuild::Which::Previous)) << build.ErrorString().toStdString();
    ASSERT_TRUE(saved);
    // Thursday 2 January, worked 07:50 to 19:00: regular time from 09:00.
    std::vector<DayCard> cards;
    const Ms second = toMs(zu::encodeDate(2025, 1, 2));
    ASSERT_TRUE(kept->LoadCards(kEmployee, second, second, cards) && cards.size() == 1) << kept->ErrorString().toStdString();
    kept->FinishReads();
    EXPECT_DOUBLE_EQ(cards.front().totalRegular, 7.0);
    QSqlQuery copy = db().query(
        QStringLiteral("SELECT In1 FROM HR_EMPSHIFTREF WHERE EMPID = 1 AND SCHEDULEID = 1 AND WeekDay = 4"));
    ASSERT_TRUE(copy.next());
    EXPECT_EQ(toMs(fromSqlValue(copy.value(0), ColumnType::DateTime).toDouble()),
              toMs(zu::encodeDate(2001, 1, 1)) + 9 * kMsPerHour)
        << "the copy holds the shift as saved";
}

KRONIVO_INSTANTIATE_BACKENDS(KeptEngine);

} // namespace
