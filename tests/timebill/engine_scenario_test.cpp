// The engine over a small company on both databases: the golden rows of a
// build, and the same rows from a second build, from a reset-then-build and
// from feeding the punches one by one.

#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/transaction.h"
#include "scenarios/scenariodata.h"
#include "support/testdatabase.h"
#include "timebill/engine/internal/periodbuild.h"
#include "timebill/engine/internal/periodstore.h"
#include "timebill/engine/timebillautobuild.h"
#include "timebill/engine/timebillmain.h"
#include "timebill/engine/timebillresetdata.h"
#include "timebill/shifts/empshift.h"

#include <atomic>
#include <thread>

#include "shiftfixture.h"
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtSql/QSqlQuery>

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using namespace enginescenario;

// The build a scenario's input asks for, on one database.
void buildScenario(TdmBasicTimeBillMain &engine, const QJsonObject &input, TimeBillBuildCounts *counts = nullptr)
{
    // The scenario's build object supplies the payment types, the import-before-start switch, the
    // begin and end dates and the year. A key missing from the JSON reads as an empty list, false
    // or 0 through QJsonValue's defaults, so each scenario must carry every key its build needs.
    const QJsonObject b = input.value(u"build").toObject();
    QList<int> types;
    for (const QJsonValue &t : b.value(u"types").toArray())
        types << t.toInt();
    // counts may be null. A failing ASSERT here only returns from this helper, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop the test at that point.
    ASSERT_TRUE(engine.CreateAllTimeBill(types, b.value(u"importBeforeStart").toBool(), parseTime(b.value(u"begin").toString()),
                                         parseTime(b.value(u"end").toString()), b.value(u"year").toInt(), counts))
        << engine.ErrorString().toStdString();
}

// The period reset over every employee and period that build covers.
void resetScenario(TdmBasicTimeBillMain &engine, const QJsonObject &input)
{
    // Reads the same build object as buildScenario, so the reset covers exactly the payment types,
    // year and range that the build covered.
    const QJsonObject b = input.value(u"build").toObject();
    TdmTimeBillResetData reset(engine);
    // Each payment type is handled on its own: its open employees, and its periods of the build's
    // year that fall in the range.
    for (const QJsonValue &type : b.value(u"types").toArray()) {
        std::vector<Employee> employees;
        std::vector<PayPeriod> periods;
        ASSERT_TRUE(reset.OpenEmployees(type.toInt(), employees));
        // The period range uses the build's begin and end dates, turned into milliseconds, which
        // is the form the period store takes.
        ASSERT_TRUE(engine.Store().periods().inRange(type.toInt(), b.value(u"year").toInt(),
                                                     toMs(parseTime(b.value(u"begin").toString())),
                                                     toMs(parseTime(b.value(u"end").toString())), periods));
        // Every employee of the type is reset in every period of the type, so for each type the
        // loop count is employees times periods.
        for (const Employee &e : employees)
            for (const PayPeriod &p : periods) {
                // Each employee and period pair gets its own transaction, and that transaction is
                // committed before the next pair starts.
                TransactionScope tx(engine.Db().sql());
                bool skipped = false;
                // Default options are used here. The skipped flag is not checked, so a pair the
                // reset passes over still counts as done.
                ASSERT_TRUE(reset.ResetEmployee(e, p, TimeBillResetOptions{}, &skipped)) << reset.ErrorString().toStdString();
                ASSERT_TRUE(tx.commit());
            }
    }
}

// A fixture over one backend. It creates the main schema and reads the company scenario's input in
// SetUp, but loads that input's tables only when a test calls load(). This lets each test choose
// which tables to leave out.
class EngineScenario : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        // When the base class skipped this backend or failed fatally, the schema and the input are
        // left alone.
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema();
        QString error;
        folder = scenarioFolder(QStringLiteral("company"));
        input = readInput(folder, &error);
        // readInput reports failure only through the error string, so an empty string is what
        // shows the input was read.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Tables named in skip are not loaded. Tests skip HR_EMPTIMELOG so that the only punches
    // present are the ones they add through the engine.
    void load(const QStringList &skip = {})
    {
        QString error;
        ASSERT_TRUE(loadTables(db(), input, skip, &error)) << error.toStdString();
    }

    // Pins the engine's clock to the scenario's now value, so which periods count as past or
    // current does not depend on the real date.
    void prepare(TdmBasicTimeBillMain &engine) { engine.SetNow(parseTime(input.value(u"now").toString())); }
    // Employee 1001's In at 08:00 on Monday 6 January 2025.
    static TVLMTimeLogRecord mondayIn()
    {
        // Only the device code, the time and the In flag are set. No key and no source are given,
        // so AddTimeLog treats the record as a new punch.
        TVLMTimeLogRecord record;
        record.SetEmpDeviceCode(QStringLiteral("1001"));
        record.SetWorkTime(parseTime(QStringLiteral("2025-01-06 08:00:00")));
        record.SetInOutFlag(TVLMTimeLogRecord::ioIn);
        return record;
    }

    void buildAll(TdmBasicTimeBillMain &engine, TimeBillBuildCounts *counts = nullptr) { buildScenario(engine, input, counts); }

    QString folder;
    QJsonObject input;
};

