// A master and its details edited, saved, cancelled and deleted as one unit.
#include "datasetfixture.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"

using namespace kronivo::test;

namespace {

// The master reads ORDERS and the detail reads ORDERLINE in lmDetail mode. The detail has an
// OrderID equality item with no value, and the link fills it from the master's OrderID. Each
// dataset has its own manager.
class MasterDetailTest : public DatasetTest {
protected:
    void SetUp() override
    {
        DatasetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        master = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        master->setCommandText(QStringLiteral("SELECT * FROM ORDERS WHERE (1=1) ORDER BY Code"));
        master->setUpdateTable(QStringLiteral("ORDERS"));
        masterManager = std::make_unique<TVLMDataManager>();
        masterManager->setDataset(master.get());
        detail = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        detail->setCommandText(QStringLiteral("SELECT * FROM ORDERLINE WHERE (1=1) ORDER BY LineNo"));
        detail->setUpdateTable(QStringLiteral("ORDERLINE"));
        detail->LinkMode = lmDetail;
        detail->WHEREItems().AddItem(QStringLiteral("OrderID"), QVariant(), ctEqual);
        detail->setDMLink(
            TVLMDetailLink{true, masterManager.get(), {{QStringLiteral("OrderID"), QStringLiteral("OrderID")}}, false});
        detailManager = std::make_unique<TVLMDataManager>();
        detailManager->setDataset(detail.get());
    }
    void addLine(int lineNo, const QString &item)
    {
        detail->append();
        detail->fieldByName(QStringLiteral("LineNo"))->setAsInteger(lineNo);
        detail->fieldByName(QStringLiteral("Item"))->setAsString(item);
        detail->post();
    }
    // Counts rows stored in the database, not in the dataset, so lines posted in the detail but
    // not yet saved do not count.
    int lines() { return scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERLINE")).toInt(); }

    // Declared in this order so the datasets go before their managers.
    std::unique_ptr<TVLMDataManager> masterManager, detailManager;
    // Members are destroyed in reverse order of declaration, so these datasets go before the
    // managers declared above.
    std::unique_ptr<TVLMADODataset> master, detail;
};

// Moving the master re-reads the detail: order A has 2 lines and order B has 3.
TEST_P(MasterDetailTest, DetailsFollowTheMaster)
{
    addOrder(QStringLiteral("A"), 2);
    addOrder(QStringLiteral("B"), 3);
    master->open();
    EXPECT_EQ(detail->recordCount(), 2);
    master->next();
    EXPECT_EQ(detail->recordCount(), 3);
    master->close();
    EXPECT_FALSE(detail->active()) << "a closing master closes its details";
}

TEST_P(MasterDetailTest, NewMasterWithLinesSavesWithTheNewKeyCopiedIntoTheLines)
{
    master->open();
    // InsertData puts the master into msInserting and opens the details empty. Lines posted after
    // this are held until the whole unit is saved.
    masterManager->InsertData(true);
    EXPECT_EQ(master->masterState(), msInserting);
    EXPECT_TRUE(detail->active() && detail->isEmpty()) << "the details open empty for a new master";
    master->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("N"));
    addLine(1, QStringLiteral("first"));
    addLine(2, QStringLiteral("second"));
    EXPECT_EQ(lines(), 0);
    // The save writes the master, reads back its generated OrderID, copies that key into the held
    // lines and writes them. Both datasets then return to browsing.
    masterManager->UpdateData();
    EXPECT_EQ(master->masterState(), msBrowsing);
    EXPECT_EQ(detail->masterState(), msBrowsing);
    const int key = master->fieldByName(QStringLiteral("OrderID"))->asInteger();
    ASSERT_GT(key, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERLINE WHERE OrderID=?"), {key}).toInt(), 2);
    detail->first();
    EXPECT_EQ(detail->fieldByName(QStringLiteral("OrderID"))->asInteger(), key);
    EXPECT_FALSE(detail->hasPendingChanges());
}

TEST_P(MasterDetailTest, EditingADetailPutsTheMasterIntoEditAndCancelUndoesBoth)
{
    addOrder(QStringLiteral("A"), 2);
    master->open();
    // Editing a detail line is enough to put the whole unit, master included, into msEditing.
    detail->edit();
    detail->fieldByName(QStringLiteral("Item"))->setAsString(QStringLiteral("changed"));
    detail->post();
    EXPECT_EQ(master->masterState(), msEditing);
    EXPECT_EQ(detail->masterState(), msEditing);
    master->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("changed too"));
    addLine(3, QStringLiteral("new"));
    // CancelData drops the master's field change, the edited line and the added line. The datasets
    // then match the database: 2 lines, the first one still "A-1".
    masterManager->CancelData();
    EXPECT_EQ(master->masterState(), msBrowsing);
    EXPECT_EQ(detail->masterState(), msBrowsing);
    EXPECT_TRUE(master->fieldByName(QStringLiteral("Note"))->isNull());
    EXPECT_EQ(detail->recordCount(), 2);
    detail->first();
    EXPECT_EQ(detail->fieldByName(QStringLiteral("Item"))->asString(), QStringLiteral("A-1"));
    EXPECT_FALSE(master->hasPendingChanges() || detail->hasPendingChanges());
    EXPECT_EQ(lines(), 2);
}

TEST_P(MasterDetailTest, AFailingDetailLeavesMasterAndDatabaseUnchanged)
{
    master->open();
    masterManager->InsertData(true);
    master->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("N"));
    addLine(1, QStringLiteral("first"));
    // A second line with the same LineNo makes the unit's save raise EDatabaseError. Everything is
    // undone: no rows are stored, the master is still inserting, its row is still marked inserted
    // and the read-back key is null again.
    addLine(1, QStringLiteral("same line number"));
    EXPECT_THROW(masterManager->UpdateData(), EDatabaseError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERS")).toInt(), 0);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(master->masterState(), msInserting) << "the unit is still being edited";
    EXPECT_EQ(master->updateStatus(), TUpdateStatus::usInserted) << "the master's row is not marked saved";
    EXPECT_TRUE(master->fieldByName(QStringLiteral("OrderID"))->isNull()) << "the key read back was undone";
    // The operator corrects the line and saves again: everything goes in.
    detail->last();
    detail->edit();
    detail->fieldByName(QStringLiteral("LineNo"))->setAsInteger(2);
    detail->post();
    masterManager->UpdateData();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERS")).toInt(), 1);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERLINE l JOIN ORDERS o ON o.OrderID=l.OrderID")).toInt(), 2);
}

