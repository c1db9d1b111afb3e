// Replication tasks: one row per host of every branch of the employee, the
// change kinds and their job types, the changes one save collects, and a
// database without the branch tables (nothing written, nothing raised, the
// save's transaction still usable).
#include "fingerdesk/dbsynctaskmanager.h"

#include "support/testdatabase.h"

#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace kronivo;

// Tests the writer of replication tasks against each backend, with the main schema created fresh
// for every test. mapEmployee fills VLM_BRANCH, VLM_EMP_BRANCH_MAP and VLM_DBSYNCHOST; tasks()
// reads VLM_DBSYNCTASK back as text lines and checks, along the way, the columns that every task
// row shares. TDBSyncTaskmanager writes rows directly. EmpSyncLog collects changes between
// BeginEdit and a save, or from PrepareDelete, and writes them after the database work with the
// final record keys. SyncJobType and SyncTableName map change and table kinds to the stored job
// numbers and table names.
class SyncTasks : public test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A backend that is not available skips the test before any schema is created.
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(createMainSchema());
    }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = db().query(sql, values);
        // An inactive query fails the test with the driver's error text.
        ASSERT_TRUE(q.isActive()) << db().errorString().toStdString();
    }
    // The employee in `branches` branches of `hosts` hosts each.
    void mapEmployee(int empID, int branches, int hosts)
    {
        // Branch keys restart at 1 on every call. Host keys read host-<branch>-<host>, so
        // mapEmployee(5, 2, 3) inserts host-1-1 to host-2-3, six hosts in all.
        for (int b = 1; b <= branches; ++b) {
            exec(QStringLiteral("INSERT INTO VLM_BRANCH (PK_BRANCH_ID, BRANCH_NAME) VALUES (?, ?)"),
                 {b, QStringLiteral("B%1").arg(b)});
            exec(QStringLiteral("INSERT INTO VLM_EMP_BRANCH_MAP (TAB_RCID, BRANCH_ID) VALUES (?, ?)"), {empID, b});
            for (int h = 1; h <= hosts; ++h)
                exec(QStringLiteral("INSERT INTO VLM_DBSYNCHOST (BRANCHID, SGUID) VALUES (?, ?)"),
                     {b, QStringLiteral("host-%1-%2").arg(b).arg(h)});
        }
    }
    // "TABLE_NAME JOBTYPE RCID" of every task, in insertion order.
    QStringList tasks()
    {
        QStringList out;
        QSqlQuery q = db().query(QStringLiteral("SELECT TABLE_NAME, JOBTYPE, RCID, EmpOwnerID, Processed, FIELDS_LIST, "
                                                "ADDTIME FROM VLM_DBSYNCTASK ORDER BY PK_DBSYNCTASKID"));
        while (q.next()) {
            // Every task starts unprocessed, with an empty field list and a time of adding.
            EXPECT_EQ(q.value(4).toInt(), 0);
            EXPECT_TRUE(q.value(5).toString().isEmpty());
            EXPECT_FALSE(q.value(6).isNull());
            // Only the table, job type and record key go into the text; owner and host are checked
            // by separate queries.
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
        }
        return out;
    }
};

TEST(SyncJobTypes, EachChangeKindHasItsJob)
{
    // sukNone maps to no job at all.
    EXPECT_EQ(SyncJobType(sukNone), std::nullopt);
    EXPECT_EQ(SyncJobType(sukUpdate), sjtUpdate);
    EXPECT_EQ(SyncJobType(sukInsert), sjtInsert);
    EXPECT_EQ(SyncJobType(sukDelete), sjtDelete);
    // The numbers are checked because they are what JOBTYPE holds and what tasks() prints: insert
    // 0, update 1, delete 2.
    EXPECT_EQ(int(sjtInsert), 0);
    EXPECT_EQ(int(sjtUpdate), 1);
    EXPECT_EQ(int(sjtDelete), 2);
    EXPECT_EQ(SyncTableName(stkEmployee), QStringLiteral("HR_EMP"));
    EXPECT_EQ(SyncTableName(stkFingerprint), QStringLiteral("HR_EMPFINGERPRINT"));
}

TEST_P(SyncTasks, OneRowPerHostOfEveryBranch)
{
    mapEmployee(5, 2, 3);
    // Two branches of three hosts each give six rows for the one update.
    TDBSyncTaskmanager::AddEmpUpdate(db().sql(), 5, QString(), 5);
    EXPECT_EQ(tasks().size(), 6);
    // Each host gets its own row, shown by six distinct SGUID values for owner 5.
    QSqlQuery hosts = db().query(QStringLiteral("SELECT COUNT(DISTINCT SGUID) FROM VLM_DBSYNCTASK WHERE EmpOwnerID = 5"));
    ASSERT_TRUE(hosts.next());
    EXPECT_EQ(hosts.value(0).toInt(), 6);
    // Employee 9 has no branch mapping, so there is no host to write for and the count returned is
    // 0.
    EXPECT_EQ(TDBSyncTaskmanager::AddTask(db().sql(), QStringLiteral("HR_EMP"), QString(), 1, 9, 9), 0)
        << "an employee in no branch";
}

