// The attendance tables on both backends.
#include "dataset/schema/ddl.h"
#include "support/testdatabase.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/attendance/timedbrecord.h"
#include "timeobject/stores/calendarstore.h"
#include "timeobject/stores/editlogstore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"

using namespace kronivo;

namespace {

// Runs on each backend the test support instantiates, with the main schema created in SetUp for
// every test.
class AttendanceStoreTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        // A backend that was skipped or failed to set up gets no schema.
        if (!IsSkipped() && !HasFatalFailure())
            createMainSchema();
    }
};

// A moment in March 2024, down to the millisecond.
TDateTime marchAt(int d, int hh, int mm = 0, int ss = 0, int ms = 0)
{
    return zu::encodeDateTime(2024, 3, d, hh, mm, ss, ms);
}

TEST_P(AttendanceStoreTest, PunchesRoundTripInTimeOrder)
{
    TVLMTimeLogRecords punches;
    // The later punch is inserted first, so the load below has to sort them; its 250 ms shows
    // whether milliseconds survive storage.
    for (TDateTime t : {marchAt(4, 17, 0, 5, 250), marchAt(4, 7, 58, 12)}) {
        TVLMTimeLogRecord &p = punches.AddNew();
        p.SetEmpDeviceCode(QStringLiteral("0007"));
        p.SetWorkTime(t);
        p.SetInOutFlag(TVLMTimeLogRecord::ioAutomatic);
        p.SetSource(QStringLiteral("door"));
        QString error;
        ASSERT_TRUE(InsertTimeLog(db(), p, &error)) << error.toStdString();
        // InsertTimeLog fills the new key into the record.
        EXPECT_GT(p.GetPK(), 0);
    }
    // A row written by an older terminal: InOutFlag NULL.
    ASSERT_TRUE(db().query(QStringLiteral(
                               "insert into HR_EMPTIMELOG (EMPDeviceCode, WorkTime, Cancelled, Processed) values (?, ?, 0, 0)"),
                           {QStringLiteral("0007"), RowStore(db()).bindDate(marchAt(4, 12))})
                    .isActive());
    TVLMTimeLogRecords loaded;
    // Loads device 0007's punches from 4 March 00:00 to 5 March 00:00.
    ASSERT_TRUE(LoadTimeLogs(db(), QStringLiteral("0007"), marchAt(4, 0), marchAt(5, 0), loaded));
    ASSERT_EQ(loaded.Count(), 3);
    // The 07:58 punch comes first though it was inserted second, so results are ordered by
    // WorkTime.
    EXPECT_EQ(loaded.GetItem(0).GetWorkTime(), marchAt(4, 7, 58, 12));
    // The noon row with a NULL InOutFlag loads as ioOther.
    EXPECT_EQ(loaded.GetItem(1).GetInOutFlag(), TVLMTimeLogRecord::ioOther);
    EXPECT_EQ(loaded.GetItem(2).GetWorkTime(), marchAt(4, 17, 0, 5, 250));
}

TEST_P(AttendanceStoreTest, CalendarReloadForgetsDeletedHolidays)
{
    // Adds two holidays, 5 April and 5 December 2024.
    RowStore store(db());
    for (int month : {4, 12}) {
        MemoryRow row = store.blankRow("GB_CALENDAR");
        row.set("PK_Date", ColumnType::DateTime, zu::encodeDate(2024, month, 5));
        row.set("IsHoliday", ColumnType::Integer, 1);
        ASSERT_TRUE(store.insert("GB_CALENDAR", row)) << store.errorString().toStdString();
    }
    TVLMCalendar calendar;
    ASSERT_TRUE(LoadHolidayCalendar(db(), calendar, 2024));
    // Asked for 2024, the calendar reports 2023 as its first year.
    EXPECT_EQ(calendar.GetFirstYear(), 2023);
    // IsHoliday looks at the date only, so 10:00 on a holiday still counts.
    EXPECT_TRUE(calendar.IsHoliday(zu::encodeDateTime(2024, 12, 5, 10, 0)));
    ASSERT_TRUE(store.remove("GB_CALENDAR", "PK_Date = ?", {store.bindDate(zu::encodeDate(2024, 12, 5))}));
    // Reloading into the same calendar drops the deleted December holiday and keeps April's, so
    // the load replaces what was held instead of adding to it.
    ASSERT_TRUE(LoadHolidayCalendar(db(), calendar, 2024));
    EXPECT_FALSE(calendar.IsHoliday(zu::encodeDate(2024, 12, 5)));
    EXPECT_TRUE(calendar.IsHoliday(zu::encodeDate(2024, 4, 5)));
}

