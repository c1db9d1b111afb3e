#pragma once
// The base of the criteria forms that choose employees (the employee dock:
// a code list, a department or a shift) and a pay period or a range of
// dates: the two docks and the employee dock in their groups, the choice
// between the modes, the question on a change of pay-period type while
// codes are chosen, and the conditions and range a report reads from them.
//
// A derived form adds its own groups below the period group
// (AddCriteriaBox), adjusts the docks after FormCreate, and in Prepare
// arms its employee conditions (FillEmployeeItems) and reads the range
// (ChosenRange).

#include "report/employees/paytypecheck.h"
#include "report/vlmreportform.h"

#include "zu/values/zudatetime.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QRadioButton;
class QVBoxLayout;
class TWHEREItems;
class TfrmEmDock;
class TfrmSchDock;
class TfrmTimeDock;

namespace kronivo::report {

class EmployeeRangeReportForm : public TVLMReportForm {
    Q_OBJECT
public:
    explicit EmployeeRangeReportForm(QWidget *parent = nullptr);

    // By pay period (true) or by a range of dates.
    void SetByPayPeriod(bool byPeriod);
    bool ByPayPeriod() const;
    // A form of one mode only: the mode is set and its choice hidden.
    void FixCriteriaMode(bool byPeriod);
    TfrmEmDock *EmployeeDock() const { return m_empDock; }
    TfrmSchDock *PeriodDock() const { return m_schDock; }
    TfrmTimeDock *DateDock() const { return m_timeDock; }

    // The employee dock's choices as conditions: the code list, the
    // department and the shift, each into its item when chosen.
    void FillEmployeeItems(TWHEREItems &items, const QString &codeItem, const QString &domainItem,
                           const QString &shiftItem) const;
    // The chosen pay period's dates, or the date dock's two dates when both
    // are filled (otherwise the dates stay as they were). False only by pay
    // period with none chosen, so a report refuses instead of taking today.
    bool ChosenRange(TDateTime &first, TDateTime &last) const;

    void Translate() override;

protected:
    // Makes and docks the three docks; the employee dock reads the
    // process-wide employee list and follows the picker's pay-period type.
    void FormCreate() override;
    // Shows the picker or the date dock; the employee dock's pay-type
    // condition is on by pay period only.
    virtual void ShowCriteriaMode();
    // The pay-period picker FormCreate docks; a form may give a picker of
    // its own kind.
    virtual TfrmSchDock *MakePeriodDock();

    // A group (or control) of the form's own, below the period group.
    void AddCriteriaBox(QWidget *box, Qt::Alignment alignment = {});
    // A group of the form's own holding two new check boxes, the first
    // checked; one of them stays checked (KeepOneChecked).
    QGroupBox *AddCheckPairBox(QCheckBox *&first, QCheckBox *&second);
    // Unchecking the last of the two boxes checks it again.
    static void KeepOneChecked(QCheckBox *first, QCheckBox *second);

    QGroupBox *pnlEmp, *pnlMain, *m_modeBox;
    QRadioButton *rdoSch, *rdoDate;
    QHBoxLayout *m_columns;
    PayTypeChangeCheck m_typeCheck;

private:
    QVBoxLayout *m_rightColumn;
    TfrmEmDock *m_empDock = nullptr;
    TfrmSchDock *m_schDock = nullptr;
    TfrmTimeDock *m_timeDock = nullptr;
};

} // namespace kronivo::report
