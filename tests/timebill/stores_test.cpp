// Shifts and pay periods on both backends.
#include "shiftfixture.h"
#include "support/testdatabase.h"
#include "timebill/engine/shiftplan.h"
#include "timebill/stores/payschedulestore.h"
#include "timebill/stores/periodshiftstore.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"

#include <QtCore/QDate>

#include <functional>

using namespace kronivo;

namespace {

// Each backend instance starts from the main schema. The tests store shifts, period copies and pay
// periods through the stores, then read them back or write over them.
class ShiftStoreTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        // Schema creation is skipped when the base setup skipped the backend or already failed.
        if (!IsSkipped() && !HasFatalFailure())
            createMainSchema();
    }

    // Stores a shift and its seven weekday rows; returns the shift's key.
    int storeShift(const MemoryRows &days, const QString &masterTable, const QString &detailTable, const QString &detailKey,
                   std::initializer_list<std::pair<const char *, int>> masterValues)
    {
        RowStore store(db());
        MemoryRow master = store.blankRow(masterTable);
        // Default master values are StartMinOT 15, StopMinOT 120 and IsCalcByTotal 1; masterValues
        // then override them or set any other integer column.
        master.set("StartMinOT", ColumnType::Integer, 15)
            .set("StopMinOT", ColumnType::Integer, 120)
            .set("IsCalcByTotal", ColumnType::Integer, 1);
        for (const auto &[name, value] : masterValues)
            master.set(name, ColumnType::Integer, value);
        EXPECT_TRUE(store.insert(masterTable, master)) << store.errorString().toStdString();
        // The key is read from master after the insert, so insert must have written the generated
        // key back into it.
        const int key = int(readInteger(master, mainSchema().table(masterTable)->autoIncrementColumn()->name));
        for (const MemoryRow &day : days) {
            MemoryRow row = store.blankRow(detailTable);
            // Only the columns the detail table has are copied, so fixture columns it lacks are
            // dropped.
            for (int i = 0; i < day.columnCount(); ++i)
                if (rowHasColumn(row, day.columnName(i)))
                    row.set(day.columnName(i), day.columnType(i), day.columnValue(i));
            row.set(detailKey, ColumnType::Integer, key);
            // Master values also go into detail columns of the same name, such as EmpID and
            // ScheduleID on a period copy's weekday rows.
            for (const auto &[name, value] : masterValues)
                if (rowHasColumn(row, name))
                    row.set(name, ColumnType::Integer, value);
            EXPECT_TRUE(store.insert(detailTable, row)) << store.errorString().toStdString();
        }
        return key;
    }
};

TEST_P(ShiftStoreTest, LiveShiftLoadsNightBoundAtMidnight)
{
    MemoryRows days = shiftfixture::officeWeek();
    // Monday becomes a night shift: DateOffSet -1 stores its times on 2000-12-31, so 00:00 to
    // 08:00 belongs to the evening before.
    days[0] = shiftfixture::dayRow(1, "20:00", -1, {{"00:00", "08:00", "02:00", 30}});
    const int id = storeShift(days, "HR_EMPSHIFT", "HR_EMPSHIFTDETAIL", "EMPSHIFTID", {});
    TEmpShift shift;
    QString error;
    ASSERT_TRUE(LoadShift(db(), id, shift, &error)) << error.toStdString();
    const TShiftPeriod &night = shift.GetDay(1).GetPeriod(0);
    ASSERT_FALSE(night.In().IsEmpty());
    EXPECT_EQ(night.In().GetTime(), -1.0); // 00:00 of the evening before
    // Out is 08:00 of the day before: 28 800 000 minus 86 400 000 gives -57 600 000 ms.
    EXPECT_EQ(zu::toMilliseconds(night.Out().GetTime()), zu::toMilliseconds(zu::encodeTime(8, 0)) - 86400000);
    EXPECT_TRUE(night.HasBreak());
    EXPECT_TRUE(shift.GetIsCalcByTotal());
    // Tuesday's out time of 17:00 plus storeShift's StartMinOT of 15 gives an OT start of 17:15.
    EXPECT_EQ(zu::toMilliseconds(*shift.GetDay(2).GetOTStart()), zu::toMilliseconds(zu::encodeTime(17, 15)));
    // Loading a key with no stored shift fails.
    EXPECT_FALSE(LoadShift(db(), id + 100, shift, &error));
}

