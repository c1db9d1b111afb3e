#include "privatecluster.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace kronivo::test {

void PrivateClusterTest::SetUp()
{
    DoorpostTest::SetUp();
    if (!QFileInfo::exists(KRONIVO_PG_CLUSTER_SCRIPT)
        || QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        GTEST_SKIP() << "no PostgreSQL server binaries";
    ASSERT_TRUE(m_cluster.isValid());
    QProcess start;
    start.start(KRONIVO_PG_CLUSTER_SCRIPT, {"start", m_cluster.path()});
    ASSERT_TRUE(start.waitForFinished(120000));
    ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
    m_connection = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
    m_started = true;
}

void PrivateClusterTest::TearDown()
{
    if (m_started)
        QProcess::execute(KRONIVO_PG_CLUSTER_SCRIPT, {"stop", m_cluster.path()});
    DoorpostTest::TearDown();
}

} // namespace kronivo::test
