/*
 * Builds the dialog that edits a new shift: a header panel bound to the shift row above an
 * embedded weekday editor bound to the shift's weekday rows, plus Save and Cancel buttons. Both
 * datasets come from one TdmEmpShift module, and Save hands the whole shift to the module's
 * ValidateAndSave. The dialog closes with OK only on success; a validation message or database
 * error keeps it open.
 */
#include "ledgerdesk/shifts/editempshiftmaster.h"
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/editempshiftdetail.h"
#include "ledgerdesk/shifts/shiftheader.h"

#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TfrmEditEmpShiftMaster::TfrmEditEmpShiftMaster(TdmEmpShift *module, QWidget *parent)
    : TVLMForm(parent, module)
    , pnHeader(new ShiftHeaderPanel)
    , frmDetail(kronivo::makeForm<TfrmEditEmpShiftDetail>())
    , btnSave(new QPushButton)
    , btnCancel(new QPushButton)
    , m_module(module)
{
    // The form's own toolbar is hidden; saving goes through the buttons below.
    tbMain->hide();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(pnHeader);
    layout->addWidget(frmDetail, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // The shift row becomes this form's main dataset, and the header panel shares it and this
    // form's data manager.
    SetDataset(module->idsEmpShift);
    pnHeader->Bind(module->idsEmpShift, idmMain);
    // The detail form is reparented into the client area with Qt::Widget so it is laid out inside
    // this dialog rather than shown as its own window.
    frmDetail->setParent(ClientArea(), Qt::Widget);
    frmDetail->SetWeekdayDataset(module->idsEmpShiftDetail);
    // View mode 0 with the edit switch on starts the weekday grid editable.
    frmDetail->SetViewMode(0);
    frmDetail->SetEditing(true);
    // A new shift is saved as a whole here; the detail's own copy actions stay.
    frmDetail->actDMUpdate->setVisible(false);
    frmDetail->actDMCancel->setVisible(false);
    SetCheckUnsaved(false);
    connect(btnSave, &QPushButton::clicked, this, &TfrmEditEmpShiftMaster::actSave);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(980, 460);
}

void TfrmEditEmpShiftMaster::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ข้อมูลกะ"));
    SetCaptionText(tr("ข้อมูลกะ"));
    pnHeader->Translate();
    btnSave->setText(tr("จัดเก็บ"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmEditEmpShiftMaster::actSave()
{
    QString problems;
    try {
        // A false result carries its text in problems and leaves the dialog open.
        if (!m_module->ValidateAndSave(&problems)) {
            kronivo::showError(problems);
            return;
        }
    } catch (const EDatabaseError &e) {
        kronivo::showError(e.message());
        return;
    }
    // Reached only after a successful save.
    accept();
}
