// Two administrators, each with keyward's account list open on one database
// in a program of their own, type clerk1's description into the grid. The
// later save, made over the description as it was before the other's, is
// refused naming the account: nothing of it is stored, and the grid shows
// the other's description on clerk1's row, out of editing, with the columns
// it showed (the key and the password's verifier stay hidden); a delete of
// clerk1 made after the other's save is refused the same way. The other
// desk is this test program run again (OtherAccountDesk.Acts).
// The administrator's password set at the other desk while this one asks for
// a new one is kept. Whatever writes VLM_USER.Password (the grid, the store,
// an insert) stores a verifier, never the password as typed.
#include "keyward/frmkrvuseradmin.h"

#include "dataset/connection/database.h"
#include "dataset/connection/loginstore.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/schemacatalogue.h"
#include "framework/login/passwordverifier.h"
#include "support/gridtyping.h"
#include "support/otherdesk.h"
#include "support/screenshot.h"
#include "support/testdatabase.h"
#include "ui/forms/gridhelpers.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>

namespace {

using namespace kronivo;

const char *const kDatabase = "KRONIVO_ACCOUNT_DESK_DATABASE";
const char *const kTyped = "KRONIVO_ACCOUNT_DESK_TYPES";
const char *const kAdministratorPassword = "KRONIVO_ACCOUNT_DESK_SETS_ADMIN";
const QString kAccount = QStringLiteral("clerk1");
// PostgreSQL names the columns in small letters; the captions are the same
// on either database.
const QStringList kShown = {QStringLiteral("username"), QStringLiteral("description")};
const QStringList kCaptions = {QStringLiteral("UserName"), QStringLiteral("Description")};

// A desk: the account list, clerk1's description typed into its cell and
// "จัดเก็บ" clicked.
class AccountDesk {
public:
    explicit AccountDesk(Database &db)
        : m_window(makeForm<TfrmKRVUserAdmin>(db))
    {
        m_window->SetPasswordPrompt([](QWidget *, const OldPasswordCheck &) { return std::nullopt; });
        m_window->show();
    }
    QTableView *grid() const { return m_window->Grid(); }
    int column(const QString &field) const { return FindGridColumnByFieldName(grid()->model(), field); }
    int accountRow() const
    {
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            if (grid()->model()->index(row, column(QStringLiteral("UserName"))).data().toString() == kAccount)
                return row;
        return -1;
    }
    QModelIndex cell(const QString &field) const { return grid()->model()->index(accountRow(), column(field)); }
    bool describeAndSave(const QString &text)
    {
        if (!test::typeIntoCell(grid(), cell(QStringLiteral("Description")), text))
            return false;
        QTest::mouseClick(m_window->tbMain->widgetForAction(m_window->actDMUpdate), Qt::LeftButton);
        return true;
    }
    // clerk1's row clicked, "ลบ" clicked (the question is answered by the caller).
    void deleteAccount()
    {
        const QRect row = grid()->visualRect(cell(QStringLiteral("UserName")));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseClick(m_window->tbMain->widgetForAction(m_window->actDMDelete), Qt::LeftButton);
    }
    // The shown columns' fields, or their captions.
    QStringList shownColumns(int role = FieldNameRole) const
    {
        QStringList shown;
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            if (!grid()->isColumnHidden(c)) {
                const QString header = grid()->model()->headerData(c, Qt::Horizontal, role).toString();
                shown << (role == FieldNameRole ? header.toLower() : header);
            }
        return shown;
    }
    bool editing() const { return m_window->idsUserList()->masterState() != msBrowsing; }
    TfrmKRVUserAdmin *window() const { return m_window.get(); }

private:
    std::unique_ptr<TfrmKRVUserAdmin> m_window;
};

// The other desk: clerk1's description typed, or (with a password to set)
// the administrator's password set.
TEST(OtherAccountDesk, Acts)
{
    Database db = test::otherDeskDatabase(kDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of a two-desk test";
    ScopedScriptedPrompts prompts;
    AccountDesk desk(db);
    if (const QString password = qEnvironmentVariable(kAdministratorPassword); !password.isEmpty()) {
        desk.window()->SetPasswordPrompt([password](QWidget *, const OldPasswordCheck &) { return password; });
        desk.window()->Action1->trigger();
        EXPECT_EQ(prompts->lastText(), QStringLiteral("Administrator password has been changed"));
        return;
    }
    ASSERT_TRUE(desk.describeAndSave(qEnvironmentVariable(kTyped)));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_FALSE(desk.editing());
}

class AccountDesks : public test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(createMainSchema());
        setPasswordIterations(kMinimumPasswordIterations);
        // clerk1 between two others: the row to stay on is not the first.
        for (const char *name : {"admin", "clerk0", "clerk1", "clerk2"}) {
            QSqlQuery q = db().query(
                QStringLiteral("INSERT INTO VLM_USER (UserName, Password, Description) VALUES (?, ?, ?)"),
                {QString::fromLatin1(name), MakePasswordVerifier(QStringLiteral("pw")), QStringLiteral("Clerk")});
            ASSERT_TRUE(q.isActive()) << db().errorString().toStdString();
        }
    }
    QString stored(const QString &column, const QString &account = kAccount)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT %1 FROM VLM_USER WHERE UserName = ?").arg(column), {account});
        return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }
    ScopedScriptedPrompts prompts;
};

