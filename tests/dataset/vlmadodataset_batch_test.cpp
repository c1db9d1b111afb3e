// The batch apply: inserts read their keys back, updates write only what
// changed (NULL included, also for a joined query), deletes go by key, and
// a failure leaves the database and the buffer as they were.
#include "datasetfixture.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/writes/savetransaction.h"

#include <QtCore/QSet>

#include <limits>

using namespace kronivo::test;

namespace {

// Runs once for each backend through KRONIVO_INSTANTIATE_BACKENDS at the end; addOrder, scalar,
// exec, sql and ordersCatalogue come from DatasetTest.
class AdoBatchTest : public DatasetTest {
protected:
    // The default query orders by Code, so positions follow Code: after addOrder("A") and
    // addOrder("B"), first() is A and next() is B.
    std::unique_ptr<TVLMADODataset> orders(const QString &text = QStringLiteral("SELECT * FROM ORDERS WHERE (1=1) ORDER BY Code"))
    {
        auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        ds->setCommandText(text);
        ds->setUpdateTable(QStringLiteral("ORDERS"));
        ds->open();
        return ds;
    }
    // The condition is pasted into the SQL text, so callers pass literal conditions only.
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
    // C is appended with no OrderID; only after applyBatch does it carry the key the database gave
    // it.
    ds->append();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("C"));
    ds->fieldByName(QStringLiteral("OrderDate"))->setAsDateTime(zu::encodeDateTime(2026, 4, 2, 17, 45, 30, 250));
    ds->post();
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("OrderID"))->isNull()) << "no key before the apply";
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Status"))->asInteger(), 1) << "the column default";
    // first() is A, which gets a new Note; next() moves to B, which is marked for deletion.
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
    // Closing and reopening reads the row from the database instead of the buffer, so the date is
    // checked as it was stored.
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
    // Code comes from the joined ORDERS table; with ORDERLINE as the update table, only ORDERLINE
    // columns may be written.
    ds->setCommandText(QStringLiteral("SELECT l.*, o.Code FROM ORDERLINE l JOIN ORDERS o ON o.OrderID = l.OrderID WHERE (1=1)"));
    ds->setUpdateTable(QStringLiteral("ORDERLINE"));
    ds->open();
    // Relies on exactly one ORDERLINE row for the order added above.
    ASSERT_EQ(ds->recordCount(), 1);
    ds->edit();
    // Clearing Amount must write NULL over 7.5, while the Code edit must stay out of ORDERS.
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
    // The appended row repeats A's Code, so the insert fails and must also undo the update of A in
    // the same batch.
    ds->append();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("A")); // unique index
    ds->post();
    EXPECT_THROW(ds->applyBatch(), EDatabaseError);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Note FROM ORDERS")).isNull());
    EXPECT_TRUE(ds->hasPendingChanges());
    // The update of A is still pending after the failure and is written once the insert is fixed.
    ds->first();
    EXPECT_EQ(ds->updateStatus(), TUpdateStatus::usModified) << "the row is still unsaved";
    ds->last();
    // last() is the appended row; recoding it to B lets the second apply write both changes.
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
    // The row is deleted behind the dataset's back, so the update of it reaches no row and
    // applyBatch must throw.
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
    // The padded field name " Qty " is accepted; with RowOrderAuto, appends get numbers in Qty.
    ds->setRowOrderField(QStringLiteral(" Qty "));
    ds->RowOrderAuto = true;
    ds->open();
    for (const char *code : {"A", "B", "C"}) {
        ds->append();
        ds->fieldByName(QStringLiteral("Code"))->setAsString(QString::fromLatin1(code));
        ds->post();
    }
    // Record 2 is B; after it goes, D must get 4 and not the 3 that two remaining rows plus one
    // would give.
    ds->setRecNo(2);
    ds->deleteRecord();
    ds->append();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("D"));
    ds->post();
    ds->first();
    // Editing A must leave its number at 1.
    ds->edit();
    ds->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("editing keeps the number"));
    ds->post();
    ds->applyBatch();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Qty) FROM ORDERS")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM ORDERS WHERE Code='A'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM ORDERS WHERE Code='D'")).toInt(), 4);
}

TEST_P(AdoBatchTest, ADatasetGoneBeforeTheOuterSaveEndsIsNotCalledBack)
{
    // The outer save is opened first, so the dataset's applyBatch joins it instead of committing
    // by itself.
    kronivo::SaveTransaction outer(sql());
    {
        auto ds = orders();
        ds->append();
        ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("T"));
        ds->post();
        ds->applyBatch(); // joins the outer save, then goes away before it ends
    }
    // The dataset is already destroyed, so the commit must not call into it; the row counts only
    // once the outer save commits.
    outer.commit(); // must not call back into the destroyed dataset
    EXPECT_EQ(count(QStringLiteral("Code='T'")), 1);
}

