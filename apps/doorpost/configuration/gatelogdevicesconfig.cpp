/*
 * Manages the input-device list on a working copy of the configuration's device collection.
 * LoadConfig copies the devices, keyboard actions and keyboard name into the copy, the add, edit,
 * remove and keyboard buttons change only the copy, and SaveConfig copies it back. Each list entry
 * carries a raw pointer to its device in the copy, and a removed device is flagged Deleted rather
 * than dropped. The right side stacks a hint label over a disabled embedded device form that shows
 * the selected device. ShowInputDevicesDialog runs the page alone with its OK/Cancel strip.
 */
#include "doorpost/configuration/gatelogdevicesconfig.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/configuration/gatelogconfigdialog.h"
#include "doorpost/configuration/gatelogdeviceconfig.h"
#include "doorpost/configuration/gateloginputactionsconfig.h"

#include "ui/prompts/promptservice.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace {
// The device an entry of the list shows.
constexpr int kDeviceRole = Qt::UserRole;

// Reads back the device pointer stored under kDeviceRole; a null item gives null.
TVLMGatelogConfigInputDevice *deviceOf(const QListWidgetItem *item)
{
    return item ? static_cast<TVLMGatelogConfigInputDevice *>(item->data(kDeviceRole).value<void *>()) : nullptr;
}
} // namespace

TfrmGatelogDevicesConfig::TfrmGatelogDevicesConfig(QWidget *parent)
    : TVLMGatelogConfigForm(parent)
    , lblDevices(new QLabel(this))
    , lstDevices(new QListWidget(this))
    , btnAdd(new QPushButton(this))
    , btnEdit(new QPushButton(this))
    , btnRemove(new QPushButton(this))
    , panDetails(new QGroupBox(this))
    , lblNoDevice(new QLabel(panDetails))
    , btnKeyboard(new QPushButton(this))
    , buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
    , m_working(zu::create<TVLMGatelogConfigInputDevices>())
{
    setObjectName(QStringLiteral("frmGatelogDevicesConfig"));
    lstDevices->setObjectName(QStringLiteral("lstDevices"));

    // The embedded device page: a read-only view of the selected device.
    m_view = kronivo::makeForm<TfrmGatelogDeviceConfig2>(panDetails);
    // The view becomes a plain child widget, loses its OK/Cancel strip and is disabled, so it only
    // shows the selected device. Edits go through a separate dialog.
    m_view->setWindowFlags(Qt::Widget);
    m_view->SetDialogMode(false);
    m_view->setEnabled(false);
    // The stack shows the hint label when nothing is selected and the view otherwise;
    // ShowSelectedDevice switches between the two.
    m_detailStack = new QStackedLayout(panDetails);
    lblNoDevice->setAlignment(Qt::AlignCenter);
    lblNoDevice->setWordWrap(true);
    m_detailStack->addWidget(lblNoDevice);
    m_detailStack->addWidget(m_view);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(btnAdd);
    listButtons->addWidget(btnEdit);
    listButtons->addWidget(btnRemove);
    auto *left = new QVBoxLayout;
    left->addWidget(lblDevices);
    left->addWidget(lstDevices, 1);
    left->addLayout(listButtons);
    auto *right = new QVBoxLayout;
    right->addWidget(panDetails, 1);
    auto *keyboard = new QHBoxLayout;
    keyboard->addStretch();
    keyboard->addWidget(btnKeyboard);
    right->addLayout(keyboard);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Stays hidden until SetStandalone(true).
    buttons->setVisible(false);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only a click refreshes the detail view; a change of current row on its own updates only the
    // buttons.
    connect(lstDevices, &QListWidget::itemClicked, this, [this] { ShowSelectedDevice(); });
    connect(lstDevices, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(btnAdd, &QPushButton::clicked, this, &TfrmGatelogDevicesConfig::AddDevice);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmGatelogDevicesConfig::EditDevice);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmGatelogDevicesConfig::RemoveDevice);
    connect(btnKeyboard, &QPushButton::clicked, this, &TfrmGatelogDevicesConfig::EditKeyboard);
    // The list is still empty at this point, so the hint label is shown.
    ShowSelectedDevice();
}

