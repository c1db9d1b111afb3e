#pragma once
// The leave editors: the entry dialog of one leave or field-work record,
// and the list of an employee's records (a pay period's, checked against
// its dates, or a whole year's) with insert, edit and delete.
#include "ledgerdesk/timecards/groupbar.h"
#include "ledgerdesk/timecards/timebilllookup.h"

#include "timebill/engine/timebillmain.h"
#include "timeobject/attendance/leavetime.h"
#include "ui/forms/vlmbasicform.h"
#include "ui/forms/vlmform.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace kronivo {
class DateBox;
class TimeBox;
} // namespace kronivo

namespace ledgerdesk {
class TimeCardSession;
}

class TfrmTimeBillLeaveDetail : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillLeaveDetail(QWidget *parent = nullptr);
    void SetLookupModule(const ledgerdesk::TdmTimeBillLookup *lookup);
    // On (the default): a dialog with its own save and cancel buttons. Off:
    // a panel docked under a list, whose toolbar saves and cancels.
    void SetDialogMode(bool on);
    bool DialogMode() const { return m_dialogMode; }
    void SetCheckPeriod(bool on) { m_checkPeriod = on; }
    void SetPeriodBegin(TDateTime date) { m_periodBegin = zu::datePart(date); }
    void SetPeriodEnd(TDateTime date) { m_periodEnd = zu::datePart(date); }
    // Shows the record; the kind can be locked (a day given a leave status).
    void SetLeave(const TVLMLeaveTime &leave, bool lockKind = false);
    TVLMLeaveTime Leave() const;
    bool IsValid() const;
    void Translate() override;

    // In dialog mode, what "จัดเก็บ" does with a valid entry before the
    // dialog closes: false keeps it open with what was typed (a save that
    // failed). Unset, the dialog just closes with OK.
    std::function<bool()> onSave;

signals:
    // Any box of the entry changed (the controls' state follows it).
    void changed();

public:
    QRadioButton *rbNormal;
    QRadioButton *rbOperate;
    QComboBox *cbLeaveType;
    kronivo::DateBox *edtLeaveDate;
    QComboBox *cbPeriodType;
    kronivo::TimeBox *edtBegin;
    kronivo::TimeBox *edtEnd;
    QComboBox *cbCalcType;
    QLineEdit *edtDesc;
    QPushButton *btnSave;
    QPushButton *btnCancel;

private:
    void KindChosen(int kind);
    void DateChanged();
    void UpdateControls();
    void TrySave();

    static constexpr int kLabelCount = 6;
    QLabel *m_labels[kLabelCount];
    const ledgerdesk::TdmTimeBillLookup *m_lookup = nullptr;
    QButtonGroup *m_kinds;
    TVLMLeaveTime m_leave;
    bool m_checkPeriod = true;
    bool m_dialogMode = true;
    TDateTime m_periodBegin = 0;
    TDateTime m_periodEnd = 0;
};

class TfrmTimeBillLeave : public TVLMForm {
    Q_OBJECT
public:
    // The records are stored through the session, with the days they
    // change and the session's pending corrections of them.
    explicit TfrmTimeBillLeave(ledgerdesk::TimeCardSession &session, QWidget *parent = nullptr);
    ~TfrmTimeBillLeave() override;
    // The employee and the dates listed; with the period check the entry
    // refuses a date outside them.
    void SetRange(int empId, TDateTime first, TDateTime last);
    void SetAllowOutOfPeriod(bool allow) { m_allowOutOfPeriod = allow; }
    bool Reload();
    const ledgerdesk::TdmTimeBillLookup &Lookup() const { return m_lookup; }
    int Count() const { return int(m_leaves.size()); }
    const TVLMLeaveTime &LeaveAt(int row) const { return m_leaves.at(size_t(row)); }

