/*
 * A panel of three filter choices for employee reports: a typed or picked list of employee codes,
 * one department, or one shift. Each choice has a tick box that enables its controls. When the
 * user clicks, ticking the employee box clears the other two, and ticking either of those clears
 * the employee box. FormCreate must run first, since it binds the lists to the shared lookup
 * module and creates the picker. Callers read the choices through the Has and Get methods, or let
 * FillWHEREItems set the named WHERE items.
 */
#include "report/employees/empdock.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/employeecodes.h"
#include "report/employees/selectemp.h"
#include "report/pickers/lookupcombo.h"
#include "report/shared/emptimebilllookup.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/triggerframe.h"
#include "ui/forms/vlmbaseform.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

// A frame whose controls are usable while the box is ticked.
TVLMTriggerFrame *triggered(QWidget *parent, QCheckBox *box, std::initializer_list<QWidget *> controls)
{
    auto *frame = new TVLMTriggerFrame(parent);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // The controls sit in one row with no margins, and the tick box stays outside the frame.
    for (QWidget *control : controls)
        layout->addWidget(control);
    frame->SetTriggerControl(box);
    return frame;
}

} // namespace

TfrmEmDock::TfrmEmDock(QWidget *parent)
    : TVLMWHEREItemForm(parent)
    , cxCheckEmp(new QCheckBox(this))
    , cxCheckDomain(new QCheckBox(this))
    , cxCheckShift(new QCheckBox(this))
    , edtEmp(new QPlainTextEdit)
    , btnSelectEmp(new QPushButton)
    , lcbDomain(new LookupCombo)
    , lcbShift(new LookupCombo)
{
    edtEmp->setMaximumHeight(48);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    // The employee box aligns to the top because its row holds the taller code editor.
    grid->addWidget(cxCheckEmp, 0, 0, Qt::AlignTop);
    grid->addWidget(triggered(this, cxCheckEmp, {edtEmp, btnSelectEmp}), 0, 1);
    grid->addWidget(cxCheckDomain, 1, 0);
    grid->addWidget(triggered(this, cxCheckDomain, {lcbDomain}), 1, 1);
    grid->addWidget(cxCheckShift, 2, 0);
    grid->addWidget(triggered(this, cxCheckShift, {lcbShift}), 2, 1);
    grid->setColumnStretch(1, 1);

    // Ticking one kind of choice clears the others.
    connect(cxCheckEmp, &QCheckBox::clicked, this, [this] {
        cxCheckShift->setChecked(false);
        cxCheckDomain->setChecked(false);
    });
    // clicked fires only on user action, so SetEmpChecked and the other setters tick a box without
    // clearing the others.
    for (QCheckBox *box : {cxCheckDomain, cxCheckShift})
        connect(box, &QCheckBox::clicked, this, [this] { cxCheckEmp->setChecked(false); });
    connect(btnSelectEmp, &QPushButton::clicked, this, &TfrmEmDock::SelectEmployees);
}

TfrmEmDock::~TfrmEmDock() = default;

void TfrmEmDock::Translate()
{
    cxCheckEmp->setText(tr("เลือกเฉพาะพนักงาน"));
    cxCheckDomain->setText(tr("เลือกแผนก"));
    cxCheckShift->setText(tr("เลือกประเภทกะ"));
    btnSelectEmp->setText(tr("เลือกพนักงาน"));
}

void TfrmEmDock::FormCreate()
{
    TDMEmpTimeBillLookUp *lookup = GetEmpTimeBillLookup();
    lcbDomain->SetListSource(lookup->adsCompanyDomain, QStringLiteral("PK_DomainID"), {QStringLiteral("DomainName")});
    lcbShift->SetListSource(lookup->idsEmpShift, QStringLiteral("PK_EMPSHIFTID"), {QStringLiteral("SHIFTNAME")});
    // The picker is created once, here. SelectEmployees uses it, so FormCreate must run before any
    // pick.
    m_picker = kronivo::makeForm<TfrmSelectEmp>(this);
    m_picker->setWindowFlags(Qt::Dialog);
    SelectFirstLookupValue(lcbDomain);
    SelectFirstLookupValue(lcbShift);
}

bool TfrmEmDock::HasEmpList() const
{
    // A ticked box whose editor holds only blanks counts as no list.
    return cxCheckEmp->isChecked() && !edtEmp->toPlainText().trimmed().isEmpty();
}

QString TfrmEmDock::GetEmpText() const
{
    return edtEmp->toPlainText();
}

void TfrmEmDock::SetEmpText(const QString &text)
{
    edtEmp->setPlainText(text);
}

void TfrmEmDock::FillEmpCodeItem(TWHEREItem *item) const
{
    if (!item)
        return;
    SetCodeListItem(*item, edtEmp->toPlainText());
}

void TfrmEmDock::FillWHEREItems(TWHEREItems &items, const QString &codeItem, const QString &domainItem,
                                const QString &shiftItem) const
{
    // Each item is set only when its choice is active. Items for choices that are off are left as
    // they were.
    if (HasEmpList())
        FillEmpCodeItem(&items.ItemByName(codeItem));
    if (HasDomain())
        items.ItemByName(domainItem).SetActiveValue(GetDomainID());
    if (HasShift())
        items.ItemByName(shiftItem).SetActiveValue(GetShiftID());
}

bool TfrmEmDock::HasDomain() const
{
    return cxCheckDomain->isChecked();
}

QString TfrmEmDock::GetDomainText() const
{
    return lcbDomain->currentText();
}

int TfrmEmDock::GetDomainID() const
{
    // 0 when the list holds no value; the same holds for GetShiftID.
    return lcbDomain->HasValue() ? lcbDomain->Value().toInt() : 0;
}

void TfrmEmDock::SetDomainID(const QVariant &id)
{
    lcbDomain->SetValue(id);
}

bool TfrmEmDock::HasShift() const
{
    return cxCheckShift->isChecked();
}

int TfrmEmDock::GetShiftID() const
{
    return lcbShift->HasValue() ? lcbShift->Value().toInt() : 0;
}

void TfrmEmDock::SetShiftID(const QVariant &id)
{
    lcbShift->SetValue(id);
}

void TfrmEmDock::SetShiftChecked(bool checked)
{
    cxCheckShift->setChecked(checked);
}

void TfrmEmDock::SetEmpChecked(bool checked)
{
    cxCheckEmp->setChecked(checked);
}

void TfrmEmDock::SetDomainChecked(bool checked)
{
    cxCheckDomain->setChecked(checked);
}

void TfrmEmDock::SetEmpDataset(TVLMADODataset *employees)
{
    m_employees = employees;
    // The pick button shows only when there is a dataset of employees to pick from.
    btnSelectEmp->setVisible(m_employees != nullptr);
}

void TfrmEmDock::PreparePicker()
{
    // Settings kept on the panel are pushed to the picker before every load, so changes made
    // between openings take effect. A null shift lookup leaves the picker's own.
    m_picker->SetPayTypeID(m_payTypeId);
    m_picker->SetPayTypeEnabled(m_payTypeEnabled);
    if (m_shiftLookup)
        m_picker->SetShiftLookup(m_shiftLookup);
    m_picker->SetShiftType(m_shiftTypeId);
    m_picker->SetShiftEnabled(m_shiftEnabled);
    m_picker->Load(m_employees);
}

void TfrmEmDock::SelectEmployees()
{
    if (!m_employees)
        return;
    PreparePicker();
    // Cancelling leaves the typed codes unchanged, while accepting replaces them with the picked
    // codes.
    if (m_picker->exec() == QDialog::Accepted)
        SetEmpText(m_picker->GetSelectedCodes());
}
