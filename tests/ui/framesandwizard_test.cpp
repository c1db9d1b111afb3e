// Linked and trigger frames, the wizard's page history, and the typed
// keyword confirmation.
#include "ui/forms/triggerframe.h"
#include "ui/forms/wizardtemplate.h"
#include "ui/language/langman.h"
#include "ui/prompts/confirmdelete.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include "support/screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A parent frame ticked by `parentBox`, holding a trigger frame ticked by
// `box` (inside it) with one option edit.
struct FrameFixture {
    // The window owns every widget. parentBox sits outside both frames and ticks the outer frame,
    // while box sits inside the inner frame it ticks.
    QWidget window;
    QCheckBox *parentBox = new QCheckBox(&window);
    TVLMTriggerFrame *parent = new TVLMTriggerFrame(&window);
    TVLMTriggerFrame *frame = new TVLMTriggerFrame(parent);
    QCheckBox *box = new QCheckBox(frame);
    QLineEdit *option = new QLineEdit(frame);

    // The links are made after layout, size and style are set: the outer trigger first, then the
    // parent link, then the inner trigger. The window is shown last so that isVisible-based states
    // mean something.
    explicit FrameFixture(TVLMFrameInactiveStyle style)
    {
        auto *layout = new QVBoxLayout(frame);
        layout->addWidget(box);
        layout->addWidget(option);
        frame->resize(200, 80);
        frame->SetInactiveStyle(style);
        parent->SetTriggerControl(parentBox);
        frame->SetParentFrame(parent);
        frame->SetTriggerControl(box);
        window.show();
    }
};

