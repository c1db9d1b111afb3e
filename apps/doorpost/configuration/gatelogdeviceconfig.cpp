/*
 * Edits one input device record through widgets: a name field, a reader-type combo, an editable
 * serial combo, two tabs holding the shared action controls plus the inactive flag and sensor
 * priority, and an OK/Cancel strip. LoadDevice pushes a TVLMGatelogConfigInputDevice into the
 * widgets and SaveDevice pulls the values back; ReadSettings and WriteSettings first narrow the
 * generic settings pointer to that type. The type combo drives the serial combo: each change of
 * type refills the serials of attached readers of that type and keeps whatever serial text is
 * already there. Labels and tab titles get their text only when Translate runs.
 */
#include "doorpost/configuration/gatelogdeviceconfig.h"

#include "doorpost/configuration/gatelogactionscontrols.h"
#include "doorpost/configuration/gatelogconfig.h"

#include "biometrics/readers/imagesensorclass.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/readerdrivers.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QDebug>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <exception>

TfrmGatelogDeviceConfig2::TfrmGatelogDeviceConfig2(QWidget *parent)
    : TVLMConfigForm(parent)
    , grpDetails(new QGroupBox(this))
    , lblDeviceName(new QLabel(this))
    , edtDeviceName(new QLineEdit(this))
    , lblDeviceType(new QLabel(this))
    , cboDeviceType(new QComboBox(this))
    , lblDeviceID(new QLabel(this))
    , cboDeviceID(new QComboBox(this))
    , tabs(new QTabWidget(this))
    , chkIsInactive(new QCheckBox(this))
    , lblSensorPriority(new QLabel(this))
    , cboSensorPriority(new QComboBox(this))
    , buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("frmGatelogDeviceConfig2"));
    edtDeviceName->setObjectName(QStringLiteral("edtDeviceName"));
    cboDeviceType->setObjectName(QStringLiteral("cboDeviceType"));
    cboDeviceID->setObjectName(QStringLiteral("cboDeviceID"));
    chkIsInactive->setObjectName(QStringLiteral("chkIsInactive"));
    cboSensorPriority->setObjectName(QStringLiteral("cboSensorPriority"));
    // A configured serial need not be attached now: it can be typed.
    cboDeviceID->setEditable(true);

    auto *details = new QFormLayout(grpDetails);
    details->addRow(lblDeviceName, edtDeviceName);
    details->addRow(lblDeviceType, cboDeviceType);
    details->addRow(lblDeviceID, cboDeviceID);

    auto *attendancePage = new QWidget(tabs);
    auto *usePage = new QWidget(tabs);
    // The shared action controls are made with true as their second argument, and their widgets
    // are placed onto this form's two tab pages; the inactive flag and sensor priority sit beside
    // them on the second page.
    Actions = new GatelogActionsControls(this, true);
    auto *attendance = new QFormLayout(attendancePage);
    attendance->addRow(Actions->chkForAttendance);
    attendance->addRow(Actions->lblInOutType, Actions->cboInOutType);
    attendance->addRow(Actions->radProcessType);
    auto *use = new QFormLayout(usePage);
    use->addRow(chkIsInactive);
    use->addRow(Actions->chkTrigRelay);
    use->addRow(Actions->lblRelayNo, Actions->spnRelayNo);
    use->addRow(Actions->lblRelayDelayMS, Actions->spnRelayDelayMS);
    use->addRow(lblSensorPriority, cboSensorPriority);
    tabs->addTab(attendancePage, QString());
    tabs->addTab(usePage, QString());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpDetails);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK goes to the overridden accept below, which first requires a serial.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The combos are filled before the type combo's change signal is connected, so these first
    // fills do not trigger one another.
    FillDeviceTypes();
    // Starts on device type 0, which selectDeviceType appends as its own entry when no entry
    // carries it. FillReaderList is called directly because the signal is not connected yet.
    selectDeviceType(0);
    FillReaderList();
    FillPriorityList();
    // Connected last, so every later change of type rebuilds the serial list, including the change
    // LoadDevice makes.
    connect(cboDeviceType, &QComboBox::currentIndexChanged, this, [this] { FillReaderList(); });
}

// Captions for the three sensor priority values 0 to 2; any other value gets an empty caption.
QString TfrmGatelogDeviceConfig2::PriorityCaption(int priority)
{
    switch (priority) {
    case 0: return tr("ทำงานตลอดเวลา");
    case 1: return tr("ทำงานเมื่อมี focus");
    case 2: return tr("ทำงานเมื่อ sensor ไม่ถูกใช้งาน");
    default: return {};
    }
}

