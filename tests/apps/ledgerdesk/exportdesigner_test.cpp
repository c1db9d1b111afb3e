// The layout designer, the layout chooser, the layout folder and the export
// window, on the export module of the demonstration company, with
// screenshots; an export whose file the layout's rules predict.
#include "windowfixture.h"

#include "support/datetyping.h"
#include "support/gridtyping.h"

#include "ledgerdesk/export/columndesigner.h"
#include "ledgerdesk/export/columnedit.h"
#include "ledgerdesk/export/columnlistform.h"
#include "ledgerdesk/export/columnviewlist.h"
#include "ledgerdesk/export/exportformats.h"
#include "ledgerdesk/export/exportpreview.h"
#include "ledgerdesk/export/formatteredit.h"
#include "ledgerdesk/export/timelogexport.h"
#include "ledgerdesk/export/timelogexportdm.h"
#include "ledgerdesk/mainwindow/timebillmain.h"

#include "report/employees/wiemp.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportdatabase.h"

#include "dataset/schema/sqlvalue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>

using namespace kronivo;
using namespace ledgerdesk::test;

namespace {

// Fixture shared by every export test here. SetUp runs the base setup, points the reports at the
// fixture's database, builds the export module with a fixed clock of 2025-04-01 09:05, and sends
// KRONIVO_HOME to a temporary folder. TearDown undoes these steps in reverse order.
class ExportDesignerTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // When the base setup failed fatally there is no usable database, so the rest of the setup
        // is skipped.
        if (HasFatalFailure())
            return;
        // The export window's criteria forms read their lists through the reports' connection.
        report::setReportDatabase(db());
        // The fixed clock is what the sample rows carry; that is why previews below show 20250401
        // and 0905.
        module = std::make_unique<TdmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5));
        // A layout folder of this test's own: test cases run in parallel processes.
        m_home = qgetenv("KRONIVO_HOME");
        // The previous value is kept in m_home so TearDown can put it back; home is a member and
        // already exists here.
        qputenv("KRONIVO_HOME", home.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Undoes SetUp from last to first: the environment, then the module, then the reports'
        // connection.
        qputenv("KRONIVO_HOME", m_home);
        module.reset();
        report::setReportDatabase(QSqlDatabase());
    }
    // A wall-clock time as the database stores it.
    static QVariant when(QDate day, QTime time = QTime(0, 0))
    {
        // Converts through the SQLite storage form so that query parameters compare with WorkTime
        // as stored. The QDateTime is built in UTC so no local offset moves the day.
        return toSqlValue(zu::fromQDateTime(QDateTime(day, time, Qt::UTC)), ColumnType::DateTime, SqlDialect::SQLite);
    }
    // The default layout stored in the layout folder as "มาตรฐาน (standard)".
    void storeStandardLayout()
    {
        TVLMDataView stored;
        BuildDefaultTimeLogView(stored);
        stored.SetViewName(QStringLiteral("มาตรฐาน"));
        stored.SetStoredName(QStringLiteral("standard"));
        // An ASSERT in a void helper only leaves the helper, so the calling test goes on after a
        // failed save.
        ASSERT_TRUE(SaveDataView(&stored, GetExportFormatFolder(), nullptr));
    }
    // Supplies the offered source columns and the sample row that the designer and the previews
    // use.
    std::unique_ptr<TdmTimeLogExport> module;
    // Folder for exported files; it is separate from home, which holds the layouts.
    QTemporaryDir out;
    QTemporaryDir home;

private:
    // The value KRONIVO_HOME had before SetUp, written back in TearDown.
    QByteArray m_home;
};

