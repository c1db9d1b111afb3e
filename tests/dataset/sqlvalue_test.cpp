/*
 * Checks the two conversions between column values and what a SQL driver hands over or binds:
 * fromSqlValue reads a driver QVariant as a ColumnType, and toSqlValue prepares a value for
 * binding in a dialect. Read cases form a table run through one parameterised test, with each case
 * named after its own name field. The binding tests check that a DateTime goes out as storage text
 * and reads back as the same number.
 */
#include "dataset/schema/sqlvalue.h"

#include "zu/values/zudatetime.h"

#include <QtCore/QDateTime>
#include <gtest/gtest.h>

#include <cmath>

using namespace kronivo;

namespace {

// One row of the read table: the value as a driver might deliver it, the column type it is read
// as, and the expected result, where null stands both for SQL NULL and for text that cannot be
// read.
struct ReadCase {
    const char *name;
    QVariant driverValue;
    ColumnType type;
    QVariant expected; // null = expected SQL NULL / unreadable
};

class ReadFromDriver : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFromDriver, GivesTheSuitesValue)
{
    const ReadCase &c = GetParam();
    const QVariant got = fromSqlValue(c.driverValue, c.type);
    // A null expectation ends the case as soon as the result is null, whatever its type.
    if (c.expected.isNull()) {
        EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
        return;
    }
    ASSERT_FALSE(got.isNull());
    // Double and DateTime must come back as a double and are compared within a few units in the
    // last place; other types use QVariant equality.
    if (c.type == ColumnType::Double || c.type == ColumnType::DateTime) {
        EXPECT_EQ(got.typeId(), QMetaType::Double);
        EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble());
    } else {
        EXPECT_EQ(got, c.expected);
    }
}

// Every DateTime read case expects this one number, whether the moment arrives as storage text, a
// QDateTime or a number a hair off it.
const TDateTime kNoonWithMs = zu::encodeDateTime(2024, 2, 29, 12, 34, 56, 789);

// The lambda makes each case's name field the test name; names must stay unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFromDriver,
    ::testing::Values(ReadCase{"IntegerFromText", QVariant(QStringLiteral(" 42 ")), ColumnType::Integer, QVariant(42)},
                      ReadCase{"IntegerFromDouble", QVariant(3.0), ColumnType::Integer, QVariant(3)},
                      ReadCase{"IntegerFromLongLong", QVariant(qlonglong(-7)), ColumnType::Integer, QVariant(-7)},
                      ReadCase{"IntegerFromBool", QVariant(true), ColumnType::Integer, QVariant(1)},
                      ReadCase{"IntegerFromGarbage", QVariant(QStringLiteral("abc")), ColumnType::Integer, QVariant()},
                      ReadCase{"BigIntBeyond32Bits", QVariant(QStringLiteral("9000000000")), ColumnType::BigInt,
                               QVariant(qlonglong(9000000000))},
                      ReadCase{"DoubleFromInteger", QVariant(5), ColumnType::Double, QVariant(5.0)},
                      ReadCase{"DoubleFromText", QVariant(QStringLiteral("0.125")), ColumnType::Double, QVariant(0.125)},
                      ReadCase{"DateTimeFromStorageText", QVariant(QStringLiteral("2024-02-29 12:34:56.789")),
                               ColumnType::DateTime, QVariant(kNoonWithMs)},
                      ReadCase{"DateTimeFromDateOnlyText", QVariant(QStringLiteral("2024-02-29")), ColumnType::DateTime,
                               QVariant(zu::encodeDate(2024, 2, 29))},
                      ReadCase{"DateTimeFromQDateTime", QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 34, 56, 789))),
                               ColumnType::DateTime, QVariant(kNoonWithMs)},
                      ReadCase{"DateTimeFromNumberIsSnapped", QVariant(kNoonWithMs + 1e-12), ColumnType::DateTime,
                               QVariant(kNoonWithMs)},
                      ReadCase{"DateTimeFromGarbage", QVariant(QStringLiteral("yesterday")), ColumnType::DateTime, QVariant()},
                      ReadCase{"TextFromUtf8Bytes", QVariant(QByteArray("\xe0\xb8\x81")), ColumnType::Text,
                               QVariant(QString::fromUtf8("\xe0\xb8\x81"))},
                      ReadCase{"BlobKeepsBytes", QVariant(QByteArray("\x00\x01\xff", 3)), ColumnType::Blob,
                               QVariant(QByteArray("\x00\x01\xff", 3))},
                      ReadCase{"TypedNullIsNull", QVariant(QMetaType::fromType<QString>()), ColumnType::Text, QVariant()},
                      ReadCase{"InvalidIsNull", QVariant(), ColumnType::Integer, QVariant()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ToSqlValue, DateTimeIsBoundAsStorageTextInBothDialects)
{
    // Both dialects bind the same storage text, and reading that text back gives the original
    // number.
    for (SqlDialect dialect : {SqlDialect::SQLite, SqlDialect::PostgreSQL}) {
        const QVariant bound = toSqlValue(kNoonWithMs, ColumnType::DateTime, dialect);
        EXPECT_EQ(bound, QVariant(QStringLiteral("2024-02-29 12:34:56.789")));
        EXPECT_DOUBLE_EQ(fromSqlValue(bound, ColumnType::DateTime).toDouble(), kNoonWithMs);
    }
}

TEST(ToSqlValue, NullsAreTypedSoDriversBindTheRightKind)
{
    for (ColumnType type : {ColumnType::Integer, ColumnType::Double, ColumnType::Text, ColumnType::DateTime, ColumnType::Blob}) {
        // A null of each type must still be a valid QVariant, so it carries a type while holding
        // no value; a NaN double is bound as null.
        const QVariant bound = toSqlValue(QVariant(), type, SqlDialect::PostgreSQL);
        EXPECT_TRUE(bound.isNull());
        EXPECT_TRUE(bound.isValid());
    }
    EXPECT_TRUE(toSqlValue(std::nan(""), ColumnType::Double, SqlDialect::SQLite).isNull());
}

TEST(ToSqlValue, EmptyBlobStaysDistinctFromNull)
{
    // QByteArray("") is empty but not null, so the bound value must stay non-null with size 0.
    const QVariant bound = toSqlValue(QByteArray(""), ColumnType::Blob, SqlDialect::SQLite);
    EXPECT_FALSE(bound.isNull());
    EXPECT_EQ(bound.toByteArray().size(), 0);
}

} // namespace
