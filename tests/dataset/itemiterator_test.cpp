// The walk state of a condition tree: finding items by name and filling the
// parameters of a prepared statement.
#include "dataset/filtering/itemiterator.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(ItemIterator, FillsOnlyPlaceholdersTheStatementHolds)
{
    TWHEREItems items;
    // Tree for the test: Code at the top level, plus a group holding a begins-with Name item and a
    // disabled Gone item.
    TWHEREItem &code = items.AddItem(QStringLiteral("Code"), QStringLiteral("E01"));
    TWHEREItem &group = items.Add();
    group.Items().AddItem(QStringLiteral("Name"), QStringLiteral("a"), ctBeginWith);
    group.Items().AddItem(QStringLiteral("Gone"), 1).SetEnabled(false);

    const QString connection = QStringLiteral("itemiterator_test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        // The second item's placeholder only begins like one the statement holds.
        const QString nameParam = u':' + group.Items().At(0).ParamName();
        // The statement holds Code's placeholder exactly. Name's placeholder appears only as the
        // start of a longer token, so it must not count as present.
        const QString statement = QStringLiteral("SELECT :%1, %2x").arg(code.ParamName(), nameParam);
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(statement));

        // In strict mode, a placeholder the statement lacks raises EWHEREItemError. The error
        // names the item, the parameter and the field.
        TItemIterator strict(query, statement);
        strict.SetParam(code, kronivo::SqlDialect::SQLite);
        EXPECT_EQ(query.boundValue(u':' + code.ParamName()), QVariant(QStringLiteral("E01")));
        try {
            strict.SetParam(group.Items().At(0), kronivo::SqlDialect::SQLite);
            ADD_FAILURE() << "a missing placeholder is an error of the program";
        } catch (const EWHEREItemError &e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Internal error : หา Parameter ไม่พบใน TItemIterator.SetParam  / Itemname = Name / paramname = ")));
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(" / fieldname = Name")));
        }

        TItemIterator tolerant(query, statement);
        // With AllowMissingParams set, placeholders the statement lacks are skipped, so the whole
        // tree can be walked into this statement without an error.
        tolerant.AllowMissingParams = true;
        items.ForEachItem(false, [&](const TWHEREItem &item) { tolerant.SetParam(item, kronivo::SqlDialect::SQLite); });
    }
    // Called only after the query and database handle have gone out of scope, so the connection is
    // no longer in use when it is removed.
    QSqlDatabase::removeDatabase(connection);

    // A name search compares without regard to case and returns disabled items too.
    TItemIterator search(QStringLiteral("gone"));
    items.ForEachItem(true, [&](const TWHEREItem &item) { search.Visit(item); });
    EXPECT_EQ(search.Found(), &group.Items().At(1)) << "found without regard to case, disabled or not";
}

} // namespace
