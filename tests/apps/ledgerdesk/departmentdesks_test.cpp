// Two operators rename one section, or one leave type, each in a window of
// a program of their own on one database: the later save, made over the name
// as it was before the other's, is refused in the time card's words, writes
// nothing, and the window then shows the other desk's name, which a save
// made after that builds on; a section deleted after the other desk renamed
// it stays, and so does a section name the other desk changed under a
// department recoded here. A department recoded at one desk carries along
// the sections the other desk added under it meanwhile, and one deleted
// there is not deleted while it holds such a section; a section added
// under a department the other desk recoded follows it, under one it
// deleted is refused. The other desk is this test program run again
// (OtherDepartmentDesk.Renames, OtherDepartmentDesk.ChangesTheDepartment,
// OtherLeaveTypeDesk.Renames), told the database and what to do through
// its environment.
#include "windowfixture.h"

#include "ledgerdesk/masterdata/companydomain.h"
#include "ledgerdesk/masterdata/dmcompanydomain.h"
#include "ledgerdesk/masterdata/dmleavetypeedit.h"
#include "ledgerdesk/masterdata/leavetypeedit.h"

#include "dataset/filtering/vlmadodataset.h"
#include "support/gridtyping.h"
#include "support/otherdesk.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/forms/vlmform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>
#include <utility>

namespace departmentdesks {

using namespace kronivo;

const char *const kDatabase = "KRONIVO_DEPARTMENT_DESK_DATABASE";
const char *const kAppended = "KRONIVO_DEPARTMENT_DESK_APPENDS";
// What the other desk does to a department: "add", "recode" or "delete",
// the department's code, and the code and name it types.
const char *const kDoes = "KRONIVO_DEPARTMENT_DESK_DOES";
const char *const kDepartmentCode = "KRONIVO_DEPARTMENT_DESK_DEPARTMENT";
const char *const kTypedCode = "KRONIVO_DEPARTMENT_DESK_CODE";
const char *const kTypedName = "KRONIVO_DEPARTMENT_DESK_NAME";
const QString kSection = QStringLiteral("XQA12");

// Fills the code and name dialog key by key (each box selected first) and
// clicks its "จัดเก็บ".
ledgerdesk::test::ModalSteps::Step typeCodeAndName(const QString &code, const QString &name)
{
    return [code, name](QDialog &dialog) {
        auto &input = static_cast<TfrmLP &>(dialog);
        input.show();
        for (const auto &[box, text] : {std::pair{input.edtCode, code}, std::pair{input.edtName, name}}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            kronivo::test::typeKeys(box, text);
        }
        QTest::mouseClick(input.btnSave, Qt::LeftButton);
        return input.result();
    };
}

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
    // Clicks the department's row in the list.
    bool chooseDepartment(const QString &code)
    {
        const kronivo::FieldGridModel &departments = *m_form->mdlDepartments;
        for (int row = 0; row < departments.rowCount(); ++row)
            if (departments.cellText(row, 0) == code) {
                click(m_form->grdDepartments, row);
                return m_module.adsDomainMain->fieldByName(QStringLiteral("DomainCode"))->asString() == code;
            }
        return false;
    }
    // The department's "แก้ไข": its code and name typed over, saved.
    void recodeDepartment(const QString &code, const QString &name)
    {
        ledgerdesk::test::ModalSteps dialogs;
        dialogs.queue(typeCodeAndName(code, name));
        QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMEdit), Qt::LeftButton);
    }
    // The sections' "เพิ่ม", the new section's code and name typed, then the
    // department's "จัดเก็บ".
    void addSectionAndSave(const QString &code, const QString &name)
    {
        ledgerdesk::test::ModalSteps dialogs;
        dialogs.queue(typeCodeAndName(code, name));
        TfrmCompanyDomainDetail *sections = m_form->frmDetail;
        QTest::mouseClick(sections->tbMain->widgetForAction(sections->actDMInsert), Qt::LeftButton);
        QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMUpdate), Qt::LeftButton);
    }
    // The department's "ลบ".
    void deleteDepartment() { QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMDelete), Qt::LeftButton); }
    // The sections listed beside the department: "code fullname" each.
    QStringList listedSections() const
    {
        const kronivo::FieldGridModel &sections = *m_form->frmDetail->mdlSections;
        QStringList listed;
        for (int row = 0; row < sections.rowCount(); ++row)
            listed << sections.cellText(row, 0) + u' ' + sections.cellText(row, 2);
        return listed;
    }
    QString currentDepartment() const { return m_module.adsDomainMain->fieldByName(QStringLiteral("DomainCode"))->asString(); }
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
    // Clicks the sections' "ลบ", then "จัดเก็บ": the section goes with the
    // department's save.
    void deleteSectionAndSave()
    {
        TfrmCompanyDomainDetail *sections = m_form->frmDetail;
        QTest::mouseClick(sections->tbMain->widgetForAction(sections->actDMDelete), Qt::LeftButton);
        QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMUpdate), Qt::LeftButton);
    }
    QString shownName() const { return m_form->frmDetail->edtName->text(); }
    int sectionRow() const
    {
        const kronivo::FieldGridModel &sections = *m_form->frmDetail->mdlSections;
        for (int row = 0; row < sections.rowCount(); ++row)
            if (sections.cellText(row, 0) == kSection)
                return row;
        return -1;
    }
    QString gridName() const
    {
        const int row = sectionRow();
        return row < 0 ? QString() : m_form->frmDetail->mdlSections->cellText(row, 1);
    }
    // The rows the two grids' cursors are on.
    int currentDepartmentRow() const { return m_form->grdDepartments->currentIndex().row(); }
    int currentSectionRow() const { return m_form->frmDetail->grdSections->currentIndex().row(); }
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