TEST_P(MasterDetailTest, DeletingAMasterDeletesItsDetailsInOneTransaction)
{
    addOrder(QStringLiteral("A"), 2);
    addOrder(QStringLiteral("B"), 1);
    master->open();
    // Deletes the current master A (first by Code) together with its 2 lines. B and its 1 line
    // remain, and the detail follows B.
    masterManager->DeleteData();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERS")).toInt(), 1);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(master->recordCount(), 1);
    EXPECT_EQ(detail->recordCount(), 1) << "the details follow the master now current";
}

TEST_P(MasterDetailTest, AFailedMasterDeleteKeepsTheDetails)
{
    addOrder(QStringLiteral("A"), 2);
    master->open();
    // Another session removes the master row: the delete of the master finds nothing.
    exec(QStringLiteral("UPDATE ORDERS SET Code='moved'"));
    exec(QStringLiteral("INSERT INTO ORDERS (Code, Status) VALUES ('other', 1)"));
    exec(QStringLiteral("UPDATE ORDERLINE SET OrderID=(SELECT OrderID FROM ORDERS WHERE Code='moved')"));
    exec(QStringLiteral("DELETE FROM ORDERS WHERE Code='other'"));
    exec(QStringLiteral("UPDATE ORDERS SET OrderID=OrderID+100"));
    exec(QStringLiteral("UPDATE ORDERLINE SET OrderID=OrderID+100"));
    // The failed master delete raises EDatabaseError. The line deletes in the same transaction are
    // rolled back, so both lines remain.
    EXPECT_THROW(masterManager->DeleteData(), EDatabaseError);
    EXPECT_EQ(lines(), 2) << "the details' deletes were rolled back with the master's";
    EXPECT_EQ(master->recordCount(), 1);
}

