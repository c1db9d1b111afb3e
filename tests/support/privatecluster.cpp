/*
 * Drives the cluster script as a child process on one temporary folder. Start runs its start verb
 * and keeps the connection string the script prints, and Run passes any other verb. The destructor
 * stops the cluster only after a successful Start. Each call waits up to two minutes for the
 * script.
 */
#include "support/privatecluster.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace kronivo::test {

namespace {
// Starting a cluster runs initdb: slow on a busy machine.
constexpr int kScriptWaitMs = 120000;
} // namespace

PrivateCluster::~PrivateCluster()
{
    if (m_started)
        QProcess::execute(Script(), {QStringLiteral("stop"), Folder()});
}

QString PrivateCluster::Script()
{
    return QStringLiteral(KRONIVO_PG_CLUSTER_SCRIPT);
}

bool PrivateCluster::Available()
{
    return QFileInfo::exists(Script())
           && !QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

bool PrivateCluster::Start(QString *error)
{
    if (!m_folder.isValid()) {
        *error = QStringLiteral("no temporary folder for the cluster");
        return false;
    }
    QProcess start;
    start.start(Script(), {QStringLiteral("start"), Folder()});
    // A timeout counts as failure too, and the error then holds whatever the script wrote to
    // standard error by then.
    if (!start.waitForFinished(kScriptWaitMs) || start.exitCode() != 0) {
        *error = QString::fromUtf8(start.readAllStandardError());
        return false;
    }
    // The script's standard output, trimmed of its trailing newline, is taken whole as the
    // connection string.
    m_connection = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
    m_started = true;
    return true;
}

bool PrivateCluster::Run(const QString &verb, QString *error)
{
    QProcess script;
    script.start(Script(), {verb, Folder()});
    // Unlike Start, Run also checks the exit status, so a script ended by a signal fails whatever
    // its exit code reads.
    const bool ok = script.waitForFinished(kScriptWaitMs) && script.exitStatus() == QProcess::NormalExit
                    && script.exitCode() == 0;
    if (!ok && error)
        *error = verb + QStringLiteral(": ") + QString::fromUtf8(script.readAllStandardError());
    return ok;
}

} // namespace kronivo::test
