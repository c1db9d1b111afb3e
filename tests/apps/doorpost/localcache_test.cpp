// The terminal's local cache database: where it lies.
#include "doorpostfixture.h"

#include "doorpost/punchroad/cache/krvlocalcache.h"

#include "framework/config/connectionstring.h"
#include "framework/config/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace {

using kronivo::test::DoorpostTest;

class LocalCacheFileTest : public DoorpostTest {};

TEST_F(LocalCacheFileTest, RelativeFileLiesBesideDBIniWhateverTheCurrentFolder)
{
    // DB.ini lies in the fixture's home folder, and the relative Data Source written below is
    // resolved against the folder of this file.
    TVLMInitConfig ini(QDir(homeFolder()).filePath("DB.ini"));
    ASSERT_TRUE(ini.WriteLocalConnString("Provider=SQLite;Data Source=cache/local.sqlite"));
    ASSERT_TRUE(QDir(homeFolder()).mkpath("cache"));
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    // The current folder moves to an unrelated temporary one, so a path resolved against the
    // current folder would land there instead of beside DB.ini.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    const QString expected = QDir(homeFolder()).filePath("cache/local.sqlite");
    // cache/local.sqlite must come back as homeFolder()/cache/local.sqlite; Connect then creates
    // that file and none under the temporary folder.
    EXPECT_EQ(kronivo::ConnectionString::parse(TdmGatelogLocalCacheConns::ConnStringOf(ini)).dataSource(), expected);
    TdmGatelogLocalCacheConns cache(TdmGatelogLocalCacheConns::ConnStringOf(ini));
    QString error;
    EXPECT_TRUE(cache.Connect(&error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_FALSE(QFileInfo::exists(QDir(elsewhere.path()).filePath("cache/local.sqlite")));
    // Put back before the server case so later code runs from the folder the test started in.
    QDir::setCurrent(started);

    // A server's string is taken as it stands.
    const QString server = "Provider=PostgreSQL;Host=10.0.0.5;Database=cache;User ID=terminal";
    ASSERT_TRUE(ini.WriteLocalConnString(server));
    EXPECT_EQ(TdmGatelogLocalCacheConns::ConnStringOf(ini), server);
}

} // namespace
