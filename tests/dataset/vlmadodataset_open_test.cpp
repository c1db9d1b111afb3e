// Opening the filtering dataset: condition splicing, open-empty, the
// template kept across opens, the failure text, and field types taken from
// the catalogue rather than the driver.
#include "datasetfixture.h"

#include <QtCore/QRegularExpression>

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"

using namespace kronivo::test;

namespace {

// Fixture run once per backend through the instantiation at the end of the file; every dataset it
// builds shares the backend's connection from sql() and the orders catalogue.
class AdoOpenTest : public DatasetTest {
protected:
    // Returns the dataset unopened, so that each test can add condition items before the first
    // open; the command text given here is the template that open splices conditions into.
    std::unique_ptr<TVLMADODataset> dataset(const QString &text)
    {
        auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        ds->setCommandText(text);
        ds->setUpdateTable(QStringLiteral("ORDERS"));
        return ds;
    }
};

// With orders A1, B1 and B2, "Code begins with B" keeps B1 and B2 (2 rows), and adding "Code<>B2"
// from the conditions object leaves only B1 (1 row).
TEST_P(AdoOpenTest, SplicesConditionTrees)
{
    addOrder(QStringLiteral("A1"));
    addOrder(QStringLiteral("B1"));
    addOrder(QStringLiteral("B2"));
    struct Case {
        const char *name;
        QString sql;
        bool ownItem;
        bool conditionsItem;
        // A negative row count sends the case down the failure branch instead of comparing SQL.
        int rows;                  // -1: the open fails
        QString expectedSql;       // with placeholders elided to "?"
        bool blankOwnItem = false; // an enabled item without a field: neutral
    };
    // The "(1=1)" marker is the spot where the condition text is spliced in, as the expected
    // strings below show.
    const QString base = QStringLiteral("SELECT * FROM ORDERS WHERE (1=1) ORDER BY Code");
    const Case cases[] = {
        {"no items", base, false, false, 3, base},
        {"own tree", base, true, false, 2,
         QStringLiteral("SELECT * FROM ORDERS WHERE ((1=1) AND ((Code LIKE ?))) ORDER BY Code")},
        {"nested trees: the later one innermost", base, true, true, 1,
         QStringLiteral("SELECT * FROM ORDERS WHERE (((1=1) AND ((Code<>?))) AND ((Code LIKE ?))) ORDER BY Code")},
        {"a blank item beside a second tree", base, false, true, 2,
         QStringLiteral("SELECT * FROM ORDERS WHERE (((1=1) AND ((Code<>?))) AND (((1=1)))) ORDER BY Code"), true},
        {"no marker, nothing to apply", QStringLiteral("SELECT * FROM ORDERS"), false, false, 3,
         QStringLiteral("SELECT * FROM ORDERS")},
        {"no marker with a condition is refused", QStringLiteral("SELECT * FROM ORDERS"), true, false, -1, {}},
        {"marker twice with a condition is refused",
         QStringLiteral("SELECT * FROM ORDERS WHERE (1=1) AND OrderID IN (SELECT OrderID FROM ORDERS WHERE (1=1))"),
         true,
         false,
         -1,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto ds = dataset(c.sql);
        if (c.ownItem)
            ds->WHEREItems().AddItem(QStringLiteral("Code"), QStringLiteral("B"), ctBeginWith);
        // An item with an empty field name renders as "(1=1)", so in the blank case only Code<>B2
        // filters and A1 and B1 remain (2 rows).
        if (c.blankOwnItem)
            ds->WHEREItems().AddItem(QString(), QStringLiteral("ignored"), ctEqual);
        // The dataset reads this object only through the Conditions pointer, so it is set fresh
        // for each case. The expected text shows this tree spliced around the marker first, with
        // the dataset's own items wrapped around that result.
        TVLMConditions conditions;
        if (c.conditionsItem) {
            conditions.WHEREItems.AddItem(QStringLiteral("Code"), QStringLiteral("B2"), ctNotEqual);
            ds->Conditions = &conditions;
        }
        // A refused open must throw, leave the dataset inactive and keep the template untouched.
        if (c.rows < 0) {
            EXPECT_THROW(ds->open(), EDatabaseError);
            EXPECT_FALSE(ds->active());
            EXPECT_EQ(ds->commandText(), c.sql);
            continue;
        }
        ds->open();
        EXPECT_EQ(ds->recordCount(), c.rows);
        QString spliced = ds->activeSQL();
        // Placeholder names carry item serials that differ from run to run, so each one is reduced
        // to "?" before comparing.
        spliced.replace(QRegularExpression(QStringLiteral(":[A-Za-z_0-9]+")), QStringLiteral("?"));
        // The regex dot matches whatever single escape character the dialect uses, such as ESCAPE
        // '!', so one expected string serves both backends.
        spliced.replace(QRegularExpression(QStringLiteral(" ESCAPE '.'")), QString());
        spliced.replace(QStringLiteral(" ILIKE "), QStringLiteral(" LIKE ")); // PostgreSQL's LIKE ignoring case
        EXPECT_EQ(spliced, c.expectedSql);
        // activeSQL() answers the spliced statement, while commandText() keeps answering the
        // template, both while open and after close.
        EXPECT_EQ(ds->commandText(), c.sql) << "reading the command text answers the template while open";
        ds->close();
        EXPECT_EQ(ds->commandText(), c.sql);
    }
}

// openEmpty gives the columns without the rows. The following plain open must still render the
// Code=B1 item, so one of the two orders is returned.
TEST_P(AdoOpenTest, OpenEmptyThenAPlainOpenAppliesTheConditionsAgain)
{
    addOrder(QStringLiteral("A1"));
    addOrder(QStringLiteral("B1"));
    auto ds = dataset(QStringLiteral("SELECT * FROM ORDERS WHERE (1=1)"));
    ds->WHEREItems().AddItem(QStringLiteral("Code"), QStringLiteral("B1"));
    ds->openEmpty();
    EXPECT_TRUE(ds->active());
    EXPECT_EQ(ds->recordCount(), 0);
    EXPECT_TRUE(ds->isEmpty());
    // Checks that the field list exists even though no rows were fetched.
    ASSERT_NE(ds->findField(QStringLiteral("Code")), nullptr) << "same columns, no rows";
    ds->close();
    ds->open();
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code"))->asString(), QStringLiteral("B1"));
}

// The statement fails on an unknown column after the condition has been spliced in.
TEST_P(AdoOpenTest, FailedOpenNamesTheStatementAndKeepsTheTemplate)
{
    auto ds = dataset(QStringLiteral("SELECT NoSuchColumn FROM ORDERS WHERE (1=1)"));
    ds->WHEREItems().AddItem(QStringLiteral("Code"), QStringLiteral("x"));
    try {
        ds->open();
        FAIL() << "the open should fail";
    } catch (const EDatabaseError &e) {
        // The message starts with "CommandText = " and the spliced SQL. The check stops at the
        // colon because the placeholder name after it contains a serial.
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("CommandText = SELECT NoSuchColumn FROM ORDERS WHERE ((1=1) AND ((Code=:")))
            << e.message().toStdString();
        // Only the presence of a carriage return is checked, not where it sits in the message.
        EXPECT_TRUE(e.message().contains(QLatin1Char('\r')));
    }
    EXPECT_FALSE(ds->active());
    // After a failed open the template is kept and not replaced by the spliced text.
    EXPECT_EQ(ds->commandText(), QStringLiteral("SELECT NoSuchColumn FROM ORDERS WHERE (1=1)"));
}

