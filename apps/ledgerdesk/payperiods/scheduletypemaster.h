#pragma once
// The pay-period type editor ("กำหนดข้อมูลประเภทงวด"): name, description,
// kind of type and of day rules, and one rule editor per period. Read-only
// beside the type list (following its current row), or modal to insert or
// edit a type, which OK stores. A stored type's save writes what the editor
// changed, compared with the type's row as read; when another desk changed
// the same or deleted the type meanwhile it is refused and the editor
// closes, leaving the list to show the type as stored.
#include "ui/forms/vlmform.h"

#include "timebill/payperiods/scheduletype.h"
#include "timeobject/rows/datarow.h"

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
    // The stored type's row as read when its editing began.
    void SetRowAsRead(kronivo::MemoryRow row) { m_asRead = std::move(row); }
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
    // While a type is being edited the list's row only browses: the header
    // tells of the editing.
    QString GetDatasetStateText(const TVLMADODataset *dataset) const override;
    // Whether the editors hold something else than the type as it came.
    bool IsModified() const;
    // Escape and the title bar's close button ask before edits are dropped.
    bool HasUnsavedChanges() const override { return IsModified() || TVLMForm::HasUnsavedChanges(); }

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

protected:
    // The type edited is stored as OK stores it (closing the window).
    bool SaveChanges() override { return IsModified() ? Store() : TVLMForm::SaveChanges(); }
    void showEvent(QShowEvent *event) override;

private:
    void KindChanged();
    bool Store();
    void SaveInto(TVLMScheduleTypeItem &item) const;
    // The type as the editors hold it, and in one text, to tell whether
    // they changed.
    TVLMScheduleTypeItem EditorsType() const;
    QString EditorsText() const;
    void RememberAsHandedIn();
    int ChosenType() const;
    int ChosenSpec() const;
    int CurrentRowKey() const;

    TdmScheduleDef *m_module;
    TVLMScheduleTypeItem *m_item = nullptr;
    bool m_editMode = false;
    bool m_showing = false;
    int m_shownKey = -1;
    QString m_asHandedIn; // EditorsText() when the type was handed in for editing
    // The type as the editors showed it then, and its row as read: what a
    // save compares the editors with, and what it writes over.
    TVLMScheduleTypeItem m_shownAsHandedIn;
    kronivo::MemoryRow m_asRead;
};
