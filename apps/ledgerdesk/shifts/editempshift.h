#pragma once
// The shift window. One form for three places, by view mode: 0 the
// maintenance of all shifts (list, wizard, search, insert, delete), 1 the
// read-only shift of the current employee (main window), 2 the frozen copy
// of a pay period (pay-period window), whose reference can be deleted.
#include "ui/forms/viewmode.h"
#include "ui/forms/vlmform.h"

class QSplitter;
class QTableView;
class TdmEmpShift;
class TfrmEditEmpShiftDetail;
class ShiftHeaderPanel;
class TVLMADODataset;

namespace kronivo {
class FieldGridModel;
}

class TfrmEditEmpShift : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmEditEmpShift(QWidget *parent = nullptr);
    ~TfrmEditEmpShift() override;

    // Binds the form to a shift module: its shift rows and weekday rows.
    void SetDataModule(TVLMDataModule *module) override;
    TdmEmpShift *ShiftModule() const { return m_module; }
    void SetDetailDataset(TVLMADODataset *days);
    void SetViewMode(int mode);
    int ViewMode() const { return m_viewMode; }
    static kronivo::ViewModeSet ViewModeActions(int mode);
    // Moves the form (and in mode 0 the list) to the shift.
    void PositionOnShift(int shiftId);

    // The actions' work.
    void RunWizard();
    void Search();
    void InsertShift();
    bool SaveShift();
    void DeleteShift();
    void DeleteShiftReference();
    void ShowAllShifts();
    // Reopens the list and moves it to its last row.
    void RefreshList();

    QList<QAction *> ToolbarActions() const;
    void Translate() override;

    QSplitter *splMain;
    QWidget *pnList;
    QTableView *grdShifts;
    kronivo::FieldGridModel *mdlShifts;
    ShiftHeaderPanel *pnHeader;
    TfrmEditEmpShiftDetail *frmDetail = nullptr;
    QAction *actWizard;
    QAction *actSearch;
    QAction *actAllShifts;
    QAction *actDeleteReference;

    bool HasUnsavedChanges() const override;

protected:
    bool SaveChanges() override { return SaveShift(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ListRowChosen();
    // The list again, on the shift the form shows (as stored, after a save
    // or a refusal).
    void FollowStoredShift();
    void UpdateActions();
    void LocateInList(int shiftId);
    int CurrentShiftId() const;

    TdmEmpShift *m_module = nullptr;
    int m_viewMode = 0;
    bool m_following = false;
};
