#pragma once
// Databases for tests: each test gets its own, on each backend.
//   - SQLite: a fresh file in a temporary folder of its own.
//   - PostgreSQL: when KRONIVO_TEST_PG holds a connection string, a fresh
//     schema of its own in that database (so tests run in parallel
//     processes), dropped afterwards. Unset: the case skips with a message;
//     with CI=true an unset or unreachable server fails the case instead.
//
// A test over both backends:
//   class PunchTest : public kronivo::test::BackendTest {};
//   TEST_P(PunchTest, StoresAPunch) { createMainSchema(); db().query(...); }
//   KRONIVO_INSTANTIATE_BACKENDS(PunchTest);
// Databases prepared as kronivo-db prepares them (the demonstration company)
// are in support/prepareddatabase.h, for the test areas above the engine.

#include "dataset/connection/database.h"
#include "dataset/schema/schemacatalogue.h"
#include "framework/config/connectionstring.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kronivo::test {

enum class Backend { SQLite, PostgreSQL };

// "SQLite" / "PostgreSQL": names of parameterised cases.
std::string backendName(const ::testing::TestParamInfo<Backend> &info);
QString backendText(Backend backend);

class TestDatabase {
public:
    enum class Status { Ready, Skip, Fail };

    // A fresh, empty database; on Skip or Fail, *message says why and the
    // result is null.
    static std::unique_ptr<TestDatabase> create(Backend backend, Status *status, QString *message);
    ~TestDatabase();

    Backend backend() const { return m_backend; }
    Database &db() { return m_db; }
    SqlDialect dialect() const { return m_db.dialect(); }
    // The string that opens this same database (for tools and programs).
    ConnectionString connection() const { return m_connection; }
    QString connectionText() const { return m_connection.toString(); }
    // A folder of the test's own, for files beside the database.
    QString folder() const { return m_dir.path(); }
    // Opens another connection to the same database.
    Database openAnother() const;

    // Creates the main schema at its latest version (or at `version`).
    bool createMainSchema(QString *error, int version = 0);

private:
    TestDatabase() = default;

    Backend m_backend = Backend::SQLite;
    QTemporaryDir m_dir;
    ConnectionString m_connection;
    Database m_db;
    Database m_admin; // PostgreSQL: the connection that made and drops the schema
    QString m_schema;
};

// Fixture base for tests over both backends: each case starts with an empty
// database of its own, or skips/fails as TestDatabase says.
class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase &testDatabase() { return *m_database; }
    Database &db() { return m_database->db(); }
    SqlDialect dialect() const { return m_database->dialect(); }
    // Creates the main schema, failing the test when that fails; call it
    // as ASSERT_NO_FATAL_FAILURE(createMainSchema()).
    void createMainSchema();

private:
    std::unique_ptr<TestDatabase> m_database;
};

// Every backend; PostgreSQL cases skip or fail as described above.
inline auto allBackends()
{
    return ::testing::Values(Backend::SQLite, Backend::PostgreSQL);
}

} // namespace kronivo::test

#define KRONIVO_INSTANTIATE_BACKENDS(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::kronivo::test::allBackends(), ::kronivo::test::backendName)