TEST_P(AttendanceStoreTest, EditLogKeepsShortestTextsAndReplayOrder)
{
    TVLMEditLogList list;
    // Both items get the same EditTime, down to 125 ms, so only their keys can order them on
    // replay.
    const TDateTime sameMoment = marchAt(6, 9, 0, 0, 125);
    for (double hours : {2.17, 1.5}) {
        TVLMEditLogItem &item = list.Add();
        item.EmpID = 3;
        item.SetFieldname(QStringLiteral("TotalOT"));
        item.Oldvalue = QVariant();
        item.Newvalue = hours;
        item.EditTime = sameMoment;
        item.LogicalDate = zu::encodeDate(2024, 3, 4);
    }
    QString error;
    ASSERT_TRUE(AppendEditLog(db(), list, &error)) << error.toStdString();
    TVLMEditLogList loaded;
    ASSERT_TRUE(LoadEditLog(db(), 3, zu::encodeDate(2024, 3, 1), zu::encodeDate(2024, 3, 31), loaded));
    ASSERT_EQ(loaded.Count(), 2);
    // The double 2.17 comes back as the text 2.17, and the NULL old value comes back as the null
    // text; both are stored as strings.
    EXPECT_EQ(loaded.GetItem(0).Newvalue.toString(), QStringLiteral("2.17"));
    EXPECT_EQ(loaded.GetItem(0).Oldvalue.toString(), QStringLiteral("ค่าว่าง"));
    // EditTime keeps its milliseconds through the database.
    EXPECT_EQ(loaded.GetItem(0).EditTime, sameMoment);
    TVLMTimeMemRecord record;
    record.GetWorkDate().SetTime(zu::encodeDate(2024, 3, 4));
    ASSERT_TRUE(loaded.ApplyToRecord(&record));
    EXPECT_DOUBLE_EQ(record.GetSummary().GetOT().GetTime(), 1.5 / 24); // written last, replayed last
}

TEST_P(AttendanceStoreTest, LeaveAndLeaveTypes)
{
    RowStore store(db());
    MemoryRow type = store.blankRow("HR_EMPLEAVETYPE");
    type.set("LeaveCode", ColumnType::Text, "OP").set("SpecialFlag", ColumnType::Integer, 1);
    // The insert writes the new key back into the type row, and the leave below uses that key as
    // its LeaveTypeID.
    ASSERT_TRUE(store.insert("HR_EMPLEAVETYPE", type)) << store.errorString().toStdString();
    MemoryRow leave = store.blankRow("HR_EMPLEAVE");
    // The begin and end times are times alone, with no date part.
    leave.set("EMPID", ColumnType::Integer, 3)
        .set("LeaveTypeID", ColumnType::Integer, readInteger(type, "PK_EMPLeaveTypeID"))
        .set("LeaveDate", ColumnType::DateTime, zu::encodeDate(2024, 3, 31))
        .set("LeavePeriodType", ColumnType::Integer, 1)
        .set("LeaveBeginTime", ColumnType::DateTime, zu::encodeTime(13, 0))
        .set("LeaveEndTime", ColumnType::DateTime, zu::encodeTime(15, 30));
    ASSERT_TRUE(store.insert("HR_EMPLEAVE", leave)) << store.errorString().toStdString();

    TVLMLeaveTimes leaves;
    QString error;
    ASSERT_TRUE(LoadLeaveTimes(db(), 3, zu::encodeDate(2024, 3, 1), zu::encodeDate(2024, 3, 31), leaves, &error))
        << error.toStdString();
    ASSERT_EQ(leaves.Count(), 1);
    EXPECT_EQ(leaves.GetItem(0).LeaveEndTime, zu::encodeTime(15, 30));
    // LeaveCalcType, never set on the row, loads as 0.
    EXPECT_EQ(leaves.GetItem(0).LeaveCalcType, 0);
    // Loading employee 4 into the list that held a leave leaves it empty, so a load replaces the
    // list's contents; no error pointer is needed.
    ASSERT_TRUE(LoadLeaveTimes(db(), 4, zu::encodeDate(2024, 3, 1), zu::encodeDate(2024, 3, 31), leaves));
    EXPECT_EQ(leaves.Count(), 0);

    TVLMLeaveTypeItems types;
    ASSERT_TRUE(LoadLeaveTypes(db(), types));
    // SpecialFlagOf finds the type by the key the insert returned.
    EXPECT_EQ(types.SpecialFlagOf(int(readInteger(type, "PK_EMPLeaveTypeID"))), 1);
}