TEST_P(ShiftStoreTest, PeriodCopyIsFoundOnlyWhenWritten)
{
    TEmpShift shift;
    bool found = true;
    // With no copy stored, the load still succeeds but reports found as false.
    ASSERT_TRUE(LoadPeriodShift(db(), 3, 9, shift, &found));
    EXPECT_FALSE(found);
    MemoryRows days = shiftfixture::officeWeek();
    // Friday is changed to 09:00-18:00, so the read shows that the stored copy was taken, not the
    // office week.
    days[4] = shiftfixture::dayRow(5, "06:00", 0, {{"09:00", "18:00"}});
    storeShift(days, "HR_EMPSHIFTREFMASTER", "HR_EMPSHIFTREF", "EmpShiftRefMSID",
               {{"EmpID", 3}, {"EMPID", 3}, {"ScheduleID", 9}, {"SCHEDULEID", 9}});
    ASSERT_TRUE(LoadPeriodShift(db(), 3, 9, shift, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(shift.GetDay(5).GetPeriod(0).Out().GetTime(), zu::encodeTime(18, 0));
}

// The engine reads a shift and a period's copy in one statement, header
// and weekday rows side by side: every column must land where the model
// reads it, as when it loads the rows one by one.
TEST_P(ShiftStoreTest, AShiftReadIsTheShiftItsRowsMake)
{
    MemoryRows days = shiftfixture::officeWeek();
    // A night Monday with an AutoFlag, and a three-pair Wednesday with breaks and its own
    // AutoFlag, exercise columns a plain office day leaves NULL.
    days[0] = shiftfixture::dayRow(1, "20:00", -1, {{"22:00", "06:00", "02:00", 30}}, 6, false, "|1O|");
    days[2] = shiftfixture::dayRow(3, "05:00", 0,
                                   {{"06:00", "09:00", "07:30", 15}, {"10:00", "12:00"}, {"13:00", "15:00", "14:00", 10}}, 6,
                                   false, "|1I|3IO|");
    MemoryRow master;
    master.set("LateTimeAllow", ColumnType::Integer, 5)
        .set("EarlyTimeAllow", ColumnType::Integer, 3)
        .set("StartMinOT", ColumnType::Integer, 15)
        .set("StopMinOT", ColumnType::Integer, 120)
        .set("IgnoreTimeMin", ColumnType::Integer, 90)
        .set("IsCalcByTotal", ColumnType::Integer, 1);
    TEmpShift fromRows;
    ASSERT_TRUE(fromRows.LoadFromDatasets(days, &master));
    // The plan built from the in-memory rows is the reference both database reads are compared
    // against.
    const engine::ShiftPlan expected = engine::planFromShift(fromRows);

    // These are the same rule values as master, so the stored header matches the in-memory one.
    const std::initializer_list<std::pair<const char *, int>> rules = {
        {"LateTimeAllow", 5}, {"EarlyTimeAllow", 3}, {"IgnoreTimeMin", 90}};
    const int live = storeShift(days, "HR_EMPSHIFT", "HR_EMPSHIFTDETAIL", "EMPSHIFTID", rules);
    TEmpShift liveShift;
    QString error;
    ASSERT_TRUE(LoadShift(db(), live, liveShift, &error)) << error.toStdString();
    EXPECT_EQ(engine::planFromShift(liveShift), expected) << "the live shift";

    storeShift(days, kPeriodShiftTable, kPeriodShiftDayTable, "EmpShiftRefMSID",
               {{"EmpID", 3},
                {"EMPID", 3},
                {"ScheduleID", 9},
                {"SCHEDULEID", 9},
                {"LateTimeAllow", 5},
                {"EarlyTimeAllow", 3},
                {"IgnoreTimeMin", 90}});
    TEmpShift copy;
    bool found = false;
    ASSERT_TRUE(LoadPeriodShift(db(), 3, 9, copy, &found, &error) && found) << error.toStdString();
    EXPECT_EQ(engine::planFromShift(copy), expected) << "the period's copy";
}

// The copy read in one statement takes its times as text on PostgreSQL:
// each must come back to the millisecond as the rows read one by one
// through the driver's own date-times give it, whatever the date the
// time was stored on (the zero date, before it, before 1970) and at
// midnight, seconds and milliseconds.
TEST_P(ShiftStoreTest, APeriodCopyReadGivesEveryTimeAsStored)
{
    struct StoredPeriod {
        int weekDay;
        int dateOffset;
        TDateTime in, out;
    };
    // The times fall on the reference date, the day before it, on and before the zero date
    // 1899-12-30, in 1969 and in 2100, with odd seconds and milliseconds.
    const StoredPeriod periods[] = {
        {1, -1, zu::encodeDateTime(2000, 12, 31), zu::encodeDateTime(2001, 1, 1, 6, 30, 15, 250)},
        {2, 0, zu::encodeDateTime(1899, 12, 30, 8, 0, 59, 999), zu::encodeDateTime(1899, 12, 30, 17)},
        {3, -1, zu::encodeDateTime(1899, 12, 29, 22, 0, 0, 1), zu::encodeDateTime(1899, 12, 30, 6)},
        {4, 0, zu::encodeDateTime(1969, 12, 31, 9, 0, 1), zu::encodeDateTime(1969, 12, 31, 23, 59, 59, 999)},
        {5, 0, zu::encodeDateTime(2100, 2, 28, 0, 0, 0, 1), zu::encodeDateTime(2100, 2, 28, 12, 0, 30)},
    };
    MemoryRows days = shiftfixture::officeWeek();
    // Each listed weekday gets a start one hour before In1, and a one-minute break starting
    // 1:00:01.001 after In1.
    for (const StoredPeriod &p : periods)
        days[size_t(p.weekDay - 1)]
            .set("DateOffSet", ColumnType::Integer, p.dateOffset)
            .set("StartTime", ColumnType::DateTime, p.in - zu::encodeTime(1, 0))
            .set("In1", ColumnType::DateTime, p.in)
            .set("Out1", ColumnType::DateTime, p.out)
            .set("BreakTime1", ColumnType::DateTime, p.in + zu::encodeTime(1, 0, 1, 1))
            .set("BreakMinCount1", ColumnType::Integer, 1);
    MemoryRow master;
    master.set("StartMinOT", ColumnType::Integer, 15)
        .set("StopMinOT", ColumnType::Integer, 120)
        .set("IsCalcByTotal", ColumnType::Integer, 1);
    TEmpShift fromRows;
    ASSERT_TRUE(fromRows.LoadFromDatasets(days, &master));
    const engine::ShiftPlan expected = engine::planFromShift(fromRows);
    storeShift(days, kPeriodShiftTable, kPeriodShiftDayTable, "EmpShiftRefMSID",
               {{"EmpID", 3}, {"EMPID", 3}, {"ScheduleID", 9}, {"SCHEDULEID", 9}});

    TEmpShift inOneStatement;
    bool found = false;
    QString error;
    ASSERT_TRUE(LoadPeriodShift(db(), 3, 9, inOneStatement, &found, &error) && found) << error.toStdString();
    RowStore store(db());
    std::map<int, TEmpShift> rowByRow;
    // LoadPeriodShifts reads through RowStore row by row. Both reads must give the plan the rows
    // themselves give.
    ASSERT_TRUE(LoadPeriodShifts(store, {3}, 9, rowByRow, &error)) << error.toStdString();
    ASSERT_EQ(rowByRow.count(3), 1u);
    EXPECT_EQ(engine::planFromShift(inOneStatement), expected) << "read in one statement";
    EXPECT_EQ(engine::planFromShift(rowByRow[3]), expected) << "read row by row";
}

// What the time card window's shift page writes: the changed columns of a
// copy's rows, and the whole copy deleted as read; a row changed or gone
// meanwhile is refused, not silently overwritten or missed.
TEST_P(ShiftStoreTest, APeriodCopyIsCorrectedAsReadAndRefusedOnceDeleted)
{
    const int copyKey = storeShift(shiftfixture::officeWeek(), kPeriodShiftTable, kPeriodShiftDayTable, "EmpShiftRefMSID",
                                   {{"EmpID", 3}, {"EMPID", 3}, {"ScheduleID", 9}, {"SCHEDULEID", 9}});
    RowStore store(db());
    MemoryRows friday;
    // Only one copy exists, so WeekDay = 5 selects Friday's single row.
    ASSERT_TRUE(store.select(kPeriodShiftDayTable, QStringLiteral("WeekDay = ?"), {5}, QString(), friday));
    ASSERT_EQ(friday.size(), 1u);
    // The change names the row by its key, and its changed row holds only Out1, moved one hour
    // later.
    PeriodShiftRowChange later{readInteger(friday.front(), QStringLiteral("PK_EMPSHIFTREFID")), {}, {}};
    const TDateTime out = readDateTime(friday.front(), QStringLiteral("Out1"));
    later.changed.set(QStringLiteral("Out1"), ColumnType::DateTime, out + zu::encodeTime(1, 0));
    // The header change is keyed by the copy's master key, and sets only LateTimeAllow to 7.
    PeriodShiftRowChange header{copyKey, {}, {}};
    header.changed.set(QStringLiteral("LateTimeAllow"), ColumnType::Integer, 7);
    const auto fridayOut = [this] {
        TEmpShift shift;
        bool found = false;
        EXPECT_TRUE(LoadPeriodShift(db(), 3, 9, shift, &found) && found);
        return zu::toMilliseconds(shift.GetDay(5).GetPeriod(0).Out().GetTime());
    };
    const qint64 outBefore = fridayOut();
    QString error;
    ASSERT_TRUE(UpdatePeriodShiftDay(db(), later, &error)) << error.toStdString();
    ASSERT_TRUE(UpdatePeriodShiftHeader(db(), header, &error)) << error.toStdString();
    // 3 600 000 ms is the hour added to Friday's Out1.
    EXPECT_EQ(fridayOut(), outBefore + 3600000);
    // The stored copy had StartMinOT 15 from storeShift, so the count shows the update touched
    // LateTimeAllow alone.
    EXPECT_EQ(store.count(kPeriodShiftTable, QStringLiteral("LateTimeAllow = 7 AND StartMinOT = 15")), 1)
        << "the columns not changed keep their values";

    MemoryRows read;
    ASSERT_TRUE(store.select(kPeriodShiftTable, QString(), {}, QString(), read));
    ASSERT_EQ(read.size(), 1u);
    MemoryRow unread = read.front();
    // The stored header now holds 7, so a row claiming 0 differs from it, and the delete must
    // refuse and leave all seven weekday rows.
    unread.set("LateTimeAllow", ColumnType::Integer, 0);
    EXPECT_FALSE(DeletePeriodShift(db(), unread, &error)) << "a copy changed since it was read";
    EXPECT_EQ(store.count(kPeriodShiftDayTable), 7) << "nothing of it deleted";
    ASSERT_TRUE(DeletePeriodShift(db(), read.front(), &error)) << error.toStdString();
    EXPECT_EQ(store.count(kPeriodShiftTable), 0);
    EXPECT_EQ(store.count(kPeriodShiftDayTable), 0) << "with its weekday rows";
    // After the delete, each write targets a row that no longer exists and must fail with the
    // locate message.
    const std::pair<const char *, std::function<bool()>> writes[] = {
        {"a weekday row", [&] { return UpdatePeriodShiftDay(db(), later, &error); }},
        {"the header", [&] { return UpdatePeriodShiftHeader(db(), header, &error); }},
        {"the copy", [&] { return DeletePeriodShift(db(), read.front(), &error); }},
    };
    for (const auto &[what, write] : writes) {
        // error is cleared first, so each message is checked on its own.
        error.clear();
        EXPECT_FALSE(write()) << what << " gone meanwhile";
        EXPECT_TRUE(error.contains(QStringLiteral("Row cannot be located"))) << what << ": " << error.toStdString();
    }
}

TEST_P(ShiftStoreTest, GeneratedPayPeriodsRoundTrip)
{
    TVLMScheduleTypeItem type;
    type.SchTypeName = QStringLiteral("monthly");
    type.SchType = TVLMScheduleTypeItem::schMonthly;
    type.Rules().Add().FromText(QStringLiteral("V|P,1,25,1,01,0|S,1,31,1,00,0|"));
    QString error;
    ASSERT_TRUE(SaveScheduleType(db(), type, &error)) << error.toStdString();
    TVLMScheduleTypeItem loadedType;
    ASSERT_TRUE(LoadScheduleType(db(), type.PK_SCHTypeID, loadedType));
    ASSERT_EQ(loadedType.Rules().Count(), 1);
    EXPECT_EQ(loadedType.Rules().GetItem(0).GetPayDayDef().OffSet, 1);

    TVLMPayScheduleList periods;
    ASSERT_TRUE(periods.GeneratePaySchedules(&loadedType, 2024, 0, 0));
    ASSERT_TRUE(InsertPaySchedules(db(), periods, &error)) << error.toStdString();
    TVLMPayScheduleList loaded;
    ASSERT_TRUE(LoadPaySchedules(db(), type.PK_SCHTypeID, 2024, loaded));
    // Monthly generation gives 12 periods for 2024; item 1 is February.
    ASSERT_EQ(loaded.Count(), 12);
    const TVLMPayScheduleItem &february = loaded.GetItem(1);
    EXPECT_EQ(zu::toQDate(february.GetBeginDate()), QDate(2024, 2, 1));
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(zu::toQDate(february.GetEndDate()), QDate(2024, 2, 29));
    // The payment date is in the month after the period, on the 25th.
    EXPECT_EQ(zu::toQDate(february.PaymentDate), QDate(2024, 3, 25));
    EXPECT_EQ(february.DayOf, 1);
    EXPECT_GT(february.PK_PayRLMScheduleID, 0);
}

// A new shift with the seven weekday rows as HR_EMPSHIFT and
// HR_EMPSHIFTDETAIL rows.
ShiftRows newShift(RowStore &store)
{
    // The header is blank; SaveShift fills its key.
    ShiftRows shift{store.blankRow("HR_EMPSHIFT"), {}};
    for (const MemoryRow &day : shiftfixture::officeWeek()) {
        MemoryRow row = store.blankRow("HR_EMPSHIFTDETAIL");
        for (int i = 0; i < day.columnCount(); ++i)
            if (rowHasColumn(row, day.columnName(i)) && day.columnName(i) != QStringLiteral("EMPSHIFTID"))
                row.set(day.columnName(i), day.columnType(i), day.columnValue(i));
        shift.days.push_back(row);
    }
    return shift;
}

// Returns the first column of the first row as an int, or -1 when the statement fails or gives no
// row.
int count(Database &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query = db.query(statement, values);
    return query.next() ? query.value(0).toInt() : -1;
}

TEST_P(ShiftStoreTest, SavedShiftIsReadBackAndUpdatedWithItsWeekdays)
{
    RowStore store(db());
    ShiftRows shift = newShift(store);
    shift.shift.set("SHIFTNAME", ColumnType::Text, "สำนักงาน").set("LateTimeAllow", ColumnType::Integer, 7);
    QString error;
    ASSERT_TRUE(SaveShift(db(), {}, shift, &error)) << error.toStdString();
    // SaveShift writes the generated key into the header and, as the loop checks, into every
    // weekday row.
    const int id = int(readInteger(shift.shift, "PK_EMPSHIFTID"));
    ASSERT_GT(id, 0);
    for (const MemoryRow &day : shift.days) {
        EXPECT_EQ(readInteger(day, "EMPSHIFTID"), id);
        EXPECT_GT(readInteger(day, "PK_EMPSHIFTDETAILID"), 0);
    }

    // A copy of the rows as saved; passing it as the read state makes the next save an update.
    const ShiftRows read = shift;
    // days[2] is Wednesday, which GetDay(3) reads below; Out2 is period index 1.
    writeValue(shift.days[2], "Out2", shiftfixture::storedTime("18:30", 0));
    writeValue(shift.shift, "LateTimeAllow", 9);
    ASSERT_TRUE(SaveShift(db(), read, shift, &error)) << error.toStdString();
    EXPECT_EQ(count(db(), "select count(*) from HR_EMPSHIFTDETAIL"), 7) << "updated, not added";
    TEmpShift loaded;
    ASSERT_TRUE(LoadShift(db(), id, loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded.LateTimeAllow, 9);
    EXPECT_EQ(loaded.GetDay(3).GetPeriod(1).Out().GetTime(), zu::encodeTime(18, 30));
    // Day 6 keeps the IsNotWorkingDay flag from officeWeek, so the columns not edited survive the
    // update.
    EXPECT_TRUE(loaded.GetDay(6).IsNotWorkingDay);
}

TEST_P(ShiftStoreTest, AShiftIsNeverStoredWithoutItsWeekdays)
{
    RowStore store(db());
    ShiftRows shift = newShift(store);
    // Dropping Sunday leaves six weekday rows, which SaveShift must refuse.
    shift.days.pop_back();
    QString error;
    EXPECT_FALSE(SaveShift(db(), {}, shift, &error)) << "six weekdays";
    shift = newShift(store);
    ASSERT_TRUE(SaveShift(db(), {}, shift, &error)) << error.toStdString();

    // A second Monday breaks the unique weekday index: the header change
    // made before it in the same save is undone too.
    ShiftRows extra{shift.shift, {newShift(store).days.front()}};
    // extra has the saved header, renamed, and only a fresh Monday without a key, so saving it
    // inserts a second Monday.
    writeValue(extra.shift, "SHIFTNAME", QStringLiteral("changed"));
    EXPECT_FALSE(SaveShift(db(), shift, extra, &error));
    EXPECT_FALSE(error.isEmpty());
    // The three counts confirm the rollback: no rename, no extra weekday row and no extra shift.
    EXPECT_EQ(count(db(), "select count(*) from HR_EMPSHIFT where SHIFTNAME = 'changed'"), 0);
    EXPECT_EQ(count(db(), "select count(*) from HR_EMPSHIFTDETAIL"), 7);
    EXPECT_EQ(count(db(), "select count(*) from HR_EMPSHIFT"), 1);
}

// A shift a desk read, while another desk writes it in between: the save
// merges what only the other changed, and refuses, writing nothing of the
// shift and its weekday rows, what both changed or what the other deleted;
// a delete is refused once any row changed.
struct ShiftAsReadCase {
    const char *name;
    const char *otherDesk; // its statement; "?" is 10:00 on the reference date
    // This desk's write after the other desk: a rename, a rename plus Wednesday's In1 moved to
    // 09:00, or a delete as read.
    enum { Rename, RenameAndWednesday, Delete } mine;
    // Whether this desk's write is expected to succeed.
    bool written;
    int refusedWeekDay;     // 0: the shift row
    const char *storedName; // nullptr: the shift is gone
    // Wednesday's In1 as stored afterwards; nullptr when no Wednesday row is left.
    const char *storedWednesdayIn;
    // LateTimeAllow as stored afterwards; 15 only where the other desk set it.
    int storedLateAllow;
};

// Wednesday's In1 starts at 08:00 from officeWeek, so 10:00 afterwards means the other desk's
// value stayed, and 09:00 means this desk's value was written.
const ShiftAsReadCase kShiftAsReadCases[] = {
    {"OtherColumnsMerged", "update HR_EMPSHIFT set LateTimeAllow = 15", ShiftAsReadCase::RenameAndWednesday, true, 0, "mine",
     "09:00", 15},
    {"OtherWeekdayMerged", "update HR_EMPSHIFTDETAIL set In1 = ? where WeekDay = 4", ShiftAsReadCase::RenameAndWednesday, true, 0,
     "mine", "09:00", 0},
    {"SameWeekdayColumnRefusedWithTheHeader", "update HR_EMPSHIFTDETAIL set In1 = ? where WeekDay = 3",
     ShiftAsReadCase::RenameAndWednesday, false, 3, "read", "10:00", 0},
    {"SameHeaderColumnRefused", "update HR_EMPSHIFT set SHIFTNAME = 'theirs'", ShiftAsReadCase::Rename, false, 0, "theirs",
     "08:00", 0},
    {"DeletedWeekdaysRefused", "delete from HR_EMPSHIFTDETAIL", ShiftAsReadCase::RenameAndWednesday, false, 1, "read", nullptr,
     0},
    {"DeletedShiftRefused", "delete from HR_EMPSHIFT", ShiftAsReadCase::RenameAndWednesday, false, 0, nullptr, "08:00", 0},
    {"DeleteOfAChangedWeekdayRefused", "update HR_EMPSHIFTDETAIL set In1 = ? where WeekDay = 4", ShiftAsReadCase::Delete, false,
     4, "read", "08:00", 0},
    {"DeleteOfAChangedShiftRefused", "update HR_EMPSHIFT set LateTimeAllow = 15", ShiftAsReadCase::Delete, false, 0, "read",
     "08:00", 15},
    {"DeleteAsReadWritten", nullptr, ShiftAsReadCase::Delete, true, 0, nullptr, nullptr, 0},
};

TEST_P(ShiftStoreTest, AShiftIsWrittenOnlyOverWhatWasRead)
{
    RowStore store(db());
    for (const ShiftAsReadCase &c : kShiftAsReadCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables, so no case sees another's rows.
        ASSERT_TRUE(db().exec("delete from HR_EMPSHIFTDETAIL") && db().exec("delete from HR_EMPSHIFT"));
        ShiftRows shift = newShift(store);
        // The shift is saved as "read", the name every refusal must leave in place.
        writeValue(shift.shift, "SHIFTNAME", QStringLiteral("read"));
        ASSERT_TRUE(SaveShift(db(), {}, shift));
        const int id = int(readInteger(shift.shift, "PK_EMPSHIFTID"));
        const ShiftRows read = shift;

        if (c.otherDesk) {
            const QString other = QString::fromLatin1(c.otherDesk);
            // The other desk's ? is bound to 10:00 on the reference date, in the form the backend
            // stores dates.
            const QVariant ten = store.bindDate(shiftfixture::storedTime("10:00", 0).toDouble());
            ASSERT_TRUE(db().query(other, other.contains(u'?') ? QVariantList{ten} : QVariantList{}).isActive())
                << db().errorString().toStdString();
        }

        QString error;
        // meanwhile reports whether the write was refused, and which weekday caused the refusal, 0
        // meaning the header.
        ShiftChangedMeanwhile meanwhile;
        bool written;
        if (c.mine == ShiftAsReadCase::Delete) {
            written = DeleteShift(db(), read, &error, nullptr, &meanwhile);
        } else {
            writeValue(shift.shift, "SHIFTNAME", QStringLiteral("mine"));
            if (c.mine == ShiftAsReadCase::RenameAndWednesday)
                writeValue(shift.days[2], "In1", shiftfixture::storedTime("09:00", 0));
            written = SaveShift(db(), read, shift, &error, &meanwhile);
        }
        EXPECT_EQ(written, c.written) << error.toStdString();
        // A refusal is expected exactly when nothing is written.
        EXPECT_EQ(meanwhile.refused, !c.written);
        EXPECT_EQ(meanwhile.weekDay, c.refusedWeekDay);

        QSqlQuery stored = db().query("select SHIFTNAME, LateTimeAllow from HR_EMPSHIFT where PK_EMPSHIFTID = ?", {id});
        if (!c.storedName) {
            EXPECT_FALSE(stored.next()) << "the shift is gone";
        } else {
            ASSERT_TRUE(stored.next());
            EXPECT_EQ(stored.value(0).toString(), QString::fromLatin1(c.storedName));
            EXPECT_EQ(stored.value(1).toInt(), c.storedLateAllow) << "the other desk's column stays";
        }
        MemoryRows wednesday;
        // Wednesday's row is read after every case to see whose In1 survived.
        ASSERT_TRUE(store.select("HR_EMPSHIFTDETAIL", "WeekDay = 3", {}, {}, wednesday));
        if (!c.storedWednesdayIn) {
            EXPECT_TRUE(wednesday.empty());
            // With no Wednesday row left there is nothing more to compare, so the loop goes on to
            // the next case.
            continue;
        }
        ASSERT_EQ(wednesday.size(), 1u);
        EXPECT_DOUBLE_EQ(readDateTime(wednesday.front(), "In1"), shiftfixture::storedTime(c.storedWednesdayIn, 0).toDouble());
    }
}

TEST_P(ShiftStoreTest, AShiftGivenToEmployeesIsNotDeleted)
{
    RowStore store(db());
    ShiftRows shift = newShift(store);
    ASSERT_TRUE(SaveShift(db(), {}, shift));
    const int id = int(readInteger(shift.shift, "PK_EMPSHIFTID"));
    // An employee whose ShiftID is the shift's key puts the shift in use.
    ASSERT_TRUE(db().query("insert into HR_EMP (EMPCode, ShiftID) values ('E1', ?)", {id}).isActive());

    int employees = 0;
    QString error;
    // The refusal counts one employee and leaves all seven weekday rows.
    EXPECT_FALSE(DeleteShift(db(), shift, &error, &employees));
    EXPECT_EQ(employees, 1);
    EXPECT_EQ(count(db(), "select count(*) from HR_EMPSHIFTDETAIL where EMPSHIFTID = ?", {id}), 7);

    // Once no employee refers to the shift, the delete removes its header and weekday rows and
    // reports 0 employees.
    ASSERT_TRUE(db().query("update HR_EMP set ShiftID = NULL").isActive());
    ASSERT_TRUE(DeleteShift(db(), shift, &error, &employees)) << error.toStdString();
    EXPECT_EQ(employees, 0);
    EXPECT_EQ(count(db(), "select count(*) from HR_EMPSHIFTDETAIL"), 0);
    EXPECT_EQ(count(db(), "select count(*) from HR_EMPSHIFT"), 0);
}

KRONIVO_INSTANTIATE_BACKENDS(ShiftStoreTest);

// Pay periods of one monthly type, 2024, stored.
class PayScheduleStoreTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema();
        // Twelve monthly periods of 2024 are generated and stored; month() then finds their rows
        // through the keys held in periods.
        type.SchType = TVLMScheduleTypeItem::schMonthly;
        type.Rules().Add().FromText(QStringLiteral("V|P,1,31,1,00,0|S,1,31,1,00,0|"));
        ASSERT_TRUE(SaveScheduleType(db(), type));
        ASSERT_TRUE(periods.GeneratePaySchedules(&type, 2024, 0, 0));
        ASSERT_TRUE(InsertPaySchedules(db(), periods));
    }
    int periodCount() { return count(db(), "select count(*) from HR_PAYRLMSCHEDULE"); }
    // month is 1-based: month(3) is March, item 2.
    TVLMPayScheduleItem &month(int m) { return periods.GetItem(m - 1); }
    // The period's row as a desk reads it now.
    MemoryRow readRow(int m)
    {
        // Returns an empty MemoryRow when the period is gone; storedDate checks columnCount for
        // exactly that case.
        RowStore store(db());
        MemoryRows rows;
        EXPECT_TRUE(store.select(kPayScheduleTable, "PK_PayRLMScheduleID = ?", {month(m).PK_PayRLMScheduleID}, {}, rows));
        return rows.empty() ? MemoryRow() : rows.front();
    }
    MemoryRows readRows(std::initializer_list<int> months)
    {
        MemoryRows rows;
        for (int m : months)
            rows.push_back(readRow(m));
        return rows;
    }
    // A date of the period as stored; none when the period is gone.
    QDate storedDate(int m, const char *column)
    {
        const MemoryRow row = readRow(m);
        return row.columnCount() == 0 ? QDate() : zu::toQDate(readDateTime(row, QLatin1String(column)));
    }
    // A desk's edit of one date of the period (EndDate or PaymentDate),
    // written over the row as it read it.
    bool editDate(const MemoryRow &asRead, const char *column, QDate date, PayScheduleProblem &problem)
    {
        TVLMPayScheduleItem edited;
        // The edit starts from the row as read, so the chosen date is its only difference from
        // that row.
        edited.LoadFromDataset(asRead);
        if (QLatin1String(column) == QLatin1String("EndDate"))
            edited.Period().SetEndDate(zu::fromQDate(date));
        else
            edited.PaymentDate = zu::fromQDate(date);
        // asRead goes along with the edit so that UpdatePaySchedule can compare it with what is
        // stored now.
        return UpdatePaySchedule(db(), asRead, edited, &problem);
    }
    // Another desk sets a date of the period.
    void otherDeskSets(int m, const char *column, QDate date)
    {
        // The other desk writes straight through SQL, so none of the store's checks apply to it.
        ASSERT_TRUE(db().query(QStringLiteral("update HR_PAYRLMSCHEDULE set %1 = ? where PK_PayRLMScheduleID = ?")
                                   .arg(QLatin1String(column)),
                               {RowStore(db()).bindDate(zu::fromQDate(date)), month(m).PK_PayRLMScheduleID})
                        .isActive());
    }

    TVLMScheduleTypeItem type;
    // Shared by SetUp and the helpers: type's key and the periods' keys are what the tests address
    // rows by.
    TVLMPayScheduleList periods;
};

TEST_P(PayScheduleStoreTest, EditedPeriodsMustEndAfterTheyBeginAndNotOverlap)
{
    // Overlaps are judged only against periods of the same type: ending on April 1st hits April,
    // and beginning on February 29th hits February.
    struct Case {
        const char *name;
        QDate begin, end;
        int otherType; // 0: the period keeps its type
        PayScheduleProblem::Kind expected;
        int otherNo;
    } cases[] = {
        {"end before begin", QDate(2024, 3, 10), QDate(2024, 3, 9), 0, PayScheduleProblem::EndBeforeBegin, 0},
        {"one day into April", QDate(2024, 3, 1), QDate(2024, 4, 1), 0, PayScheduleProblem::Overlap, 4},
        {"back into February", QDate(2024, 2, 29), QDate(2024, 3, 31), 0, PayScheduleProblem::Overlap, 2},
        {"another type may overlap", QDate(2024, 3, 1), QDate(2024, 4, 30), type.PK_SCHTypeID + 1, PayScheduleProblem::None, 0},
        {"a single day of another type", QDate(2024, 3, 5), QDate(2024, 3, 5), type.PK_SCHTypeID + 1, PayScheduleProblem::None,
         0},
    };
    for (const Case &c : cases) {
        // March is read again in each case, so each case edits the row as the previous cases left
        // it.
        const MemoryRow asRead = readRow(3);
        TVLMPayScheduleItem march;
        march.LoadFromDataset(asRead);
        march.Period().SetBeginDate(zu::fromQDate(c.begin));
        march.Period().SetEndDate(zu::fromQDate(c.end));
        // otherType moves March to the type one past the stored one, where no other period can
        // overlap it.
        march.PaymentSchTypeID = c.otherType ? c.otherType : type.PK_SCHTypeID;
        PayScheduleProblem problem;
        EXPECT_EQ(UpdatePaySchedule(db(), asRead, march, &problem), c.expected == PayScheduleProblem::None) << c.name;
        EXPECT_EQ(problem.kind, c.expected) << c.name << " " << problem.error.toStdString();
        // otherNo is the ScheduleNo of the period overlapped: 4 for April, 2 for February.
        EXPECT_EQ(problem.kind == PayScheduleProblem::Overlap ? problem.period.ScheduleNo : 0, c.otherNo) << c.name;
    }
    TVLMPayScheduleList stored;
    ASSERT_TRUE(LoadPaySchedules(db(), type.PK_SCHTypeID, 2024, stored));
    // After the two valid edits March belongs to the other type, which leaves 11.
    ASSERT_EQ(stored.Count(), 11) << "March moved to the other type";
    TVLMPayScheduleList moved;
    ASSERT_TRUE(LoadPaySchedules(db(), type.PK_SCHTypeID + 1, 2024, moved));
    ASSERT_EQ(moved.Count(), 1);
    EXPECT_EQ(zu::toQDate(moved.GetItem(0).GetEndDate()), QDate(2024, 3, 5)) << "the last valid edit is stored";
}

// March read by this desk; another desk then changes (or deletes) it; this
// desk's edit is written over the row it read.
TEST_P(PayScheduleStoreTest, AnEditWritesWhatItChangedOnlyWhileThatIsAsRead)
{
    // Each case gives what the other desk does, this desk's edit, the problem expected, and
    // March's end and payment dates afterwards.
    struct Case {
        const char *name;
        std::function<void()> otherDesk;
        const char *column; // this desk's edit
        QDate date;
        PayScheduleProblem::Kind expected;
        QDate end, payment; // March as stored afterwards (invalid: gone); paid on Friday the 29th
    } cases[] = {
        {"another column changed meanwhile: merged", [&] { otherDeskSets(3, "EndDate", QDate(2024, 3, 29)); }, "PaymentDate",
         QDate(2024, 3, 25), PayScheduleProblem::None, QDate(2024, 3, 29), QDate(2024, 3, 25)},
        {"the same column changed meanwhile: refused", [&] { otherDeskSets(3, "EndDate", QDate(2024, 3, 29)); }, "EndDate",
         QDate(2024, 3, 28), PayScheduleProblem::ChangedMeanwhile, QDate(2024, 3, 29), QDate(2024, 3, 29)},
        {"nothing changed here, the period deleted meanwhile",
         [&] {
             ASSERT_TRUE(db().query("delete from HR_PAYRLMSCHEDULE where PK_PayRLMScheduleID = ?", {month(3).PK_PayRLMScheduleID})
                             .isActive());
         },
         "EndDate", QDate(2024, 3, 31), PayScheduleProblem::ChangedMeanwhile, QDate(), QDate()},
        {"merged, the period would end before it begins", [&] { otherDeskSets(3, "BeginDate", QDate(2024, 3, 20)); }, "EndDate",
         QDate(2024, 3, 15), PayScheduleProblem::EndBeforeBegin, QDate(2024, 3, 31), QDate(2024, 3, 29)},
    };
    // In the last case the other desk's begin of the 20th merged with this desk's end of the 15th
    // would end March before it begins, so the edit is refused and March keeps its dates.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The periods are deleted and inserted again for each case, so every case starts from the
        // generated March.
        ASSERT_TRUE(db().query("delete from HR_PAYRLMSCHEDULE").isActive());
        ASSERT_TRUE(InsertPaySchedules(db(), periods));
        const MemoryRow asRead = readRow(3);
        // An ASSERT inside the lambda only returns from the lambda; ASSERT_NO_FATAL_FAILURE stops
        // the case as well.
        ASSERT_NO_FATAL_FAILURE(c.otherDesk());
        PayScheduleProblem problem;
        EXPECT_EQ(editDate(asRead, c.column, c.date, problem), c.expected == PayScheduleProblem::None);
        EXPECT_EQ(problem.kind, c.expected) << problem.error.toStdString();
        if (c.expected == PayScheduleProblem::ChangedMeanwhile) {
            // A refusal names the period as it was read, with March's generated end on the 31st.
            EXPECT_EQ(zu::toQDate(problem.period.EndDate), QDate(2024, 3, 31)) << "the period named as read";
        }
        EXPECT_EQ(storedDate(3, "EndDate"), c.end);
        EXPECT_EQ(storedDate(3, "PaymentDate"), c.payment);
    }
}

