/*
 * Builds a SQLite test database with a people table and a notes table, registers both in the
 * fixture's schema catalogue, and inserts six people. create must succeed before any other member
 * is used. dataset and notes then build datasets over the same connection and catalogue, and count
 * runs COUNT queries against the same database. A failure at any step returns null, with the
 * reason written to *message.
 */
#include "uifixture.h"

#include "dataset/schema/ddl.h"

#include <QtSql/QSqlQuery>

namespace kronivo::test {

std::unique_ptr<PeopleFixture> PeopleFixture::create(QString *message)
{
    TestDatabase::Status status;
    auto database = TestDatabase::create(Backend::SQLite, &status, message);
    if (!database)
        return nullptr;
    std::unique_ptr<PeopleFixture> fixture(new PeopleFixture);
    fixture->m_database = std::move(database);
    using namespace schema;
    // PersonCode is required and compared without case. PersonID is the key and is never set by
    // the inserts below.
    TableDef person{QStringLiteral("UI_PERSON"),
                    QStringLiteral("people of the window tests"),
                    {key(QStringLiteral("PersonID")), text(QStringLiteral("PersonCode"), 20).notNull().noCase(),
                     text(QStringLiteral("NameTH"), 100), text(QStringLiteral("NameEN"), 100), integer(QStringLiteral("DeptID")),
                     dateTime(QStringLiteral("StartDate")), real(QStringLiteral("Salary"))},
                    {QStringLiteral("PersonID")},
                    {},
                    1};
    // Each note must name a PersonID; the detail dataset built by notes filters on this column.
    TableDef note{
        QStringLiteral("UI_PERSONNOTE"),
        QStringLiteral("notes on the people of the window tests"),
        {key(QStringLiteral("NoteID")), integer(QStringLiteral("PersonID")).notNull(), text(QStringLiteral("Note"), 200)},
        {QStringLiteral("NoteID")},
        {},
        1};
    // Each table is added to the catalogue before its statements run. createTableWithIndexes
    // yields the create statement plus the index statements for this connection's dialect, and the
    // first statement that fails ends create with the database's error text.
    for (const TableDef &table : {person, note}) {
        fixture->m_catalogue.addTable(table);
        for (const QString &statement : ddl::createTableWithIndexes(table, fixture->db().dialect())) {
            if (!fixture->db().exec(statement)) {
                *message = fixture->db().errorString();
                return nullptr;
            }
        }
    }
    // Six rows, matching kRows. E004's names contain an apostrophe, and E002 and E003 share a date
    // but differ in time of day.
    const QVariantList rows[] = {
        {"E001", "สมชาย ใจดี", "Somchai Jaidee", 1, "2020-01-15 00:00:00.000", 25000.0},
        {"E002", "สมหญิง รักงาน", "Somying Rakngan", 1, "2021-03-01 08:30:00.000", 27000.0},
        {"E003", "วิชัย มั่นคง", "Wichai Mankong", 2, "2021-03-01 00:00:00.000", 31000.0},
        {"E004", "แพทริก โอ'ไบรอัน", "Patrick O'Brien", 2, "2022-07-10 00:00:00.000", 45000.0},
        {"E005", "มาลี ศรีสุข", "Malee Srisuk", 3, "2023-11-20 00:00:00.000", 22000.0},
        {"E006", "ประเสริฐ ทองดี", "Prasert Thongdee", 3, "2024-02-29 00:00:00.000", 38000.0},
    };
    for (const QVariantList &row : rows) {
        // The six values of each row are bound in order to the six placeholders, and an inactive
        // query means the insert failed.
        QSqlQuery q = fixture->db().query(
            QStringLiteral("INSERT INTO UI_PERSON (PersonCode, NameTH, NameEN, DeptID, StartDate, Salary) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            row);
        if (!q.isActive()) {
            *message = fixture->db().errorString();
            return nullptr;
        }
    }
    return fixture;
}

std::unique_ptr<TVLMADODataset> PeopleFixture::dataset(const QString &sql)
{
    // The dataset holds a pointer to the fixture's catalogue, so it must not outlive the fixture.
    // setUpdateTable names the table that edits are written back to.
    auto ds = std::make_unique<TVLMADODataset>(db().sql(), &m_catalogue);
    ds->setCommandText(sql);
    ds->setUpdateTable(QStringLiteral("UI_PERSON"));
    return ds;
}

std::unique_ptr<TVLMADODataset> PeopleFixture::notes(TVLMDataManager *master)
{
    auto ds = std::make_unique<TVLMADODataset>(db().sql(), &m_catalogue);
    ds->setCommandText(QStringLiteral("SELECT * FROM UI_PERSONNOTE WHERE (1=1) ORDER BY NoteID"));
    ds->setUpdateTable(QStringLiteral("UI_PERSONNOTE"));
    // In detail mode the dataset gets an equality condition on PersonID with no value yet, and the
    // detail link pairs PersonID with master's PersonID.
    ds->LinkMode = lmDetail;
    ds->WHEREItems().AddItem(QStringLiteral("PersonID"), QVariant(), ctEqual);
    ds->setDMLink(TVLMDetailLink{true, master, {{QStringLiteral("PersonID"), QStringLiteral("PersonID")}}, false});
    return ds;
}

int PeopleFixture::count(const QString &where, const QString &table)
{
    // where is placed into the SQL text as written, so callers pass a full condition such as
    // NameEN='Changed'. The result is -1 when the query returns no row.
    QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace kronivo::test
