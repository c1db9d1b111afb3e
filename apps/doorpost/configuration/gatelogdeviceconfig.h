#pragma once
// TfrmGatelogDeviceConfig2: one input device, as a read-only view inside the
// input-devices page or as the dialog that adds or edits a device: its name,
// the reader type and serial, what touches on it do, whether it is in use
// and how its reader reports events.

#include "ui/forms/vlmconfigform.h"

class QComboBox;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class GatelogActionsControls;
class TVLMGatelogConfigInputDevice;

class TfrmGatelogDeviceConfig2 : public TVLMConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogDeviceConfig2(QWidget *parent = nullptr);

    // Only an input device item (TVLMGatelogConfigInputDevice); anything
    // else answers false and changes nothing.
    bool ReadSettings(TZuSettings *settings) override;
    bool WriteSettings(TZuSettings *settings) override;
    bool LoadDevice(TVLMGatelogConfigInputDevice &device);
    bool SaveDevice(TVLMGatelogConfigInputDevice &device);

    // OK and Cancel are shown exactly in dialog mode.
    bool DialogMode() const { return m_dialogMode; }
    void SetDialogMode(bool dialogMode);

    // The serials of the attached readers of the chosen type.
    void FillReaderList();
    void FillPriorityList();
    // The reader types the program can drive (and the loaded one).
    void FillDeviceTypes();
    static QString PriorityCaption(int priority);

    void Translate() override;
    // OK: only with a serial, which is what ties the entry to a reader.
    void accept() override;

    QGroupBox *grpDetails;
    QLabel *lblDeviceName;
    QLineEdit *edtDeviceName;
    QLabel *lblDeviceType;
    QComboBox *cboDeviceType;
    QLabel *lblDeviceID;
    QComboBox *cboDeviceID;
    QTabWidget *tabs;
    QCheckBox *chkIsInactive;
    QLabel *lblSensorPriority;
    QComboBox *cboSensorPriority;
    GatelogActionsControls *Actions;
    QDialogButtonBox *buttons;

private:
    void selectDeviceType(int type);
    int deviceType() const;

    bool m_dialogMode = true;
};