// A type whose description is NULL: reading it gives an empty text, which
// an edit of the name must not write over another desk's description.
TEST_P(PayScheduleStoreTest, ATypeEditWritesWhatItChangedOnlyWhileThatIsAsRead)
{
    // Returns "(gone)" when the type row no longer exists, so the expected texts can show a
    // deletion.
    const auto storedText = [&](const char *column) {
        QSqlQuery q = db().query(
            QStringLiteral("select %1 from HR_PAYRLMSCHTYPE where PK_SCHTypeID = ?").arg(QLatin1String(column)),
            {type.PK_SCHTypeID});
        return q.next() ? q.value(0).toString() : QStringLiteral("(gone)");
    };
    struct Case {
        const char *name;
        const char *otherDesk;             // SQL run by the other desk, the type's key bound
        bool renames, describes, shortens; // what this desk changes
        bool stored;
        const char *name_, *description, *rule;
    } cases[] = {
        {"the other desk's description kept", "update HR_PAYRLMSCHTYPE set SchTypeDesc = 'B' where PK_SCHTypeID = ?", true, false,
         false, true, "monthly A", "B", "V|P,1,31,1,00,0|S,1,31,1,00,0|"},
        {"both describe: refused", "update HR_PAYRLMSCHTYPE set SchTypeDesc = 'B' where PK_SCHTypeID = ?", false, true, false,
         false, "monthly", "B", "V|P,1,31,1,00,0|S,1,31,1,00,0|"},
        {"a rule changed here, a name there: merged", "update HR_PAYRLMSCHTYPE set SchTypeName = 'B' where PK_SCHTypeID = ?",
         false, false, true, true, "B", "", "V|P,1,31,1,00,0|S,1,30,1,00,0|"},
        {"deleted meanwhile", "delete from HR_PAYRLMSCHTYPE where PK_SCHTypeID = ?", true, false, false, false, "(gone)",
         "(gone)", "(gone)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case creates the type again and copies its new key into type, which the other
        // desk's statement binds.
        ASSERT_TRUE(db().query("delete from HR_PAYRLMSCHTYPE").isActive());
        TVLMScheduleTypeItem fresh;
        fresh.SchTypeName = QStringLiteral("monthly");
        fresh.Rules().Add().FromText(QStringLiteral("V|P,1,31,1,00,0|S,1,31,1,00,0|"));
        ASSERT_TRUE(SaveScheduleType(db(), fresh));
        type.PK_SCHTypeID = fresh.PK_SCHTypeID;
        // After this, asRead holds NULL while edited holds an empty description. In the first case
        // the other desk's "B" must survive that difference.
        ASSERT_TRUE(
            db().query("update HR_PAYRLMSCHTYPE set SchTypeDesc = NULL where PK_SCHTypeID = ?", {type.PK_SCHTypeID}).isActive());
        TVLMScheduleTypeItem shown, edited;
        MemoryRow asRead;
        // LoadScheduleType gives both the type as shown and the raw row as read; edited starts
        // from that same row.
        ASSERT_TRUE(LoadScheduleType(db(), type.PK_SCHTypeID, shown, nullptr, &asRead));
        ASSERT_TRUE(edited.LoadFromDataset(asRead));
        ASSERT_TRUE(db().query(QString::fromLatin1(c.otherDesk), {type.PK_SCHTypeID}).isActive());
        if (c.renames)
            edited.SchTypeName += QStringLiteral(" A");
        if (c.describes)
            edited.SchTypeDesc = QStringLiteral("A");
        if (c.shortens)
            edited.Rules().GetItem(0).GetEndDayDef().Day = 30;
        QString error;
        bool changedMeanwhile = false;
        // changedMeanwhile must be set exactly when the other desk's change makes the update
        // refuse.
        EXPECT_EQ(UpdateScheduleType(db(), asRead, shown, edited, &error, &changedMeanwhile), c.stored) << error.toStdString();
        EXPECT_EQ(changedMeanwhile, !c.stored);
        EXPECT_EQ(storedText("SchTypeName"), QString::fromUtf8(c.name_));
        EXPECT_EQ(storedText("SchTypeDesc"), QString::fromUtf8(c.description));
        EXPECT_EQ(storedText("SchDef1"), QString::fromUtf8(c.rule));
    }
    TVLMScheduleTypeItem known;
    // known carries only the stored key, with no row as read to check against.
    known.PK_SCHTypeID = type.PK_SCHTypeID;
    EXPECT_FALSE(SaveScheduleType(db(), known)) << "a stored type is never written by its key alone";
}

TEST_P(PayScheduleStoreTest, PeriodsThatAreReferredToAreNotDeleted)
{
    // E1 is paid by the type; its key, read as max(PK_EMPID), ties the other rows to it.
    ASSERT_TRUE(db().query("insert into HR_EMP (EMPCode, PaymentTypeID) values ('E1', ?)", {type.PK_SCHTypeID}).isActive());
    const int emp = count(db(), "select max(PK_EMPID) from HR_EMP");
    RowStore store(db());
    // A time card on February 29th falls in period 2.
    ASSERT_TRUE(db().query("insert into HR_EMPTIMEBILL (EMPID, WorkDate) values (?, ?)",
                           {emp, store.bindDate(zu::encodeDate(2024, 2, 29))})
                    .isActive());
    // A summary and a shift copy refer to March's period by its key.
    ASSERT_TRUE(db().query("insert into HR_EMPATTNSUM (EmpID, ATTNTypeID, ScheduleID) values (?, 1, ?)",
                           {emp, month(3).PK_PayRLMScheduleID})
                    .isActive());
    ASSERT_TRUE(
        db().query("insert into HR_EMPSHIFTREFMASTER (EmpID, ScheduleID) values (?, ?)", {emp, month(3).PK_PayRLMScheduleID})
            .isActive());

    PayScheduleProblem problem;
    // Deleting January to March is refused as a whole; uses lists only the periods something
    // refers to.
    EXPECT_FALSE(DeletePaySchedules(db(), readRows({1, 2, 3}), &problem));
    EXPECT_EQ(problem.kind, PayScheduleProblem::InUse);
    const std::vector<PayScheduleUse> &uses = problem.uses;
    ASSERT_EQ(uses.size(), 2u) << "January is free";
    EXPECT_EQ(uses[0].ScheduleNo, 2);
    EXPECT_EQ(uses[0].TimeCards, 1);
    // February is referred to only by the time card.
    EXPECT_EQ(uses[0].Summaries + uses[0].ShiftCopies, 0);
    EXPECT_EQ(uses[1].ScheduleNo, 3);
    EXPECT_EQ(uses[1].TimeCards, 0);
    EXPECT_EQ(uses[1].Summaries, 1);
    EXPECT_EQ(uses[1].ShiftCopies, 1);
    EXPECT_EQ(periodCount(), 12) << "refused as a whole";

    // Regenerating January to March: refused, and nothing is added either.
    TVLMPayScheduleList again;
    // After the refused replace, the first generated item still has key 0, so nothing was
    // inserted.
    ASSERT_TRUE(again.GeneratePaySchedules(&type, 2024, 1, 3));
    EXPECT_FALSE(ReplacePaySchedules(db(), readRows({1, 2, 3}), again, &problem));
    EXPECT_EQ(problem.kind, PayScheduleProblem::InUse);
    EXPECT_EQ(again.GetItem(0).PK_PayRLMScheduleID, 0);
    EXPECT_EQ(periodCount(), 12);

    // Unreferenced periods are replaced in one go.
    ASSERT_TRUE(again.GeneratePaySchedules(&type, 2024, 4, 5));
    // April and May are unreferenced, so they are replaced. The new rows get keys beyond
    // December's, and the count stays 12.
    ASSERT_TRUE(ReplacePaySchedules(db(), readRows({4, 5}), again, &problem)) << problem.error.toStdString();
    EXPECT_TRUE(problem.uses.empty());
    EXPECT_GT(again.GetItem(1).PK_PayRLMScheduleID, month(12).PK_PayRLMScheduleID);
    EXPECT_EQ(periodCount(), 12);
    // January is free, so deleting it on its own succeeds.
    ASSERT_TRUE(DeletePaySchedules(db(), readRows({1}), &problem)) << problem.error.toStdString();
    EXPECT_EQ(periodCount(), 11);
}

// Periods read by this desk, then changed, deleted or added by another:
// deleting or replacing them is refused as a whole, the period named.
TEST_P(PayScheduleStoreTest, DeletesAndReplacementsAreRefusedWhenThePeriodsChangedMeanwhile)
{
    TVLMPayScheduleList again;
    // Replacement periods for April and May, reused by every case; none may get a key.
    ASSERT_TRUE(again.GeneratePaySchedules(&type, 2024, 4, 5));
    struct Case {
        const char *name;
        std::function<void()> otherDesk;
        bool replace;
        PayScheduleProblem::Kind expected;
        int named; // the period the refusal names
    } cases[] = {
        {"May's payment date changed, deleted", [&] { otherDeskSets(5, "PaymentDate", QDate(2024, 5, 24)); }, false,
         PayScheduleProblem::ChangedMeanwhile, 5},
        {"May deleted, deleted again",
         [&] {
             ASSERT_TRUE(db().query("delete from HR_PAYRLMSCHEDULE where PK_PayRLMScheduleID = ?", {month(5).PK_PayRLMScheduleID})
                             .isActive());
         },
         false, PayScheduleProblem::ChangedMeanwhile, 5},
        {"May changed, replaced", [&] { otherDeskSets(5, "EndDate", QDate(2024, 5, 30)); }, true,
         PayScheduleProblem::ChangedMeanwhile, 5},
        {"June moved into May, replaced", [&] { otherDeskSets(6, "BeginDate", QDate(2024, 5, 31)); }, true,
         PayScheduleProblem::Overlap, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().query("delete from HR_PAYRLMSCHEDULE").isActive());
        ASSERT_TRUE(InsertPaySchedules(db(), periods));
        // April and May are read before the other desk acts, so the refusal must name the period
        // that changed.
        const MemoryRows asRead = readRows({4, 5});
        ASSERT_NO_FATAL_FAILURE(c.otherDesk());
        const int before = periodCount();
        PayScheduleProblem problem;
        // Deletes of a changed or deleted May are refused as changed. A replace whose new May
        // would meet June, which the other desk moved to begin May 31st, is refused as an overlap
        // naming June, period 6.
        EXPECT_FALSE(c.replace ? ReplacePaySchedules(db(), asRead, again, &problem) : DeletePaySchedules(db(), asRead, &problem));
        EXPECT_EQ(problem.kind, c.expected) << problem.error.toStdString();
        EXPECT_EQ(problem.period.ScheduleNo, c.named);
        EXPECT_EQ(periodCount(), before) << "April is not deleted either";
        // The first replacement item still has no key, so no case inserted anything.
        EXPECT_EQ(again.GetItem(0).PK_PayRLMScheduleID, 0);
    }
}

// A payment date moved takes its weekday (DayOf) along, as generation sets
// it; an edit of another column leaves it as stored.
TEST_P(PayScheduleStoreTest, AMovedPaymentDateTakesItsWeekdayAlong)
{
    const auto storedDayOf = [&] {
        return count(db(), "select DayOf from HR_PAYRLMSCHEDULE where PK_PayRLMScheduleID = ?", {month(3).PK_PayRLMScheduleID});
    };
    // March 25th 2024 is a Monday and the 29th a Friday. The EndDate edit in between leaves DayOf
    // at Monday.
    const struct {
        const char *column;
        QDate date;
        int dayOf;
    } edits[] = {
        {"PaymentDate", QDate(2024, 3, 25), Qt::Monday},
        {"EndDate", QDate(2024, 3, 30), Qt::Monday},
        {"PaymentDate", QDate(2024, 3, 29), Qt::Friday},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.date.toString().toStdString());
        PayScheduleProblem problem;
        // Each edit reads March afresh, so it writes over the previous edit's result.
        ASSERT_TRUE(editDate(readRow(3), e.column, e.date, problem)) << problem.error.toStdString();
        EXPECT_EQ(storedDate(3, e.column), e.date);
        // The stored DayOf is compared with Qt::Monday (1) and Qt::Friday (5).
        EXPECT_EQ(storedDayOf(), e.dayOf);
    }
}

