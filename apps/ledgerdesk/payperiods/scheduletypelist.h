#pragma once
// The pay-period types ("ประเภทงวด"): the list with the read-only type
// editor beside it, and the way to the type wizard, the editor, the
// generation of periods and the editing of a year's periods.
#include "ui/forms/vlmform.h"

#include "timebill/payperiods/scheduletype.h"

class QAction;
class QTableView;
class TdmScheduleDef;
class TfrmScheduleTypeMaster2;

namespace kronivo {
class FieldGridModel;
}

class TfrmScheduleType2 : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmScheduleType2(TdmScheduleDef *module, QWidget *parent = nullptr);
    ~TfrmScheduleType2() override;

    bool LocateScheduleType(int typeId);
    // One run of the wizard; true while it should run again.
    bool RunWizardOnce();
    void RunWizard();
    // The editor, modal, over a new type or the current one.
    void EditCurrentType(bool newType);
    void GenerateSchedule();
    void EditSchedule();
    void Translate() override;

    QTableView *grdTypes;
    kronivo::FieldGridModel *mdlTypes;
    QWidget *pnScheduleType;
    TfrmScheduleTypeMaster2 *frmView;
    QAction *actWizard;
    QAction *actGenSchedule;
    QAction *actEditSchedule;

private:
    void ReloadList(int typeId);

    TdmScheduleDef *m_module;
    TVLMScheduleTypeItem m_viewItem;
};
