// The user administration program over a fresh database: the first
// administrator (asked for, never built in; "admin" found in any letter
// case), the login, the account list (the administrator hidden and never
// deleted, a new account never saved without a password), the password
// dialog and the administrator's own password change.
#include "keyward/dmuseradmininit.h"
#include "keyward/dmvlmuser.h"
#include "keyward/frmadminlogin.h"
#include "keyward/frmkrvuseradmin.h"
#include "keyward/frmpasswordconfirm.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dbprep/preparation.h"
#include "framework/login/passwordverifier.h"
#include "framework/login/vlmsession.h"
#include "support/gridtyping.h"
#include "support/prepareddatabase.h"
#include "support/screenshot.h"
#include "support/testdatabase.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>

namespace {

using namespace kronivo;
using kronivo::test::saveScreenshot;

// Fixture in which each test gets a new SQLite database holding the main schema and no accounts,
// with scripted prompts whose questions and texts the tests read back through asked() and
// lastText().
class UserAdmin : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TestDatabase::Status status;
        QString message;
        database = test::TestDatabase::create(test::Backend::SQLite, &status, &message);
        // A fatal failure here ends SetUp, and gtest then does not run the test body, so no test
        // works on a missing database.
        ASSERT_TRUE(database) << message.toStdString();
        ASSERT_TRUE(database->createMainSchema(&message)) << message.toStdString();
        // Set before any verifier is made, so every verifier written or checked in the test is
        // made with kMinimumPasswordIterations.
        setPasswordIterations(kMinimumPasswordIterations);
    }
    Database &db() { return database->db(); }
    // Writes VLM_USER directly, not through the program. An empty password stores a null QString
    // instead of a verifier, and the description is the name plus " desc", so "bob" gets "bob
    // desc".
    void addUser(const QString &name, const QString &password)
    {
        QSqlQuery q = db().query(
            QStringLiteral("INSERT INTO VLM_USER (UserName, Password, Description) VALUES (?, ?, ?)"),
            {name, password.isEmpty() ? QString() : MakePasswordVerifier(password), name + QStringLiteral(" desc")});
        // An ASSERT inside a helper returns only from addUser, so the calling test carries on
        // after a failed insert.
        ASSERT_TRUE(q.isActive()) << db().errorString().toStdString();
    }
    // The condition is pasted as raw SQL after WHERE. The default "1=1" counts every row, and -1
    // means the query gave no row at all.
    int count(const QString &where = QStringLiteral("1=1"))
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM VLM_USER WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Gives an empty QString when no row has that name, so a later VerifyPassword check on it
    // fails the test.
    QString storedPassword(const QString &name)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT Password FROM VLM_USER WHERE UserName = ?"), {name});
        return q.next() ? q.value(0).toString() : QString();
    }

    ScopedScriptedPrompts prompts;
    std::unique_ptr<test::TestDatabase> database;
};

// Each call to answer(typed) builds a prompt that bumps the shared counter and returns typed, so
// the test can see how often the first-start password was asked for.
TEST_F(UserAdmin, TheFirstStartAsksForTheAdministratorPasswordOnce)
{
    int asked = 0;
    const auto answer = [&asked](std::optional<QString> typed) {
        return [&asked, typed] {
            ++asked;
            return typed;
        };
    };
    // Cancelling the prompt (nullopt) makes DataModuleCreate fail and store no row, because no
    // administrator can log in without a password.
    EXPECT_FALSE(TdmUserAdminInit(db(), answer(std::nullopt)).DataModuleCreate()) << "cancelled: nothing to log in with";
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(TdmUserAdminInit(db(), answer(QStringLiteral("first pw"))).DataModuleCreate());
    // The administrator now exists, so this third start does not call its prompt. asked therefore
    // stays at 2, and "other" is never stored.
    EXPECT_TRUE(TdmUserAdminInit(db(), answer(QStringLiteral("other"))).DataModuleCreate());
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(count(), 1);
    // The row is found by the lowercase name "admin", and its Password holds a verifier of "first
    // pw", not the text itself.
    const QString stored = storedPassword(QStringLiteral("admin"));
    EXPECT_TRUE(isPasswordVerifier(stored));
    EXPECT_TRUE(VerifyPassword(stored, QStringLiteral("first pw")));
}