TEST_P(MasterDetailTest, ADetailViewFollowsTheLinkedFieldWhileTheMasterIsEdited)
{
    const int a = addOrder(QStringLiteral("A"), 2);
    const int b = addOrder(QStringLiteral("B"), 3);
    TVLMADODataset view(sql(), &ordersCatalogue());
    view.setCommandText(QStringLiteral("SELECT * FROM ORDERLINE WHERE (1=1)"));
    view.LinkMode = lmDetailView;
    view.WHEREItems().AddItem(QStringLiteral("OrderID"), QVariant());
    // The view's OrderID item takes its value from the master's Qty field, not from the master's
    // OrderID. Setting Qty to an order's key therefore chooses which lines the view shows.
    view.setDMLink(TVLMDetailLink{true, masterManager.get(), {{QStringLiteral("Qty"), QStringLiteral("OrderID")}}, true});
    master->open();
    exec(QStringLiteral("UPDATE ORDERS SET Qty=?"), {a});
    master->close();
    master->open();
    // Qty was set to A's key in the database, and the master was reopened to read it, so the view
    // shows A's 2 lines.
    EXPECT_EQ(view.recordCount(), 2);
    master->edit();
    master->fieldByName(QStringLiteral("Qty"))->setAsInteger(b);
    // Changing Qty while editing re-reads the view at once (3 lines for B). Changing an unlinked
    // field such as Note does not.
    EXPECT_EQ(view.recordCount(), 3) << "a change of the linked master field refreshes the view";
    master->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("x"));
    EXPECT_EQ(view.recordCount(), 3);
    master->cancel();
}

TEST_P(MasterDetailTest, AMasterLinkedUnderAMasterIsAProgrammingError)
{
    TVLMADODataset other(sql(), &ordersCatalogue());
    other.setCommandText(QStringLiteral("SELECT * FROM ORDERS WHERE (1=1)"));
    // A dataset that has a master manager but keeps lmMaster mode makes the master's InsertData
    // throw logic_error. It is unlinked again before it goes out of scope, because masterManager
    // outlives it.
    other.setMasterManager(masterManager.get()); // LinkMode stays lmMaster
    master->open();
    EXPECT_THROW(masterManager->InsertData(true), std::logic_error);
    other.setMasterManager(nullptr);
}

// One extra field only gives the existing Item column a display label. The other adds a lookup
// field, OrderCode, which looks up the line's OrderID in the master and shows its Code.
TEST_P(MasterDetailTest, ExtraFieldsAddLookupsAndDescribeColumns)
{
    addOrder(QStringLiteral("A"), 1);
    TVLMExtraFields extra;
    ExtraField label;
    label.def = TFieldDef(QStringLiteral("Item"), TFieldType::ftString);
    label.displayLabel = QStringLiteral("รายการ");
    ExtraField code;
    code.def = TFieldDef(QStringLiteral("OrderCode"), TFieldType::ftString);
    code.kind = TFieldKind::fkLookup;
    code.lookupDataSet = master.get();
    code.keyFields = QStringLiteral("OrderID");
    code.lookupKeyFields = QStringLiteral("OrderID");
    code.lookupResultField = QStringLiteral("Code");
    extra.fields = {label, code};
    master->open();
    // Extra fields are picked up when the detail opens, so it is closed first. It is cleared again
    // before `extra`, a local, goes out of scope.
    detail->close();
    detail->ExtraFields = &extra;
    detail->open();
    EXPECT_EQ(detail->fieldByName(QStringLiteral("Item"))->displayName(), QStringLiteral("รายการ"));
    EXPECT_EQ(detail->fieldByName(QStringLiteral("OrderCode"))->asString(), QStringLiteral("A"));
    detail->ExtraFields = nullptr;
    detail->close();
}

