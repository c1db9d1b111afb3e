#pragma once
// The leave types ("เงื่อนไขการลา"): the current type's fields above the
// list of types grouped by kind, and the dialog of a new type.
#include "ui/forms/vlmform.h"

#include "timeobject/stores/rowstore.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class TDMLeaveTypeEdit;

namespace kronivo {
class FieldBinder;
}

// The four fields of a leave type, bound to the current row.
class LeaveTypeFields : public QWidget {
    Q_OBJECT
public:
    LeaveTypeFields(TDMLeaveTypeEdit *module, TVLMDataManager *manager, QWidget *parent = nullptr);
    ~LeaveTypeFields() override;
    void Translate();

    QLabel *lblCode, *lblMax, *lblDays, *lblKind, *lblName;
    QLineEdit *edtLeaveCode;
    QSpinBox *edtMaxLeave;
    QButtonGroup *rgSpecialFlag;
    QRadioButton *rbLeave;
    QRadioButton *rbFieldWork;
    QLineEdit *edtLeaveName;
    kronivo::FieldBinder *Binder;
};

class TfrmLeaveTypeInput : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmLeaveTypeInput(TDMLeaveTypeEdit *module, QWidget *parent = nullptr);
    void Translate() override;
    // Needs a code; stores the row and closes with OK.
    void actSave();
    void actCancel();

    LeaveTypeFields *pnFields;
    QPushButton *btnSave;
    QPushButton *btnCancel;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TDMLeaveTypeEdit *m_module;
};

class TfrmLeaveTypeEdit : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmLeaveTypeEdit(TDMLeaveTypeEdit *module, QWidget *parent = nullptr);
    ~TfrmLeaveTypeEdit() override;
    void Translate() override;
    void InsertType();
    // False when nothing was stored (a missing code, or a refusal, said).
    bool SaveType();
    // False when nothing was deleted (a refusal, said).
    bool DeleteType();
    void CancelType();
    // The list again from the rows, every group collapsed.
    void ShowList();

    LeaveTypeFields *pnFields;
    QTreeWidget *grdLeaveTypes;

protected:
    bool SaveChanges() override { return SaveType(); }
    void DiscardChanges() override { CancelType(); }

private:
    // The list's cursor moved: the type under it is shown, once the type
    // being edited was saved or dropped; kept, the cursor goes back to it.
    void ListRowChosen();
    // The list again from the rows as it is shown: the same groups open,
    // the same type current (what the rows' other changes draw).
    void RedrawList();
    // The list's cursor on the type with the key, without loading it.
    void PlaceCursor(const QVariant &key);
    // Which groups of the list are open and which type is current.
    struct ListLayout {
        QStringList expandedGroups;
        QVariant current;
    };
    ListLayout CurrentListLayout() const;
    void RestoreListLayout(const ListLayout &layout);
    // Runs a write of the module, then shows the types as stored: the list
    // as it was (its groups closed after a save, as after opening), the
    // reason said when nothing was written. True when written.
    bool Write(const std::function<kronivo::RowStore::AsRead(QString *error)> &write, bool closeGroupsWhenWritten);

    TDMLeaveTypeEdit *m_module;
    bool m_showing = false;
    bool m_inClick = false;        // a row of the list being chosen
    bool m_drawAfterClick = false; // the list to be drawn again once it is
};
