// Key re-mapping: pairs found through the hash map by value, whatever the
// variant type, the first pair of an old key winning; and the field copy by
// kind, NULL kept in every kind.
#include "intake/keykeeper.h"
#include "intake/tablecopy.h"

#include "dataset/schema/sqlvalue.h"
#include "zu/values/zudatetime.h"

#include <cmath>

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

// The short cut for values the driver already gives in their bound form
// must bind exactly what the full conversion binds, for every kind of
// value a source may hold in a column, awkward ones included.
TEST(BoundCopy, BindsWhatTheFullConversionBinds)
{
    struct Case {
        const char *name;
        QVariant raw;
        ColumnType from, to;
    };
    const Case cases[] = {
        {"time text", QStringLiteral("2025-03-10 08:01:02.345"), ColumnType::DateTime, ColumnType::DateTime},
        {"time text without milliseconds", QStringLiteral("2025-03-10 08:01:02"), ColumnType::DateTime, ColumnType::DateTime},
        {"time text with a T", QStringLiteral("2025-03-10T08:01:02.345"), ColumnType::DateTime, ColumnType::DateTime},
        {"no such day", QStringLiteral("2025-02-30 08:00:00.000"), ColumnType::DateTime, ColumnType::DateTime},
        {"no such hour", QStringLiteral("2025-03-10 24:00:00.000"), ColumnType::DateTime, ColumnType::DateTime},
        {"no year", QStringLiteral("0000-01-01 00:00:00.000"), ColumnType::DateTime, ColumnType::DateTime},
        {"a leap day", QStringLiteral("2024-02-29 23:59:59.999"), ColumnType::DateTime, ColumnType::DateTime},
        {"time as a day count", 45726.5, ColumnType::DateTime, ColumnType::DateTime},
        {"time into text", QStringLiteral("2025-03-10 08:01:02.345"), ColumnType::DateTime, ColumnType::Text},
        {"integer", qlonglong(42), ColumnType::Integer, ColumnType::Integer},
        {"integer too large for its column", qlonglong(1) << 40, ColumnType::Integer, ColumnType::Integer},
        {"big integer", qlonglong(1) << 40, ColumnType::BigInt, ColumnType::BigInt},
        {"integer held as text", QStringLiteral(" 12 "), ColumnType::Integer, ColumnType::Integer},
        {"integer into float", qlonglong(3), ColumnType::Integer, ColumnType::Double},
        {"float", 2.5, ColumnType::Double, ColumnType::Double},
        {"float held as an integer", qlonglong(2), ColumnType::Double, ColumnType::Double},
        {"float that is no number", std::nan(""), ColumnType::Double, ColumnType::Double},
        {"float into integer", 2.6, ColumnType::Double, ColumnType::Integer},
        {"text", QStringLiteral("say \"hi\""), ColumnType::Text, ColumnType::Text},
        {"empty text", QStringLiteral(""), ColumnType::Text, ColumnType::Text},
        {"number in a text column", qlonglong(7), ColumnType::Text, ColumnType::Text},
        {"bytes", QByteArray("\x00\x01", 2), ColumnType::Blob, ColumnType::Blob},
        {"null integer", QVariant(QMetaType::fromType<qlonglong>()), ColumnType::Integer, ColumnType::Integer},
        {"null text", QVariant(QMetaType::fromType<QString>()), ColumnType::Text, ColumnType::Text},
        {"null time", QVariant(QMetaType::fromType<QString>()), ColumnType::DateTime, ColumnType::DateTime},
        {"null float", QVariant(QMetaType::fromType<double>()), ColumnType::Double, ColumnType::Double},
    };
    for (const Case &c : cases) {
        for (kronivo::SqlDialect dialect : {kronivo::SqlDialect::SQLite, kronivo::SqlDialect::PostgreSQL}) {
            const QVariant full = kronivo::toSqlValue(
                kronivo::intake::copyFieldValue(kronivo::fromSqlValue(c.raw, c.from), c.from, c.to), c.to, dialect);
            const QVariant got = kronivo::intake::boundCopy(c.raw, c.from, c.to, dialect);
            EXPECT_EQ(got.isNull(), full.isNull()) << c.name;
            EXPECT_EQ(got.toString(), full.toString()) << c.name;
            EXPECT_EQ(got.toString().isNull(), full.toString().isNull()) << c.name;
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