// Another desk changed the line this desk edits, and added an order listed
// before the one shown: the unit's save is refused naming the line as the
// window states it, and both datasets show the rows as stored, out of
// editing, each on its record (by key, not by place), their fields as the
// window set them up.
TEST_P(MasterDetailTest, ARefusedUnitShowsTheStoredRowsOnItsRecords)
{
    addOrder(QStringLiteral("A"), 2);
    addOrder(QStringLiteral("B"), 3);
    master->open();
    ASSERT_TRUE(master->locate(QStringLiteral("Code"), {QStringLiteral("B")}));
    // The current records are B and B's third line, which addOrder stored with the Item "B-3".
    detail->setRecNo(3);
    TField *note = master->fieldByName(QStringLiteral("Note"));
    note->setDisplayLabel(QStringLiteral("Remark"));
    note->setReadOnly(true);
    // The fields that name a record, joined with a space, give "3 B-3" in the refusal.
    detail->setRecordNameFields({QStringLiteral("LineNo"), QStringLiteral("Item")});
    kronivo::Database other = testDatabase().openAnother();
    ASSERT_TRUE(other.exec(QStringLiteral("UPDATE ORDERLINE SET Item = 'other' WHERE Item = 'B-3'")));
    // "AA" sorts before "B" by Code, so after a re-read B moves from second to third place. The
    // master must still be on B, found by its key.
    ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO ORDERS (Code, Qty, Status) VALUES ('AA', 1, 1)")));

    detailManager->EditData();
    detail->fieldByName(QStringLiteral("Item"))->setAsString(QStringLiteral("mine"));
    detail->post();
    ASSERT_EQ(master->masterState(), msEditing);
    try {
        masterManager->UpdateData();
        FAIL() << "saved over the other desk's line";
    } catch (const EChangedMeanwhile &e) {
        // The refusal names the line by the values this desk held before the other desk's change.
        EXPECT_EQ(e.record(), QStringLiteral("3 B-3"));
    }
    EXPECT_EQ(master->masterState(), msBrowsing);
    EXPECT_FALSE(master->hasPendingChanges() || detail->hasPendingChanges());
    EXPECT_EQ(master->recordCount(), 3) << "the order added meanwhile shows";
    EXPECT_EQ(master->fieldByName(QStringLiteral("Code"))->asString(), QStringLiteral("B"));
    EXPECT_EQ(detail->recNo(), 3);
    EXPECT_EQ(detail->fieldByName(QStringLiteral("Item"))->asString(), QStringLiteral("other"));
    EXPECT_EQ(master->fieldByName(QStringLiteral("Note")), note) << "the fields the window set up stay";
    EXPECT_EQ(note->displayLabel(), QStringLiteral("Remark"));
    EXPECT_TRUE(note->readOnly());
}

// A save of the note after another desk's change of the quantity keeps both
// (the update merged them), and the master then shows both.
TEST_P(MasterDetailTest, AMergedSaveShowsWhatIsStored)
{
    addOrder(QStringLiteral("A"), 1);
    addOrder(QStringLiteral("B"), 1);
    master->open();
    ASSERT_TRUE(master->locate(QStringLiteral("Code"), {QStringLiteral("B")}));
    kronivo::Database other = testDatabase().openAnother();
    // Another desk changes only Qty. This desk then changes only Note and saves.
    ASSERT_TRUE(other.exec(QStringLiteral("UPDATE ORDERS SET Qty = 9 WHERE Code = 'B'")));
    masterManager->EditData();
    master->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("mine"));
    masterManager->UpdateData();
    // The stored row keeps both changes. The master must then show Qty 9 from the database
    // alongside its own Note, and still be on B.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Note || ':' || CAST(Qty AS VARCHAR(10)) FROM ORDERS WHERE Code = 'B'")).toString(),
              QStringLiteral("mine:9"));
    EXPECT_EQ(master->fieldByName(QStringLiteral("Qty"))->asInteger(), 9);
    EXPECT_EQ(master->fieldByName(QStringLiteral("Note"))->asString(), QStringLiteral("mine"));
    EXPECT_EQ(master->fieldByName(QStringLiteral("Code"))->asString(), QStringLiteral("B"));
}

// Runs every MasterDetailTest once per configured backend.
KRONIVO_INSTANTIATE_BACKENDS(MasterDetailTest);

} // namespace