// Every scenario folder on a database of its own: the golden rows of its
// build, and the same rows from a second build and from a reset then a
// build.
TEST_P(EngineScenario, BuildGivesTheGoldenRowsAgainAndAfterAReset)
{
    // An empty folder list fails fatally and prints the scenarios root, because otherwise the loop
    // below would pass without checking anything.
    const QStringList folders = scenarioFolders();
    ASSERT_FALSE(folders.isEmpty()) << scenariosRoot().toStdString();
    for (const QString &scenario : folders) {
        SCOPED_TRACE(scenario.toStdString());
        QString error;
        const QJsonObject scenarioInput = readInput(scenario, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        test::TestDatabase::Status status;
        // Each scenario gets a fresh database of the current backend, so no scenario sees rows
        // left behind by another.
        auto database = test::TestDatabase::create(GetParam(), &status, &error);
        ASSERT_TRUE(database) << error.toStdString();
        ASSERT_TRUE(database->createMainSchema(&error)) << error.toStdString();
        ASSERT_TRUE(loadTables(database->db(), scenarioInput, {}, &error)) << error.toStdString();
        TdmTimeBillMain engine(database->db());
        engine.SetNow(parseTime(scenarioInput.value(u"now").toString()));
        TimeBillBuildCounts counts;
        ASSERT_NO_FATAL_FAILURE(buildScenario(engine, scenarioInput, &counts));
        // The dump of the written tables after the first build. It is the reference for the golden
        // file and for both later comparisons.
        const QString first = dump(database->db(), kWrittenTables);

        QFile expected(scenario + QStringLiteral("/expected.txt"));
        // The golden file is rewritten only when the variable equals 1 and only on SQLite. The
        // other backend is compared against the file SQLite wrote, so both backends must produce
        // the same dump.
        if (qEnvironmentVariableIntValue("KRONIVO_UPDATE_GOLDEN") == 1 && GetParam() == test::Backend::SQLite) {
            ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
            expected.write(first.toUtf8());
            expected.close();
        }
        // The open fails when the golden file does not exist. The message tells the maintainer how
        // to create it.
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << "run once with KRONIVO_UPDATE_GOLDEN=1";
        EXPECT_EQ(first.toStdString(), QString::fromUtf8(expected.readAll()).toStdString());
        // The expected employee count is optional in the scenario and is checked only when the key
        // is present.
        const QJsonValue employees = scenarioInput.value(u"build").toObject().value(u"employees");
        if (!employees.isUndefined()) {
            EXPECT_EQ(counts.employees, employees.toInt());
        }

        // A second build over the rows the first one wrote must change nothing. This makes the
        // build repeatable over its own output.
        ASSERT_NO_FATAL_FAILURE(buildScenario(engine, scenarioInput));
        EXPECT_EQ(dump(database->db(), kWrittenTables).toStdString(), first.toStdString()) << "a second build changed rows";

        // Reset removes what the build made for every employee and period of the build. Building
        // again must then give back the first dump exactly.
        ASSERT_NO_FATAL_FAILURE(resetScenario(engine, scenarioInput));
        ASSERT_NO_FATAL_FAILURE(buildScenario(engine, scenarioInput));
        EXPECT_EQ(dump(database->db(), kWrittenTables).toStdString(), first.toStdString()) << "reset then build changed rows";
    }
}

TEST_P(EngineScenario, FeedingPunchesOneByOneGivesTheBuiltDays)
{
    // All tables are loaded, including the punch log, so the batch build sees every punch at once.
    load();
    TdmTimeBillMain batch(db());
    prepare(batch);
    buildAll(batch);
    QSqlQuery rows = db().query(QStringLiteral("SELECT EMPID, WorkDate FROM HR_EMPTIMEBILL"));
    // Only the time cards are dumped, because that is the only table the feed's result is compared
    // on.
    QString batchDays = dump(db(), {QStringLiteral("HR_EMPTIMEBILL")});

    // The same company on a second database, its punches fed one at a time.
    QString message;
    test::TestDatabase::Status status;
    auto second = test::TestDatabase::create(GetParam(), &status, &message);
    ASSERT_TRUE(second) << message.toStdString();
    ASSERT_TRUE(second->createMainSchema(&message)) << message.toStdString();
    QString error;
    // The second database is loaded without the punch log, so every punch it ends up holding comes
    // through AddTimeLog below.
    ASSERT_TRUE(loadTables(second->db(), input, {QStringLiteral("HR_EMPTIMELOG")}, &error)) << error.toStdString();
    TdmTimeBillMain feed(second->db());
    prepare(feed);
    std::vector<std::pair<TDateTime, QJsonObject>> punches;
    for (const QJsonValue &v : input.value(u"tables").toObject().value(u"HR_EMPTIMELOG").toArray())
        punches.emplace_back(parseTime(v.toObject().value(u"WorkTime").toString()), v.toObject());
    // Punches are sorted by time. The stable sort keeps punches with equal times in file order, so
    // the feed's result does not change from run to run.
    std::stable_sort(punches.begin(), punches.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[time, row] : punches) {
        TVLMTimeLogRecord record;
        record.SetEmpDeviceCode(row.value(u"EMPDeviceCode").toString());
        record.SetWorkTime(time);
        record.SetInOutFlag(row.value(u"InOutFlag").toInt());
        // The JSON column holds 1 for a cancelled punch; any other value feeds the punch as not
        // cancelled.
        record.SetCancelled(row.value(u"Cancelled").toInt() == 1);
        record.SetSource(QStringLiteral("T1"));
        // A duplicate window of 0 and processing switched on, so each punch is placed in its day
        // as it arrives, the way a terminal feed places it.
        const AddTimeLogResult r = feed.AddTimeLog(record, 0, true);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    }
    // Compare the days the feed made with the same days of the batch.
    const QString fed = dump(second->db(), {QStringLiteral("HR_EMPTIMEBILL")});
    const QStringList fedLines = fed.split(u'\n', Qt::SkipEmptyParts);
    const QStringList batchLines = batchDays.split(u'\n', Qt::SkipEmptyParts);
    // The dump must have more than 60 lines. Without this floor, a feed that made almost no days
    // would pass the one-way containment check below.
    ASSERT_GT(fedLines.size(), 60);
    // Each fed line must appear among the batch lines. The check runs one way only: the batch may
    // hold days that the feed never made.
    for (const QString &line : fedLines) {
        // The terminal places punches before the start date; the build was
        // asked not to import them.
        if (line.startsWith(u"4|2025-01-14"))
            continue;
        EXPECT_TRUE(batchLines.contains(line)) << "fed day differs: " << line.toStdString();
    }
}

// A stored punch fed again by its key (the punch grid's "Reupdate
// Timebill") is placed in its day without a second row; added as a new
// punch, or fed with a key that does not match its moment, it is refused as
// too close.
TEST_P(EngineScenario, AStoredPunchFedAgainIsPlacedWithoutASecondRow)
{
    // The punch log is left empty, so the single row that AddTimeLog stores is the only punch
    // there is.
    load({QStringLiteral("HR_EMPTIMELOG")});
    TdmTimeBillMain engine(db());
    prepare(engine);
    TVLMTimeLogRecord record = mondayIn();
    // Processing is off, so the punch is stored but not placed in any card. The answer is still
    // true.
    ASSERT_TRUE(engine.AddTimeLog(record, 30, false).answer);
    const auto scalar = [this](const char *statement) {
        QSqlQuery q = db().query(QString::fromLatin1(statement));
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int empId = scalar("SELECT PK_EMPID FROM HR_EMP WHERE DeviceCode = '1001'");
    const kronivo::engine::Ms eight = kronivo::engine::toMs(parseTime(QStringLiteral("2025-01-06 08:00:00")));
    // Reads the stored card for Monday. When no card exists it returns kNoTime, which can never
    // equal eight.
    const auto firstIn = [&] {
        std::vector<kronivo::engine::DayCard> cards;
        EXPECT_TRUE(engine.Store().cards().load(empId, eight, eight, cards));
        return cards.empty() ? kronivo::engine::kNoTime : cards.front().in(0).time;
    };
    EXPECT_NE(firstIn(), eight) << "stored, not placed";
    // Only one punch row exists, so this query returns its key.
    const int key = scalar("SELECT PK_EMPTIMELOGID FROM HR_EMPTIMELOG");
    ASSERT_GT(key, 0);

    record.SetPK(key);
    // Even with the stored key set, AddTimeLog treats the record as a new punch. That punch is 0
    // seconds from the stored one, inside the 30-second window, so it is refused.
    EXPECT_EQ(engine.AddTimeLog(record, 30, true).storedFlag, PunchStored::Duplicate) << "a new punch too close to it";
    // RefeedTimeLog places the existing row instead of adding one. The checks that follow show
    // there is still one row, it is now marked Processed = 1, and its time sits in In1.
    const AddTimeLogResult again = engine.RefeedTimeLog(record, 30);
    EXPECT_TRUE(again.answer) << again.error.toStdString();
    EXPECT_EQ(again.storedFlag, PunchStored::In);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_EMPTIMELOG"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE Processed = 1"), 1);
    EXPECT_EQ(firstIn(), eight);

    // Ten seconds later the key no longer matches the punch's moment. The refeed is refused as too
    // close and no row is added.
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-06 08:00:10")));
    EXPECT_EQ(engine.RefeedTimeLog(record, 30).storedFlag, PunchStored::Duplicate);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_EMPTIMELOG"), 1);
}

