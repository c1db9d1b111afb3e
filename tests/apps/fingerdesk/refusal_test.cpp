// Two enrolment desks, each a program of its own on one database, change one
// employee's English names. The later save of the first name, made over the
// name as it was before the other's, is refused: the message names the
// employee by code and name in the window's language, nothing of it is
// stored, and the window shows the other desk's name, out of editing; a save
// made after that builds on it. A save of the first name after the other
// desk's of the last name keeps both, and the window shows both. A delete
// of the employee after the other desk's save deletes nothing. The other
// desk is this test program run again (OtherEmployeeDesk.Renames), told the
// database, the field and the name through its environment.
#include "fingerdesk/dmempenrollv2.h"
#include "fingerdesk/frmempenrollv2.h"

#include "biometrics/matching/verifingerlib.h"
#include "dataset/filtering/vlmadodataset.h"
#include "enrolment/configenrolment.h"
#include "support/otherdesk.h"
#include "support/prepareddatabase.h"
#include "support/screenshot.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolBar>

namespace {

using namespace kronivo;

const char *const kDatabase = "KRONIVO_EMPLOYEE_DESK_DATABASE";
const char *const kTypedField = "KRONIVO_EMPLOYEE_DESK_FIELD";
const char *const kTyped = "KRONIVO_EMPLOYEE_DESK_TYPES";
const QString kEmployee = QStringLiteral("E006");
const QString kFirstName = QStringLiteral("FirstNameEN");

// A desk: the employee window on E006, one of its boxes typed over key by
// key and "จัดเก็บ" clicked.
class EmployeeDesk {
public:
    explicit EmployeeDesk(Database &db)
        : m_module(std::make_unique<TdmEmpEnrollV2>(db.sql()))
        , m_window(makeForm<TfrmEmpEnrollV2>())
    {
        m_window->BindDataModule(m_module.get());
        // E006 has no finger enrolled yet: no question about that.
        m_module->GetConfig()->DataConfig()->EmptyFingerprintConfirm = false;
        m_window->show();
    }
    ~EmployeeDesk()
    {
        m_window.reset();
        m_module.reset();
    }
    bool chooseEmployee() { return m_window->LocateEmployee(kEmployee); }
    void retypeAndSave(const QString &text, const QString &field = kFirstName)
    {
        QWidget *name = box(field);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, text);
        QTest::mouseClick(m_window->tbMain->widgetForAction(m_window->actDMUpdate), Qt::LeftButton);
    }
    QLineEdit *box(const QString &field = kFirstName) const { return qobject_cast<QLineEdit *>(m_window->Control(field)); }
    bool editing() const { return m_module->idsEmp->masterState() != msBrowsing; }
    TfrmEmpEnrollV2 *window() const { return m_window.get(); }

private:
    std::unique_ptr<TdmEmpEnrollV2> m_module;
    std::unique_ptr<TfrmEmpEnrollV2> m_window;
};

// The other desk's part; skipped as an ordinary test.
TEST(OtherEmployeeDesk, Renames)
{
    Database db = test::otherDeskDatabase(kDatabase);
    if (!db.isOpen())
        GTEST_SKIP() << "runs only as the other desk of a two-desk test";
    RegisterEnrolmentSettingsClasses();
    ScopedScriptedPrompts prompts;
    {
        EmployeeDesk desk(db);
        ASSERT_TRUE(desk.chooseEmployee());
        desk.retypeAndSave(qEnvironmentVariable(kTyped), qEnvironmentVariable(kTypedField));
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        EXPECT_FALSE(desk.editing());
    }
    FreeVeriFingerLib();
}

class EmployeeDesks : public test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        RegisterEnrolmentSettingsClasses();
    }
    void TearDown() override
    {
        GetLangMan().SetLanguageID(ui::kLangThai);
        FreeVeriFingerLib();
        PreparedBackendTest::TearDown();
    }
    QString stored(const char *column)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT %1 FROM HR_EMP WHERE EMPCode = ?").arg(QLatin1String(column)),
                                 {kEmployee});
        return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }
    void otherDeskSaves(const QString &name, const QString &field = kFirstName)
    {
        test::runOtherDesk(QStringLiteral("OtherEmployeeDesk.Renames"),
                           {{QString::fromLatin1(kDatabase), testDatabase().connectionText()},
                            {QString::fromLatin1(kTypedField), field},
                            {QString::fromLatin1(kTyped), name}});
    }
};