TEST(TriggerFrame, StatesFollowTriggerAndParent)
{
    struct Case {
        const char *name;
        TVLMFrameInactiveStyle style;
        bool parentTicked;
        bool ticked;
        bool active;
        bool triggerEnabled;
        bool optionEnabled;
        bool expanded;
    };
    // Columns after the name are: style, whether parentBox and box are ticked, then the expected
    // Active, trigger enabled, option enabled and expanded. An inactive parent makes the child
    // inactive and disables even a ticked trigger. Under fisInvisible an unticked child with its
    // trigger inside stays expanded, and it collapses only when the parent goes inactive.
    const Case cases[] = {
        {"both ticked", fisDisable, true, true, true, true, true, true},
        {"trigger unticked disables the option", fisDisable, true, false, false, true, false, true},
        {"inactive parent: inactive, trigger disabled, whatever its state", fisDisable, false, true, false, false, false, true},
        {"invisible style keeps a frame with its trigger inside expanded", fisInvisible, true, false, false, true, false, true},
        {"invisible style collapses once the parent is inactive", fisInvisible, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f(c.style);
        f.parentBox->setChecked(c.parentTicked);
        f.box->setChecked(c.ticked);
        // Called explicitly, so the expected states do not depend on which of the two setChecked
        // calls notified the frames last.
        f.frame->RefreshState();
        EXPECT_EQ(f.frame->Active(), c.active);
        EXPECT_EQ(f.box->isEnabled(), c.triggerEnabled);
        EXPECT_EQ(f.option->isEnabled(), c.optionEnabled);
        EXPECT_EQ(f.frame->IsExpanded(), c.expanded);
        // Inactivity is shown on the trigger and the children, never by disabling the frame widget
        // itself.
        EXPECT_TRUE(f.frame->isEnabled()) << "the frame itself stays enabled";
    }
}

// There is no RefreshState here: ticking alone must reach the child through the trigger links. A
// ticked child stays inactive until the parent is ticked, and unticking the parent disables both
// the option and the child's trigger.
TEST(TriggerFrame, TickingTheParentLaterReachesTheChild)
{
    FrameFixture f(fisDisable);
    f.box->setChecked(true);
    EXPECT_FALSE(f.frame->Active());
    f.parentBox->setChecked(true);
    EXPECT_TRUE(f.frame->Active());
    EXPECT_TRUE(f.option->isEnabled());
    f.parentBox->setChecked(false);
    EXPECT_FALSE(f.option->isEnabled());
    EXPECT_FALSE(f.box->isEnabled());
}

// Counts how often the wizard calls EnterPage and LeavePage on the page.
class Page : public TVLMWizardSubForm {
public:
    using TVLMWizardSubForm::TVLMWizardSubForm;
    int entered = 0, left = 0;
    void EnterPage() override { ++entered; }
    void LeavePage() override { ++left; }
};

// Skips the middle page when going forward from the first.
class SkippingWizard : public TfrmWizardTemplate {
public:
    bool skip = false;
    // With skip set, page 0 goes straight to 2; otherwise, and from any other page, the next index
    // is current + 1.
    int NextPageIndex(int current) const override { return skip && current == 0 ? 2 : current + 1; }
};

TEST(Wizard, HistoryBackAndLastPage)
{
    // Prompts are scripted, so the finish message can be read back instead of waiting on a box.
    kronivo::ScopedScriptedPrompts prompts;
    std::unique_ptr<SkippingWizard> wizard(kronivo::makeForm<SkippingWizard>());
    QList<TVLMWizardSubForm *> pages;
    for (int i = 0; i < 3; ++i)
        pages.append(kronivo::makeForm<Page>(wizard.get(), nullptr));
    wizard->AddPages(pages);
    wizard->ShowPage(0);
    wizard->show();
    // Button2 acts as Back, Button1 as Next or Finish, and Button3 as Cancel; Back on the first
    // page does nothing.
    EXPECT_FALSE(wizard->Button2->isEnabled()) << "Back is disabled on the first page";
    wizard->Button2->click();
    EXPECT_EQ(wizard->GetPageIndex(), 0);

    wizard->skip = true;
    wizard->Button1->click();
    EXPECT_EQ(wizard->GetPageIndex(), 2);
    // On the last page Button1 takes the finish caption and cbRecursive shows, with GetRepeat
    // still false.
    EXPECT_EQ(wizard->Button1->text(), QStringLiteral("เสร็จสิ้น"));
    EXPECT_TRUE(wizard->cbRecursive->isVisibleTo(wizard.get()));
    EXPECT_FALSE(wizard->GetRepeat());

    // The page history was [0, 2], so Back goes to 0 and leaves a history of one entry.
    wizard->Button2->click();
    EXPECT_EQ(wizard->GetPageIndex(), 0) << "Back returns to the page visited before, not index - 1";
    EXPECT_EQ(wizard->History().size(), 1);
    wizard->skip = false;
    wizard->GoNext();
    // After GoNext reaches page 1, re-showing it enters the page again without growing the
    // history. Page 1 has then been entered twice, and page 0 left twice, once for page 2 and once
    // for page 1.
    wizard->ShowPage(1); // showing a visited page again does not add it twice
    EXPECT_EQ(wizard->History().size(), 2);
    EXPECT_EQ(wizard->Button1->text(), QStringLiteral("ต่อไป >"));
    EXPECT_FALSE(wizard->cbRecursive->isVisibleTo(wizard.get()));
    EXPECT_EQ(static_cast<Page *>(pages[1])->entered, 2);
    EXPECT_EQ(static_cast<Page *>(pages[0])->left, 2);

    // GoNext reaches page 2, and Button1 there finishes: the closing message is prompted and the
    // dialog is accepted.
    wizard->GoNext();
    wizard->Button1->click(); // finish
    EXPECT_EQ(prompts->lastText(), QStringLiteral("จัดทำข้อมูลเรียบร้อยแล้ว"));
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
}

// Escape and the title bar's close button are the Cancel button: the
// pages' input goes with the wizard, so each asks first (Escape closed the
// wizard unasked).
TEST(Wizard, EveryWayOutAsksFirst)
{
    const struct {
        const char *name;
        std::function<void(TfrmWizardTemplate &)> leave;
    } ways[] = {
        {"the Cancel button", [](TfrmWizardTemplate &w) { w.Button3->click(); }},
        {"Escape", [](TfrmWizardTemplate &w) { QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_Escape); }},
        {"the title bar's close button", [](TfrmWizardTemplate &w) { w.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        kronivo::ScopedScriptedPrompts prompts;
        std::unique_ptr<TfrmWizardTemplate> wizard(kronivo::makeForm<TfrmWizardTemplate>());
        wizard->AddPages({kronivo::makeForm<Page>(wizard.get(), nullptr)});
        wizard->SetCancelText(QStringLiteral("ยกเลิกการสร้างกะ?"));
        wizard->ShowPage(0);
        wizard->setWindowModality(Qt::ApplicationModal);
        wizard->show();
        // The queued No must keep the wizard open after exactly one question, showing the cancel
        // text. The queued Yes then closes it as rejected.
        prompts->queueAnswer(kronivo::PromptNo);
        way.leave(*wizard);
        EXPECT_TRUE(wizard->isVisible());
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(prompts->lastText(), QStringLiteral("ยกเลิกการสร้างกะ?"));
        prompts->queueAnswer(kronivo::PromptYes);
        way.leave(*wizard);
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
    }
}

TEST(ConfirmDelete, OnlyTheExactKeywordConfirms)
{
    struct Case {
        const char *typed;
        bool accepted;
    };
    // Only the exact keyword passes; a different case or a trailing blank is rejected.
    const Case cases[] = {{"YES", true}, {"yes", false}, {"YES ", false}, {"Yes", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        kronivo::ScopedScriptedPrompts prompts;
        std::unique_ptr<TfrmConfirmDelete> dialog(
            kronivo::makeForm<TfrmConfirmDelete>(nullptr, QStringLiteral("YES"), QStringLiteral(" ข้อมูลทั้งงวด")));
        // The label joins the keyword and the description, here passed with its own leading blank.
        EXPECT_EQ(dialog->lbDeletetext->text(), QStringLiteral("พิมพ์ข้อความ 'YES'  เพื่อลบ ข้อมูลทั้งงวด"));
        dialog->show();
        EXPECT_FALSE(dialog->Button1->isEnabled()) << "nothing typed yet";
        dialog->teConfirm->setText(QString::fromLatin1(c.typed));
        // OK is enabled as soon as anything is typed; the keyword is checked only when it is
        // clicked.
        EXPECT_TRUE(dialog->Button1->isEnabled());
        dialog->Button1->click();
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        // A wrong keyword keeps the dialog open with an error prompt, while the right one closes
        // it and prompts nothing, leaving lastText empty.
        EXPECT_EQ(dialog->isVisible(), !c.accepted);
        EXPECT_EQ(prompts->lastText(), c.accepted ? QString() : QStringLiteral("กรอก Keyword ไม่ถูกต้อง"));
    }
}

// Thai runs the description on without a blank; English needs one.
TEST(ConfirmDelete, TheEnglishTextKeepsTheBlankBeforeTheDescription)
{
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    // The destructor puts Thai back even when an assertion below returns early, so later tests
    // start in Thai.
    struct Restore {
        ~Restore() { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); }
    } restore;
    std::unique_ptr<TfrmConfirmDelete> dialog(
        kronivo::makeForm<TfrmConfirmDelete>(nullptr, QStringLiteral("YES"), QStringLiteral("กะประเภท")));
    dialog->show();
    // The description is passed without a leading blank, yet the English label still has one
    // before it.
    EXPECT_EQ(dialog->lbDeletetext->text(), QStringLiteral("Type 'YES'  to delete กะประเภท"));
    EXPECT_TRUE(kronivo::test::saveScreenshot(dialog.get(), QStringLiteral("confirm-delete-en.png")));
}

} // namespace