// The other desk's part: the record chosen, the text appended and saved,
// nothing asked. Skipped as an ordinary test.
template <class OneDesk>
void renameAsOtherDesk(bool (OneDesk::*choose)())
{
    Database db = kronivo::test::otherDeskDatabase(kDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of a two-desk test";
    ScopedScriptedPrompts prompts;
    OneDesk desk(db);
    ASSERT_TRUE((desk.*choose)());
    desk.appendAndSave(qEnvironmentVariable(kAppended));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_FALSE(desk.editing());
}

TEST(OtherDepartmentDesk, Renames)
{
    renameAsOtherDesk(&Desk::chooseSection);
}

// The other desk's part: on the department, a section added, the
// department recoded or deleted, through the window; nothing asked.
TEST(OtherDepartmentDesk, ChangesTheDepartment)
{
    Database db = kronivo::test::otherDeskDatabase(kDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of a two-desk test";
    ScopedScriptedPrompts prompts;
    Desk desk(db);
    ASSERT_TRUE(desk.chooseDepartment(qEnvironmentVariable(kDepartmentCode)));
    const QString does = qEnvironmentVariable(kDoes);
    const QString code = qEnvironmentVariable(kTypedCode), name = qEnvironmentVariable(kTypedName);
    if (does == QLatin1String("add"))
        desk.addSectionAndSave(code, name);
    else if (does == QLatin1String("recode"))
        desk.recodeDepartment(code, name);
    else if (does == QLatin1String("delete"))
        desk.deleteDepartment();
    else
        FAIL() << "nothing to do: " << does.toStdString();
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_FALSE(desk.editing());
}

// The demonstration company; the other desk is `test` of this program.
class TwoDeskTest : public kronivo::test::PreparedBackendTest {
protected:
    explicit TwoDeskTest(const char *test)
        : m_test(QString::fromLatin1(test))
    {}
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
    }
    // The other desk appends to the name and saves, in a process of its own.
    void otherDeskAppends(const QString &text)
    {
        ledgerdesk::test::runOtherDesk(
            m_test, {{QString::fromLatin1(kDatabase), testDatabase().connectionText()}, {QString::fromLatin1(kAppended), text}});
    }

    // The other desk changes the department, in a process of its own.
    void otherDeskChangesDepartment(const char *does, const QString &department, const QString &code = QString(),
                                    const QString &name = QString())
    {
        ledgerdesk::test::runOtherDesk(QStringLiteral("OtherDepartmentDesk.ChangesTheDepartment"),
                                       {{QString::fromLatin1(kDatabase), testDatabase().connectionText()},
                                        {QString::fromLatin1(kDoes), QString::fromLatin1(does)},
                                        {QString::fromLatin1(kDepartmentCode), department},
                                        {QString::fromLatin1(kTypedCode), code},
                                        {QString::fromLatin1(kTypedName), name}});
    }

    // Sections XQA11 "Assembly Lab" and XQA12 "Quality Lab" under the first
    // department in `order`, which becomes m_key, m_code and m_name.
    void addTwoSections(const char *order)
    {
        QSqlQuery department = db().query(QStringLiteral("SELECT PK_DomainID, DomainCode, DomainName FROM HR_COMPANYDOMAIN "
                                                         "WHERE DomainTypeID = 100 ")
                                          + QLatin1String(order));
        ASSERT_TRUE(department.next());
        m_key = department.value(0).toInt();
        m_code = department.value(1).toString();
        m_name = department.value(2).toString();
        for (const auto &[section, sectionName] : {std::pair{QStringLiteral("XQA11"), QStringLiteral("Assembly Lab")},
                                                   std::pair{kSection, QStringLiteral("Quality Lab")}})
            ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_COMPANYDOMAIN (DomainCode, DomainName, DomainPath, "
                                                  "DomainTypeID, ParentDomainID, RootDomainID, DomainFullname) "
                                                  "VALUES (?, ?, ?, 200, ?, ?, ?)"),
                                   {section, sectionName, m_code + section, m_key, m_key, m_name + sectionName})
                            .isActive())
                << db().errorString().toStdString();
    }

    int m_key = 0;
    QString m_code, m_name;