// A type is deleted only while no period and no employee refers to it, and
// only as it was read; a refusal counts what uses it and deletes nothing.
TEST_P(PayScheduleStoreTest, ATypeIsDeletedOnlyWhenNothingUsesItAndAsRead)
{
    const auto typeRow = [&] {
        RowStore store(db());
        MemoryRows rows;
        EXPECT_TRUE(store.select(kScheduleTypeTable, "PK_SCHTypeID = ?", {type.PK_SCHTypeID}, {}, rows));
        return rows.empty() ? MemoryRow() : rows.front();
    };
    const auto types = [&] { return count(db(), "select count(*) from HR_PAYRLMSCHTYPE"); };
    const struct {
        const char *name;
        std::function<void()> before;
        int periods, employees; // counted by the refusal
        bool changedMeanwhile, deleted;
    } cases[] = {
        {"its periods", [] {}, 12, 0, false, false},
        {"an employee paid by it",
         [&] {
             ASSERT_TRUE(db().query("delete from HR_PAYRLMSCHEDULE").isActive());
             ASSERT_TRUE(
                 db().query("insert into HR_EMP (EMPCode, PaymentTypeID) values ('E1', ?)", {type.PK_SCHTypeID}).isActive());
         },
         0, 1, false, false},
        {"changed meanwhile",
         [&] {
             ASSERT_TRUE(db().query("delete from HR_EMP").isActive());
             ASSERT_TRUE(db().query("update HR_PAYRLMSCHTYPE set SchTypeDesc = 'B' where PK_SCHTypeID = ?", {type.PK_SCHTypeID})
                             .isActive());
         },
         0, 0, true, false},
        {"unused, as read", [] {}, 0, 0, false, true},
    };
    // The cases build on each other in order. SetUp's periods cause the first refusal; the second
    // case deletes them and adds a paying employee; the third removes the employee and changes the
    // description; the last finds the type unused and as read.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // asRead is taken before the case's change, so the third case's description edit makes it
        // differ from the stored row.
        const MemoryRow asRead = typeRow();
        ASSERT_NO_FATAL_FAILURE(c.before());
        QString error;
        ScheduleTypeUse uses;
        bool changedMeanwhile = false;
        EXPECT_EQ(DeleteScheduleType(db(), asRead, &error, &uses, &changedMeanwhile), c.deleted) << error.toStdString();
        EXPECT_EQ(uses.Periods, c.periods);
        EXPECT_EQ(uses.Employees, c.employees);
        EXPECT_EQ(changedMeanwhile, c.changedMeanwhile);
        EXPECT_EQ(types(), c.deleted ? 0 : 1);
    }
}

