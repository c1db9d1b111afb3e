// Login against VLM_USER on both databases.
#include "dataset/loginstore.h"
#include "framework/passwordverifier.h"
#include "framework/vlmsession.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace {

using kronivo::SqlDialect;

class LoginDb : public kronivo::test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema();
        ensureTables();
        addUser("Admin", MakePasswordVerifier("Pa55", kronivo::kMinimumPasswordIterations), 7);
        addUser("Old", "Legacy", 0);
        ASSERT_TRUE(db().query("INSERT INTO HR_EMP (PK_EMPID, FirstNameTH, LastNameTH) VALUES (?, ?, ?)",
                               {7, QStringLiteral("สมชาย"), QStringLiteral("ใจดี")})
                        .isActive())
            << db().errorString().toStdString();
    }

    // The tables as the login reads them, for as long as the schema
    // catalogue does not declare them itself.
    void ensureTables()
    {
        const bool pg = dialect() == SqlDialect::PostgreSQL;
        if (!db().tableExists("VLM_USER")) {
            ASSERT_TRUE(db().exec(
                QStringLiteral("CREATE TABLE VLM_USER (PK_USERID %1, UserName VARCHAR(50)%2, Password VARCHAR(128), "
                               "Description VARCHAR(255), UserType INTEGER, EMPID INTEGER)")
                    .arg(pg ? "SERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT", pg ? "" : " COLLATE NOCASE")))
                << db().errorString().toStdString();
        }
        if (!db().tableExists("HR_EMP")) {
            ASSERT_TRUE(db().exec("CREATE TABLE HR_EMP (PK_EMPID INTEGER PRIMARY KEY, FirstNameTH VARCHAR(100), "
                                  "LastNameTH VARCHAR(100))"))
                << db().errorString().toStdString();
        }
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
