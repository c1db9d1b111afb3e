// What the windows ask of the pay periods besides whole lists: the years,
// the type names, the period begun last and a period's heading.
#include "support/testdatabase.h"
#include "timebill/stores/payschedulestore.h"

#include <QtCore/QDate>

using namespace kronivo;

namespace {

class PayScheduleLookupTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        // The base SetUp may skip this backend or fail, and then there is no database to fill.
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema();
        type.SchTypeName = QStringLiteral("รายเดือน");
        type.SchType = TVLMScheduleTypeItem::schMonthly;
        // Paid on the 25th of the next month.
        type.Rules().Add().FromText(QStringLiteral("V|P,1,25,1,01,0|S,1,31,1,00,0|"));
        ASSERT_TRUE(SaveScheduleType(db(), type));
        // 2025 is inserted before 2024, so the ascending years expected later come from
        // LoadScheduleYears itself and not from the order of insertion.
        for (int year : {2025, 2024}) {
            TVLMPayScheduleList periods;
            ASSERT_TRUE(periods.GeneratePaySchedules(&type, year, 0, 0));
            ASSERT_TRUE(InsertPaySchedules(db(), periods));
            if (year == 2024)
                months2024 = std::move(periods);
        }
    }
    // Maps months 1 to 12 to the stored key of that 2024 period, using the generated list's order
    // and the keys that InsertPaySchedules left on it.
    int keyOfMonth(int month) { return months2024.GetItem(month - 1).PK_PayRLMScheduleID; }

    TVLMScheduleTypeItem type;
    TVLMPayScheduleList months2024;
};

TEST_P(PayScheduleLookupTest, YearsAndTypeNamesForTheChoiceLists)
{
    EXPECT_EQ(LoadScheduleYears(db()), QList<int>({2024, 2025}));
    EXPECT_EQ(LoadScheduleTypeNames(db()), (QList<QPair<int, QString>>{{type.PK_SCHTypeID, QStringLiteral("รายเดือน")}}));
}

TEST_P(PayScheduleLookupTest, PeriodBegunLastAtTheMoment)
{
    struct Case {
        const char *name;
        int year;
        TDateTime moment;
        int month; // 0: none
    } cases[] = {
        {"inside March", 2024, zu::encodeDate(2024, 3, 15) + 0.5, 3},
        {"the first moment of April", 2024, zu::encodeDate(2024, 4, 1), 4},
        {"the last moment before April", 2024, zu::encodeDate(2024, 4, 1) - 1.0 / 86400000.0, 3},
        {"after the year, its last period", 2024, zu::encodeDate(2026, 1, 1), 12},
        {"before the year's first period", 2024, zu::encodeDate(2023, 12, 31), 0},
        {"a year without periods", 2023, zu::encodeDate(2024, 3, 15), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The moment is exclusive of a period not yet begun: midnight on 1 April picks April, and
        // one millisecond (1/86400000 of a day) earlier picks March. A year or type with no begun
        // period gives 0.
        EXPECT_EQ(FindLastBegunPaySchedule(db(), type.PK_SCHTypeID, c.year, c.moment), c.month ? keyOfMonth(c.month) : 0);
    }
    EXPECT_EQ(FindLastBegunPaySchedule(db(), type.PK_SCHTypeID + 1, 2024, zu::encodeDate(2024, 3, 15)), 0) << "another type";
}

TEST_P(PayScheduleLookupTest, HeadingOfAPeriod)
{
    PayScheduleHeading heading;
    ASSERT_TRUE(LoadPayScheduleHeading(db(), keyOfMonth(2), heading));
    EXPECT_EQ(heading.MonthOf, 2);
    EXPECT_EQ(zu::toQDate(heading.PaymentDate.toDouble()), QDate(2024, 3, 25));
    EXPECT_EQ(heading.TypeName, QStringLiteral("รายเดือน"));
    // A key past every stored period fails and empties the heading, as the next check shows.
    EXPECT_FALSE(LoadPayScheduleHeading(db(), keyOfMonth(12) + 1000, heading));
    EXPECT_TRUE(heading.TypeName.isEmpty()) << "nothing left from the period before";
}

KRONIVO_INSTANTIATE_BACKENDS(PayScheduleLookupTest);

} // namespace
