#pragma once
// Test databases prepared as kronivo-db prepares them: the schema only, with
// the fixed reference rows, or with the demonstration company as well. They
// hold what the engine builds, so only the test areas above the engine link
// this (Kronivo::preparedtestdb).
//
//   class DemoTest : public kronivo::test::PreparedBackendTest {};
//   TEST_P(DemoTest, ...) { ASSERT_NO_FATAL_FAILURE(prepare(kronivo::dbprep::DatabaseKind::Demo)); ... }
//   KRONIVO_INSTANTIATE_BACKENDS(DemoTest);

#include "dbprep/preparation.h"
#include "support/testdatabase.h"

namespace kronivo::test {

// Fills the (empty) database; false with *error when that fails.
bool prepareTestDatabase(TestDatabase &database, dbprep::DatabaseKind kind, QString *error);

// BackendTest whose cases start from a prepared database.
class PreparedBackendTest : public BackendTest {
protected:
    // Fails the test when the preparation fails; call it as
    // ASSERT_NO_FATAL_FAILURE(prepare(kind)).
    void prepare(dbprep::DatabaseKind kind);
};

} // namespace kronivo::test