TEST_P(AdoOpenTest, FieldTypesComeFromTheCatalogue)
{
    addOrder(QStringLiteral("A1"));
    auto ds = dataset(QStringLiteral("SELECT o.*, 2.5 AS Factor FROM ORDERS o WHERE (1=1)"));
    // Factor is a computed column with no catalogue entry, so its type is set by hand before open.
    ds->setFieldType(QStringLiteral("Factor"), TFieldType::ftFloat);
    ds->open();
    const TField *date = ds->fieldByName(QStringLiteral("OrderDate"));
    // OrderDate is typed as a date-time from the catalogue, even though the SQLite driver reports
    // the column as text, and its stored text converts to the expected value.
    EXPECT_EQ(date->dataType(), TFieldType::ftDateTime) << "SQLite reports the column as text";
    EXPECT_EQ(date->asDateTime(), zu::encodeDateTime(2026, 3, 1, 8, 30));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Factor"))->asFloat(), 2.5);
    const TField *key = ds->fieldByName(QStringLiteral("OrderID"));
    // The key's auto-increment and read-only flags also come from the catalogue.
    EXPECT_TRUE(key->autoIncrement());
    EXPECT_TRUE(key->readOnly());
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Code"))->required());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code"))->defaultExpression(), QVariant(QStringLiteral("N/A")))
        << "a required text without a default gets N/A";
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Status"))->defaultExpression().toInt(), 1) << "the column's default";
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("OrderDate"))->defaultExpression().isNull());
}

// The stored order is at 08:30, so a lower bound of 08:00 selects it and a lower bound of 09:00
// selects nothing. This only works if the date-time value is bound in the same form the column
// stores.
TEST_P(AdoOpenTest, DateConditionsBindInTheStorageForm)
{
    addOrder(QStringLiteral("A1"));
    auto ds = dataset(QStringLiteral("SELECT * FROM ORDERS WHERE (1=1)"));
    TWHEREItem &from = ds->WHEREItems().AddItem(QStringLiteral("OrderDate"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                                ctMoreThanAndEqual);
    ds->open();
    EXPECT_EQ(ds->recordCount(), 1);
    ds->close();
    // The item reference from AddItem stays valid. The dataset is closed first so that the next
    // open renders the new value.
    from.SetActiveValue(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    ds->open();
    EXPECT_EQ(ds->recordCount(), 0);
}

KRONIVO_INSTANTIATE_BACKENDS(AdoOpenTest);

} // namespace
