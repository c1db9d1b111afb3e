// The global settings program over a registry of its own: the mode shown
// from the stored value, written back as 1 or 0 by "จัดเก็บ", and left as it
// was by "ออกโดยไม่จัดเก็บ", Escape and the close box.
#include "sitewide/dmkronivogsmaninit.h"
#include "sitewide/frmkronivoglobalsettings.h"

#include "framework/settings/appsettings.h"
#include "framework/settings/vlmregistry.h"

#include "support/nofileroom.h"
#include "support/readonlyfolder.h"
#include "support/screenshot.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

class GlobalSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a temporary directory there is no registry to point at, so the test stops here,
        // before the environment is changed.
        ASSERT_TRUE(registry.isValid());
        // The old value is kept so that TearDown can put it back, and later tests then see the
        // environment as it was.
        previous = qgetenv("KRONIVO_REGISTRY");
        // This is set before any settings module is built, so the modules that store, stored and
        // run create all work inside this test's own directory.
        qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
        RegisterAppSettingsClasses();
    }
    // This puts back the value saved in SetUp. The registry member removes its directory when the
    // fixture is destroyed.
    void TearDown() override { qputenv("KRONIVO_REGISTRY", previous); }

    // The module is destroyed at the closing brace. The later reads through stored() rely on the
    // assigned mode having reached storage by then.
    void store(int mode)
    {
        TdmKronivoGlobalSettings module;
        module.GetSettings()->CompatibleMode = mode;
    }
    // A fresh module is built for each read, so the result is what reached storage, not what any
    // open window holds.
    int stored()
    {
        TdmKronivoGlobalSettings module(TdmKronivoGlobalSettings::SaveMode::WhenLoaded);
        return module.GetSettings()->CompatibleMode;
    }
    // One run of the program: the window shown, then `leave` pressed.
    void run(const std::function<void(TfrmKronivoGlobalSettings &)> &choose, const char *leave, bool *compatibleShown = nullptr)
    {
        // Each run builds and destroys its own init object. The end of the program therefore
        // happens when this function returns, before the caller reads stored().
        TdmKronivoGSManInit init;
        init.Window().show();
        // The mode is read right after show and before choose runs, so it reports the mode loaded
        // from storage, not one the callback picks.
        if (compatibleShown)
            *compatibleShown = init.Window().radCompatibleMode->isChecked();
        choose(init.Window());
        // The leave texts are compared by content through QByteArray, not by pointer. Any text
        // other than "save", "cancel" or "escape", such as "close box", ends in close().
        if (QByteArray(leave) == "save")
            init.Window().btnSave->click();
        else if (QByteArray(leave) == "cancel")
            init.Window().btnCancel->click();
        else if (QByteArray(leave) == "escape") // pressed where the choice was clicked
            QTest::keyClick(init.Window().focusWidget() ? init.Window().focusWidget() : &init.Window(), Qt::Key_Escape);
        else
            init.Window().close();
        // Every way out taken through run must hide the window. Cases where the window must stay
        // open do not go through run.
        EXPECT_FALSE(init.Window().isVisible());
    }

    QTemporaryDir registry;
    QByteArray previous;
    kronivo::ScopedScriptedPrompts prompts;
};

