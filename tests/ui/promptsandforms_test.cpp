// Base forms: docking order and fitting, Enter-as-Tab and its exceptions,
// pseudo-modal shows, translation restrictions; and the prompt service.
#include "ui/forms/enterastab.h"
#include "ui/forms/vlmbasicform.h"
#include "ui/prompts/messageboxprompts.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using kronivo::Align;

namespace {

// An unparented widget of the given size; docking gives it a parent later and keeps its height or
// width along the docked edge.
QWidget *sizedWidget(int w, int h)
{
    auto *widget = new QWidget;
    widget->resize(w, h);
    return widget;
}

TEST(BaseForm, DocksPendingSubFormsAtFirstShowInOrderOfAlign)
{
    std::unique_ptr<TVLMBasicForm> host(kronivo::makeForm<TVLMBasicForm>());
    host->resize(400, 300);
    auto *panel = new QWidget(host.get());
    panel->setGeometry(0, 0, 400, 300);
    QWidget *top = sizedWidget(50, 40), *left = sizedWidget(60, 10), *bottom = sizedWidget(10, 30), *client = sizedWidget(5, 5);
    // Docked Top, Left, Bottom, Client, each taking what the earlier ones left of 400 x 300: top
    // 400 x 40, left 60 x 260 below it, bottom 340 x 30 at x 60, y 270, and client the remaining
    // 340 x 230.
    host->DockSubForm(top, panel, Align::Top);
    host->DockSubForm(left, panel, Align::Left);
    host->DockSubForm(bottom, panel, Align::Bottom);
    host->DockSubForm(client, panel, Align::Client);
    // Before the first show a dock is only queued, so the widget has no parent yet.
    EXPECT_EQ(top->parentWidget(), nullptr) << "docking waits for the show";
    EXPECT_TRUE(host->IsFirstShow());

    host->show();
    EXPECT_FALSE(host->IsFirstShow());
    EXPECT_EQ(host->PendingDockCount(), 0);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 40));
    EXPECT_EQ(left->geometry(), QRect(0, 40, 60, 260));
    EXPECT_EQ(bottom->geometry(), QRect(60, 270, 340, 30));
    EXPECT_EQ(client->geometry(), QRect(60, 40, 340, 230));

    // Added while visible: docked at once.
    QWidget *late = sizedWidget(30, 20);
    // Docked while the host is visible: parented and shown at once, with no queue.
    host->DockSubForm(late, panel, Align::None);
    EXPECT_EQ(late->parentWidget(), panel);
    EXPECT_TRUE(late->isVisible());
}

TEST(BaseForm, DockedBaseFormDocksItsOwnSubFormsAndFitsHost)
{
    std::unique_ptr<TVLMBasicForm> outer(kronivo::makeForm<TVLMBasicForm>());
    auto *host = new QFrame(outer.get());
    host->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A 2-pixel plain box frame, which adds 2 on each side of whatever it holds.
    host->setLineWidth(2);
    host->resize(10, 10);
    auto *inner = kronivo::makeForm<TVLMBasicForm>();
    inner->resize(120, 80);
    auto *innerHost = new QWidget(inner);
    innerHost->setGeometry(0, 0, 120, 80);
    QWidget *nested = sizedWidget(20, 20);
    inner->DockSubForm(nested, innerHost, Align::Client);

    // Docked with -1 as the border width; the checks expect the host sized to the form's 120 x 80
    // plus its 2-pixel frame on each side, 124 x 84.
    outer->DockSubForm(inner, host, Align::None, -1, true, true);
    const QMargins before = inner->contentsMargins();
    outer->show();
    EXPECT_EQ(nested->parentWidget(), innerHost) << "nested docking happens with the outer one";
    EXPECT_FALSE(inner->isWindow());
    EXPECT_EQ(inner->contentsMargins(), before) << "border width -1 leaves the border alone";
    EXPECT_EQ(host->size(), QSize(124, 84)) << "host = form + its own frame, nothing added for the border";
}

TEST(BaseForm, FormCreatedHandlersRunOnceAfterCreation)
{
    // Statics let the handler work without captures; the handler stays registered after this test,
    // so later forms also raise seen, which is why the check compares against before.
    static int seen = 0;
    static TVLMBaseForm *last = nullptr;
    TVLMBaseForm::RegisterFormCreateHandler([](TVLMBaseForm *form) { ++seen, last = form; });
    const int before = seen;
    std::unique_ptr<TVLMBasicForm> form(new TVLMBasicForm);
    EXPECT_EQ(seen, before) << "construction alone does not announce the form";
    // Called twice; one more call in the handler shows it runs only for the first afterCreate.
    form->afterCreate();
    form->afterCreate();
    EXPECT_EQ(seen, before + 1);
    EXPECT_EQ(last, form.get());
}

