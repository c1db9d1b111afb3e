/*
 * Provides the employee condition for the time-log export and its code picker. In TfrmWIEmp, a
 * pair of radio buttons chooses what BuildWHEREItem writes: department and shift conditions, or an
 * EMPCode list taken from the text box. Focusing or clicking a control switches the radio button
 * to match. FormCreate binds the combos to global lookup modules, creates the TfrmWIEmpSelect
 * picker, and gives it TdmLookupEmp's idsEmp. SelectEmployees loads that dataset into the picker,
 * runs it modally, and on OK replaces the text with the checked codes. The picker narrows its list
 * through the dataset's ShiftID condition.
 */
#include "report/employees/wiemp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/filtering/whereitems.h"
#include "report/employees/employeecodes.h"
#include "report/employees/selectemp.h"
#include "report/employees/selectempdm.h"
#include "report/pickers/lookupcombo.h"
#include "ui/forms/globalstorage.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

// -- TfrmWIEmpSelect --------------------------------------------------------------

TfrmWIEmpSelect::TfrmWIEmpSelect(QWidget *parent)
    : TVLMBasicForm(parent)
    , m_lists(new TDMWIEmpSelect(this))
    , chkSelectEmp(new QListWidget(this))
    , rdoAll(new QRadioButton(this))
    , rdoOneShift(new QRadioButton(this))
    , lcbShiftType(new LookupCombo(this))
    , btnSearch(new QPushButton(this))
    , btnOk(new QPushButton(this))
    , btnCancel(new QPushButton(this))
{
    // The combo's key is PK_EMPSHIFTID and it shows ShiftName. Its list is already open from
    // TDMWIEmpSelect's constructor.
    lcbShiftType->SetListSource(m_lists->adsShiftTypeLP, QStringLiteral("PK_EMPSHIFTID"), {QStringLiteral("ShiftName")});
    rdoAll->setChecked(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(chkSelectEmp, 0, 0, 1, 4);
    grid->addWidget(rdoAll, 1, 0);
    grid->addWidget(rdoOneShift, 2, 0);
    grid->addWidget(lcbShiftType, 2, 1);
    grid->addWidget(btnSearch, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmWIEmpSelect::Search);
    // Closing the combo's drop-down also runs Search, so picking a shift refreshes the list
    // without pressing the button.
    connect(lcbShiftType, &LookupCombo::closedUp, this, &TfrmWIEmpSelect::Search);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 480);
}

TfrmWIEmpSelect::~TfrmWIEmpSelect() = default;

void TfrmWIEmpSelect::Translate()
{
    setWindowTitle(tr("เงื่อนไขการค้นหา"));
    rdoAll->setText(tr("แสดงพนักงานทั้งหมด"));
    rdoOneShift->setText(tr("แสดงประเภทพนักงาน"));
    btnSearch->setText(tr("ค้นหา"));
    btnOk->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
}

// Keeps the dataset for later Search calls. A null dataset returns false, and SelectEmployees then
// does not open the dialog.
bool TfrmWIEmpSelect::Load(TVLMADODataset *employees)
{
    m_employees = employees;
    if (!m_employees)
        return false;
    // Conditions left by an earlier Search on the same dataset are reset before the list is
    // filled.
    m_employees->WHEREItems().DisableAll(true);
    FillEmployeeList(chkSelectEmp, m_employees);
    return true;
}

void TfrmWIEmpSelect::Search()
{
    if (!m_employees)
        return;
    m_employees->WHEREItems().DisableAll(true);
    // With "one shift" chosen but no shift in the combo, ShiftID is set to 0 rather than left
    // empty. rdoAll leaves every condition off.
    if (rdoOneShift->isChecked())
        m_employees->WHEREItems()
            .ItemByName(QStringLiteral("ShiftID"))
            .SetActiveValue(lcbShiftType->HasValue() ? lcbShiftType->Value() : QVariant(0));
    FillEmployeeList(chkSelectEmp, m_employees);
}

// Every list item is cast to TEmp, so FillEmployeeList must fill the list with TEmp items.
// Checking codes A1 and B2 gives "A1,B2,". Checking none gives an empty string.
QString TfrmWIEmpSelect::GetSelectedCodes() const
{
    QString codes;
    for (int i = 0; i < chkSelectEmp->count(); ++i) {
        if (chkSelectEmp->item(i)->checkState() == Qt::Checked)
            codes += static_cast<const TEmp *>(chkSelectEmp->item(i))->EmpCode + u',';
    }
    return codes;
}

// -- TfrmWIEmp -------------------------------------------------------------------------

