// Login against VLM_USER on both databases.
#include "dataset/loginstore.h"
#include "framework/passwordverifier.h"
#include "framework/vlmsession.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace {

class LoginDb : public kronivo::test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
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

    QString storedPassword(const QString &name)
    {
        QSqlQuery q = db().query("SELECT Password FROM VLM_USER WHERE UserName = ?", {name});
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST_P(LoginDb, ResultCodes)
{
    const struct {
        const char *name;
        QString user;
        QString password;
        TVLMLoginResult expected;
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
        EXPECT_EQ(session.CurrentUser() != nullptr, row.expected == lrLoggedIn) << row.name;
    }
}

TEST_P(LoginDb, SuccessReadsTheAccountAndTheEmployeeNames)
{
    kronivo::SqlUserStore store(&db());
    TVLMSession session(&store);
    ASSERT_EQ(session.Login("admin", "Pa55"), lrLoggedIn);
    const TVLMUser *user = session.CurrentUser();
    EXPECT_EQ(user->UserName(), "Admin");
    EXPECT_GT(user->UserID(), 0);
    EXPECT_EQ(user->EmpID(), 7);
    EXPECT_EQ(user->FirstNameTH(), QStringLiteral("สมชาย"));
    EXPECT_EQ(user->LastNameTH(), QStringLiteral("ใจดี"));
}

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

KRONIVO_INSTANTIATE_BACKENDS(LoginDb);

} // namespace