TEST(BaseForm, FormCreatedHandlerIsTakenOffByItsNumber)
{
    // As the terminal's language switch does: the handler that translated
    // new forms in the old language goes, even while the handlers run.
    std::vector<std::string> calls;
    // Declared before the handler captures it by reference and assigned after, so the handler can
    // take off its own number.
    quint64 self = 0;
    self = TVLMBaseForm::RegisterFormCreateHandler([&](TVLMBaseForm *) {
        calls.push_back("once");
        TVLMBaseForm::UnregisterFormCreateHandler(self);
    });
    const quint64 kept = TVLMBaseForm::RegisterFormCreateHandler([&](TVLMBaseForm *) { calls.push_back("kept"); });
    // The first form runs "once" then "kept"; taking "once" off while handlers run does not skip
    // "kept". The second form runs only "kept".
    delete kronivo::makeForm<TVLMBasicForm>();
    delete kronivo::makeForm<TVLMBasicForm>();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "kept", "kept"}));
    EXPECT_FALSE(TVLMBaseForm::UnregisterFormCreateHandler(self)) << "already off";
    EXPECT_TRUE(TVLMBaseForm::UnregisterFormCreateHandler(kept));
    delete kronivo::makeForm<TVLMBasicForm>();
    EXPECT_EQ(calls.size(), 3u);
}

class EnterForm : public TVLMBasicForm {
public:
    // Two line edits and then a button, in layout and tab order; Enter-as-Tab is switched on here,
    // and each test case then sets its own value.
    EnterForm()
    {
        auto *layout = new QVBoxLayout(this);
        for (auto **edit : {&first, &second}) {
            *edit = new QLineEdit(this);
            layout->addWidget(*edit);
        }
        button = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(button);
        // Counts clicks, so a test sees whether Return pressed the button or moved the focus.
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        SetEnterAsTab(true);
    }
    QLineEdit *first, *second;
    QPushButton *button;
    int clicks = 0;
};

TEST(EnterAsTab, MovesFocusExceptOnExcludedControlsAndInDockedForms)
{
    struct Case {
        const char *name;
        bool docked;
        bool excludeButton;
        bool enterAsTab;
    };
    // Expected: focus moves on Enter only when Enter-as-Tab is on and the form is not docked; the
    // button is pressed when it is excluded, docked or the feature is off.
    const Case cases[] = {
        {"top-level form: Enter is Tab", false, false, true},
        {"excluded button keeps Enter", false, true, true},
        {"docked form leaves Enter alone", true, false, true},
        {"switched off", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *form = kronivo::makeForm<EnterForm>();
        std::unique_ptr<QWidget> hostWindow(new QWidget);
        // Holds the form until docking gives it to hostWindow; release stops a second delete, as
        // hostWindow then deletes its child.
        std::unique_ptr<QWidget> owner(form);
        form->SetEnterAsTab(c.enterAsTab);
        if (c.excludeButton)
            form->EnterAsTabComponent()->AddExcludedControl(form->button);
        if (c.docked) {
            // Qt::Widget flags make the form a child widget instead of a window, which is what
            // docked means here.
            form->setParent(hostWindow.get(), Qt::Widget);
            owner.release();
            hostWindow->show();
        }
        QWidget *window = c.docked ? hostWindow.get() : form;
        window->show();
        // Key clicks go to the focus widget of the active window, so the window is made active
        // first.
        QApplication::setActiveWindow(window);
        form->first->setFocus();
        QTest::keyClick(form->first, Qt::Key_Return);
        const bool moved = QApplication::focusWidget() == form->second;
        EXPECT_EQ(moved, c.enterAsTab && !c.docked);

        form->button->setFocus();
        // Compared with the count just before, so each case checks only its own Return on the
        // button.
        const int clicksBefore = form->clicks;
        QTest::keyClick(form->button, Qt::Key_Return);
        const bool pressed = form->clicks == clicksBefore + 1;
        EXPECT_EQ(pressed, c.excludeButton || c.docked || !c.enterAsTab);
    }
}

// A box of several lines, plain or rich, takes Enter as a line break in an
// Enter-as-Tab form; one that cannot be typed into passes it on as Tab.
TEST(EnterAsTab, ABoxOfSeveralLinesKeepsEnterForItsLineBreaks)
{
    struct Case {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        bool readOnly;
    };
    const Case cases[] = {
        {"plain text", [](QWidget *parent) { return new QPlainTextEdit(parent); }, false},
        {"rich text", [](QWidget *parent) { return new QTextEdit(parent); }, false},
        {"read-only plain text", [](QWidget *parent) { return new QPlainTextEdit(parent); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<EnterForm> form(kronivo::makeForm<EnterForm>());
        QWidget *box = c.make(form.get());
        // Set through the property so the same call works for both box classes.
        box->setProperty("readOnly", c.readOnly);
        form->layout()->addWidget(box);
        // Puts second right after the box, so Enter taken as Tab lands on second.
        QWidget::setTabOrder(box, form->second);
        form->show();
        QApplication::setActiveWindow(form.get());
        // The viewport takes mouse input in a scroll area; both box classes derive from
        // QAbstractScrollArea, so the cast holds and the click gives the box focus as a user
        // would.
        QTest::mouseClick(static_cast<QAbstractScrollArea *>(box)->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("one"));
        QTest::keyClick(box, Qt::Key_Return);
        // A read-only box cannot take a line break, so Enter is expected to move the focus like
        // Tab.
        if (c.readOnly) {
            EXPECT_EQ(QApplication::focusWidget(), form->second) << "Enter is Tab";
            continue;
        }
        // Types into whatever has focus: if Enter had moved the focus, "two" would land elsewhere
        // and both checks below would fail.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("two"));
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->property("plainText").toString(), QStringLiteral("one\ntwo"));
    }
}

// A message box shown over an Enter-as-Tab form (a refused login, a save
// question) answers Enter with its default button, through the real prompt
// service.
TEST(EnterAsTab, EnterInAMessageBoxOverTheFormPressesItsDefaultButton)
{
    std::unique_ptr<EnterForm> form(kronivo::makeForm<EnterForm>());
    form->show();
    QApplication::setActiveWindow(form.get());
    form->first->setFocus();
    // setPromptService returns the service it replaces, which is put back after the question.
    std::unique_ptr<kronivo::IPromptService> previous = kronivo::setPromptService(std::make_unique<kronivo::MessageBoxPrompts>());
    bool enterClosedIt = false;
    // A zero-time timer runs inside the message box's own event loop, once the box is showing,
    // since confirmYesNoCancel blocks until answered.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        // Return goes to the box's focused button, or to the box itself when nothing in it has
        // focus.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        enterClosedIt = !box->isVisible();
        // When Enter did not close the box, it is rejected on a later turn so the blocking
        // question returns.
        if (!enterClosedIt) // leave the test, not hang in it
            QTimer::singleShot(0, box, [box] { qobject_cast<QDialog *>(box)->reject(); });
    });
    const kronivo::PromptButton answer = kronivo::confirmYesNoCancel(QStringLiteral("Save first?"));
    kronivo::setPromptService(std::move(previous));
    EXPECT_TRUE(enterClosedIt);
    EXPECT_EQ(answer, kronivo::PromptYes) << "the question's default button";
    // The form's focus is still on first, so the Return reached the box and was not taken as Tab
    // by the form.
    EXPECT_EQ(form->focusWidget(), form->first) << "Enter was not taken as Tab in the form";
}