TEST_F(ExportDesignerTest, DesignerBuildsALayoutOnACopy)
{
    TVLMDataView view;
    view.SetViewName(QStringLiteral("เดิม"));
    view.SetStoredName(QStringLiteral("payroll"));
    // The queued handler answers the next modal dialog, and the int it returns becomes that
    // dialog's result. Here it runs while EditDataView has the designer open.
    modals.queue([&](QDialog &dialog) {
        auto &designer = dynamic_cast<TfrmColumnDesigner &>(dialog);
        // Code, a blank, the time: taken from the offered columns.
        designer.frmSource->FocusIndex(1);
        designer.AddSourceColumn();
        designer.frmSpecial->FocusIndex(0);
        designer.AddSpecialColumn();
        designer.frmSource->FocusIndex(2);
        designer.AddSourceColumn();
        designer.frmSource->FocusIndex(0);
        designer.AddSourceColumn();
        // RemoveColumn drops the focused column, which is the key column just added.
        designer.RemoveColumn(); // the key again
        // After the removal the list is code, blank, time. Moving index 2 up by one gives code,
        // time, blank, the order checked once the dialog has closed.
        designer.frmColumns->FocusIndex(2);
        designer.MoveColumn(-1);
        designer.rbComma->click();
        designer.edtViewName->setText(QStringLiteral("รูปแบบเงินเดือน"));
        // setText does not emit textEdited, so the signal is sent by hand for the designer to take
        // up the name.
        emit designer.edtViewName->textEdited(designer.edtViewName->text());
        // The time column's width through the formatter editor.
        designer.frmColumns->FocusIndex(1);
        TfrmDataFormatterEdit *format = designer.frmColumnEdit->frmFormatter;
        EXPECT_TRUE(format->pnDateTime->isVisibleTo(format));
        EXPECT_FALSE(format->pnBoolean->isVisibleTo(format));
        format->edtWidth->setText(QStringLiteral("8"));
        emit format->edtWidth->textEdited(QStringLiteral("8"));
        // With the comma separator, width 8 cuts the 13-character date and time down to its first
        // eight characters, the date.
        EXPECT_EQ(designer.frmPreview->mmPreview->toPlainText(), QStringLiteral("A100801   ,20250401, "));
        EXPECT_TRUE(saveScreenshot(&designer, QStringLiteral("export_designer")));
        EXPECT_TRUE(view.Columns()->GetCount() == 0) << "the designer works on a copy";
        return int(QDialog::Accepted);
    });
    // EditDataView returns true only when the designer is accepted, and only then copies the
    // edited layout into view.
    ASSERT_TRUE(EditDataView(&view, module->GetSourceColumns(), module->GetPreviewData()));
    EXPECT_EQ(view.ViewName(), QStringLiteral("รูปแบบเงินเดือน"));
    // Only the display name was edited, so the stored file name stays as it was set.
    EXPECT_EQ(view.StoredName(), QStringLiteral("payroll"));
    EXPECT_EQ(view.ColumnSeparator(), QStringLiteral(","));
    ASSERT_EQ(view.Columns()->GetCount(), 3);
    EXPECT_EQ(view.Columns()->GetItem(0)->GetDisplayName(), QStringLiteral("รหัสพนักงานบนเครื่องอ่าน"));
    EXPECT_EQ(view.Columns()->GetItem(1)->GetDisplayName(), QStringLiteral("เวลาเข้าออก"));
    EXPECT_EQ(view.Columns()->GetItem(2)->GetDisplayName(), QStringLiteral("ช่องว่าง"));
    // The offered time column keeps width 13 although the layout's copy was set to 8.
    EXPECT_EQ(module->GetSourceColumns()->GetItem(2)->DataFormatter()->Format()->FixedWidth(), 13)
        << "the offered column is copied, not moved";

    // Cancelled: nothing changes.
    modals.queue([](QDialog &dialog) {
        auto &designer = dynamic_cast<TfrmColumnDesigner &>(dialog);
        designer.frmColumns->FocusIndex(0);
        designer.RemoveColumn();
        return int(QDialog::Rejected);
    });
    // A rejected designer returns false and leaves view with the three columns it already had.
    EXPECT_FALSE(EditDataView(&view, module->GetSourceColumns(), module->GetPreviewData()));
    EXPECT_EQ(view.Columns()->GetCount(), 3);
}

TEST_F(ExportDesignerTest, UnusableFileNameKeepsTheDesignerOpen)
{
    TVLMDataView view;
    auto designer = std::unique_ptr<TfrmColumnDesigner>(makeForm<TfrmColumnDesigner>());
    designer->SetDataView(&view);
    // The three cases are an empty name, a path leading out of the folder, and a reserved device
    // name; each must leave the result at 0.
    for (const QString &bad : {QString(), QStringLiteral("../../etc/x"), QStringLiteral("NUL")}) {
        view.SetStoredName(bad);
        designer->Confirm();
        EXPECT_EQ(designer->result(), 0) << bad.toStdString();
    }
    // Each refusal asks one question, so three refusals give three prompts.
    EXPECT_EQ(prompts->asked().size(), 3);
    view.SetStoredName(QStringLiteral("ok"));
    // A valid name lets Confirm accept the dialog.
    designer->Confirm();
    EXPECT_EQ(designer->result(), int(QDialog::Accepted));
}