KRONIVO_INSTANTIATE_BACKENDS(AttendanceStoreTest);

// A desk's write of a leave record it read, while another desk's write
// lands in between: the later write merges what only the other changed and
// refuses what both changed or what the other deleted, writing nothing.
struct AsReadCase {
    const char *name;
    // What the other desk does after this desk read the row.
    const char *otherDesk;
    // This desk's change: a new description, a new date, or a delete.
    enum { Describe, MoveDate, Delete, Nothing } mine;
    // What updateAsRead or removeAsRead is expected to answer.
    RowStore::AsRead outcome;
    // What is stored after both.
    const char *storedDesc;
    int storedDay; // of March 2024; 0: the row is gone
};

// Each case starts from one leave dated 19 March with the description read. Changes to different
// columns merge, as in OtherColumnMerged, where their description and my date of 20 March both
// stay. Overlapping changes, a delete of a changed row, or a row already gone are answered
// ChangedMeanwhile, and nothing is written.
const AsReadCase kAsReadCases[] = {
    {"OtherColumnMerged", "update HR_EMPLEAVE set LeaveDesc = 'theirs'", AsReadCase::MoveDate, RowStore::AsRead::Written,
     "theirs", 20},
    {"SameColumnRefused", "update HR_EMPLEAVE set LeaveDesc = 'theirs'", AsReadCase::Describe, RowStore::AsRead::ChangedMeanwhile,
     "theirs", 19},
    {"DateRewrittenInAnotherFormIsNoChange", "update HR_EMPLEAVE set LeaveDate = LeaveDate + 0", AsReadCase::MoveDate,
     RowStore::AsRead::Written, "read", 20},
    {"DeletedRefused", "delete from HR_EMPLEAVE", AsReadCase::Describe, RowStore::AsRead::ChangedMeanwhile, nullptr, 0},
    {"DeletedRefusedWithNothingChanged", "delete from HR_EMPLEAVE", AsReadCase::Nothing, RowStore::AsRead::ChangedMeanwhile,
     nullptr, 0},
    {"DeleteOfChangedRowRefused", "update HR_EMPLEAVE set LeaveDesc = 'theirs'", AsReadCase::Delete,
     RowStore::AsRead::ChangedMeanwhile, "theirs", 19},
    {"DeleteAsReadWritten", "select 1", AsReadCase::Delete, RowStore::AsRead::Written, nullptr, 0},
};

// Has no SetUp of its own, so the test body creates the schema.
class AsReadWriteTest : public test::BackendTest {};

