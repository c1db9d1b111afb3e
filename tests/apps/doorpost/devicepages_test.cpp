// The input-device pages: the list of devices, adding, editing and removing
// readers (a simulated one included) through the device dialog, key-code
// actions, and the page alone as start-up opens it. Every dialog is
// answered through the prompt service.
#include "doorpostfixture.h"

#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/configuration/gatelogactionscontrols.h"
#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/configuration/gatelogdeviceconfig.h"
#include "doorpost/configuration/gatelogdevicesconfig.h"
#include "doorpost/configuration/gateloginputactionsconfig.h"

#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"
#include "biometrics/readers/simulated/simulatedreaders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

namespace {

using kronivo::test::DoorpostTest;

// Adds one simulated reader with serial kSerial on top of the base fixture's own settings store
// and home folder, so the device-type combo has an attached reader to list.
class DevicePagesTest : public DoorpostTest {
protected:
    void SetUp() override
    {
        DoorpostTest::SetUp();
        // The class is registered and the reader attached before the refresh, so the refreshed
        // sensor list already holds both when a page is built.
        RegisterImageSensorClass(&SimulatedImageSensorClass::Instance());
        kronivo::SimulatedReaders::Instance().Attach(kSerial, QStringLiteral("Simulated gate"));
        GetImageSensorInfos().Refresh();
    }
    // Undoes SetUp in reverse order: detach, unregister, then refresh so later tests see no
    // simulated reader. The base TearDown runs last and puts the environment variables back.
    void TearDown() override
    {
        kronivo::SimulatedReaders::Instance().Detach(kSerial);
        UnregisterImageSensorClass(&SimulatedImageSensorClass::Instance());
        GetImageSensorInfos().Refresh();
        DoorpostTest::TearDown();
    }
    // This serial is attached in SetUp and typed into the dialogs, so device-ID lookups and stored
    // serials are checked against it.
    static inline const QString kSerial = QStringLiteral("SIM-GATE-1");

