// The edit log written inside a caller's save goes or stays with it.
#include "dataset/writes/savetransaction.h"
#include "support/testdatabase.h"
#include "timeobject/stores/editlogstore.h"
#include "timeobject/stores/rowstore.h"

using namespace kronivo;

namespace {

class EditLogStoreTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            createMainSchema();
    }

    qint64 count(const QString &table)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    static TVLMEditLogList oneChange()
    {
        TVLMEditLogList list;
        TVLMEditLogItem &item = list.Add();
        item.EmpID = 3;
        item.SetFieldname(QStringLiteral("TotalOT"));
        item.Newvalue = 1.5;
        item.EditTime = zu::encodeDateTime(2024, 3, 6, 9, 0);
        item.LogicalDate = zu::encodeDate(2024, 3, 4);
        return list;
    }
};

TEST_P(EditLogStoreTest, FailingOuterSaveLeavesNoLogRows)
{
    {
        SaveTransaction outer(db().sql());
        RowStore store(db());
        MemoryRow type = store.blankRow("HR_EMPLEAVETYPE");
        type.set("LeaveCode", ColumnType::Text, "OP").set("SpecialFlag", ColumnType::Integer, 0);
        ASSERT_TRUE(store.insert("HR_EMPLEAVETYPE", type)) << store.errorString().toStdString();
        TVLMEditLogList list = oneChange();
        QString error;
        ASSERT_TRUE(AppendEditLog(db(), list, &error)) << error.toStdString();
        // A later step of the outer save is refused: it never commits.
        EXPECT_FALSE(db().query(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")).isActive());
    }
    EXPECT_EQ(count("HR_EMPTIMEBILLEDITLOG"), 0);
    EXPECT_EQ(count("HR_EMPLEAVETYPE"), 0); // nor was the caller's work committed early

    // Alone, the call is a transaction of its own again.
    TVLMEditLogList list = oneChange();
    QString error;
    ASSERT_TRUE(AppendEditLog(db(), list, &error)) << error.toStdString();
    EXPECT_GT(list.GetItem(0).PK, 0);
    EXPECT_EQ(count("HR_EMPTIMEBILLEDITLOG"), 1);
}

// Deleting a period's log takes the rows of its days and nobody else's.
TEST_P(EditLogStoreTest, DeletingTakesTheEmployeesRowsOfThePeriodOnly)
{
    const struct {
        int empId;
        TDateTime logicalDate;
        bool goes;
    } rows[] = {
        {3, zu::encodeDate(2024, 3, 1), true},   {3, zu::encodeDateTime(2024, 3, 31, 23, 0), true},
        {3, zu::encodeDate(2024, 2, 29), false}, {3, zu::encodeDate(2024, 4, 1), false},
        {4, zu::encodeDate(2024, 3, 10), false},
    };
    for (const auto &row : rows) {
        TVLMEditLogList list = oneChange();
        list.GetItem(0).EmpID = row.empId;
        list.GetItem(0).LogicalDate = row.logicalDate;
        QString error;
        ASSERT_TRUE(AppendEditLog(db(), list, &error)) << error.toStdString();
    }
    int deleted = -1;
    QString error;
    ASSERT_TRUE(DeleteEditLog(db(), 3, zu::encodeDate(2024, 3, 1), zu::encodeDate(2024, 3, 31), &deleted, &error))
        << error.toStdString();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(count("HR_EMPTIMEBILLEDITLOG"), 3);
    TVLMEditLogList left;
    ASSERT_TRUE(LoadEditLog(db(), 3, zu::encodeDate(2024, 2, 1), zu::encodeDate(2024, 4, 30), left, &error));
    EXPECT_EQ(left.Count(), 2) << "the days around the period stay";
}

} // namespace

KRONIVO_INSTANTIATE_BACKENDS(EditLogStoreTest);