TEST(BasicForm, PseudoModalDisablesOtherWindowsUntilHidden)
{
    std::unique_ptr<QWidget> other(new QWidget);
    std::unique_ptr<QWidget> alreadyDisabled(new QWidget);
    other->show();
    alreadyDisabled->show();
    // Disabled before the pseudo-modal show, to check that hiding does not enable it.
    alreadyDisabled->setEnabled(false);
    std::unique_ptr<TVLMBasicForm> form(kronivo::makeForm<TVLMBasicForm>());
    form->ShowPseudoModal();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(other->isEnabled());
    form->hide(); // any hide re-enables
    EXPECT_TRUE(other->isEnabled());
    EXPECT_FALSE(alreadyDisabled->isEnabled()) << "only the windows it disabled come back";
    EXPECT_FALSE(form->IsPseudoModal());
}

TEST(BasicForm, ContextItemsIsNeverTranslated)
{
    std::unique_ptr<TVLMBasicForm> form(kronivo::makeForm<TVLMBasicForm>());
    // Both spellings are refused, so the name is matched without regard to case.
    for (const char *name : {"ContextItems", "contextitems"}) {
        bool allowed = true;
        form->RestrictProperty(form.get(), QString::fromLatin1(name), allowed);
        EXPECT_FALSE(allowed) << name;
    }
    bool allowed = true;
    form->RestrictProperty(form.get(), QStringLiteral("Caption"), allowed);
    EXPECT_TRUE(allowed);
    EXPECT_EQ(form->GetLangID(), 30);
}

TEST(Prompts, ScriptedAnswersThenDefaults)
{
    // Scripted prompts answer for this scope, so no dialog is shown and each question is recorded.
    kronivo::ScopedScriptedPrompts prompts;
    // The one queued No answers the first question; with nothing queued, each later one gets its
    // default button.
    prompts->queueAnswer(kronivo::PromptNo);
    EXPECT_FALSE(kronivo::confirmYesNo(QStringLiteral("ลบ?")));
    EXPECT_TRUE(kronivo::confirmYesNo(QStringLiteral("again"))) << "default button when nothing is queued";
    EXPECT_EQ(kronivo::confirmYesNoCancel(QStringLiteral("x")), kronivo::PromptYes);
    kronivo::showError(QStringLiteral("bad"));
    // Four questions recorded, the error message included.
    ASSERT_EQ(prompts->asked().size(), 4);
    EXPECT_EQ(prompts->asked()[0].text, QStringLiteral("ลบ?"));
    EXPECT_EQ(prompts->asked()[3].kind, kronivo::PromptKind::Error);
    // A choice among no items answers -1.
    EXPECT_EQ(prompts->choose({}), -1);
}

} // namespace
