// The client-side dataset itself (over the memory dataset, which adds
// nothing to it): cursor and BOF/EOF, bookmarks and Locate, states and
// per-row status, required / read-only fields, calculated and lookup fields.
#include "dataset/rows/databaseerror.h"
#include "dataset/rows/memorydata.h"

#include <gtest/gtest.h>

namespace {

// Builds an open memory dataset with ID (required integer), Name (string of size 20) and Born
// (date/time, never filled here). It appends and posts one row per pair, then leaves the cursor on
// the first row; an empty list gives an open dataset with no rows.
std::unique_ptr<TVLMMemoryData> people(std::initializer_list<std::pair<int, const char *>> rows)
{
    auto ds = std::make_unique<TVLMMemoryData>();
    ds->FieldDefs = {{QStringLiteral("ID"), TFieldType::ftInteger, 0, true},
                     {QStringLiteral("Name"), TFieldType::ftString, 20, false},
                     {QStringLiteral("Born"), TFieldType::ftDateTime}};
    ds->open();
    for (const auto &[id, name] : rows) {
        ds->append();
        ds->fieldByName(QStringLiteral("ID"))->setAsInteger(id);
        ds->fieldByName(QStringLiteral("Name"))->setAsString(QString::fromUtf8(name));
        ds->post();
    }
    // Merging the change log leaves the built rows with no pending changes, so the status checks
    // below see only each test's own edits.
    ds->mergeChangeLog();
    ds->first();
    return ds;
}

TEST(DatasetCursor, WalksWithBofAndEof)
{
    auto ds = people({{1, "a"}, {2, "b"}, {3, "c"}});
    // The builder's final first() leaves the cursor on row 1 with BOF already set.
    EXPECT_TRUE(ds->bof());
    EXPECT_FALSE(ds->eof());
    QStringList seen;
    for (ds->first(); !ds->eof(); ds->next())
        seen << ds->fieldByName(QStringLiteral("Name"))->asString();
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
    // After the third next() EOF is set, but recNo stays 3 rather than moving to a fourth
    // position.
    EXPECT_EQ(ds->recNo(), 3) << "Next past the end stays on the last row";
    ds->prior();
    EXPECT_FALSE(ds->eof());
    ds->first();
    // prior() on the first row sets BOF and keeps recNo at 1.
    ds->prior();
    EXPECT_TRUE(ds->bof());
    EXPECT_EQ(ds->recNo(), 1);

    // With no rows, BOF and EOF are both set, recNo is 0 and every field reads as null.
    auto empty = people({});
    EXPECT_TRUE(empty->bof() && empty->eof() && empty->isEmpty());
    empty->next();
    EXPECT_TRUE(empty->eof());
    EXPECT_EQ(empty->recNo(), 0);
    EXPECT_TRUE(empty->fieldByName(QStringLiteral("Name"))->isNull());
}

TEST(DatasetCursor, BookmarksAndLocate)
{
    auto ds = people({{1, "Anna"}, {2, "anne"}, {3, "Bob"}});
    ds->setRecNo(3);
    // The bookmark is taken on Bob at recNo 3; the insert below pushes him to recNo 4, yet
    // gotoBookmark still reaches him.
    const TBookmark bob = ds->bookmark();
    ds->first();
    ds->insert(); // a new row before the first one moves every row: the bookmark still finds Bob
    ds->fieldByName(QStringLiteral("ID"))->setAsInteger(0);
    ds->post();
    ds->gotoBookmark(bob);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name"))->asString(), QStringLiteral("Bob"));
    // Once Bob is deleted the bookmark is no longer valid, and going to it throws instead of
    // landing on some other row.
    ds->deleteRecord();
    EXPECT_FALSE(ds->bookmarkValid(bob));
    EXPECT_THROW(ds->gotoBookmark(bob), EDatabaseError);

    struct Case {
        const char *name;
        QString fields;
        QVariantList values;
        TLocateOptions options;
        int expectedId; // 0: not found
    };
    // The rows are now ID 0 (inserted, Name null), 1 Anna and 2 anne, in that order. So "An" as a
    // partial key stops at Anna first, Born is null on every row so "null matches null" finds ID
    // 1, and no row has a null ID.
    const Case cases[] = {
        {"exact", "Name", {"anne"}, 0, 2},
        {"case-insensitive", "Name", {"ANNE"}, loCaseInsensitive, 2},
        {"case matters by default", "Name", {"ANNE"}, 0, 0},
        {"partial key", "Name", {"An"}, loPartialKey, 1},
        {"two fields", "ID;Name", {2, "anne"}, 0, 2},
        {"a number given as text", "ID", {"1"}, 0, 1},
        {"a value of the wrong type finds nothing", "ID", {"x"}, 0, 0},
        {"null matches null", "ID;Born", {1, QVariant()}, 0, 1},
        {"null matches no value", "ID", {QVariant()}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts on row 1 (the row with ID 0), so a failed locate is shown by recNo
        // still being 1.
        ds->setRecNo(1);
        const bool found = ds->locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0);
        if (found)
            EXPECT_EQ(ds->fieldByName(QStringLiteral("ID"))->asInteger(), c.expectedId);
        else
            EXPECT_EQ(ds->recNo(), 1) << "a failed locate does not move";
    }
}

TEST(DatasetEditing, StatesStatusAndOriginalValues)
{
    auto ds = people({{1, "a"}});
    // Writing a field while the dataset is browsing throws; the write needs edit() or insert()
    // first.
    EXPECT_THROW(ds->fieldByName(QStringLiteral("Name"))->setAsString(QStringLiteral("x")), EDatabaseError)
        << "writing needs edit or insert state";
    ds->edit();
    EXPECT_EQ(ds->state(), TDataSetState::dsEdit);
    ds->fieldByName(QStringLiteral("Name"))->setAsString(QStringLiteral("b"));
    EXPECT_EQ(ds->changedFields().size(), 1);
    ds->post();
    EXPECT_EQ(ds->updateStatus(), TUpdateStatus::usModified);
    // After the post, oldValue still gives the value from before the edit, "a".
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name"))->oldValue().toString(), QStringLiteral("a"));

    // append enters insert state with a pending row, which already counts against isEmpty.
    ds->append();
    EXPECT_FALSE(ds->isEmpty());
    EXPECT_EQ(ds->updateStatus(), TUpdateStatus::usInserted);
    EXPECT_THROW(ds->post(), EDatabaseError) << "the required ID is empty";
    // The failed post keeps insert state, so the row can still be fixed; cancel then drops it and
    // the count returns to 1.
    EXPECT_EQ(ds->state(), TDataSetState::dsInsert);
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 1);

