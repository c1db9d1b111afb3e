#pragma once
// TfrmGatelogDevicesConfig: the input devices of the terminal (the readers
// it listens to, and key-code input), as a tab of the configuration dialog
// or alone when start-up finds none of the configured readers attached. It
// works on a private copy of the device list until it is saved; a removed
// device stays in the copy, flagged Deleted, and leaves the tree and the
// registry when the tree is next written.

#include "doorpost/configuration/gatelogconfigform.h"

#include <memory>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;
class TfrmGatelogDeviceConfig2;
class TVLMGatelogConfigInputDevice;
class TVLMGatelogConfigInputDevices;

class TfrmGatelogDevicesConfig : public TVLMGatelogConfigForm {
    Q_OBJECT
public:
    explicit TfrmGatelogDevicesConfig(QWidget *parent = nullptr);
    ~TfrmGatelogDevicesConfig() override;

    void LoadConfig(TVLMGatelogConfig *config) override;
    void SaveConfig(TVLMGatelogConfig *config) override;

    // The OK/Cancel strip, shown when the page runs alone.
    void SetStandalone(bool standalone);
    void RefillList();
    void ShowSelectedDevice();
    // Selects the device of that serial (without regard to case); the
    // index of its entry, or -1 when there is no such device.
    int SelectBySerial(const QString &serial);
    TfrmGatelogDeviceConfig2 *CreateDeviceDialog();

    // The buttons' work.
    void AddDevice();
    void EditDevice();
    void RemoveDevice();
    void EditKeyboard();

    TVLMGatelogConfigInputDevices &WorkingCopy() const { return *m_working; }
    TfrmGatelogDeviceConfig2 *DeviceView() const { return m_view; }
    TVLMGatelogConfigInputDevice *SelectedDevice() const;

    void Translate() override;

    QLabel *lblDevices;
    QListWidget *lstDevices;
    QPushButton *btnAdd;
    QPushButton *btnEdit;
    QPushButton *btnRemove;
    QGroupBox *panDetails;
    QLabel *lblNoDevice;
    QPushButton *btnKeyboard;
    QDialogButtonBox *buttons;

private:
    void updateButtons();

    std::unique_ptr<TVLMGatelogConfigInputDevices> m_working;
    TfrmGatelogDeviceConfig2 *m_view; // child of the detail panel
    QStackedLayout *m_detailStack;
};

class TVLMGatelogConfig;

// The input-devices page alone, modally: on OK the configuration takes the
// page's devices and is written to its registry. Answers whether OK.
bool ShowInputDevicesDialog(TVLMGatelogConfig *config);
