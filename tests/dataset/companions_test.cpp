// Companions of the dataset: field-change groups, the data control manager,
// field definitions and the shared lookup datasets.
#include "datasetfixture.h"

#include "dataset/binding/datacontrolman.h"
#include "dataset/binding/datamanager.h"
#include "dataset/binding/fielddefs.h"
#include "dataset/filtering/vlmadodataset.h"
#include "framework/model/vlmexception.h"

using namespace kronivo::test;

namespace {

// Each test starts with one order "A" and an open dataset over ORDERS, saved to ORDERS, that is
// already attached to the shared manager.
class CompanionsTest : public DatasetTest {
protected:
    void SetUp() override
    {
        DatasetTest::SetUp();
        // When the backend is skipped or the base setup failed, gtest does not run the test body,
        // so a null ds is never reached.
        if (IsSkipped() || HasFatalFailure())
            return;
        addOrder(QStringLiteral("A"));
        ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        ds->setCommandText(QStringLiteral("SELECT * FROM ORDERS WHERE (1=1)"));
        ds->setUpdateTable(QStringLiteral("ORDERS"));
        manager.setDataset(ds.get());
        ds->open();
    }
    TVLMDataManager manager;
    std::unique_ptr<TVLMADODataset> ds;
};

// Round 1 puts both handlers in group 1 and round 0 puts them in group 0. In both, the Note
// handler sets Qty while it runs. With group 1 the Qty handler stays silent, giving only "Note";
// with group 0 it runs too. "note" and "QTY" still match Note and Qty, so field names are matched
// regardless of case.
TEST_P(CompanionsTest, HandlersOfOneGroupDoNotSetEachOtherOff)
{
    for (int group : {1, 0}) {
        SCOPED_TRACE(group);
        QStringList ran;
        // Clearing the list lets each round start with only its own two handlers.
        manager.FieldChangeItems.clear();
        manager.FieldChangeItems.push_back(
            {QString(), true, QStringLiteral("note"), group, [&](TVLMDataManager &m, TVLMFieldChangeItem &) {
                 ran << QStringLiteral("Note");
                 m.dataset()->fieldByName(QStringLiteral("Qty"))->setAsInteger(5);
             }});
        manager.FieldChangeItems.push_back({QString(), true, QStringLiteral("QTY"), group,
                                            [&](TVLMDataManager &, TVLMFieldChangeItem &) { ran << QStringLiteral("Qty"); }});
        ds->edit();
        ds->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("x"));
        // cancel() drops the edit, so the next round starts from the same row.
        ds->cancel();
        EXPECT_EQ(ran, group ? QStringList({"Note"}) : QStringList({"Note", "Qty"}));
    }
    // The first item from the last round has an empty first member, and its display name shows
    // that as "[ n/a ]".
    EXPECT_EQ(manager.FieldChangeItems[0].displayName(), QStringLiteral("[ n/a ] - note"));
}

// The control's enabled property follows whether Note matches the item's value "Y". "y" and "1"
// count as matches, while "N" and a null value do not. InverseMode flips the outcome, so "y" then
// disables and "N" enables.
TEST_P(CompanionsTest, ControlManagerEnablesByTheFieldsValue)
{
    QObject control;
    control.setProperty("enabled", false);
    TVLMDataControlMan man;
    man.Items.push_back({QStringLiteral("i"), QStringLiteral("Y"), true, &control, false, {1}, dctEnabled});
    man.setDataField(QStringLiteral("Note"));
    man.setDatasource(&manager);
    struct Case {
        QVariant note;
        bool inverse;
        bool enabled;
    };
    const Case cases[] = {{"Y", false, true},         {"y", false, true}, {"1", false, true}, {"N", false, false},
                          {QVariant(), false, false}, {"y", true, false}, {"N", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note.toString().toStdString() + (c.inverse ? " inverse" : ""));
        man.Items[0].InverseMode = c.inverse;
        ds->edit();
        ds->fieldByName(QStringLiteral("Note"))->setValue(c.note);
        EXPECT_EQ(control.property("enabled").toBool(), c.enabled);
        ds->cancel();
    }
    // Two null variants count as matching.
    EXPECT_TRUE(TVLMDataControlMan::valuesMatch(QVariant(), QVariant()));
    // Inverse is reset here, so the null that close() applies leaves the control disabled instead
    // of enabled.
    man.Items[0].InverseMode = false;
    ds->close();
    EXPECT_FALSE(control.property("enabled").toBool()) << "a closed dataset applies Null";
}

KRONIVO_INSTANTIATE_BACKENDS(CompanionsTest);

// A lookup ignores case: "empcode" finds "EmpCode". A missing name throws EVLMException naming it.
// Destroying the manager used as a list source sets the item's Listsource to null.
TEST(FieldDefs, FindsItemsByNameAndDropsFreedListSources)
{
    TVLMFieldDefs defs;
    auto source = std::make_unique<TVLMDataManager>();
    defs.FieldItems.push_back(
        {QStringLiteral("EmpCode"), QStringLiteral("รหัส"), TFieldType::ftString, true, source.get(), {}, {}});
    EXPECT_EQ(defs.FieldInfoByName(QStringLiteral("empcode")).DisplayLabel, QStringLiteral("รหัส"));
    try {
        defs.FieldInfoByName(QStringLiteral("Nope"));
        FAIL();
    } catch (const EVLMException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TFieldInfo Nope not found in TFieldInfoItems"));
    }
    source.reset();
    EXPECT_EQ(defs.FieldItems[0].Listsource, nullptr);
}

} // namespace
