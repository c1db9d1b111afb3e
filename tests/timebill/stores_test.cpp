// Shifts and pay periods on both backends.
#include "shiftfixture.h"
#include "support/testdatabase.h"
#include "timebill/payschedulestore.h"
#include "timebill/shiftstore.h"
#include "timeobject/rowstore.h"

#include <QtCore/QDate>

using namespace kronivo;

namespace {

class ShiftStoreTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            createMainSchema();
    }

    // Stores a shift and its seven weekday rows; returns the shift's key.
    int storeShift(const TMemoryRows &days, const QString &masterTable, const QString &detailTable,
                   const QString &detailKey, std::initializer_list<std::pair<const char *, int>> masterValues)
    {
        TRowStore store(db());
        TMemoryRow master = store.blankRow(masterTable);
        master.set("StartMinOT", ColumnType::Integer, 15).set("StopMinOT", ColumnType::Integer, 120)
            .set("IsCalcByTotal", ColumnType::Integer, 1);
        for (const auto &[name, value] : masterValues)
            master.set(name, ColumnType::Integer, value);
        EXPECT_TRUE(store.insert(masterTable, master)) << store.errorString().toStdString();
        const int key = int(readInteger(master, mainSchema().table(masterTable)->autoIncrementColumn()->name));
        for (const TMemoryRow &day : days) {
            TMemoryRow row = store.blankRow(detailTable);
            for (int i = 0; i < day.columnCount(); ++i)
                if (rowHasColumn(row, day.columnName(i)))
                    row.set(day.columnName(i), day.columnType(i), day.columnValue(i));
            row.set(detailKey, ColumnType::Integer, key);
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
    TMemoryRows days = shiftfixture::officeWeek();
    days[0] = shiftfixture::dayRow(1, "20:00", -1, {{"00:00", "08:00", "02:00", 30}});
    const int id = storeShift(days, "HR_EMPSHIFT", "HR_EMPSHIFTDETAIL", "EMPSHIFTID", {});
    TEmpShift shift;
    QString error;
    ASSERT_TRUE(LoadShift(db(), id, shift, &error)) << error.toStdString();
    const TShiftPeriod &night = shift.GetDay(1).GetPeriod(0);
    ASSERT_FALSE(night.In().IsEmpty());
    EXPECT_EQ(night.In().GetTime(), -1.0); // 00:00 of the evening before
    EXPECT_EQ(zu::toMilliseconds(night.Out().GetTime()), zu::toMilliseconds(zu::encodeTime(8, 0)) - 86400000);
    EXPECT_TRUE(night.HasBreak());
    EXPECT_TRUE(shift.GetIsCalcByTotal());
    EXPECT_EQ(zu::toMilliseconds(*shift.GetDay(2).GetOTStart()), zu::toMilliseconds(zu::encodeTime(17, 15)));
    EXPECT_FALSE(LoadShift(db(), id + 100, shift, &error));
}

TEST_P(ShiftStoreTest, PeriodCopyIsFoundOnlyWhenWritten)
{
    TEmpShift shift;
    bool found = true;
    ASSERT_TRUE(LoadPeriodShift(db(), 3, 9, shift, &found));
    EXPECT_FALSE(found);
    TMemoryRows days = shiftfixture::officeWeek();
    days[4] = shiftfixture::dayRow(5, "06:00", 0, {{"09:00", "18:00"}});
    storeShift(days, "HR_EMPSHIFTREFMASTER", "HR_EMPSHIFTREF", "EmpShiftRefMSID",
               {{"EmpID", 3}, {"EMPID", 3}, {"ScheduleID", 9}, {"SCHEDULEID", 9}});
    ASSERT_TRUE(LoadPeriodShift(db(), 3, 9, shift, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(shift.GetDay(5).GetPeriod(0).Out().GetTime(), zu::encodeTime(18, 0));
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
    ASSERT_EQ(loaded.Count(), 12);
    const TVLMPayScheduleItem &february = loaded.GetItem(1);
    EXPECT_EQ(zu::toQDate(february.GetBeginDate()), QDate(2024, 2, 1));
    EXPECT_EQ(zu::toQDate(february.GetEndDate()), QDate(2024, 2, 29));
    EXPECT_EQ(zu::toQDate(february.PaymentDate), QDate(2024, 3, 25));
    EXPECT_EQ(february.DayOf, 1);
    EXPECT_GT(february.PK_PayRLMScheduleID, 0);
}

KRONIVO_INSTANTIATE_BACKENDS(ShiftStoreTest);

} // namespace