    // Wraps the form from makeForm in a unique_ptr, so each test's page is deleted when the test
    // ends.
    std::unique_ptr<TfrmGatelogDeviceConfig2> devicePage()
    {
        return std::unique_ptr<TfrmGatelogDeviceConfig2>(kronivo::makeForm<TfrmGatelogDeviceConfig2>());
    }
};

// Starts from a device with relay 0 and all three processing flags off, to see how the page maps
// these onto its controls and back.
TEST_F(DevicePagesTest, RelayAndProcessChoicesLoadAndSaveByTheirRules)
{
    auto page = devicePage();
    auto device = zu::create<TVLMGatelogConfigInputDevice>();
    // Relay number 0 still counts as triggering a relay, so the checkbox is checked. Only -1 means
    // no relay, as the write after unchecking shows.
    device->Actions()->TrigRelayNumber = 0;
    device->Actions()->ProcessToTimebill = false;
    device->Actions()->ProcessToTimeLog = false;
    device->Actions()->IsForAttendance = false;
    device->Actions()->InOutTypeInt = 1;
    ASSERT_TRUE(page->ReadSettings(device.get()));
    GatelogActionsControls &a = *page->Actions;
    EXPECT_TRUE(a.chkTrigRelay->isChecked());
    EXPECT_EQ(a.spnRelayNo->value(), 0);
    EXPECT_TRUE(a.spnRelayNo->isEnabled() && a.spnRelayDelayMS->isEnabled());
    // With neither processing flag set, ProcessChoice answers -1 and the in/out and process-type
    // controls are disabled.
    EXPECT_EQ(a.ProcessChoice(), -1); // neither: no choice shown
    EXPECT_FALSE(a.cboInOutType->isEnabled());
    EXPECT_FALSE(a.radProcessType->isEnabled());

    // Saved unchanged: the time card, the punch log left as it was; the
    // disabled attendance controls still save their values.
    ASSERT_TRUE(page->WriteSettings(device.get()));
    EXPECT_TRUE(device->Actions()->ProcessToTimebill);
    EXPECT_FALSE(device->Actions()->ProcessToTimeLog);
    EXPECT_EQ(device->Actions()->InOutTypeInt, 1);
    EXPECT_EQ(device->Actions()->TrigRelayNumber, 0);

    // Unchecking the box disables the relay number, its delay and its label together. The next
    // write then stores -1 whatever spnRelayNo still holds.
    a.chkTrigRelay->setChecked(false);
    EXPECT_FALSE(a.spnRelayNo->isEnabled() || a.spnRelayDelayMS->isEnabled() || a.lblRelayNo->isEnabled());
    // Choice 1 selects the punch log: after the write ProcessToTimeLog is true and
    // ProcessToTimebill is false.
    a.SetProcessChoice(1);
    page->WriteSettings(device.get());
    EXPECT_EQ(device->Actions()->TrigRelayNumber, -1);
    EXPECT_FALSE(device->Actions()->ProcessToTimebill);
    EXPECT_TRUE(device->Actions()->ProcessToTimeLog);

    // Anything but a device item is refused and nothing changes.
    auto config = zu::create<TVLMGatelogConfig>();
    EXPECT_FALSE(page->ReadSettings(config.get()));
    EXPECT_FALSE(page->WriteSettings(config.get()));
}

// Checks that the device-ID combo is filled from the readers attached for the type currently
// chosen.
TEST_F(DevicePagesTest, DevicePageListsAttachedReadersOfTheChosenType)
{
    auto page = devicePage();
    // Each sensor type is stored as item data, so findData answers -1 when a type is not offered;
    // that is why the index is asserted before use.
    const int simulated = page->cboDeviceType->findData(int(istSimulated));
    ASSERT_GE(simulated, 0) << "a registered reader type is offered";
    page->cboDeviceType->setCurrentIndex(simulated);
    // Choosing the simulated type lists kSerial. Switching to istUareU rebuilds the list without
    // it.
    EXPECT_GE(page->cboDeviceID->findText(kSerial), 0);
    page->cboDeviceType->setCurrentIndex(page->cboDeviceType->findData(int(istUareU)));
    EXPECT_LT(page->cboDeviceID->findText(kSerial), 0);
    EXPECT_EQ(page->cboSensorPriority->count(), 3);
    // Outside dialog mode the page's OK/Cancel box is hidden.
    page->SetDialogMode(false);
    EXPECT_TRUE(page->buttons->isHidden());
}

// Fills the device dialog the way an operator would and presses OK.
kronivo::ScriptedPrompts::DialogHandler fillDevice(QString name, QString serial, int type, int relay)
{
    // The arguments are captured by value because the handler runs later, when the prompt service
    // shows the dialog. A relay of -1 leaves the box unchecked, and std::max keeps the spin box at
    // 0 in that case. The handler returns whatever result the OK click left on the dialog.
    return [=](QDialog &dialog) {
        // A reference dynamic_cast throws std::bad_cast if some other dialog is shown, which fails
        // the test.
        auto &page = dynamic_cast<TfrmGatelogDeviceConfig2 &>(dialog);
        page.edtDeviceName->setText(name);
        page.cboDeviceType->setCurrentIndex(page.cboDeviceType->findData(type));
        // setEditText lets a serial be typed even when it is not among the attached readers.
        page.cboDeviceID->setEditText(serial);
        page.Actions->chkTrigRelay->setChecked(relay >= 0);
        page.Actions->spnRelayNo->setValue(std::max(relay, 0));
        kronivo::test::saveDoorpostScreenshot(page, QStringLiteral("device_dialog"));
        page.buttons->button(QDialogButtonBox::Ok)->click();
        return page.result();
    };
}

// Checks that every edit goes to the page's working copy, and reaches the tree only through
// WriteSettings.
TEST_F(DevicePagesTest, DevicesAreListedAddedEditedAndRemovedOnACopy)
{
    auto config = zu::create<TVLMGatelogConfig>();
    TVLMGatelogConfigInputDevice *existing = config->InputDevices()->AddDevice();
    existing->DeviceName = "ประตูหน้า";
    existing->DeviceSerialNum = "12-AB-cd";

    std::unique_ptr<TfrmGatelogDevicesConfig> page(kronivo::makeForm<TfrmGatelogDevicesConfig>());
    ASSERT_TRUE(page->ReadSettings(config.get()));
    ASSERT_EQ(page->lstDevices->count(), 1);
    EXPECT_EQ(page->lstDevices->currentRow(), 0);
    EXPECT_EQ(page->DeviceView()->edtDeviceName->text(), "ประตูหน้า");
    EXPECT_FALSE(page->DeviceView()->isEnabled()); // a read-only view

    // Add the simulated reader.
    prompts->queueDialog(fillDevice("Simulated gate", kSerial, istSimulated, 2));
    page->AddDevice();
    ASSERT_EQ(page->lstDevices->count(), 2);
    EXPECT_EQ(page->lstDevices->currentRow(), 1);
    EXPECT_EQ(page->DeviceView()->edtDeviceName->text(), "Simulated gate");
    // The new device is appended after the existing one, so it sits at index 1 of the working
    // copy.
    EXPECT_EQ(page->WorkingCopy().GetDevice(1)->DeviceType, int(istSimulated));
    EXPECT_EQ(page->WorkingCopy().GetDevice(1)->Actions()->TrigRelayNumber, 2);
    // A cancelled dialog adds nothing.
    prompts->queueDialog([](QDialog &) { return int(QDialog::Rejected); });
    page->AddDevice();
    EXPECT_EQ(page->lstDevices->count(), 2);
    // The tree is untouched until the page is saved.
    EXPECT_EQ(config->InputDevices()->DeviceCount(), 1);

    // Edit the first: the view and the list follow.
    page->lstDevices->setCurrentRow(0);
    prompts->queueDialog(fillDevice("Front door", "12-AB-cd", istUareU, -1));
    page->EditDevice();
    EXPECT_EQ(page->DeviceView()->edtDeviceName->text(), "Front door");
    EXPECT_EQ(page->lstDevices->item(0)->text(), "Front door");

    // A device without a serial is refused with a word, and nothing changes.
    prompts->queueDialog(fillDevice("No serial", "  ", istUareU, -1));
    page->AddDevice();
    EXPECT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->asked().last().kind, kronivo::PromptKind::Warning);
    EXPECT_EQ(page->lstDevices->count(), 2);
    // Editing with an empty serial is refused the same way. A second warning is recorded, and the
    // first device keeps both its name and its serial.
    prompts->queueDialog(fillDevice("No serial", QString(), istUareU, -1));
    page->EditDevice();
    EXPECT_EQ(prompts->asked().size(), 2);
    EXPECT_EQ(page->lstDevices->item(0)->text(), "Front door");
    EXPECT_EQ(page->WorkingCopy().GetDevice(0)->DeviceSerialNum, "12-AB-cd");

