#include "datasetfixture.h"

#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace kronivo::test {

namespace {

ColumnDef col(const QString &name, ColumnType type, bool notNull = false, QVariant def = {})
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.notNull = notNull;
    c.defaultValue = def;
    return c;
}

SchemaCatalogue testCatalogue()
{
    TableDef orders;
    orders.name = QStringLiteral("ORDERS");
    ColumnDef id = col(QStringLiteral("OrderID"), ColumnType::Integer, true);
    id.autoIncrement = true;
    orders.columns = {id, col(QStringLiteral("Code"), ColumnType::Text, true), col(QStringLiteral("Note"), ColumnType::Text),
                      col(QStringLiteral("OrderDate"), ColumnType::DateTime), col(QStringLiteral("Qty"), ColumnType::Integer),
                      col(QStringLiteral("Status"), ColumnType::Integer, true, 1)};
    orders.primaryKey = {QStringLiteral("OrderID")};
    TableDef lines;
    lines.name = QStringLiteral("ORDERLINE");
    ColumnDef lid = col(QStringLiteral("LineID"), ColumnType::Integer, true);
    lid.autoIncrement = true;
    lines.columns = {lid, col(QStringLiteral("OrderID"), ColumnType::Integer, true), col(QStringLiteral("LineNo"), ColumnType::Integer),
                     col(QStringLiteral("Item"), ColumnType::Text, true), col(QStringLiteral("Amount"), ColumnType::Double)};
    lines.primaryKey = {QStringLiteral("LineID")};
    return SchemaCatalogue({orders, lines});
}

} // namespace

DatasetFixture::DatasetFixture() : m_name(QUuid::createUuid().toString()), m_catalogue(testCatalogue())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(m_dir.filePath(QStringLiteral("test.db")));
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    exec(QStringLiteral("CREATE TABLE ORDERS (OrderID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT NOT NULL UNIQUE, "
                        "Note TEXT, OrderDate TEXT, Qty INTEGER, Status INTEGER NOT NULL DEFAULT 1)"));
    exec(QStringLiteral("CREATE TABLE ORDERLINE (LineID INTEGER PRIMARY KEY AUTOINCREMENT, OrderID INTEGER NOT NULL "
                        "REFERENCES ORDERS(OrderID), LineNo INTEGER, Item TEXT NOT NULL CHECK (Item <> 'BAD'), Amount REAL)"));
}

DatasetFixture::~DatasetFixture()
{
    { QSqlDatabase::database(m_name, false).close(); }
    QSqlDatabase::removeDatabase(m_name);
}

void DatasetFixture::exec(const QString &sql) const
{
    QSqlQuery q(db());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant DatasetFixture::scalar(const QString &sql) const
{
    QSqlQuery q(db());
    EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.value(0);
}

int DatasetFixture::addOrder(const QString &code, int lines) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO ORDERS (Code, OrderDate, Qty) VALUES (?, '2026-03-01 08:30:00.000', 1)"));
    q.addBindValue(code);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    const int id = q.lastInsertId().toInt();
    for (int i = 1; i <= lines; ++i) {
        QSqlQuery l(db());
        l.prepare(QStringLiteral("INSERT INTO ORDERLINE (OrderID, LineNo, Item, Amount) VALUES (?, ?, ?, ?)"));
        l.addBindValue(id);
        l.addBindValue(i);
        l.addBindValue(QStringLiteral("%1-%2").arg(code).arg(i));
        l.addBindValue(i * 1.5);
        EXPECT_TRUE(l.exec()) << l.lastError().text().toStdString();
    }
    return id;
}

} // namespace kronivo::test
