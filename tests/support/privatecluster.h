#pragma once
// A PostgreSQL cluster of a test's own (scripts/pg-cluster), for tests that
// stop and start the server: the shared test cluster must never go away
// under other tests. It lives in a temporary folder and is stopped when
// the object goes.

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace kronivo::test {

class PrivateCluster {
public:
    PrivateCluster() = default;
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster &) = delete;
    PrivateCluster &operator=(const PrivateCluster &) = delete;

    // Whether the script and the server binaries are here; a test without
    // them skips.
    static bool Available();
    // The script, for tests that run it their own way.
    static QString Script();

    // Starts the cluster; false with *error set when it does not start.
    bool Start(QString *error);
    // Runs one of the script's verbs on the cluster (pause, resume, freeze,
    // thaw) and waits for it.
    bool Run(const QString &verb, QString *error = nullptr);

    QString Folder() const { return m_folder.path(); }
    // The connection string the cluster printed.
    const QString &Connection() const { return m_connection; }

private:
    QTemporaryDir m_folder;
    QString m_connection;
    bool m_started = false;
};

} // namespace kronivo::test
