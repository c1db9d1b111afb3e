/*
 * Gives each test a fresh database: a SQLite file in its own temporary folder, or on PostgreSQL a
 * new schema made through an admin connection and dropped with CASCADE when the TestDatabase goes.
 * create reports Ready, Skip or Fail through out-parameters. BackendTest::SetUp turns these into a
 * skip or a fatal failure.
 */
#include "support/testdatabase.h"

#include "dataset/schema/migration.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>

namespace kronivo::test {

namespace {

bool runningInCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// PostgreSQL folds unquoted names to lower case; keep the schema name so.
QString freshSchemaName()
{
    // Process id, a per-process counter and a random part keep names apart both across parallel
    // processes and within one, e.g. kt_4321_1_57342.
    static int counter = 0;
    return QStringLiteral("kt_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->generate() % 1000000);
}

} // namespace

std::string backendName(const ::testing::TestParamInfo<Backend> &info)
{
    return backendText(info.param).toStdString();
}

QString backendText(Backend backend)
{
    return backend == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

std::unique_ptr<TestDatabase> TestDatabase::create(Backend backend, Status *status, QString *message)
{
    std::unique_ptr<TestDatabase> result(new TestDatabase);
    result->m_backend = backend;
    // give returns nullptr so each failure is one return. The half-built TestDatabase is then
    // destroyed, which drops a schema already made, as when opening the database fails.
    auto give = [&](Status s, const QString &text) {
        *status = s;
        *message = text;
        return nullptr;
    };
    if (!result->m_dir.isValid())
        return give(Status::Fail, QStringLiteral("cannot create a temporary folder"));

    if (backend == Backend::SQLite) {
        result->m_connection = ConnectionString::forSQLite(QDir(result->m_dir.path()).filePath(QStringLiteral("test.sqlite")));
    } else {
        const QString server = qEnvironmentVariable("KRONIVO_TEST_PG");
        // Only CI=true turns a missing or unreachable server into a failure. A schema or database
        // that cannot be made fails in every case.
        const Status unavailable = runningInCi() ? Status::Fail : Status::Skip;
        const QString consequence = runningInCi() ? QStringLiteral(" (CI=true: a PostgreSQL case must run)")
                                                  : QStringLiteral(" (PostgreSQL case skipped)");
        if (server.isEmpty())
            return give(unavailable, QStringLiteral("KRONIVO_TEST_PG is not set") + consequence);
        result->m_admin = Database::open(server);
        if (!result->m_admin.isOpen())
            return give(unavailable,
                        QStringLiteral("PostgreSQL test server unreachable: ") + result->m_admin.errorString() + consequence);
        result->m_schema = freshSchemaName();
        if (!result->m_admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(result->m_schema))) {
            // Clearing the name keeps the destructor from dropping a schema this test did not
            // create.
            result->m_schema.clear();
            return give(Status::Fail, QStringLiteral("cannot create a test schema: ") + result->m_admin.errorString());
        }
        result->m_connection = ConnectionString::parse(server);
        // The test's connection is the server's own string with the fresh schema set, so every
        // table the test makes lands there.
        result->m_connection.setValue(ConnectionString::kSchema, result->m_schema);
    }
    result->m_db = Database::open(result->m_connection, Database::OpenMode::CreateIfMissing);
    if (!result->m_db.isOpen())
        return give(Status::Fail, QStringLiteral("cannot open the test database: ") + result->m_db.errorString());
    *status = Status::Ready;
    message->clear();
    return result;
}

TestDatabase::~TestDatabase()
{
    m_db.close();
    if (!m_schema.isEmpty() && m_admin.isOpen())
        m_admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
}

Database TestDatabase::openAnother() const
{
    // Tests make tables of their own, which the suite would not call its database.
    return Database::open(m_connection, Database::OpenMode::MustExist, Database::Content::Any);
}

bool TestDatabase::createMainSchema(QString *error, int version)
{
    return SchemaMigrator::forMainDatabase().create(m_db, error, version);
}

void BackendTest::SetUp()
{
    TestDatabase::Status status;
    QString message;
    m_database = TestDatabase::create(GetParam(), &status, &message);
    // GTEST_SKIP returns from SetUp with m_database null, and the test body then does not run.
    if (status == TestDatabase::Status::Skip)
        GTEST_SKIP() << message.toStdString();
    ASSERT_EQ(status, TestDatabase::Status::Ready) << message.toStdString();
}

void BackendTest::TearDown()
{
    // Resetting here drops the PostgreSQL schema during TearDown, while the case is still current,
    // rather than when the fixture object is destroyed.
    m_database.reset();
}

void BackendTest::createMainSchema()
{
    QString error;
    ASSERT_TRUE(m_database->createMainSchema(&error)) << error.toStdString();
}

} // namespace kronivo::test