// Texts a batch of many rows of one shape must carry whole (PostgreSQL
// writes such a run as one statement over column arrays).
const QStringList kAwkwardNotes = {QStringLiteral("say \"hi\", {x} \\ back"),
                                   QStringLiteral("NULL"),
                                   QStringLiteral(""),
                                   QStringLiteral("ลาป่วย ครึ่งวัน"),
                                   QStringLiteral("O'Brien; --"),
                                   QStringLiteral("{\"a\",NULL}")};

TEST_P(AdoBatchTest, ManyRowsOfOneShapeWriteAsOneRowEachWould)
{
    // Six stored rows E1 to E6, to be edited or deleted next to the inserts.
    for (int i = 1; i <= 6; ++i)
        addOrder(QStringLiteral("E%1").arg(i));
    auto ds = orders();
    const TDateTime when = zu::encodeDateTime(2026, 4, 2, 17, 45, 30, 250);
    for (int i = 0; i < kAwkwardNotes.size(); ++i) {
        ds->append();
        ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("N%1").arg(i + 1));
        ds->fieldByName(QStringLiteral("Note"))->setAsString(kAwkwardNotes[i]);
        // Each N row's date is when plus its index, so N3 (index 2) must read back as when + 2.
        ds->fieldByName(QStringLiteral("OrderDate"))->setAsDateTime(when + i);
        // Even indexes get Qty 0, -2 and -4 and odd ones NULL, so one column of the run mixes
        // values and NULLs.
        if (i % 2 == 0)
            ds->fieldByName(QStringLiteral("Qty"))->setAsInteger(-i);
        else
            ds->fieldByName(QStringLiteral("Qty"))->clear();
        ds->post();
    }
    // E1..E4 edited in the same columns (one set), E5 and E6 deleted (another).
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QStringLiteral("E%1").arg(i)}));
        ds->edit();
        // E4 clears Note instead of setting it, so one row of the same edit set writes NULL.
        if (i == 4)
            ds->fieldByName(QStringLiteral("Note"))->clear();
        else
            ds->fieldByName(QStringLiteral("Note"))->setAsString(kAwkwardNotes[i]);
        ds->fieldByName(QStringLiteral("Qty"))->setAsInteger(100 + i);
        ds->post();
    }
    for (int i = 5; i <= 6; ++i) {
        ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QStringLiteral("E%1").arg(i)}));
        ds->deleteRecord();
    }
    ds->applyBatch();
    EXPECT_FALSE(ds->hasPendingChanges());
    // 6 stored plus 6 inserted minus the 2 deleted gives 10.
    EXPECT_EQ(count(), 10);
    EXPECT_EQ(count(QStringLiteral("Code IN ('E5', 'E6')")), 0);
    for (int i = 0; i < kAwkwardNotes.size(); ++i) {
        const QString code = QStringLiteral("N%1").arg(i + 1);
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {code}));
        const int key = ds->fieldByName(QStringLiteral("OrderID"))->asInteger();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Code FROM ORDERS WHERE OrderID=?"), {key}).toString(), code)
            << "each inserted row reads its own key back";
        EXPECT_EQ(scalar(QStringLiteral("SELECT Note FROM ORDERS WHERE OrderID=?"), {key}).toString(), kAwkwardNotes[i]);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM ORDERS WHERE OrderID=?"), {key}).toInt(), 1) << "the column default";
        const QVariant qty = scalar(QStringLiteral("SELECT Qty FROM ORDERS WHERE OrderID=?"), {key});
        // Qty must be NULL exactly for the odd indexes left empty above.
        EXPECT_EQ(qty.isNull(), i % 2 == 1);
    }
    for (int i = 1; i <= 4; ++i) {
        const QVariant note = scalar(QStringLiteral("SELECT Note FROM ORDERS WHERE Code=?"), {QStringLiteral("E%1").arg(i)});
        if (i == 4)
            EXPECT_TRUE(note.isNull());
        else
            EXPECT_EQ(note.toString(), kAwkwardNotes[i]);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM ORDERS WHERE Code=?"), {QStringLiteral("E%1").arg(i)}).toInt(), 100 + i);
    }
    ds->close();
    ds->open();
    ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QStringLiteral("N3")}));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("OrderDate"))->asDateTime(), when + 2);
}