TEST_P(EngineScenario, RefusesATooClosePunchAndStoresNothing)
{
    load({QStringLiteral("HR_EMPTIMELOG")});
    TdmTimeBillMain engine(db());
    prepare(engine);
    TVLMTimeLogRecord record = mondayIn();
    // The first punch of the day is placed as In.
    AddTimeLogResult r = engine.AddTimeLog(record, 30, true);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.storedFlag, PunchStored::In);
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-06 08:00:20")));
    // Twenty seconds after it, inside the 30-second window, the punch is refused: the answer is
    // false and the flag is Duplicate.
    r = engine.AddTimeLog(record, 30, true);
    EXPECT_FALSE(r.answer);
    EXPECT_EQ(r.storedFlag, PunchStored::Duplicate);
    // The day's spacing refuses a same-kind repeat: taken as not stored, answer true.
    record.SetInOutFlag(TVLMTimeLogRecord::ioIn);
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-06 08:00:50")));
    // With the window at 0, only the day's own spacing applies. A second In 50 seconds on comes
    // back as Duplicate, but with a true answer.
    r = engine.AddTimeLog(record, 0, true);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.storedFlag, PunchStored::Duplicate);
    QSqlQuery count = db().query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG"));
    ASSERT_TRUE(count.next());
    // Only the 08:00 punch is in the log, so neither refused punch was stored.
    EXPECT_EQ(count.value(0).toInt(), 1);
    // Frees the count query's result before the engine writes on this connection again.
    count.finish();
    // An automatic punch as the first of its day is placed as In.
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-07 08:00")));
    // On the 7th, which has no punch yet, an automatic punch becomes an In.
    record.SetInOutFlag(TVLMTimeLogRecord::ioAutomatic);
    r = engine.AddTimeLog(record, 30, true);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.inOutFlag, PunchInOut::In);
    // Stored without processing: automatic is the opposite of the punch before.
    record.SetInOutFlag(TVLMTimeLogRecord::ioAutomatic);
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-07 17:00")));
    // With processing off, the automatic flag is still resolved, as the opposite of the 08:00 In
    // before it, which gives Out.
    r = engine.AddTimeLog(record, 30, false);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.storedFlag, PunchStored::Out);
}

