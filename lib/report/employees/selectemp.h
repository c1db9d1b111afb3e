#pragma once
// The modal employee picker of the report forms: employees move between a
// list of candidates and the chosen list; the candidates can be narrowed
// to one shift, and found by code or Thai first name. The chosen codes
// come back as text, each followed by a comma.

#include "ui/forms/vlmbasicform.h"

#include <QtWidgets/QListWidgetItem>

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TDataSet;
class TDMSelectEmp;
class TVLMADODataset;
class LookupCombo;

// One employee in a picker's list, made from the current row of an employee dataset.
class TEmp : public QListWidgetItem {
public:
    explicit TEmp(const TDataSet &row);
    QString EmpCode;
    QString FirstNameTH;
    QString LastNameTH;
    // EmpCode, four blanks, first name, four blanks, last name.
    static QString DisplayText(const QString &code, const QString &first, const QString &last);
};

// Reopens the employees and lists one entry per row, except the codes given
// (upper case).
void FillEmployeeList(QListWidget *list, TVLMADODataset *employees, const QSet<QString> &skipCodes = {});

class TfrmSelectEmp : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmSelectEmp(QWidget *parent = nullptr);
    ~TfrmSelectEmp() override;

    void SetPayTypeID(const QVariant &id) { m_payTypeId = id; }
    void SetPayTypeEnabled(bool value) { m_payTypeEnabled = value; }
    void SetShiftType(const QVariant &id);
    int GetShiftType() const; // 0 when empty
    void SetShiftEnabled(bool value) { m_shiftEnabled = value; }
    // The shift list; opened when closed.
    void SetShiftLookup(TDataSet *shifts);
    // The employees become the candidates (false without a dataset).
    bool Load(TVLMADODataset *employees);
    // The chosen employees' codes, each followed by ",".
    QString GetSelectedCodes() const;

    // Checked entries from one list to the other, the last first.
    static void MoveChecked(QListWidget *source, QListWidget *target);
    // The next candidate from `start`: kind 1 by code (ignoring case), 2 by
    // Thai first name (exact case); -1 when none.
    int FindCandidate(const QString &text, int start, int kind) const;

    QListWidget *Candidates() const { return chkSelectEmp; }
    QListWidget *Chosen() const { return chkUseSelect; }
    QRadioButton *AllOption() const { return rdoAll; }
    QRadioButton *OneShiftOption() const { return rdoOneShift; }
    LookupCombo *ShiftCombo() const { return lcbShiftType; }
    QLineEdit *CodeText() const { return txtCode; }
    QLineEdit *NameText() const { return txtDetail; }
    QAction *SearchAction() const { return actSearch; }
    QAction *CheckInAction() const { return actCheckIn; }
    QAction *CheckOutAction() const { return actCheckOut; }
    QAction *ClearAllAction() const { return actClearAll; }
    // Runs a locate button: 1 by code, 2 by name.
    void Locate(int kind);

    void Translate() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillCandidates(bool configured);
    void Search();

    TDMSelectEmp *m_lists;
    TVLMADODataset *m_employees = nullptr;
    TDataSet *m_shifts = nullptr;
    QVariant m_payTypeId;
    bool m_payTypeEnabled = false;
    bool m_shiftEnabled = false;
    int m_nextStart[3] = {0, 0, 0};

    QGroupBox *grpCandidates, *grpChosen, *grpSearch, *grpLocate;
    QListWidget *chkSelectEmp;
    QListWidget *chkUseSelect;
    QRadioButton *rdoAll, *rdoOneShift, *rdoECode, *rdoDataEmp;
    LookupCombo *lcbShiftType;
    QLineEdit *txtCode, *txtDetail;
    QPushButton *btnSearch, *btnFocusEmpCode, *btnFocusEmpName, *btnOk, *btnCancel;
    QPushButton *btnIn, *btnOut, *btnClear;
    QAction *actCheckIn, *actCheckOut, *actClearAll, *actSearch, *actOk, *actCancel;
    QWidget *m_centre;
};
