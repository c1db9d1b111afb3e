// The login procedure over a store that counts what it was asked.
#include "framework/login/passwordverifier.h"
#include "framework/login/vlmsession.h"

#include <QtCore/QMap>

#include <gtest/gtest.h>

namespace {

// An in-memory IVLMUserStore. Users are keyed by lower-case name, lookups are counted, and two
// flags make it behave as an unreachable database or as one that refuses updates.
class FakeUserStore : public kronivo::IVLMUserStore {
public:
    QMap<QString, kronivo::UserRecord> users; // by lower-case name
    QMap<int, kronivo::EmployeeNames> employees;
    bool reachable = true;
    bool updatesFail = false;
    int lookups = 0;

    Lookup findUser(const QString &userName, kronivo::UserRecord &out) override
    {
        ++lookups;
        // Checked after counting, so a failed connection still counts as a lookup.
        if (!reachable)
            return Lookup::Failed;
        // Lowering the requested name is what lets "ADMIN" find "admin"; this only works because
        // the keys are stored in lower case.
        const auto it = users.constFind(userName.toLower());
        if (it == users.cend())
            return Lookup::NotFound;
        out = *it;
        return Lookup::Found;
    }
    std::optional<kronivo::EmployeeNames> employeeNames(int empId) override
    {
        const auto it = employees.constFind(empId);
        return it == employees.cend() ? std::nullopt : std::optional(*it);
    }
    bool updatePassword(int userId, const QString &asRead, const QString &verifier) override
    {
        if (updatesFail)
            return false;
        for (auto &u : users) {
            // Replaces the password only where the row still holds the value the session read. It
            // answers true even when no row matched.
            if (u.userId == userId && u.password == asRead)
                u.password = verifier;
        }
        return true;
    }
};

struct LoginFixture : testing::Test {
    FakeUserStore store;
    void SetUp() override
    {
        // As the tests read these records, the first field is the user id, the second the name,
        // the third the stored password and the last the employee id. Admin has a verifier made at
        // the minimum count; old has a plain-text password and an employee id with no names.
        store.users["admin"] = {1, "Admin", MakePasswordVerifier("Pa55", kronivo::kMinimumPasswordIterations), "", 1, 7};
        store.users["old"] = {2, "Old", "Legacy", "", 0, 99};
        store.employees[7] = {QStringLiteral("สมชาย"), QStringLiteral("ใจดี")};
    }
};

TEST_F(LoginFixture, ResultCodes)
{
    const struct {
        const char *name;
        QString user;
        QString password;
        bool reachable;
        LoginResult expected;
    } rows[] = {
        {"verifier", "admin", "Pa55", true, lrLoggedIn},
        {"name in another case", "ADMIN", "Pa55", true, lrLoggedIn},
        {"wrong password", "Admin", "pa55", true, lrIncorrectPassword},
        {"empty password", "Admin", "", true, lrIncorrectPassword},
        {"unknown name", "nobody", "Pa55", true, lrBadUserName},
        {"database unreachable", "Admin", "Pa55", false, lrConnectionFailed},
    };
    for (const auto &row : rows) {
        store.reachable = row.reachable;
        // A new session per row, because a session that has already logged in answers
        // lrAlreadyLoggedIn.
        TVLMSession session(&store);
        EXPECT_EQ(session.Login(row.user, row.password), row.expected) << row.name;
        // A current user exists only after a successful login.
        EXPECT_EQ(session.CurrentUser() != nullptr, row.expected == lrLoggedIn) << row.name;
        EXPECT_EQ(session.User().LoggedIn(), row.expected == lrLoggedIn) << row.name;
    }
}

TEST_F(LoginFixture, SuccessLoadsTheRowAndEmployeeNames)
{
    TVLMSession session(&store);
    ASSERT_EQ(session.Login("aDmIn", "Pa55"), lrLoggedIn);
    const TVLMUser *user = session.CurrentUser();
    EXPECT_EQ(user->UserName(), "Admin");
    EXPECT_EQ(user->UserID(), 1);
    EXPECT_EQ(user->EmpID(), 7);
    EXPECT_EQ(user->FirstNameTH(), QStringLiteral("สมชาย"));
    EXPECT_EQ(user->LastNameTH(), QStringLiteral("ใจดี"));
}

TEST_F(LoginFixture, SecondLoginAnswersAlreadyLoggedInWithoutAsking)
{
    TVLMSession session(&store);
    ASSERT_EQ(session.Login("Admin", "Pa55"), lrLoggedIn);
    // Snapshot, so the second call can be shown to ask the store nothing.
    const int lookups = store.lookups;
    EXPECT_EQ(session.Login("Old", "Legacy"), lrAlreadyLoggedIn);
    EXPECT_EQ(store.lookups, lookups);
    EXPECT_EQ(session.CurrentUser()->UserName(), "Admin");
}

TEST_F(LoginFixture, LegacyPlainPasswordIsReplacedByAVerifierAtOnce)
{
    TVLMSession other(&store);
    // Plain-text passwords still compare case-sensitively, and a failed attempt leaves the stored
    // value alone.
    EXPECT_EQ(other.Login("old", "legacy"), lrIncorrectPassword);
    EXPECT_EQ(store.users["old"].password, "Legacy");

    TVLMSession session(&store);
    ASSERT_EQ(session.Login("old", "Legacy"), lrLoggedIn);
    // After the login, the row holds a verifier of the same password, and the session's user
    // carries that new value.
    const QString stored = store.users["old"].password;
    EXPECT_TRUE(kronivo::isPasswordVerifier(stored));
    EXPECT_EQ(session.CurrentUser()->Password(), stored);
    EXPECT_TRUE(VerifyPassword(stored, "Legacy"));
    // The employee 99 does not exist: names stay empty, the login stands.
    EXPECT_TRUE(session.CurrentUser()->FirstNameTH().isEmpty());
}

TEST_F(LoginFixture, FailedUpgradeStillLogsInAndKeepsTheRow)
{
    // A failed upgrade is no reason to refuse a correct password.
    store.updatesFail = true;
    TVLMSession session(&store);
    EXPECT_EQ(session.Login("old", "Legacy"), lrLoggedIn);
    EXPECT_EQ(store.users["old"].password, "Legacy");
}

TEST(LoginResultText, ExactTexts)
{
    EXPECT_EQ(GetLoginResultText(0), "Logged in successfully");
    EXPECT_EQ(GetLoginResultText(1), "Connection failed");
    EXPECT_EQ(GetLoginResultText(2), "Bad username");
    EXPECT_EQ(GetLoginResultText(3), "Incorrect password");
    EXPECT_EQ(GetLoginResultText(4), "User already logged in");
    EXPECT_EQ(GetLoginResultText(5), "Too many failed logins: wait before trying again");
    // Codes past the last text, and negative codes, give an empty string.
    EXPECT_EQ(GetLoginResultText(6), "");
    EXPECT_EQ(GetLoginResultText(-1), "");
}

TEST(LoginWithoutStore, AnswersConnectionFailed)
{
    TVLMSession session(nullptr);
    EXPECT_EQ(session.Login("Admin", "x"), lrConnectionFailed);
}

// The wait doubles with each failure in a row up to a quarter of an hour;
// a clock set back never makes it longer than one delay.
TEST(LoginThrottle, DelaysGrowAndStopAtTheLongest)
{
    const struct {
        int failures;
        qint64 delayMs;
    } rows[] = {{0, 0}, {1, 1000}, {2, 2000}, {3, 4000}, {10, 512'000}, {11, 900'000}, {40, 900'000}};
    for (const auto &row : rows)
        EXPECT_EQ(kronivo::LoginRetryDelayMs(row.failures), row.delayMs) << row.failures;
    // The numbers fit the pair as three failures with the last at 10000 ms. The delay is 4000, so
    // at 11000 there are 3000 left and at 20000 none. With the clock far behind the last failure,
    // the wait is held to the single 4000 delay.
    EXPECT_EQ(kronivo::LoginWaitMs({3, 10'000}, 11'000), 3000);
    EXPECT_EQ(kronivo::LoginWaitMs({3, 10'000}, 20'000), 0);
    EXPECT_EQ(kronivo::LoginWaitMs({3, 10'000}, -5'000'000), 4000) << "clock set back";
}

} // namespace