// Refreshes every caption in the current language. Rebuilding the priority combo clears its
// selection, so the current index is saved first and put back afterwards. Type entries keep their
// data, and only their text is recomputed from that data.
void TfrmGatelogDeviceConfig2::Translate()
{
    setWindowTitle(tr("อุปกรณ์รับข้อมูล"));
    grpDetails->setTitle(tr("รายละเอียดอุปกรณ์"));
    lblDeviceName->setText(tr("ชื่ออุปกรณ์"));
    lblDeviceType->setText(tr("ประเภทอุปกรณ์"));
    lblDeviceID->setText(tr("หมายเลขอุปกรณ์"));
    tabs->setTabText(0, tr("การลงเวลา"));
    tabs->setTabText(1, tr("การใช้งาน"));
    chkIsInactive->setText(tr("หยุดการใช้งาน"));
    lblSensorPriority->setText(tr("รูปแบบการทำงานของ sensor"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("ตกลง"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("ยกเลิก"));
    Actions->Translate();
    const int priority = cboSensorPriority->currentIndex();
    FillPriorityList();
    cboSensorPriority->setCurrentIndex(priority);
    for (int i = 0; i < cboDeviceType->count(); ++i)
        cboDeviceType->setItemText(i, ReaderTypeCaption(cboDeviceType->itemData(i).toInt()));
}

// A serial that is empty or only whitespace brings up a warning and moves focus to the serial
// combo, and the dialog stays open.
void TfrmGatelogDeviceConfig2::accept()
{
    if (cboDeviceID->currentText().trimmed().isEmpty()) {
        kronivo::showWarning(tr("กรุณาระบุหมายเลขอุปกรณ์"));
        cboDeviceID->setFocus();
        return;
    }
    TVLMConfigForm::accept();
}

// With false, the OK/Cancel strip is hidden so the form can sit inside another page.
void TfrmGatelogDeviceConfig2::SetDialogMode(bool dialogMode)
{
    m_dialogMode = dialogMode;
    buttons->setVisible(dialogMode);
}

// istUareU is listed first, then each registered image sensor class adds its type once, so two
// classes of one type give a single entry. Signals are blocked during the clear and refill, so
// FillReaderList does not run on a half-built list.
void TfrmGatelogDeviceConfig2::FillDeviceTypes()
{
    QList<int> types = {istUareU};
    for (ImageSensorClass *cls : RegisteredImageSensorClasses()) {
        if (!types.contains(cls->DeviceType()))
            types.append(cls->DeviceType());
    }
    const QSignalBlocker quiet(cboDeviceType);
    cboDeviceType->clear();
    for (int type : types)
        cboDeviceType->addItem(ReaderTypeCaption(type), type);
}

// Gives -1 when no entry is current, for example on an empty combo; otherwise gives the type
// stored as the entry's data, not its row.
int TfrmGatelogDeviceConfig2::deviceType() const
{
    return cboDeviceType->currentIndex() < 0 ? -1 : cboDeviceType->currentData().toInt();
}

// Looks the entry up by its data. An unknown type is appended with its own caption, so a device
// stored with a type no driver serves keeps that type when it is saved again.
void TfrmGatelogDeviceConfig2::selectDeviceType(int type)
{
    int index = cboDeviceType->findData(type);
    if (index < 0) { // a stored type no driver serves now stays what it was
        cboDeviceType->addItem(ReaderTypeCaption(type), type);
        index = cboDeviceType->count() - 1;
    }
    cboDeviceType->setCurrentIndex(index);
}

// Lists the serials of attached readers whose type matches the selected one and skips null
// entries. The edit text is saved before the clear and restored after, so a typed or loaded serial
// survives a change of type even when no attached reader has it.
void TfrmGatelogDeviceConfig2::FillReaderList()
{
    const QString typed = cboDeviceID->currentText();
    const QSignalBlocker quiet(cboDeviceID);
    cboDeviceID->clear();
    TVLMImageSensorInfoList &readers = GetImageSensorInfos();
    for (int i = 0; i < readers.Count(); ++i) {
        const TVLMImageSensorInfo *reader = readers.GetItem(i);
        if (reader && reader->DeviceType() == deviceType())
            cboDeviceID->addItem(reader->DeviceSerial(), reader->DeviceSerial());
    }
    cboDeviceID->setEditText(typed);
}

// Gives three entries with data 0, 1 and 2 in that order, so each row index equals its data.
void TfrmGatelogDeviceConfig2::FillPriorityList()
{
    cboSensorPriority->clear();
    for (int priority = 0; priority <= 2; ++priority)
        cboSensorPriority->addItem(PriorityCaption(priority), priority);
}

bool TfrmGatelogDeviceConfig2::ReadSettings(TZuSettings *settings)
{
    auto *device = dynamic_cast<TVLMGatelogConfigInputDevice *>(settings);
    return device && LoadDevice(*device);
}

bool TfrmGatelogDeviceConfig2::WriteSettings(TZuSettings *settings)
{
    auto *device = dynamic_cast<TVLMGatelogConfigInputDevice *>(settings);
    return device && SaveDevice(*device);
}

bool TfrmGatelogDeviceConfig2::LoadDevice(TVLMGatelogConfigInputDevice &device)
{
    try {
        chkIsInactive->setChecked(device.IsInactive);
        // The type is set before the serial. The type change refills the serial list through the
        // connected signal, and the loaded serial is then written into the edit text.
        selectDeviceType(device.DeviceType);
        cboDeviceID->setEditText(device.DeviceSerialNum);
        edtDeviceName->setText(device.DeviceName);
        Actions->LoadActions(*device.Actions());
        // A stored priority outside 0 to 2 is not found, which gives index -1 and an empty combo;
        // SaveDevice then writes tcidpTop for it.
        cboSensorPriority->setCurrentIndex(cboSensorPriority->findData(int(device.DevicePriority)));
        return true;
    } catch (const std::exception &error) {
        qWarning() << "A device could not be shown:" << error.what();
        return false;
    }
}

bool TfrmGatelogDeviceConfig2::SaveDevice(TVLMGatelogConfigInputDevice &device)
{
    device.IsInactive = chkIsInactive->isChecked();
    Actions->SaveActions(*device.Actions());
    // With no type selected, the device keeps its stored type instead of taking -1.
    if (deviceType() >= 0)
        device.DeviceType = deviceType();
    // The serial is stored trimmed, which matches the blank check in accept.
    device.DeviceSerialNum = cboDeviceID->currentText().trimmed();
    device.DeviceName = edtDeviceName->text();
    device.DevicePriority = cboSensorPriority->currentIndex() < 0
                                ? TVLMGatelogConfigInputDevicePriority::tcidpTop
                                : TVLMGatelogConfigInputDevicePriority(cboSensorPriority->currentData().toInt());
    return true;
}
