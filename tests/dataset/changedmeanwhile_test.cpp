// Two desks on one database: this desk's dataset reads the orders, the
// other desk writes on a connection of its own, then this desk saves. A row
// is written only while it holds what this desk read of it: the columns an
// update changes, every column a delete removes. A row another desk changed
// meanwhile refuses the whole save, names the record, and the dataset then
// shows the rows as stored, nothing left pending.
#include "datasetfixture.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"

using namespace kronivo::test;

namespace {

// An edit of this desk: a field of the order with that code set (a null
// value clears it), or the order deleted when no field is named.
struct Edit {
    const char *code;
    const char *field;
    QVariant value;
};

struct MeanwhileCase {
    const char *name;
    const char *otherDesk;   // what the other desk stores after this desk read
    std::vector<Edit> edits; // this desk's edits, then its save
    const char *refused;     // the record the refusal names; "" when saved
    const char *stored;      // the orders afterwards, "Code:Note:Qty" by code
};

const QVariant kNull;

const MeanwhileCase kCases[] = {
    {"a column this desk changes, changed meanwhile",
     "UPDATE ORDERS SET Note='other' WHERE Code='B'",
     {{"A", "Qty", 10}, {"B", "Note", "mine"}},
     "B",
     "A::1|B:other:2|C:c:3"},
    {"another column changed meanwhile",
     "UPDATE ORDERS SET Qty=20 WHERE Code='B'",
     {{"B", "Note", "mine"}},
     "",
     "A::1|B:mine:20|C:c:3"},
    {"the row deleted meanwhile", "DELETE FROM ORDERS WHERE Code='B'", {{"B", "Note", "mine"}}, "B", "A::1|C:c:3"},
    {"NULL as read, set meanwhile",
     "UPDATE ORDERS SET Note='other' WHERE Code='A'",
     {{"A", "Note", "mine"}},
     "A",
     "A:other:1|B:b:2|C:c:3"},
    {"NULL as read and still NULL",
     "UPDATE ORDERS SET Qty=5 WHERE Code='A'",
     {{"A", "Note", "mine"}},
     "",
     "A:mine:5|B:b:2|C:c:3"},
    {"cleared here, changed meanwhile",
     "UPDATE ORDERS SET Note='other' WHERE Code='B'",
     {{"B", "Note", kNull}},
     "B",
     "A::1|B:other:2|C:c:3"},
    {"a date as read in another storage form, unchanged",
     "UPDATE ORDERS SET Qty=5 WHERE Code='C'",
     {{"C", "OrderDate", zu::encodeDateTime(2026, 5, 1, 9, 0, 0, 0)}, {"C", "Note", "mine"}},
     "",
     "A::1|B:b:2|C:mine:5"},
    {"deleted here, changed meanwhile",
     "UPDATE ORDERS SET Qty=20 WHERE Code='C'",
     {{"C", nullptr, {}}},
     "C",
     "A::1|B:b:2|C:c:20"},
    {"rows of one shape, the last changed meanwhile",
     "UPDATE ORDERS SET Note='other' WHERE Code='C'",
     {{"A", "Note", "x"}, {"B", "Note", "y"}, {"C", "Note", "z"}},
     "C",
     "A::1|B:b:2|C:other:3"},
    {"rows deleted together, one changed meanwhile",
     "UPDATE ORDERS SET Qty=20 WHERE Code='B'",
     {{"A", nullptr, {}}, {"B", nullptr, {}}},
     "B",
     "A::1|B:b:20|C:c:3"},
    {"rows deleted together, none changed",
     "UPDATE ORDERS SET Qty=7 WHERE Code='X'",
     {{"A", nullptr, {}}, {"B", nullptr, {}}},
     "",
     "C:c:3"},
};

class ChangedMeanwhile : public DatasetTest {
protected:
    void SetUp() override
    {
        DatasetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seed();
        other = testDatabase().openAnother();
        ASSERT_TRUE(other.isOpen()) << other.errorString().toStdString();
    }

    void seed()
    {
        exec(QStringLiteral("DELETE FROM ORDERLINE"));
        exec(QStringLiteral("DELETE FROM ORDERS"));
        // C's date is stored as text without milliseconds, as a hand or an
        // older tool may store it: what this desk reads of it still matches.
        const char *const seed[] = {
            "INSERT INTO ORDERS (Code, Note, OrderDate, Qty, Status) VALUES ('A', NULL, '2026-03-01 08:30:00.125', 1, 1)",
            "INSERT INTO ORDERS (Code, Note, OrderDate, Qty, Status) VALUES ('B', 'b', '2026-03-02 23:59:59.999', 2, 1)",
            "INSERT INTO ORDERS (Code, Note, OrderDate, Qty, Status) VALUES ('C', 'c', '2026-03-03 07:15:00', 3, 1)",
        };
        for (const char *statement : seed)
            exec(QString::fromLatin1(statement));
    }