KRONIVO_INSTANTIATE_BACKENDS(PayScheduleStoreTest);

// The reset's statements of each store, over employees 1 to 3 (device codes
// D1 to D3) in pay period 5 (March 2024); every table holds for each
// employee a row the reset takes and one it leaves: the day after the
// period, period 6, the day before it, a punch after the shift's window.
class ResetStatementsTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema();
        const RowStore store(db());
        const auto insert = [&](const char *statement, const QVariantList &values) {
            ASSERT_TRUE(db().query(QString::fromLatin1(statement), values).isActive()) << db().errorString().toStdString();
        };
        // Per employee: cards on March 31 and April 1, leave on March 1 and February 29, summaries
        // and shift copies in periods 5 and 6, and punches at 05:00 and 07:00 on April 1. Of each
        // pair, the first lies inside the reset.
        for (int emp = 1; emp <= 3; ++emp) {
            const QString device = QStringLiteral("D%1").arg(emp);
            for (TDateTime day : {zu::encodeDate(2024, 3, 31), zu::encodeDate(2024, 4, 1)})
                insert("insert into HR_EMPTIMEBILL (EMPID, WorkDate) values (?, ?)", {emp, store.bindDate(day)});
            for (TDateTime day : {zu::encodeDate(2024, 3, 1), zu::encodeDate(2024, 2, 29)})
                insert("insert into HR_EMPLEAVE (EMPID, LeaveDate) values (?, ?)", {emp, store.bindDate(day)});
            for (int schedule : {5, 6}) {
                insert("insert into HR_EMPATTNSUM (EmpID, ATTNTypeID, ScheduleID) values (?, 1, ?)", {emp, schedule});
                insert("insert into HR_EMPSHIFTREFMASTER (EmpID, ScheduleID) values (?, ?)", {emp, schedule});
                // The weekday rows carry the schedule and the employee themselves, with master key
                // 0.
                insert("insert into HR_EMPSHIFTREF (EmpShiftRefMSID, SCHEDULEID, EMPID, WeekDay) values (0, ?, ?, 1)",
                       {schedule, emp});
            }
            for (TDateTime time : {zu::encodeDateTime(2024, 4, 1, 5, 0, 0, 0), zu::encodeDateTime(2024, 4, 1, 7, 0, 0, 0)})
                insert("insert into HR_EMPTIMELOG (EMPDeviceCode, WorkTime, Processed, InOutFlag) values (?, ?, 1, 1)",
                       {device, store.bindDate(time)});
        }
    }

    // The period's statements for `who`, the punches' last.
    std::vector<SqlStatement> statements(const EmployeeFilter &who, const SqlStatement &punches)
    {
        // The statements are only built here; the caller runs them in order, the punch reset last.
        std::vector<SqlStatement> all{DeleteTimeBillRowsStatement(db(), who, first, last), DeleteAttnSumsStatement(who, 5),
                                      DeleteLeaveStatement(db(), who, first, last)};
        for (const SqlStatement &statement : DeletePeriodShiftsStatements(who, 5))
            all.push_back(statement);
        all.push_back(punches);
        return all;
    }

    // What is left of the employee: cards, summaries, leave, shift copies,
    // their weekday rows, punches still marked.
    std::vector<int> left(int emp)
    {
        // The counts come in a fixed order so that a whole vector can be compared with kUntouched
        // or kReset.
        return {count(db(), "select count(*) from HR_EMPTIMEBILL where EMPID = ?", {emp}),
                count(db(), "select count(*) from HR_EMPATTNSUM where EmpID = ?", {emp}),
                count(db(), "select count(*) from HR_EMPLEAVE where EMPID = ?", {emp}),
                count(db(), "select count(*) from HR_EMPSHIFTREFMASTER where EmpID = ?", {emp}),
                count(db(), "select count(*) from HR_EMPSHIFTREF where EMPID = ?", {emp}),
                count(db(), "select count(*) from HR_EMPTIMELOG where EMPDeviceCode = ? and Processed = 1 and InOutFlag = 1",
                      {QStringLiteral("D%1").arg(emp)})};
    }

    const TDateTime first = zu::encodeDate(2024, 3, 1);
    // last ends at 23:59:59.999, so the whole of March 31 is inside the period.
    const TDateTime last = zu::encodeDateTime(2024, 3, 31, 23, 59, 59, 999);
    // The shift's logical days run from 06:00 to 05:59 the next morning.
    const TDateTime windowFrom = zu::encodeDateTime(2024, 3, 1, 6, 0, 0, 0);
    // The window ends at 05:59:59.999 on April 1, so the 05:00 punch is inside and the 07:00 punch
    // outside.
    const TDateTime windowTo = zu::encodeDateTime(2024, 4, 1, 5, 59, 59, 999);
    // Both marks are reset, so a reset punch drops out of the Processed = 1 and InOutFlag = 1
    // count.
    const PunchMarkReset bothMarks{true, true};
};