// A row refused within a run of rows of one shape: nothing of the batch is
// written and every row is still pending; a vanished row among edits of one
// shape is found, not passed over.
TEST_P(AdoBatchTest, ARefusedRowInARunLeavesDatabaseAndBufferAsTheyWere)
{
    // A, B and C are stored; each is edited and then four rows are appended.
    for (const char *code : {"A", "B", "C"})
        addOrder(QString::fromLatin1(code));
    auto ds = orders();
    for (const char *code : {"A", "B", "C"}) {
        ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QString::fromLatin1(code)}));
        ds->edit();
        ds->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("edited"));
        ds->post();
    }
    // The third append repeats A's Code, so it fails in the middle of the run of inserts.
    for (const char *code : {"X", "Y", "A", "Z"}) { // "A" breaks the unique index
        ds->append();
        ds->fieldByName(QStringLiteral("Code"))->setAsString(QString::fromLatin1(code));
        ds->post();
    }
    EXPECT_THROW(ds->applyBatch(), EDatabaseError);
    // Nothing of the batch is written: the 3 stored rows have no Note and no insert went in.
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(count(QStringLiteral("Note IS NOT NULL")), 0);
    EXPECT_TRUE(ds->hasPendingChanges());
    ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QStringLiteral("X")}));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("OrderID"))->isNull()) << "no key kept from a rolled-back insert";

    // last() is Z and prior() is the appended A, as the assertion checks before it is recoded to
    // W.
    ds->last();
    ds->prior();
    ASSERT_EQ(ds->fieldByName(QStringLiteral("Code"))->asString(), QStringLiteral("A"));
    ds->edit();
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("W"));
    ds->post();
    // B is deleted behind the dataset's back, so this time the edit of B finds no row.
    exec(QStringLiteral("DELETE FROM ORDERS WHERE Code='B'"));
    EXPECT_THROW(ds->applyBatch(), EChangedMeanwhile) << "the edit of B finds no row";
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(QStringLiteral("Note IS NOT NULL")), 0);
    // After this refusal nothing is pending and the buffer shows only what is stored: A and C.
    EXPECT_FALSE(ds->hasPendingChanges()) << "another desk's delete refused the save: the rows are shown as stored";
    EXPECT_EQ(ds->recordCount(), 2);
}

// A large run of inserts (PostgreSQL copies it, keys drawn beforehand):
// what COPY's text format reserves, NULLs, integer extremes and times with
// milliseconds read back as written, and every row has its own key.
const QStringList kCopyTexts = {QStringLiteral("tab\there"), QStringLiteral("two\nlines\r\n"), QStringLiteral("\\N"),
                                QStringLiteral("\\."),       QStringLiteral("back\\slash\\"),  QStringLiteral("NULL"),
                                QStringLiteral(""),          QStringLiteral("ลาป่วย\tครึ่งวัน"),   QStringLiteral("O'Brien; --")};
// 700 inserts make a large run of one shape.
constexpr int kCopyRows = 700;

// Zero padded to four digits (7 gives "C0007"), so ordering by Code reads the rows back in index
// order.
QString copyCode(int i)
{
    return QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Indexes 0 to 4 give INT_MIN, INT_MAX, 0, -1 and NULL; after them every multiple of 5 is NULL and
// the rest are i*7-2000 (6 gives -1958, 699 gives 2893).
QVariant copyQty(int i)
{
    const QVariantList values = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, -1, QVariant()};
    return i < int(values.size()) ? values[i] : i % 5 == 0 ? QVariant() : QVariant(i * 7 - 2000);
}

TDateTime copyDate(int i)
{
    // Each step adds 1/24 plus 1/zu::kMsPerDay, so the values carry fractions that the read-back
    // compares after snapping.
    return zu::encodeDateTime(2026, 1, 1, 0, 0, 0, 0) + i * (1.0 / 24 + 1.0 / zu::kMsPerDay);
}

// NULLs fall on different rows in each column: Note is left empty when i%7 is 3 and the date when
// i%11 is 4, so row 3 lacks a Note and row 4 lacks both the date and Qty.
void appendCopyRows(TVLMADODataset &ds, int from, int to)
{
    for (int i = from; i < to; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("Code"))->setAsString(copyCode(i));
        if (i % 7 != 3)
            ds.fieldByName(QStringLiteral("Note"))->setAsString(kCopyTexts[i % kCopyTexts.size()]);
        if (i % 11 != 4)
            ds.fieldByName(QStringLiteral("OrderDate"))->setAsDateTime(copyDate(i));
        if (!copyQty(i).isNull())
            ds.fieldByName(QStringLiteral("Qty"))->setAsInteger(copyQty(i).toInt());
        ds.post();
    }
}