TEST_F(UserAdmin, AnAdministratorInAnyLetterCaseCountsAsThere)
{
    // The administrator is stored in capitals; a start that finds it must neither ask for a
    // password nor add a second "admin" row.
    addUser(QStringLiteral("ADMIN"), QStringLiteral("pw"));
    bool asked = false;
    EXPECT_TRUE(TdmUserAdminInit(db(), [&asked] {
                    asked = true;
                    return std::optional<QString>(QStringLiteral("x"));
                }).DataModuleCreate());
    EXPECT_FALSE(asked);
    EXPECT_EQ(count(), 1);
}

TEST_F(UserAdmin, TheLoginChecksTheAdministratorPassword)
{
    addUser(QStringLiteral("Admin"), QStringLiteral("right"));
    TdmVLMUser users(db());
    // The login form works against the store of a TdmVLMUser, and OnLoggedIn counts how many times
    // it lets the administrator through.
    std::unique_ptr<TfrmAdminLogin> login(makeForm<TfrmAdminLogin>(users.Store()));
    int opened = 0;
    login->OnLoggedIn = [&opened](TfrmAdminLogin &) { ++opened; };
    login->show();
    // Makes the form the active window, so the focus check below looks at the widget that keys
    // really go to.
    QApplication::setActiveWindow(login.get());
    EXPECT_TRUE(saveScreenshot(login.get(), QStringLiteral("keyward-login.png")));
    QTest::keyClicks(login->edtAdminPassword, QStringLiteral("wrong"));
    QTest::mouseClick(login->Button1, Qt::LeftButton);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Incorrect Password"));
    EXPECT_EQ(opened, 0);
    // A refusal keeps the form open for another attempt, and OnLoggedIn is not called.
    EXPECT_TRUE(login->isVisible()) << "another try";
    // The keys go to the emptied password field: the right one and Enter open the list.
    EXPECT_EQ(login->focusWidget(), login->edtAdminPassword);
    EXPECT_TRUE(login->edtAdminPassword->text().isEmpty());
    // Keys go to whatever widget holds focus, so this passes only if the refused login moved focus
    // back to the emptied password field.
    QTest::keyClicks(login->focusWidget(), QStringLiteral("right"));
    QTest::keyClick(login->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(login->isVisible());
}

// The login is keyward's main window; its Cancel ends the program, and so
// does Escape, typed into the password box or pressed anywhere in it.
TEST_F(UserAdmin, EscapeInTheLoginIsItsCancel)
{
    addUser(QStringLiteral("Admin"), QStringLiteral("right"));
    TdmVLMUser users(db());
    // Two rounds, each on a new form: Escape sent to the password field, then to Button1. Each
    // round must close the form without logging in and without any prompt.
    for (bool inThePassword : {true, false}) {
        SCOPED_TRACE(inThePassword ? "in the password box" : "on the OK button");
        std::unique_ptr<TfrmAdminLogin> login(makeForm<TfrmAdminLogin>(users.Store()));
        int opened = 0;
        login->OnLoggedIn = [&opened](TfrmAdminLogin &) { ++opened; };
        login->show();
        QApplication::setActiveWindow(login.get());
        // A partly typed password is in the field, so Escape must drop it and not submit it as an
        // attempt.
        QTest::keyClicks(login->edtAdminPassword, QStringLiteral("rig"));
        QTest::keyClick(inThePassword ? static_cast<QWidget *>(login->edtAdminPassword) : login->Button1, Qt::Key_Escape);
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(prompts->asked().isEmpty());
    }
}

// The administrator's login counts failed tries like every desk: right after
// a wrong password even the right one waits.
TEST_F(UserAdmin, FailedAdministratorLoginsMakeTheNextOneWait)
{
    addUser(QStringLiteral("Admin"), QStringLiteral("right"));
    TdmVLMUser users(db());
    std::unique_ptr<TfrmAdminLogin> login(makeForm<TfrmAdminLogin>(users.Store()));
    // Fake clock in milliseconds, read through the lambda at each check. Adding 1000 later lets
    // exactly the one second named in "try again in 1 s" pass.
    qint64 now = 1'700'000'000'000;
    login->SetThrottle(&users.Store(), [&now] { return now; });
    int opened = 0;
    login->OnLoggedIn = [&opened](TfrmAdminLogin &) { ++opened; };
    login->show();
    QTest::keyClicks(login->edtAdminPassword, QStringLiteral("wrong"));
    QTest::mouseClick(login->Button1, Qt::LeftButton);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Incorrect Password"));
    QTest::keyClicks(login->edtAdminPassword, QStringLiteral("right"));
    QTest::mouseClick(login->Button1, Qt::LeftButton);
    // One failure is enough to refuse the right password until the clock moves, and the refusal
    // names the wait.
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("try again in 1 s"))) << prompts->lastText().toStdString();
    EXPECT_EQ(opened, 0);
    now += 1000;
    QTest::keyClicks(login->edtAdminPassword, QStringLiteral("right")); // each refusal empties the field
    QTest::mouseClick(login->Button1, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

// Fixture with three accounts (Admin, bob, carol) and the account window open. Its password prompt
// returns typed, where nullopt means cancelled, and records whether an old-password check was
// passed in.
class AccountList : public UserAdmin {
protected:
    void SetUp() override
    {
        UserAdmin::SetUp();
        addUser(QStringLiteral("Admin"), QStringLiteral("adminpw"));
        addUser(QStringLiteral("bob"), QStringLiteral("bobpw"));
        addUser(QStringLiteral("carol"), QStringLiteral("carolpw"));
        window.reset(makeForm<TfrmKRVUserAdmin>(db()));
        // The lambda captures this, so typed, oldPasswordAsked and now are read when the prompt
        // runs. Tests change them between actions.
        window->SetPasswordPrompt([this](QWidget *, const OldPasswordCheck &check) {
            oldPasswordAsked = bool(check);
            return typed;
        });
        window->SetThrottleClock([this] { return now; });
        window->show();
        ASSERT_TRUE(window->IsOpen());
    }
    QStringList shownNames()
    {
        QStringList names;
        TVLMADODataset *users = window->idsUserList();
        // Record numbers start at 1. setRecNo moves the dataset's current record, so after this
        // loop the cursor sits on the last listed account.
        for (int row = 1; row <= users->recordCount(); ++row) {
            users->setRecNo(row);
            names << users->fieldByName(QStringLiteral("UserName"))->asString();
        }
        return names;
    }
    std::unique_ptr<TfrmKRVUserAdmin> window;
    std::optional<QString> typed;
    bool oldPasswordAsked = false;
    qint64 now = 1'700'000'000'000;
};

TEST_F(AccountList, HidesTheAdministratorAndAsksBeforeDeleting)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Adminstration"));
    // Admin is hidden, so bob is record 1 and carol record 2.
    EXPECT_EQ(shownNames(), (QStringList{"bob", "carol"}));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("keyward-accounts.png")));
    window->idsUserList()->setRecNo(1);
    prompts->queueAnswer(PromptNo);
    // Answering No to the delete question must leave all three rows in place.
    window->actDMDelete->trigger();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Selected account will be deleted permanently. Are you sure?"));
    EXPECT_EQ(count(), 3);
    prompts->queueAnswer(PromptYes);
    window->actDMDelete->trigger();
    EXPECT_EQ(count(), 2);
    // lower() makes the check hold for "Admin" in any letter case: the administrator is never
    // deleted along with bob.
    EXPECT_EQ(count(QStringLiteral("lower(UserName) = 'admin'")), 1);
}