TEST_P(SyncTasks, ASaveWritesTheChangesItCollected)
{
    mapEmployee(5, 1, 1);
    EmpSyncLog log;
    log.BeginEdit();
    // Finger row 14 was stored, so its delete becomes a task even though no row list passed below
    // mentions it.
    log.FingerDeleted(14, 5);
    log.FingerDeleted(0, 5); // a row never stored: nothing to replicate
    // The rows are (key, employee, finger, status). The modified row 11 and the inserted finger 4
    // bring tasks; the unmodified row 12 brings none. With these arguments the employee gets an
    // update task, HR_EMP 1 5.
    log.PrepareSave(5, true, false,
                    {{11, 5, 2, TUpdateStatus::usModified},
                     {12, 5, 3, TUpdateStatus::usUnmodified},
                     {QVariant(), 5, 4, TUpdateStatus::usInserted}});
    // The rows as they stand after the save supply the key PrepareSave lacked: the inserted finger
    // 4 is now row 13, hence HR_EMPFINGERPRINT 0 13.
    const int written = log.WriteAfterSave(db().sql(), 5,
                                           {{11, 5, 2, TUpdateStatus::usUnmodified},
                                            {12, 5, 3, TUpdateStatus::usUnmodified},
                                            {13, 5, 4, TUpdateStatus::usUnmodified}});
    // Four tasks in order: the employee update, the delete of 14, the update of 11 and the insert
    // of 13. The delete of key 0 is dropped.
    EXPECT_EQ(written, 4);
    EXPECT_EQ(tasks(), (QStringList{QStringLiteral("HR_EMP 1 5"), QStringLiteral("HR_EMPFINGERPRINT 2 14"),
                                    QStringLiteral("HR_EMPFINGERPRINT 1 11"), QStringLiteral("HR_EMPFINGERPRINT 0 13")}));

    // A new employee: its key and its fingers' keys are known after the save.
    exec(QStringLiteral("INSERT INTO VLM_EMP_BRANCH_MAP (TAB_RCID, BRANCH_ID) VALUES (6, 1)"));
    EmpSyncLog fresh;
    fresh.BeginEdit();
    fresh.PrepareSave(0, false, true, {{QVariant(), 0, 7, TUpdateStatus::usInserted}});
    // The employee key 6 is known only at the write. With its one branch and one host, it gives an
    // insert for the employee and one for finger row 21.
    EXPECT_EQ(fresh.WriteAfterSave(db().sql(), 6, {{21, 6, 7, TUpdateStatus::usUnmodified}}), 2);
    // mid(4) skips the four rows of the first save.
    EXPECT_EQ(tasks().mid(4), (QStringList{QStringLiteral("HR_EMP 0 6"), QStringLiteral("HR_EMPFINGERPRINT 0 21")}));

    EmpSyncLog removal;
    // Finger 9 was inserted and never stored, so only the employee and row 11 get delete tasks.
    removal.PrepareDelete(5, {{11, 5, 2, TUpdateStatus::usUnmodified}, {QVariant(), 5, 9, TUpdateStatus::usInserted}});
    EXPECT_EQ(removal.WriteAfterDelete(db().sql()), 2);
    EXPECT_EQ(tasks().mid(6), (QStringList{QStringLiteral("HR_EMP 2 5"), QStringLiteral("HR_EMPFINGERPRINT 2 11")}));
}

TEST_P(SyncTasks, WithoutTheBranchTablesNothingIsWrittenAndTheTransactionGoesOn)
{
    // With the map table gone, no host can be looked up for any employee.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE VLM_EMP_BRANCH_MAP"))) << db().errorString().toStdString();
    ASSERT_TRUE(db().sql().transaction());
    // The lookup failure gives 0 rows written rather than an error.
    EXPECT_EQ(TDBSyncTaskmanager::AddTask(db().sql(), QStringLiteral("HR_EMP"), QString(), 0, 5, 5), 0);
    // A statement after the failed lookup still runs and the commit succeeds, so the failure left
    // the transaction usable.
    exec(QStringLiteral("INSERT INTO VLM_BRANCH (PK_BRANCH_ID, BRANCH_NAME) VALUES (1, 'after')"));
    ASSERT_TRUE(db().sql().commit());
    EXPECT_TRUE(tasks().isEmpty());
}

KRONIVO_INSTANTIATE_BACKENDS(SyncTasks);

} // namespace
