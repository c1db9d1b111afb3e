/*
 * Checks the schema catalogues and the DDL built from them on each backend. One test writes a
 * distinctive value into every column of every table in both catalogues and reads it back through
 * toSqlValue and fromSqlValue. Others check case-insensitive uniqueness of codes and user names,
 * and date-time round trips under a daylight-saving time zone. Two backend-free tests check that
 * catalogue declarations are self-consistent, and that the generated DDL uses COLLATE NOCASE on
 * SQLite and lower() indexes on PostgreSQL.
 */
#include "dataset/schema/ddl.h"
#include "dataset/schema/migration.h"
#include "dataset/schema/schemacatalogue.h"
#include "dataset/schema/sqlvalue.h"

#include "support/testdatabase.h"
#include "zu/values/zudatetime.h"

#include <QtSql/QSqlRecord>

#include <ctime>
#include <gtest/gtest.h>

using namespace kronivo;
using kronivo::test::BackendTest;

namespace {

// A value for every column, different per column, exercising what stores
// badly: Thai text with quotes, milliseconds, bytes 0 and 255, big numbers.
QVariant sampleValue(const ColumnDef &column, int n)
{
    // Values differ by n so that a value landing in the wrong column shows as a mismatch.
    switch (column.type) {
    case ColumnType::Integer: return 1000 + n;
    case ColumnType::BigInt: return qlonglong(5000000000LL + n);
    case ColumnType::Double: return 0.125 + n;
    case ColumnType::DateTime: return zu::encodeDateTime(2024, 2, 29, 23, 59, 59, 999) + n;
    case ColumnType::Blob: {
        // The explicit length of 5 is needed because the literal starts with a zero byte, which
        // would otherwise end the array at once.
        QByteArray bytes("\x00\xff\x01'\\", 5);
        bytes.append(char(n));
        return bytes;
    }
    case ColumnType::Text: {
        const QString text = QStringLiteral("ทดสอบ'\"%1-").arg(n) + column.name;
        // Text is cut to the column's declared size so that it fits, for example to 10 characters
        // for a VARCHAR(10) column.
        return column.size > 0 ? text.left(column.size) : text;
    }
    }
    // Reached only for a type the switch does not list.
    return {};
}

class SchemaTest : public BackendTest {
protected:
    // Inserts a row with every column filled and answers its key.
    QVariant insertFull(const TableDef &table, QMap<QString, QVariant> *written)
    {
        QStringList names, marks;
        QVariantList values;
        // n counts every column, auto-increment ones included, so each column's sample value
        // depends on its position in the table.
        int n = 0;
        for (const ColumnDef &column : table.columns) {
            ++n;
            // Auto-increment columns are left for the database to fill; their value comes back
            // through RETURNING.
            if (column.autoIncrement)
                continue;
            const QVariant value = sampleValue(column, n);
            names << column.name;
            marks << QStringLiteral("?");
            values << toSqlValue(value, column.type, dialect());
            // The map keeps the value before conversion, so the reading side can compare against
            // it after its own conversion.
            written->insert(column.name, value);
        }
        const ColumnDef *generated = table.autoIncrementColumn();
        const QString returning = generated ? QStringLiteral(" RETURNING ") + generated->name : QString();
        QSqlQuery q = db().query(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4").arg(table.name, names.join(u','), marks.join(u','), returning),
            values);
        EXPECT_TRUE(q.isActive()) << table.name.toStdString() << ": " << db().errorString().toStdString();
        // With no generated column, the key is whatever was written to the first primary-key
        // column.
        if (!generated)
            return written->value(table.primaryKey.first());
        EXPECT_TRUE(q.next()) << table.name.toStdString();
        return q.value(0);
    }
};

TEST_P(SchemaTest, EveryTableStoresEveryColumnAndReadsItBackUnchanged)
{
    for (const SchemaCatalogue *catalogue : {&mainSchema(), &localCacheSchema()}) {
        ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE IF EXISTS ") + QString::fromLatin1(kSchemaVersionTable)));
        for (const QString &statement : ddl::createSchema(*catalogue, dialect()))
            ASSERT_TRUE(db().exec(statement)) << db().errorString().toStdString();
        for (const TableDef &table : catalogue->tables()) {
            SCOPED_TRACE(table.name.toStdString());
            QMap<QString, QVariant> written;
            // The returned key selects the same row again; a null key would make the lookup
            // meaningless.
            const QVariant key = insertFull(table, &written);
            ASSERT_FALSE(key.isNull());
            const QString keyColumn = table.primaryKey.first();
            QSqlQuery q = db().query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table.name, keyColumn),
                                     {toSqlValue(key, table.column(keyColumn)->type, dialect())});
            ASSERT_TRUE(q.next()) << db().errorString().toStdString();
            const QSqlRecord record = q.record();
            for (const ColumnDef &column : table.columns) {
                SCOPED_TRACE(column.name.toStdString());
                const int at = record.indexOf(column.name); // PostgreSQL answers in lower case
                ASSERT_GE(at, 0);
                const QVariant raw = q.value(at);
                const QVariant got = fromSqlValue(raw, column.type);
                // A generated column holds no written value; it must equal the key that RETURNING
                // answered.
                if (column.autoIncrement) {
                    EXPECT_EQ(got.toLongLong(), key.toLongLong());
                    continue;
                }
                const QVariant expected = written.value(column.name);
                // Doubles and date-times are compared within a few units in the last place rather
                // than exactly. Other values pass through fromSqlValue first, so both sides have
                // the same QVariant type.
                if (column.type == ColumnType::Double || column.type == ColumnType::DateTime)
                    EXPECT_DOUBLE_EQ(got.toDouble(), expected.toDouble());
                else
                    EXPECT_EQ(got, fromSqlValue(expected, column.type));
                // These check the driver's raw types: PostgreSQL must return a real timestamp, and
                // blobs must come back as bytes on either backend.
                if (dialect() == SqlDialect::PostgreSQL && column.type == ColumnType::DateTime) {
                    EXPECT_EQ(raw.typeId(), QMetaType::QDateTime) << "a timestamp column, not text";
                }
                if (column.type == ColumnType::Blob) {
                    EXPECT_EQ(raw.typeId(), QMetaType::QByteArray);
                }
            }
        }
    }
}

