// The terminal's configuration tree: its defaults, a round trip through the
// settings store, what earlier builds stored, the sub-key of a further
// terminal, and copies.
#include "doorpostfixture.h"

#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/configuration/gatelogconfig.h"

#include "framework/settings/vlmregistry.h"
#include "support/settingsdump.h"

#include <QtCore/QVariant>

namespace {

using kronivo::test::DoorpostTest;
using GatelogConfigTest = DoorpostTest;

// Reads the defaults from a freshly created tree, with no store involved.
TEST_F(GatelogConfigTest, DefaultsAreTheDocumentedOnes)
{
    auto c = zu::create<TVLMGatelogConfig>();
    EXPECT_EQ(c->Name(), "Gatelog");
    EXPECT_FALSE(c->General()->EnableRS232Relay);
    EXPECT_EQ(c->Log()->DupTime, 60);
    EXPECT_TRUE(c->Log()->DupTimeEnabled);
    EXPECT_EQ(c->Log()->ReloadInterval, 600);
    // The score default is the shared terminal threshold constant.
    EXPECT_EQ(c->Log()->AcceptableFingerScore, kronivo::kTerminalScoreThreshold);
    EXPECT_TRUE(c->Log()->UseShiftTime);
    EXPECT_EQ(c->Log()->AutoSwitchTo, 2);
    EXPECT_EQ(c->Log()->AutoSwitchIdle, 60);
    EXPECT_EQ(c->Log()->HotKeySwitchAround, 0);
    EXPECT_EQ(c->Lang()->LanguageID, 9);
    EXPECT_EQ(c->Display()->IdleTime, 3);
    EXPECT_EQ(c->Display()->NormalWidth, 800);
    EXPECT_EQ(c->Display()->NormalHeight, 600);
    EXPECT_TRUE(c->Display()->StartAsFullscreen);
    EXPECT_TRUE(c->Display()->StopScreenSaverWhenActive);
    EXPECT_EQ(c->Display()->DefaultInOutSwitch, 2);
    EXPECT_EQ(c->Display()->InOutSwitchTimeOutMs, 120);
    EXPECT_EQ(c->InputDevices()->DeviceCount(), 0);
    EXPECT_EQ(c->InputDevices()->KeyboardRelayNo(), 1);
    EXPECT_EQ(c->InputDevices()->KeyboardActions()->RelayDelayMS, 3000);
    EXPECT_EQ(c->DB()->ReconnectTimeUnit, TVLMTimeQuantityUnit::tuHour);
    EXPECT_EQ(c->DB()->ReconnectTime, 1);
    EXPECT_FALSE(c->DB()->AutoReconnect);
    EXPECT_EQ(c->DB()->UploadIntervalUnit, TVLMTimeQuantityUnit::tuDay);
    EXPECT_EQ(c->DB()->UploadChunkSize, 0);
    // There are seven sounds, at indices 0 to 6, and GetSound answers nullptr past the end.
    ASSERT_EQ(c->Sounds()->GetCount(), 7);
    EXPECT_EQ(c->Sounds()->GetSound(0)->SoundName(), "Unidentified");
    EXPECT_EQ(c->Sounds()->GetSound(6)->SoundName(), "Duplicated");
    EXPECT_TRUE(c->Sounds()->GetSound(3)->Enabled);
    EXPECT_EQ(c->Sounds()->GetSound(7), nullptr);

    // AddDevice answers a device that already carries its own defaults, including relay -1 for no
    // relay.
    TVLMGatelogConfigInputDevice *d = c->InputDevices()->AddDevice();
    EXPECT_EQ(d->DeviceName, "Untitled");
    EXPECT_EQ(d->DevicePriority, TVLMGatelogConfigInputDevicePriority::tcidpTop);
    EXPECT_EQ(d->Actions()->InOutTypeInt, 3);
    EXPECT_EQ(d->Actions()->TrigRelayNumber, -1);
    EXPECT_EQ(d->Actions()->WorkDayType, TVLMTimeWorkDayType::wdtByShift);
    EXPECT_TRUE(d->Actions()->ProcessToTimeLog && d->Actions()->ProcessToTimebill && d->Actions()->IsForAttendance);
}

// Saves through one module and loads through a fresh one, so only what reached the store can come
// back.
TEST_F(GatelogConfigTest, TreeRoundTripsThroughTheSettingsStore)
{
    {
        TdmGatelogConfig module;
        TVLMGatelogConfig *c = module.GetConfig();
        c->General()->CompanyName = "บริษัท ตัวอย่าง จำกัด";
        c->Log()->DupTimeEnabled = false;
        c->Log()->HotKeySwitchToIn = 32781; // Alt+Enter
        c->Lang()->LanguageID = 30;
        c->Display()->LogoPositionID = 1;
        c->Display()->ShowSyncProgress = true;
        c->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuSecond;
        c->DB()->UploadChunkSize = 25;
        // FindSound matches names without regard to case: "duplicated" finds the sound at index 6,
        // which is checked after the load.
        c->Sounds()->FindSound("duplicated")->FileName = "/sounds/dup.wav";
        c->InputDevices()->KeyboardDeviceName = "Keys";
        c->InputDevices()->SetKeyboardRelayNo(4);
        // Two devices with different serials, both stored with non-default priority, relay and
        // in/out type.
        for (const char *serial : {"12-AB-cd", "SIM-2"}) {
            TVLMGatelogConfigInputDevice *d = c->InputDevices()->AddDevice();
            d->DeviceSerialNum = serial;
            d->DeviceName = QStringLiteral("Gate %1").arg(serial);
            d->DeviceType = 1;
            d->DevicePriority = TVLMGatelogConfigInputDevicePriority::tcidpLeast;
            d->Actions()->TrigRelayNumber = 0;
            d->Actions()->InOutTypeInt = 1;
        }
        ASSERT_TRUE(module.Save());
    }
    TdmGatelogConfig module;
    ASSERT_TRUE(module.Load());
    TVLMGatelogConfig *c = module.GetConfig();
    EXPECT_EQ(c->General()->CompanyName, "บริษัท ตัวอย่าง จำกัด");
    EXPECT_FALSE(c->Log()->DupTimeEnabled);
    EXPECT_EQ(c->Log()->HotKeySwitchToIn, 32781);
    EXPECT_EQ(c->Lang()->LanguageID, 30);
    EXPECT_EQ(c->Display()->LogoPositionID, 1);
    EXPECT_TRUE(c->Display()->ShowSyncProgress);
    EXPECT_EQ(c->DB()->ReconnectTimeUnit, TVLMTimeQuantityUnit::tuSecond);
    EXPECT_EQ(c->DB()->UploadChunkSize, 25);
    EXPECT_EQ(c->Sounds()->GetCount(), 7);
    EXPECT_EQ(c->Sounds()->GetSound(6)->FileName, "/sounds/dup.wav");
    EXPECT_EQ(c->InputDevices()->KeyboardDeviceName, "Keys");
    EXPECT_EQ(c->InputDevices()->KeyboardRelayNo(), 4);
    ASSERT_EQ(c->InputDevices()->DeviceCount(), 2);
    // FindBySerial ignores case but compares the whole serial, so "12-ab-CD" finds device 0 and
    // "12AB" finds nothing.
    TVLMGatelogConfigInputDevice *d = c->InputDevices()->FindBySerial("12-ab-CD");
    ASSERT_NE(d, nullptr);
    // The devices come back in the order they were saved.
    EXPECT_EQ(d, c->InputDevices()->GetDevice(0));
    EXPECT_EQ(d->DeviceName, "Gate 12-AB-cd");
    EXPECT_EQ(d->DeviceType, 1);
    EXPECT_EQ(d->DevicePriority, TVLMGatelogConfigInputDevicePriority::tcidpLeast);
    EXPECT_EQ(d->Actions()->TrigRelayNumber, 0);
    EXPECT_EQ(d->Actions()->InOutTypeInt, 1);
    EXPECT_EQ(c->InputDevices()->FindBySerial("12AB"), nullptr);
}

// A terminal with its defaults (and one device) stores the keys, types and
// values an earlier build stored, so either reads the other's settings.
TEST_F(GatelogConfigTest, StoresTheKeysAndDefaultsOfEarlierBuilds)
{
    // A tree with its defaults and one device gives a dump covering every key, device keys
    // included.
    TdmGatelogConfig module;
    module.GetConfig()->InputDevices()->AddDevice();
    ASSERT_TRUE(module.Save());
    const QString stored = kronivo::test::DumpSettings(kronivo::SettingsStore(), TVLMGatelogConfig::DefaultName());
    EXPECT_EQ(stored.toStdString(),
              kronivo::test::GoldenDump(QStringLiteral("tests/apps/doorpost/stored/gatelog-defaults.txt"), stored).toStdString());
}

// Part of a tree as an earlier build stored it: what is stored is read as
// it stands, and whatever is missing keeps its default.
TEST_F(GatelogConfigTest, ReadsATreeAnEarlierBuildStored)
{
    // Puts an earlier build's dump into the store before anything is loaded from it.
    kronivo::SettingsStore store;
    ASSERT_TRUE(kronivo::test::WriteSettingsDump(
        store, TVLMGatelogConfig::DefaultName(),
        kronivo::test::SourceText(QStringLiteral("tests/apps/doorpost/stored/gatelog-earlier.txt"))));
    TdmGatelogConfig module;
    ASSERT_TRUE(module.Load());
    TVLMGatelogConfig *c = module.GetConfig();
    ASSERT_EQ(c->InputDevices()->DeviceCount(), 1);
    TVLMGatelogConfigInputDevice *device = c->InputDevices()->GetDevice(0);
    // Each row is compared by string form, so booleans, numbers and strings share one check, and
    // enums are cast to int to fit a QVariant. The setting name labels any failure.
    const struct {
        const char *setting;
        QVariant read;
        QVariant expected;
    } cases[] = {
        {"General.CompanyName", c->General()->CompanyName, QStringLiteral("บริษัท ตัวอย่าง จำกัด")},
        {"General.EnableRS232Relay", c->General()->EnableRS232Relay, true},
        {"General.RS232RelayPort (missing)", c->General()->RS232RelayPort, QStringLiteral("/dev/ttyS0")},
        {"Log.DupTime", c->Log()->DupTime, 45},
        {"Log.DupTimeEnabled", c->Log()->DupTimeEnabled, false},
        {"Log.HotKeySwitchToIn", c->Log()->HotKeySwitchToIn, 32781},
        {"Log.ReloadInterval (missing)", c->Log()->ReloadInterval, 600},
        {"Log.AutoSwitchTo (missing)", c->Log()->AutoSwitchTo, 2},
        {"Lang.LanguageID (missing)", c->Lang()->LanguageID, 9},
        {"Display.IdleTime", c->Display()->IdleTime, 7},
        {"Display.StartAsFullscreen", c->Display()->StartAsFullscreen, false},
        {"Display.NormalWidth (missing)", c->Display()->NormalWidth, 800},
        {"Display.InOutSwitchTimeOutMs (missing)", c->Display()->InOutSwitchTimeOutMs, 120},
        {"DB.UploadIntervalUnit", int(c->DB()->UploadIntervalUnit), int(TVLMTimeQuantityUnit::tuMinute)},
        {"DB.ReconnectTimeUnit (missing)", int(c->DB()->ReconnectTimeUnit), int(TVLMTimeQuantityUnit::tuHour)},
        {"DB.ReconnectTime (missing)", c->DB()->ReconnectTime, 1},
        {"InputDevices.KeyboardRelayNo", c->InputDevices()->KeyboardRelayNo(), 4},
        {"KeyboardActions.RelayDelayMS (missing)", c->InputDevices()->KeyboardActions()->RelayDelayMS, 3000},
        {"device DeviceSerialNum", device->DeviceSerialNum, QStringLiteral("SIM-1")},
        {"device DeviceName (missing)", device->DeviceName, QStringLiteral("Untitled")},
        {"device InOutTypeInt", device->Actions()->InOutTypeInt, 1},
        {"device TrigRelayNumber (missing)", device->Actions()->TrigRelayNumber, -1},
        {"device WorkDayType (missing)", int(device->Actions()->WorkDayType), int(TVLMTimeWorkDayType::wdtByShift)},
        {"sound Duplicated Enabled", c->Sounds()->FindSound(QStringLiteral("Duplicated"))->Enabled, false},
        {"sound BadSample Enabled (missing)", c->Sounds()->FindSound(QStringLiteral("BadSample"))->Enabled, true},
    };
    for (const auto &row : cases)
        EXPECT_EQ(row.read.toString().toStdString(), row.expected.toString().toStdString()) << row.setting;
}

TEST_F(GatelogConfigTest, FurtherTerminalKeepsItsOwnSubKeyAndRemovedDevicesLeave)
{
    // With the suffix "Lobby" the tree is stored under Gatelog-Lobby, and the plain Gatelog key is
    // not created.
    TdmGatelogConfig lobby;
    ASSERT_TRUE(lobby.SetConfigSuffix("Lobby"));
    lobby.GetConfig()->Log()->DupTime = 5;
    for (int i = 0; i < 3; ++i)
        lobby.GetConfig()->InputDevices()->AddDevice()->DeviceSerialNum = QString::number(i);
    ASSERT_TRUE(lobby.Save());
    TVLMRegistry registry;
    EXPECT_TRUE(registry.KeyExists(TVLMRegistry::SuiteKey() + "\\Gatelog-Lobby\\InputDevices\\2"));
    EXPECT_FALSE(registry.KeyExists(TVLMRegistry::SuiteKey() + "\\Gatelog"));

    // After device 1 is flagged and saved, it is gone from the store too: a reload gives serials 0
    // and 2, with "2" now at index 1.
    lobby.GetConfig()->InputDevices()->GetDevice(1)->SetDeleted(true);
    ASSERT_TRUE(lobby.Save());
    EXPECT_EQ(lobby.GetConfig()->InputDevices()->DeviceCount(), 2); // purged from the tree as well

    TdmGatelogConfig again;
    again.SetConfigSuffix("lobby"); // the store compares key names without regard to case
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetConfig()->Log()->DupTime, 5);
    ASSERT_EQ(again.GetConfig()->InputDevices()->DeviceCount(), 2);
    EXPECT_EQ(again.GetConfig()->InputDevices()->GetDevice(1)->DeviceSerialNum, "2");

