// The standard data-entry window: the question before unsaved data is lost,
// the state caption, and nested progress.
#include "uifixture.h"

#include "ui/forms/dmactnres.h"
#include "ui/forms/vlmdatamodule.h"
#include "ui/forms/vlmform.h"
#include "ui/generalprogress.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <gtest/gtest.h>

using namespace kronivo;

namespace {

// Each test gets a new TVLMForm over the ordered people, plus a notes dataset linked as a detail
// of the form's main manager.
class VLMFormTest : public test::PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        // When the base SetUp skipped for lack of a database, form and notes stay null and the
        // test body does not run.
        if (IsSkipped())
            return;
        form.reset(makeForm<TVLMForm>());
        form->SetDataset(people.get());
        // notes is linked before people opens, so the detail follows the current person from the
        // start.
        notes = fixture->notes(form->GetMainManager());
        people->open();
        form->show();
    }
    void TearDown() override
    {
        // The detail is freed before the master dataset it links to. form is not reset here: the
        // next SetUp or the end of the test frees it.
        notes.reset();
        people.reset();
    }
    // An edited person with a new note: the unit a save must keep together.
    void editWithNote()
    {
        // The person stays in edit while the note is posted to its own dataset, so nothing is
        // stored yet; a save must store both.
        form->GetMainManager()->EditData();
        people->fieldByName(QStringLiteral("NameEN"))->setAsString(QStringLiteral("Changed"));
        notes->append();
        notes->fieldByName(QStringLiteral("Note"))->setAsString(QStringLiteral("บันทึกใหม่"));
        notes->post();
    }

    std::unique_ptr<TVLMForm> form;
    std::unique_ptr<TVLMADODataset> notes;
};

