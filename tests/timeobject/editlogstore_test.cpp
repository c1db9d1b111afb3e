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
    // Logs a change of the employee's day.
    void logChange(int empId, TDateTime day)
    {
        TVLMEditLogList list = oneChange();
        list.GetItem(0).EmpID = empId;
        list.GetItem(0).LogicalDate = day;
        QString error;
        ASSERT_TRUE(AppendEditLog(db(), list, &error)) << error.toStdString();
    }
    TVLMEditLogList marchOf3()
    {
        TVLMEditLogList log;
        QString error;
        EXPECT_TRUE(LoadEditLog(db(), 3, zu::encodeDate(2024, 3, 1), zu::encodeDate(2024, 3, 31), log, &error))
            << error.toStdString();
        return log;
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

// Deleting a period's log takes the rows of its days as read and nobody
// else's.
TEST_P(EditLogStoreTest, DeletingTakesTheEmployeesRowsOfThePeriodOnly)
{
    for (const TDateTime day : {zu::encodeDate(2024, 3, 1), zu::encodeDateTime(2024, 3, 31, 23, 0)})
        ASSERT_NO_FATAL_FAILURE(logChange(3, day));
    ASSERT_NO_FATAL_FAILURE(logChange(3, zu::encodeDate(2024, 2, 29)));
    ASSERT_NO_FATAL_FAILURE(logChange(3, zu::encodeDate(2024, 4, 1)));
    ASSERT_NO_FATAL_FAILURE(logChange(4, zu::encodeDate(2024, 3, 10)));
    const TVLMEditLogList read = marchOf3();
    ASSERT_EQ(read.Count(), 2);
    QString error;
    ASSERT_EQ(DeleteEditLog(db(), read, nullptr, &error), RowStore::AsRead::Written) << error.toStdString();
    EXPECT_EQ(count("HR_EMPTIMEBILLEDITLOG"), 3);
    TVLMEditLogList left;
    ASSERT_TRUE(LoadEditLog(db(), 3, zu::encodeDate(2024, 2, 1), zu::encodeDate(2024, 4, 30), left, &error));
    EXPECT_EQ(left.Count(), 2) << "the days around the period stay";
}

// The log as a window read it goes, and only that: a change another desk
// logged since stays; once another desk deleted one of the rows read,
// nothing goes and the row is named.
TEST_P(EditLogStoreTest, DeletingTakesTheRowsAsReadAndNothingOnceOneIsGone)
{
    const struct {
        const char *name;
        const char *otherDesk; // what the other desk does after this desk read
        RowStore::AsRead answer;
        int left; // the rows of March afterwards
    } cases[] = {
        {"a change logged meanwhile", "log", RowStore::AsRead::Written, 1},
        {"a row read deleted meanwhile", "delete", RowStore::AsRead::ChangedMeanwhile, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM HR_EMPTIMEBILLEDITLOG")));
        for (const int day : {4, 11})
            ASSERT_NO_FATAL_FAILURE(logChange(3, zu::encodeDate(2024, 3, day)));
        const TVLMEditLogList read = marchOf3();
        ASSERT_EQ(read.Count(), 2);
        if (QLatin1String(c.otherDesk) == QLatin1String("log"))
            ASSERT_NO_FATAL_FAILURE(logChange(3, zu::encodeDate(2024, 3, 20)));
        else
            ASSERT_TRUE(db().query(QStringLiteral("DELETE FROM HR_EMPTIMEBILLEDITLOG WHERE PK_EMPTIMEBILLEDITLOGID = ?"),
                                   {read.GetItem(1).PK})
                            .isActive());
        int gone = -1;
        QString error;
        EXPECT_EQ(DeleteEditLog(db(), read, &gone, &error), c.answer) << error.toStdString();
        const TVLMEditLogList left = marchOf3();
        ASSERT_EQ(left.Count(), c.left);
        if (c.answer == RowStore::AsRead::Written) {
            EXPECT_EQ(zu::datePart(left.GetItem(0).LogicalDate), zu::encodeDate(2024, 3, 20)) << "the other desk's change stays";
        } else {
            EXPECT_EQ(gone, 1) << "the row another desk deleted";
            EXPECT_EQ(left.GetItem(0).PK, read.GetItem(0).PK) << "nothing of this delete went";
        }
    }
}

} // namespace

KRONIVO_INSTANTIATE_BACKENDS(EditLogStoreTest);