TEST_P(SchemaTest, CodesAndUserNamesAreUniqueWithoutRegardToCase)
{
    createMainSchema();
    // createMainSchema may fail by ASSERT, which only leaves that helper, so the test stops here
    // if it did.
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        QString insert;
        QString first, second;
    } cases[] = {
        {QStringLiteral("INSERT INTO HR_EMP (EMPCode) VALUES (?)"), QStringLiteral("ab-001"), QStringLiteral("AB-001")},
        {QStringLiteral("INSERT INTO VLM_USER (UserName) VALUES (?)"), QStringLiteral("admin"), QStringLiteral("Admin")},
        {QStringLiteral("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex) VALUES (?, 1)"), QStringLiteral("7"),
         QStringLiteral("7")},
        {QStringLiteral("INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate) VALUES (1, ?)"), QStringLiteral("2024-01-02 00:00:00.000"),
         QStringLiteral("2024-01-02 00:00:00.000")},
        {QStringLiteral("INSERT INTO HR_EMPSHIFTREFMASTER (EmpID, ScheduleID) VALUES (3, ?)"), QStringLiteral("9"),
         QStringLiteral("9")},
    };
    // Each second insert must be rejected: the code and user name differ from the first only in
    // case, and the other three repeat the first exactly.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.insert.toStdString());
        EXPECT_TRUE(db().query(c.insert, {c.first}).isActive()) << db().errorString().toStdString();
        EXPECT_FALSE(db().query(c.insert, {c.second}).isActive());
    }
    // Lookups find the code in any case on both backends.
    const QString lookup = dialect() == SqlDialect::SQLite
                               ? QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE EMPCode = ?")
                               : QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE lower(EMPCode) = lower(?)");
    QSqlQuery q = db().query(lookup, {QStringLiteral("Ab-001")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Stored times are naive wall-clock times: the hour that a daylight-saving
// change repeats comes back as written. (The hour it skips cannot be read
// back from PostgreSQL in such a zone: the driver parses timestamps as local
// times, and a skipped local time is invalid. The suite's sites run without
// daylight saving; SQLite is not affected.)
TEST_P(SchemaTest, DateTimesComeBackAsWrittenWhateverTheLocalTimeZone)
{
    const QByteArray savedZone = qgetenv("TZ");
    // Setting TZ takes effect in the C library only after tzset.
    qputenv("TZ", "America/New_York");
    tzset();
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, W %1)")
                              .arg(ddl::columnType(schema::dateTime(QStringLiteral("W")), dialect()))));
    // In New York, daylight saving ends on 2025-11-02, so 01:30 occurs twice that night; the
    // second value is the last millisecond before that hour.
    QVector<TDateTime> times = {zu::encodeDateTime(2025, 11, 2, 1, 30, 0, 2), zu::encodeDateTime(2025, 11, 2, 0, 59, 59, 999)};
    // 2025-03-09 02:30 falls in the skipped hour and is tried only on SQLite, for the reason given
    // above.
    if (dialect() == SqlDialect::SQLite)
        times << zu::encodeDateTime(2025, 3, 9, 2, 30, 0, 1);
    for (int i = 0; i < times.size(); ++i)
        ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO T (ID, W) VALUES (?, ?)"),
                               {i, toSqlValue(times[i], ColumnType::DateTime, dialect())})
                        .isActive());
    QSqlQuery q = db().query(QStringLiteral("SELECT W FROM T ORDER BY ID"));
    for (TDateTime expected : times) {
        ASSERT_TRUE(q.next());
        // Comparing storage text shows any shift in the hour or in the milliseconds.
        EXPECT_EQ(zu::toStorageText(fromSqlValue(q.value(0), ColumnType::DateTime).toDouble()).toStdString(),
                  zu::toStorageText(expected).toStdString());
    }
    // TZ is put back as it was, or removed if it was unset, so later tests run in the original
    // zone.
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}

