#pragma once
// Departments and sections: the department list beside the current
// department's sections, and the small dialogs that take a new code and
// name.
#include "ui/forms/vlmform.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDMCompanyDomain;
class TVLMADODataset;

namespace kronivo {
class FieldBinder;
class FieldGridModel;
} // namespace kronivo

// The code and name of a new or edited department (or, with `section`, a
// new section); it closes with OK once the row is saved.
class TfrmLP : public TVLMForm {
    Q_OBJECT
public:
    TfrmLP(TVLMADODataset *rows, bool section, QWidget *parent = nullptr);
    ~TfrmLP() override;
    void Translate() override;
    void actSave();
    void actCancel();

    QLabel *lblCode;
    QLineEdit *edtCode;
    QLabel *lblName;
    QLineEdit *edtName;
    QPushButton *btnSave;
    QPushButton *btnCancel;
    kronivo::FieldBinder *Binder;

private:
    bool m_section;
};

class TfrmCompanyDomainDetail : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmCompanyDomainDetail(TDMCompanyDomain *module, QWidget *parent = nullptr);
    ~TfrmCompanyDomainDetail() override;
    void Translate() override;
    void InsertSection();

    QGroupBox *grpInput;
    QLabel *lblCode;
    QLineEdit *edtCode;
    QLabel *lblName;
    QLineEdit *edtName;
    QGroupBox *grpList;
    QTableView *grdSections;
    kronivo::FieldGridModel *mdlSections;
    kronivo::FieldBinder *Binder;
};

class TfrmCompanyDomain : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmCompanyDomain(TDMCompanyDomain *module, QWidget *parent = nullptr);
    ~TfrmCompanyDomain() override;
    void Translate() override;
    void InsertDepartment();
    void EditDepartment();
    void SaveDepartment();

    QTableView *grdDepartments;
    kronivo::FieldGridModel *mdlDepartments;
    TfrmCompanyDomainDetail *frmDetail;

private:
    TDMCompanyDomain *m_module;
};
