#pragma once
// The period reset: the employees of one reset with the period they are
// reset in, the dialog that chooses period, employees and options, and the
// routine that runs the reset, one transaction per employee.
#include "timebill/engine/timebillmain.h"
#include "timebill/engine/timebillresetdata.h"

#include "ui/forms/vlmbasicform.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The employees of a reset and its period; a change notification rewrites
// the dialog's list of codes.
class TVLMResetList {
public:
    kronivo::engine::PayPeriod &GetPaySchedule() { return m_period; }
    const kronivo::engine::PayPeriod &GetPaySchedule() const { return m_period; }
    int Count() const { return int(m_items.size()); }
    const kronivo::engine::Employee &GetItem(int index) const { return m_items.at(size_t(index)); }
    const kronivo::engine::Employee *FindByEmpID(int empId) const;
    // Adds the employee unless listed already; false when it was.
    bool Add(const kronivo::engine::Employee &employee);
    void Clear();
    void SetOnChange(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    void Changed();
    kronivo::engine::PayPeriod m_period;
    std::vector<kronivo::engine::Employee> m_items;
    std::function<void()> m_onChange;
};

// Resets every employee of the list in its period; each employee's
// statements commit together or not at all. *resetCount: employees reset
// (those without a shift copy for the period are skipped).
bool ResetPeriod(TdmBasicTimeBillMain &engine, const TVLMResetList &list, const TimeBillResetOptions &options, QString *error,
                 int *resetCount = nullptr);

class TfrmTimeBillReset : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillReset(TdmBasicTimeBillMain &engine, QWidget *parent = nullptr);
    TVLMResetList &GetResetList() { return m_list; }
    // The picker: year, pay-period type and its period.
    void ChoosePeriod(int year, int typeId, int scheduleId);
    int ChosenTypeId() const;
    int ChosenScheduleId() const;
    TimeBillResetOptions Options() const;
    bool AllEmployees() const;
    // Adds employees of the chosen type by their codes; false when a code
    // is not one of them.
    bool AddEmployeeCode(const QString &code);
    bool CanAccept() const;
    // The two questions, then the chosen period into the list.
    void TryAccept();
    // "ค้นหา": picks employees of the chosen type, beside those typed.
    void Search();
    void Translate() override;

    QSpinBox *spnYear;
    QComboBox *cbType;
    QComboBox *cbPeriod;
    QCheckBox *cbClearTimeBill;
    QCheckBox *cbClearLeave;
    QCheckBox *cbClearShiftRef;
    QCheckBox *cbClearLogFlag;
    QCheckBox *cbClearInOutFlag;
    QRadioButton *rbEmpCode;
    QRadioButton *rbAll;
    QPlainTextEdit *mmEmpCode;
    QPushButton *btnSearch;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void FillTypes();
    void FillPeriods();
    void UpdateControls();
    // The employees of the chosen pay-period type; false (said) when they
    // cannot be read.
    bool EmployeesOfChosenType(std::vector<kronivo::engine::Employee> &employees);
    // The codes in the box, typed or picked: separated by commas or line
    // breaks, as every box of codes takes them.
    QStringList TypedCodes() const;
    // The codes in the box become the list, the employees of the chosen
    // type among `employees`; false, naming them, when a code is none of them.
    bool TakeTypedCodes(const std::vector<kronivo::engine::Employee> &employees);

    TdmBasicTimeBillMain &m_engine;
    TVLMResetList m_list;
};
