// Login against VLM_USER on both databases.
#include "dataset/connection/loginstore.h"
#include "framework/login/passwordverifier.h"
#include "framework/login/vlmsession.h"
#include "support/testdatabase.h"

#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Every backend gets the main schema and two accounts. Admin has a password verifier and EMPID 7,
// which matches the HR_EMP row inserted below. Old has a plain stored password and EMPID 0.
class LoginDb : public kronivo::test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skipped backend or a failed base SetUp leaves nothing to prepare.
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema();
        addUser("Admin", MakePasswordVerifier("Pa55", kronivo::kMinimumPasswordIterations), 7);
        addUser("Old", "Legacy", 0);
        ASSERT_TRUE(db().query("INSERT INTO HR_EMP (PK_EMPID, EMPCode, FirstNameTH, LastNameTH) VALUES (?, ?, ?, ?)",
                               {7, QStringLiteral("E007"), QStringLiteral("สมชาย"), QStringLiteral("ใจดี")})
                        .isActive())
            << db().errorString().toStdString();
    }

    void addUser(const QString &name, const QString &password, int empId)
    {
        ASSERT_TRUE(db().query("INSERT INTO VLM_USER (UserName, Password, Description, UserType, EMPID) "
                               "VALUES (?, ?, '', 0, ?)",
                               {name, password, empId})
                        .isActive())
            << db().errorString().toStdString();
    }

    // Returns an empty QString when no row has that name.
    QString storedPassword(const QString &name)
    {
        QSqlQuery q = db().query("SELECT Password FROM VLM_USER WHERE UserName = ?", {name});
        return q.next() ? q.value(0).toString() : QString();
    }
};

// User names match regardless of case, while passwords must match case exactly. A name with quotes
// or a wildcard is matched as a literal value, so it finds no user.
TEST_P(LoginDb, ResultCodes)
{
    const struct {
        const char *name;
        QString user;
        QString password;
        LoginResult expected;
    } rows[] = {
        {"as stored", "Admin", "Pa55", lrLoggedIn},
        {"lower case name", "admin", "Pa55", lrLoggedIn},
        {"upper case name", "ADMIN", "Pa55", lrLoggedIn},
        {"password in another case", "Admin", "PA55", lrIncorrectPassword},
        {"empty password", "Admin", "", lrIncorrectPassword},
        {"unknown name", "Nobody", "Pa55", lrBadUserName},
        {"hostile name", "x' OR '1'='1", "Pa55", lrBadUserName},
        {"name with wildcard", "Adm%", "Pa55", lrBadUserName},
    };
    kronivo::SqlUserStore store(&db());
    for (const auto &row : rows) {
        TVLMSession session(&store);
        EXPECT_EQ(session.Login(row.user, row.password), row.expected) << row.name;
        // CurrentUser is set only after a successful login.
        EXPECT_EQ(session.CurrentUser() != nullptr, row.expected == lrLoggedIn) << row.name;
    }
}

TEST_P(LoginDb, SuccessReadsTheAccountAndTheEmployeeNames)
{
    kronivo::SqlUserStore store(&db());
    TVLMSession session(&store);
    ASSERT_EQ(session.Login("admin", "Pa55"), lrLoggedIn);
    const TVLMUser *user = session.CurrentUser();
    // The name comes back as stored ("Admin"), not as typed ("admin").
    EXPECT_EQ(user->UserName(), "Admin");
    EXPECT_GT(user->UserID(), 0);
    EXPECT_EQ(user->EmpID(), 7);
    EXPECT_EQ(user->FirstNameTH(), QStringLiteral("สมชาย"));
    EXPECT_EQ(user->LastNameTH(), QStringLiteral("ใจดี"));
}

