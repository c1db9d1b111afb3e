// Rows written many to a statement (column arrays on PostgreSQL, a VALUES
// list on SQLite) come back exactly as the same rows written one statement
// each: NULLs, quotes, braces, Thai text, extreme numbers, milliseconds.
// What one row alone is refused for, the set is refused for too, and a
// failure leaves the caller's transaction to undo every statement of it.
#include "support/testdatabase.h"

#include "dataset/schema/ddl.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/bulkinserter.h"
#include "dataset/writes/transaction.h"
#include "zu/values/zudatetime.h"

#include <QtSql/QSqlQuery>

#include <limits>

namespace {

using namespace kronivo;
using namespace kronivo::test;

ColumnDef column(const QString &name, ColumnType type, int size = 0)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.size = size;
    return c;
}

// Two tables of one shape: one filled row by row, one by BulkInserter.
TableDef shape(const QString &name)
{
    TableDef table;
    table.name = name;
    // N is NOT NULL and the primary key, so a duplicate N makes a statement fail.
    ColumnDef n = column(QStringLiteral("N"), ColumnType::Integer);
    n.notNull = true;
    table.columns = {n,
                     column(QStringLiteral("Big"), ColumnType::BigInt),
                     column(QStringLiteral("Amount"), ColumnType::Double),
                     column(QStringLiteral("Word"), ColumnType::Text, 12),
                     column(QStringLiteral("Note"), ColumnType::Text),
                     column(QStringLiteral("At"), ColumnType::DateTime)};
    table.primaryKey = {QStringLiteral("N")};
    return table;
}

// kColumns must keep the order of shape's columns, because the inserts and read() pair value i
// with columns[i].
const QStringList kColumns = {QStringLiteral("N"),    QStringLiteral("Big"),  QStringLiteral("Amount"),
                              QStringLiteral("Word"), QStringLiteral("Note"), QStringLiteral("At")};

class BulkInserterTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Stops here when the backend is skipped or the base SetUp failed, so no tables are
        // created.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const TableDef &table : {bulk, single})
            ASSERT_TRUE(db().exec(ddl::createTable(table, dialect()))) << db().errorString().toStdString();
    }

    // The per-row reference: one prepared INSERT a row.
    bool insertOneByOne(const QList<QVariantList> &rows, QString *error)
    {
        QSqlQuery insert(db().sql());
        // Six placeholders, one for each entry of kColumns.
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?)").arg(single.name, kColumns.join(u',')));
        for (const QVariantList &row : rows) {
            for (qsizetype i = 0; i < row.size(); ++i)
                insert.addBindValue(toSqlValue(row[i], single.columns[i].type, dialect()));
            if (!insert.exec()) {
                *error = sqlErrorText(insert);
                return false;
            }
        }
        return true;
    }

    bool insertInBulk(const QList<QVariantList> &rows, QString *error)
    {
        BulkInserter inserter(db(), bulk, kColumns);
        // insert can fail before flush, since a full statement may be sent while rows are still
        // being added.
        for (const QVariantList &row : rows)
            if (!inserter.insert(row)) {
                *error = inserter.errorString();
                return false;
            }
        // flush sends the rows still held, so its failure must be reported too.
        if (inserter.flush())
            return true;
        *error = inserter.errorString();
        return false;
    }

    // Every row as the suite reads it, in key order.
    QList<QVariantList> read(const TableDef &table)
    {
        QList<QVariantList> rows;
        // ORDER BY N lets both tables be compared row for row.
        QSqlQuery q = db().query(QStringLiteral("SELECT %1 FROM %2 ORDER BY N").arg(kColumns.join(u','), table.name));
        while (q.next()) {
            QVariantList row;
            for (qsizetype i = 0; i < kColumns.size(); ++i)
                row << fromSqlValue(q.value(int(i)), table.columns[i].type);
            rows << row;
        }
        return rows;
    }

    int count(const TableDef &table)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM ") + table.name);
        // -1 marks a count query that returned no row.
        return q.next() ? q.value(0).toInt() : -1;
    }

    const TableDef bulk = shape(QStringLiteral("BULK_ROWS"));
    const TableDef single = shape(QStringLiteral("SINGLE_ROWS"));
};

