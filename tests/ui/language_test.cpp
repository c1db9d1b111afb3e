// The language manager: where dictionaries are found, what happens when a
// language is missing, F8 and the language dialog, and a data-entry window
// over a database rendered in Thai and in English (screenshots of both are
// saved into the build folder).
#include "peopledemoform.h"
#include "uifixture.h"

#include "support/prepareddatabase.h"

#include "framework/settings/appsettings.h"
#include "ui/language/fontmanager.h"
#include "ui/language/langman.h"
#include "ui/language/langmanager.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::test;

namespace {

// Copies the embedded suite dictionary into a folder under a given name.
void placeDictionary(const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    // QFile::copy does not overwrite an existing file, and the ASSERT inside this void helper only
    // returns from the helper.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/kronivo/lang/Langfile_en.qm"), QDir(folder).filePath(name)));
}

TEST(LangMan, DictionaryLookupAndFallBack)
{
    QTemporaryDir home;
    const QString program = QDir(home.path()).filePath(QStringLiteral("Lang/ui_tests"));
    struct Case {
        const char *name;
        QString folder;
        QString file;
        bool embedded;
        bool english;
        bool fromFolder;
    };
    // Each row lists the folder, the file placed there, and whether the embedded dictionary is
    // allowed, followed by what must hold: English (ID 9) available, and its dictionary read from
    // the folder. The folder wins over the embedded copy, the embedded copy fills in for an empty
    // folder, and with neither only Thai (ID 30) exists.
    const Case cases[] = {
        {"folder beside the program", program, QStringLiteral("Langfile_en.qm"), true, true, true},
        {"nothing in the folder: embedded", QDir(home.path()).filePath(QStringLiteral("empty")), {}, true, true, false},
        {"neither: Thai only", QDir(home.path()).filePath(QStringLiteral("empty")), {}, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.file.isEmpty())
            placeDictionary(c.folder, c.file);
        TVLMLangMan man(c.folder, c.embedded);
        EXPECT_EQ(man.IndexOfLanguage(9) >= 0, c.english);
        EXPECT_EQ(man.HasLanguages(), c.english);
        if (c.english) {
            // The first dictionary path starts with the folder only when English was loaded from
            // it rather than from the resource.
            EXPECT_EQ(man.GetLanguage(man.IndexOfLanguage(9)).dictionaries.first().startsWith(c.folder), c.fromFolder);
        }
        // Whatever is found, a new manager starts in Thai.
        EXPECT_EQ(man.GetLanguageID(), 30);
    }
}

TEST(LangMan, FolderIsNamedAfterTheProgramFileWithItsExtension)
{
    const QString folder = GetLangFolder();
    // The folder is named after the program file including its extension, not after its base name.
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Lang/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    EXPECT_TRUE(folder.startsWith(programHome())) << "KRONIVO_HOME (when set) replaces the program folder";
    EXPECT_EQ(GetLangFileName(QStringLiteral("en")), folder + QStringLiteral("/Langfile_en.qm"));
}

TEST(LangMan, MissingLanguagesLeaveTheFormsInThai)
{
    ScopedScriptedPrompts prompts;
    // An empty folder and no embedded copy give a Thai-only manager. The config cannot be applied,
    // the language stays 30, and the dialog returns -1 after prompting its message.
    TVLMLangMan thaiOnly(QString(), false);
    TVLMLangConfig config;
    config.PrimaryLangID = 9;
    EXPECT_FALSE(ApplyLangConfig(thaiOnly, config));
    EXPECT_EQ(thaiOnly.GetLanguageID(), 30);
    EXPECT_EQ(thaiOnly.ShowLanguageDialog(), -1);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Multi-language feature is not available"));

    TVLMLangMan both(QString(), true);
    // ID 42 has no dictionary, so applying falls to English and succeeds with 9.
    config.PrimaryLangID = 42; // not in the dictionary: English is tried
    EXPECT_TRUE(ApplyLangConfig(both, config));
    EXPECT_EQ(both.GetLanguageID(), 9);
    both.SetLanguageID(30);
}

class LanguageWindowTest : public test::PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        if (IsSkipped())
            return;
        langManager = std::make_unique<TdmLangManager>();
        // TearDown restores Thai, so each test starts from it.
        ASSERT_EQ(GetLangMan().GetLanguageID(), 30);
        form.reset(makeForm<TfrmPeopleDemo>());
        form->SetDataset(people.get());
        people->open();
        form->show();
        // The form must be the active window with a focused editor, or the F8 key has no place to
        // arrive.
        QApplication::setActiveWindow(form.get());
        form->edtCode->setFocus();
    }
    void TearDown() override
    {
        // Thai is restored first. The form is then deleted before the dataset it shows.
        GetLangMan().SetLanguageID(30);
        form.reset();
        people.reset();
    }
    void pressF8(int choice)
    {
        prompts->queueChoice(choice);
        // The queued choice answers the language dialog that F8 opens, and -1 answers as a cancel.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F8);
    }
    void saveScreenshot(const QString &name)
    {
        // Screenshots go to a screenshots folder under KRONIVO_BUILD_DIR, or under the temp folder
        // when it is unset.
        const QString dir =
            QDir(qEnvironmentVariable("KRONIVO_BUILD_DIR", QDir::tempPath())).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(name);
        // Let the layouts settle as they do before the user sees the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->grab().save(path)) << path.toStdString();
    }

    ScopedScriptedPrompts prompts;
    std::unique_ptr<TdmLangManager> langManager;
    std::unique_ptr<TfrmPeopleDemo> form;
};