TfrmGatelogDevicesConfig::~TfrmGatelogDevicesConfig() = default;

void TfrmGatelogDevicesConfig::Translate()
{
    setWindowTitle(tr("รายการอุปกรณ์รับข้อมูล"));
    lblDevices->setText(tr("อุปกรณ์รับข้อมูล"));
    btnAdd->setText(tr("เพิ่ม..."));
    btnEdit->setText(tr("แก้ไข..."));
    btnRemove->setText(tr("ลบ"));
    lblNoDevice->setText(tr("กรุณากด 'เพิ่ม' เพื่อเพิ่ม Sensor"));
    btnKeyboard->setText(tr("ตั้งค่า Keyboard..."));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

void TfrmGatelogDevicesConfig::SetStandalone(bool standalone)
{
    buttons->setVisible(standalone);
}

// The base class loads first. The working copy then takes the devices, keyboard actions and
// keyboard device name, and the list and detail view are rebuilt from it.
void TfrmGatelogDevicesConfig::LoadConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::LoadConfig(config);
    TVLMGatelogConfigInputDevices *devices = config->InputDevices();
    m_working->AssignItems(devices, true);
    m_working->KeyboardActions()->Assign(devices->KeyboardActions());
    m_working->KeyboardDeviceName = devices->KeyboardDeviceName;
    RefillList();
    ShowSelectedDevice();
}

// Works as the mirror of LoadConfig: the working copy is assigned back into the configuration's
// devices.
void TfrmGatelogDevicesConfig::SaveConfig(TVLMGatelogConfig *config)
{
    TVLMGatelogConfigForm::SaveConfig(config);
    TVLMGatelogConfigInputDevices *devices = config->InputDevices();
    devices->AssignItems(m_working.get(), true);
    devices->KeyboardActions()->Assign(m_working->KeyboardActions());
    devices->KeyboardDeviceName = m_working->KeyboardDeviceName;
}

// Signals are blocked during the rebuild, so updateButtons is called explicitly at the end. Null
// and Deleted devices get no entry. The clear leaves no current row, so a non-empty list ends with
// row 0 selected.
void TfrmGatelogDevicesConfig::RefillList()
{
    const QSignalBlocker quiet(lstDevices);
    lstDevices->clear();
    for (int i = 0; i < m_working->DeviceCount(); ++i) {
        TVLMGatelogConfigInputDevice *device = m_working->GetDevice(i);
        if (!device || device->Deleted())
            continue;
        auto *item = new QListWidgetItem(device->DeviceName, lstDevices);
        item->setData(kDeviceRole, QVariant::fromValue(static_cast<void *>(device)));
    }
    if (lstDevices->count() > 0 && lstDevices->currentRow() < 0)
        lstDevices->setCurrentRow(0);
    updateButtons();
}

TVLMGatelogConfigInputDevice *TfrmGatelogDevicesConfig::SelectedDevice() const
{
    return deviceOf(lstDevices->currentItem());
}

void TfrmGatelogDevicesConfig::ShowSelectedDevice()
{
    TVLMGatelogConfigInputDevice *device = SelectedDevice();
    if (!device) {
        m_detailStack->setCurrentWidget(lblNoDevice);
        return;
    }
    m_view->ReadSettings(device);
    m_detailStack->setCurrentWidget(m_view);
}

// A device that is found but flagged Deleted has no entry, so index stays -1, the selection is
// cleared and -1 is returned. If several entries hold one device, the last one wins.
int TfrmGatelogDevicesConfig::SelectBySerial(const QString &serial)
{
    TVLMGatelogConfigInputDevice *device = m_working->FindBySerial(serial);
    if (!device)
        return -1;
    int index = -1;
    for (int i = 0; i < lstDevices->count(); ++i) {
        if (deviceOf(lstDevices->item(i)) == device)
            index = i;
    }
    lstDevices->setCurrentRow(index);
    ShowSelectedDevice();
    return index;
}

