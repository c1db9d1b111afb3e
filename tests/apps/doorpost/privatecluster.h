#pragma once
// A PostgreSQL cluster of the test's own (scripts/pg-cluster), for tests
// that stop and start the server: the shared test cluster must never go
// away under other tests. Skips when the server binaries are missing.

#include "doorpostfixture.h"

#include <QtCore/QTemporaryDir>

namespace kronivo::test {

class PrivateClusterTest : public DoorpostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString clusterFolder() const { return m_cluster.path(); }
    // The connection string the cluster printed.
    const QString &clusterConnection() const { return m_connection; }

private:
    QTemporaryDir m_cluster;
    QString m_connection;
    bool m_started = false;
};

} // namespace kronivo::test
