#pragma once
// The pay-period types ("ประเภทงวด"): the list with the read-only type
// editor beside it, and the way to the type wizard, the editor, the
// generation of periods and the editing of a year's periods. A type that
// pay periods or employees use is not deleted.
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
    // Deletes the current type unless pay periods or employees use it or
    // another desk changed it meanwhile (said, naming it); the list then
    // shows the types as stored.
    void DeleteCurrentType();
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
    // The types as stored, on the type (gone, on the row where it was;
    // none, on the last).
    void ReloadList(int typeId);

    TdmScheduleDef *m_module;
    TVLMScheduleTypeItem m_viewItem;
};
