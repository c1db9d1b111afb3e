// Rendered condition trees run against both databases: hostile values must
// select exactly the rows they name, and nothing else.
#include "dataset/filtering/whereitems.h"
#include "dataset/filtering/whereitemsql.h"
#include "support/testdatabase.h"

#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The "(1=1)" marker is where applyWhereItems splices the rendered condition; ORDER BY ID makes
// the returned ID lists comparable with the expected ones.
const QString kTemplate = QStringLiteral("SELECT ID FROM WTEST WHERE (1=1) ORDER BY ID");

// build fills the condition tree; expected lists the IDs in ascending order; templ is replaced
// only for cases that need another query shape.
struct DbCase {
    const char *name;
    std::function<void(TWHEREItems &)> build;
    QList<int> expected;
    QString templ = kTemplate;
};

// Example trace: "a%b" as a LIKE pattern matches "a_b" (4) and "axb" (5) because % matches any run
// of characters. With begin-with, "a_" is taken literally and matches only "a_b" (4).
const DbCase kCases[] = {
    {"equal with a quote", [](TWHEREItems &w) { w.AddItem("Name", "O'Brien"); }, {1}},
    {"equal with an injection attempt", [](TWHEREItems &w) { w.AddItem("Code", "x' OR '1'='1"); }, {6}},
    {"equal with semicolon and comment", [](TWHEREItems &w) { w.AddItem("Name", "a;b -- c"); }, {2}},
    {"equal with block comment", [](TWHEREItems &w) { w.AddItem("Name", "/* c */"); }, {6}},
    {"LIKE ignores case", [](TWHEREItems &w) { w.AddItem("Flag", "l", ctLIKE); }, {1, 2}},
    // The special condition is the user's own pattern: % and _ are wildcards.
    {"LIKE percent is a wildcard", [](TWHEREItems &w) { w.AddItem("Name", "a%b", ctLIKE); }, {4, 5}},
    {"LIKE underscore is a wildcard", [](TWHEREItems &w) { w.AddItem("Name", "o_brien", ctLIKE); }, {1}},
    {"LIKE pattern ending with a backslash", [](TWHEREItems &w) { w.AddItem("Name", "c\\", ctLIKE); }, {}},
    {"LIKE with a quote", [](TWHEREItems &w) { w.AddItem("Name", "o'brien", ctLIKE); }, {1}},
    {"contains ignores case", [](TWHEREItems &w) { w.AddItem("Name", "BRI", ctContains); }, {1}},
    {"begins with", [](TWHEREItems &w) { w.AddItem("Name", "a", ctBeginWith); }, {2, 4, 5}},
    {"ends with", [](TWHEREItems &w) { w.AddItem("Name", "b", ctEndWith); }, {4, 5}},
    // The user's % and _ match only themselves in every LIKE form.
    {"begins with an underscore taken literally", [](TWHEREItems &w) { w.AddItem("Name", "a_", ctBeginWith); }, {4}},
    {"contains a percent sign taken literally", [](TWHEREItems &w) { w.AddItem("Code", "0%", ctContains); }, {}},
    {"ends with a percent sign taken literally", [](TWHEREItems &w) { w.AddItem("Name", "%", ctEndWith); }, {3}},
    {"ends with a backslash", [](TWHEREItems &w) { w.AddItem("Name", "c\\", ctEndWith); }, {}},
    {"contains a backslash", [](TWHEREItems &w) { w.AddItem("Name", "\\", ctContains); }, {}},
    {"IN over quoted literals", [](TWHEREItems &w) { w.AddItem("Code", "'E01','x'' OR ''1''=''1'", ctIn); }, {1, 6}},
    {"IN over numbers", [](TWHEREItems &w) { w.AddItem("Num", "10, 30", ctIn); }, {1, 4}},
    {"IN over a list with hostile text",
     [](TWHEREItems &w) {
         // A list value is bound item by item, so the second element only has to equal a Name
         // literally; no row has it, and only row 2 matches.
         w.AddItem("Name", QStringList{"a;b -- c", "'); DROP TABLE WTEST; --"}, ctIn);
     },
     {2}},
    {"IN over nothing", [](TWHEREItems &w) { w.AddItem("Code", "", ctIn); }, {}},
    {"IS NULL", [](TWHEREItems &w) { w.AddItem("Num", {}, ctIsNull); }, {3}},
    {"two items on one field",
     [](TWHEREItems &w) {
         // Both bounds are inclusive: Num values 20, 30 and 40 give rows 2, 4 and 5.
         w.AddItem("Num", 20, ctMoreThanAndEqual);
         w.AddItem("Num", 40, ctLessThanAndEqual);
     },
     {2, 4, 5}},
    {"OR group within AND",
     [](TWHEREItems &w) {
         // The group is joined with OR (Num<15 or Num>=50 gives rows 1 and 6), then ANDed with
         // Flag LIKE "L". Row 6's Flag is "_", so only row 1 is left.
         auto &g = w.AddItem("G", {});
         g.Items().SetLogicType(lgtOr);
         g.Items().AddItem("Num", 15, ctLessThan);
         g.Items().AddItem("Num", 50, ctMoreThanAndEqual);
         w.AddItem("Flag", "L", ctLIKE);
     },
     {1}},
    {"disabled items select everything",
     [](TWHEREItems &w) {
         // A disabled item and an item with a blank field name both render as no restriction, so
         // every row is returned.
         w.AddItem("Code", "E01").SetEnabled(false);
         w.AddItem("  ", 1);
     },
     {1, 2, 3, 4, 5, 6}},
    {"expression field",
     [](TWHEREItems &w) { w.AddItem("HM.Code", "E02"); },
     {2},
     QStringLiteral("SELECT HM.ID FROM WTEST HM WHERE (1=1) ORDER BY HM.ID")},
};