TEST_P(EngineScenario, ARefusedNightPunchNamesTheDayItWouldHaveJoined)
{
    load({QStringLiteral("HR_EMPTIMELOG")});
    TdmTimeBillMain engine(db());
    prepare(engine);
    // 1002 works nights (22:00 to 06:00, the day starting at 18:00 the evening before).
    TVLMTimeLogRecord record;
    record.SetEmpDeviceCode(QStringLiteral("1002"));
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-06 22:00:00")));
    record.SetInOutFlag(TVLMTimeLogRecord::ioIn);
    // 22:00 on the 6th lies after the 18:00 start of the 7th's logical day. So both punchDay and
    // workDate name the 7th.
    AddTimeLogResult r = engine.AddTimeLog(record, 30, true);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.punchDay, parseTime(QStringLiteral("2025-01-07 00:00")));
    EXPECT_EQ(r.punchDay, r.workDate);
    // Twenty seconds on the punch is refused. workDate falls back to the punch's own calendar
    // date, while punchDay still names the logical day it would have joined.
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-06 22:00:20")));
    r = engine.AddTimeLog(record, 30, true);
    EXPECT_EQ(r.storedFlag, PunchStored::Duplicate);
    EXPECT_EQ(r.workDate, parseTime(QStringLiteral("2025-01-06 00:00"))) << "a refused punch answers its own date";
    EXPECT_EQ(r.punchDay, parseTime(QStringLiteral("2025-01-07 00:00")));
}

