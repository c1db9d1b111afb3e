/*
 * Lets the user pick a period, options and employees for a period reset, then runs that reset
 * against the engine. TVLMResetList holds the chosen employees and the period, and tells the
 * dialog whenever it changes so the dialog can rewrite its code box. The dialog re-checks
 * CanAccept on every input change, and TryAccept fills the list's period and employees before
 * accepting. ResetPeriod then takes that list and resets its employees one by one, each inside its
 * own transaction with the employee locked.
 */
#include "ledgerdesk/timecards/timebillreset.h"
#include "ledgerdesk/timecards/periodchoice.h"
#include "ledgerdesk/timecards/timebillempsearch.h"

#include "report/employees/employeecodes.h"
#include "timebill/stores/payschedulestore.h"
#include "ui/prompts/promptservice.h"
#include "ui/search/generalsearch.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace kronivo;
using namespace kronivo::engine;

// Linear search by id. The returned pointer points into the vector, so a later Add (push_back) or
// Clear can invalidate it.
const Employee *TVLMResetList::FindByEmpID(int empId) const
{
    for (const Employee &e : m_items)
        if (e.id == empId)
            return &e;
    return nullptr;
}

// A duplicate id is refused without notification, so Changed fires only on a real addition.
bool TVLMResetList::Add(const Employee &employee)
{
    if (FindByEmpID(employee.id))
        return false;
    m_items.push_back(employee);
    Changed();
    return true;
}

// Notifies even when the list was already empty.
void TVLMResetList::Clear()
{
    m_items.clear();
    Changed();
}

// With no handler set, changes pass silently.
void TVLMResetList::Changed()
{
    if (m_onChange)
        m_onChange();
}

// One TdmTimeBillResetData serves every employee. The loop stops at the first failure, and
// employees committed before it stay committed. Example: with three employees where the second
// fails its lock, the first is committed, *resetCount is 1 (0 if it was skipped), and *error ends
// with " (" plus the second employee's code and ")".
bool ResetPeriod(TdmBasicTimeBillMain &engine, const TVLMResetList &list, const TimeBillResetOptions &options, QString *error,
                 int *resetCount)
{
    TdmTimeBillResetData reset(engine);
    int done = 0;
    // Every early exit goes through here, so both outputs always describe the point the loop
    // reached.
    const auto failWith = [&](const QString &text) {
        if (error)
            *error = text;
        if (resetCount)
            *resetCount = done;
        return false;
    };
    for (int i = 0; i < list.Count(); ++i) {
        const Employee &employee = list.GetItem(i);
        TdmBasicTimeBillMain::Transaction tx(engine);
        if (!tx.isActive())
            return failWith(tx.errorString());
        bool skipped = false;
        // If the lock fails, ResetEmployee is never called. The reset's error text is then usually
        // empty, so the engine's error is used instead.
        if (!tx.lockEmployee(employee.id) || !reset.ResetEmployee(employee, list.GetPaySchedule(), options, &skipped))
            return failWith(QStringLiteral("%1 (%2)").arg(
                reset.ErrorString().isEmpty() ? engine.ErrorString() : reset.ErrorString(), employee.code));
        if (!tx.commit())
            return failWith(tx.errorString());
        // A skipped employee is still committed but not counted. Example: four employees with one
        // skipped gives 3.
        done += skipped ? 0 : 1;
    }
    if (resetCount)
        *resetCount = done;
    return true;
}

