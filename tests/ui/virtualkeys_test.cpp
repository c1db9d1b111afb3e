// Stored shortcuts: virtual-key codes with modifier bits, read the same way
// by the screen (key events), the dialogs (key sequences) and as text.
#include "ui/forms/checkboxgroup.h"
#include "ui/forms/virtualkeys.h"
#include "ui/forms/vlmconfigform.h"
#include "ui/prompts/scriptedprompts.h"

#include "framework/settings/vlmregistry.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace kronivo;

TEST(VirtualKeys, StoredShortcutsMeanTheSameKeyEverywhere)
{
    // Each case ties one stored code to its text and to the key event that produces it. The codes
    // show the layout: 32781 is 0x8000 | 0x0D (Alt over Enter), 16507 is 0x4000 | 0x7B (Ctrl over
    // F12) and 49234 is 0x8000 | 0x4000 | 0x52, so 0x2000 is Shift, 0x4000 is Ctrl and 0x8000 is
    // Alt.
    const struct {
        ShortCut stored;
        const char *text;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {32781, "Alt+Enter", Qt::Key_Return, Qt::AltModifier},
        {16507, "Ctrl+F12", Qt::Key_F12, Qt::ControlModifier},
        {121, "F10", Qt::Key_F10, Qt::NoModifier},
        {49234, "Ctrl+Alt+R", Qt::Key_R, Qt::ControlModifier | Qt::AltModifier},
        {0x2000 | 0x31, "Shift+1", Qt::Key_1, Qt::ShiftModifier},
        {0x60 + 7, "Num 7", Qt::Key_7, Qt::KeypadModifier},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShortCutToText(c.stored), c.text);
        // Parsing ignores case: the lowered text, for example "ctrl+alt+r", must give back the
        // same code.
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(c.text).toLower()), c.stored) << c.text;
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(ShortCutOfKeyEvent(event), c.stored) << c.text;
        // A code converted to a QKeySequence and back must come out unchanged, so the dialogs and
        // the store agree.
        EXPECT_EQ(KeySequenceToShortCut(ShortCutToKeySequence(c.stored)), c.stored) << c.text;
    }
    // The keypad's Enter is Enter; a modifier alone and unknown keys are no shortcut.
    EXPECT_EQ(ShortCutOfKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier)), 0x0D);
    EXPECT_EQ(ShortCutOfKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier)), 0);
    EXPECT_EQ(ShortCutToText(0), "");
    // A trailing "+" with no key, or an unknown modifier name, parses to 0, the same value as no
    // shortcut.
    EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut("Hyper+Q"), 0);
    // Every code of the table names itself, once.
    QStringList names;
    // Names are lowered before duplicates are removed, so two entries that differ only in case
    // count as one and fail the size check.
    for (const VirtualKey &key : VirtualKeyTable()) {
        EXPECT_EQ(VirtualKeyFromName(QString::fromLatin1(key.name)), key.code) << key.name;
        names << QString::fromLatin1(key.name).toLower();
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), qsizetype(VirtualKeyTable().size()));
}

TEST(CheckBoxGroup, ControlsFollowTheirBoxAndKeepTheirOwnSwitchInADisabledWindow)
{
    QDialog window;
    auto *box = new QCheckBox(&window);
    auto *edit = new QLineEdit(&window);
    box->setTristate(true);
    // The edit starts disabled because the box starts unchecked. Partially checked counts as off
    // as well; only Checked enables the edit.
    CheckBoxGroup group(box, {edit});
    EXPECT_FALSE(edit->isEnabled());
    box->setCheckState(Qt::Checked);
    EXPECT_TRUE(edit->isEnabled());
    box->setCheckState(Qt::PartiallyChecked); // no value: not enabled
    EXPECT_FALSE(edit->isEnabled());
    // While the window is disabled every child reports disabled. The group must still record the
    // box's change so that re-enabling the window restores the edit to match the box.
    window.setEnabled(false);
    box->setCheckState(Qt::Checked);
    window.setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
    window.setEnabled(false);
    box->setCheckState(Qt::Unchecked);
    window.setEnabled(true);
    EXPECT_FALSE(edit->isEnabled());
}

TEST(ConfigForm, BasePageAnswersTheProtocolAndItsDialogsAreScripted)
{
    // For this scope, dialogs go through the scripted prompts instead of waiting for a user, so
    // runModal returns on its own.
    ScopedScriptedPrompts prompts;
    std::unique_ptr<TVLMConfigForm> page(makeForm<TVLMConfigForm>());
    TVLMRegistry registry;
    // The base page accepts reading and writing settings even with null, but reports false for
    // both registry calls.
    EXPECT_TRUE(page->ReadSettings(nullptr));
    EXPECT_TRUE(page->WriteSettings(nullptr));
    EXPECT_FALSE(page->SaveToRegistry(registry));
    EXPECT_FALSE(page->LoadFromRegistry(registry));

    page->setWindowTitle("page");
    EXPECT_EQ(runModal(*page), int(QDialog::Rejected)); // nobody answers: cancelled
    // The queued handler gets the dialog while it is shown, accepts it and returns its result,
    // which runModal passes back as Accepted.
    prompts->queueDialog([](QDialog &dialog) {
        EXPECT_TRUE(dialog.isVisible());
        dialog.accept();
        return dialog.result();
    });
    EXPECT_EQ(runModal(*page), int(QDialog::Accepted));
    EXPECT_FALSE(page->isVisible());
    // Both runs are logged by window title, including the cancelled one.
    EXPECT_EQ(prompts->dialogsShown(), (QStringList{"page", "page"}));
}

} // namespace
