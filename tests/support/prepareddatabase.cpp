/*
 * Runs dbprep's preparation on a test database's connection. As a fixture step, it fails the test
 * with the preparation's error text.
 */
#include "support/prepareddatabase.h"

namespace kronivo::test {

bool prepareTestDatabase(TestDatabase &database, dbprep::DatabaseKind kind, QString *error)
{
    return dbprep::prepareDatabase(kind, database.connection(), error);
}

void PreparedBackendTest::prepare(dbprep::DatabaseKind kind)
{
    QString error;
    ASSERT_TRUE(prepareTestDatabase(testDatabase(), kind, &error)) << error.toStdString();
}

} // namespace kronivo::test