// The widgets are created bare and get their parents from the layouts below. By default, three
// options are checked and all employees are chosen.
TfrmTimeBillReset::TfrmTimeBillReset(TdmBasicTimeBillMain &engine, QWidget *parent)
    : TVLMBasicForm(parent)
    , spnYear(new QSpinBox)
    , cbType(new QComboBox)
    , cbPeriod(new QComboBox)
    , cbClearTimeBill(new QCheckBox)
    , cbClearLeave(new QCheckBox)
    , cbClearShiftRef(new QCheckBox)
    , cbClearLogFlag(new QCheckBox)
    , cbClearInOutFlag(new QCheckBox)
    , rbEmpCode(new QRadioButton)
    , rbAll(new QRadioButton)
    , mmEmpCode(new QPlainTextEdit)
    , btnSearch(new QPushButton)
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
    , m_engine(engine)
{
    auto *layout = new QVBoxLayout(this);
    auto *picker = new QGroupBox;
    picker->setObjectName(QStringLiteral("grpPeriod"));
    auto *pickerForm = new QFormLayout(picker);
    pickerForm->addRow(new QLabel, spnYear);
    pickerForm->addRow(new QLabel, cbType);
    pickerForm->addRow(new QLabel, cbPeriod);
    layout->addWidget(picker);
    auto *options = new QGroupBox;
    options->setObjectName(QStringLiteral("grpOptions"));
    auto *optionsLayout = new QVBoxLayout(options);
    // Toggling any option re-checks whether OK may be pressed.
    for (QCheckBox *box : {cbClearTimeBill, cbClearLeave, cbClearShiftRef, cbClearLogFlag, cbClearInOutFlag}) {
        optionsLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TfrmTimeBillReset::UpdateControls);
    }
    layout->addWidget(options);
    auto *employees = new QGroupBox;
    employees->setObjectName(QStringLiteral("grpEmployees"));
    auto *employeesLayout = new QVBoxLayout(employees);
    employeesLayout->addWidget(rbEmpCode);
    auto *codes = new QHBoxLayout;
    codes->addWidget(mmEmpCode, 1);
    codes->addWidget(btnSearch, 0, Qt::AlignTop);
    employeesLayout->addLayout(codes);
    employeesLayout->addWidget(rbAll);
    layout->addWidget(employees);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);

    mmEmpCode->setMaximumHeight(60);
    spnYear->setRange(1990, 2200);
    // The year defaults to the engine's clock rather than the machine's. The 1990–2200 range must
    // be set first, or setValue would clamp the year.
    spnYear->setValue(zu::toQDateTime(fromMs(engine.Now())).date().year());
    cbClearTimeBill->setChecked(true);
    cbClearShiftRef->setChecked(true);
    cbClearLogFlag->setChecked(true);
    rbAll->setChecked(true);
    FillTypes();
    // Rewrites the code box with the list's codes joined by ", ". That fires textChanged, which
    // also calls UpdateControls.
    m_list.SetOnChange([this] {
        QStringList codesText;
        for (int i = 0; i < m_list.Count(); ++i)
            codesText << m_list.GetItem(i).code;
        mmEmpCode->setPlainText(codesText.join(QStringLiteral(", ")));
        UpdateControls();
    });
    connect(spnYear, &QSpinBox::valueChanged, this, &TfrmTimeBillReset::FillPeriods);
    // Employees of the old type cannot stay in the list, so it is emptied before the periods are
    // refilled.
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] {
        m_list.Clear(); // the chosen employees belong to the old type
        FillPeriods();
    });
    connect(cbPeriod, &QComboBox::currentIndexChanged, this, &TfrmTimeBillReset::UpdateControls);
    connect(rbEmpCode, &QRadioButton::toggled, this, &TfrmTimeBillReset::UpdateControls);
    connect(mmEmpCode, &QPlainTextEdit::textChanged, this, &TfrmTimeBillReset::UpdateControls);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmTimeBillReset::Search);
    connect(btnOK, &QPushButton::clicked, this, &TfrmTimeBillReset::TryAccept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FillPeriods();
}

// The group boxes are found by the object names set in the constructor. Form rows 0–2 follow the
// addRow order: year, type, period.
void TfrmTimeBillReset::Translate()
{
    ledgerdesk::RetranslatePeriodBox(cbPeriod);
    setWindowTitle(tr("ล้างข้อมูล"));
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpPeriod"))) {
        box->setTitle(tr("งวดการจ่ายเงิน"));
        auto *form = qobject_cast<QFormLayout *>(box->layout());
        const QStringList labels = {tr("ปี"), tr("ประเภทงวด"), tr("งวดที่")};
        for (int i = 0; i < labels.size(); ++i)
            qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::LabelRole)->widget())->setText(labels[i]);
    }
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpOptions")))
        box->setTitle(tr("ตัวเลือก"));
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpEmployees")))
        box->setTitle(tr("พนักงาน"));
    cbClearTimeBill->setText(tr("ล้างข้อมูลเวลา เข้า - ออก"));
    cbClearLeave->setText(tr("ลบบันทึกการลาในงวด"));
    cbClearShiftRef->setText(tr("ลบตารางกะอ้างอิง"));
    cbClearLogFlag->setText(tr("Reset Flag เพื่อทำการประมวลผลข้อมูลดิบใหม่"));
    cbClearInOutFlag->setText(tr("ล้าง Flag เข้า - ออก ในตารางลงเวลา"));
    rbEmpCode->setText(tr("ล้างข้อมูล เฉพาะรหัสพนักงาน"));
    rbAll->setText(tr("ล้างข้อมูลพนักงานทั้งหมดในงวด"));
    btnSearch->setText(tr("ค้นหา"));
    btnOK->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
}