TEST_F(GlobalSettings, ShowsStoresAndLeavesTheMode)
{
    // The flag starts true, so the check below passes only if run wrote false into it.
    bool compatible = true;
    run([](TfrmKronivoGlobalSettings &) {}, "cancel", &compatible);
    EXPECT_FALSE(compatible) << "no stored value: normal mode";
    // Cancel with nothing stored writes nothing, and the value read back is 0.
    EXPECT_EQ(stored(), 0);

    // 2 is not a value the window writes. It shows that any non-zero stored value is shown as
    // compatible mode and that Save writes it back as 1.
    store(2);
    // The mode is not switched here, so no question is asked and no answer is queued.
    run([](TfrmKronivoGlobalSettings &w) { EXPECT_TRUE(kronivo::test::saveScreenshot(&w, QStringLiteral("sitewide.png"))); },
        "save", &compatible);
    EXPECT_TRUE(compatible) << "any value but 0 is compatible mode";
    EXPECT_EQ(stored(), 1) << "written back as 1";

    // Each way out other than Save must throw away a changed choice. store(0) resets the stored
    // mode before each pass.
    for (const char *leave : {"cancel", "escape", "close box"}) {
        SCOPED_TRACE(leave);
        store(0);
        run(
            [](TfrmKronivoGlobalSettings &w) {
                // The window is made active so the click moves focus to the radio button. The
                // Escape sent in run then goes to that button and must still close the window.
                QApplication::setActiveWindow(&w);
                QTest::mouseClick(w.radCompatibleMode, Qt::LeftButton);
            },
            leave);
        EXPECT_EQ(stored(), 0);
    }
    // Going from 0 to compatible asks the warning question. A Yes is queued so the save goes
    // ahead.
    prompts->queueAnswer(kronivo::PromptYes);
    run([](TfrmKronivoGlobalSettings &w) { w.radCompatibleMode->setChecked(true); }, "save");
    EXPECT_EQ(stored(), 1);
}

// Enrolled fingers are not recognised across modes: a switch is asked
// first, saying they must be enrolled again; keeping the mode asks nothing.
TEST_F(GlobalSettings, ASwitchOfModeWarnsThatFingersMustBeEnrolledAgain)
{
    // Each case gives the mode stored before, the radio button clicked, the answer to the warning
    // (or none), the mode expected afterwards, and whether the window is still shown.
    struct Case {
        const char *name;
        int storedMode;
        bool chooseCompatible;
        std::optional<kronivo::PromptButton> answer; // none: no question expected
        int storedAfter;
        bool windowStays;
    } const cases[] = {
        {"normal to compatible, No", 0, true, kronivo::PromptNo, 0, true},
        {"normal to compatible, Yes", 0, true, kronivo::PromptYes, 1, false},
        {"compatible to normal, No", 1, false, kronivo::PromptNo, 1, true},
        {"compatible to normal, Yes", 1, false, kronivo::PromptYes, 0, false},
        {"mode kept", 1, true, std::nullopt, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store(c.storedMode);
        // Questions left from the previous case are cleared so that asked() counts only this case.
        prompts->clear();
        if (c.answer)
            prompts->queueAnswer(*c.answer);
        {
            // init is destroyed at the end of this block. The read below therefore comes after the
            // program's end, and a No must leave the mode unwritten then as well.
            TdmKronivoGSManInit init;
            TfrmKronivoGlobalSettings &window = init.Window();
            window.show();
            (c.chooseCompatible ? window.radCompatibleMode : window.radNormalMode)->click();
            window.btnSave->click();
            // No keeps the window open for another choice. Yes, or an unchanged mode, closes it.
            EXPECT_EQ(window.isVisible(), c.windowStays);
            // This is an ASSERT so that first() below is never called on an empty list.
            ASSERT_EQ(prompts->asked().size(), c.answer ? 1 : 0);
            if (c.answer) {
                EXPECT_EQ(prompts->asked().first().kind, kronivo::PromptKind::Warning);
                EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ต้องเก็บลายนิ้วมือของพนักงานทุกคนใหม่")));
            }
        }
        EXPECT_EQ(stored(), c.storedAfter);
    }
}

// "จัดเก็บ" writes at once: a write that fails (the disk is full) is said,
// the window stays with the choice shown, the stored file stays as it was,
// and the end of the program writes nothing behind the operator's back.
TEST_F(GlobalSettings, ASaveThatCannotBeWrittenIsSaidAndKeepsTheWindowAndTheChoice)
{
    // Storing first makes sure the key file exists before its bytes are captured.
    store(1);
    // This is the file whose name the error message must carry.
    QFile keyFile(registry.path() + QStringLiteral("/global/.key.json"));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    const QByteArray before = keyFile.readAll();
    keyFile.close();
    // Only the questions of this save are counted: the warning and the error.
    prompts->clear();
    {
        TdmKronivoGSManInit init;
        TfrmKronivoGlobalSettings &window = init.Window();
        window.show();
        window.radNormalMode->click();
        // The answer is queued before the click because the question is asked when Save is
        // pressed.
        prompts->queueAnswer(kronivo::PromptYes); // the switch of mode
        {
            // The write is kept from succeeding only inside this block. The checks below and the
            // program's end run with room again.
            kronivo::test::NoFileRoom full;
            window.btnSave->click();
        }
        // Two questions are expected: first the warning about the mode switch, then the error from
        // the failed write.
        ASSERT_EQ(prompts->asked().size(), 2);
        EXPECT_EQ(prompts->asked().last().kind, kronivo::PromptKind::Error);
        EXPECT_TRUE(prompts->lastText().startsWith(TfrmKronivoGlobalSettings::kSaveFailed)) << prompts->lastText().toStdString();
        EXPECT_TRUE(prompts->lastText().contains(QStringLiteral(".key.json"))) << "says which file";
        // This message box exists only to record a picture of the error text. The scripted prompts
        // show no window of their own.
        QMessageBox shownAs(QMessageBox::Critical, window.windowTitle(), prompts->lastText(), QMessageBox::Ok);
        shownAs.show();
        EXPECT_TRUE(kronivo::test::saveScreenshot(&shownAs, QStringLiteral("sitewide-save-failed.png")));
        EXPECT_TRUE(window.isVisible()) << "the window stays";
        EXPECT_TRUE(window.radNormalMode->isChecked()) << "the choice stays";
        ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keyFile.readAll(), before) << "the stored file is intact";
        keyFile.close();
        EXPECT_EQ(stored(), 1);
    }
    // init has now been destroyed, and the value is still 1, so the end of the program does not
    // retry the failed save.
    EXPECT_EQ(stored(), 1) << "not written at the end either";

    // With room again the same choice is stored.
    prompts->clear();
    // The stored mode is still 1, so this choice is again a switch and asks the warning once more.
    prompts->queueAnswer(kronivo::PromptYes);
    run([](TfrmKronivoGlobalSettings &w) { w.radNormalMode->click(); }, "save");
    // Exactly one question, the warning, shows that this save raised no error.
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
    EXPECT_EQ(stored(), 0);
}

