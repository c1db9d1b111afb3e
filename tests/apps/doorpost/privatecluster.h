#pragma once
// The terminal's tests on a PostgreSQL cluster of their own
// (support/privatecluster.h), which they stop and start. Skips when the
// server binaries are missing.

#include "doorpostfixture.h"

#include "support/privatecluster.h"

namespace kronivo::test {

class PrivateClusterTest : public DoorpostTest {
protected:
    void SetUp() override;

    QString clusterFolder() const { return m_cluster.Folder(); }
    // The connection string the cluster printed.
    const QString &clusterConnection() const { return m_cluster.Connection(); }

private:
    PrivateCluster m_cluster;
};

} // namespace kronivo::test
