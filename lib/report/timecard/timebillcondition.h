#pragma once
// The condition dialog of the period time card report: which days to print
// (leave, field work, absence, incomplete punches, late, early, overtime,
// regular work) and, per chosen kind, the summary line that counts it.
// Each check box carries a tag 1..18; the accepted tags survive a
// cancelled change of the dialog.

#include "ui/forms/vlmbasicform.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TVLMSummaryBaseList;
class TWHEREItem;

class TfrmTimebillCondition : public TVLMBasicForm {
    Q_OBJECT
public:
    static constexpr int kTags = 18;

    explicit TfrmTimebillCondition(QWidget *parent = nullptr);

    // The time card condition "AllItem" (its parts joined by OR) into the
    // target; false, the target untouched, unless a condition is in use.
    bool BuildCondition(TWHEREItem *target);
    // The day-status codes of the checked conditions ("3,7"); sets ConditionText and ConditionTextEN.
    QString GetStatusCodes();
    // The checked tags, each followed by ",".
    QString GetCheckedTags() const;
    // The summary line of each checked condition, last tag first.
    void BuildSummaryItems(TVLMSummaryBaseList *list, bool english = false) const;
    // Back to the checks last accepted; answers AnyChecked.
    bool RestoreChecks();
    void SetUseCondition(bool value) { UseCondition = value; }

    // The dialog's buttons.
    void Use();
    void Cancel();

    QCheckBox *Check(int tag) const { return m_checks.at(size_t(tag)); }
    QRadioButton *NormalMode() const { return rdoNormal; }
    QRadioButton *AllConditionsMode() const { return rdoAllCondition; }
    QRadioButton *CustomMode() const { return rdoCustomCondition; }
    QRadioButton *LeaveAll() const { return rdoLeaveAll; }
    QRadioButton *OperationAll() const { return rdoOPAll; }

    bool UseCondition = false;
    bool AnyChecked = false;
    QString ConditionText;
    QString ConditionTextEN; // the same for the English time card
    QString AcceptedTags;

    void Translate() override;

private:
    struct Group {
        QGroupBox *box;
        QRadioButton *all, *some, *none;
        int firstTag;
    };
    void GroupModeChanged(const Group &group);
    void RestoreGroup(const Group &group);
    void NormalClicked();
    void AllConditionClicked();
    void CustomChanged();

    QGroupBox *m_main, *m_others;
    QRadioButton *rdoNormal, *rdoAllCondition, *rdoCustomCondition;
    QRadioButton *rdoLeaveAll, *rdoLeaveCondition, *chkNotLeave;
    QRadioButton *rdoOPAll, *rdoOPCondition, *chkNotOP;
    Group m_leave, m_operation;
    std::array<QCheckBox *, kTags + 1> m_checks{}; // by tag; [0] unused
    QPushButton *m_use, *m_cancel;
};