// Creates and fills WTEST on each backend before each test.
class WhereDb : public kronivo::test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // SetUp stops when the backend is skipped or its setup already failed fatally, so no table
        // is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().exec("CREATE TABLE WTEST (ID INTEGER PRIMARY KEY, Code VARCHAR(40), Name VARCHAR(40), "
                              "Flag VARCHAR(2), Num INTEGER)"))
            << db().errorString().toStdString();
        // The hostile texts are inserted through bound parameters, so they are stored exactly as
        // written.
        const QVariantList rows[] = {
            {1, "E01", "O'Brien", "L", 10}, {2, "E02", "a;b -- c", "l", 20}, {3, "e03", "100%", "E", QVariant()},
            {4, "E04", "a_b", "F", 30},     {5, "E05", "axb", "%", 40},      {6, "x' OR '1'='1", "/* c */", "_", 50},
        };
        for (const QVariantList &row : rows) {
            ASSERT_TRUE(db().query("INSERT INTO WTEST VALUES (?, ?, ?, ?, ?)", row).isActive())
                << db().errorString().toStdString();
        }
    }

    // applyWhereItems prepares q from the template and the items and returns error text, which is
    // empty on success. The IDs are then read in query order.
    QList<int> run(const DbCase &c)
    {
        TWHEREItems items;
        c.build(items);
        QSqlQuery q(db().sql());
        const QString error = kronivo::applyWhereItems(q, c.templ, items, dialect());
        // Any error text is printed with the case name, so a failing case can be identified.
        EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(q.exec()) << c.name << ": " << kronivo::sqlErrorText(q).toStdString();
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
};

TEST_P(WhereDb, EachConditionSelectsExactlyItsRows)
{
    for (const DbCase &c : kCases)
        EXPECT_EQ(run(c), c.expected) << c.name;
    // No hostile value reached the SQL text: the table is still whole.
    EXPECT_EQ(run({"all", [](TWHEREItems &) {}, {1, 2, 3, 4, 5, 6}}).size(), 6);
}

KRONIVO_INSTANTIATE_BACKENDS(WhereDb);

} // namespace