TEST_P(AsReadWriteTest, ComparesWhatItChangesWithWhatItRead)
{
    ASSERT_NO_FATAL_FAILURE(createMainSchema());
    for (const AsReadCase &c : kAsReadCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, because all the cases share one schema.
        ASSERT_TRUE(db().exec(QStringLiteral("delete from HR_EMPLEAVE")));
        RowStore store(db());
        MemoryRow leave = store.blankRow("HR_EMPLEAVE");
        leave.set("EMPID", ColumnType::Integer, 3)
            .set("LeaveDate", ColumnType::DateTime, zu::encodeDate(2024, 3, 19))
            .set("LeaveDesc", ColumnType::Text, "read");
        ASSERT_TRUE(store.insert("HR_EMPLEAVE", leave)) << store.errorString().toStdString();
        // The key column names the row to write; the remaining columns are compared with the row
        // as read.
        const QStringList key{QStringLiteral("PK_EMPLeaveID")};
        MemoryRows read;
        ASSERT_TRUE(store.select("HR_EMPLEAVE", {}, {}, {}, read));
        ASSERT_EQ(read.size(), 1u);

        QString other = QString::fromLatin1(c.otherDesk);
        // "+ 0" rewrites the date in another text form on SQLite: the
        // same instant, which is no change.
        if (other.contains(QLatin1String("LeaveDate + 0")))
            other = db().dialect() == SqlDialect::SQLite
                        ? QStringLiteral("update HR_EMPLEAVE set LeaveDate = replace(LeaveDate, '.000', '')")
                        : QStringLiteral("update HR_EMPLEAVE set LeaveDate = LeaveDate");
        // With a select, the other desk writes nothing, so the row is still as read.
        if (!other.startsWith(QLatin1String("select"))) {
            ASSERT_TRUE(db().exec(other)) << db().errorString().toStdString();
        }

        // mine starts as a copy of the row read and differs from it only in what this desk
        // changes.
        MemoryRow mine = read.front();
        RowStore::AsRead outcome;
        if (c.mine == AsReadCase::Delete) {
            // The delete is given only the row as read, which must still match what is stored.
            outcome = store.removeAsRead("HR_EMPLEAVE", read.front(), key);
        } else {
            if (c.mine == AsReadCase::Describe)
                mine.set("LeaveDesc", ColumnType::Text, "mine");
            if (c.mine == AsReadCase::MoveDate)
                mine.set("LeaveDate", ColumnType::DateTime, zu::encodeDate(2024, 3, 20));
            // Given both the row read and this desk's version, the update can tell which columns
            // it changes. A Nothing case still goes through it, and a gone row is refused even
            // then.
            outcome = store.updateAsRead("HR_EMPLEAVE", read.front(), mine, key);
        }
        EXPECT_EQ(outcome, c.outcome) << store.errorString().toStdString();

        MemoryRows stored;
        ASSERT_TRUE(store.select("HR_EMPLEAVE", {}, {}, {}, stored));
        // A refused write leaves a deleted row deleted, and a written delete removes the row.
        if (!c.storedDay) {
            EXPECT_TRUE(stored.empty());
            continue;
        }
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(readText(stored.front(), "LeaveDesc"), QString::fromUtf8(c.storedDesc));
        EXPECT_EQ(readDateTime(stored.front(), "LeaveDate"), zu::encodeDate(2024, 3, c.storedDay));
    }
}

KRONIVO_INSTANTIATE_BACKENDS(AsReadWriteTest);

// Leave types as an initial database holds them: reference rows inserted
// with their own keys (1 to 3, 5 and 6), the key generator moved past them.
void addReferenceLeaveTypes(Database &db)
{
    const TableDef &table = *mainSchema().table(QStringLiteral("HR_EMPLEAVETYPE"));
    // The key column is in the insert list, so these rows keep the keys given instead of generated
    // ones.
    RowInserter rows(db, table, {QStringLiteral("PK_EMPLeaveTypeID"), QStringLiteral("LeaveCode"), QStringLiteral("LeaveName")});
    for (int id : {1, 2, 3, 5, 6})
        ASSERT_TRUE(rows.insert({id, QStringLiteral("L%1").arg(id), QStringLiteral("ลา %1").arg(id)}))
            << rows.errorString().toStdString();
    // Moves the key generator past the largest key written; an empty statement means there is
    // nothing to run.
    const QString sync = ddl::syncKeyGenerator(table, db.dialect());
    ASSERT_TRUE(sync.isEmpty() || db.exec(sync)) << db.errorString().toStdString();
}

// Like AsReadWriteTest, it builds its schema in the test body.
class LeaveTypeStoreTest : public test::BackendTest {};

