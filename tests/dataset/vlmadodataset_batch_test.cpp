// The batch apply: inserts read their keys back, updates write only what
// changed (NULL included, also for a joined query), deletes go by key, and
// a failure leaves the database and the buffer as they were.
#include "datasetfixture.h"

#include "dataset/databaseerror.h"
#include "dataset/vlmadodataset.h"

using namespace kronivo::test;

namespace {

class AdoBatchTest : public DatasetTest {
protected:
    std::unique_ptr<TVLMADODataset> orders(const QString &text = QStringLiteral("SELECT * FROM ORDERS WHERE (1=1) ORDER BY Code"))
    {
        auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        ds->setCommandText(text);
        ds->setUpdateTable(QStringLiteral("ORDERS"));
        ds->open();
        return ds;
    }
    int count(const QString &where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERS WHERE ") + where).toInt();
    }
};

TEST_P(AdoBatchTest, AppliesInsertsUpdatesAndDeletesAndReadsKeysBack)
{
    addOrder(QStringLiteral("A"));
    addOrder(QStringLiteral("B"));
    auto ds = orders();
    ds->append();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("C"));
    ds->fieldByName(QStringLiteral("OrderDate"))->setAsDateTime(zu::encodeDateTime(2026, 4, 2, 17, 45, 30, 250));
    ds->post();
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("OrderID"))->isNull()) << "no key before the apply";
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Status"))->asInteger(), 1) << "the column default";
    ds->first();
    ds->edit();
    ds->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("changed"));
    ds->post();
    ds->next();
    ds->deleteRecord();
    EXPECT_EQ(count(), 2) << "nothing written before the apply";
    ds->applyBatch();
    EXPECT_FALSE(ds->hasPendingChanges());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(QStringLiteral("Code='B'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Note FROM ORDERS WHERE Code='A'")).toString(), QStringLiteral("changed"));
    ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QStringLiteral("C")}));
    const int key = ds->fieldByName(QStringLiteral("OrderID"))->asInteger();
    EXPECT_GT(key, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Code FROM ORDERS WHERE OrderID=?"), {key}).toString(), QStringLiteral("C"));
    ds->close();
    ds->open();
    ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QStringLiteral("C")}));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("OrderDate"))->asDateTime(), zu::encodeDateTime(2026, 4, 2, 17, 45, 30, 250))
        << "dates travel in the storage form, never as locale text";
}

TEST_P(AdoBatchTest, JoinedRowsPostToTheUpdateTableAndCanClearAField)
{
    const int id = addOrder(QStringLiteral("A"), 1);
    exec(QStringLiteral("UPDATE ORDERLINE SET Amount = 7.5"));
    auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
    ds->setCommandText(QStringLiteral("SELECT l.*, o.Code FROM ORDERLINE l JOIN ORDERS o ON o.OrderID = l.OrderID WHERE (1=1)"));
    ds->setUpdateTable(QStringLiteral("ORDERLINE"));
    ds->open();
    ASSERT_EQ(ds->recordCount(), 1);
    ds->edit();
    ds->fieldByName(QStringLiteral("Amount"))->clear();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("not written"));
    ds->post();
    ds->applyBatch();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Amount FROM ORDERLINE")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Code FROM ORDERS WHERE OrderID=?"), {id}).toString(), QStringLiteral("A"));
}

TEST_P(AdoBatchTest, AFailingRowLeavesDatabaseAndBufferAsTheyWere)
{
    addOrder(QStringLiteral("A"));
    auto ds = orders();
    ds->edit();
    ds->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("first"));
    ds->post();
    ds->append();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("A")); // unique index
    ds->post();
    EXPECT_THROW(ds->applyBatch(), EDatabaseError);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Note FROM ORDERS")).isNull());
    EXPECT_TRUE(ds->hasPendingChanges());
    ds->first();
    EXPECT_EQ(ds->updateStatus(), TUpdateStatus::usModified) << "the row is still unsaved";
    ds->last();
    ds->edit();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("B"));
    ds->post();
    ds->applyBatch();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Note FROM ORDERS WHERE Code='A'")).toString(), QStringLiteral("first"));
}

TEST_P(AdoBatchTest, AChangedRowThatVanishedIsAnError)
{
    const int id = addOrder(QStringLiteral("A"));
    auto ds = orders();
    exec(QStringLiteral("DELETE FROM ORDERS WHERE OrderID=?"), {id});
    ds->edit();
    ds->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("x"));
    ds->post();
    EXPECT_THROW(ds->applyBatch(), EDatabaseError);
}

TEST_P(AdoBatchTest, RowOrderNumbersStayUniqueAfterDeletes)
{
    auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
    ds->setCommandText(QStringLiteral("SELECT * FROM ORDERS WHERE (1=1) ORDER BY Qty"));
    ds->setUpdateTable(QStringLiteral("ORDERS"));
    ds->setRowOrderField(QStringLiteral(" Qty "));
    ds->RowOrderAuto = true;
    ds->open();
    for (const char *code : {"A", "B", "C"}) {
        ds->append();
        ds->fieldByName(QStringLiteral("Code"))->setAsString(QString::fromLatin1(code));
        ds->post();
    }
    ds->setRecNo(2);
    ds->deleteRecord();
    ds->append();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("D"));
    ds->post();
    ds->first();
    ds->edit();
    ds->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("editing keeps the number"));
    ds->post();
    ds->applyBatch();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Qty) FROM ORDERS")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM ORDERS WHERE Code='A'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM ORDERS WHERE Code='D'")).toInt(), 4);
}

KRONIVO_INSTANTIATE_BACKENDS(AdoBatchTest);

} // namespace