TEST_F(AccountList, ANewAccountIsSavedOnlyWithAPassword)
{
    window->GetMainManager()->InsertData(true);
    window->idsUserList()->fieldByName(QStringLiteral("UserName"))->setAsString(QStringLiteral("dave"));
    // A cancelled prompt means the new row has no password, so the save is refused and the row
    // stays unsaved.
    typed.reset();
    window->actDMUpdate->trigger();
    EXPECT_EQ(count(QStringLiteral("UserName = 'dave'")), 0) << "no password, no account";
    EXPECT_EQ(prompts->lastText(), QStringLiteral("A new account needs a password; it was not saved"));
    typed = QStringLiteral("davepw");
    // No new InsertData happens before this: the same unsaved row is saved once the prompt gives a
    // password.
    window->actDMUpdate->trigger();
    ASSERT_EQ(count(QStringLiteral("UserName = 'dave'")), 1);
    EXPECT_TRUE(VerifyPassword(storedPassword(QStringLiteral("dave")), QStringLiteral("davepw")));
}

TEST_F(AccountList, ANewAccountIsTypedIntoTheGridAndLogsIn)
{
    QTableView *grid = window->Grid();
    // Finds a column by comparing the header text without regard to case, and returns -1 when no
    // header matches.
    const auto column = [grid](const char *field) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    QTest::mouseClick(window->tbMain->widgetForAction(window->actDMInsert), Qt::LeftButton);
    // The three rows are bob, carol and the unsaved new account.
    ASSERT_EQ(grid->model()->rowCount(), 3) << "the new row shows before it is saved";
    const int row = grid->currentIndex().row();
    EXPECT_EQ(grid->currentIndex().column(), column("UserName")) << "the cursor waits on the new name";
    ASSERT_TRUE(test::typeIntoCell(grid, grid->model()->index(row, column("UserName")), QStringLiteral("dave")));
    ASSERT_TRUE(test::typeIntoCell(grid, grid->model()->index(row, column("Description")), QStringLiteral("ฝ่ายบุคคล")));
    EXPECT_EQ(grid->model()->index(row, column("UserName")).data().toString(), QStringLiteral("dave"));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("keyward-new-account.png")));

    typed = QStringLiteral("davepw");
    QTest::mouseClick(window->tbMain->widgetForAction(window->actDMUpdate), Qt::LeftButton);
    // Saving asks the fixture's prompt for the password, so this row exists only if typed was
    // used. The last prompt text is shown when it is missing.
    ASSERT_EQ(count(QStringLiteral("UserName = 'dave' AND Description = 'ฝ่ายบุคคล'")), 1) << prompts->lastText().toStdString();
    SqlUserStore store(&db());
    // A normal session login over a fresh store proves the stored verifier of "davepw" works for
    // the account's own login.
    TVLMSession session(&store);
    EXPECT_EQ(session.Login(QStringLiteral("dave"), QStringLiteral("davepw")), lrLoggedIn);
}