TEST_P(LeaveTypeStoreTest, NewTypesTakeTheDatabasesNextKeyAndUpdatesKeepIt)
{
    ASSERT_NO_FATAL_FAILURE(createMainSchema());
    ASSERT_NO_FATAL_FAILURE(addReferenceLeaveTypes(db()));
    RowStore store(db());
    MemoryRow type = store.blankRow(QStringLiteral("HR_EMPLEAVETYPE"));
    type.set("LeaveCode", ColumnType::Text, "ML")
        .set("LeaveName", ColumnType::Text, "ลาคลอด")
        .set("MaxLeave", ColumnType::Integer, 98);
    QString error;
    // An empty read row makes SaveLeaveType insert, and the generated key is written back into
    // type.
    ASSERT_EQ(SaveLeaveType(db(), MemoryRow(), type, &error), RowStore::AsRead::Written) << error.toStdString();
    // Key 7 follows the largest reference key, 6; the gap at 4 is not reused.
    EXPECT_EQ(readInteger(type, "PK_EMPLeaveTypeID"), 7) << "after the reference types 1 to 6";
    // A snapshot of the type as stored, which the next save compares with.
    const MemoryRow read = type;
    type.set("LeaveName", ColumnType::Text, "ลาคลอดบุตร").set("SpecialFlag", ColumnType::Integer, kronivo::ltFieldWork);
    ASSERT_EQ(SaveLeaveType(db(), read, type, &error), RowStore::AsRead::Written) << error.toStdString();

    TVLMLeaveTypeItems types;
    ASSERT_TRUE(LoadLeaveTypes(db(), types));
    // The five reference types plus the new one; the new one, with the highest key, is read sixth.
    ASSERT_EQ(types.Count(), 6);
    const TVLMLeaveTypeItem &stored = types.GetItem(5);
    EXPECT_EQ(stored.PK_EMPLeaveTypeID, 7);
    EXPECT_EQ(stored.LeaveName, QStringLiteral("ลาคลอดบุตร"));
    EXPECT_EQ(stored.MaxLeave, 98);
    // ltFieldWork is stored as SpecialFlag 1.
    EXPECT_EQ(stored.SpecialFlag, 1);

    // Renamed by another desk meanwhile: a rename over the name as read is
    // refused, a change of another column keeps the other desk's name.
    ASSERT_TRUE(db().exec(QStringLiteral("update HR_EMPLEAVETYPE set LeaveName = 'theirs' where PK_EMPLeaveTypeID = 7")));
    MemoryRow renamed = type;
    renamed.set("LeaveName", ColumnType::Text, "mine");
    // Both this desk and the other changed LeaveName, so the rename is refused.
    EXPECT_EQ(SaveLeaveType(db(), type, renamed, &error), RowStore::AsRead::ChangedMeanwhile);
    MemoryRow widened = type;
    widened.set("MaxLeave", ColumnType::Integer, 120);
    // Only this desk changed MaxLeave, so it merges with the other desk's name.
    ASSERT_EQ(SaveLeaveType(db(), type, widened, &error), RowStore::AsRead::Written) << error.toStdString();
    ASSERT_TRUE(LoadLeaveTypes(db(), types));
    EXPECT_EQ(types.GetItem(5).LeaveName, QStringLiteral("theirs"));
    EXPECT_EQ(types.GetItem(5).MaxLeave, 120);

    // A delete over the type as first read is refused; as stored, done.
    EXPECT_EQ(DeleteLeaveType(db(), type, &error), RowStore::AsRead::ChangedMeanwhile);
    MemoryRow asStored = widened;
    asStored.set("LeaveName", ColumnType::Text, "theirs");
    // With the name and MaxLeave as they are now stored, the delete goes through.
    ASSERT_EQ(DeleteLeaveType(db(), asStored, &error), RowStore::AsRead::Written) << error.toStdString();
    EXPECT_EQ(CountLeaveTypes(db()), 5);
}

KRONIVO_INSTANTIATE_BACKENDS(LeaveTypeStoreTest);

} // namespace