TEST_P(AccountDesks, ADescriptionSavedOverTheOtherDesksIsRefusedAndTheGridKeepsItsLayout)
{
    AccountDesk mine(db());
    ASSERT_EQ(mine.shownColumns(), kShown);
    EXPECT_EQ(mine.shownColumns(Qt::DisplayRole), kCaptions);
    ASSERT_EQ(mine.accountRow(), 1);

    ASSERT_NO_FATAL_FAILURE(test::runOtherDesk(QStringLiteral("OtherAccountDesk.Acts"),
                                               {{QString::fromLatin1(kDatabase), testDatabase().connectionText()},
                                                {QString::fromLatin1(kTyped), QStringLiteral("Payroll")}}));
    ASSERT_EQ(stored(QStringLiteral("Description")), QStringLiteral("Payroll"));

    ASSERT_TRUE(mine.describeAndSave(QStringLiteral("Stores")));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("(%1)").arg(kAccount))) << "names the account: " << told.toStdString();
    QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("keyward"), told, QMessageBox::Ok);
    shownAs.show();
    test::saveScreenshot(&shownAs, QStringLiteral("keyward-refused-%1.png").arg(test::backendText(GetParam())));
    EXPECT_EQ(stored(QStringLiteral("Description")), QStringLiteral("Payroll")) << "nothing overwritten";
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.shownColumns(), kShown) << "the key and the password stay hidden";
    EXPECT_EQ(mine.shownColumns(Qt::DisplayRole), kCaptions);
    EXPECT_EQ(mine.cell(QStringLiteral("Description")).data().toString(), QStringLiteral("Payroll"));
    EXPECT_EQ(mine.grid()->currentIndex().row(), mine.accountRow()) << "the grid stays on the account";
    EXPECT_EQ(mine.window()->idsUserList()->currentViewRow(), mine.accountRow());
    test::saveScreenshot(mine.window(), QStringLiteral("keyward-refused-shows-stored-%1.png").arg(test::backendText(GetParam())));

    // A save made over what is stored now goes through.
    ASSERT_TRUE(mine.describeAndSave(QStringLiteral("Stores")));
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(stored(QStringLiteral("Description")), QStringLiteral("Stores"));
}

// This desk deletes clerk1 after the other desk described it: nothing is
// deleted, the account is named, and the grid shows it as stored, on its
// row, with the columns it showed.
TEST_P(AccountDesks, ADeleteOfAnAccountTheOtherDeskChangedIsRefused)
{
    AccountDesk mine(db());
    ASSERT_NO_FATAL_FAILURE(test::runOtherDesk(QStringLiteral("OtherAccountDesk.Acts"),
                                               {{QString::fromLatin1(kDatabase), testDatabase().connectionText()},
                                                {QString::fromLatin1(kTyped), QStringLiteral("Payroll")}}));
    prompts->queueAnswer(PromptYes); // "Selected account will be deleted permanently"
    mine.deleteAccount();
    ASSERT_EQ(prompts->asked().size(), 2);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("(%1)").arg(kAccount))) << "names the account: " << told.toStdString();
    EXPECT_EQ(stored(QStringLiteral("Description")), QStringLiteral("Payroll")) << "nothing deleted";
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.shownColumns(), kShown);
    EXPECT_EQ(mine.cell(QStringLiteral("Description")).data().toString(), QStringLiteral("Payroll"));
    EXPECT_EQ(mine.grid()->currentIndex().row(), mine.accountRow()) << "the grid stays on the account";
}