private:
    QString m_test;
};

class DepartmentDesks : public TwoDeskTest {
protected:
    DepartmentDesks()
        : TwoDeskTest("OtherDepartmentDesk.Renames")
    {}
    void SetUp() override
    {
        TwoDeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The section under the department the window lists first, with
        // another section listed before it: the section worked on is not
        // the grid's first row.
        ASSERT_NO_FATAL_FAILURE(addTwoSections("ORDER BY DomainName"));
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
    const int sectionRow = mine.sectionRow();
    ASSERT_GT(sectionRow, 0);
    ASSERT_EQ(mine.currentSectionRow(), sectionRow);
    const int departmentRow = mine.currentDepartmentRow();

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
    EXPECT_EQ(mine.currentDepartmentRow(), departmentRow) << "the department stays chosen";
    EXPECT_EQ(mine.sectionRow(), sectionRow);
    EXPECT_EQ(mine.currentSectionRow(), sectionRow) << "the section stays chosen, not the first";
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        mine.form(), QStringLiteral("departmentdesks_reloaded_%1").arg(kronivo::test::backendText(GetParam()))));

    // A save made over what is stored now goes through.
    mine.appendAndSave(QStringLiteral("C"));
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(storedName(), QStringLiteral("Quality Lab BC"));
}

// This desk deletes the section the other desk renamed meanwhile: nothing
// is deleted, and the window lists the section as stored, the cursor on the
// section it moved to when this one left the list.
TEST_P(DepartmentDesks, ASectionDeletedOverTheOtherDesksRenameIsRefused)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.chooseSection());
    const int sectionRow = mine.sectionRow();
    const int departmentRow = mine.currentDepartmentRow();
    ASSERT_NO_FATAL_FAILURE(otherDeskAppends(QStringLiteral(" B")));

    mine.deleteSectionAndSave();
    ASSERT_FALSE(prompts->asked().isEmpty());
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << told.toStdString();
    EXPECT_TRUE(told.contains(kSection)) << "names the record: " << told.toStdString();
    EXPECT_EQ(storedName(), QStringLiteral("Quality Lab B")) << "nothing deleted";
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.sectionRow(), sectionRow) << "the section is listed as stored";
    EXPECT_EQ(mine.gridName(), QStringLiteral("Quality Lab B"));
    EXPECT_EQ(mine.currentDepartmentRow(), departmentRow);
    EXPECT_EQ(mine.currentSectionRow(), 0) << "on the section shown when the save was asked";
    EXPECT_EQ(mine.shownName(), QStringLiteral("Assembly Lab"));
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        mine.form(), QStringLiteral("departmentdesks_delete_refused_%1").arg(kronivo::test::backendText(GetParam()))));
}