TEST_P(BulkInserterTest, WritesTheSameRowsAsOneStatementARow)
{
    const QVariant null;
    // The 123 ms check that milliseconds survive both paths.
    const TDateTime at = zu::encodeDateTime(2025, 1, 6, 8, 0, 0, 123);
    const QList<QVariantList> rows = {
        {1, 0, 0.0, QStringLiteral(""), QStringLiteral(""), at},
        {2, null, null, null, null, null},
        {3, qlonglong(9007199254740993LL), 0.1, QStringLiteral("NULL"), QStringLiteral("say \"hi\", {x} \\ back"), at + 1},
        {4, std::numeric_limits<qlonglong>::min(), -1e-300, QStringLiteral("ภาษาไทย"), QStringLiteral("เข้างาน\tออกงาน\nบรรทัดใหม่"),
         zu::encodeDateTime(1999, 12, 31, 23, 59, 59, 999)},
        {5, std::numeric_limits<int>::max(), std::numeric_limits<double>::max(), QStringLiteral("{}"), QStringLiteral("a,b"), at},
        {6, std::numeric_limits<int>::min(), 12345.678901234567, QStringLiteral(" lead"), QStringLiteral("trail "), null},
        {7, -1, std::numeric_limits<double>::infinity(), QStringLiteral("O'Brien"),
         QStringLiteral("'); DROP TABLE BULK_ROWS; --"), at},
        {8, 42, -0.5, QStringLiteral("\"quoted\""), QStringLiteral("{\"a\",NULL}"), at},
    };
    QString error;
    ASSERT_TRUE(insertOneByOne(rows, &error)) << error.toStdString();
    ASSERT_TRUE(insertInBulk(rows, &error)) << error.toStdString();
    const QList<QVariantList> expected = read(single);
    ASSERT_EQ(expected.size(), rows.size());
    const QList<QVariantList> written = read(bulk);
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r)
        for (qsizetype c = 0; c < kColumns.size(); ++c) {
            // Null-ness is checked on its own, so an empty string written as NULL, or a NULL
            // written as empty text, is reported on its own line.
            EXPECT_EQ(written[r][c].isNull(), expected[r][c].isNull()) << "row " << r + 1 << ", " << kColumns[c].toStdString();
            EXPECT_EQ(written[r][c], expected[r][c]) << "row " << r + 1 << ", " << kColumns[c].toStdString();
        }
    // Spot checks against the literal values, which catch a mangling that both paths might share.
    EXPECT_EQ(written[2][4].toString(), QStringLiteral("say \"hi\", {x} \\ back"));
    EXPECT_EQ(written[3][3].toString(), QStringLiteral("ภาษาไทย"));
}

// A text longer than its column: refused by the set exactly when refused
// alone (PostgreSQL), never cut short.
TEST_P(BulkInserterTest, RefusesWhatOneRowAloneIsRefused)
{
    // Row 2's Thai Word is longer than the column's 12 characters.
    const QList<QVariantList> rows = {{1, 1, 1.0, QStringLiteral("fits"), QString(), QVariant()},
                                      {2, 2, 2.0, QStringLiteral("ยาวเกินกว่าสิบสองตัวอักษร"), QString(), QVariant()}};
    QString alone, together;
    const bool aloneOk = insertOneByOne(rows, &alone);
    const bool togetherOk = insertInBulk(rows, &together);
    EXPECT_EQ(togetherOk, aloneOk) << alone.toStdString() << " / " << together.toStdString();
    // If accepted, both tables must be equal, so nothing was cut short. If refused, the bulk table
    // must hold none of the rows.
    if (togetherOk)
        EXPECT_EQ(read(bulk), read(single));
    else
        EXPECT_EQ(count(bulk), 0) << "a refused statement writes none of its rows";
}

// More rows than one statement carries, the last statement failing: the
// caller's rollback takes the earlier statements back as well.
TEST_P(BulkInserterTest, AFailureLaterInTheRunLeavesTheTransactionToUndoItAll)
{
    constexpr int kRows = 12345;
    QList<QVariantList> rows;
    for (int n = 1; n <= kRows; ++n)
        rows << QVariantList{n,
                             qlonglong(n) * 1000000,
                             n / 4.0,
                             QStringLiteral("w%1").arg(n),
                             QStringLiteral("แถว %1").arg(n),
                             zu::encodeDate(2025, 1, 1) + n / 1440.0};
    {
        QList<QVariantList> duplicated = rows;
        // Giving the last row the key 10 makes only the final statement fail, after earlier
        // statements succeeded.
        duplicated.last()[0] = 10; // the key of an early row
        // The scope is left uncommitted at the end of the block. A count of 0 afterwards shows the
        // earlier statements were undone as well.
        TransactionScope tx(db().sql());
        ASSERT_TRUE(tx.isActive());
        QString error;
        EXPECT_FALSE(insertInBulk(duplicated, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(count(bulk), 0);

    TransactionScope tx(db().sql());
    QString error;
    ASSERT_TRUE(insertInBulk(rows, &error)) << error.toStdString();
    ASSERT_TRUE(tx.commit());
    QSqlQuery sums = db().query(QStringLiteral("SELECT COUNT(*), SUM(N), SUM(Amount), MAX(Note) FROM BULK_ROWS"));
    ASSERT_TRUE(sums.next());
    EXPECT_EQ(sums.value(0).toInt(), kRows);
    // SUM(N) = 12345 x 12346 / 2.
    EXPECT_EQ(sums.value(1).toLongLong(), qlonglong(kRows) * (kRows + 1) / 2);
    // Each Amount is n/4, so the sum is 12345 x 12346 / 8.
    EXPECT_DOUBLE_EQ(sums.value(2).toDouble(), double(kRows) * (kRows + 1) / 8);
    // Text compares character by character, so "แถว 9999" sorts above "แถว 12345" because '9' is
    // greater than '1'.
    EXPECT_EQ(sums.value(3).toString(), QStringLiteral("แถว 9999"));
}

// Runs every test of the fixture once per backend.
KRONIVO_INSTANTIATE_BACKENDS(BulkInserterTest);

} // namespace