// A plain stored password is compared case by case, and a refused attempt does not change it. A
// successful login replaces it with a verifier for the same password, and later logins check
// against that verifier.
TEST_P(LoginDb, LegacyPasswordIsUpgradedInTheTable)
{
    kronivo::SqlUserStore store(&db());
    {
        TVLMSession session(&store);
        EXPECT_EQ(session.Login("old", "legacy"), lrIncorrectPassword);
        EXPECT_EQ(storedPassword("Old"), "Legacy");
    }
    {
        TVLMSession session(&store);
        ASSERT_EQ(session.Login("OLD", "Legacy"), lrLoggedIn);
        // EMPID 0 matches no HR_EMP row, so the employee names stay empty.
        EXPECT_TRUE(session.CurrentUser()->FirstNameTH().isEmpty()); // EMPID 0
    }
    const QString stored = storedPassword("Old");
    EXPECT_TRUE(kronivo::isPasswordVerifier(stored)) << stored.toStdString();
    EXPECT_TRUE(VerifyPassword(stored, "Legacy"));
    TVLMSession again(&store);
    EXPECT_EQ(again.Login("Old", "Legacy"), lrLoggedIn);
}

TEST_P(LoginDb, TamperedOrEmptiedPasswordsRefuse)
{
    // Changes the last four characters of Admin's stored verifier. An account with an empty stored
    // password also refuses, even when the typed password is empty too.
    QString tampered = storedPassword("Admin");
    tampered.chop(4);
    tampered += "AAA=";
    ASSERT_TRUE(db().query("UPDATE VLM_USER SET Password = ? WHERE UserName = 'Admin'", {tampered}).isActive());
    addUser("Blank", "", 0);

    kronivo::SqlUserStore store(&db());
    TVLMSession session(&store);
    EXPECT_EQ(session.Login("Admin", "Pa55"), lrIncorrectPassword);
    EXPECT_EQ(session.Login("Blank", ""), lrIncorrectPassword);
}

// A missing VLM_USER table or a closed connection reports lrConnectionFailed, not lrBadUserName.
TEST_P(LoginDb, UnusableDatabaseAnswersConnectionFailed)
{
    kronivo::SqlUserStore store(&db());
    ASSERT_TRUE(db().exec("DROP TABLE VLM_USER"));
    TVLMSession missingTable(&store);
    EXPECT_EQ(missingTable.Login("Admin", "Pa55"), lrConnectionFailed);

    db().close();
    TVLMSession closed(&store);
    EXPECT_EQ(closed.Login("Admin", "Pa55"), lrConnectionFailed);
}

// Failed logins make the next try of that name wait, longer each time and
// kept in the database: a try during the wait is refused without checking
// the password (not even the right one), a success ends the count, and
// other names are not held up.
TEST_P(LoginDb, FailedLoginsMakeTheNextTryWaitLongerEachTime)
{
    // Fake clock: every throttle reads `now` by reference, so advancing it moves time for all of
    // them at once.
    kronivo::SqlUserStore store(&db());
    qint64 now = 1'700'000'000'000;
    const auto user = [&](const QString &desk) {
        auto u = std::make_unique<TVLMUser>(&store);
        u->SetThrottle(&store, desk, [&now] { return now; });
        return u;
    };
    const std::unique_ptr<TVLMUser> desk = user(QStringLiteral("fingerdesk@front"));
    const struct {
        const char *name;
        qint64 advanceMs;
        const char *user;
        const char *password;
        LoginResult expected;
        qint64 waitMs; // RetryAfterMs afterwards
    } steps[] = {
        {"a wrong password", 0, "Admin", "nope", lrIncorrectPassword, 0},
        {"the right one at once: refused unchecked", 0, "admin", "Pa55", lrWaitBeforeRetry, 1000},
        {"a wrong one after the wait", 1000, "ADMIN", "nope", lrIncorrectPassword, 0},
        {"the wait has doubled", 1500, "Admin", "Pa55", lrWaitBeforeRetry, 500},
        {"a third failure", 500, "Admin", "nope", lrIncorrectPassword, 0},
        {"four seconds now", 3999, "Admin", "Pa55", lrWaitBeforeRetry, 1},
        {"the right one after the wait", 1, "Admin", "Pa55", lrLoggedIn, 0},
        {"the count starts again", 0, "Admin", "nope", lrIncorrectPassword, 0},
        {"names that do not exist are counted too", 1000, "Nobody", "x", lrBadUserName, 0},
        {"... and wait as well", 0, "nobody", "x", lrWaitBeforeRetry, 1000},
    };
    // Worked trace: the first failure sets a 1000 ms wait. After it, a second failure sets 2000
    // ms, so a try 1500 ms later has 500 left. A third failure sets 4000 ms, so a try after 3999
    // ms has 1 left. One more ms allows the login and resets the count. RetryAfterMs is 0 after
    // any answer other than lrWaitBeforeRetry.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        now += step.advanceMs;
        EXPECT_EQ(desk->Login(QString::fromUtf8(step.user), QString::fromUtf8(step.password)), step.expected);
        EXPECT_EQ(desk->RetryAfterMs(), step.waitMs);
    }
    // Kept in the database: a new program at the same desk waits as well.
    EXPECT_EQ(user(QStringLiteral("fingerdesk@front"))->Login("NOBODY", "x"), lrWaitBeforeRetry);
    // Another name is not held up by this one.
    EXPECT_EQ(user(QStringLiteral("ledgerdesk@back"))->Login("Admin", "Pa55"), lrLoggedIn);

    // A database from before the count existed still logs in.
    ASSERT_TRUE(db().exec("DROP TABLE VLM_LOGINFAILURE"));
    // After the failure table is dropped, logins still answer normally. The extra minute puts any
    // earlier wait well past.
    now += 60'000;
    EXPECT_EQ(desk->Login("Admin", "nope"), lrIncorrectPassword);
    EXPECT_EQ(desk->Login("Admin", "Pa55"), lrLoggedIn);
}

