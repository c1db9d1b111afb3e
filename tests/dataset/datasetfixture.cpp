/*
 * Gives each dataset test a fresh ORDERS/ORDERLINE schema on its backend, plus helpers that run
 * SQL and fail the test with the database's own error text when a statement is refused. SetUp runs
 * the base backend setup first, then executes every DDL statement the shared catalogue yields for
 * the backend's dialect. addOrder builds on scalar and exec to insert one order and its numbered
 * lines, and answers the generated key.
 */
#include "datasetfixture.h"

#include "dataset/schema/ddl.h"

#include <QtSql/QSqlError>

namespace kronivo::test {

namespace {

// Builds a column definition; by default it is nullable and has no default value.
ColumnDef col(const QString &name, ColumnType type, bool notNull = false, QVariant def = {})
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.notNull = notNull;
    c.defaultValue = def;
    return c;
}

// ORDERS has a generated OrderID, a unique Code, and a required Status that defaults to 1.
// ORDERLINE has a generated LineID and a unique (OrderID, LineNo) pair, so reusing a line number
// in one order fails in the database.
SchemaCatalogue makeCatalogue()
{
    TableDef orders;
    orders.name = QStringLiteral("ORDERS");
    ColumnDef id = col(QStringLiteral("OrderID"), ColumnType::Integer, true);
    id.autoIncrement = true;
    orders.columns = {id,
                      col(QStringLiteral("Code"), ColumnType::Text, true),
                      col(QStringLiteral("Note"), ColumnType::Text),
                      col(QStringLiteral("OrderDate"), ColumnType::DateTime),
                      col(QStringLiteral("Qty"), ColumnType::Integer),
                      col(QStringLiteral("Status"), ColumnType::Integer, true, 1)};
    orders.primaryKey = {QStringLiteral("OrderID")};
    orders.indexes = {IndexDef{QStringLiteral("UX_ORDERS_CODE"), {QStringLiteral("Code")}, true, false}};
    TableDef lines;
    lines.name = QStringLiteral("ORDERLINE");
    ColumnDef lid = col(QStringLiteral("LineID"), ColumnType::Integer, true);
    lid.autoIncrement = true;
    lines.columns = {lid, col(QStringLiteral("OrderID"), ColumnType::Integer, true),
                     col(QStringLiteral("LineNo"), ColumnType::Integer), col(QStringLiteral("Item"), ColumnType::Text, true),
                     col(QStringLiteral("Amount"), ColumnType::Double)};
    lines.primaryKey = {QStringLiteral("LineID")};
    lines.indexes = {
        IndexDef{QStringLiteral("UX_ORDERLINE_NO"), {QStringLiteral("OrderID"), QStringLiteral("LineNo")}, true, false}};
    return SchemaCatalogue({orders, lines});
}

} // namespace

const SchemaCatalogue &ordersCatalogue()
{
    // The catalogue is built on first use and shared by every test afterwards.
    static const SchemaCatalogue catalogue = makeCatalogue();
    return catalogue;
}

void DatasetTest::SetUp()
{
    BackendTest::SetUp();
    // When the base setup skipped the backend or failed fatally, no schema is created.
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const QString &statement : ddl::createSchema(ordersCatalogue(), dialect()))
        exec(statement);
}

void DatasetTest::exec(const QString &statement, const QVariantList &values)
{
    // Without values the statement runs directly; with values it runs as a bound query, and an
    // active query means it succeeded.
    if (values.isEmpty()) {
        EXPECT_TRUE(db().exec(statement)) << statement.toStdString() << ": " << db().errorString().toStdString();
        return;
    }
    QSqlQuery q = db().query(statement, values);
    EXPECT_TRUE(q.isActive()) << statement.toStdString() << ": " << db().errorString().toStdString();
}

QVariant DatasetTest::scalar(const QString &statement, const QVariantList &values)
{
    QSqlQuery q = db().query(statement, values);
    // The statement must give an active query with at least one row; the answer is the first
    // column of that row.
    EXPECT_TRUE(q.isActive() && q.next()) << statement.toStdString() << ": " << db().errorString().toStdString();
    return q.value(0);
}

int DatasetTest::addOrder(const QString &code, int lines)
{
    // RETURNING hands back the generated key. For example, code "A" with 2 lines adds items "A-1"
    // and "A-2" with LineNo 1 and 2 and amounts 1.5 and 3.0.
    const int id = scalar(
                       QStringLiteral("INSERT INTO ORDERS (Code, OrderDate, Qty, Status) VALUES (?, ?, 1, 1) RETURNING OrderID"),
                       {code, QStringLiteral("2026-03-01 08:30:00.000")})
                       .toInt();
    for (int i = 1; i <= lines; ++i)
        exec(QStringLiteral("INSERT INTO ORDERLINE (OrderID, LineNo, Item, Amount) VALUES (?, ?, ?, ?)"),
             {id, i, QStringLiteral("%1-%2").arg(code).arg(i), i * 1.5});
    return id;
}

} // namespace kronivo::test
