// The terminal's configuration dialog: every page loads and saves its part
// of the tree, Cancel changes nothing, OK takes the edits, and the system
// tab (screenshots of the tabs are saved into the build tree).
#include "doorpostfixture.h"

#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/configuration/gatelogconfigdialog.h"
#include "doorpost/configuration/gatelogconfigpages.h"
#include "doorpost/configuration/gatelogdevicesconfig.h"
#include "doorpost/gatelogglobalinfo.h"
#include "doorpost/punchroad/controller/timeiocontroller.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"

#include "support/nofileroom.h"
#include "support/thaitexts.h"
#include "ui/language/langman.h"
#include "ui/uiparameters.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <optional>

namespace kronivo::test {
namespace {

// Each test calls edited() for its own tree, so the edits one test makes to a tree never carry
// over to another.
class ConfigDialogTest : public DoorpostTest {
protected:
    // A tree far from the defaults.
    std::unique_ptr<TVLMGatelogConfig> edited()
    {
        // Starts from a new tree and overwrites chosen fields with values meant to differ from it.
        // A page that loads or saves a field wrongly then shows up as a mismatch in the round trip
        // below.
        auto config = zu::create<TVLMGatelogConfig>();
        config->General()->CompanyName = QStringLiteral("บริษัท ตัวอย่าง จำกัด");
        config->General()->RS232RelayPort = QStringLiteral("/dev/ttyUSB0");
        config->Display()->IdleTime = 7;
        config->Display()->NormalWidth = 1024;
        config->Display()->LogoPositionID = 1;
        config->Display()->ShowSyncProgress = true;
        // With UseShiftTime false, the log page shows new-day option index 1 (checked at 244).
        // Choosing index 0 turns it back to true (checked at 284).
        config->Log()->UseShiftTime = false;
        config->Log()->DupTime = 90;
        config->Log()->AcceptableFingerScore = 48;
        config->Log()->AutoSwitchTo = 1;
        config->Log()->HotKeySwitchToIn = kShortCutCtrl | 0x49;  // Ctrl+I
        config->Log()->HotKeySwitchAround = kShortCutAlt | 0x53; // Alt+S
        config->Lang()->LanguageID = 30;
        // The new tree must already hold a sound named "Duplicated", or FindSound would give
        // nothing to write into.
        config->Sounds()->FindSound(QStringLiteral("Duplicated"))->FileName = QStringLiteral("/sounds/dup.wav");
        config->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuMinute;
        // Turning the upload limit on is what enables the chunk-size box, checked at 245.
        config->DB()->UploadLimitEnabled = true;
        config->DB()->UploadChunkSize = 250;
        config->DB()->UploadInterval = 2;
        config->DB()->UploadIntervalUnit = TVLMTimeQuantityUnit::tuDay;
        return config;
    }
};

// Covers three things: a round trip through every page, then Cancel and OK through
// RunGatelogConfigDialog on the same tree.
TEST_F(ConfigDialogTest, EveryPageSavesWhatItLoadedAndCancelLeavesTheTreeAlone)
{
    auto config = edited();
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    ASSERT_TRUE(dialog->ReadSettings(config.get()));
    EXPECT_EQ(dialog->FindPage<TfrmGatelogLogConfig>()->imgNewDayOption->currentIndex(), 1);
    EXPECT_TRUE(dialog->FindPage<TfrmGatelogTethra>()->spnUploadChunkSize->isEnabled());

    // Settings are written into a fresh tree, not back into config. Each matching value can then
    // only have come from the dialog's widgets, not from what the target tree already held.
    auto copy = zu::create<TVLMGatelogConfig>();
    ASSERT_TRUE(dialog->WriteSettings(copy.get()));
    EXPECT_EQ(copy->General()->CompanyName, config->General()->CompanyName);
    EXPECT_EQ(copy->General()->RS232RelayPort, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(copy->Display()->IdleTime, 7);
    EXPECT_EQ(copy->Display()->NormalWidth, 1024);
    EXPECT_EQ(copy->Display()->LogoPositionID, 1);
    EXPECT_TRUE(copy->Display()->ShowSyncProgress);
    EXPECT_FALSE(copy->Log()->UseShiftTime);
    EXPECT_EQ(copy->Log()->DupTime, 90);
    // The page must hand back 48 as loaded and not replace it with a value of its own.
    EXPECT_EQ(copy->Log()->AcceptableFingerScore, 48) << "the score advice is not enforced";
    EXPECT_EQ(copy->Log()->AutoSwitchTo, 1);
    EXPECT_EQ(copy->Log()->HotKeySwitchToIn, config->Log()->HotKeySwitchToIn);
    EXPECT_EQ(copy->Log()->HotKeySwitchAround, config->Log()->HotKeySwitchAround);
    // edited() never sets this key, so the dialog must save the 0 it loaded rather than inventing
    // a key.
    EXPECT_EQ(copy->Log()->HotKeySwitchToOut, 0);
    EXPECT_EQ(copy->Lang()->LanguageID, 30);
    EXPECT_EQ(copy->Sounds()->FindSound(QStringLiteral("Duplicated"))->FileName, QStringLiteral("/sounds/dup.wav"));
    EXPECT_EQ(copy->DB()->ReconnectTimeUnit, TVLMTimeQuantityUnit::tuMinute);
    EXPECT_EQ(copy->DB()->UploadChunkSize, 250);
    EXPECT_EQ(copy->DB()->UploadInterval, 2);
    EXPECT_EQ(copy->DB()->UploadIntervalUnit, TVLMTimeQuantityUnit::tuDay);

    // Cancel (the scripted prompts answer the dialog with Cancel).
    auto before = edited();
    // The scripted prompts answer Cancel, so the call returns false. The tree is compared with a
    // second edited() tree because config itself would reflect any change.
    EXPECT_FALSE(RunGatelogConfigDialog(nullptr, config.get(), nullptr));
    EXPECT_EQ(config->Display()->IdleTime, before->Display()->IdleTime);
    EXPECT_EQ(config->General()->CompanyName, before->General()->CompanyName);

    // OK takes the edits.
    prompts->queueDialog([](QDialog &window) {
        // The handler runs while the dialog is shown. It edits two widgets as an operator would
        // and returns Accepted in place of pressing OK.
        auto &dialog = static_cast<TfrmGatelogConfig2 &>(window);
        dialog.FindPage<TfrmGatelogGeneralConfig>()->spnIdleTime->setValue(12);
        dialog.FindPage<TfrmGatelogLogConfig>()->imgNewDayOption->setCurrentIndex(0);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(RunGatelogConfigDialog(nullptr, config.get(), nullptr));
    // The general page's idle-time box writes Display()->IdleTime. New-day index 0 writes
    // UseShiftTime as true.
    EXPECT_EQ(config->Display()->IdleTime, 12);
    EXPECT_TRUE(config->Log()->UseShiftTime);
}

// OK on the terminal's configuration writes it at once: a write that fails
// (the disk is full) is said, the dialog comes back with the edits, and the
// tree and the stored settings keep what was stored.
TEST_F(ConfigDialogTest, AnOKThatCannotBeWrittenIsSaidAndTheDialogComesBackWithTheEdits)
{
    auto config = edited();
    // Stores the tree first, so the stored settings hold IdleTime 7 before the dialog runs.
    ASSERT_TRUE(SaveGatelogConfig(*config));
    // The full disk is created inside the first handler, after the edit and just before OK's
    // write. It is released in the second handler, so the reshown dialog and the checks after it
    // have room.
    std::optional<NoFileRoom> full;
    int shownAgain = -1;
    prompts->queueDialog([&](QDialog &window) {
        static_cast<TfrmGatelogConfig2 &>(window).FindPage<TfrmGatelogGeneralConfig>()->spnIdleTime->setValue(12);
        full.emplace();
        return int(QDialog::Accepted);
    });
    prompts->queueDialog([&](QDialog &window) {
        full.reset();
        shownAgain = static_cast<TfrmGatelogConfig2 &>(window).FindPage<TfrmGatelogGeneralConfig>()->spnIdleTime->value();
        return int(QDialog::Rejected);
    });
    // Passing SaveGatelogConfig makes OK write the settings at once. The second showing is
    // rejected, so the call returns false.
    EXPECT_FALSE(RunGatelogConfigDialog(nullptr, config.get(), nullptr, SaveGatelogConfig));
    // Releases the disk again in case the second handler never ran.
    full.reset();
    // Only one prompt, the error, may be shown for the failed write.
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->asked().first().kind, PromptKind::Error);
    // The error text must name the settings file, which ends in ".key.json".
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral(".key.json"))) << prompts->lastText().toStdString();
    EXPECT_EQ(shownAgain, 12) << "the edit is shown again";
    EXPECT_EQ(config->Display()->IdleTime, 7) << "the tree keeps what is stored";
    // Loads the settings as stored on disk, independent of the in-memory tree.
    TdmGatelogConfig stored;
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.GetConfig()->Display()->IdleTime, 7);