TEST_P(EmployeeDesks, ANameSavedOverTheOtherDesksIsRefusedAndShowsTheirs)
{
    ScopedScriptedPrompts prompts;
    const struct {
        int language;
        const char *first, *last; // the names the message says
        const char *mine, *theirs;
    } cases[] = {
        {ui::kLangThai, "FirstNameTH", "LastNameTH", "WichaiA", "WichaiB"},
        {ui::kLangEnglish, "FirstNameEN", "LastNameEN", "WichaiC", "WichaiD"},
    };
    EmployeeDesk mine(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mine);
        const QString language = c.language == ui::kLangThai ? QStringLiteral("th") : QStringLiteral("en");
        ASSERT_TRUE(GetLangMan().SetLanguageID(c.language));
        prompts->clear();
        ASSERT_TRUE(mine.chooseEmployee());
        const QString before = stored("FirstNameEN");
        ASSERT_EQ(mine.box()->text(), before);

        ASSERT_NO_FATAL_FAILURE(otherDeskSaves(QString::fromLatin1(c.theirs)));
        ASSERT_EQ(stored("FirstNameEN"), QString::fromLatin1(c.theirs));
        ASSERT_EQ(mine.box()->text(), before) << "this window still shows the name it read";

        mine.retypeAndSave(QString::fromLatin1(c.mine));
        ASSERT_EQ(prompts->asked().size(), 1);
        const QString told = prompts->lastText();
        // The employee as the window's list names them, with the name read
        // before the other desk's change.
        const QString first = c.language == ui::kLangEnglish ? before : stored(c.first);
        const QString name = kEmployee + u' ' + first + u' ' + stored(c.last);
        EXPECT_TRUE(told.contains(QStringLiteral("(%1)").arg(name))) << told.toStdString();
        QMessageBox shownAs(QMessageBox::Critical, QStringLiteral("fingerdesk"), told, QMessageBox::Ok);
        shownAs.show();
        test::saveScreenshot(&shownAs,
                             QStringLiteral("fingerdesk-refused-%1-%2.png").arg(language, test::backendText(GetParam())));
        EXPECT_EQ(stored("FirstNameEN"), QString::fromLatin1(c.theirs)) << "nothing overwritten";
        EXPECT_FALSE(mine.editing()) << "the refused edit is not kept as though it could be saved";
        EXPECT_FALSE(mine.window()->actDMUpdate->isEnabled());
        EXPECT_TRUE(mine.window()->lblDatasetState->text().contains(QStringLiteral("Browse")))
            << mine.window()->lblDatasetState->text().toStdString();
        EXPECT_EQ(mine.box()->text(), QString::fromLatin1(c.theirs)) << "the window shows what is stored";
        EXPECT_EQ(mine.window()->CurrentEmpID(), mine.window()->EmployeeLookup()->currentData().toInt());
        test::saveScreenshot(
            mine.window(),
            QStringLiteral("fingerdesk-refused-shows-stored-%1-%2.png").arg(language, test::backendText(GetParam())));

        // A save made over what is stored now goes through.
        mine.retypeAndSave(QString::fromLatin1(c.mine));
        EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
        EXPECT_EQ(stored("FirstNameEN"), QString::fromLatin1(c.mine));
        EXPECT_FALSE(mine.editing());
    }
}

// The other desk's last name and this desk's first name: both are kept, and
// the window shows what is stored, both, once its save went through.
TEST_P(EmployeeDesks, ASaveOfAnotherFieldKeepsTheOtherDesksAndShowsIt)
{
    ScopedScriptedPrompts prompts;
    EmployeeDesk mine(db());
    ASSERT_TRUE(mine.chooseEmployee());
    ASSERT_NO_FATAL_FAILURE(otherDeskSaves(QStringLiteral("BoonmaB"), QStringLiteral("LastNameEN")));
    mine.retypeAndSave(QStringLiteral("WichaiA"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(stored("FirstNameEN"), QStringLiteral("WichaiA"));
    EXPECT_EQ(stored("LastNameEN"), QStringLiteral("BoonmaB")) << "the other desk's name kept";
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.box(QStringLiteral("LastNameEN"))->text(), QStringLiteral("BoonmaB")) << "the window shows what is stored";
    EXPECT_EQ(mine.box()->text(), QStringLiteral("WichaiA"));
}

// This desk deletes the employee the other desk renamed meanwhile, with
// their punches and time cards: nothing of them is deleted, the message
// names the employee, and the window shows them as stored.
TEST_P(EmployeeDesks, ADeleteOfAnEmployeeTheOtherDeskChangedIsRefused)
{
    ScopedScriptedPrompts prompts;
    EmployeeDesk mine(db());
    ASSERT_TRUE(mine.chooseEmployee());
    const int empID = mine.window()->CurrentEmpID();
    const auto rowsOf = [&](const char *statement) {
        QSqlQuery q = db().query(QString::fromLatin1(statement), {empID});
        return q.next() ? q.value(0).toInt() : -1;
    };
    const char *const punches = "SELECT COUNT(*) FROM HR_EMPTIMELOG l JOIN HR_EMP e ON l.EMPDeviceCode = e.DeviceCode "
                                "WHERE e.PK_EMPID = ?";
    const char *const cards = "SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = ?";
    const int punchesBefore = rowsOf(punches), cardsBefore = rowsOf(cards);
    ASSERT_NO_FATAL_FAILURE(otherDeskSaves(QStringLiteral("WichaiB")));

    prompts->queueDialog([](QDialog &) { return int(QDialog::Accepted); }); // punches and time cards go too
    QTest::mouseClick(mine.window()->tbMain->widgetForAction(mine.window()->actDMDelete), Qt::LeftButton);
    ASSERT_EQ(prompts->asked().size(), 1);
    const QString told = prompts->lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("(%1 ").arg(kEmployee))) << "names the employee: " << told.toStdString();
    EXPECT_EQ(stored("FirstNameEN"), QStringLiteral("WichaiB")) << "nothing deleted";
    EXPECT_EQ(rowsOf(punches), punchesBefore);
    EXPECT_EQ(rowsOf(cards), cardsBefore);
    EXPECT_FALSE(mine.editing());
    EXPECT_EQ(mine.window()->CurrentEmpID(), empID) << "the window stays on the employee";
    EXPECT_EQ(mine.box()->text(), QStringLiteral("WichaiB")) << "and shows them as stored";
}

KRONIVO_INSTANTIATE_BACKENDS(EmployeeDesks);

} // namespace
