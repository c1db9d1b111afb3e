// Two operators rename one section, each in a department window of a
// program of their own on one database: the later save, made over the name
// as it was before the other's, is refused in the time card's words, writes
// nothing, and the window then shows the other desk's name, which a save
// made after that builds on. The other desk is this test program run again
// (OtherDepartmentDesk.Renames), told the database and what to type through
// its environment.
#include "windowfixture.h"

#include "ledgerdesk/masterdata/companydomain.h"
#include "ledgerdesk/masterdata/dmcompanydomain.h"

#include "dataset/filtering/vlmadodataset.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/forms/vlmform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>

namespace departmentdesks {

using namespace kronivo;

const char *const kDatabase = "KRONIVO_DEPARTMENT_DESK_DATABASE";
const char *const kAppended = "KRONIVO_DEPARTMENT_DESK_APPENDS";
const QString kSection = QStringLiteral("XQA12");

// A desk: the department window on the demonstration company's first
// department, its section XQA12 chosen with the mouse.
class Desk {
public:
    explicit Desk(Database &db)
        : m_module(db)
        , m_form(makeForm<TfrmCompanyDomain>(&m_module))
    {
        m_form->show();
    }
    bool chooseSection()
    {
        click(m_form->grdDepartments, 0);
        const kronivo::FieldGridModel &sections = *m_form->frmDetail->mdlSections;
        for (int row = 0; row < sections.rowCount(); ++row)
            if (sections.cellText(row, 0) == kSection) {
                click(m_form->frmDetail->grdSections, row);
                return m_module.adsDomainDetail->fieldByName(QStringLiteral("DomainCode"))->asString() == kSection;
            }
        return false;
    }
    // Appends to the section's name key by key and clicks "จัดเก็บ".
    void appendAndSave(const QString &text)
    {
        QLineEdit *name = m_form->frmDetail->edtName;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, text);
        QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMUpdate), Qt::LeftButton);
    }
    QString shownName() const { return m_form->frmDetail->edtName->text(); }
    QString gridName() const
    {
        const kronivo::FieldGridModel &sections = *m_form->frmDetail->mdlSections;
        for (int row = 0; row < sections.rowCount(); ++row)
            if (sections.cellText(row, 0) == kSection)
                return sections.cellText(row, 1);
        return QString();
    }
    bool editing() const { return m_module.adsDomainMain->masterState() != msBrowsing; }
    TfrmCompanyDomain *form() { return m_form.get(); }

private:
    static void click(QTableView *grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    TDMCompanyDomain m_module;
    std::unique_ptr<TfrmCompanyDomain> m_form;
};

// The other desk; skipped as an ordinary test.
TEST(OtherDepartmentDesk, Renames)
{
    const QString connection = qEnvironmentVariable(kDatabase);
    if (connection.isEmpty())
        GTEST_SKIP() << "runs only as the other desk of DepartmentDesks";
    Database db = Database::open(connection);
    ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    ScopedScriptedPrompts prompts;
    Desk desk(db);
    ASSERT_TRUE(desk.chooseSection());
    desk.appendAndSave(qEnvironmentVariable(kAppended));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_FALSE(desk.editing());
}

class DepartmentDesks : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        // The section under the department the window lists first.
        QSqlQuery department = db().query(QStringLiteral("SELECT PK_DomainID, DomainCode, DomainName FROM HR_COMPANYDOMAIN "
                                                         "WHERE DomainTypeID = 100 ORDER BY DomainName"));
        ASSERT_TRUE(department.next());
        const int key = department.value(0).toInt();
        const QString code = department.value(1).toString(), name = department.value(2).toString();
        ASSERT_TRUE(
            db().query(QStringLiteral("INSERT INTO HR_COMPANYDOMAIN (DomainCode, DomainName, DomainPath, DomainTypeID, "
                                      "ParentDomainID, RootDomainID, DomainFullname) VALUES (?, ?, ?, 200, ?, ?, ?)"),
                       {kSection, QStringLiteral("Quality Lab"), code + kSection, key, key, name + QStringLiteral("Quality Lab")})
                .isActive())
            << db().errorString().toStdString();
    }

    // The other desk appends to the name and saves, in a process of its own.
    void otherDeskAppends(const QString &text)
    {
        ledgerdesk::test::runOtherDesk(
            QStringLiteral("OtherDepartmentDesk.Renames"),
            {{QString::fromLatin1(kDatabase), testDatabase().connectionText()}, {QString::fromLatin1(kAppended), text}});
    }
    QString storedName()
    {
        return ledgerdesk::test::scalar(db(), QStringLiteral("SELECT DomainName FROM HR_COMPANYDOMAIN WHERE DomainCode = ?"),
                                        {kSection})
            .toString();
    }
};

TEST_P(DepartmentDesks, ARenameOverTheOtherDesksIsRefusedAndShowsTheirs)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.chooseSection());
    ASSERT_EQ(mine.shownName(), QStringLiteral("Quality Lab"));

    ASSERT_NO_FATAL_FAILURE(otherDeskAppends(QStringLiteral(" B")));
    ASSERT_EQ(storedName(), QStringLiteral("Quality Lab B"));
    ASSERT_EQ(mine.shownName(), QStringLiteral("Quality Lab")) << "this window still shows the name it read";

    mine.appendAndSave(QStringLiteral("A"));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("การแก้ไขของคุณไม่ได้ถูกจัดเก็บ"))) << told.toStdString();
    EXPECT_TRUE(told.contains(kSection)) << "names the record: " << told.toStdString();
    QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), told, QMessageBox::Ok);
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        &shownAs, QStringLiteral("departmentdesks_refused_%1").arg(kronivo::test::backendText(GetParam()))));
    EXPECT_EQ(storedName(), QStringLiteral("Quality Lab B")) << "nothing overwritten";
    EXPECT_FALSE(mine.editing()) << "the refused edit is not kept as though it could be saved";
    EXPECT_EQ(mine.shownName(), QStringLiteral("Quality Lab B")) << "the window shows the other desk's name";
    EXPECT_EQ(mine.gridName(), QStringLiteral("Quality Lab B"));
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        mine.form(), QStringLiteral("departmentdesks_reloaded_%1").arg(kronivo::test::backendText(GetParam()))));

    // A save made over what is stored now goes through.
    mine.appendAndSave(QStringLiteral("C"));
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(storedName(), QStringLiteral("Quality Lab BC"));
}

KRONIVO_INSTANTIATE_BACKENDS(DepartmentDesks);

} // namespace departmentdesks
