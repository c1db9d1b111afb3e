#pragma once
// Commits that fail, on either backend, for as long as the object lives:
// on SQLite the disk under the test database's folder is full (FullDisk:
// every write there fails, FullDisk::install() must come before the
// database was opened); on PostgreSQL a check deferred to the commit
// refuses every row inserted into `table`.
//
//   test::RefusedCommits refused(testDatabase(), "HR_EMPTIMELOG");
//   ASSERT_TRUE(refused.error().isEmpty()) << refused.error().toStdString();

#include "support/fulldisk.h"
#include "support/testdatabase.h"

#include <memory>

namespace kronivo::test {

class RefusedCommits {
public:
    RefusedCommits(TestDatabase &database, QString table);
    ~RefusedCommits();
    RefusedCommits(const RefusedCommits &) = delete;
    RefusedCommits &operator=(const RefusedCommits &) = delete;

    // Why the refusal could not be set up; empty when it stands.
    QString error() const { return m_error; }

private:
    TestDatabase &m_database;
    QString m_table;
    std::unique_ptr<FullDisk> m_full;
    bool m_trigger = false;
    QString m_error;
};

} // namespace kronivo::test
