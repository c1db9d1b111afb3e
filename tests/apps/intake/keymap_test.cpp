// Key re-mapping: pairs found through the hash map by value, whatever the
// variant type, the first pair of an old key winning; and the field copy by
// kind, NULL kept in every kind.
#include "keykeeper.h"
#include "tablecopy.h"

#include "zu/zudatetime.h"

#include <gtest/gtest.h>

namespace {

using kronivo::ColumnType;

TEST(KeyKeeper, FindsNewKeysByValueAndKeepsUnknownOnes)
{
    TVLMKeyKeeperList keepers;
    TVLMKeyKeeperItem &employees = keepers.AddKeyKeeper(QStringLiteral("PK_EMPID"));
    EXPECT_EQ(&keepers.AddKeyKeeper(QStringLiteral("pk_empid")), &employees) << "one keeper per field, any case";
    employees.Values().Add(7, 1);
    employees.Values().Add(qlonglong(9), 2);
    employees.Values().Add(7, 99); // a later pair of the same old key never wins

    EXPECT_EQ(keepers.FindNewKey(QStringLiteral("PK_EmpID"), qlonglong(7)).toInt(), 1);
    EXPECT_EQ(keepers.FindNewKey(QStringLiteral("PK_EMPID"), 9).toInt(), 2);
    EXPECT_EQ(keepers.FindNewKey(QStringLiteral("PK_EMPID"), QStringLiteral("9")).toInt(), 2);
    EXPECT_EQ(keepers.FindNewKey(QStringLiteral("PK_EMPID"), 8).toInt(), 8) << "never copied: keeps its value";
    EXPECT_TRUE(keepers.FindNewKey(QStringLiteral("PK_EMPID"), QVariant()).isNull());
    EXPECT_EQ(keepers.FindNewKey(QStringLiteral("PK_SHIFTID"), 7).toInt(), -1) << "no keeper of that field";
}

TEST(CopyFieldValue, CarriesValuesByKindAndKeepsNull)
{
    struct Case {
        const char *name;
        QVariant value;
        ColumnType from, to;
        QVariant expected;
    };
    const TDateTime noon = zu::encodeDateTime(2025, 3, 10, 12, 0);
    const Case cases[] = {
        {"integer", 42, ColumnType::Integer, ColumnType::Integer, 42},
        {"integer null stays null", QVariant(), ColumnType::Integer, ColumnType::Integer, QVariant()},
        {"float null stays null", QVariant(), ColumnType::Double, ColumnType::Double, QVariant()},
        {"float into integer rounds", 2.6, ColumnType::Double, ColumnType::Integer, 3},
        {"integer into float", 3, ColumnType::Integer, ColumnType::Double, 3.0},
        {"time into text", noon, ColumnType::DateTime, ColumnType::Text, QStringLiteral("2025-03-10 12:00:00.000")},
        {"time into time", noon, ColumnType::DateTime, ColumnType::DateTime, noon},
        {"text into integer", QStringLiteral(" 12 "), ColumnType::Text, ColumnType::Integer, 12},
        {"binary into text is not copied", QByteArray("ab"), ColumnType::Blob, ColumnType::Text, QVariant()},
        {"text into binary is not copied", QStringLiteral("ab"), ColumnType::Text, ColumnType::Blob, QVariant()},
        {"binary into binary", QByteArray("\x00\x01", 2), ColumnType::Blob, ColumnType::Blob, QByteArray("\x00\x01", 2)},
    };
    for (const Case &c : cases) {
        const QVariant got = kronivo::intake::copyFieldValue(c.value, c.from, c.to);
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.name;
        if (!c.expected.isNull()) {
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.name;
        }
    }
}

TEST(RecordProgressText, CountsFromOneAndEndsAtHundred)
{
    EXPECT_EQ(kronivo::intake::recordProgressText(1, 200), QStringLiteral("ข้อมูลในตารางที่คัดลอกแล้ว 0%"));
    EXPECT_EQ(kronivo::intake::recordProgressText(199, 200), QStringLiteral("ข้อมูลในตารางที่คัดลอกแล้ว 99%"));
    EXPECT_EQ(kronivo::intake::recordProgressText(200, 200), QStringLiteral("ข้อมูลในตารางที่คัดลอกแล้ว 100%"));
}

} // namespace