KRONIVO_INSTANTIATE_BACKENDS(SchemaTest);

TEST(SchemaCatalogue, DeclarationsAreConsistent)
{
    for (const SchemaCatalogue *catalogue : {&mainSchema(), &localCacheSchema()}) {
        // Declared once per catalogue, so index names must be unique across all its tables, not
        // just within one.
        QStringList indexNames;
        for (const TableDef &table : catalogue->tables()) {
            SCOPED_TRACE(table.name.toStdString());
            EXPECT_FALSE(table.note.isEmpty());
            ASSERT_FALSE(table.primaryKey.isEmpty());
            for (const QString &name : table.primaryKey)
                EXPECT_NE(table.column(name), nullptr) << name.toStdString();
            QStringList columnNames;
            for (const ColumnDef &column : table.columns) {
                // Column names must be unique within a table regardless of case.
                EXPECT_FALSE(columnNames.contains(column.name, Qt::CaseInsensitive)) << column.name.toStdString();
                columnNames << column.name;
                // An auto-increment column is allowed only as the table's sole primary-key column.
                if (column.autoIncrement) {
                    EXPECT_EQ(table.primaryKey, QStringList{column.name});
                }
            }
            for (const IndexDef &index : table.indexes) {
                EXPECT_FALSE(indexNames.contains(index.name, Qt::CaseInsensitive)) << index.name.toStdString();
                indexNames << index.name;
                for (const QString &name : index.columns)
                    EXPECT_NE(table.column(name), nullptr) << index.name.toStdString();
            }
        }
    }
    // The tables every program relies on.
    for (const char *name : {"VLM_USER",
                             "HR_EMP",
                             "HR_EMPSHIFT",
                             "HR_EMPSHIFTDETAIL",
                             "HR_EMPSHIFTREFMASTER",
                             "HR_EMPSHIFTREF",
                             "HR_PAYRLMSCHTYPE",
                             "HR_PAYRLMSCHEDULE",
                             "HR_EMPTIMELOG",
                             "HR_EMPTIMEBILL",
                             "HR_EMPTIMEBILLEDITLOG",
                             "HR_EMPLEAVE",
                             "HR_EMPLEAVETYPE",
                             "HR_EMPATTNSUM",
                             "HR_EMPATTNSUMTYPE",
                             "HR_EMPFINGERPRINT",
                             "HR_COMPANYDOMAIN",
                             "GB_CALENDAR",
                             "GB_PROVINCE",
                             "VLM_DBSYNCTASK",
                             "VLM_DBSYNCHOST",
                             "VLM_EMP_BRANCH_MAP",
                             "VLM_BRANCH",
                             "VLM_UPDATELOG",
                             "VLM_KEYMAP",
                             "VLM_TABLEUPDATELOG"})
        EXPECT_NE(mainSchema().table(QString::fromLatin1(name).toLower()), nullptr) << name;
    EXPECT_NE(localCacheSchema().table(QStringLiteral("HR_EMPTIMELOGCACHE")), nullptr);
    // The Password column must hold at least 128 characters.
    EXPECT_GE(mainSchema().table(QStringLiteral("VLM_USER"))->column(QStringLiteral("Password"))->size, 128);
}

TEST(Ddl, CaseInsensitiveTextFollowsTheDialect)
{
    TableDef t;
    t.name = QStringLiteral("T");
    t.columns = {schema::key(QStringLiteral("ID")), schema::text(QStringLiteral("Code"), 50).notNull().noCase(),
                 schema::text(QStringLiteral("Note")).byDefault(QStringLiteral("it's"))};
    t.primaryKey = {QStringLiteral("ID")};
    const IndexDef ix = schema::uniqueNoCaseIndex(QStringLiteral("UX_T_CODE"), QStringLiteral("Code"));
    // SQLite gets case-insensitivity from the column's collation. In the default value, the quote
    // in "it's" is doubled.
    EXPECT_TRUE(ddl::createTable(t, SqlDialect::SQLite).contains(QStringLiteral("Code VARCHAR(50) COLLATE NOCASE NOT NULL")));
    EXPECT_TRUE(ddl::createTable(t, SqlDialect::SQLite).contains(QStringLiteral("DEFAULT 'it''s'")));
    // PostgreSQL has no NOCASE collation; the column stays plain and the unique index is built on
    // lower(Code) instead.
    EXPECT_TRUE(ddl::createTable(t, SqlDialect::PostgreSQL).contains(QStringLiteral("Code VARCHAR(50) NOT NULL")));
    EXPECT_EQ(ddl::createIndex(t, ix, SqlDialect::PostgreSQL),
              QStringLiteral("CREATE UNIQUE INDEX UX_T_CODE ON T (lower(Code))"));
    EXPECT_EQ(ddl::createIndex(t, ix, SqlDialect::SQLite),
              QStringLiteral("CREATE UNIQUE INDEX UX_T_CODE ON T (Code COLLATE NOCASE)"));
}

} // namespace