TfrmWIEmp::TfrmWIEmp(QWidget *parent)
    : TVLMWHEREItemForm(parent)
    , radFilterByProperties(new QRadioButton(this))
    , radFilterByID(new QRadioButton(this))
    , cxCheckDomain(new QCheckBox(this))
    , cxCheckShift(new QCheckBox(this))
    , lcbDomain(new LookupCombo(this))
    , lcbShift(new LookupCombo(this))
    , edtEmp(new QPlainTextEdit(this))
    , btnSelectEmp(new QPushButton(this))
    , m_lookupEmp(new TdmLookupEmp(this))
{
    edtEmp->setMaximumHeight(48);
    radFilterByProperties->setChecked(true);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(radFilterByProperties, 0, 0, 1, 3);
    grid->addWidget(cxCheckDomain, 1, 1);
    grid->addWidget(lcbDomain, 1, 2);
    grid->addWidget(cxCheckShift, 2, 1);
    grid->addWidget(lcbShift, 2, 2);
    grid->addWidget(radFilterByID, 3, 0, 1, 3);
    grid->addWidget(edtEmp, 4, 1, 1, 2);
    grid->addWidget(btnSelectEmp, 5, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(2, 1);

    // Using a property condition chooses conditions by properties; the
    // code list (or its button) chooses conditions by codes.
    for (QCheckBox *box : {cxCheckDomain, cxCheckShift}) {
        // Ticking a property box means the properties are meant, so that mode is selected.
        connect(box, &QCheckBox::clicked, this, [this] {
            radFilterByProperties->setChecked(true);
            radFilterByID->setChecked(false);
        });
    }
    // eventFilter watches these three controls and switches the mode when one of them is entered.
    for (QWidget *control : {static_cast<QWidget *>(lcbDomain), static_cast<QWidget *>(lcbShift), static_cast<QWidget *>(edtEmp)})
        control->installEventFilter(this);
    // Code mode is chosen before the picker opens, so the codes it writes are the ones
    // BuildWHEREItem uses.
    connect(btnSelectEmp, &QPushButton::clicked, this, [this] {
        radFilterByID->setChecked(true);
        SelectEmployees();
    });
}

TfrmWIEmp::~TfrmWIEmp() = default;

void TfrmWIEmp::Translate()
{
    setWindowTitle(tr("พนักงาน"));
    radFilterByProperties->setText(tr("เลือกพนักงานตามเงื่อนไข"));
    radFilterByID->setText(tr("เลือกรหัสพนักงานตามรหัส"));
    cxCheckDomain->setText(tr("เลือกแผนก"));
    cxCheckShift->setText(tr("เลือกประเภทกะ"));
    btnSelectEmp->setText(tr("เลือกพนักงาน"));
}

void TfrmWIEmp::FormCreate()
{
    lcbDomain->SetListSource(GetGlobalModule<TdmLookupDomain>()->idsDomain, QStringLiteral("PK_DomainID"),
                             {QStringLiteral("DomainName")});
    lcbShift->SetListSource(GetGlobalModule<TdmLookupShift>()->idsShift, QStringLiteral("PK_EMPSHIFTID"),
                            {QStringLiteral("SHIFTNAME")});
    SelectFirstLookupValue(lcbDomain);
    SelectFirstLookupValue(lcbShift);
    // There is one picker per form, owned by this form. The Qt::Dialog flag gives it its own
    // window for exec.
    m_picker = kronivo::makeForm<TfrmWIEmpSelect>(this);
    m_picker->setWindowFlags(Qt::Dialog);
    // This must follow the picker's creation, because SelectEmployees needs both the picker and
    // the dataset.
    SetEmpDataset(m_lookupEmp->idsEmp);
}

bool TfrmWIEmp::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the code box selects code mode, and entering either combo selects property mode.
    // The event always goes on to the base filter, whose result is returned.
    const bool entered = event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress;
    if (entered && watched == edtEmp)
        radFilterByID->setChecked(true);
    else if (entered)
        radFilterByProperties->setChecked(true);
    return TVLMWHEREItemForm::eventFilter(watched, event);
}

void TfrmWIEmp::SetEmpDataset(TVLMADODataset *employees)
{
    m_employees = employees;
    // SelectEmployees does nothing without a dataset, so the button is hidden then.
    btnSelectEmp->setVisible(m_employees != nullptr);
}

void TfrmWIEmp::SelectEmployees()
{
    if (!m_employees || !m_picker->Load(m_employees))
        return;
    if (m_picker->exec() == QDialog::Accepted)
        edtEmp->setPlainText(m_picker->GetSelectedCodes());
}

void TfrmWIEmp::BuildWHEREItem(TWHEREItem &item)
{
    // The sub-items are rebuilt from scratch on each call. In property mode with neither box
    // ticked, no condition is added.
    item.Items().Clear();
    if (radFilterByProperties->isChecked()) {
        if (cxCheckDomain->isChecked())
            item.Items().AddItem(QStringLiteral("DomainID"), lcbDomain->Value());
        if (cxCheckShift->isChecked())
            item.Items().AddItem(QStringLiteral("ShiftID"), lcbShift->Value());
    } else {
        // Code mode adds one EMPCode item with the ctIn comparison, filled from the text by
        // SetCodeListItem.
        SetCodeListItem(item.Items().AddItem(QStringLiteral("EMPCode"), QVariant(), ctIn), edtEmp->toPlainText());
    }
}