    TdmGatelogConfig main;
    ASSERT_TRUE(main.Load()); // a missing key leaves the defaults
    EXPECT_EQ(main.GetConfig()->Log()->DupTime, 60);
}

// Assign copies the sub-nodes themselves, not pointers to them: the Actions pointers differ, and
// changing the copy leaves the original's 5 alone.
TEST_F(GatelogConfigTest, CopiesCarryTheSubNodesByValue)
{
    auto devices = zu::create<TVLMGatelogConfigInputDevices>();
    TVLMGatelogConfigInputDevice *d = devices->AddDevice();
    d->Actions()->TrigRelayNumber = 5;
    devices->KeyboardActions()->RelayDelayMS = 700;
    devices->KeyboardDeviceName = "Keys";

    auto copy = zu::create<TVLMGatelogConfigInputDevices>();
    copy->Assign(devices.get());
    ASSERT_EQ(copy->DeviceCount(), 1);
    EXPECT_NE(copy->GetDevice(0)->Actions(), d->Actions());
    EXPECT_EQ(copy->GetDevice(0)->Actions()->TrigRelayNumber, 5);
    EXPECT_EQ(copy->KeyboardActions()->RelayDelayMS, 700);
    EXPECT_EQ(copy->KeyboardDeviceName, "Keys");
    copy->GetDevice(0)->Actions()->TrigRelayNumber = 7;
    EXPECT_EQ(d->Actions()->TrigRelayNumber, 5);

    // GetGatelogConfig takes a root to its Gatelog child and a gatelog tree to itself, and answers
    // nullptr for any other node or for nullptr.
    auto root = zu::create<TVLMKronivoConfig>();
    EXPECT_EQ(GetGatelogConfig(root.get()), root->Gatelog());
    auto tree = zu::create<TVLMGatelogConfig>();
    EXPECT_EQ(GetGatelogConfig(tree.get()), tree.get());
    EXPECT_EQ(GetGatelogConfig(devices.get()), nullptr);
    EXPECT_EQ(GetGatelogConfig(nullptr), nullptr);
}