    auto empty = people({});
    empty->append();
    EXPECT_FALSE(empty->isEmpty()) << "a row being inserted counts as a row";
    try {
        empty->post();
        FAIL();
    } catch (const EDatabaseError &e) {
        // The message names the required field that is empty.
        EXPECT_EQ(e.message(), QStringLiteral("Field 'ID' must have a value"));
    }
    // The text "7" is converted to the integer 7; "seven" cannot be converted, so it throws and
    // the 7 stays.
    empty->fieldByName(QStringLiteral("ID"))->setAsString(QStringLiteral("7"));
    EXPECT_THROW(empty->fieldByName(QStringLiteral("ID"))->setAsString(QStringLiteral("seven")), EDatabaseError);
    EXPECT_EQ(empty->fieldByName(QStringLiteral("ID"))->asInteger(), 7) << "a rejected value leaves the old one";
    empty->post();
    EXPECT_EQ(empty->recordCount(), 1);
}

TEST(DatasetFields, CalculatedAndLookupFields)
{
    // The lookup source: PersonID 2 matches ID 2, whose Name is "Bob".
    auto names = people({{1, "Anna"}, {2, "Bob"}});
    TVLMMemoryData ds;
    ds.FieldDefs = {{QStringLiteral("PersonID"), TFieldType::ftInteger}, {QStringLiteral("Hours"), TFieldType::ftFloat}};
    // Fields added before open() are declared as lookup fields; the four properties link this
    // dataset's key field to the source's key field and name the result field to copy.
    TField *person = ds.addField({QStringLiteral("Person"), TFieldType::ftString}, TFieldKind::fkLookup);
    person->lookupDataSet = names.get();
    person->keyFields = QStringLiteral("PersonID");
    person->lookupKeyFields = QStringLiteral("ID");
    person->lookupResultField = QStringLiteral("Name");
    TField *minutes = ds.addField({QStringLiteral("Minutes"), TFieldType::ftFloat}, TFieldKind::fkCalculated);
    // The handler fills Minutes from Hours, for example 1.5 * 60 = 90; the null check leaves
    // Minutes null while Hours is empty.
    ds.onCalcFields = [](TDataSet &d) {
        if (!d.fieldByName(QStringLiteral("Hours"))->isNull())
            d.fieldByName(QStringLiteral("Minutes"))->setAsFloat(d.fieldByName(QStringLiteral("Hours"))->asFloat() * 60);
    };
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("PersonID"))->setAsInteger(2);
    ds.fieldByName(QStringLiteral("Hours"))->setAsFloat(1.5);
    // Both the lookup and the calculation are refreshed during the insert, before anything is
    // posted.
    EXPECT_EQ(person->asString(), QStringLiteral("Bob")) << "recalculated while editing";
    EXPECT_EQ(minutes->asFloat(), 90.0);
    EXPECT_THROW(minutes->setAsFloat(1), EDatabaseError) << "calculated fields are written only by the calculation";
    ds.post();
    EXPECT_EQ(person->asString(), QStringLiteral("Bob"));
    // Closing and reopening keeps the declared field object (the same pointer), but the memory
    // dataset's rows are gone.
    ds.close();
    ds.open();
    EXPECT_EQ(ds.findField(QStringLiteral("Person")), person) << "declared fields survive close";
    EXPECT_TRUE(ds.isEmpty());
}

TEST(DatasetFields, ReadOnlyFieldsRefuseWrites)
{
    TVLMMemoryData ds;
    // The fifth entry marks ID read-only, and even a fresh appended row refuses the write.
    ds.FieldDefs = {{QStringLiteral("ID"), TFieldType::ftInteger, 0, false, true}};
    ds.open();
    ds.append();
    EXPECT_THROW(ds.fieldByName(QStringLiteral("ID"))->setAsInteger(1), EDatabaseError);
}

} // namespace