// carol's description typed into the grid, then bob's row clicked: the close
// question first. Cancel keeps the cursor and the edit on carol, No drops
// the edit and moves to bob, Yes stores it and moves to bob.
TEST_F(AccountList, AnotherAccountClickedAsksAboutTheEdit)
{
    QTableView *grid = window->Grid();
    // Every matching column is visited and the last one wins; -1 stops the test at the check
    // below.
    int description = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString().compare(QLatin1String("Description"), Qt::CaseInsensitive)
            == 0)
            description = c;
    ASSERT_GE(description, 0);
    // Yes comes last on purpose: once carol's description is stored, a later case expecting 0
    // stored rows would fail.
    const struct {
        const char *name;
        PromptButton answer;
        bool movesOn;
        int stored; // accounts of carol with the typed description
    } cases[] = {
        {"Cancel", PromptCancel, false, 0},
        {"No", PromptNo, true, 0},
        {"Yes", PromptYes, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 is carol, since the hidden administrator leaves bob on row 0. Each round types the
        // description afresh.
        ASSERT_TRUE(test::typeIntoCell(grid, grid->model()->index(1, description), QStringLiteral("ฝ่ายบัญชี")));
        ASSERT_EQ(window->idsUserList()->currentViewRow(), 1);
        prompts->clear();
        prompts->queueAnswer(c.answer);
        // Clicks the centre of bob's description cell; moving off carol's edited row raises the
        // close question.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, description)).center());
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(prompts->lastText(), QStringLiteral("ยังไม่มีการจัดเก็บข้อมูล\nต้องการจัดเก็บข้อมูลก่อนหรือไม่"));
        EXPECT_EQ(count(QStringLiteral("UserName = 'carol' AND Description = 'ฝ่ายบัญชี'")), c.stored);
        const int expectedRow = c.movesOn ? 0 : 1;
        EXPECT_EQ(grid->currentIndex().row(), expectedRow);
        EXPECT_EQ(window->idsUserList()->currentViewRow(), expectedRow) << "the grid shows the account the window holds";
        // The dataset is back to browsing exactly when the cursor moved to bob; after Cancel the
        // edit is still open.
        EXPECT_EQ(window->idsUserList()->masterState() == msBrowsing, c.movesOn);
        if (!c.movesOn) {
            EXPECT_EQ(grid->model()->index(1, description).data().toString(), QStringLiteral("ฝ่ายบัญชี"));
            // Drops the kept edit so the next round starts from browsing, with carol's description
            // as stored.
            window->actDMCancel->trigger();
        }
    }
}

