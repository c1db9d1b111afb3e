/*
 * Starts a private PostgreSQL cluster before each test, and skips the test when the server
 * binaries are absent.
 */
#include "privatecluster.h"

namespace kronivo::test {

void PrivateClusterTest::SetUp()
{
    DoorpostTest::SetUp();
    if (!PrivateCluster::Available())
        GTEST_SKIP() << "no PostgreSQL server binaries";
    QString error;
    ASSERT_TRUE(m_cluster.Start(&error)) << error.toStdString();
}

} // namespace kronivo::test
