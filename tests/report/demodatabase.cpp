/*
 * Makes the demonstration database once per test process, on first use, and shares it between all
 * DemoDatabaseTest fixtures. SetUp fails the test when the database could not be made; otherwise
 * it hands the connection to the report layer. buildMarchTimeCards runs the engine's current build
 * with the clock at 31 March 2025 23:00 and remembers success, so later calls return at once.
 */
#include "demodatabase.h"

#include "report/reportdatabase.h"
#include "timebill/engine/timebillautobuild.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QTextStream>

namespace kronivo::test {

namespace {

struct Demo {
    std::unique_ptr<TestDatabase> database;
    QString error;
    bool timeCardsBuilt = false;
};

Demo &demo()
{
    // A function-local static is initialised once, on the first call. On a failed preparation the
    // database is dropped, and error keeps the message for SetUp.
    static Demo shared = [] {
        Demo made;
        TestDatabase::Status status;
        made.database = TestDatabase::create(Backend::SQLite, &status, &made.error);
        if (made.database && !prepareTestDatabase(*made.database, dbprep::DatabaseKind::Demo, &made.error))
            made.database.reset();
        return made;
    }();
    return shared;
}

} // namespace

void DemoDatabaseTest::SetUp()
{
    if (!demo().database)
        GTEST_FAIL() << "no demonstration database: " << demo().error.toStdString();
    report::setReportDatabase(demo().database->db());
}

Database &DemoDatabaseTest::db()
{
    return demo().database->db();
}

void DemoDatabaseTest::buildMarchTimeCards()
{
    if (demo().timeCardsBuilt)
        return;
    TdmTimeBillMain engine(db());
    engine.SetNow(zu::encodeDateTime(2025, 3, 31, 23, 0));
    QString log;
    QTextStream stream(&log);
    TdmTimeBillAutoBuild build(engine, stream);
    ASSERT_TRUE(build.Execute(TdmTimeBillAutoBuild::Which::Current)) << build.ErrorString().toStdString();
    demo().timeCardsBuilt = true;
}

} // namespace kronivo::test
