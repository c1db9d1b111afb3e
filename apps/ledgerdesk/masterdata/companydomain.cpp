/*
 * Edits departments and their sections. TfrmCompanyDomain shows the module's department rows in a
 * grid beside a TfrmCompanyDomainDetail, which binds the section rows to two text boxes and a
 * grid. Inserting or editing a department, or inserting a section, opens a TfrmLP dialog bound to
 * that same dataset through the form's data manager; its Save and Cancel buttons store or cancel
 * the pending row. Database and standard exceptions raised by these steps are shown to the user by
 * reportingErrors instead of leaving the handler.
 */
#include "ledgerdesk/masterdata/companydomain.h"
#include "ledgerdesk/masterdata/dmcompanydomain.h"

#include "ui/forms/fieldbinder.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"

#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// Runs the step and answers true only if it threw nothing. An EDatabaseError shows its message()
// and a std::exception its what() text; both give false. Other exception types are not caught
// here.
template <class Work>
bool reportingErrors(Work work)
{
    try {
        work();
        return true;
    } catch (const EDatabaseError &e) {
        showError(e.message());
    } catch (const std::exception &e) {
        showError(QString::fromStdString(e.what()));
    }
    return false;
}
} // namespace

// --- input dialogs ------------------------------------------------------------

TfrmLP::TfrmLP(TVLMADODataset *rows, bool section, QWidget *parent)
    : TVLMForm(parent)
    , lblCode(new QLabel)
    , edtCode(new QLineEdit)
    , lblName(new QLabel)
    , edtName(new QLineEdit)
    , btnSave(new QPushButton)
    , btnCancel(new QPushButton)
    , Binder(new FieldBinder(this))
    , m_section(section)
{
    // A bound input dialog has no toolbar; its two buttons do the saving and cancelling.
    tbMain->hide();
    // With CustomizeWindowHint and only the title hint, the window gets a title bar without close,
    // minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QGridLayout(ClientArea());
    layout->addWidget(lblCode, 0, 0);
    layout->addWidget(edtCode, 0, 1);
    layout->addWidget(lblName, 1, 0);
    layout->addWidget(edtName, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The dialog drives the caller's dataset, where the caller has already put a row into insert
    // or edit, so the boxes show that row.
    SetDataset(rows);
    SetCheckUnsaved(false);
    Binder->setDataManager(idmMain);
    Binder->setDataSet(rows);
    Binder->bindText(edtCode, QStringLiteral("DomainCode"));
    Binder->bindText(edtName, QStringLiteral("DomainName"));
    connect(btnSave, &QPushButton::clicked, this, &TfrmLP::actSave);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmLP::actCancel);
    resize(360, 150);
}

TfrmLP::~TfrmLP()
{
    // Unbinds the text boxes from the caller's dataset, which outlives the dialog.
    Binder->setDataSet(nullptr);
}

