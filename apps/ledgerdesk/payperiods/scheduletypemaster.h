#pragma once
// The pay-period type editor ("กำหนดข้อมูลประเภทงวด"): name, description,
// kind of type and of day rules, and one rule editor per period. Read-only
// beside the type list (following its current row), or modal to insert or
// edit a type, which OK stores.
#include "ui/forms/vlmform.h"

#include "timebill/scheduletype.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TdmScheduleDef;
class TfrmScheduleTypeDefMaster;

class TfrmScheduleTypeMaster2 : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmScheduleTypeMaster2(TdmScheduleDef *module, QWidget *parent = nullptr);
    ~TfrmScheduleTypeMaster2() override;

    // The type edited (not owned); in view mode it follows the list.
    void SetScheduleTypeItem(TVLMScheduleTypeItem *item);
    TVLMScheduleTypeItem *ScheduleTypeItem() const { return m_item; }
    void SetEditMode(bool on);
    bool EditMode() const { return m_editMode; }
    // The item from the list's current row, shown.
    void ReloadFromRow();
    // The item shown in the editors.
    void ShowItem();
    void UpdateLayout();
    // The editors into the item (a weekly type's rules made from the first).
    void SaveToItem();
    // Stores the item and closes with OK; the error is shown otherwise.
    void actOK();
    void actCancel();
    void Translate() override;

    QLabel *lblName, *lblDesc, *lblType, *lblSpec;
    QLineEdit *teScheduleName;
    QLineEdit *teScheduleDesc;
    QComboBox *cbScheduleType;
    QComboBox *cbSpecType;
    QWidget *pnMaster;
    QWidget *pnDef1;
    QWidget *pnDef2;
    TfrmScheduleTypeDefMaster *frmDef1;
    TfrmScheduleTypeDefMaster *frmDef2;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void KindChanged();
    int ChosenType() const;
    int ChosenSpec() const;
    int CurrentRowKey() const;

    TdmScheduleDef *m_module;
    TVLMScheduleTypeItem *m_item = nullptr;
    bool m_editMode = false;
    bool m_showing = false;
    int m_shownKey = -1;
};