// The count belongs to the account: moving to another program or machine
// goes on counting where the last one stopped, so switching desks gains a
// guesser nothing, and a success anywhere ends the count everywhere.
TEST_P(LoginDb, FailuresAtEveryDeskCountForTheAccountTogether)
{
    // Worked trace: one failure makes every desk wait 1000 ms, so a try 500 ms later elsewhere has
    // 500 left. A second failure sets 2000 ms, so a try 1999 ms later has 1 left. A third failure
    // sets 4000 ms, so a try 3000 ms later has 1000 left. The right password anywhere after the
    // wait resets the count for every desk.
    kronivo::SqlUserStore store(&db());
    qint64 now = 1'700'000'000'000;
    const auto at = [&](const char *desk) {
        auto u = std::make_unique<TVLMUser>(&store);
        u->SetThrottle(&store, QString::fromUtf8(desk), [&now] { return now; });
        return u;
    };
    const struct {
        const char *name;
        const char *desk;
        qint64 advanceMs;
        const char *password;
        LoginResult expected;
        qint64 waitMs;
    } steps[] = {
        {"a failure at the enrolment desk", "fingerdesk@front", 0, "nope", lrIncorrectPassword, 0},
        {"another program on that machine waits too", "ledgerdesk@front", 0, "nope", lrWaitBeforeRetry, 1000},
        {"and another machine", "keyward@back", 500, "nope", lrWaitBeforeRetry, 500},
        {"a second failure, elsewhere", "keyward@back", 500, "nope", lrIncorrectPassword, 0},
        {"the first desk waits the doubled time", "fingerdesk@front", 1999, "Pa55", lrWaitBeforeRetry, 1},
        {"a third, on a third program", "printroom@back", 1, "nope", lrIncorrectPassword, 0},
        {"four seconds at the first desk", "fingerdesk@front", 3000, "Pa55", lrWaitBeforeRetry, 1000},
        {"the right password anywhere after the wait", "ledgerdesk@front", 1000, "Pa55", lrLoggedIn, 0},
        {"the count starts again everywhere", "keyward@back", 0, "nope", lrIncorrectPassword, 0},
        {"from one", "printroom@back", 0, "Pa55", lrWaitBeforeRetry, 1000},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        now += step.advanceMs;
        // A new TVLMUser at each step, so no wait is carried in memory: every refusal comes from
        // the failures stored for the account.
        const std::unique_ptr<TVLMUser> user = at(step.desk);
        EXPECT_EQ(user->Login(QStringLiteral("Admin"), QString::fromUtf8(step.password)), step.expected);
        EXPECT_EQ(user->RetryAfterMs(), step.waitMs);
    }
    // Where the failures came from stays on record.
    QSqlQuery desks = db().query("SELECT Desk FROM VLM_LOGINFAILURE ORDER BY Desk");
    QStringList recorded;
    while (desks.next())
        recorded << desks.value(0).toString();
    EXPECT_EQ(recorded, QStringList{"keyward@back"});
}

KRONIVO_INSTANTIATE_BACKENDS(LoginDb);

} // namespace