// The other desk renames a section, then this desk, which read it before,
// recodes the department. Recoded only, the section's path follows the new
// code and keeps the other desk's name (merged); recoded and renamed, the
// section's rebuilt full name would overwrite the other desk's, so the
// whole save is refused, naming the section, and nothing is stored. Either
// way the window lists the sections as stored, out of editing.
TEST_P(DepartmentDesks, ARecodeOverASectionTheOtherDeskRenamed)
{
    // The refused case first: it leaves the department as it was for the
    // merged one.
    const struct {
        const char *name;
        const char *appended;
        QString departmentName;
        bool refused;
    } cases[] = {{"recoded and renamed: refused", " B", QStringLiteral("ฝ่ายใหม่"), true},
                 {"recoded only: merged", " C", m_name, false}};
    QString sectionName = QStringLiteral("Quality Lab");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedPrompts prompts;
        Desk mine(db());
        ASSERT_TRUE(mine.chooseDepartment(m_code));
        ASSERT_NO_FATAL_FAILURE(otherDeskAppends(QString::fromUtf8(c.appended)));
        sectionName += QString::fromUtf8(c.appended);

        mine.recodeDepartment(QStringLiteral("QX"), c.departmentName);
        const auto stored = [&](const char *column) {
            return ledgerdesk::test::scalar(
                       db(), QStringLiteral("SELECT %1 FROM HR_COMPANYDOMAIN WHERE DomainCode = ?").arg(QLatin1String(column)),
                       {kSection})
                .toString();
        };
        EXPECT_EQ(storedName(), sectionName);
        EXPECT_EQ(stored("DomainFullname"), m_name + sectionName) << "the other desk's name kept";
        EXPECT_FALSE(mine.editing());
        if (c.refused) {
            ASSERT_FALSE(prompts->asked().isEmpty());
            const QString told = prompts->lastText();
            EXPECT_TRUE(told.contains(QStringLiteral("การแก้ไขของคุณไม่ได้ถูกจัดเก็บ"))) << told.toStdString();
            EXPECT_TRUE(told.contains(kSection)) << "names the section: " << told.toStdString();
            EXPECT_EQ(stored("DomainPath"), m_code + kSection) << "nothing stored";
            EXPECT_EQ(mine.currentDepartment(), m_code);
        } else {
            EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
            EXPECT_EQ(stored("DomainPath"), QStringLiteral("QX") + kSection);
            // A save leaves the list on its last department.
            ASSERT_TRUE(mine.chooseDepartment(QStringLiteral("QX")));
            m_code = QStringLiteral("QX");
        }
        EXPECT_TRUE(mine.listedSections().contains(kSection + u' ' + m_name + sectionName))
            << "listed as stored: " << mine.listedSections().join(u'|').toStdString();
    }
}

KRONIVO_INSTANTIATE_BACKENDS(DepartmentDesks);

// The department the window lists last (a save leaves the window on the
// last department, so it stays on this one), with two sections.
class SectionDesks : public TwoDeskTest {
protected:
    SectionDesks()
        : TwoDeskTest("OtherDepartmentDesk.Renames")
    {}
    void SetUp() override
    {
        TwoDeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(addTwoSections("ORDER BY DomainName DESC"));
    }
    // The department's sections as stored: "code path fullname" each, by code.
    QStringList storedSections()
    {
        QSqlQuery rows = db().query(QStringLiteral("SELECT DomainCode, DomainPath, DomainFullname FROM HR_COMPANYDOMAIN "
                                                   "WHERE ParentDomainID = ? AND DomainTypeID = 200 ORDER BY DomainCode"),
                                    {m_key});
        QStringList stored;
        while (rows.next())
            stored << QStringList{rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString()}.join(u' ');
        return stored;
    }
    int departmentsStored(const QString &code)
    {
        return ledgerdesk::test::scalar(db(), QStringLiteral("SELECT count(*) FROM HR_COMPANYDOMAIN WHERE DomainCode = ?"),
                                        {code})
            .toInt();
    }
    QString shot(const char *name) const { return QString::fromLatin1(name) + u'_' + kronivo::test::backendText(GetParam()); }
};