// Blocked so that clearing and refilling does not fire currentIndexChanged, which would clear the
// list and refill the periods once per item added.
void TfrmTimeBillReset::FillTypes()
{
    const QSignalBlocker block(cbType);
    cbType->clear();
    for (const auto &[id, name] : kronivo::LoadScheduleTypeNames(m_engine.Db()))
        cbType->addItem(name, id);
}

// Changing the periods can change ChosenScheduleId, so OK's state is checked again.
void TfrmTimeBillReset::FillPeriods()
{
    ledgerdesk::FillPeriodBox(cbPeriod, m_engine.Db(), ChosenTypeId(), spnYear->value());
    UpdateControls();
}

// setValue and setCurrentIndex refill the periods only when the value actually changes. The
// explicit FillPeriods covers the case where neither changed. An unknown type or period gives
// index -1, and an id of 0.
void TfrmTimeBillReset::ChoosePeriod(int year, int typeId, int scheduleId)
{
    spnYear->setValue(year);
    cbType->setCurrentIndex(cbType->findData(typeId));
    FillPeriods();
    cbPeriod->setCurrentIndex(cbPeriod->findData(scheduleId));
}

// No selection (index -1) gives 0.
int TfrmTimeBillReset::ChosenTypeId() const
{
    return cbType->currentIndex() < 0 ? 0 : cbType->currentData().toInt();
}

// 0 when nothing is chosen, which CanAccept rejects.
int TfrmTimeBillReset::ChosenScheduleId() const
{
    return cbPeriod->currentIndex() < 0 ? 0 : cbPeriod->currentData().toInt();
}

TimeBillResetOptions TfrmTimeBillReset::Options() const
{
    TimeBillResetOptions options;
    options.clearTimeBill = cbClearTimeBill->isChecked();
    options.deleteLeave = cbClearLeave->isChecked();
    options.deleteShiftRef = cbClearShiftRef->isChecked();
    options.resetProcessed = cbClearLogFlag->isChecked();
    options.clearInOutFlag = cbClearInOutFlag->isChecked();
    return options;
}

bool TfrmTimeBillReset::AllEmployees() const
{
    return rbAll->isChecked();
}

// Codes are only checked for presence here; they are matched against employees in TryAccept.
// Example: only "delete leave" checked, codes mode chosen and an empty box gives false.
bool TfrmTimeBillReset::CanAccept() const
{
    const TimeBillResetOptions o = Options();
    const bool anyOption = o.clearTimeBill || o.deleteLeave || o.deleteShiftRef || o.resetProcessed || o.clearInOutFlag;
    const bool employees = AllEmployees() || (rbEmpCode->isChecked() && !TypedCodes().isEmpty());
    return anyOption && employees && ChosenScheduleId() > 0;
}

void TfrmTimeBillReset::UpdateControls()
{
    mmEmpCode->setEnabled(rbEmpCode->isChecked());
    btnSearch->setEnabled(rbEmpCode->isChecked());
    btnOK->setEnabled(CanAccept());
}

// Read afresh on every call, so each search or accept sees the current employees.
bool TfrmTimeBillReset::EmployeesOfChosenType(std::vector<Employee> &employees)
{
    TdmTimeBillResetData data(m_engine);
    if (data.OpenEmployees(ChosenTypeId(), employees))
        return true;
    showError(data.ErrorString());
    return false;
}

// Matches exactly, case included, unlike TakeTypedCodes, which ignores case.
bool TfrmTimeBillReset::AddEmployeeCode(const QString &code)
{
    std::vector<Employee> employees;
    if (!EmployeesOfChosenType(employees))
        return false;
    for (const Employee &e : employees)
        if (e.code == code) {
            m_list.Add(e);
            return true;
        }
    return false;
}

