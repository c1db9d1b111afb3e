#pragma once
// The criteria form of the punch reports of one day: the source (time
// cards or raw punches), the date, whether the shift's day start bounds
// the day (raw punches only), and a shift: either a shift box and combo
// (clock-in, first-in / last-out) or the employee dock (all punches).

#include "report/punches/daypunchdm.h"
#include "report/vlmreportform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
namespace kronivo {
class DateBox;
}
class LookupCombo;
class TfrmEmDock;

class DayPunchForm : public TVLMReportForm {
    Q_OBJECT
public:
    enum class ShiftChoice { ShiftBox, EmployeeDock };
    DayPunchForm(ShiftChoice shiftChoice, QWidget *parent);

    QComboBox *SourceCombo() const { return cbUseTable; }
    kronivo::DateBox *DateEdit() const { return m_date; }
    QCheckBox *ShiftDayStartCheck() const { return chkCheckTime; }
    QCheckBox *ShiftTypeCheck() const { return chkShiftType; }
    LookupCombo *ShiftCombo() const { return lcbEmpShift; }
    TfrmEmDock *EmployeeDock() const { return m_empDock; }
    bool RawPunches() const;
    void SetRawPunches(bool raw);

    void Translate() override;

protected:
    void FormCreate() override;
    virtual QString DateLabelText() const;
    // Arms adsEmp from the shift choice; the chosen shift (null for every shift).
    QVariant ArmEmployees(DayPunchDM &module) const;
    // The shift box is ticked but names no shift (an unticked box means every shift).
    bool ShiftChoiceMissing() const;
    DayPunchDM::Choice MakeChoice(const QVariant &shiftId) const;
    virtual void SourceChanged();

    QGroupBox *m_criteria;
    QGroupBox *pnlEmp = nullptr;

private:
    ShiftChoice m_shiftChoice;
    QComboBox *cbUseTable;
    QLabel *m_dateLabel;
    kronivo::DateBox *m_date;
    QCheckBox *chkCheckTime;
    QCheckBox *chkShiftType = nullptr;
    LookupCombo *lcbEmpShift = nullptr;
    TfrmEmDock *m_empDock = nullptr;
};
