// Unsaved input and the ways out of a window: the questions that stand
// between the operator and what was typed offer Cancel, Escape answers
// Cancel, and a window holding input closes on Escape only through its
// question. The time card manager's close and change of employee, the
// shift wizard.
#include "windowfixture.h"

#include "support/gridtyping.h"
#include "support/modalkeys.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/shifts/empshiftwizard.h"
#include "ledgerdesk/shifts/empshiftwizardpages.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timecardmodel.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "ui/prompts/messageboxprompts.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using namespace ledgerdesk::test;

namespace {

Ms onDay(int y, int m, int d, int h = 0, int min = 0)
{
    return toMs(zu::encodeDate(y, m, d)) + h * kMsPerHour + min * kMsPerMinute;
}

// Message boxes as the operator meets them, for one scope.
class OperatorMessageBoxes {
public:
    OperatorMessageBoxes()
        : m_previous(setPromptService(std::make_unique<MessageBoxPrompts>()))
    {}
    ~OperatorMessageBoxes() { setPromptService(std::move(m_previous)); }

private:
    std::unique_ptr<IPromptService> m_previous;
};

class UnsavedCardTest : public EngineWindowTest {
protected:
    // January's card of the first employee, with 13 January's In typed as 07:00.
    void openWithACorrection()
    {
        buildJanuary();
        main = openJanuary();
        main->show();
        QApplication::setActiveWindow(main.get());
        TfrmTimeBillDetail *detail = main->frmPaySchedule->frmDetail;
        ASSERT_TRUE(main->Session().IsLoaded()) << main->Session().ErrorString().toStdString();
        detail->SetEditing(true);
        corrected = main->Session().RowOf(onDay(2025, 1, 13));
        ASSERT_TRUE(kronivo::test::typeIntoCell(
            detail->grdTimeBill, detail->mdlTimeBill->index(corrected, TimeCardModel::colFirstTime), QStringLiteral("07:00")));
        ASSERT_TRUE(main->Session().HasPendingChanges());
    }
    bool correctionOnScreen() { return main->Session().Card(corrected).in(0).time == onDay(2025, 1, 13, 7); }
    QVariant storedIn()
    {
        return scalar(QStringLiteral("SELECT In1 FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND WorkDate LIKE '2025-01-13%'"));
    }
    // Clicks a row of the navigator other than the employee shown.
    void clickAnotherEmployee()
    {
        QTreeWidget *tree = main->frmEmpLocate->grdEmpLocate;
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i) {
                QTreeWidgetItem *item = tree->topLevelItem(g)->child(i);
                if (item == tree->currentItem())
                    continue;
                tree->scrollToItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
                return;
            }
        ADD_FAILURE() << "the navigator lists one employee";
    }

    std::unique_ptr<TfrmTimeBillMain> main;
    int corrected = -1;
};

TEST_F(UnsavedCardTest, EscapeAtTheCloseQuestionKeepsTheProgramAndTheCorrection)
{
    openWithACorrection();
    const QVariant before = storedIn();
    {
        OperatorMessageBoxes boxes;
        const auto seen = kronivo::test::pressInNextModal(Qt::Key_Escape);
        EXPECT_FALSE(main->close());
        ASSERT_TRUE(seen->opened) << "the question was asked";
        EXPECT_TRUE(seen->text.contains(QStringLiteral("คุณต้องการจัดเก็บข้อมูลที่แก้ไขหรือไม่?"))) << seen->text.toStdString();
        EXPECT_TRUE(seen->buttons.testFlag(QMessageBox::Cancel));
        EXPECT_FALSE(seen->stayedOpen) << "Escape answered it";
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->Session().HasPendingChanges());
    EXPECT_TRUE(correctionOnScreen());
    EXPECT_EQ(storedIn(), before);

    // No closes without storing; Yes stores and closes.
    prompts->queueAnswer(PromptNo);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(storedIn(), before);
    main->show();
    prompts->queueAnswer(PromptYes);
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(main->Session().HasPendingChanges());
    EXPECT_NE(storedIn(), before);
}

// Another employee clicked while a correction waits: Cancel stays on the
// employee and the correction, No drops it and moves on.
TEST_F(UnsavedCardTest, TheChangeOfEmployeeCanBeCalledOff)
{
    openWithACorrection();
    TfrmTimeBillEmpLocate *navigator = main->frmEmpLocate;
    ASSERT_EQ(navigator->ChosenEmpID(), 1);

    prompts->queueAnswer(PromptCancel);
    clickAnotherEmployee();
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_TRUE(prompts->asked().last().buttons & PromptCancel);
    EXPECT_EQ(navigator->ChosenEmpID(), 1);
    EXPECT_EQ(navigator->FocusedEmpID(), 1) << "the cursor is back on the employee shown";
    EXPECT_EQ(main->Session().EmpId(), 1);
    EXPECT_TRUE(correctionOnScreen());
    QTest::qWait(TfrmTimeBillEmpLocate::kDelayMs * 2);
    EXPECT_EQ(prompts->asked().size(), 1) << "asked once, not again when the cursor came back";

    prompts->queueAnswer(PromptNo);
    clickAnotherEmployee();
    EXPECT_NE(navigator->ChosenEmpID(), 1);
    EXPECT_EQ(main->Session().EmpId(), navigator->ChosenEmpID());
    EXPECT_FALSE(main->Session().HasPendingChanges());
}

using ShiftWizardEscape = DemoWindowTest;

// Escape in the wizard is its Cancel button: the question first, and No
// keeps every page as typed.
TEST_F(ShiftWizardEscape, AsksBeforeDroppingThePages)
{
    const int before = scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt();
    std::unique_ptr<TfrmEmpShiftWizard> wizard(makeForm<TfrmEmpShiftWizard>(db()));
    auto *name = static_cast<TfrmEmpShiftWizardDetail1 *>(wizard->Page(0))->teShiftName;
    wizard->setWindowModality(Qt::ApplicationModal);
    wizard->show();
    QTest::keyClicks(name, QStringLiteral("Night"));
    wizard->Button1->click();
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("shiftwizard_escape")));

    prompts->queueAnswer(PromptNo);
    QTest::keyClick(wizard->focusWidget() ? wizard->focusWidget() : wizard.get(), Qt::Key_Escape);
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("คุณต้องการยกเลิกการสร้างกะของพนักงานหรือไม่?"));
    EXPECT_TRUE(wizard->isVisible());
    wizard->Button2->click();
    EXPECT_EQ(name->text(), QStringLiteral("Night")) << "the page keeps what was typed";

    prompts->queueAnswer(PromptYes);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), int(QDialog::Rejected));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt(), before);
}

} // namespace