// A width typed in the millions made every preview line gigabytes long.
TEST_F(ExportDesignerTest, AColumnTooWideIsRefusedAsTypedAndKeepsTheDesignerOpen)
{
    TVLMDataView view;
    view.SetStoredName(QStringLiteral("wide"));
    auto designer = std::unique_ptr<TfrmColumnDesigner>(makeForm<TfrmColumnDesigner>());
    designer->SetDataView(&view);
    designer->SetSourceColumns(module->GetSourceColumns());
    designer->SetPreviewData(module->GetPreviewData());
    designer->frmSource->FocusIndex(1);
    designer->AddSourceColumn();
    designer->frmColumns->FocusIndex(0);
    QLineEdit *width = designer->frmColumnEdit->frmFormatter->edtWidth;
    // The box is cleared first so the typed digits do not add to the width it already holds.
    width->clear();
    QTest::keyClicks(width, QStringLiteral("2000000000"));
    EXPECT_EQ(width->text(), QStringLiteral("2000")) << "digits past the limit's are refused";
    // The width the box kept reaches the column's format at once, before Confirm.
    EXPECT_EQ(view.Columns()->GetItem(0)->DataFormatter()->Format()->FixedWidth(), 2000);
    // Confirm refuses 2000 and names that value in its message.
    designer->Confirm();
    EXPECT_EQ(designer->result(), 0);
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("2000"))) << prompts->lastText().toStdString();

    width->clear();
    QTest::keyClicks(width, QStringLiteral("1000"));
    designer->Confirm();
    // 1000 is accepted, so the limit lies between 1000 and 1999.
    EXPECT_EQ(designer->result(), int(QDialog::Accepted));
}

TEST_F(ExportDesignerTest, ChooserListsStoredLayoutsSkipsBrokenOnesAndSavesEdits)
{
    const QString folder = GetExportFormatFolder();
    TVLMDataView stored;
    BuildDefaultTimeLogView(stored);
    stored.SetViewName(QStringLiteral("มาตรฐาน"));
    stored.SetStoredName(QStringLiteral("standard"));
    QString error;
    ASSERT_TRUE(SaveDataView(&stored, folder, &error)) << error.toStdString();
    QFile broken(folder + QStringLiteral("broken.ini"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A class name that no registered class has, so this file cannot be loaded.
    broken.write("[VLMDataView\\Columns\\0]\nClassName=TNoSuchColumn\n");
    broken.close();

    TVLMDataViewList views;
    QStringList problems;
    // A file that fails to load does not fail the whole load. It is skipped, and a problem line
    // that starts with its file name is added.
    ASSERT_TRUE(LoadDataViews(&views, folder, &problems));
    ASSERT_EQ(views.GetCount(), 1);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("broken.ini"))) << problems[0].toStdString();
    EXPECT_EQ(views.GetItem(0)->StoredName(), QStringLiteral("standard"));
    // A folder that does not exist makes LoadDataViews return false.
    EXPECT_FALSE(LoadDataViews(&views, folder + QStringLiteral("absent/")));

    auto chooser = std::unique_ptr<TfrmColumnViewList>(makeForm<TfrmColumnViewList>());
    chooser->SetViewList(&views);
    chooser->SetPreviewData(module->GetPreviewData());
    chooser->SetSourceColumns(module->GetSourceColumns());
    int saved = 0;
    // Called for each layout the chooser adds or changes. It saves the layout to the folder,
    // counts the call, and returns true.
    chooser->SetOnDataViewChange([&](TVLMDataView *view) {
        ++saved;
        EXPECT_TRUE(SaveDataView(view, folder, nullptr));
        return true;
    });
    // The combo shows each layout as its name followed by its stored name in brackets.
    EXPECT_EQ(chooser->cbViews->currentText(), QStringLiteral("มาตรฐาน (standard)"));
    // The standard layout has four columns.
    EXPECT_EQ(chooser->frmColumns->dsColumns->rowCount(), 4);
    chooser->resize(360, 300);
    EXPECT_TRUE(saveScreenshot(chooser.get(), QStringLiteral("export_chooser")));

    // A new layout through the designer is added, chosen and saved.
    modals.queue([](QDialog &dialog) {
        auto &designer = dynamic_cast<TfrmColumnDesigner &>(dialog);
        designer.frmSource->FocusIndex(3);
        designer.AddSourceColumn();
        designer.DataView()->SetViewName(QStringLiteral("เข้าออก"));
        designer.DataView()->SetStoredName(QStringLiteral("inout"));
        return int(QDialog::Accepted);
    });
    // NewDataView opens the designer. On accept the new layout is saved once, appended, and
    // selected.
    chooser->NewDataView();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(views.GetCount(), 2);
    EXPECT_EQ(chooser->GetSelectedView(), views.GetItem(1));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("inout.ini")));

    // Reading the folder again finds both files, the standard one and inout.ini.
    TVLMDataViewList reloaded;
    LoadDataViews(&reloaded, folder);
    EXPECT_EQ(reloaded.GetCount(), 2);

    TfrmExportPreview *preview = makeForm<TfrmExportPreview>();
    RenderPreview(preview, views.GetItem(0), module->GetPreviewData());
    // Standard layout on the sample row: code padded to 20, in/out, date and time, then the last
    // flag, all separated by single blanks.
    EXPECT_EQ(preview->mmPreview->toPlainText(), QStringLiteral("A100801              O 20250401 0905 N"));
    preview->resize(420, 80);
    EXPECT_TRUE(saveScreenshot(preview, QStringLiteral("export_preview")));
    // This preview is not owned by a smart pointer, so it is deleted by hand.
    delete preview;
}