    // With room again OK stores the edit.
    prompts->clear();
    prompts->queueDialog([](QDialog &window) {
        static_cast<TfrmGatelogConfig2 &>(window).FindPage<TfrmGatelogGeneralConfig>()->spnIdleTime->setValue(12);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(RunGatelogConfigDialog(nullptr, config.get(), nullptr, SaveGatelogConfig));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.GetConfig()->Display()->IdleTime, 12);
}

TEST_F(ConfigDialogTest, ABoxLeftEmptySavesTheSettingsDefault)
{
    // The defaults per section are what an emptied box must save.
    const TVLMGatelogConfigLog &log = SettingsDefaults<TVLMGatelogConfigLog>();
    const TVLMGatelogConfigDB &db = SettingsDefaults<TVLMGatelogConfigDB>();
    // One row per spin box: a name for failure messages, how to reach the box, how to read the
    // saved field, and the default expected.
    struct Box {
        const char *name;
        std::function<QSpinBox *(TfrmGatelogConfig2 &)> box;
        std::function<int(TVLMGatelogConfig &)> saved;
        int expected;
    };
    // d is a generic lambda's parameter, so FindPage is a dependent name and needs the template
    // keyword to parse as a template call.
    const std::vector<Box> boxes = {
        {"finger score", [](auto &d) { return d.template FindPage<TfrmGatelogLogConfig>()->spnAccFingerScore; },
         [](TVLMGatelogConfig &c) { return c.Log()->AcceptableFingerScore; }, log.AcceptableFingerScore},
        {"duplicate window", [](auto &d) { return d.template FindPage<TfrmGatelogLogConfig>()->spnDupTime; },
         [](TVLMGatelogConfig &c) { return c.Log()->DupTime; }, log.DupTime},
        {"reload interval", [](auto &d) { return d.template FindPage<TfrmGatelogLogConfig>()->spnReloadInterval; },
         [](TVLMGatelogConfig &c) { return c.Log()->ReloadInterval; }, log.ReloadInterval},
        {"switch idle", [](auto &d) { return d.template FindPage<TfrmGatelogInOutSwitchConfig>()->spnSwitchIdleTime; },
         [](TVLMGatelogConfig &c) { return c.Log()->AutoSwitchIdle; }, log.AutoSwitchIdle},
        {"chunk size", [](auto &d) { return d.template FindPage<TfrmGatelogTethra>()->spnUploadChunkSize; },
         [](TVLMGatelogConfig &c) { return c.DB()->UploadChunkSize; }, db.UploadChunkSize},
    };
    for (const Box &row : boxes) {
        auto config = edited();
        // edited() leaves these two fields alone, so they are set here to give the boxes a chosen
        // loaded value.
        config->Log()->ReloadInterval = 900;
        config->Log()->AutoSwitchIdle = 15;
        std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
        ASSERT_TRUE(dialog->ReadSettings(config.get()));
        // The operator empties the box and presses Enter for OK at once.
        QSpinBox *box = row.box(*dialog);
        // Ctrl+A then Backspace clears the box through real key events, as typing would, leaving
        // its text empty.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_TRUE(box->cleanText().isEmpty()) << row.name;
        // Writes into the same tree, so the field must be replaced by the default and not keep its
        // loaded value.
        ASSERT_TRUE(dialog->WriteSettings(config.get()));
        EXPECT_EQ(row.saved(*config), row.expected) << row.name;
    }
}

TEST_F(ConfigDialogTest, TurningTheCacheOnUploadsWithinAMinuteAndEveryUnitIsOffered)
{
    // A fresh tree, so the test starts from a new terminal's state with the cache off.
    auto config = zu::create<TVLMGatelogConfig>(); // as a new terminal has it
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    ASSERT_TRUE(dialog->ReadSettings(config.get()));
    TfrmGatelogTethra *page = dialog->FindPage<TfrmGatelogTethra>();
    // Both unit lists must carry each unit as item data. findData returns -1 when one is missing.
    for (QComboBox *units : {page->cboUploadIntervalUnit, page->cboReconnectTimeUnit}) {
        for (TVLMTimeQuantityUnit unit : {TVLMTimeQuantityUnit::tuSecond, TVLMTimeQuantityUnit::tuMinute,
                                          TVLMTimeQuantityUnit::tuHour, TVLMTimeQuantityUnit::tuDay})
            EXPECT_GE(units->findData(int(unit)), 0) << int(unit);
    }
    // The dialog is shown on this page, so the click lands on a visible widget.
    dialog->tabs->setCurrentWidget(page);
    dialog->show();
    // Clicks near the left edge at half height, where the check box's indicator sits.
    QTest::mouseClick(page->chkLocalCacheEnabled, Qt::LeftButton, {}, QPoint(4, page->chkLocalCacheEnabled->height() / 2));
    ASSERT_TRUE(page->chkLocalCacheEnabled->isChecked());
    // Turning the cache on must set the interval to 1 minute.
    EXPECT_EQ(page->spnUploadInterval->value(), 1);
    EXPECT_EQ(page->cboUploadIntervalUnit->currentData().toInt(), int(TVLMTimeQuantityUnit::tuMinute));
    EXPECT_FALSE(page->cboUploadIntervalUnit->currentText().isEmpty());
    saveDoorpostScreenshot(*dialog, QStringLiteral("config_database_cache_on"));

    ASSERT_TRUE(dialog->WriteSettings(config.get()));
    EXPECT_TRUE(config->DB()->LocalCacheEnabled);
    // Traced: 1 minute gives 60 seconds, and 60 × 1000 = 60000 ms, so an upload comes within a
    // minute.
    EXPECT_EQ(QuantityToSeconds(config->DB()->UploadIntervalUnit, config->DB()->UploadInterval) * 1000, 60000);
}

// Every text a window shows that holds Thai letters.
QStringList thaiTexts(QWidget &window)
{
    // Delegates to the shared helper, so each test here checks Thai text the same way.
    return kronivo::test::thaiTextsOf(window);
}

TEST_F(ConfigDialogTest, TheThresholdAdviceGivesTheDefaultAndWhatEachLevelMeans)
{
    // The dialog is built after this, so its texts come out in Thai.
    GetLangMan().SetLanguageID(ui::kLangThai);
    auto config = zu::create<TVLMGatelogConfig>();
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    ASSERT_TRUE(dialog->ReadSettings(config.get()));
    TfrmGatelogLogConfig *page = dialog->FindPage<TfrmGatelogLogConfig>();
    // A new tree's threshold must equal the terminal's constant.
    EXPECT_EQ(page->spnAccFingerScore->value(), kronivo::kTerminalScoreThreshold);
    const QString advice = page->lblFingerScoreAdvice->text();
    // Each of the three rows must appear in the advice label exactly as written.
    for (const char *row : {"24 : 1 ใน 1,000", "48 : 1 ใน 100,000", "76 : 1 ใน 21,500,000"})
        EXPECT_TRUE(advice.contains(QString::fromUtf8(row))) << advice.toStdString();
    // The advice must also name the default threshold.
    EXPECT_TRUE(advice.contains(QStringLiteral("%1").arg(kronivo::kTerminalScoreThreshold)));
    dialog->tabs->setCurrentWidget(page);
    saveDoorpostScreenshot(*dialog, QStringLiteral("config_log_threshold_advice"));
}

TEST_F(ConfigDialogTest, TheTerminalsDialogsSpeakItsDefaultEnglish)
{
    struct RestoreThai {
        // The destructor restores Thai when the test ends, even when an ASSERT ends it early, so
        // tests after this one run in Thai again.
        ~RestoreThai() { GetLangMan().SetLanguageID(ui::kLangThai); }
    } restore;
    // The screen applies the configured language, English unless set.
    auto config = zu::create<TVLMGatelogConfig>();
    // A controller with a screen peer is set up so that SetConfig applies the tree's language.
    // This tree never sets one, which leaves English.
    TVLMTimeIOController controller;
    auto *screenPeer = new TVLMTimeIOLargeDisplayPeer(&controller);
    controller.AddDisplayPeer(screenPeer);
    controller.SetConfig(config.get());
    ASSERT_EQ(GetLangMan().GetLanguageID(), ui::kLangEnglish);

    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    // Reads settings after the language has switched, so every text is built in English.
    dialog->ReadSettings(config.get());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(dialog->tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(thaiTexts(*dialog), QStringList());
    // Screenshot names follow the tab order, one name per tab.
    const QStringList names = {"general", "sound", "log", "database", "system", "switch", "devices", "language"};
    for (int i = 0; i < dialog->tabs->count(); ++i) {
        dialog->tabs->setCurrentIndex(i);
        saveDoorpostScreenshot(*dialog, QStringLiteral("config_%1_en").arg(names[i]));
    }

    // The device dialog and the key-code dialog the devices page opens.
    TfrmGatelogDevicesConfig *devices = dialog->FindPage<TfrmGatelogDevicesConfig>();
    // The handler is queued before AddDevice because the device dialog opens inside that call. The
    // queued handler answers it there.
    prompts->queueDialog([](QDialog &window) {
        EXPECT_EQ(thaiTexts(window), QStringList());
        saveDoorpostScreenshot(window, QStringLiteral("device_dialog_en"));
        return int(QDialog::Rejected);
    });
    devices->AddDevice();
    prompts->queueDialog([](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Keyboard settings"));
        EXPECT_EQ(thaiTexts(window), QStringList());
        saveDoorpostScreenshot(window, QStringLiteral("keyboard_dialog_en"));
        return int(QDialog::Rejected);
    });
    devices->EditKeyboard();
    // Both queued handlers must have run, one for each dialog.
    EXPECT_EQ(prompts->dialogsShown().size(), 2);
}

TEST_F(ConfigDialogTest, TheSystemTabReportsOnTheRunningTerminalAndRepairsIt)
{
    // A process-peer stub that reports 3 samples and counts reloads, so the system tab's figures
    // and buttons can be checked.
    struct Samples : TVLMTimeIOProcessPeer {
        int reloads = 0;
        int GetSampleCount() override { return 3; }
        void Reload() override { ++reloads; }
    };
    // An input-peer stub that counts resets. It is no reader, so the reader label shows "-".
    struct Device : TVLMTimeIOInputPeer {
        int resets = 0;
        void Reset() override { ++resets; }
    };
    TVLMTimeIOController controller;
    Samples samples;
    Device device;
    controller.SetProcessPeer(&samples);
    // Registers the device with the controller. The reset button reaches it through that link.
    device.SetController(&controller);
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    // Attaching the controller fills the system tab at once from the stubs.
    dialog->SetTerminal(&controller);
    EXPECT_EQ(dialog->lblFingerCount->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->lblReader->text(), QStringLiteral("-")); // no reader among the inputs
    // Each button must reach its stub exactly once, as checked at 478 and 479.
    QTest::mouseClick(dialog->btnReload, Qt::LeftButton);
    QTest::mouseClick(dialog->btnResetSensors, Qt::LeftButton);
    EXPECT_EQ(samples.reloads, 1);
    EXPECT_EQ(device.resets, 1);

    // A terminal that went while the dialog was open is no longer asked.
    {
        // This controller is destroyed at the end of the block while the dialog still points to
        // it.
        TVLMTimeIOController gone;
        gone.SetProcessPeer(&samples);
        dialog->SetTerminal(&gone);
        // While gone exists, its process peer still answers with 3.
        EXPECT_EQ(dialog->lblFingerCount->text(), QStringLiteral("3"));
    }
    // After gone is destroyed, the refresh must show "-" and Reload must not reach samples, so
    // reloads stays at 1.
    dialog->RefreshSystemInfo();
    QTest::mouseClick(dialog->btnReload, Qt::LeftButton);
    EXPECT_EQ(dialog->lblFingerCount->text(), QStringLiteral("-"));
    EXPECT_EQ(samples.reloads, 1);
    // samples is declared after controller and is destroyed first. Clearing the pointer here keeps
    // the controller from holding it at its own destruction.
    controller.SetProcessPeer(nullptr);
}

TEST_F(ConfigDialogTest, SystemTabAndLanguageAndUptime)
{
    // Uptime is given in milliseconds.
    EXPECT_EQ(FormatUptime(0), QStringLiteral("0 day(s), 0 hour(s), 0 minute(s)"));
    // Traced: 90061000 = 86400000 + 3600000 + 60000 + 1000, which is 1 day, 1 hour and 1 minute.
    // The leftover second is dropped.
    EXPECT_EQ(FormatUptime(90061000), QStringLiteral("1 day(s), 1 hour(s), 1 minute(s)"));
    // Beyond the 32-bit tick count of old systems (49.7 days): still counted.
    EXPECT_EQ(FormatUptime(qint64(60) * 86400000 + 3600000), QStringLiteral("60 day(s), 1 hour(s), 0 minute(s)"));

    TdmGatelogGlobalInfo info;
    // The system tab must list the one plug-in name added here.
    info.GetPlugInNames() << QStringLiteral("10-allow.so");
    auto config = edited();
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    dialog->ReadSettings(config.get());
    EXPECT_EQ(dialog->lstPlugIns->count(), 1);
    // No terminal is attached, so the finger count and reader labels show "-".
    EXPECT_EQ(dialog->lblFingerCount->text(), QStringLiteral("-"));
    EXPECT_EQ(dialog->lblReader->text(), QStringLiteral("-"));

    TfrmGatelogLangConfig *lang = dialog->FindPage<TfrmGatelogLangConfig>();
    // Runs only when languages are loaded. An ID absent from them is shown as "Unknown (1234)",
    // then ID 30 is shown again.
    if (GetLangMan().LanguageCount() > 0) {
        lang->ShowLanguage(1234);
        EXPECT_EQ(lang->lblLanguage->text(), QStringLiteral("Unknown (1234)"));
        lang->ShowLanguage(30);
    }

    const QStringList names = {"general", "sound", "log", "database", "system", "switch", "devices", "language"};
    for (int i = 0; i < dialog->tabs->count(); ++i) {
        dialog->tabs->setCurrentIndex(i);
        saveDoorpostScreenshot(*dialog, QStringLiteral("config_%1").arg(names[i]));
    }
}

} // namespace
} // namespace kronivo::test