void TfrmLP::Translate()
{
    TVLMForm::Translate();
    // m_section picks section or department wording for every caption.
    setWindowTitle(m_section ? tr("ข้อมูลแผนก") : tr("ข้อมูลฝ่าย"));
    SetCaptionText(m_section ? tr("กรุณากรอกข้อมูลแผนก") : tr("กรุณากรอกข้อมูล"));
    lblCode->setText(m_section ? tr("รหัสแผนก") : tr("รหัสฝ่าย"));
    lblName->setText(m_section ? tr("ชื่อแผนก") : tr("ชื่อฝ่าย"));
    btnSave->setText(tr("จัดเก็บ"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmLP::actSave()
{
    // A department saves with its sections; a section waits for its department.
    if (reportingErrors([this] { idmMain->UpdateData(); }))
        accept();
}

void TfrmLP::actCancel()
{
    // The dialog is rejected whether or not the cancel reported an error.
    reportingErrors([this] { idmMain->CancelData(); });
    reject();
}

// --- sections -------------------------------------------------------------------

TfrmCompanyDomainDetail::TfrmCompanyDomainDetail(TDMCompanyDomain *module, QWidget *parent)
    : TVLMForm(parent, module)
    , grpInput(new QGroupBox)
    , lblCode(new QLabel)
    , edtCode(new QLineEdit)
    , lblName(new QLabel)
    , edtName(new QLineEdit)
    , grpList(new QGroupBox)
    , grdSections(new QTableView)
    , mdlSections(new FieldGridModel(this))
    , Binder(new FieldBinder(this))
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *input = new QGridLayout(grpInput);
    input->addWidget(lblCode, 0, 0);
    input->addWidget(edtCode, 0, 1);
    input->addWidget(lblName, 1, 0);
    input->addWidget(edtName, 1, 1);
    auto *list = new QVBoxLayout(grpList);
    list->addWidget(grdSections);
    layout->addWidget(grpInput);
    layout->addWidget(grpList, 1);
    setListGridStyle(grdSections);
    SetDataset(module->adsDomainDetail);
    // The hidden update action leaves the department form's save as the one that stores section
    // changes.
    actDMUpdate->setVisible(false); // sections are saved with their department
    Binder->setDataManager(idmMain);
    Binder->setDataSet(module->adsDomainDetail);
    Binder->bindText(edtCode, QStringLiteral("DomainCode"));
    Binder->bindText(edtName, QStringLiteral("DomainName"));
    mdlSections->setColumns({GridColumn{QStringLiteral("DomainCode"), QString(), GridColumn::Text, true},
                             GridColumn{QStringLiteral("DomainName"), QString(), GridColumn::Text, true},
                             GridColumn{QStringLiteral("DomainFullname"), QString(), GridColumn::Text, true}});
    mdlSections->setDataSet(module->adsDomainDetail);
    mdlSections->bindView(grdSections);
    // The base insert handler is replaced by InsertSection, run through reportingErrors so a
    // failing insert is shown rather than escaping the slot.
    disconnect(actDMInsert, &QAction::triggered, nullptr, nullptr);
    connect(actDMInsert, &QAction::triggered, this, [this] { reportingErrors([this] { InsertSection(); }); });
}

TfrmCompanyDomainDetail::~TfrmCompanyDomainDetail()
{
    Binder->setDataSet(nullptr);
    // The binder and the grid model both let go of the section dataset before the form is
    // destroyed.
    mdlSections->setDataSet(nullptr);
}

void TfrmCompanyDomainDetail::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ข้อมูลแผนก"));
    SetCaptionText(tr("ข้อมูลแผนก"));
    grpInput->setTitle(tr("กรอกข้อมูลแผนก"));
    grpList->setTitle(tr("รายละเอียดแผนก"));
    lblCode->setText(tr("รหัสแผนก"));
    lblName->setText(tr("ชื่อแผนก"));
    // Indexes 0 to 2 match the three columns set in the constructor.
    QList<GridColumn> columns = mdlSections->columns();
    columns[0].caption = tr("รหัสแผนก");
    columns[1].caption = tr("ชื่อแผนก");
    columns[2].caption = tr("ชื่อฝ่าย+ชื่อแผนก");
    mdlSections->setColumns(columns);
}

void TfrmCompanyDomainDetail::InsertSection()
{
    TVLMADODataset *sections = GetMainDataset();
    // The row is put into insert before the dialog binds to it. The dialog's result is not needed,
    // since its buttons have already called UpdateData or CancelData.
    idmMain->InsertData(true);
    std::unique_ptr<TfrmLP> dialog(makeForm<TfrmLP>(sections, true, this));
    execModal(*dialog);
}

// --- departments ----------------------------------------------------------------

TfrmCompanyDomain::TfrmCompanyDomain(TDMCompanyDomain *module, QWidget *parent)
    : TVLMForm(parent, module)
    , grdDepartments(new QTableView)
    , mdlDepartments(new FieldGridModel(this))
    , frmDetail(makeForm<TfrmCompanyDomainDetail>(module))
    , m_module(module)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter;
    layout->addWidget(split);
    split->addWidget(grdDepartments);
    // The detail form is reparented as a plain child widget, so it sits inside the splitter
    // instead of opening as its own window.
    frmDetail->setParent(split, Qt::Widget);
    split->addWidget(frmDetail);
    // Spare width goes to the detail side; 260 and 520 pixels are the starting split.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 520});
    setListGridStyle(grdDepartments);
    SetDataset(module->adsDomainMain);
    mdlDepartments->setColumns({GridColumn{QStringLiteral("DomainCode"), QString(), GridColumn::Text, true},
                                GridColumn{QStringLiteral("DomainName"), QString(), GridColumn::Text, true}});
    mdlDepartments->setDataSet(module->adsDomainMain);
    mdlDepartments->bindView(grdDepartments);
    // The base handlers for insert, edit and update are dropped, so each action runs only the
    // matching method below.
    for (QAction *own : {actDMInsert, actDMEdit, actDMUpdate})
        disconnect(own, &QAction::triggered, nullptr, nullptr);
    connect(actDMInsert, &QAction::triggered, this, [this] { reportingErrors([this] { InsertDepartment(); }); });
    connect(actDMEdit, &QAction::triggered, this, [this] { reportingErrors([this] { EditDepartment(); }); });
    connect(actDMUpdate, &QAction::triggered, this, &TfrmCompanyDomain::SaveDepartment);
    // Opened here only when the module has not opened it already.
    if (!module->adsDomainMain->active())
        module->adsDomainMain->open();
    resize(820, 460);
}

TfrmCompanyDomain::~TfrmCompanyDomain()
{
    // Deleted explicitly, ahead of the splitter that holds it as a child, so its destructor
    // unbinds the section dataset before the department model is unbound.
    delete frmDetail;
    mdlDepartments->setDataSet(nullptr);
}

void TfrmCompanyDomain::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ข้อมูลฝ่าย"));
    SetCaptionText(tr("ข้อมูลฝ่าย"));
    QList<GridColumn> columns = mdlDepartments->columns();
    // Indexes 0 and 1 match the two columns set in the constructor.
    columns[0].caption = tr("รหัสฝ่าย");
    columns[1].caption = tr("ชื่อฝ่าย");
    mdlDepartments->setColumns(columns);
}

void TfrmCompanyDomain::InsertDepartment()
{
    // The row is put into insert before the dialog binds to it; on Accept, the dataset moves to
    // its last row.
    idmMain->InsertData(true);
    std::unique_ptr<TfrmLP> dialog(makeForm<TfrmLP>(m_module->adsDomainMain, false, this));
    if (execModal(*dialog) == QDialog::Accepted)
        m_module->adsDomainMain->last();
}

// The code and name are changed in the same dialog that takes a new
// department's; its sections' paths and full names follow on saving.
void TfrmCompanyDomain::EditDepartment()
{
    // The current department is put into edit before the dialog, bound to the same dataset, shows
    // it.
    idmMain->EditData();
    std::unique_ptr<TfrmLP> dialog(makeForm<TfrmLP>(m_module->adsDomainMain, false, this));
    if (execModal(*dialog) == QDialog::Accepted)
        m_module->adsDomainMain->last();
}

void TfrmCompanyDomain::SaveDepartment()
{
    // Moves to the last row only after a save that threw nothing; a failure shows the error and
    // leaves the position unchanged.
    if (reportingErrors([this] { idmMain->UpdateData(); }))
        m_module->adsDomainMain->last();
}