// Every text box of the designer and its column editor takes the keys as
// typed, into a layout's second column.
TEST_F(ExportDesignerTest, EveryBoxOfTheDesignerKeepsWhatIsTyped)
{
    TVLMDataView view;
    auto designer = std::unique_ptr<TfrmColumnDesigner>(makeForm<TfrmColumnDesigner>());
    designer->SetDataView(&view);
    designer->SetSourceColumns(module->GetSourceColumns());
    designer->SetPreviewData(module->GetPreviewData());
    // The designer is shown so that focus and key events reach its boxes.
    designer->show();
    designer->frmSource->FocusIndex(1);
    designer->AddSourceColumn();
    designer->frmSpecial->FocusIndex(0);
    designer->AddSpecialColumn();
    designer->frmColumns->FocusIndex(1);
    TfrmVLMColumnEdit *column = designer->frmColumnEdit;
    TfrmDataFormatterEdit *format = column->frmFormatter;
    // The special column added second sits at index 1. The ASSERT makes sure the getters below
    // read a fixed column.
    auto *fixed = dynamic_cast<TVLMFixedColumn *>(view.Columns()->GetItem(1));
    ASSERT_TRUE(fixed);
    const struct {
        const char *box;
        QLineEdit *edit;
        std::function<QString()> stored;
    } boxes[] = {
        {"layout name", designer->edtViewName, [&] { return view.ViewName(); }},
        {"file name", designer->edtStoredName, [&] { return view.StoredName(); }},
        {"separator", designer->edtSeparator, [&] { return view.ColumnSeparator(); }},
        {"column name", column->edtCaption, [&] { return fixed->Caption(); }},
        {"column text", column->edtValue, [&] { return fixed->StringValue(); }},
        {"text for true", format->edtTrueText, [&] { return fixed->DataFormatter()->Format()->TrueText(); }},
        {"date pattern", format->edtDateFormat, [&] { return fixed->DataFormatter()->Format()->DateFormat(); }},
    };
    for (const auto &box : boxes) {
        SCOPED_TRACE(box.box);
        box.edit->setFocus();
        // Selecting everything first makes the typed text replace what the box held.
        box.edit->selectAll();
        kronivo::test::typeKeys(box.edit, QStringLiteral("Xyz ไทย"));
        // The stored value must equal the keys exactly, Thai letters and the blank included.
        EXPECT_EQ(box.stored(), QStringLiteral("Xyz ไทย"));
    }
}