    // Remove the first: flagged, the next entry selected in its place.
    page->RemoveDevice();
    ASSERT_EQ(page->lstDevices->count(), 1);
    EXPECT_EQ(page->DeviceView()->edtDeviceName->text(), "Simulated gate");
    EXPECT_TRUE(page->WorkingCopy().GetDevice(0)->Deleted());
    kronivo::test::saveDoorpostScreenshot(*page, QStringLiteral("devices_page"));

    // WriteSettings copies the working copy into the tree with the flagged device still in it.
    ASSERT_TRUE(page->WriteSettings(config.get()));
    ASSERT_EQ(config->InputDevices()->DeviceCount(), 2); // the removed one travels with its flag
    EXPECT_TRUE(config->InputDevices()->GetDevice(0)->Deleted());
    EXPECT_EQ(config->InputDevices()->GetDevice(0)->DeviceName, "Front door");
    // Saving purges flagged devices from the tree, so the count drops from 2 to 1. A fresh module
    // loading from the store sees only the simulated reader.
    ASSERT_TRUE(config->SaveToRegistry());
    EXPECT_EQ(config->InputDevices()->DeviceCount(), 1);
    TdmGatelogConfig stored;
    ASSERT_TRUE(stored.Load());
    ASSERT_EQ(stored.GetConfig()->InputDevices()->DeviceCount(), 1);
    EXPECT_EQ(stored.GetConfig()->InputDevices()->GetDevice(0)->DeviceSerialNum, kSerial);

    // Removing the only device leaves the invitation to add one.
    page->RemoveDevice();
    // After the last device is removed, the device view is hidden, Edit is disabled and the label
    // shows its prompt.
    EXPECT_EQ(page->lstDevices->count(), 0);
    EXPECT_FALSE(page->DeviceView()->isVisible());
    EXPECT_EQ(page->lblNoDevice->text(), "กรุณากด 'เพิ่ม' เพื่อเพิ่ม Sensor");
    EXPECT_FALSE(page->btnEdit->isEnabled());
    // SelectBySerial answers -1 for a serial that is not in the list.
    EXPECT_EQ(page->SelectBySerial("nothing"), -1);
}