TEST_F(AccountList, ClosingWithANewAccountSavesItOnlyWithAPassword)
{
    // Closing asks whether to save first; saving there asks for the password too.
    window->GetMainManager()->InsertData(true);
    window->idsUserList()->fieldByName(QStringLiteral("UserName"))->setAsString(QStringLiteral("erin"));
    typed.reset();
    prompts->queueAnswer(PromptYes);
    // Yes to the save question, then a cancelled password prompt: the save fails, so close()
    // returns false and the window stays open.
    EXPECT_FALSE(window->close()) << "not saved: the window stays";
    EXPECT_EQ(count(QStringLiteral("UserName = 'erin'")), 0);
    typed = QStringLiteral("erinpw");
    prompts->queueAnswer(PromptYes);
    // With a password the same question saves erin and the window closes.
    EXPECT_TRUE(window->close());
    ASSERT_EQ(count(QStringLiteral("UserName = 'erin'")), 1);
    EXPECT_TRUE(VerifyPassword(storedPassword(QStringLiteral("erin")), QStringLiteral("erinpw")));
}

TEST_F(AccountList, PasswordChangesWriteVerifiers)
{
    // Record 2 is carol, because the administrator is hidden from the list.
    window->idsUserList()->setRecNo(2); // carol
    typed = QStringLiteral("newcarol");
    window->actChangePassword->trigger();
    // For an ordinary account the prompt gets an empty OldPasswordCheck, so no old password is
    // asked.
    EXPECT_FALSE(oldPasswordAsked) << "an account's change asks no old password";
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Password has been changed"));
    EXPECT_TRUE(VerifyPassword(storedPassword(QStringLiteral("carol")), QStringLiteral("newcarol")));

    // The administrator's change checks the old password as a login: a wrong
    // one makes even the right one wait.
    QStringList tries;
    // This prompt cancels when no check is given. Otherwise it makes three attempts at the old
    // password, moving the fake clock a second before the third, and then returns the new one.
    window->SetPasswordPrompt([&](QWidget *, const OldPasswordCheck &check) -> std::optional<QString> {
        if (!check)
            return std::nullopt;
        const auto attempt = [&](const char *old) {
            // An entry in tries is "accepted" or the refusal text as the check left it, preset to
            // "wrong".
            QString refusal = QStringLiteral("wrong");
            tries << (check(QString::fromLatin1(old), &refusal) ? QStringLiteral("accepted") : refusal);
        };
        attempt("nope");
        attempt("adminpw");
        now += 1000;
        attempt("adminpw");
        return QStringLiteral("newadmin");
    });
    window->Action1->trigger();
    ASSERT_EQ(tries.size(), 3);
    EXPECT_EQ(tries[0], QStringLiteral("wrong"));
    // "adminpw" is the right old password, yet right after the "nope" failure it is refused with
    // the wait.
    EXPECT_TRUE(tries[1].contains(QStringLiteral("try again in 1 s"))) << tries[1].toStdString();
    EXPECT_EQ(tries[2], QStringLiteral("accepted"));
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Administrator password has been changed"));
    // The administrator's own change is stored as a verifier of the new password under "Admin".
    EXPECT_TRUE(VerifyPassword(storedPassword(QStringLiteral("Admin")), QStringLiteral("newadmin")));
}