// Escape closed the designer and dropped a changed layout unasked. Now it
// goes through the question: Cancel keeps the designer and the change, Yes
// keeps the layout as OK does, No drops it; an unchanged layout closes at once.
TEST_F(ExportDesignerTest, EscapeAsksBeforeAChangedLayoutIsDropped)
{
    struct Case {
        const char *name;
        QString typed; // into "ชื่อรูปแบบ", after what it holds
        PromptButton answer;
        int asked;
        bool stays;
        bool confirmed;
    } cases[] = {
        {"unchanged", {}, PromptNone, 0, false, false},
        {"changed, Cancel", QStringLiteral(" ใหม่"), PromptCancel, 1, true, false},
        {"changed, No", QStringLiteral(" ใหม่"), PromptNo, 1, false, false},
        {"changed, Yes", QStringLiteral(" ใหม่"), PromptYes, 1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMDataView view;
        view.SetViewName(QStringLiteral("เดิม"));
        view.SetStoredName(QStringLiteral("payroll"));
        prompts->clear();
        if (c.answer != PromptNone)
            prompts->queueAnswer(c.answer);
        bool stayed = false;
        modals.queue([&](QDialog &dialog) {
            auto &designer = dynamic_cast<TfrmColumnDesigner &>(dialog);
            // Made modal and shown so that Escape reaches the dialog and isVisible tells whether
            // it closed.
            designer.setWindowModality(Qt::ApplicationModal);
            designer.show();
            designer.edtViewName->setFocus();
            // Moves the cursor to the end without selecting, so the typed text follows the name
            // already there.
            designer.edtViewName->end(false);
            kronivo::test::typeKeys(designer.edtViewName, c.typed);
            QTest::keyClick(designer.edtViewName, Qt::Key_Escape);
            stayed = designer.isVisible();
            if (stayed) {
                EXPECT_EQ(designer.edtViewName->text(), QStringLiteral("เดิม") + c.typed) << "the change stays";
                EXPECT_TRUE(saveScreenshot(&designer, QStringLiteral("export_designer_escape")));
                // A dialog that stayed open is closed by hand; otherwise the modal run would not
                // return.
                designer.reject();
            }
            // Returns whatever result Escape and the answer left behind.
            return designer.result();
        });
        EXPECT_EQ(EditDataView(&view, module->GetSourceColumns(), module->GetPreviewData()), c.confirmed);
        EXPECT_EQ(prompts->asked().size(), c.asked);
        if (c.asked > 0) {
            // Every question asked here offers Cancel.
            EXPECT_TRUE(prompts->asked().last().buttons & PromptCancel);
        }
        EXPECT_EQ(stayed, c.stays);
        // The name changes only when the answer was Yes.
        EXPECT_EQ(view.ViewName(), c.confirmed ? QStringLiteral("เดิม") + c.typed : QStringLiteral("เดิม"));
    }
}

// A file name of 240 characters (244 bytes with ".ini") closed the
// designer and then failed "Cannot save to ...", yet the layout stayed in
// the list as if stored. Such a name is stored; one the file system cannot
// hold is refused before the designer closes; a layout that could not be
// stored is never listed.
TEST_F(ExportDesignerTest, ALongFileNameIsStoredOrRefusedInTheDesigner)
{
    // The real export window, whose chooser saves into the test's layout folder.
    std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5)));
    TfrmColumnViewList *chooser = form->frmViews;
    struct Case {
        const char *name;
        QString fileName;
        bool listed;
    } cases[] = {
        {"240 characters", QString(240, u'a'), true},
        {"251 characters, the longest", QString(251, u'b'), true},
        {"252 characters", QString(252, u'c'), false},
        {"90 Thai letters, 270 bytes", QString(90, QChar(0x0E01)), false},
    };
    // Counts accepted layouts, so the combo's count must grow only with them.
    int listed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        bool refused = false;
        modals.queue([&](QDialog &dialog) {
            auto &designer = dynamic_cast<TfrmColumnDesigner &>(dialog);
            designer.show();
            designer.frmSource->FocusIndex(1);
            // Clicks the buttons rather than calling the methods, so the buttons' wiring is
            // covered too.
            QTest::mouseClick(designer.btnAddSource, Qt::LeftButton);
            QTest::keyClicks(designer.edtViewName, QStringLiteral("long"));
            kronivo::test::typeKeys(designer.edtStoredName, c.fileName);
            QTest::mouseClick(designer.btnOK, Qt::LeftButton);
            refused = designer.result() != QDialog::Accepted;
            if (refused) {
                EXPECT_EQ(prompts->lastText(), QStringLiteral("ชื่อไฟล์ยาวเกินไป กรุณาตั้งชื่อให้สั้นลง"));
            }
            return designer.result();
        });
        chooser->actNewDataView->trigger();
        EXPECT_EQ(refused, !c.listed);
        listed += c.listed ? 1 : 0;
        EXPECT_EQ(chooser->cbViews->count(), listed);
        // The file exists exactly when the layout is listed, so no listed layout lacks its file.
        EXPECT_EQ(QFile::exists(GetExportFormatFolder() + c.fileName + QStringLiteral(".ini")), c.listed);
        if (c.listed) {
            EXPECT_EQ(chooser->GetSelectedView()->StoredName(), c.fileName);
        }
    }
    TVLMDataViewList reloaded;
    ASSERT_TRUE(LoadDataViews(&reloaded, GetExportFormatFolder()));
    // What is on disk matches the list after every case.
    EXPECT_EQ(reloaded.GetCount(), listed);
}