TEST_F(VLMFormTest, UnsavedDataQuestionHasThreeAnswers)
{
    struct Case {
        const char *name;
        PromptButton answer;
        bool closes;
        int changedRows;
        int noteRows;
    };
    const Case cases[] = {
        {"Yes saves the person with the note", PromptYes, true, 1, 1},
        {"No closes and drops the edit", PromptNo, true, 0, 0},
        {"Cancel keeps the window open and editing", PromptCancel, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // gtest already ran SetUp once before the body; calling it for each case replaces the
        // fixture, form and datasets, so each answer starts from six fresh rows.
        SetUp();
        ScopedScriptedPrompts prompts;
        editWithNote();
        prompts->queueAnswer(c.answer);
        // close returns whether the window closed: true for Yes and No, false for Cancel.
        EXPECT_EQ(form->close(), c.closes);
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(prompts->lastText(), QStringLiteral("ยังไม่มีการจัดเก็บข้อมูล\nต้องการจัดเก็บข้อมูลก่อนหรือไม่"));
        EXPECT_EQ(prompts->asked()[0].buttons, PromptYes | PromptNo | PromptCancel);
        // Only Yes writes anything: one person renamed and one note. For No and Cancel both counts
        // stay 0.
        EXPECT_EQ(fixture->count(QStringLiteral("NameEN='Changed'")), c.changedRows);
        EXPECT_EQ(fixture->count(QStringLiteral("1=1"), QStringLiteral("UI_PERSONNOTE")), c.noteRows);
        // After Yes or No the master is back in browse state; after Cancel it is still editing.
        EXPECT_EQ(people->masterState() == msBrowsing, c.closes);
        TearDown();
    }
}

TEST_F(VLMFormTest, ClosesWithoutAskingWhenNothingIsPending)
{
    ScopedScriptedPrompts prompts;
    // A master in browse state closes without asking anything, so the prompts log stays empty.
    EXPECT_TRUE(form->close()) << "a master in browse state";
    form->show();
    form->SetDataset(notes.get());
    // Once the form's dataset is the detail, a pending append does not count as unsaved, and close
    // asks nothing.
    EXPECT_FALSE(form->CheckUnsaved()) << "a detail dataset is never asked about";
    notes->append();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(prompts->asked().isEmpty());
}

// A window shown without a modal loop presses the button it names for
// Escape (a tool's "leave without storing", which closes through the close
// question: at once with nothing pending, else asking, and Cancel keeps the
// window and the edit); a window naming none (a program's main window)
// stays and asks nothing. Escape typed into a form docked in it is the
// window's.
TEST_F(VLMFormTest, EscapeInAWindowShownWithoutAModalLoopPressesItsEscapeButton)
{
    struct Case {
        const char *name;
        bool escapeButton;
        bool edited;
        PromptButton answer;
        bool inDockedForm;
        bool closes;
    };
    // Fields in order: name, whether an escape button is set, whether an edit is pending, the
    // queued answer, whether Escape goes to the docked form's line edit, and whether the window is
    // expected to close.
    const Case cases[] = {
        {"nothing pending", true, false, PromptCancel, false, true},
        {"an edit, Cancel", true, true, PromptCancel, false, false},
        {"an edit, No", true, true, PromptNo, false, true},
        {"an edit, Escape typed into a docked form, Cancel", true, true, PromptCancel, true, false},
        {"nothing pending, Escape typed into a docked form", true, false, PromptCancel, true, true},
        {"no escape button, nothing pending", false, false, PromptCancel, false, false},
        {"no escape button, an edit", false, true, PromptCancel, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScopedScriptedPrompts prompts;
        auto *docked = makeForm<TVLMBasicForm>();
        auto *box = new QLineEdit(docked);
        form->DockSubForm(docked, form->ClientArea(), Align::Client);
        if (c.escapeButton) {
            // The escape button is a plain push button wired to close, so pressing it goes through
            // the same close question as calling close.
            auto *leave = new QPushButton(QStringLiteral("Cancel"), form.get());
            QObject::connect(leave, &QPushButton::clicked, form.get(), &QWidget::close);
            leave->show();
            form->SetEscapeButton(leave);
        }
        // The form is made the active window so that the key click is handled by a window that has
        // focus.
        QApplication::setActiveWindow(form.get());
        if (c.edited)
            form->GetMainManager()->EditData();
        prompts->queueAnswer(c.answer);
        // Escape goes either to the line edit inside the docked form or to the form's scbMain, and
        // both paths are expected to give the same result.
        QTest::keyClick(c.inDockedForm ? static_cast<QWidget *>(box) : static_cast<QWidget *>(form->scbMain), Qt::Key_Escape);
        EXPECT_EQ(form->isVisible(), !c.closes);
        // A question comes only with both an escape button and a pending edit. Without a button
        // Escape does nothing, so an edit survives it.
        EXPECT_EQ(prompts->asked().size(), c.edited && c.escapeButton ? 1 : 0);
        EXPECT_TRUE(docked->isVisibleTo(form.get())) << "the docked form stays in its window";
        // The master is in browse state when nothing was edited or the window closed; a No answer
        // drops the edit.
        EXPECT_EQ(people->masterState() == msBrowsing, !c.edited || c.closes);
        TearDown();
    }
}

TEST_F(VLMFormTest, StateCaptionFollowsTheDataset)
{
    // The caption shows the state and the position as record/total: the first of the six people.
    EXPECT_EQ(form->lblDatasetState->text(), QStringLiteral(" Browse (1/6) "));
    people->next();
    form->GetMainManager()->EditData();
    EXPECT_EQ(form->lblDatasetState->text(), QStringLiteral(" Editing (2/6) "));
    form->GetMainManager()->CancelData();
    form->actDMInsert->trigger();
    // For a new record the position reads "N/" followed by the total, so only that prefix is
    // checked.
    EXPECT_TRUE(form->lblDatasetState->text().startsWith(QStringLiteral(" New (N/")))
        << form->lblDatasetState->text().toStdString();
    form->GetMainManager()->CancelData();
    people->close();
    EXPECT_EQ(form->lblDatasetState->text(), QStringLiteral(" Inactive "));
    form->SetDataset(nullptr);
    EXPECT_EQ(form->lblDatasetState->text(), QStringLiteral(" No Dataset "));

    // No row has a negative PersonID, so this opened dataset is empty and its position text is
    // "(Empty)".
    auto empty = fixture->dataset(QStringLiteral("SELECT * FROM UI_PERSON WHERE (1=1) AND PersonID < 0"));
    empty->open();
    EXPECT_EQ(form->GetRecordPositionText(empty.get()), QStringLiteral("(Empty)"));
}

TEST_F(VLMFormTest, DataActionsTakeTheApplicationsImagesOnShow)
{
    TDMActnRes *images = TDMActnRes::Create();
    // A second call to Create must return the same object as the first.
    EXPECT_EQ(TDMActnRes::Create(), images) << "one module per application";
    // Both image lists must hold exactly iiCount icons, and each one must render a non-null 24x24
    // pixmap.
    for (const QList<QIcon> *list : {&images->ImgListClassic(), &images->ImgList()}) {
        ASSERT_EQ(list->size(), TDMActnRes::iiCount);
        for (const QIcon &icon : *list)
            EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << "every image is embedded";
    }

    std::unique_ptr<TVLMForm> shown(makeForm<TVLMForm>());
    shown->SetDataset(people.get());
    shown->show();
    const std::pair<QAction *, int> expected[] = {
        {shown->actDMInsert, TDMActnRes::iiInsert}, {shown->actDMEdit, TDMActnRes::iiEdit},
        {shown->actDMUpdate, TDMActnRes::iiUpdate}, {shown->actDMCancel, TDMActnRes::iiCancel},
        {shown->actDMDelete, TDMActnRes::iiDelete},
    };
    // The same cacheKey means each action carries the very icon from ImgList, not an equal copy
    // and not the one from ImgListClassic.
    for (const auto &[action, index] : expected)
        EXPECT_EQ(action->icon().cacheKey(), images->ImgList().at(index).cacheKey()) << action->text().toStdString();

    // The screenshot goes under KRONIVO_BUILD_DIR when that is set, else under the temp directory.
    // mkpath creates the folder if needed, and the save result is checked.
    const QString dir = QDir(qEnvironmentVariable("KRONIVO_BUILD_DIR", QDir::tempPath())).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown->grab().save(QDir(dir).filePath(QStringLiteral("vlmform_action_images.png"))));
    shown->SetDataset(nullptr);
}

TEST_F(VLMFormTest, DataActionsFollowTheManagerAndRefusalsAreShown)
{
    ScopedScriptedPrompts prompts;
    EXPECT_TRUE(form->actDMEdit->isEnabled());
    EXPECT_FALSE(form->actDMUpdate->isEnabled());
    form->actDMEdit->trigger();
    EXPECT_FALSE(form->actDMDelete->isEnabled()) << "no delete while editing";
    EXPECT_TRUE(form->actDMUpdate->isEnabled());
    // PersonCode is NOT NULL, so the database refuses this save. The error must reach the prompts,
    // and no row with a null code may be stored.
    people->fieldByName(QStringLiteral("PersonCode"))->clear(); // NOT NULL column
    form->actDMUpdate->trigger();
    EXPECT_FALSE(prompts->lastText().isEmpty()) << "the refused save reaches the user";
    EXPECT_EQ(fixture->count(QStringLiteral("PersonCode IS NULL")), 0);
    // Cancel after the refused save returns the master to browse state.
    form->actDMCancel->trigger();
    EXPECT_EQ(people->masterState(), msBrowsing);
}

TEST_F(VLMFormTest, ProgressNestsAndListensToTheModule)
{
    TVLMDataModule module;
    form->SetDataModule(&module);
    // Progress is begun twice. EndProgress returns the depth left (1, then 0), and the window
    // hides and leaves the module's broadcaster only at 0.
    form->BeginProgress();
    form->BeginProgress();
    TfrmGeneralProgress *progress = form->GetProgressForm();
    EXPECT_TRUE(progress->isVisible());
    // While progress is shown, the window holds exactly one link on the module's broadcaster.
    EXPECT_EQ(module.Broadcaster()->LinkCount(), 1);
    // With the range 0..10 and step 1, one paStep moves the position from 0 to 1.
    SetProgressRange(*module.GetProgressLink(), 0, 10, 1);
    module.GetProgressLink()->DoProgress(paStep, 0);
    EXPECT_EQ(progress->GetProgressLink()->GetValue(pvPosition), 1) << "the module's report reaches the window";
    EXPECT_EQ(form->EndProgress(), 1);
    EXPECT_TRUE(progress->isVisible()) << "hidden only when the depth returns to 0";
    EXPECT_EQ(form->EndProgress(), 0);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(module.Broadcaster()->LinkCount(), 0);
}

} // namespace