// The day a punch's answer hands back is the day as the database holds it
// afterwards, read as a terminal reads it: the punches of the logical day
// by the shift of the period holding it (else the calendar day), oldest
// first, whatever came of the punch.
TEST_P(EngineScenario, TheDayHandedBackIsTheDayAsStored)
{
    load({QStringLiteral("HR_EMPTIMELOG")});
    TdmTimeBillMain engine(db());
    prepare(engine);
    // Builds the expected day without using the answer. It finds the employee by device, the
    // period holding the date, and the shift plan of that period (period id 0 when there is none).
    // It then reads the punches between the shift's logical start and stop, or over the calendar
    // day when no shift was found.
    const auto dayAsStored = [&](const QString &deviceCode, TDateTime punchDay) {
        Employee employee;
        PayPeriod period;
        ShiftPlan shift;
        bool found = false, hasPeriod = false, hasShift = false;
        const Ms date = toMs(punchDay);
        // For an unknown device found stays false, hasShift stays false, and the window becomes
        // the calendar day [date, date + kMsPerDay).
        EXPECT_TRUE(engine.LoadEmployeeByDevice(deviceCode, employee, &found));
        if (found) {
            EXPECT_TRUE(engine.FindPeriodOfDate(employee.paymentTypeId, date, period, &hasPeriod));
            EXPECT_TRUE(engine.LoadShiftPlan(employee, hasPeriod ? period.id : 0, shift, &hasShift));
        }
        std::vector<Punch> day;
        EXPECT_TRUE(engine.LoadPunches(deviceCode, hasShift ? shift.logicalStart(date) : date,
                                       hasShift ? shift.logicalStop(date) : date + kMsPerDay, day));
        return day;
    };
    // What a terminal shows of each punch.
    const auto shown = [](const std::vector<Punch> &day) {
        QStringList punches;
        for (const Punch &p : day)
            punches << QStringLiteral("%1 %2 %3 in/out %4 stored %5 cancelled %6 processed %7")
                           .arg(p.pk)
                           .arg(p.deviceCode)
                           .arg(p.workTime)
                           .arg(codeOf(p.inOutNull ? PunchInOut::Other : p.inOutFlag))
                           .arg(codeOf(p.storedFlag))
                           .arg(p.cancelled)
                           .arg(p.processed);
        return punches.join(u'\n').toStdString();
    };
    struct Case {
        const char *title;
        const char *deviceCode;
        const char *at;
        int inOut;
        int dupSeconds;
        bool process;
    };
    // The cases run in order on one database and each punch stays stored. Later cases therefore
    // meet the punches of earlier ones; for example, the 17:00 Out walks a day that already holds
    // the 08:00 In and the 07:30 punch.
    const std::vector<Case> cases = {
        {"placed", "1001", "2025-01-06 08:00:00", TVLMTimeLogRecord::ioIn, 30, true},
        {"refused as too close", "1001", "2025-01-06 08:00:20", TVLMTimeLogRecord::ioIn, 30, true},
        {"refused by the day's spacing", "1001", "2025-01-06 08:00:50", TVLMTimeLogRecord::ioIn, 0, true},
        {"stored without processing, before the first", "1001", "2025-01-06 07:30:00", TVLMTimeLogRecord::ioOther, 30, false},
        {"placed with the day walked again", "1001", "2025-01-06 17:00:00", TVLMTimeLogRecord::ioOut, 30, true},
        {"a night punch joins the next day", "1002", "2025-01-06 22:00:00", TVLMTimeLogRecord::ioIn, 30, true},
        {"its end, the next morning", "1002", "2025-01-07 06:00:00", TVLMTimeLogRecord::ioOut, 30, true},
        {"an unknown device code keeps the calendar day", "9999", "2025-01-06 09:00:00", TVLMTimeLogRecord::ioIn, 30, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        TVLMTimeLogRecord record;
        record.SetEmpDeviceCode(QString::fromLatin1(c.deviceCode));
        record.SetWorkTime(parseTime(QString::fromLatin1(c.at)));
        record.SetInOutFlag(c.inOut);
        const AddTimeLogResult r = engine.AddTimeLog(record, c.dupSeconds, c.process);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        // Every answer without an error carries the day's punches, including answers for refused
        // punches. The pointer is checked before it is dereferenced.
        ASSERT_TRUE(r.dayPunches);
        EXPECT_FALSE(r.dayPunches->empty());
        EXPECT_EQ(shown(*r.dayPunches), shown(dayAsStored(record.GetEmpDeviceCode(), r.punchDay)));
    }
}

// The step a program adds to storing a punch runs for a punch stored, told
// the work date the answer gives: the day of the shift for a punch placed,
// the punch's own date for one stored without processing (a night punch's
// two differ). A punch refused, or one no card could take, runs none.
TEST_P(EngineScenario, PunchStoredIsToldTheWorkDateTheAnswerGives)
{
    // Overrides the hook the engine runs after storing a punch. It records the work date it is
    // given and returns true so that storing goes on normally.
    class Watched : public TdmTimeBillMain {
    public:
        using TdmTimeBillMain::TdmTimeBillMain;
        std::vector<TDateTime> told;

    protected:
        bool punchStored(TDateTime workDate, ChangedCards &) override
        {
            told.push_back(workDate);
            return true;
        }
    };
    load({QStringLiteral("HR_EMPTIMELOG")});
    Watched engine(db());
    prepare(engine);
    struct Case {
        const char *title;
        const char *deviceCode;
        const char *at;
        bool process;
        const char *told; // null: not run
    };
    // 1002 works nights (22:00 to 06:00, the day starting at 18:00 the evening before).
    const std::vector<Case> cases = {
        {"placed", "1002", "2025-01-06 22:00:00", true, "2025-01-07 00:00"},
        {"refused as too close", "1002", "2025-01-06 22:00:10", true, nullptr},
        {"stored without processing", "1002", "2025-01-06 23:00:00", false, "2025-01-06 00:00"},
        {"no card can take it", "9999", "2025-01-06 09:00:00", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Cleared for each case, so an empty list means this case's punch did not run the hook.
        engine.told.clear();
        TVLMTimeLogRecord record;
        record.SetEmpDeviceCode(QString::fromLatin1(c.deviceCode));
        record.SetWorkTime(parseTime(QString::fromLatin1(c.at)));
        record.SetInOutFlag(TVLMTimeLogRecord::ioIn);
        const AddTimeLogResult r = engine.AddTimeLog(record, 30, c.process);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        // A null expected date means the punch was refused, or no card could take it, and the hook
        // must not have run.
        if (!c.told) {
            EXPECT_TRUE(engine.told.empty());
            continue;
        }
        ASSERT_EQ(engine.told.size(), 1u);
        EXPECT_EQ(engine.told.front(), parseTime(QString::fromLatin1(c.told)));
        // The date given to the hook must be the same as the answer's workDate: the next day for
        // the placed night punch, its own date for the one stored without processing.
        EXPECT_EQ(engine.told.front(), r.workDate);
    }
}

TEST_P(EngineScenario, UnattendedBuildRebuildsThePreviousPeriod)
{
    load();
    TdmTimeBillMain engine(db());
    // With the clock on 5 February, the previous period for the monthly type is January.
    engine.SetNow(parseTime(QStringLiteral("2025-02-05 09:00")));
    QString log;
    QTextStream stream(&log);
    TdmTimeBillAutoBuild autoBuild(engine, stream);
    // Given the connection text, the unattended build can open connections of its own. The second
    // run below has no text and uses only the engine's connection.
    autoBuild.SetConnectionText(testDatabase().connectionText());
    TimeBillBuildCounts counts;
    ASSERT_TRUE(autoBuild.Execute(TdmTimeBillAutoBuild::Which::Previous, &counts)) << autoBuild.ErrorString().toStdString();
    const QString parallel = dump(db(), kWrittenTables);
    // The same on the engine's connection alone gives the same rows.
    TdmTimeBillAutoBuild alone(engine, stream);
    // The second run goes over the rows the first one wrote and must leave the dump unchanged, so
    // both ways of running give the same rows.
    ASSERT_TRUE(alone.Execute(TdmTimeBillAutoBuild::Which::Previous)) << alone.ErrorString().toStdString();
    EXPECT_EQ(dump(db(), kWrittenTables).toStdString(), parallel.toStdString());
    // Monthly: January (3 employees, 31 days); 21st-20th: 21 Dec - 20 Jan (1 employee, 31 days).
    EXPECT_EQ(counts.employees, 4);
    // Four employees with 31 days each, three in January and one over 21 Dec to 20 Jan, gives 4 ×
    // 31 = 124 days.
    EXPECT_EQ(counts.days, 4 * 31);
    EXPECT_TRUE(log.contains(QStringLiteral("period 1/2025 2025-01-01 .. 2025-01-31"))) << log.toStdString();
    TDateTime begin = 0, end = 0;
    // Numbers with a gap: the previous of number 2 is the highest below it.
    EXPECT_EQ(autoBuild.FindPreviousPeriod(1, begin, end, 2025, 3), 2);
    EXPECT_EQ(autoBuild.FindPreviousPeriod(1, begin, end, 2025, 1), 0);
}

KRONIVO_INSTANTIATE_BACKENDS(EngineScenario);

} // namespace

namespace {

// Two terminals store punches of one employee at the same moment on a
// period that has no time cards yet: one row per day, every punch kept.
TEST_P(EngineScenario, TwoTerminalsNeverMakeTwoRowsForOneDay)
{
    // No punches are loaded and employee 1's period has no cards, so the two terminals' first
    // punches race to create the days.
    load({QStringLiteral("HR_EMPTIMELOG")});
    const QString connection = testDatabase().connectionText();
    std::atomic<int> failures{0};
    // Each thread opens its own connection and engine, so the two threads write at the same time
    // through separate sessions. Failures are counted and reported with ADD_FAILURE rather than
    // asserted.
    const auto terminal = [&](int second) {
        Database own = Database::open(connection);
        if (!own.isOpen()) {
            ++failures;
            return;
        }
        TdmTimeBillMain engine(own);
        engine.SetNow(parseTime(QStringLiteral("2025-03-01")));
        for (int day = 6; day <= 10; ++day) {
            TVLMTimeLogRecord record;
            record.SetEmpDeviceCode(QStringLiteral("1001"));
            // Terminal 0 stores an In at 08:00 and terminal 9 an Out at 17:00, on each of 6 to 10
            // January.
            record.SetWorkTime(zu::encodeDateTime(2025, 1, day, 8 + second, 0));
            record.SetInOutFlag(second > 0 ? TVLMTimeLogRecord::ioOut : TVLMTimeLogRecord::ioIn);
            const QString failure = engine.AddTimeLog(record, 0, true).error;
            if (!failure.isEmpty()) {
                ++failures;
                ADD_FAILURE() << failure.toStdString();
            }
        }
    };
    std::thread a(terminal, 0), b(terminal, 9);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // 31 rows with 31 distinct dates: each January day was created exactly once, even though both
    // threads created cards at the same moment.
    QSqlQuery rows = db().query(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT WorkDate) FROM HR_EMPTIMEBILL WHERE EMPID = 1"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 31);
    EXPECT_EQ(rows.value(1).toInt(), 31);
    rows.finish();
    // Five days hold both In1 and Out1, so neither terminal's punch was lost on any of the five
    // days.
    QSqlQuery placed = db().query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND In1 IS NOT NULL AND "
                                                 "Out1 IS NOT NULL"));
    ASSERT_TRUE(placed.next());
    EXPECT_EQ(placed.value(0).toInt(), 5);
}