// The first layout made in the window was chosen and exported through,
// while the preview went on showing the default layout.
TEST_F(ExportDesignerTest, TheFirstNewLayoutIsPreviewed)
{
    std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5)));
    TfrmColumnViewList *chooser = form->frmViews;
    // The window starts with no stored layouts, yet its preview shows the default layout.
    ASSERT_EQ(chooser->cbViews->count(), 0);
    const QString standard = form->frmPreview->mmPreview->toPlainText();
    ASSERT_FALSE(standard.isEmpty());
    modals.queue([](QDialog &dialog) {
        auto &designer = dynamic_cast<TfrmColumnDesigner &>(dialog);
        designer.show();
        designer.frmSource->FocusIndex(1);
        QTest::mouseClick(designer.btnAddSource, Qt::LeftButton);
        QTest::keyClicks(designer.edtViewName, QStringLiteral("one column"));
        QTest::keyClicks(designer.edtStoredName, QStringLiteral("one"));
        QTest::mouseClick(designer.btnOK, Qt::LeftButton);
        return designer.result();
    });
    chooser->actNewDataView->trigger();
    ASSERT_EQ(chooser->cbViews->count(), 1);
    // Rendered with the module's sample row, whose clock matches the window's, so the two previews
    // can be compared as text.
    std::unique_ptr<TfrmExportPreview> expected(makeForm<TfrmExportPreview>());
    RenderPreview(expected.get(), chooser->GetSelectedView(), module->GetPreviewData());
    EXPECT_NE(expected->mmPreview->toPlainText(), standard);
    EXPECT_EQ(form->frmPreview->mmPreview->toPlainText(), expected->mmPreview->toPlainText());
}

// Where the layout cannot be written, a new layout is not listed and an
// edited one goes back to what it was.
TEST_F(ExportDesignerTest, ALayoutThatCouldNotBeStoredIsNotListed)
{
    storeStandardLayout();
    std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5)));
    TfrmColumnViewList *chooser = form->frmViews;
    ASSERT_EQ(chooser->cbViews->count(), 1);
    // A folder where each layout's file would go: no file can be written there.
    ASSERT_TRUE(QFile::remove(GetExportFormatFolder() + QStringLiteral("standard.ini")));
    for (const char *name : {"standard.ini", "other.ini"})
        ASSERT_TRUE(QDir(GetExportFormatFolder()).mkdir(QString::fromLatin1(name)));

    // Builds a dialog handler that types a name and a file name and clicks OK. The strings are
    // captured by value because the handler runs later.
    const auto naming = [](const QString &viewName, const QString &fileName) {
        return [=](QDialog &dialog) {
            auto &designer = dynamic_cast<TfrmColumnDesigner &>(dialog);
            designer.edtViewName->selectAll();
            kronivo::test::typeKeys(designer.edtViewName, viewName);
            designer.edtStoredName->selectAll();
            kronivo::test::typeKeys(designer.edtStoredName, fileName);
            QTest::mouseClick(designer.btnOK, Qt::LeftButton);
            return designer.result();
        };
    };
    modals.queue(naming(QStringLiteral("อื่น"), QStringLiteral("other")));
    chooser->actNewDataView->trigger();
    EXPECT_TRUE(prompts->lastText().startsWith(QStringLiteral("Cannot save to"))) << prompts->lastText().toStdString();
    EXPECT_EQ(chooser->cbViews->count(), 1) << "the new layout is not listed";

    // The edit renames the standard layout. Its save fails because of the folder in the file's
    // place, so the edit must be undone.
    modals.queue(naming(QStringLiteral("แก้แล้ว"), QStringLiteral("standard")));
    chooser->actEditDataView->trigger();
    EXPECT_EQ(chooser->cbViews->count(), 1);
    EXPECT_EQ(chooser->cbViews->currentText(), QStringLiteral("มาตรฐาน (standard)")) << "the layout as it was";
    EXPECT_EQ(chooser->GetSelectedView()->ViewName(), QStringLiteral("มาตรฐาน"));
}