// The form is parented to this page but given Qt::Dialog flags, so it opens as its own fixed-size
// window; the caller takes ownership.
TfrmGatelogDeviceConfig2 *TfrmGatelogDevicesConfig::CreateDeviceDialog()
{
    TfrmGatelogDeviceConfig2 *dialog = kronivo::makeForm<TfrmGatelogDeviceConfig2>(this);
    dialog->setWindowFlags(Qt::Dialog);
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog->layout()->setContentsMargins(4, 4, 4, 4);
    return dialog;
}

void TfrmGatelogDevicesConfig::AddDevice()
{
    std::unique_ptr<TfrmGatelogDeviceConfig2> dialog(CreateDeviceDialog());
    // The dialog starts from a fresh default device, so Cancel leaves the working copy untouched.
    const auto draft = zu::create<TVLMGatelogConfigInputDevice>();
    dialog->ReadSettings(draft.get());
    if (kronivo::runModal(*dialog) != QDialog::Accepted)
        return;
    // A device is appended to the copy only after OK. RefillList selects row 0, and SelectBySerial
    // then moves the selection to the new entry.
    TVLMGatelogConfigInputDevice *device = m_working->AddDevice();
    dialog->WriteSettings(device);
    RefillList();
    ShowSelectedDevice();
    SelectBySerial(device->DeviceSerialNum);
}

void TfrmGatelogDevicesConfig::EditDevice()
{
    TVLMGatelogConfigInputDevice *device = SelectedDevice();
    if (!device)
        return;
    std::unique_ptr<TfrmGatelogDeviceConfig2> dialog(CreateDeviceDialog());
    dialog->ReadSettings(device);
    if (kronivo::runModal(*dialog) != QDialog::Accepted)
        return;
    // The dialog writes straight into the device held by the copy. Only the entry's text changes,
    // so the list is not rebuilt and the selection stays.
    dialog->WriteSettings(device);
    if (QListWidgetItem *entry = lstDevices->currentItem())
        entry->setText(device->DeviceName);
    ShowSelectedDevice();
}

void TfrmGatelogDevicesConfig::RemoveDevice()
{
    TVLMGatelogConfigInputDevice *device = SelectedDevice();
    if (!device)
        return;
    const int index = lstDevices->currentRow();
    device->SetDeleted(true);
    RefillList();
    // The removed row is selected again when it still exists, which now holds the next device.
    // Example: removing row 1 of three leaves two entries and selects row 1, the former third;
    // removing row 2 of three makes index 2 out of range, so row 0 from RefillList remains.
    if (index >= 0 && lstDevices->count() > 0 && index < lstDevices->count())
        lstDevices->setCurrentRow(index);
    ShowSelectedDevice();
}

// Edits the working copy's keyboard actions and keyboard device name in a modal dialog; Cancel
// changes nothing.
void TfrmGatelogDevicesConfig::EditKeyboard()
{
    std::unique_ptr<TfrmGatelogInputActionsConfig> dialog(kronivo::makeForm<TfrmGatelogInputActionsConfig>(this));
    dialog->LoadActions(*m_working->KeyboardActions());
    dialog->SetDeviceName(m_working->KeyboardDeviceName);
    if (kronivo::runModal(*dialog) != QDialog::Accepted)
        return;
    dialog->SaveActions(*m_working->KeyboardActions());
    m_working->KeyboardDeviceName = dialog->GetDeviceName();
}

void TfrmGatelogDevicesConfig::updateButtons()
{
    const bool selected = lstDevices->currentRow() >= 0;
    btnEdit->setEnabled(selected);
    btnRemove->setEnabled(selected);
}

// A null configuration answers false without showing anything. The page lives only for this call,
// and the write callback captures the page and config by reference.
bool ShowInputDevicesDialog(TVLMGatelogConfig *config)
{
    if (!config)
        return false;
    std::unique_ptr<TfrmGatelogDevicesConfig> page(kronivo::makeForm<TfrmGatelogDevicesConfig>());
    page->SetStandalone(true);
    page->ReadSettings(config);
    return RunConfigWindowUntilSaved(
        *page, *config, [&] { page->WriteSettings(config); }, SaveGatelogConfig);
}
