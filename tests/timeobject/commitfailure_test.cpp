// The inserts that read their new key back (INSERT ... RETURNING) outside a
// transaction, when the commit fails: on SQLite the disk under the database
// is full, on PostgreSQL a check deferred to the commit refuses the row.
// Each says it failed, keeps no key and leaves no row; with room again the
// same insert succeeds.
#include "support/refusedcommits.h"
#include "support/testdatabase.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/timelogstore.h"

#include <functional>

using namespace kronivo;

namespace {

const QString kDevice = QStringLiteral("0042");

class CommitFailureTest : public test::BackendTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::FullDisk::install());
        test::BackendTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            createMainSchema();
    }

    int punches()
    {
        QSqlQuery q = db().query("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?", {kDevice});
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// A write of one punch row; *key is the key it reports, 0 when none.
using KeyedInsert = std::function<bool(Database &, int *key, QString *error)>;

const std::vector<std::pair<const char *, KeyedInsert>> &keyedInserts()
{
    static const std::vector<std::pair<const char *, KeyedInsert>> inserts = {
        {"RowInserter",
         [](Database &db, int *key, QString *error) {
             RowInserter insert(db, *mainSchema().table(QStringLiteral("HR_EMPTIMELOG")),
                                {QStringLiteral("EMPDeviceCode"), QStringLiteral("WorkTime"), QStringLiteral("Cancelled")});
             QVariant newKey;
             const bool ok = insert.insert({kDevice, zu::encodeDateTime(2025, 4, 14, 8, 0, 0), 0}, &newKey);
             *key = newKey.toInt();
             *error = insert.errorString();
             return ok;
         }},
        {"RowStore::insert",
         [](Database &db, int *key, QString *error) {
             RowStore store(db);
             MemoryRow row = store.blankRow(QStringLiteral("HR_EMPTIMELOG"));
             row.set(QStringLiteral("EMPDeviceCode"), ColumnType::Text, kDevice);
             row.set(QStringLiteral("WorkTime"), ColumnType::DateTime, zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
             const bool ok = store.insert(QStringLiteral("HR_EMPTIMELOG"), row);
             *key = int(readInteger(row, QStringLiteral("PK_EMPTIMELOGID")));
             *error = store.errorString();
             return ok;
         }},
        {"InsertTimeLog",
         [](Database &db, int *key, QString *error) {
             TVLMTimeLogRecord punch;
             punch.SetEmpDeviceCode(kDevice);
             punch.SetWorkTime(zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
             const bool ok = InsertTimeLog(db, punch, error);
             *key = punch.GetPK();
             return ok;
         }},
    };
    return inserts;
}

TEST_P(CommitFailureTest, AKeyedInsertWhoseCommitFailsIsAFailureAndLeavesNoRow)
{
    for (const auto &[name, insert] : keyedInserts()) {
        SCOPED_TRACE(name);
        int key = 0;
        QString error;
        {
            const test::RefusedCommits refused(testDatabase(), QStringLiteral("HR_EMPTIMELOG"));
            ASSERT_TRUE(refused.error().isEmpty()) << refused.error().toStdString();
            EXPECT_FALSE(insert(db(), &key, &error)) << "reported as stored";
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(key, 0) << "a key of a row that is not there";
        }
        EXPECT_EQ(punches(), 0);

        ASSERT_TRUE(insert(db(), &key, &error)) << error.toStdString();
        EXPECT_GT(key, 0);
        EXPECT_EQ(punches(), 1);
        ASSERT_TRUE(db().exec("DELETE FROM HR_EMPTIMELOG"));
    }
}

KRONIVO_INSTANTIATE_BACKENDS(CommitFailureTest);

} // namespace