    std::unique_ptr<TVLMADODataset> read(const QString &table, const QString &order)
    {
        auto ds = std::make_unique<TVLMADODataset>(sql(), &ordersCatalogue());
        ds->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE (1=1) ORDER BY %2").arg(table, order));
        ds->setUpdateTable(table);
        ds->open();
        return ds;
    }
    void otherDeskStores(const QString &statement)
    {
        ASSERT_TRUE(other.exec(statement)) << statement.toStdString() << ": " << other.errorString().toStdString();
    }
    // The orders as "Code:Note:Qty" by code, stored or as a dataset shows them.
    QString stored()
    {
        QStringList rows;
        QSqlQuery q = db().query(QStringLiteral("SELECT Code, Note, Qty FROM ORDERS ORDER BY Code"));
        while (q.next())
            rows << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return rows.join(u'|');
    }
    static QString shown(TVLMADODataset &ds)
    {
        QStringList rows;
        for (int row = 0; row < ds.recordCount(); ++row)
            rows << QStringLiteral("%1:%2:%3")
                        .arg(ds.valueAt(row, ds.fieldByName(QStringLiteral("Code"))->index()).toString(),
                             ds.valueAt(row, ds.fieldByName(QStringLiteral("Note"))->index()).toString(),
                             ds.valueAt(row, ds.fieldByName(QStringLiteral("Qty"))->index()).toString());
        return rows.join(u'|');
    }

    kronivo::Database other;
};

TEST_P(ChangedMeanwhile, ASaveWritesOnlyRowsAsReadAndOtherwiseNothing)
{
    for (const MeanwhileCase &c : kCases) {
        SCOPED_TRACE(c.name);
        seed();
        auto ds = read(QStringLiteral("ORDERS"), QStringLiteral("Code"));
        ASSERT_NO_FATAL_FAILURE(otherDeskStores(QString::fromLatin1(c.otherDesk)));
        for (const Edit &edit : c.edits) {
            ASSERT_TRUE(ds->locate(QStringLiteral("Code"), {QString::fromLatin1(edit.code)}));
            if (!edit.field) {
                ds->deleteRecord();
                continue;
            }
            ds->edit();
            TField *field = ds->fieldByName(QString::fromLatin1(edit.field));
            if (edit.value.isNull())
                field->clear();
            else
                field->setValue(edit.value);
            ds->post();
        }
        const QString at = ds->isEmpty() ? QString() : ds->fieldByName(QStringLiteral("Code"))->asString();
        const QString refused = QString::fromLatin1(c.refused);
        try {
            ds->applyBatch();
            EXPECT_TRUE(refused.isEmpty()) << "saved, though another desk changed " << c.refused;
        } catch (const EChangedMeanwhile &e) {
            EXPECT_EQ(e.record().toStdString(), c.refused);
            EXPECT_EQ(e.table().toStdString(), "ORDERS");
            EXPECT_TRUE(e.message().contains(refused)) << e.message().toStdString();
        }
        EXPECT_EQ(stored().toStdString(), c.stored);
        EXPECT_FALSE(ds->hasPendingChanges());
        if (refused.isEmpty())
            continue;
        EXPECT_EQ(shown(*ds).toStdString(), stored().toStdString()) << "the dataset shows the rows as stored";
        if (stored().contains(at + u':')) {
            EXPECT_EQ(ds->fieldByName(QStringLiteral("Code"))->asString().toStdString(), at.toStdString())
                << "on the record it was on";
        }
    }
}

// Amounts that have no short decimal form, and dates to the millisecond,
// compare equal as stored when unchanged: one row, rows of one shape, and
// a delete that compares every column.
TEST_P(ChangedMeanwhile, UnchangedAmountsAndTimesCompareEqualAsStored)
{
    const int order = addOrder(QStringLiteral("L"));
    const double amounts[] = {0.1 + 0.2, 1.0 / 3.0, 1e-7 * 3.0, 123456.789012345};
    for (int i = 0; i < 4; ++i)
        exec(QStringLiteral("INSERT INTO ORDERLINE (OrderID, LineNo, Item, Amount) VALUES (?, ?, ?, ?)"),
             {order, i + 1, QStringLiteral("i%1").arg(i), amounts[i]});
    auto lines = read(QStringLiteral("ORDERLINE"), QStringLiteral("LineNo"));
    auto orders = read(QStringLiteral("ORDERS"), QStringLiteral("Code"));
    ASSERT_NO_FATAL_FAILURE(otherDeskStores(QStringLiteral("UPDATE ORDERLINE SET Item='other'")));
    const auto setAmount = [&](int line, double amount) {
        ASSERT_TRUE(lines->locate(QStringLiteral("LineNo"), {line}));
        lines->edit();
        lines->fieldByName(QStringLiteral("Amount"))->setAsFloat(amount);
        lines->post();
    };
    // The second round compares what the first wrote, without reading again.
    for (const double divisor : {7.0, 1.0}) {
        for (int line = 1; line <= 3; ++line)
            ASSERT_NO_FATAL_FAILURE(setAmount(line, line / divisor));
        lines->applyBatch();
        ASSERT_NO_FATAL_FAILURE(setAmount(4, 4 / divisor));
        lines->applyBatch();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Amount) FROM ORDERLINE")).toDouble(), 10.0);

    exec(QStringLiteral("UPDATE ORDERLINE SET Amount=? WHERE LineNo=1"), {amounts[0]});
    lines = read(QStringLiteral("ORDERLINE"), QStringLiteral("LineNo"));
    lines->deleteRecord();
    lines->applyBatch();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERLINE")).toInt(), 3) << "the delete compared every column";

    for (const char *code : {"A", "B", "L"}) {
        ASSERT_TRUE(orders->locate(QStringLiteral("Code"), {QString::fromLatin1(code)}));
        orders->edit();
        orders->fieldByName(QStringLiteral("OrderDate"))->setAsDateTime(zu::encodeDateTime(2026, 6, 1, 12, 0, 0, 1));
        orders->post();
    }
    orders->applyBatch();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDERS WHERE OrderDate=?"), {QStringLiteral("2026-06-01 12:00:00.001")})
                  .toInt(),
              3);
}

KRONIVO_INSTANTIATE_BACKENDS(ChangedMeanwhile);

} // namespace