// Settings in a home on a read-only file system: the message of the save
// names it, and the window stays with the choice.
TEST_F(GlobalSettings, ASaveInAReadOnlyHomeNamesTheReadOnlyFileSystem)
{
    store(1);
    prompts->clear();
    // init lives for the whole test, so the window outlives the read-only block and can be checked
    // after it.
    TdmKronivoGSManInit init;
    TfrmKronivoGlobalSettings &window = init.Window();
    window.show();
    window.radNormalMode->click();
    prompts->queueAnswer(kronivo::PromptYes); // the switch of mode
    {
        // The home is read-only only within this block. When it cannot be mounted, GTEST_SKIP
        // leaves the test before Save is pressed.
        kronivo::test::ReadOnlyFolder readOnly(registry.path());
        if (!readOnly.mounted())
            GTEST_SKIP() << "no read-only home here: " << readOnly.why().toStdString();
        window.btnSave->click();
    }
    // The warning comes first, then the error from the failed write.
    ASSERT_EQ(prompts->asked().size(), 2);
    EXPECT_TRUE(prompts->lastText().startsWith(TfrmKronivoGlobalSettings::kSaveFailed)) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("Read-only file system"))) << prompts->lastText().toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(stored(), 1);
}

TEST_F(GlobalSettings, TheNoteSaysEnrolledFingersDoNotCarryAcrossModes)
{
    TdmKronivoGSManInit init;
    init.Window().show();
    // A label qualifies only if it carries the phrase checked in the warning and lacks the second
    // phrase, so a note that says both fails.
    const QList<QLabel *> labels = init.Window().findChildren<QLabel *>();
    const bool noted = std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->text().contains(QStringLiteral("ต้องเก็บลายนิ้วมือของพนักงานทุกคนใหม่"))
               && !label->text().contains(QStringLiteral("โดยไม่ต้องเก็บลายนิ้วมือใหม่"));
    });
    EXPECT_TRUE(noted);
    EXPECT_TRUE(kronivo::test::saveScreenshot(&init.Window(), QStringLiteral("sitewide-note.png")));
}

} // namespace