TEST_F(LanguageWindowTest, ThaiRendersAndF8SwitchesToEnglishAndBack)
{
    // Thai: every Thai text has glyphs in the window's font (no boxes).
    const QString thaiTexts = form->windowTitle() + form->lblName->text() + form->edtName->text() + form->actDMUpdate->text()
                              + form->grdPeople->item(3, 1)->text();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ข้อมูลพนักงาน"));
    EXPECT_EQ(form->edtName->text(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_TRUE(FontCoversText(form->font(), thaiTexts)) << form->font().family().toStdString();
    const QFontMetrics metrics(form->lblName->font());
    for (char32_t ch : thaiTexts.toUcs4())
        EXPECT_TRUE(metrics.inFontUcs4(ch)) << std::hex << uint(ch);
    saveScreenshot(QStringLiteral("vlmform_th.png"));

    // The choice passed is the list index of English, not its ID. Afterwards the global manager
    // and the form both report 9, and the name edit shows the English name field.
    pressF8(GetLangMan().IndexOfLanguage(9));
    ASSERT_EQ(prompts->choicesAsked().size(), 1);
    EXPECT_EQ(prompts->choicesAsked()[0].title, QStringLiteral("Select Language"));
    EXPECT_EQ(GetLangMan().GetLanguageID(), 9);
    EXPECT_EQ(form->GetLangID(), 9);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Employee data"));
    EXPECT_EQ(form->lblName->text(), QStringLiteral("Full name"));
    EXPECT_EQ(form->actDMUpdate->text(), QStringLiteral("Save"));
    EXPECT_EQ(form->edtName->text(), QStringLiteral("Somchai Jaidee")) << "names follow the language";
    saveScreenshot(QStringLiteral("vlmform_en.png"));

    // A cancelled dialog leaves English in place; choosing Thai's index then brings back the Thai
    // captions and name.
    pressF8(-1); // cancelled: nothing changes
    EXPECT_EQ(GetLangMan().GetLanguageID(), 9);
    pressF8(GetLangMan().IndexOfLanguage(30));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ข้อมูลพนักงาน"));
    EXPECT_EQ(form->actDMUpdate->text(), QStringLiteral("จัดเก็บ"));
    EXPECT_EQ(form->edtName->text(), QStringLiteral("สมชาย ใจดี"));

    TVLMLangConfig config;
    // Handing over a default config applies Thai. Destroying the manager then writes the current
    // language back into it, so 30 is expected.
    langManager->SetLangConfig(&config); // applies Thai (the default)
    langManager.reset();                 // stores the language of the run
    EXPECT_EQ(config.PrimaryLangID, 30);
}

// The same window over the demonstration company's employees.
TEST_F(LanguageWindowTest, DemonstrationCompanyInBothLanguages)
{
    TestDatabase::Status status;
    QString message;
    // A fresh SQLite test database, filled as the demonstration database.
    auto demo = TestDatabase::create(Backend::SQLite, &status, &message);
    ASSERT_TRUE(demo) << message.toStdString();
    ASSERT_TRUE(prepareTestDatabase(*demo, dbprep::DatabaseKind::Demo, &message)) << message.toStdString();
    TVLMADODataset employees(demo->db().sql());
    // The query renames the columns to the form's field names (PersonCode, NameTH, NameEN). The
    // joined names are typed as strings, and updates go to HR_EMP.
    employees.setCommandText(
        QStringLiteral("SELECT PK_EMPID, EMPCode AS PersonCode, FirstNameTH || ' ' || LastNameTH AS NameTH, "
                       "FirstNameEN || ' ' || LastNameEN AS NameEN FROM HR_EMP WHERE (1=1) ORDER BY EMPCode"));
    employees.setUpdateTable(QStringLiteral("HR_EMP"));
    employees.setFieldType(QStringLiteral("PersonCode"), TFieldType::ftString);
    employees.setFieldType(QStringLiteral("NameTH"), TFieldType::ftString);
    employees.setFieldType(QStringLiteral("NameEN"), TFieldType::ftString);
    form->SetDataset(&employees);
    employees.open();
    ASSERT_GT(employees.recordCount(), 0);
    form->ShowRows();
    QString thai = form->edtName->text();
    // Column 1 of the grid holds the names, as the cell read in the first test does.
    for (int row = 0; row < form->grdPeople->rowCount(); ++row)
        thai += form->grdPeople->item(row, 1)->text();
    EXPECT_TRUE(FontCoversText(form->font(), thai)) << "no boxes for the Thai names";
    saveScreenshot(QStringLiteral("vlmform_demo_th.png"));
    pressF8(GetLangMan().IndexOfLanguage(9));
    EXPECT_EQ(form->lblName->text(), QStringLiteral("Full name"));
    EXPECT_EQ(form->edtName->text(), employees.fieldByName(QStringLiteral("NameEN"))->asString());
    saveScreenshot(QStringLiteral("vlmform_demo_en.png"));
    // Detaches the form before employees, a local, is destroyed.
    form->SetDataset(nullptr);
}

TEST_F(LanguageWindowTest, F8ReachesTheDialogFromAModalWindowToo)
{
    // The dialog is a modal child of the form. F8 pressed in it must reach the language dialog and
    // switch the captions of both windows.
    std::unique_ptr<TfrmPeopleDemo> dialog(makeForm<TfrmPeopleDemo>(form.get()));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    dialog->edtCode->setFocus();
    prompts->queueChoice(GetLangMan().IndexOfLanguage(9));
    QTest::keyClick(dialog->edtCode, Qt::Key_F8);
    EXPECT_EQ(dialog->lblCode->text(), QStringLiteral("Employee code"));
    EXPECT_EQ(form->lblCode->text(), QStringLiteral("Employee code")) << "every open window switches";
}

} // namespace