TEST(EngineClock, MidnightIsTodayForADayStartingAtMidnight)
{
    kronivo::MemoryRows rows;
    // All seven weekdays start at 00:00 and have one 08:00 to 17:00 pair, so the logical day
    // matches the calendar day.
    for (int d = 1; d <= 7; ++d)
        rows.push_back(shiftfixture::dayRow(d, "00:00", 0, {{"08:00", "17:00"}}));
    kronivo::MemoryRow master;
    TEmpShift shift;
    ASSERT_TRUE(shift.LoadFromDatasets(rows, nullptr));
    const ShiftPlan plan = planFromShift(shift);
    const Ms midnight = toMs(zu::encodeDate(2025, 1, 7));
    EXPECT_EQ(todayWorkDate(plan, midnight), midnight);
    // The last millisecond of the 7th still maps to the 7th. The day changes only at the next
    // midnight.
    EXPECT_EQ(todayWorkDate(plan, midnight + kMsPerDay - 1), midnight);
}

} // namespace

namespace {

// An operator's change: the card, its edit-log row and the summary are
// written together, or, when one write fails, none of them.
TEST_P(EngineScenario, CardEditLogAndSummaryAreOneTransaction)
{
    load();
    TdmTimeBillMain engine(db());
    engine.SetNow(parseTime(QStringLiteral("2025-03-01")));
    Employee employee;
    PayPeriod period;
    bool found = false;
    // Employee 1's period 1 is built first, so the cards that LoadPeriod reads exist.
    ASSERT_TRUE(engine.Store().employees().byId(1, employee, &found) && found);
    ASSERT_TRUE(engine.Store().periods().byId(1, period, &found) && found);
    ASSERT_TRUE(engine.BuildEmployeePeriod(employee, period, false)) << engine.ErrorString().toStdString();

    const auto count = [&](const char *sql) {
        QSqlQuery q = db().query(QString::fromLatin1(sql));
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int logRows = count("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG");
    PeriodWork work;
    TVLMEditLogList loaded, pending;
    ASSERT_TRUE(engine.LoadPeriod(1, 1, work, loaded)) << engine.ErrorString().toStdString();
    // The cards as read. SavePeriod compares the edited cards against this copy to find which ones
    // changed.
    const std::vector<DayCard> asRead = work.cards;
    // Index 12 is 13 January, since the period's cards begin on the 1st.
    DayCard &day = work.cards[12]; // 2025-01-13, overtime not yet approved
    ASSERT_FALSE(day.isOTAccept);
    // When the old and new values are both 0, LogFieldEdit adds nothing and returns false.
    EXPECT_FALSE(engine.LogFieldEdit(pending, QStringLiteral("IsOTAccept"), day, true, 2, 0, 0)) << "no change, no log";
    ASSERT_TRUE(engine.LogFieldEdit(pending, QStringLiteral("IsOTAccept"), day, true, 2, 1, 0));
    day.isOTAccept = true;

    // A failing write leaves everything as it was.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE HR_EMPATTNSUM RENAME TO HR_EMPATTNSUM_AWAY")));
    EXPECT_FALSE(engine.SavePeriod(work, asRead, pending));
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE HR_EMPATTNSUM_AWAY RENAME TO HR_EMPATTNSUM")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG"), logRows);
    // One card was already approved before this change, and that is still the only one, so the
    // card write was undone along with the rest.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND IsOTAccept = 1"), 1);
    // The pending log row stays after the failure, so the same save can be retried.
    EXPECT_EQ(pending.Count(), 1);