TEST_F(ExportDesignerTest, ExportsTheChosenDaysThroughTheDefaultLayout)
{
    // The lowest device code, padded to 20 in the last line checked below.
    const QString code = scalar(QStringLiteral("SELECT MIN(DEVICECODE) FROM HR_EMP")).toString();
    const QDate last(2025, 2, 7);
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                              "InOutFlag) VALUES (0, ?, 'T9', 0, ?, 0, 0)"),
               {code, when(last, QTime(23, 30))});
    std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5)));
    form->rbByDates->click();
    form->frmDate->SetRange(zu::encodeDate(2025, 2, 3), zu::fromQDate(last));
    EXPECT_EQ(form->frmPreview->mmPreview->toPlainText(), QStringLiteral("A100801              O 20250401 0905 N"));
    EXPECT_TRUE(saveScreenshot(form.get(), QStringLiteral("export_window")));

    const QString file = out.filePath(QStringLiteral("punches"));
    // AddDefaultExtension gives the name its txt extension, so the file is opened as punches.txt.
    form->ExportTo(AddDefaultExtension(file, QStringLiteral("txt")));
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Exporting done successfully"));
    QFile written(file + QStringLiteral(".txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Counts punches in the half-open range from 3 February to the start of 8 February, so the
    // 23:30 punch is included.
    const qint64 expected = scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE WorkTime >= ? AND WorkTime < ?"),
                                   {when(QDate(2025, 2, 3)), when(last.addDays(1))})
                                .toLongLong();
    EXPECT_EQ(bytes.count("\r\n"), expected);
    // Each line is 20+1+1+1+13+1+1 = 38 characters plus CR LF, making 40 bytes.
    EXPECT_EQ(bytes.size(), expected * 40);
    EXPECT_TRUE(bytes.endsWith(code.toLatin1().leftJustified(20, ' ') + " I 20250207 2330 N\r\n"));
}

// The range's two boxes, typed into key by key, hold exactly the dates
// typed (or refuse them), and the export takes those dates.
TEST_F(ExportDesignerTest, TheRangeOfDatesIsExportedAsTyped)
{
    std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5)));
    form->rbByDates->click();
    ASSERT_TRUE(kronivo::test::showInFront(form.get()));
    // The first of the two boxes found is taken as the begin date, the second as the end date.
    const QList<DateBox *> boxes = form->frmDate->findChildren<DateBox *>();
    ASSERT_EQ(boxes.size(), 2);
    for (DateBox *box : boxes) {
        ASSERT_TRUE(box->isVisible());
        for (const kronivo::test::DateTyping &typing : kronivo::test::dateTypings()) {
            SCOPED_TRACE(typing.name);
            // Types one date key by key and returns the date the box holds, whether accepted or
            // refused.
            const QDate held = kronivo::test::typeDateAndCheck(box, typing, *prompts);
            const TDateTime exported = box == boxes.front() ? form->frmDate->BeginDate() : form->frmDate->EndDate();
            EXPECT_EQ(zu::toQDate(exported), held) << "the export is made for another date";
            // Typing a date must never start an export dialog.
            EXPECT_EQ(modals.shown(), 0) << "no export ran";
        }
    }
}

