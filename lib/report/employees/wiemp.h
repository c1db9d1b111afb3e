#pragma once
// The employee condition of the time-log export: employees by department
// and shift, or by a list of codes picked in TfrmWIEmpSelect.

#include "report/pickers/whereitemform.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TDMWIEmpSelect;
class TdmLookupEmp;
class TVLMADODataset;
class LookupCombo;

// Picks employees from one checked list, all of them or one shift's.
class TfrmWIEmpSelect : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmWIEmpSelect(QWidget *parent = nullptr);
    ~TfrmWIEmpSelect() override;

    bool Load(TVLMADODataset *employees);
    // The checked employees' codes, each followed by ",".
    QString GetSelectedCodes() const;
    QListWidget *Employees() const { return chkSelectEmp; }
    void Search();

    void Translate() override;

private:
    TDMWIEmpSelect *m_lists;
    TVLMADODataset *m_employees = nullptr;
    QListWidget *chkSelectEmp;
    QRadioButton *rdoAll, *rdoOneShift;
    LookupCombo *lcbShiftType;
    QPushButton *btnSearch, *btnOk, *btnCancel;
};

class TfrmWIEmp : public TVLMWHEREItemForm {
    Q_OBJECT
public:
    explicit TfrmWIEmp(QWidget *parent = nullptr);
    ~TfrmWIEmp() override;

    // The employees the picker lists; the select button shows only with one.
    void SetEmpDataset(TVLMADODataset *employees);
    QRadioButton *ByProperties() const { return radFilterByProperties; }
    QRadioButton *ByID() const { return radFilterByID; }
    QCheckBox *DomainCheck() const { return cxCheckDomain; }
    QCheckBox *ShiftCheck() const { return cxCheckShift; }
    QPlainTextEdit *CodeList() const { return edtEmp; }
    TfrmWIEmpSelect *Picker() const { return m_picker; }
    void SelectEmployees();

    void Translate() override;

protected:
    void FormCreate() override;
    void BuildWHEREItem(TWHEREItem &item) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRadioButton *radFilterByProperties, *radFilterByID;
    QCheckBox *cxCheckDomain, *cxCheckShift;
    LookupCombo *lcbDomain, *lcbShift;
    QPlainTextEdit *edtEmp;
    QPushButton *btnSelectEmp;
    TfrmWIEmpSelect *m_picker = nullptr;
    TdmLookupEmp *m_lookupEmp;
    TVLMADODataset *m_employees = nullptr;
};