    ASSERT_TRUE(engine.SavePeriod(work, asRead, pending)) << engine.ErrorString().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG"), logRows + 1);
    // After the retry the card, its log row and the summary are all stored, and the pending list
    // is emptied.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND IsOTAccept = 1"), 2);
    EXPECT_EQ(count("SELECT AmountTime FROM HR_EMPATTNSUM WHERE EmpID = 1 AND ScheduleID = 1 AND ATTNTypeID = 8"), 2);
    EXPECT_EQ(pending.Count(), 0);

    // A rebuild re-applies the logged approval.
    TdmTimeBillResetData reset(engine);
    {
        TransactionScope tx(db().sql());
        bool skipped = false;
        ASSERT_TRUE(reset.ResetEmployee(employee, period, TimeBillResetOptions{}, &skipped));
        ASSERT_TRUE(tx.commit());
    }
    // The rebuild starts from the reset rows and the edit log, and applies the logged approval
    // again, so two approved days remain.
    ASSERT_TRUE(engine.BuildEmployeePeriod(employee, period, false)) << engine.ErrorString().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND IsOTAccept = 1"), 2);
}

// A reset with every option removes what the build made of one employee's
// period and unmarks the period's punches (on PostgreSQL by one statement
// over five tables), and leaves the other employees alone.
TEST_P(EngineScenario, ResetWithEveryOptionTouchesOnlyTheEmployeesPeriod)
{
    load();
    TdmTimeBillMain engine(db());
    prepare(engine);
    buildAll(engine);
    const auto count = [&](const QString &sql) {
        QSqlQuery q = db().query(sql);
        return q.next() ? q.value(0).toInt() : -1;
    };
    // Rows of employee 1 (or of the others) in period 1, January 2025, or
    // outside it (the build covers other periods too).
    const auto rows = [&](const QString &who, bool inPeriod) {
        const QString in = inPeriod ? QString() : QStringLiteral("NOT ");
        // The placeholder takes the date column of each table, which keeps the January bounds the
        // same across the three queries that use it.
        const QString january = QStringLiteral("%1 >= '2025-01-01' AND %1 < '2025-02-01'");
        const QStringList queries = {
            QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID %1 AND %2(%3)")
                .arg(who, in, january.arg(u"WorkDate")),
            QStringLiteral("SELECT COUNT(*) FROM HR_EMPATTNSUM WHERE EmpID %1 AND %2(ScheduleID = 1)").arg(who, in),
            QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVE WHERE EMPID %1 AND %2(%3)").arg(who, in, january.arg(u"LeaveDate")),
            QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFTREFMASTER WHERE EmpID %1 AND %2(ScheduleID = 1)").arg(who, in),
            QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFTREF WHERE EMPID %1 AND %2(SCHEDULEID = 1)").arg(who, in),
            QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode IN (SELECT DeviceCode FROM HR_EMP WHERE "
                           "PK_EMPID %1) AND %2(%3) AND (Processed = 1 OR InOutFlag IS NOT NULL)")
                .arg(who, in, january.arg(u"WorkTime"))};
        QList<int> counts;
        for (const QString &query : queries)
            counts << count(query);
        return counts;
    };
    const QString one = QStringLiteral("= 1"), others = QStringLiteral("<> 1");
    // Four baselines: employee 1 in and out of the period, and the other employees in and out of
    // it. The reset must change only the first.
    const QList<int> before = rows(one, true), oneElsewhen = rows(one, false), othersIn = rows(others, true),
                     othersElsewhen = rows(others, false);
    for (int n : before)
        ASSERT_GT(n, 0) << "the scenario gives employee 1 every kind of row in January";

    Employee employee;
    PayPeriod period;
    bool found = false;
    ASSERT_TRUE(engine.Store().employees().byId(1, employee, &found) && found);
    ASSERT_TRUE(engine.Store().periods().byId(1, period, &found) && found);
    TdmTimeBillResetData reset(engine);
    {
        TransactionScope tx(db().sql());
        // Starts true so that EXPECT_FALSE shows the reset itself reported that it did not skip
        // the pair.
        bool skipped = true;
        ASSERT_TRUE(reset.ResetEmployee(employee, period, TimeBillResetOptions{true, true, true, true, true}, &skipped))
            << reset.ErrorString().toStdString();
        EXPECT_FALSE(skipped);
        ASSERT_TRUE(tx.commit());
    }
    // All six counts are zero. The punch rows themselves remain, but they are unmarked: neither
    // Processed nor an in/out flag is left on them.
    EXPECT_EQ(rows(one, true), QList<int>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rows(one, false), oneElsewhen);
    EXPECT_EQ(rows(others, true), othersIn);
    EXPECT_EQ(rows(others, false), othersElsewhen);
}