// FindSound ignores case and rejects unknown names. After sound 6 is deleted, looking it up makes
// it again, so the count is back at 7.
TEST_F(GatelogConfigTest, SoundsAreFoundByTheirSevenNamesOnly)
{
    auto sounds = zu::create<TVLMGatelogConfigSounds>();
    EXPECT_EQ(sounds->FindSound("IDENTIFIEDIN"), sounds->GetSound(1));
    EXPECT_EQ(sounds->FindSound("Applause"), nullptr);
    sounds->Delete(6);
    TVLMGatelogConfigSound *made = sounds->FindSound("duplicated");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->SoundName(), "Duplicated");
    EXPECT_EQ(sounds->GetCount(), 7);
}

// Each quantity is multiplied by its unit's length in seconds, and fractions count: half a minute
// gives 30.
TEST_F(GatelogConfigTest, QuantitiesInSeconds)
{
    EXPECT_EQ(QuantityToSeconds(TVLMTimeQuantityUnit::tuDay, 1), 86400);
    EXPECT_EQ(QuantityToSeconds(TVLMTimeQuantityUnit::tuHour, 2), 7200);
    EXPECT_EQ(QuantityToSeconds(TVLMTimeQuantityUnit::tuMinute, 2), 120);
    EXPECT_EQ(QuantityToSeconds(TVLMTimeQuantityUnit::tuSecond, 30), 30);
    EXPECT_EQ(QuantityToSeconds(TVLMTimeQuantityUnit::tuMinute, 0.5), 30);
}

} // namespace