// The key-code actions are edited in their own dialog, which keeps actions it does not show.
TEST_F(DevicePagesTest, KeyboardActionsAreEditedInTheirOwnDialog)
{
    auto config = zu::create<TVLMGatelogConfig>();
    config->InputDevices()->KeyboardActions()->InOutTypeInt = 2; // not offered for key codes
    std::unique_ptr<TfrmGatelogDevicesConfig> page(kronivo::makeForm<TfrmGatelogDevicesConfig>());
    page->ReadSettings(config.get());
    prompts->queueDialog([](QDialog &dialog) {
        auto &keys = dynamic_cast<TfrmGatelogInputActionsConfig &>(dialog);
        // The keyboard dialog's in/out combo has no entry with data 2.
        EXPECT_LT(keys.Actions->cboInOutType->findData(2), 0);
        // The relay spin box starts at 1, the tree's default KeyboardRelayNo.
        EXPECT_EQ(keys.Actions->spnRelayNo->value(), 1);
        keys.SetDeviceName("Keypad");
        keys.Actions->spnRelayDelayMS->setValue(1500);
        kronivo::test::saveDoorpostScreenshot(keys, QStringLiteral("keyboard_dialog"));
        return int(QDialog::Accepted);
    });
    // Accepted changes go into the page and reach the tree only on the WriteSettings that follows.
    page->EditKeyboard();
    page->WriteSettings(config.get());
    EXPECT_EQ(config->InputDevices()->KeyboardDeviceName, "Keypad");
    EXPECT_EQ(config->InputDevices()->KeyboardActions()->RelayDelayMS, 1500);
    EXPECT_EQ(config->InputDevices()->KeyboardActions()->InOutTypeInt, 2); // kept, since it was not shown
    EXPECT_EQ(config->InputDevices()->KeyboardRelayNo(), 1);
}

// The dialog ShowInputDevicesDialog opens is answered through the prompt service, so the test can
// cancel it or accept it.
TEST_F(DevicePagesTest, PageAloneWritesTheRegistryOnlyOnOK)
{
    TdmGatelogConfig module;
    prompts->queueDialog([](QDialog &dialog) {
        auto &page = dynamic_cast<TfrmGatelogDevicesConfig &>(dialog);
        EXPECT_FALSE(page.buttons->isHidden());
        EXPECT_EQ(page.windowTitle(), "รายการอุปกรณ์รับข้อมูล");
        return int(QDialog::Rejected);
    });
    // When cancelled, the function answers false and the Gatelog key is never created in the
    // store.
    EXPECT_FALSE(ShowInputDevicesDialog(module.GetConfig()));
    EXPECT_FALSE(TVLMRegistry().KeyExists(TVLMRegistry::SuiteKey() + "\\Gatelog"));

    prompts->queueDialog([](QDialog &dialog) {
        auto &page = dynamic_cast<TfrmGatelogDevicesConfig &>(dialog);
        // The global prompt service is cast to ScriptedPrompts so that the answer for the device
        // dialog, which AddDevice opens inside this dialog, can be queued.
        kronivo::ScriptedPrompts *inner = dynamic_cast<kronivo::ScriptedPrompts *>(&kronivo::prompts());
        inner->queueDialog(fillDevice("Simulated gate", kSerial, istSimulated, -1));
        page.AddDevice();
        return int(QDialog::Accepted);
    });
    // Accepting writes the tree to the store: a fresh load finds the added device, and no prompt
    // was asked.
    EXPECT_TRUE(ShowInputDevicesDialog(module.GetConfig()));
    TdmGatelogConfig stored;
    stored.Load();
    ASSERT_EQ(stored.GetConfig()->InputDevices()->DeviceCount(), 1);
    EXPECT_EQ(stored.GetConfig()->InputDevices()->GetDevice(0)->DeviceSerialNum, kSerial);
    EXPECT_TRUE(prompts->asked().isEmpty());

    // A settings store that cannot be written: OK says so and the page
    // comes back (here to be cancelled); nothing is taken as stored.
    QFile blocker(QDir(homeFolder()).filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("KRONIVO_REGISTRY", blocker.fileName().toUtf8());
    // The count of dialogs shown so far is taken here. Two more are expected: the accepted showing
    // and the repeat after the error.
    const qsizetype shown = prompts->dialogsShown().size();
    prompts->queueDialog([](QDialog &) { return int(QDialog::Accepted); });
    EXPECT_FALSE(ShowInputDevicesDialog(module.GetConfig()));
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->asked().last().kind, kronivo::PromptKind::Error);
    EXPECT_EQ(prompts->dialogsShown().size(), shown + 2) << "the page comes back after the failure";
}

} // namespace