TEST_F(UserAdmin, ThePasswordDialogRefusesWhatDoesNotMatch)
{
    struct Case {
        const char *name;
        QString oldPassword, newPassword, confirmation;
        // A non-null message is the exact prompt text expected, and the dialog must stay open and
        // end Rejected.
        const char *message; // nullptr: accepted
    };
    const Case cases[] = {
        {"wrong old password", QStringLiteral("nope"), QStringLiteral("abc"), QStringLiteral("abc"), "Passwords do not match"},
        {"confirmation differs by case", QStringLiteral("old"), QStringLiteral("abc"), QStringLiteral("ABC"),
         "Passwords do not match"},
        {"empty new password", QStringLiteral("old"), QString(), QString(), "Please enter a password"},
        {"all right", QStringLiteral("old"), QStringLiteral("abc"), QStringLiteral("abc"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        std::unique_ptr<TfrmPasswordConfirm> dialog(makeForm<TfrmPasswordConfirm>());
        dialog->SetShowOldPassword(true);
        // The verifier of "old" is made once per dialog in the capture. This check ignores the
        // refusal pointer and only answers true or false.
        dialog->SetOldPasswordCheck([stored = MakePasswordVerifier(QStringLiteral("old"))](const QString &typed, QString *) {
            return VerifyPassword(stored, typed);
        });
        dialog->show();
        dialog->edtOldPassword->setText(c.oldPassword);
        dialog->edtNewPassword->setText(c.newPassword);
        dialog->edtNewPasswordConfirm->setText(c.confirmation);
        if (c.message == nullptr) {
            EXPECT_TRUE(saveScreenshot(dialog.get(), QStringLiteral("keyward-password.png")));
        }
        // Runs the OK handler directly, so the outcome depends only on the three field texts set
        // above.
        dialog->actOKExecute();
        EXPECT_EQ(dialog->result(), c.message ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(dialog->isVisible(), c.message != nullptr);
        EXPECT_EQ(prompts->lastText(), c.message ? QString::fromLatin1(c.message) : QString());
    }
}

// The old password typed into "Password Change" counts with the
// administrator's logins at this desk: a wrong one there makes the login
// wait too, and the right one waits in the dialog after a wrong one.
TEST_F(UserAdmin, ThePasswordChangeWaitsAfterAWrongOldPasswordAsTheLoginDoes)
{
    // The dialog and the login below share one store and one fake clock, so a failure in either is
    // counted against both.
    addUser(QStringLiteral("Admin"), QStringLiteral("right"));
    TdmVLMUser users(db());
    qint64 now = 1'700'000'000'000;
    const auto clock = [&now] { return now; };
    std::unique_ptr<TfrmPasswordConfirm> dialog(makeForm<TfrmPasswordConfirm>());
    dialog->SetShowOldPassword(true);
    dialog->SetOldPasswordCheck([&](const QString &typed, QString *refusal) {
        // The administrator's password is checked through the store as a login would be, with the
        // clock deciding the wait.
        return CheckAdministratorPassword(users.Store(), &users.Store(), clock, typed, *refusal, refusal);
    });
    dialog->show();
    const auto tryOld = [&](const char *old) {
        dialog->edtOldPassword->clear();
        QTest::keyClicks(dialog->edtOldPassword, QString::fromLatin1(old));
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    };
    QTest::keyClicks(dialog->edtNewPassword, QStringLiteral("abc"));
    QTest::keyClicks(dialog->edtNewPasswordConfirm, QStringLiteral("abc"));
    // A wrong old password shows the same text as a mismatch, and it also counts as a failed
    // administrator login.
    tryOld("wrong");
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Passwords do not match"));
    std::unique_ptr<TfrmAdminLogin> login(makeForm<TfrmAdminLogin>(users.Store()));
    login->SetThrottle(&users.Store(), clock);
    QString refusal;
    // A separate login form on the same store and clock sees the dialog's failure and refuses the
    // right password too.
    EXPECT_FALSE(login->CheckPassword(QStringLiteral("right"), &refusal)) << "the login waits after the dialog's failure";
    EXPECT_TRUE(refusal.contains(QStringLiteral("try again in 1 s"))) << refusal.toStdString();
    tryOld("right");
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("try again in 1 s"))) << prompts->lastText().toStdString();
    // The refused right password leaves the dialog open for another try.
    EXPECT_TRUE(dialog->isVisible());
    now += 1000;
    // One second later the right old password is accepted, and the dialog closes with Accepted.
    tryOld("right");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

// Parameterised over the backends. SetUp returns early when the backend is skipped. The prompt
// always gives "pw", so a new account is never refused for lacking a password.
class AccountNames : public test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(createMainSchema());
        setPasswordIterations(kMinimumPasswordIterations);
        for (const char *name : {"admin", "bob"}) {
            QSqlQuery q = db().query(QStringLiteral("INSERT INTO VLM_USER (UserName, Password) VALUES (?, ?)"),
                                     {QString::fromLatin1(name), MakePasswordVerifier(QStringLiteral("pw"))});
            ASSERT_TRUE(q.isActive()) << db().errorString().toStdString();
        }
        window.reset(makeForm<TfrmKRVUserAdmin>(db()));
        window->SetPasswordPrompt([](QWidget *, const OldPasswordCheck &) { return QStringLiteral("pw"); });
        window->show();
        ASSERT_TRUE(window->IsOpen());
    }
    QStringList names()
    {
        QStringList stored;
        // Ordered by key, so bob stays at index 1 after a rename and a new account is appended at
        // the end.
        for (QSqlQuery q = db().query(QStringLiteral("SELECT UserName FROM VLM_USER ORDER BY PK_USERID")); q.next();)
            stored << q.value(0).toString();
        return stored;
    }
    ScopedScriptedPrompts prompts;
    std::unique_ptr<TfrmKRVUserAdmin> window;
};