TEST_P(AdoBatchTest, ALargeRunOfInsertsWritesWhatRowByRowWould)
{
    auto ds = orders();
    appendCopyRows(*ds, 0, kCopyRows);
    ds->applyBatch();
    EXPECT_FALSE(ds->hasPendingChanges());
    EXPECT_EQ(count(), kCopyRows);
    // Gathered from the buffer after the apply; 700 distinct entries mean no two rows share a key.
    QSet<int> keys;
    for (ds->first(); !ds->eof(); ds->next())
        keys.insert(ds->fieldByName(QStringLiteral("OrderID"))->asInteger());
    ds->last();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Code FROM ORDERS WHERE OrderID=?"),
                     {ds->fieldByName(QStringLiteral("OrderID"))->asInteger()})
                  .toString(),
              copyCode(kCopyRows - 1))
        << "each row knows its own key";
    EXPECT_EQ(keys.size(), kCopyRows);

    // A fresh dataset reads the rows back from the database in Code order, which matches index
    // order.
    auto read = orders();
    ASSERT_EQ(read->recordCount(), kCopyRows);
    int i = 0;
    for (read->first(); !read->eof(); read->next(), ++i) {
        SCOPED_TRACE(copyCode(i).toStdString());
        ASSERT_EQ(read->fieldByName(QStringLiteral("Code"))->asString(), copyCode(i));
        EXPECT_TRUE(keys.contains(read->fieldByName(QStringLiteral("OrderID"))->asInteger()));
        const TField *note = read->fieldByName(QStringLiteral("Note"));
        EXPECT_EQ(note->isNull(), i % 7 == 3);
        if (!note->isNull()) {
            EXPECT_EQ(note->asString(), kCopyTexts[i % kCopyTexts.size()]);
        }
        const TField *date = read->fieldByName(QStringLiteral("OrderDate"));
        EXPECT_EQ(date->isNull(), i % 11 == 4);
        if (!date->isNull()) {
            // The expected date is snapped to the millisecond before comparing, as the read-back
            // value is.
            EXPECT_EQ(date->asDateTime(), zu::snapToMillisecond(copyDate(i)));
        }
        const TField *qty = read->fieldByName(QStringLiteral("Qty"));
        EXPECT_EQ(qty->isNull(), copyQty(i).isNull());
        if (!qty->isNull()) {
            EXPECT_EQ(qty->asInteger(), copyQty(i).toInt());
        }
        EXPECT_EQ(read->fieldByName(QStringLiteral("Status"))->asInteger(), 1) << "the column default";
    }
}

// A refused row in a large run, and a refusal after a large run went in:
// nothing is written, every row is still pending and no row keeps a key
// drawn for it; the same connection then saves the corrected rows.
TEST_P(AdoBatchTest, ARefusedLargeRunLeavesDatabaseAndBufferAsTheyWere)
{
    // A's key, reused below to make the second run collide.
    const int taken = addOrder(QStringLiteral("A"));
    auto ds = orders();
    appendCopyRows(*ds, 0, kCopyRows);
    ds->last();
    ds->edit();
    // Recoding the last of the 700 to A makes the run fail on the unique index after the rows
    // before it.
    ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("A")); // breaks the unique index
    ds->post();
    EXPECT_THROW(ds->applyBatch(), EDatabaseError);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(ds->hasPendingChanges());
    ds->last();
    ds->edit();
    // Restores C0699, so the first run is valid again.
    ds->fieldByName(QStringLiteral("Code"))->setAsString(copyCode(kCopyRows - 1));
    ds->post();

    // A second run with keys of its own, the last of them taken.
    ds->fieldByName(QStringLiteral("OrderID"))->setReadOnly(false);
    for (int i = 0; i < kCopyRows; ++i) {
        ds->append();
        // The second run gets keys 100000 to 100698, and its last row gets A's key.
        ds->fieldByName(QStringLiteral("OrderID"))->setAsInteger(i + 1 == kCopyRows ? taken : 100000 + i);
        ds->fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("K%1").arg(i));
        ds->post();
    }
    EXPECT_THROW(ds->applyBatch(), EDatabaseError);
    // The first run, now valid, went in before the second failed, and the whole batch was rolled
    // back.
    EXPECT_EQ(count(), 1) << "the first run went in and was rolled back";
    EXPECT_TRUE(ds->hasPendingChanges());
    ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {copyCode(0)}));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("OrderID"))->isNull()) << "no key kept from a rolled-back run";

    ds->last();
    ds->edit();
    // 100000 + 700 = 100700 is free, so every row can now be written.
    ds->fieldByName(QStringLiteral("OrderID"))->setAsInteger(100000 + kCopyRows);
    ds->post();
    ds->applyBatch();
    // A plus two runs of 700 rows gives 1401.
    EXPECT_EQ(count(), 1 + 2 * kCopyRows);
    // BETWEEN includes both ends, so 100000 to 100698 and 100700 make up the 700 K rows.
    EXPECT_EQ(count(QStringLiteral("OrderID BETWEEN 100000 AND 100700 AND Code LIKE 'K%'")), kCopyRows);
    ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {copyCode(0)}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Code FROM ORDERS WHERE OrderID=?"),
                     {ds->fieldByName(QStringLiteral("OrderID"))->asInteger()})
                  .toString(),
              copyCode(0));
}

// Creates one instance of each AdoBatchTest test for every backend.
KRONIVO_INSTANTIATE_BACKENDS(AdoBatchTest);

} // namespace