// The other desk sets the administrator's password while this one asks for
// the new one: the other's stays, and this desk says its own was not set.
TEST_P(AccountDesks, TheAdministratorPasswordSetMeanwhileIsKept)
{
    AccountDesk mine(db());
    const auto otherDeskSetsIt = [this] {
        ASSERT_NO_FATAL_FAILURE(test::runOtherDesk(QStringLiteral("OtherAccountDesk.Acts"),
                                                   {{QString::fromLatin1(kDatabase), testDatabase().connectionText()},
                                                    {QString::fromLatin1(kAdministratorPassword), QStringLiteral("theirs pw")}}));
    };
    mine.window()->SetPasswordPrompt([&](QWidget *, const OldPasswordCheck &) -> std::optional<QString> {
        otherDeskSetsIt();
        return QStringLiteral("mine pw");
    });
    mine.window()->Action1->trigger();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("changed this password meanwhile")))
        << prompts->lastText().toStdString();
    EXPECT_TRUE(VerifyPassword(stored(QStringLiteral("Password"), QStringLiteral("admin")), QStringLiteral("theirs pw")));
}

// A password reaches VLM_USER only as its verifier, whichever way it is
// written; a verifier stays as it is, and an older row's plain-text password
// stays readable for its owner's next login until the password is set.
TEST_P(AccountDesks, EveryWriterOfThePasswordStoresAVerifier)
{
    const TableDef &users = *mainSchema().table(QStringLiteral("VLM_USER"));
    SqlUserStore store(&db());
    const auto keyOf = [this](const QString &account) {
        QSqlQuery q = db().query(QStringLiteral("SELECT PK_USERID FROM VLM_USER WHERE UserName = ?"), {account});
        return q.next() ? q.value(0).toInt() : -1;
    };
    const struct {
        const char *path;
        std::function<bool()> write;
        QString account;
    } cases[] = {
        {"typed into the grid's cell",
         [&] {
             AccountDesk desk(db());
             TVLMADODataset &rows = *desk.window()->idsUserList();
             if (!rows.locate(QStringLiteral("UserName"), {QStringLiteral("clerk0")}))
                 return false;
             const QModelIndex cell = desk.grid()->model()->index(rows.currentViewRow(), desk.column(QStringLiteral("Password")));
             if (!desk.grid()->model()->setData(cell, QStringLiteral("typed pw")))
                 return false;
             desk.window()->actDMUpdate->trigger();
             return !desk.editing();
         },
         QStringLiteral("clerk0")},
        {"the account store",
         [&] {
             return store.updatePassword(keyOf(QStringLiteral("clerk1")), stored(QStringLiteral("Password")),
                                         QStringLiteral("typed pw"));
         },
         QStringLiteral("clerk1")},
        {"a row inserted",
         [&] {
             RowInserter insert(db(), users, {QStringLiteral("UserName"), QStringLiteral("Password")});
             return insert.insert({QStringLiteral("clerk3"), QStringLiteral("typed pw")});
         },
         QStringLiteral("clerk3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        prompts->clear();
        ASSERT_TRUE(c.write()) << prompts->lastText().toStdString();
        const QString password = stored(QStringLiteral("Password"), c.account);
        EXPECT_TRUE(isPasswordVerifier(password)) << password.toStdString();
        EXPECT_TRUE(VerifyPassword(password, QStringLiteral("typed pw")));
    }

    // A verifier written is kept as it is; an older plain-text password
    // stays while another column of its row is changed.
    const QString verifier = MakePasswordVerifier(QStringLiteral("other pw"));
    ASSERT_TRUE(store.updatePassword(keyOf(QStringLiteral("clerk1")), stored(QStringLiteral("Password")), verifier));
    EXPECT_EQ(stored(QStringLiteral("Password")), verifier);
    ASSERT_TRUE(db().query(QStringLiteral("UPDATE VLM_USER SET Password = 'old plain' WHERE UserName = 'clerk2'")).isActive());
    AccountDesk desk(db());
    ASSERT_TRUE(desk.window()->idsUserList()->locate(QStringLiteral("UserName"), {QStringLiteral("clerk2")}));
    ASSERT_TRUE(desk.grid()->model()->setData(
        desk.grid()->model()->index(desk.window()->idsUserList()->currentViewRow(), desk.column(QStringLiteral("Description"))),
        QStringLiteral("Night shift")));
    desk.window()->actDMUpdate->trigger();
    EXPECT_EQ(stored(QStringLiteral("Description"), QStringLiteral("clerk2")), QStringLiteral("Night shift"));
    EXPECT_EQ(stored(QStringLiteral("Password"), QStringLiteral("clerk2")), QStringLiteral("old plain"));
}

KRONIVO_INSTANTIATE_BACKENDS(AccountDesks);

} // namespace
