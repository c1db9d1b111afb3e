#pragma once
// The employee choice report forms dock: a list of employee codes (picked
// in TfrmSelectEmp), a department, or a shift. Ticking the code list
// clears the other two and the other way round, so a code list never
// combines with a department or shift.

#include "report/pickers/whereitemform.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TDataSet;
class TfrmSelectEmp;
class TVLMADODataset;
class LookupCombo;

class TfrmEmDock : public TVLMWHEREItemForm {
    Q_OBJECT
public:
    explicit TfrmEmDock(QWidget *parent = nullptr);
    ~TfrmEmDock() override;

    bool HasEmpList() const;
    QString GetEmpText() const;
    void SetEmpText(const QString &text);
    // The item gets the quoted, upper-cased code list as its value and is enabled.
    void FillEmpCodeItem(TWHEREItem *item) const;
    // The choices as conditions: the code list, the department and the
    // shift, each into its item of `items` when chosen.
    void FillWHEREItems(TWHEREItems &items, const QString &codeItem, const QString &domainItem, const QString &shiftItem) const;
    bool HasDomain() const;
    int GetDomainID() const; // 0 when none is chosen
    QString GetDomainText() const;
    void SetDomainID(const QVariant &id);
    bool HasShift() const;
    int GetShiftID() const;
    void SetShiftID(const QVariant &id);
    void SetShiftChecked(bool checked);
    void SetEmpChecked(bool checked);
    void SetDomainChecked(bool checked);

    // What the picker is given when it opens.
    void SetEmpDataset(TVLMADODataset *employees);
    void SetPayTypeEnabled(bool value) { m_payTypeEnabled = value; }
    void SetPayTypeID(const QVariant &id) { m_payTypeId = id; }
    void SetShiftEnabled(bool value) { m_shiftEnabled = value; }
    void SetShiftTypeID(const QVariant &id) { m_shiftTypeId = id; }
    void SetShiftLookup(TDataSet *shifts) { m_shiftLookup = shifts; }

    // Opens the picker (modal); on OK the code list becomes its choice.
    void SelectEmployees();
    TfrmSelectEmp *Picker() const { return m_picker; }
    // Makes the picker ready as SelectEmployees does, without showing it.
    void PreparePicker();
    QCheckBox *EmpCheck() const { return cxCheckEmp; }
    // The code list as typed: codes separated by commas or line breaks.
    QPlainTextEdit *CodeList() const { return edtEmp; }
    QCheckBox *DomainCheck() const { return cxCheckDomain; }
    QCheckBox *ShiftCheck() const { return cxCheckShift; }

    void Translate() override;

protected:
    void FormCreate() override;

private:
    QCheckBox *cxCheckEmp, *cxCheckDomain, *cxCheckShift;
    QPlainTextEdit *edtEmp;
    QPushButton *btnSelectEmp;
    LookupCombo *lcbDomain, *lcbShift;
    TfrmSelectEmp *m_picker = nullptr;
    TVLMADODataset *m_employees = nullptr;
    QVariant m_payTypeId, m_shiftTypeId;
    bool m_payTypeEnabled = false;
    bool m_shiftEnabled = false;
    TDataSet *m_shiftLookup = nullptr;
};