// Two rows of each kind are seeded per employee, and a reset leaves one of each.
const std::vector<int> kUntouched{2, 2, 2, 2, 2, 2};
const std::vector<int> kReset{1, 1, 1, 1, 1, 1};

TEST_P(ResetStatementsTest, OneEmployeeLosesThePeriodAndTheOthersKeepEverything)
{
    // Only employee 2 and device D2 are reset; employees 1 and 3 must keep both rows in every
    // table.
    for (const SqlStatement &statement : statements(
             EmployeeFilter::One(2), ResetPunchMarksStatement(db(), bothMarks, QStringLiteral("D2"), windowFrom, windowTo)))
        ASSERT_TRUE(db().query(statement.first, statement.second).isActive()) << db().errorString().toStdString();
    EXPECT_EQ(left(1), kUntouched);
    EXPECT_EQ(left(2), kReset);
    EXPECT_EQ(left(3), kUntouched);
}

TEST_P(ResetStatementsTest, ASetOfEmployeesEachOverItsOwnPunchWindow)
{
    if (dialect() != SqlDialect::PostgreSQL)
        GTEST_SKIP() << "sets of employees are written on PostgreSQL only";
    const RowStore store(db());
    // The window arrays hold the device, from and to in columns 0 to 2, one row per employee, each
    // row closed by endRow.
    ColumnArrays windows = PunchWindows();
    // Employee 3's window ends before its punches: its marks stay.
    for (const auto &[device, to] : {std::pair{QStringLiteral("D1"), windowTo}, std::pair{QStringLiteral("D3"), last - 1}}) {
        // D3's window ends at last - 1: one day earlier, March 30 at 23:59:59.999.
        windows.append(0, device);
        windows.append(1, store.bindDate(windowFrom));
        windows.append(2, store.bindDate(to));
        windows.endRow();
    }
    for (const SqlStatement &statement :
         statements(EmployeeFilter::AnyOf(QStringLiteral("{1,3}")), ResetPunchMarksStatement(bothMarks, windows)))
        ASSERT_TRUE(db().query(statement.first, statement.second).isActive()) << db().errorString().toStdString();
    EXPECT_EQ(left(1), kReset);
    EXPECT_EQ(left(2), kUntouched);
    // Employee 3 loses its period rows but keeps both punch marks.
    EXPECT_EQ(left(3), (std::vector<int>{1, 1, 1, 1, 1, 2}));
}

KRONIVO_INSTANTIATE_BACKENDS(ResetStatementsTest);

} // namespace