    // Opens the entry over a new record of the kind (the first type of the
    // kind, the date given); true when it was saved.
    bool Insert(int specialFlag = kronivo::ltLeave, TDateTime date = 0, int periodType = kronivo::lpWholeDay,
                bool lockKind = false);
    bool EditCurrent();
    // The entry for a day given a leave status: its leave when it has one
    // (kind and period kind set from the status), else a new one; the kind
    // is locked. True when saved.
    bool EnterLeaveForDay(TDateTime date, int specialFlag, int periodType);
    // Rows of the leave records on the date.
    QList<int> RowsOn(TDateTime date) const;
    bool DeleteCurrent();
    bool DeleteLeave(int leaveId);
    // The edit switch ("แก้ไขข้อมูล" / "ล็อคตาราง"): the docked entry panel
    // and the grid's time cells of part-day rows take edits while it is on.
    void SetEditing(bool on);
    bool IsEditing() const { return m_editing; }
    // "จัดเก็บ": the panel's record as edited; "ยกเลิก": the stored one again.
    bool SaveCurrent();
    void CancelCurrent();
    // The panel holds changes of the record it shows not yet stored.
    bool HasPendingEdit() const;
    // While editing, the panel's changes: asked about before another
    // record, another employee or the list read again replaces them.
    bool HasUnsavedChanges() const override { return m_editing && HasPendingEdit(); }
    void SetMinutes(bool on);
    QString FooterText() const;

    // Called after a record was stored or deleted (another list of the
    // employee's leave reads it again).
    std::function<void()> onStored;
    // Called after a save was refused, once this list shows what is stored
    // (the time cards, which the session read again, leave editing too).
    std::function<void()> onRefused;

    void Translate() override;

    QTableView *grdLeave;
    QStandardItemModel *mdlLeave;
    ledgerdesk::GroupBar *grpLeave;
    QLabel *lblFooter;
    QAction *actInsert;
    QAction *actEdit;
    QAction *actDelete;
    QAction *actMinutes;
    QAction *actGroupBar;
    QAction *actSave;
    QAction *actCancel;
    TfrmTimeBillLeaveDetail *frmEntry;

protected:
    bool SaveChanges() override;
    void DiscardChanges() override { CancelCurrent(); }

private:
    // The grid's cursor moved: the record under it goes into the panel,
    // once the panel's changes were saved or dropped.
    void RowChosen();
    // The record of the row (none for -1) into the panel.
    void ShowRow(int row);
    // The row of the record with the key, -1 when it is not listed.
    int RowOfLeave(int leaveId) const;
    // The grid's cursor on the row, without asking.
    void PlaceCursor(int row);
    void CellEdited(QStandardItem *item);
    // The entry dialog over the record; `read` its row as read, null for a
    // new one. True when it was stored.
    bool RunEntry(TVLMLeaveTime leave, const kronivo::MemoryRow *read, bool lockKind);
    // Stores the record as edited (`edited`; null: deleted) over its row
    // as read (`read`; null: a new record) through the session. Stored: the
    // list read again and the host told. Refused: said, naming the record,
    // and the list shows what is stored. Failed: said; the edit stays.
    TdmBasicTimeBillMain::LeaveSaved Store(TVLMLeaveTime *edited, const kronivo::MemoryRow *read);
    // After a refusal: the list as stored, locked, on the record when it is
    // still listed.
    void ShowStored(int leaveId);
    // The record as the operator knows it: the employee's code and name,
    // its date and its type, as read.
    QString RecordName(const kronivo::DataRow &read);
    void Fill();
    void UpdateActions();

    ledgerdesk::TimeCardSession &m_session;
    ledgerdesk::TdmTimeBillLookup m_lookup;
    std::vector<TVLMLeaveTime> m_leaves;
    kronivo::MemoryRows m_rowsAsRead; // each record's row as read, as m_leaves
    TVLMLeaveTime m_shown;            // the record in the panel, as stored
    // Its row as read when the panel began to show it: what its save
    // compares with, also when the list was read again under an edit.
    kronivo::MemoryRow m_shownRow;
    int m_empId = 0;
    TDateTime m_first = 0;
    TDateTime m_last = 0;
    bool m_allowOutOfPeriod = false;
    bool m_minutes = false;
    bool m_editing = false;
    bool m_filling = false;
    bool m_placing = false;
};
