/*
 * Checks the edit log in memory: how logged values become text and are read back as date-times,
 * and how field names map to a kind and a period index. It also checks how a list of logged
 * changes is replayed onto one day's record, and how edit items and leave rows are loaded from and
 * saved to memory rows. The helper logged appends one item dated 4 March 2024, so replay applies
 * it unless a test moves its LogicalDate.
 */
#include "timeobject/attendance/editlogitem.h"
#include "timeobject/attendance/leavetime.h"
#include "timeobject/attendance/leavetype.h"

#include <gtest/gtest.h>

using kronivo::ColumnType;
using kronivo::MemoryRow;

namespace {

TDateTime workDate()
{
    return zu::encodeDate(2024, 3, 4);
}

// Returns the list's own item by reference, so a test can still change a field such as LogicalDate
// or EditTime after logging it.
TVLMEditLogItem &logged(TVLMEditLogList &list, const char *field, const QVariant &newValue, int action = 2, int pk = 0)
{
    TVLMEditLogItem &item = list.Add();
    item.SetFieldname(QString::fromLatin1(field));
    item.Newvalue = newValue;
    item.EditAction = quint8(action);
    item.LogicalDate = workDate();
    item.PK = pk;
    return item;
}

TEST(EditLog, ValueTexts)
{
    struct Case {
        const char *name;
        QVariant value;
        bool dateTime;
        QString expected;
    } cases[] = {
        {"NULL", QVariant(), false, QStringLiteral("ค่าว่าง")},
        {"float shortest", 2.17, false, QStringLiteral("2.17")},
        {"float from a sum", 0.1 + 0.2, false, QStringLiteral("0.30000000000000004")},
        {"integer", 255, false, QStringLiteral("255")},
        {"date-time", QDateTime(QDate(2024, 3, 4), QTime(8, 5, 9), Qt::UTC), false, QStringLiteral("20240304,080509")},
        {"TDateTime of an In column", zu::encodeDateTime(2024, 3, 4, 17, 30), true, QStringLiteral("20240304,173000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kronivo::editLogValueText(c.value, c.dateTime), c.expected);
        // Each float text must parse back to the very same double: the shortest form that does so,
        // which for 0.1 + 0.2 needs all seventeen digits.
        if (c.value.typeId() == QMetaType::Double && !c.dateTime) {
            EXPECT_EQ(kronivo::editLogValueText(c.value).toDouble(), c.value.toDouble());
        }
    }
    struct Parse {
        const char *text;
        std::optional<TDateTime> expected;
    } parses[] = {
        {"20240304,080509", zu::encodeDateTime(2024, 3, 4, 8, 5, 9)},
        {"20240230,080000", std::nullopt}, // 30 February
        {"2024xx04,080000", std::nullopt}, // month 0
        {"20240304,08xx00", zu::encodeDateTime(2024, 3, 4, 8, 0)},
        {"ค่าว่าง", std::nullopt},
    };
    // Texts take the yyyyMMdd,hhmmss form. A date part that names no real day gives no value,
    // while an unreadable minute field still parses, as zero minutes, as the fourth case shows.
    for (const auto &p : parses) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(kronivo::parseEditLogDateTime(QString::fromUtf8(p.text)), p.expected);
    }
}

TEST(EditLog, FieldNameKinds)
{
    struct Case {
        const char *name;
        int kind, index;
    } cases[] = {{"in2", 3, 1},         {"Out6", 4, 5},      {"WORKINGFLAG", 1, -1}, {"TotalOT", 8, -1},
                 {"IsOTAccept", 9, -1}, {"TMExcess", 0, -1}, {"totalOpTime", 7, -1}};
    // Names match in any letter case. In and Out columns carry a zero-based period index, so in2
    // is period 1 and Out6 is period 5, and every other column reports -1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TFieldNameToClassField f;
        f.SetFieldName(QString::fromLatin1(c.name));
        EXPECT_EQ(f.GetKind(), c.kind);
        EXPECT_EQ(f.GetPeriodIndex(), c.index);
    }
}

TEST(EditLog, ReplayOntoARecord)
{
    TVLMTimeMemRecord record;
    record.GetWorkDate().SetTime(workDate());
    record.GetPeriod(2).Start().SetTime(workDate() + 0.5);
    record.GetPeriod(0).Start().SetTime(workDate() + 0.3);
    TVLMEditLogList list;
    logged(list, "In3", QStringLiteral("ค่าว่าง"));
    logged(list, "TotalOT", QStringLiteral("2"));
    logged(list, "SpecWorkFlag", 3, TVLMEditLogItem::eaCalculated); // skipped, walk goes on
    logged(list, "In1", QStringLiteral("20240230,080000"));         // impossible date clears
    logged(list, "Out1", QStringLiteral("20240304,170000"));
    logged(list, "IsOTAccept", QStringLiteral("1"));
    logged(list, "WorkingFlag", 1, TVLMEditLogItem::eaUnspecified);
    logged(list, "TotalWorkTime", 9.0).LogicalDate = workDate() + 1; // another day
    // Items apply in list order. The null text clears In3, and TotalOT 2 is hours, landing as 2/24
    // of a day. The calculated and unspecified items leave their fields at 0, and the item dated a
    // day later is passed over.
    ASSERT_TRUE(list.ApplyToRecord(&record));
    EXPECT_TRUE(record.GetPeriod(2).Start().IsEmpty());
    EXPECT_DOUBLE_EQ(record.GetSummary().GetOT().GetTime(), 2.0 / 24);
    EXPECT_EQ(record.GetSpecWorkFlag(), 0);
    EXPECT_TRUE(record.GetPeriod(0).Start().IsEmpty());
    EXPECT_EQ(record.GetPeriod(0).Stop().GetTime(), zu::encodeDateTime(2024, 3, 4, 17, 0));
    EXPECT_TRUE(record.GetIsOTAccept());
    EXPECT_EQ(record.GetWorkingFlag(), 0);
    EXPECT_TRUE(record.GetSummary().GetWork().IsEmpty()); // logged for another day

    logged(list, "In9", QStringLiteral("20240304,170000"));
    logged(list, "TotalOpTime", 1.0);
    // The whole list replays again from its start with two more items. In9 names a period the
    // record lacks, so replay returns false there and never applies the TotalOpTime after it.
    EXPECT_FALSE(list.ApplyToRecord(&record)); // no ninth period: stops there
    EXPECT_TRUE(record.GetSummary().GetOp().IsEmpty());
    EXPECT_FALSE(list.ApplyToRecord(nullptr));
}

TEST(EditLog, ReplayOrderBreaksTiesByKey)
{
    TVLMEditLogList list;
    const TDateTime sameMoment = zu::encodeDateTime(2024, 3, 5, 9, 0);
    logged(list, "TotalOT", 3.0, 2, 12).EditTime = sameMoment;
    logged(list, "TotalOT", 1.0, 2, 11).EditTime = sameMoment;
    logged(list, "TotalOT", 0.5, 2, 10).EditTime = sameMoment - 0.01;
    // SortForReplay orders by EditTime, then by key: PK 10 is earlier and comes first, and 11 goes
    // before 12 at the same moment.
    list.SortForReplay();
    EXPECT_EQ(list.GetItem(0).PK, 10);
    EXPECT_EQ(list.GetItem(2).PK, 12);
    TVLMTimeMemRecord record;
    record.GetWorkDate().SetTime(workDate());
    ASSERT_TRUE(list.ApplyToRecord(&record));
    // 3 hours, or 3/24 of a day, comes from PK 12, the last item after sorting.
    EXPECT_DOUBLE_EQ(record.GetSummary().GetOT().GetTime(), 3.0 / 24); // the last written wins
}

TEST(EditLog, RowRoundTripKeepsTextsAndTheOvertimeRule)
{
    MemoryRow row;
    row.set("PK_EMPTIMEBILLEDITLOGID", ColumnType::Integer, QVariant(), true);
    for (const char *c : {"EditTime", "LogicalDate"})
        row.set(c, ColumnType::DateTime, QVariant());
    for (const char *c : {"EmpID", "UserID", "EditAction"})
        row.set(c, ColumnType::Integer, QVariant());
    for (const char *c : {"Fieldname", "Oldvalue", "Newvalue"})
        row.set(c, ColumnType::Text, QVariant());
    TVLMEditLogItem item;
    item.SetFieldname(QStringLiteral("IsOTAccept"));
    item.Oldvalue = QVariant();
    item.Newvalue = 1;
    item.EditTime = zu::encodeDateTime(2024, 3, 5, 9, 0, 0, 250);
    item.LogicalDate = workDate();
    item.SaveToDataset(row);
    // An IsOTAccept change with no old value is saved with 0 as its old text.
    EXPECT_EQ(kronivo::readText(row, "Oldvalue"), QStringLiteral("0"));
    TVLMEditLogItem back;
    back.LoadFromDataset(row);
    EXPECT_EQ(back.FieldClass().GetKind(), TFieldNameToClassField::fkIsOTAccept);
    // EditTime comes back with its 250 milliseconds intact.
    EXPECT_EQ(back.EditTime, item.EditTime);
    EXPECT_EQ(back.EditAction, TVLMEditLogItem::eaEdit);

    item.SetFieldname(QStringLiteral("Out2"));
    item.Newvalue = zu::encodeDateTime(2024, 3, 4, 17, 45);
    item.SaveToDataset(row);
    // The Out2 name marks a date-time column, so its new TDateTime value is written in the
    // date-time text form.
    EXPECT_EQ(kronivo::readText(row, "Newvalue"), QStringLiteral("20240304,174500"));
}

TEST(Leave, LeaveTypesAndDates)
{
    TVLMLeaveTypeItems types;
    // Asked for a key it does not hold, SpecialFlagOf gives -1.
    EXPECT_EQ(types.SpecialFlagOf(1), -1);
    MemoryRow type;
    type.set("PK_EMPLeaveTypeID", ColumnType::Integer, 4)
        .set("SpecialFlag", ColumnType::Integer, 1)
        .set("DefaultCalcType", ColumnType::Integer, QVariant());
    ASSERT_TRUE(types.LoadFromDataset({type}));
    EXPECT_EQ(types.SpecialFlagOf(4), 1);
    // A NULL DefaultCalcType loads as -1.
    EXPECT_EQ(types.GetItem(0).DefaultCalcType, -1);
    EXPECT_FALSE(types.LoadFromDataset({}));

    MemoryRow leave;
    leave.set("PK_EMPLeaveID", ColumnType::Integer, 1)
        .set("EMPID", ColumnType::Integer, 3)
        .set("LeaveTypeID", ColumnType::Integer, 4)
        .set("LeaveCode", ColumnType::Text, "SL")
        .set("LeaveDate", ColumnType::DateTime, workDate() + 0.25)
        .set("LeavePeriodType", ColumnType::Integer, 2)
        .set("LeaveBeginTime", ColumnType::DateTime, QVariant())
        .set("LeaveEndTime", ColumnType::DateTime, QVariant())
        .set("LeaveAmount", ColumnType::Double, QVariant())
        .set("LeaveAmountDay", ColumnType::Double, 0.5)
        .set("LeaveDesc", ColumnType::Text, QVariant())
        .set("SpecialFlag", ColumnType::Integer, QVariant())
        .set("LeaveCalcType", ColumnType::Integer, QVariant());
    TVLMLeaveTimes leaves;
    ASSERT_TRUE(leaves.LoadFromDataset({leave}));
    // FindByDate matches the leave's whole day: the leave is dated 06:00 and is still found at
    // 21:36, but not on the next day.
    EXPECT_NE(leaves.FindByDate(workDate() + 0.9), nullptr);
    EXPECT_EQ(leaves.FindByDate(workDate() + 1), nullptr);
    // A NULL SpecialFlag on a leave loads as 0, not as -1 the way DefaultCalcType does on a leave
    // type.
    EXPECT_EQ(leaves.GetItem(0).SpecialFlag, 0);

    MemoryRow broken;
    broken.set("EMPID", ColumnType::Integer, 3);
    QString error;
    EXPECT_FALSE(leaves.LoadFromDataset({broken}, &error));
    // A row missing the key column fails the load, and the error names that column.
    EXPECT_EQ(error, QStringLiteral("Field 'PK_EMPLeaveID' not found"));
}

} // namespace