// This desk recodes and renames the department after the other desk added a
// section under it: every section, the other desk's too, takes the new
// code and name, and the window lists them so.
TEST_P(SectionDesks, ARecodeCarriesAlongTheSectionTheOtherDeskAdded)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.chooseDepartment(m_code));
    ASSERT_EQ(mine.listedSections().size(), 2);
    ASSERT_NO_FATAL_FAILURE(otherDeskChangesDepartment("add", m_code, QStringLiteral("XQA13"), QStringLiteral("Paint Shop")));

    mine.recodeDepartment(QStringLiteral("QX"), QStringLiteral("ฝ่ายผลิตใหม่"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    const QStringList expected = {QStringLiteral("XQA11 QXXQA11 ฝ่ายผลิตใหม่Assembly Lab"),
                                  QStringLiteral("XQA12 QXXQA12 ฝ่ายผลิตใหม่Quality Lab"),
                                  QStringLiteral("XQA13 QXXQA13 ฝ่ายผลิตใหม่Paint Shop")};
    EXPECT_EQ(storedSections(), expected);
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.currentDepartment(), QStringLiteral("QX"));
    EXPECT_EQ(mine.listedSections(),
              QStringList({QStringLiteral("XQA11 ฝ่ายผลิตใหม่Assembly Lab"), QStringLiteral("XQA13 ฝ่ายผลิตใหม่Paint Shop"),
                           QStringLiteral("XQA12 ฝ่ายผลิตใหม่Quality Lab")}))
        << "the window lists the sections as stored";
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(mine.form(), shot("sectiondesks_recoded")));
}

// This desk deletes the department after the other desk added a section
// under it: refused, naming that section; nothing is deleted, and the
// window shows the department with all three sections.
TEST_P(SectionDesks, ADeleteIsRefusedWhileTheDepartmentHoldsASectionTheOtherDeskAdded)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.chooseDepartment(m_code));
    const int departmentRow = mine.currentDepartmentRow();
    ASSERT_NO_FATAL_FAILURE(otherDeskChangesDepartment("add", m_code, QStringLiteral("XQA13"), QStringLiteral("Paint Shop")));
    const QStringList before = storedSections();
    ASSERT_EQ(before.size(), 3);

    mine.deleteDepartment();
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("การแก้ไขของคุณไม่ได้ถูกจัดเก็บ"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("XQA13 Paint Shop"))) << "names the section: " << told.toStdString();
    QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("ledgerdesk"), told, QMessageBox::Ok);
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(&shownAs, shot("sectiondesks_delete_refused_message")));
    EXPECT_EQ(departmentsStored(m_code), 1) << "the department stays";
    EXPECT_EQ(storedSections(), before) << "and so do its sections";
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.currentDepartmentRow(), departmentRow);
    EXPECT_EQ(mine.currentDepartment(), m_code);
    EXPECT_EQ(mine.listedSections().size(), 3) << "the window shows the sections as stored";
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(mine.form(), shot("sectiondesks_delete_refused")));
}

