#pragma once
// The dialog of a new shift: its fields over the new shift row and the
// weekday editor over its seven new weekday rows; saving checks the rows.
#include "ui/forms/vlmform.h"

class QPushButton;
class TdmEmpShift;
class TfrmEditEmpShiftDetail;
class ShiftHeaderPanel;

class TfrmEditEmpShiftMaster : public TVLMForm {
    Q_OBJECT
public:
    TfrmEditEmpShiftMaster(TdmEmpShift *module, QWidget *parent = nullptr);
    void Translate() override;
    // Saves the shift when its rows are valid and closes with OK.
    void actSave();

    ShiftHeaderPanel *pnHeader;
    TfrmEditEmpShiftDetail *frmDetail;
    QPushButton *btnSave;
    QPushButton *btnCancel;

private:
    TdmEmpShift *m_module;
};