QStringList TfrmTimeBillReset::TypedCodes() const
{
    return SplitCodeList(mmEmpCode->toPlainText(), false);
}

// Every code is resolved before the list is touched, so one unknown code leaves the list as it
// was. Example: "A1, zz" with no zz gives a warning naming zz, and focus returns to the box. On
// success, Clear and Add rewrite the box with the employees' stored codes, and a code typed twice
// appears once.
bool TfrmTimeBillReset::TakeTypedCodes(const std::vector<Employee> &employees)
{
    std::vector<Employee> typed;
    QStringList unknown;
    for (const QString &code : TypedCodes()) {
        const auto found = std::find_if(employees.begin(), employees.end(),
                                        [&code](const Employee &e) { return e.code.compare(code, Qt::CaseInsensitive) == 0; });
        if (found == employees.end())
            unknown << code;
        else
            typed.push_back(*found);
    }
    if (!unknown.isEmpty()) {
        showWarning(tr("ไม่พบพนักงานของประเภทงวดที่เลือก ตามรหัสต่อไปนี้") + u'\n' + unknown.join(QStringLiteral(", ")));
        mmEmpCode->setFocus();
        return false;
    }
    m_list.Clear();
    for (const Employee &e : typed)
        m_list.Add(e);
    return true;
}

// Picks found by the search that are not employees of the chosen type are ignored.
void TfrmTimeBillReset::Search()
{
    std::vector<Employee> employees;
    // What is typed stays chosen: the employees picked join it.
    if (!EmployeesOfChosenType(employees) || !TakeTypedCodes(employees))
        return;
    std::unique_ptr<TfrmGeneralSearch2> search(makeForm<TfrmGeneralSearch2>(this));
    for (int key : ledgerdesk::SearchEmployees(*search, m_engine.Db(), tr("ค้นหาพนักงาน"), true, ChosenTypeId()))
        for (const Employee &e : employees)
            if (e.id == key)
                m_list.Add(e);
}

// The order is: checks, employee read, code resolution (codes mode only), the summary question,
// the in/out-flag question, and then the period load. accept is reached only if the period is
// found. A period that is missing or fails to read shows the engine's error text.
void TfrmTimeBillReset::TryAccept()
{
    std::vector<Employee> employees;
    if (!CanAccept() || !EmployeesOfChosenType(employees) || (!AllEmployees() && !TakeTypedCodes(employees)))
        return;
    const TimeBillResetOptions o = Options();
    QStringList lines = {tr("โปรแกรมจะทำงานตามหัวข้อต่อไปนี้"), QString()};
    if (o.clearTimeBill)
        lines << tr("  - ลบข้อมูลการลงเวลาของพนักงาน");
    if (o.deleteLeave)
        lines << tr("  - ลบข้อมูลการลาของพนักงานในงวด");
    if (o.deleteShiftRef)
        lines << tr("  - ล้างตารางกะอ้างอิงของพนักงาน");
    if (o.resetProcessed)
        lines << tr("  - Reset Flag ของข้อมูลดิบ");
    lines << QString() << tr("คุณต้องการทำงานต่อหรือไม่?");
    if (!confirmYesNo(lines.join(u'\r')))
        return;
    // The in/out-flag option has no line in the summary above, so it gets a question of its own.
    if (o.clearInOutFlag
        && !confirmYesNo(tr("โปรแกรมจะต้องล้างสถานะการเข้า - ออก ของพนักงาน ") + QStringLiteral("\r") + QString(15, u' ')
                         + tr("คุณต้องการทำงานต่อหรือไม่ ?")))
        return;
    PayPeriod &period = m_list.GetPaySchedule();
    bool found = false;
    if (!m_engine.LoadPayPeriod(ChosenScheduleId(), period, &found) || !found) {
        showError(m_engine.ErrorString());
        return;
    }
    // In all-employees mode, whatever the box held is replaced by every employee of the chosen
    // type.
    if (AllEmployees()) {
        m_list.Clear();
        for (const Employee &e : employees)
            m_list.Add(e);
    }
    accept();
}