// The other desk recodes the department, then this desk, still showing the
// old code, adds a section: it takes the department's code as stored.
TEST_P(SectionDesks, ASectionAddedAfterTheOtherDesksRecodeTakesTheNewCode)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.chooseDepartment(m_code));
    ASSERT_NO_FATAL_FAILURE(otherDeskChangesDepartment("recode", m_code, QStringLiteral("QX"), m_name));

    mine.addSectionAndSave(QStringLiteral("XQA14"), QStringLiteral("Packing"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(storedSections().value(2), QStringLiteral("XQA14 QXXQA14 ") + m_name + QStringLiteral("Packing"));
    EXPECT_FALSE(mine.editing());
}

// The other desk deletes the department, then this desk, still showing it,
// adds a section under it: refused, naming the department; nothing stored.
TEST_P(SectionDesks, ASectionAddedUnderADepartmentTheOtherDeskDeletedIsRefused)
{
    ScopedScriptedPrompts prompts;
    Desk mine(db());
    ASSERT_TRUE(mine.chooseDepartment(m_code));
    ASSERT_NO_FATAL_FAILURE(otherDeskChangesDepartment("delete", m_code));
    ASSERT_EQ(departmentsStored(m_code), 0);

    mine.addSectionAndSave(QStringLiteral("XQA14"), QStringLiteral("Packing"));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(m_code + u' ' + m_name)) << "names the department: " << told.toStdString();
    EXPECT_TRUE(storedSections().isEmpty()) << "no section left without its department";
    EXPECT_FALSE(mine.editing());
    EXPECT_NE(mine.currentDepartment(), m_code) << "the window no longer lists the department";
}

KRONIVO_INSTANTIATE_BACKENDS(SectionDesks);

// --- leave types ------------------------------------------------------------------

const QString kLeaveCode = QStringLiteral("SL");

// A desk: the leave type window, the type SL clicked in its list.
class LeaveTypeDesk {
public:
    explicit LeaveTypeDesk(Database &db)
        : m_module(db)
        , m_form(makeForm<TfrmLeaveTypeEdit>(&m_module))
    {
        m_form->show();
    }
    bool chooseType()
    {
        QTreeWidget *list = m_form->grdLeaveTypes;
        list->expandAll();
        const QList<QTreeWidgetItem *> found = list->findItems(kLeaveCode, Qt::MatchExactly | Qt::MatchRecursive, 0);
        if (found.size() != 1)
            return false;
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        return m_form->pnFields->edtLeaveCode->text() == kLeaveCode;
    }
    // Appends to the type's name key by key and clicks "จัดเก็บ".
    void appendAndSave(const QString &text)
    {
        QLineEdit *name = m_form->pnFields->edtLeaveName;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, text);
        QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMUpdate), Qt::LeftButton);
    }
    // Types the type's allowance over, key by key, and clicks "จัดเก็บ".
    void typeMaxLeaveAndSave(const QString &days)
    {
        QSpinBox *max = m_form->pnFields->edtMaxLeave;
        QTest::mouseClick(max, Qt::LeftButton);
        QTest::keyClick(max, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(max, days);
        QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMUpdate), Qt::LeftButton);
    }
    void deleteType() { QTest::mouseClick(m_form->tbMain->widgetForAction(m_form->actDMDelete), Qt::LeftButton); }
    QString shownName() const { return m_form->pnFields->edtLeaveName->text(); }
    bool editing() const { return m_module.adsLeaveTypeEdit->state() != TDataSetState::dsBrowse; }
    // How the list shows: which groups are open, which type is current.
    QString listLayout() const
    {
        QTreeWidget *list = m_form->grdLeaveTypes;
        QStringList open;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            open << (list->topLevelItem(i)->isExpanded() ? QStringLiteral("open") : QStringLiteral("closed"));
        return open.join(u' ') + QStringLiteral(", current ") + (list->currentItem() ? list->currentItem()->text(0) : QString());
    }
    TfrmLeaveTypeEdit *form() { return m_form.get(); }

private:
    TDMLeaveTypeEdit m_module;
    std::unique_ptr<TfrmLeaveTypeEdit> m_form;
};

TEST(OtherLeaveTypeDesk, Renames)
{
    renameAsOtherDesk(&LeaveTypeDesk::chooseType);
}