// "Admin " beside "admin" looked like one account: names are stored without
// the blanks around them and refused when another account has the name in
// any letter case, new or renamed.
TEST_P(AccountNames, AreTrimmedAndUniqueWithoutRegardToCase)
{
    // Cases run in order on one database: "  dave " stores dave, and that is why the later rename
    // of bob to "DAVE" is refused.
    struct Case {
        const char *name;
        bool rename; // bob renamed, else a new account
        const char *typed;
        const char *refusal; // part of the message; nullptr: stored trimmed
    } const cases[] = {
        {"the administrator with a blank after it", false, "Admin ", "exists already"},
        {"another account in other letters", false, " BOB", "exists already"},
        {"only blanks", false, "   ", "needs a name"},
        {"a new name with blanks around it", false, "  dave ", nullptr},
        {"bob renamed to dave in capitals", true, "DAVE", "exists already"},
        {"bob renamed in his own other letters", true, " Bob ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        const QStringList before = names();
        TVLMADODataset *users = window->idsUserList();
        if (c.rename) {
            // loCaseInsensitive finds bob whatever letters the name has at that point.
            ASSERT_TRUE(users->locate(QStringLiteral("UserName"), {QStringLiteral("bob")}, loCaseInsensitive));
            users->EditData();
        } else {
            window->GetMainManager()->InsertData(true);
        }
        users->fieldByName(QStringLiteral("UserName"))->setAsString(QString::fromLatin1(c.typed));
        window->actDMUpdate->trigger();
        if (c.refusal) {
            EXPECT_TRUE(prompts->lastText().contains(QString::fromLatin1(c.refusal))) << prompts->lastText().toStdString();
            EXPECT_EQ(names(), before);
            // Drops the refused insert or edit so that the next case starts from browsing.
            users->CancelData();
        } else {
            QStringList expected = before;
            if (c.rename)
                expected[1] = QString::fromLatin1(c.typed).trimmed();
            else
                expected << QString::fromLatin1(c.typed).trimmed();
            EXPECT_EQ(names(), expected) << prompts->lastText().toStdString();
        }
    }
}

KRONIVO_INSTANTIATE_BACKENDS(AccountNames);

// Runs the installer's path on the demonstration database: first start, administrator login, then
// adding an account.
TEST(UserAdminOnTheDemoDatabase, FirstStartLoginAndAccountList)
{
    // The demonstration company holds no accounts: the program's first start
    // there, as an installer meets it.
    test::TestDatabase::Status status;
    QString message;
    auto database = test::TestDatabase::create(test::Backend::SQLite, &status, &message);
    ASSERT_TRUE(database) << message.toStdString();
    // The demo data is prepared before the iteration count is set; no verifier exists until the
    // first start below.
    ASSERT_TRUE(test::prepareTestDatabase(*database, dbprep::DatabaseKind::Demo, &message)) << message.toStdString();
    setPasswordIterations(kMinimumPasswordIterations);
    Database &db = database->db();
    ScopedScriptedPrompts prompts;
    // There is no administrator yet, so the prompt is asked and "demo admin" becomes its password.
    ASSERT_TRUE(TdmUserAdminInit(db, [] { return std::optional<QString>(QStringLiteral("demo admin")); }).DataModuleCreate());

    TdmVLMUser users(db);
    std::unique_ptr<TfrmAdminLogin> login(makeForm<TfrmAdminLogin>(users.Store()));
    std::unique_ptr<TfrmKRVUserAdmin> list;
    // The list window is made only when the login succeeds, so a refused login leaves list null
    // and the check below reports the last prompt.
    login->OnLoggedIn = [&](TfrmAdminLogin &) {
        list.reset(makeForm<TfrmKRVUserAdmin>(db));
        list->show();
    };
    login->show();
    login->edtAdminPassword->setText(QStringLiteral("demo admin"));
    // Calls the button's handler directly instead of clicking, after setting the password text.
    login->Button1Click();
    ASSERT_TRUE(list) << prompts->lastText().toStdString();
    ASSERT_TRUE(list->IsOpen());
    // No account other than the administrator exists, and the administrator is hidden, so the list
    // is empty.
    EXPECT_EQ(list->idsUserList()->recordCount(), 0) << "the administrator is not listed";

    // Saving a new account asks this prompt, which gives "clerkpw" as its password.
    list->SetPasswordPrompt(
        [](QWidget *, const OldPasswordCheck &) { return std::optional<QString>(QStringLiteral("clerkpw")); });
    list->GetMainManager()->InsertData(true);
    list->idsUserList()->fieldByName(QStringLiteral("UserName"))->setAsString(QStringLiteral("สมชาย"));
    list->idsUserList()->fieldByName(QStringLiteral("Description"))->setAsString(QStringLiteral("เจ้าหน้าที่บุคคล"));
    list->actDMUpdate->trigger();
    // The new account is the only listed row after the save.
    EXPECT_EQ(list->idsUserList()->recordCount(), 1);
    EXPECT_TRUE(saveScreenshot(list.get(), QStringLiteral("keyward-demo-accounts.png")));
    SqlUserStore store(&db);
    UserRecord clerk;
    // The account store finds the new name, and its stored password checks against "clerkpw".
    ASSERT_EQ(store.findUser(QStringLiteral("สมชาย"), clerk), IVLMUserStore::Lookup::Found);
    EXPECT_TRUE(VerifyPassword(clerk.password, QStringLiteral("clerkpw")));
}

} // namespace
