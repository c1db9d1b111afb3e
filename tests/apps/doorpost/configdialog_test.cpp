// The terminal's configuration dialog: every page loads and saves its part
// of the tree, Cancel changes nothing, OK takes the edits, and the system
// tab (screenshots of the tabs are saved into the build tree).
#include "doorpostfixture.h"

#include "gatelogconfig.h"
#include "gatelogconfigdialog.h"
#include "gatelogconfigpages.h"
#include "gatelogglobalinfo.h"

#include "ui/langman.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

namespace kronivo::test {
namespace {

class ConfigDialogTest : public DoorpostTest {
protected:
    // A tree far from the defaults.
    std::unique_ptr<TVLMGatelogConfig> edited()
    {
        auto config = zu::create<TVLMGatelogConfig>();
        config->General()->CompanyName = QStringLiteral("บริษัท ตัวอย่าง จำกัด");
        config->General()->RS232RelayPort = QStringLiteral("/dev/ttyUSB0");
        config->Display()->IdleTime = 7;
        config->Display()->NormalWidth = 1024;
        config->Display()->LogoPositionID = 1;
        config->Display()->ShowSyncProgress = true;
        config->Log()->UseShiftTime = false;
        config->Log()->DupTime = 90;
        config->Log()->AcceptableFingerScore = 48;
        config->Log()->AutoSwitchTo = 1;
        config->Log()->HotKeySwitchToIn = kShortCutCtrl | 0x49;  // Ctrl+I
        config->Log()->HotKeySwitchAround = kShortCutAlt | 0x53; // Alt+S
        config->Lang()->LanguageID = 30;
        config->Sounds()->FindSound(QStringLiteral("Duplicated"))->FileName = QStringLiteral("/sounds/dup.wav");
        config->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuMinute;
        config->DB()->UploadLimitEnabled = true;
        config->DB()->UploadChunkSize = 250;
        return config;
    }
};

TEST_F(ConfigDialogTest, EveryPageSavesWhatItLoadedAndCancelLeavesTheTreeAlone)
{
    auto config = edited();
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    ASSERT_TRUE(dialog->ReadSettings(config.get()));
    EXPECT_EQ(dialog->FindPage<TfrmGatelogLogConfig>()->imgNewDayOption->currentIndex(), 1);
    EXPECT_TRUE(dialog->FindPage<TfrmGatelogTethra>()->spnUploadChunkSize->isEnabled());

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
    EXPECT_EQ(copy->Log()->AcceptableFingerScore, 48) << "the score advice is not enforced";
    EXPECT_EQ(copy->Log()->AutoSwitchTo, 1);
    EXPECT_EQ(copy->Log()->HotKeySwitchToIn, config->Log()->HotKeySwitchToIn);
    EXPECT_EQ(copy->Log()->HotKeySwitchAround, config->Log()->HotKeySwitchAround);
    EXPECT_EQ(copy->Log()->HotKeySwitchToOut, 0);
    EXPECT_EQ(copy->Lang()->LanguageID, 30);
    EXPECT_EQ(copy->Sounds()->FindSound(QStringLiteral("Duplicated"))->FileName, QStringLiteral("/sounds/dup.wav"));
    EXPECT_EQ(copy->DB()->ReconnectTimeUnit, TVLMTimeQuantityUnit::tuMinute);
    EXPECT_EQ(copy->DB()->UploadChunkSize, 250);
    // Days are not offered: a stored unit of days stays as it was.
    EXPECT_EQ(copy->DB()->UploadIntervalUnit, TVLMTimeQuantityUnit::tuDay);

    // Cancel (the scripted prompts answer the dialog with Cancel).
    auto before = edited();
    EXPECT_FALSE(RunGatelogConfigDialog(nullptr, config.get(), nullptr));
    EXPECT_EQ(config->Display()->IdleTime, before->Display()->IdleTime);
    EXPECT_EQ(config->General()->CompanyName, before->General()->CompanyName);

    // OK takes the edits.
    prompts->queueDialog([](QDialog &window) {
        auto &dialog = static_cast<TfrmGatelogConfig2 &>(window);
        dialog.FindPage<TfrmGatelogGeneralConfig>()->spnIdleTime->setValue(12);
        dialog.FindPage<TfrmGatelogLogConfig>()->imgNewDayOption->setCurrentIndex(0);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(RunGatelogConfigDialog(nullptr, config.get(), nullptr));
    EXPECT_EQ(config->Display()->IdleTime, 12);
    EXPECT_TRUE(config->Log()->UseShiftTime);
}

TEST_F(ConfigDialogTest, SystemTabAndLanguageAndUptime)
{
    EXPECT_EQ(FormatUptime(0), QStringLiteral("0 day(s), 0 hour(s), 0 minute(s)"));
    EXPECT_EQ(FormatUptime(90061000), QStringLiteral("1 day(s), 1 hour(s), 1 minute(s)"));
    // Beyond the 32-bit tick count of old systems (49.7 days): still counted.
    EXPECT_EQ(FormatUptime(qint64(60) * 86400000 + 3600000), QStringLiteral("60 day(s), 1 hour(s), 0 minute(s)"));

    TdmGatelogGlobalInfo info;
    info.GetPlugInNames() << QStringLiteral("10-allow.so");
    auto config = edited();
    std::unique_ptr<TfrmGatelogConfig2> dialog(kronivo::makeForm<TfrmGatelogConfig2>());
    dialog->ReadSettings(config.get());
    EXPECT_EQ(dialog->lstPlugIns->count(), 1);
    EXPECT_EQ(dialog->lblFingerCount->text(), QStringLiteral("-"));
    EXPECT_EQ(dialog->lblReader->text(), QStringLiteral("-"));

    TfrmGatelogLangConfig *lang = dialog->FindPage<TfrmGatelogLangConfig>();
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