// The employees' codes typed key by key, one a line, are taken as by
// commas, in any case, blank lines left out: those employees' punches are
// exported (one a line exported nobody).
TEST_F(ExportDesignerTest, TheEmployeesTypedOnePerLineAreExported)
{
    const QString first = scalar(QStringLiteral("SELECT DEVICECODE FROM HR_EMP WHERE EMPCode = 'E001'")).toString();
    const QString second = scalar(QStringLiteral("SELECT DEVICECODE FROM HR_EMP WHERE EMPCode = 'E002'")).toString();
    const qint64 punches = scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode IN (?, ?) "
                                                 "AND WorkTime >= ? AND WorkTime < ?"),
                                  {first, second, when(QDate(2025, 2, 3)), when(QDate(2025, 2, 8))})
                               .toLongLong();
    ASSERT_GT(punches, 0);
    int exported = 0;
    // Codes one per line, codes separated by commas, and lowercase codes with blank lines must all
    // select the same two employees.
    for (const char *typed : {"E001\nE002", "E001,E002", "e001,\n\nE002\n"}) {
        SCOPED_TRACE(typed);
        std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5)));
        form->rbByDates->click();
        form->frmDate->SetRange(zu::encodeDate(2025, 2, 3), zu::encodeDate(2025, 2, 7));
        ASSERT_TRUE(kronivo::test::showInFront(form.get()));
        QPlainTextEdit *codes = form->frmEmp->CodeList();
        // A click gives the code list keyboard focus before typing.
        QTest::mouseClick(codes->viewport(), Qt::LeftButton);
        kronivo::test::typeKeys(codes, QString::fromLatin1(typed));
        EXPECT_EQ(codes->toPlainText(), QString::fromLatin1(typed));
        // Typing codes switches the selection to by-ID.
        EXPECT_TRUE(form->frmEmp->ByID()->isChecked());

        const QString file = out.filePath(QStringLiteral("codes-%1.txt").arg(++exported));
        form->ExportTo(file);
        EXPECT_EQ(prompts->lastText(), QStringLiteral("Exporting done successfully"));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = written.readAll().split('\n');
        // The file ends with CR LF, so splitting on LF leaves one empty tail that is not a line.
        EXPECT_EQ(lines.size() - 1, punches);
        for (const QByteArray &line : lines.mid(0, lines.size() - 1))
            EXPECT_TRUE(line.startsWith(first.toLatin1().leftJustified(21, ' '))
                        || line.startsWith(second.toLatin1().leftJustified(21, ' ')))
                << line.toStdString();
    }
}

TEST_F(ExportDesignerTest, TheMainWindowsExportActionOpensTheExportWindow)
{
    // A stored layout: the window lists what the layout folder holds.
    storeStandardLayout();
    TdmTimeBillMain engine(db());
    // The main window's clock, which the export window's sample row must carry.
    engine.SetNow(zu::encodeDateTime(2025, 3, 10, 8, 15));
    std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(engine));
    ASSERT_TRUE(main->actExport->isEnabled());
    bool opened = false;
    modals.queue([&](QDialog &dialog) {
        auto *form = dynamic_cast<TfrmTimeLogExport *>(&dialog);
        EXPECT_NE(form, nullptr) << "the export window opens";
        // Stops here when the dialog is not the export window, so the checks below never use a
        // null pointer.
        if (!form)
            return int(QDialog::Rejected);
        opened = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("ส่งออกข้อมูล"));
        EXPECT_EQ(form->parentWidget(), main.get());
        EXPECT_TRUE(form->LoadProblems().isEmpty()) << form->LoadProblems().join(u'\n').toStdString();
        EXPECT_EQ(form->frmViews->cbViews->currentText(), QStringLiteral("มาตรฐาน (standard)"));
        EXPECT_EQ(form->frmSchedule->GetYear(), 2025) << "the periods of the manager's year";
        // The sample row carries the manager's clock.
        EXPECT_TRUE(form->frmPreview->mmPreview->toPlainText().endsWith(QStringLiteral(" 20250310 0815 N")))
            << form->frmPreview->mmPreview->toPlainText().toStdString();
        EXPECT_TRUE(saveScreenshot(form, QStringLiteral("export_from_main")));
        // The window is closed without exporting; the checks only concern how it opened.
        return int(QDialog::Rejected);
    });
    main->actExport->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(modals.shown(), 1);
}

} // namespace