class LeaveTypeDesks : public TwoDeskTest {
protected:
    LeaveTypeDesks()
        : TwoDeskTest("OtherLeaveTypeDesk.Renames")
    {}
    void SetUp() override
    {
        TwoDeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_name = storedName();
        ASSERT_FALSE(m_name.isEmpty());
    }
    QString storedName()
    {
        return ledgerdesk::test::scalar(db(), QStringLiteral("SELECT LeaveName FROM HR_EMPLEAVETYPE WHERE LeaveCode = ?"),
                                        {kLeaveCode})
            .toString();
    }
    QString m_name; // as the demonstration company names the type
};

TEST_P(LeaveTypeDesks, ARenameOverTheOtherDesksIsRefusedAndShowsTheirs)
{
    ScopedScriptedPrompts prompts;
    LeaveTypeDesk mine(db());
    ASSERT_TRUE(mine.chooseType());
    ASSERT_EQ(mine.shownName(), m_name);

    ASSERT_NO_FATAL_FAILURE(otherDeskAppends(QStringLiteral(" B")));
    ASSERT_EQ(storedName(), m_name + QStringLiteral(" B"));

    const QString layout = mine.listLayout();
    ASSERT_TRUE(layout.endsWith(QStringLiteral("current ") + kLeaveCode)) << layout.toStdString();
    mine.appendAndSave(QStringLiteral("A"));
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << told.toStdString();
    EXPECT_TRUE(told.contains(kLeaveCode)) << "names the record: " << told.toStdString();
    EXPECT_EQ(storedName(), m_name + QStringLiteral(" B")) << "nothing overwritten";
    EXPECT_FALSE(mine.editing()) << "the refused edit is not kept as though it could be saved";
    EXPECT_EQ(mine.shownName(), m_name + QStringLiteral(" B")) << "the window shows the other desk's name";
    EXPECT_EQ(mine.listLayout().toStdString(), layout.toStdString()) << "the list is shown as it was, on the type edited";
    ASSERT_TRUE(ledgerdesk::test::saveScreenshot(
        mine.form(), QStringLiteral("leavetypedesks_reloaded_%1").arg(kronivo::test::backendText(GetParam()))));

    // A save made over what is stored now goes through.
    mine.appendAndSave(QStringLiteral("C"));
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(storedName(), m_name + QStringLiteral(" BC"));
}

// The other desk renames the type while this one widens its allowance: both
// are kept, and the window shows the other desk's name.
TEST_P(LeaveTypeDesks, AnAllowanceSavedOverTheOtherDesksRenameShowsTheirName)
{
    ScopedScriptedPrompts prompts;
    LeaveTypeDesk mine(db());
    ASSERT_TRUE(mine.chooseType());
    ASSERT_NO_FATAL_FAILURE(otherDeskAppends(QStringLiteral(" B")));

    mine.typeMaxLeaveAndSave(QStringLiteral("45"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(storedName(), m_name + QStringLiteral(" B"));
    EXPECT_EQ(
        ledgerdesk::test::scalar(db(), QStringLiteral("SELECT MaxLeave FROM HR_EMPLEAVETYPE WHERE LeaveCode = ?"), {kLeaveCode})
            .toInt(),
        45);
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.shownName(), m_name + QStringLiteral(" B")) << "the window shows what is stored";
}

// This desk deletes the type the other desk renamed meanwhile.
TEST_P(LeaveTypeDesks, ADeleteOverTheOtherDesksRenameIsRefused)
{
    ScopedScriptedPrompts prompts;
    LeaveTypeDesk mine(db());
    ASSERT_TRUE(mine.chooseType());
    const QString layout = mine.listLayout();
    ASSERT_NO_FATAL_FAILURE(otherDeskAppends(QStringLiteral(" B")));

    mine.deleteType();
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_TRUE(prompts->lastText().contains(kLeaveCode)) << prompts->lastText().toStdString();
    EXPECT_EQ(storedName(), m_name + QStringLiteral(" B")) << "nothing deleted";
    EXPECT_EQ(mine.shownName(), m_name + QStringLiteral(" B"));
    EXPECT_EQ(mine.listLayout().toStdString(), layout.toStdString());
}

KRONIVO_INSTANTIATE_BACKENDS(LeaveTypeDesks);

} // namespace departmentdesks