// The database refuses some of the punch marks, written after the time
// cards (on PostgreSQL one statement for the whole set): the employee's
// build leaves nothing behind, and succeeds once the refusal is gone.
TEST_P(EngineScenario, ARefusedWriteInTheMiddleOfASaveLeavesTheEmployeeAsItWas)
{
    load();
    const bool pg = dialect() == SqlDialect::PostgreSQL;
    // Refuses Processed = 1 only on punches from 15 January on. Earlier marks go through, so the
    // failure comes part of the way into the save.
    ASSERT_TRUE(db().exec(pg ? QStringLiteral("ALTER TABLE HR_EMPTIMELOG ADD CONSTRAINT forced_failure "
                                              "CHECK (Processed = 0 OR WorkTime < '2025-01-15')")
                             : QStringLiteral("CREATE TRIGGER forced_failure BEFORE UPDATE OF Processed ON HR_EMPTIMELOG "
                                              "WHEN NEW.Processed = 1 AND NEW.WorkTime >= '2025-01-15' "
                                              "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")))
        << db().errorString().toStdString();
    const auto count = [&](const char *sql) {
        QSqlQuery q = db().query(QString::fromLatin1(sql));
        return q.next() ? q.value(0).toInt() : -1;
    };
    // Five counts: employee 1's cards, processed punches, summaries, shift masters, and leaves
    // with an amount.
    const auto written = [&] {
        return QList<int>{count("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1"),
                          count("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = '1001' AND Processed = 1"),
                          count("SELECT COUNT(*) FROM HR_EMPATTNSUM WHERE EmpID = 1"),
                          count("SELECT COUNT(*) FROM HR_EMPSHIFTREFMASTER WHERE EmpID = 1"),
                          count("SELECT COUNT(*) FROM HR_EMPLEAVE WHERE EMPID = 1 AND LeaveAmount <> 0")};
    };
    TdmTimeBillMain engine(db());
    prepare(engine);
    Employee employee;
    PayPeriod period;
    bool found = false;
    ASSERT_TRUE(engine.Store().employees().byId(1, employee, &found) && found);
    ASSERT_TRUE(engine.Store().periods().byId(1, period, &found) && found);
    EXPECT_FALSE(engine.BuildEmployeePeriod(employee, period, false));
    EXPECT_FALSE(engine.ErrorString().isEmpty());
    // Every count is back to zero after the refused write, so the cards written before the punch
    // marks were rolled back as well.
    EXPECT_EQ(written(), QList<int>({0, 0, 0, 0, 0}));

    ASSERT_TRUE(db().exec(pg ? QStringLiteral("ALTER TABLE HR_EMPTIMELOG DROP CONSTRAINT forced_failure")
                             : QStringLiteral("DROP TRIGGER forced_failure")));
    ASSERT_TRUE(engine.BuildEmployeePeriod(employee, period, false)) << engine.ErrorString().toStdString();
    const QList<int> built = written();
    // Once the refusal is gone, the build writes 31 January cards and one shift master.
    EXPECT_EQ(built[0], 31);
    EXPECT_GT(built[1], 0);
    EXPECT_GT(built[2], 0);
    EXPECT_EQ(built[3], 1);
}

} // namespace

namespace {

// A cached punch that arrives after later ones is judged on its own: the
// refusal of another punch of the day, walked after it, does not drop it.
TEST_P(EngineScenario, LatePunchFromACacheIsKeptWhenAnotherIsRefused)
{
    load({QStringLiteral("HR_EMPTIMELOG")});
    // Two punches are stored unprocessed, 30 seconds apart at 08:00, standing in for cached
    // punches that came in earlier.
    for (const char *time : {"2025-01-06 08:00:00", "2025-01-06 08:00:30"})
        ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, "
                                              "Processed, InOutFlag) VALUES (0, '1001', 'T1', 0, ?, 0, 0)"),
                               {toSqlValue(parseTime(QString::fromLatin1(time)), ColumnType::DateTime, dialect())})
                        .isActive());
    TdmTimeBillMain engine(db());
    prepare(engine);
    TVLMTimeLogRecord record;
    record.SetEmpDeviceCode(QStringLiteral("1001"));
    // 07:55 is earlier than both cached punches, so it arrives late and the day is walked again
    // from it.
    record.SetWorkTime(parseTime(QStringLiteral("2025-01-06 07:55")));
    record.SetInOutFlag(TVLMTimeLogRecord::ioOther);
    const AddTimeLogResult r = engine.AddTimeLog(record, 0, true);
    EXPECT_TRUE(r.answer);
    // The late punch is placed as In whatever the walk decides about the 08:00:30 punch after it,
    // and all three rows stay in the log.
    EXPECT_EQ(r.storedFlag, PunchStored::In);
    QSqlQuery stored = db().query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG"));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toInt(), 3);
}

} // namespace

namespace {

// A failed store says what it met: a refused statement leaves the
// connection serving, a lost connection asks for a reconnect.
TEST_P(EngineScenario, FailedStoreSaysWhetherTheConnectionWasLost)
{
    load({QStringLiteral("HR_EMPTIMELOG")});
    TVLMTimeLogRecord record = mondayIn();
    {
        TdmTimeBillMain engine(db());
        prepare(engine);
        // Dropping the table makes the insert fail as a statement while the connection stays open.
        ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE HR_EMPTIMELOG")));
        const AddTimeLogResult r = engine.AddTimeLog(record, 0, true);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.errorKind, DatabaseErrorKind::Statement);
        EXPECT_FALSE(db().connectionBroken());
    }
    if (dialect() == SqlDialect::PostgreSQL) {
        // The server ends the session, as it does when it shuts down.
        QSqlQuery pid = db().query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(pid.next());
        Database admin = testDatabase().openAnother();
        // pg_terminate_backend with a 5000 ms timeout waits for the session to end before
        // returning.
        ASSERT_TRUE(admin.query(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid.value(0)}).isActive());
    } else {
        // On SQLite, closing the connection stands for the lost session.
        db().close();
    }
    TdmTimeBillMain engine(db());
    prepare(engine);
    const AddTimeLogResult r = engine.AddTimeLog(record, 0, true);
    EXPECT_FALSE(r.error.isEmpty());
    // The store now reports a Connection error and marks the database as broken, which is what
    // asks the caller to reconnect.
    EXPECT_EQ(r.errorKind, DatabaseErrorKind::Connection);
    EXPECT_TRUE(db().connectionBroken());
}

} // namespace
