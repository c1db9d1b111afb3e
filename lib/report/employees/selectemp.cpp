/*
 * Builds the employee picker: candidates on the left, the chosen list on the right, move buttons
 * between them, a search group to show all employees or one shift, and a locate group that steps
 * through candidates by code or first name. Buttons only trigger actions, and the actions do the
 * work. Load takes the employee dataset and fills the candidates under the pay type and shift set
 * before it. Search refills them under the one-shift option. Each fill leaves out codes already
 * chosen, and GetSelectedCodes reads the chosen list back as comma-terminated text.
 */
#include "report/employees/selectemp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/selectempdm.h"
#include "report/pickers/lookupcombo.h"
#include "ui/forms/triggerframe.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString fieldText(const TDataSet &row, const QString &name)
{
    // A column the dataset lacks yields an empty string, so an entry can be made from any employee
    // row.
    const TField *field = row.findField(name);
    return field ? field->asString() : QString();
}

void setAllChecked(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// "เลือกทั้งหมด" and "ยกเลิกทั้งหมด" on the list's context menu.
void addCheckMenu(QListWidget *list)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built on each request and run with exec, so the stack object outlives the
    // choice.
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [list](const QPoint &at) {
        QMenu menu(list);
        menu.addAction(QCoreApplication::translate("TfrmSelectEmp", "เลือกทั้งหมด"), list, [list] { setAllChecked(list, true); });
        menu.addAction(QCoreApplication::translate("TfrmSelectEmp", "ยกเลิกทั้งหมด"), list, [list] { setAllChecked(list, false); });
        menu.exec(list->mapToGlobal(at));
    });
}

} // namespace

TEmp::TEmp(const TDataSet &row)
    : EmpCode(fieldText(row, QStringLiteral("EmpCode")))
    , FirstNameTH(fieldText(row, QStringLiteral("FirstNameTH")))
    , LastNameTH(fieldText(row, QStringLiteral("LastNameTH")))
{
    // Example: code E01 with names A and B shows as "E01    A    B".
    setText(DisplayText(EmpCode, FirstNameTH, LastNameTH));
    setFlags(flags() | Qt::ItemIsUserCheckable);
    setCheckState(Qt::Unchecked);
}

QString TEmp::DisplayText(const QString &code, const QString &first, const QString &last)
{
    return code + QStringLiteral("    ") + first + QStringLiteral("    ") + last;
}

TfrmSelectEmp::TfrmSelectEmp(QWidget *parent)
    : TVLMBasicForm(parent)
    , m_lists(new TDMSelectEmp(this))
    , grpCandidates(new QGroupBox(this))
    , grpChosen(new QGroupBox(this))
    , grpSearch(new QGroupBox(this))
    , grpLocate(new QGroupBox(this))
    , chkSelectEmp(new QListWidget(grpCandidates))
    , chkUseSelect(new QListWidget(grpChosen))
    , rdoAll(new QRadioButton(grpSearch))
    , rdoOneShift(new QRadioButton(grpSearch))
    , rdoECode(new QRadioButton(grpLocate))
    , rdoDataEmp(new QRadioButton(grpLocate))
    , lcbShiftType(new LookupCombo)
    , txtCode(new QLineEdit(grpLocate))
    , txtDetail(new QLineEdit(grpLocate))
    , btnSearch(new QPushButton(grpSearch))
    , btnFocusEmpCode(new QPushButton(grpLocate))
    , btnFocusEmpName(new QPushButton(grpLocate))
    , btnOk(new QPushButton(this))
    , btnCancel(new QPushButton(this))
    , btnIn(new QPushButton(this))
    , btnOut(new QPushButton(this))
    , btnClear(new QPushButton(this))
    , actCheckIn(new QAction(this))
    , actCheckOut(new QAction(this))
    , actClearAll(new QAction(this))
    , actSearch(new QAction(this))
    , actOk(new QAction(this))
    , actCancel(new QAction(this))
    , m_centre(new QWidget(this))
{
    (new QVBoxLayout(grpCandidates))->addWidget(chkSelectEmp);
    (new QVBoxLayout(grpChosen))->addWidget(chkUseSelect);
    addCheckMenu(chkSelectEmp);
    addCheckMenu(chkUseSelect);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *button : {btnIn, btnOut, btnClear})
        moves->addWidget(button);
    moves->addStretch();
    auto *centre = new QHBoxLayout(m_centre);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(grpCandidates, 1);
    centre->addLayout(moves);
    centre->addWidget(grpChosen, 1);

    // The shift list is usable while "one shift" is chosen.
    auto *shiftFrame = new TVLMTriggerFrame(grpSearch);
    (new QHBoxLayout(shiftFrame))->addWidget(lcbShiftType);
    // lcbShiftType was made without a parent. Adding it to the frame's layout reparents it to the
    // frame, which then owns it.
    shiftFrame->layout()->setContentsMargins(0, 0, 0, 0);
    shiftFrame->SetTriggerControl(rdoOneShift);
    auto *search = new QGridLayout(grpSearch);
    search->addWidget(rdoAll, 0, 0);
    search->addWidget(rdoOneShift, 1, 0);
    search->addWidget(shiftFrame, 1, 1);
    search->addWidget(btnSearch, 1, 2);
    rdoAll->setChecked(true);

    auto *locate = new QGridLayout(grpLocate);
    locate->addWidget(rdoECode, 0, 0);
    locate->addWidget(txtCode, 0, 1);
    locate->addWidget(btnFocusEmpCode, 0, 2);
    locate->addWidget(rdoDataEmp, 1, 0);
    locate->addWidget(txtDetail, 1, 1);
    locate->addWidget(btnFocusEmpName, 1, 2);
    rdoECode->setChecked(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *options = new QHBoxLayout;
    options->addWidget(grpSearch, 1);
    options->addWidget(grpLocate, 1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_centre, 1);
    main->addLayout(options);
    main->addLayout(buttons);

    connect(actCheckIn, &QAction::triggered, this, [this] { MoveChecked(chkSelectEmp, chkUseSelect); });
    connect(actCheckOut, &QAction::triggered, this, [this] { MoveChecked(chkUseSelect, chkSelectEmp); });
    // Clearing all means checking every chosen entry and moving the checked ones back, so they are
    // appended to the candidates in their chosen order.
    connect(actClearAll, &QAction::triggered, this, [this] {
        setAllChecked(chkUseSelect, true);
        MoveChecked(chkUseSelect, chkSelectEmp);
    });
    connect(actSearch, &QAction::triggered, this, &TfrmSelectEmp::Search);
    connect(actOk, &QAction::triggered, this, &QDialog::accept);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(btnIn, &QPushButton::clicked, actCheckIn, &QAction::trigger);
    connect(btnOut, &QPushButton::clicked, actCheckOut, &QAction::trigger);
    connect(btnClear, &QPushButton::clicked, actClearAll, &QAction::trigger);
    connect(btnSearch, &QPushButton::clicked, actSearch, &QAction::trigger);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    // Closing the shift list's drop-down runs a search at once, so picking a shift refreshes the
    // candidates.
    connect(lcbShiftType, &LookupCombo::closedUp, actSearch, &QAction::trigger);
    connect(btnFocusEmpCode, &QPushButton::clicked, this, [this] { Locate(1); });
    connect(btnFocusEmpName, &QPushButton::clicked, this, [this] { Locate(2); });
    btnOk->setDefault(true);
    resize(760, 520);
    // The picker's own data module supplies the shift list until SetShiftLookup is called again.
    SetShiftLookup(m_lists->adsShiftTypeLP);
}

TfrmSelectEmp::~TfrmSelectEmp() = default;

void TfrmSelectEmp::Translate()
{
    setWindowTitle(tr("เลือกพนักงาน"));
    grpCandidates->setTitle(tr("กรุณาเลือกพนักงาน"));
    grpChosen->setTitle(tr("รายการพนักงานที่ใช้งาน"));
    grpSearch->setTitle(tr("เงื่อนไขการค้นหา"));
    grpLocate->setTitle(tr("เลื่อนไปยังตำแหน่ง"));
    rdoAll->setText(tr("แสดงพนักงานทั้งหมด"));
    rdoOneShift->setText(tr("แสดงประเภทพนักงาน"));
    rdoECode->setText(tr("รหัสพนักงาน"));
    rdoDataEmp->setText(tr("ข้อมูลพนักงาน"));
    actSearch->setText(tr("ค้นหา"));
    btnSearch->setText(actSearch->text());
    actOk->setText(tr("ตกลง"));
    btnOk->setText(actOk->text());
    actCancel->setText(tr("ยกเลิก"));
    btnCancel->setText(actCancel->text());
    btnIn->setText(QStringLiteral(">"));
    btnOut->setText(QStringLiteral("<"));
    btnClear->setText(QStringLiteral("<<"));
    btnClear->setToolTip(tr("ลบพนักงานที่เลือกทั้งหมด"));
    btnFocusEmpCode->setText(QStringLiteral("..."));
    btnFocusEmpName->setText(QStringLiteral("..."));
}

void TfrmSelectEmp::showEvent(QShowEvent *event)
{
    // Each showing restarts both locate searches from the top of the candidates.
    m_nextStart[1] = m_nextStart[2] = 0;
    TVLMBasicForm::showEvent(event);
}

void TfrmSelectEmp::SetShiftType(const QVariant &id)
{
    lcbShiftType->SetValue(id);
}

int TfrmSelectEmp::GetShiftType() const
{
    // An empty combo gives 0, which Search then binds as the shift value under the one-shift
    // option.
    return lcbShiftType->HasValue() ? lcbShiftType->Value().toInt() : 0;
}

void TfrmSelectEmp::SetShiftLookup(TDataSet *shifts)
{
    m_shifts = shifts;
    if (m_shifts && !m_shifts->active())
        m_shifts->open();
    lcbShiftType->SetListSource(m_shifts, QStringLiteral("PK_EMPSHIFTID"), {QStringLiteral("SHIFTNAME")});
}

bool TfrmSelectEmp::Load(TVLMADODataset *employees)
{
    m_employees = employees;
    if (!m_employees)
        return false;
    // Conditions left on the shared dataset by an earlier use are disabled before FillCandidates
    // arms its own.
    m_employees->WHEREItems().DisableAll(true);
    FillCandidates(true);
    return true;
}

void TfrmSelectEmp::FillCandidates(bool configured)
{
    TWHEREItems &items = m_employees->WHEREItems();
    TWHEREItem &payType = items.ItemByName(QStringLiteral("PayTypeID"));
    TWHEREItem &shift = items.ItemByName(QStringLiteral("ShiftID"));
    // When configured (from Load), the pay type and shift come from the setters called beforehand,
    // each with its own enabled flag. Otherwise (from Search), the earlier pay-type value and flag
    // are not reapplied, and the combo's shift is armed only while one shift is chosen.
    if (configured) {
        payType.SetValue(m_payTypeId);
        payType.SetEnabled(m_payTypeEnabled);
        shift.SetValue(lcbShiftType->Value());
        shift.SetEnabled(m_shiftEnabled);
    } else {
        items.DisableAll(true);
        if (rdoOneShift->isChecked())
            shift.SetActiveValue(GetShiftType());
    }
    // Codes are upper-cased on both sides of the skip test, so a chosen e01 hides E01 from the
    // candidates.
    QSet<QString> chosen;
    for (int i = 0; i < chkUseSelect->count(); ++i)
        chosen.insert(static_cast<TEmp *>(chkUseSelect->item(i))->EmpCode.toUpper());
    FillEmployeeList(chkSelectEmp, m_employees, chosen);
}

void FillEmployeeList(QListWidget *list, TVLMADODataset *employees, const QSet<QString> &skipCodes)
{
    // takeItem removes an entry without deleting it, so each taken entry is deleted here.
    while (list->count() > 0)
        delete list->takeItem(0);
    // Closing and reopening re-runs the query with the conditions just set.
    employees->close();
    employees->open();
    for (employees->first(); !employees->eof(); employees->next()) {
        // TEmp reads the dataset's current row, so it has to be made before next() moves on.
        auto *entry = new TEmp(*employees);
        if (skipCodes.contains(entry->EmpCode.toUpper()))
            delete entry;
        else
            list->addItem(entry);
    }
}

void TfrmSelectEmp::Search()
{
    if (!m_employees) {
        kronivo::showError(QStringLiteral("MainDataset not found"));
        return;
    }
    // The shift is kept and put back so the combo shows the same choice after the refill.
    const QVariant shift = lcbShiftType->Value();
    FillCandidates(false);
    lcbShiftType->SetValue(shift);
}

void TfrmSelectEmp::MoveChecked(QListWidget *source, QListWidget *target)
{
    // Taken from the last to the first, so the indices stay right; added
    // in the order they were listed.
    std::vector<QListWidgetItem *> moved;
    for (int i = source->count() - 1; i >= 0; --i) {
        if (source->item(i)->checkState() == Qt::Checked)
            moved.push_back(source->takeItem(i));
    }
    // Example: source A, B (checked), C (checked) gives moved = [C, B], so B and then C are
    // appended. Each is unchecked on arrival, so a later move from the target does not send it
    // straight back.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        (*it)->setCheckState(Qt::Unchecked);
        target->addItem(*it);
    }
}

int TfrmSelectEmp::FindCandidate(const QString &text, int start, int kind) const
{
    // A negative start begins at 0, and a start past the end finds nothing.
    for (int i = std::max(0, start); i < chkSelectEmp->count(); ++i) {
        const auto *entry = static_cast<const TEmp *>(chkSelectEmp->item(i));
        // Example: text "e0" matches code "E01". Empty text matches the first entry from start.
        if (kind == 1 && entry->EmpCode.toUpper().startsWith(text.toUpper()))
            return i;
        if (kind == 2 && entry->FirstNameTH.startsWith(text))
            return i;
    }
    return -1;
}

void TfrmSelectEmp::Locate(int kind)
{
    const QString text = kind == 1 ? txtCode->text() : txtDetail->text();
    const int found = FindCandidate(text, m_nextStart[kind], kind);
    if (found < 0) {
        kronivo::showWarning(tr("ไม่พบข้อมูล"));
        // Resetting to 0 makes the next press search from the top, which wraps around after the
        // last match.
        m_nextStart[kind] = 0;
        return;
    }
    chkSelectEmp->setCurrentRow(found);
    // Pressing again with the same text resumes after this match, stepping through every match in
    // turn.
    m_nextStart[kind] = found + 1;
}

QString TfrmSelectEmp::GetSelectedCodes() const
{
    QString codes;
    // Example: chosen E01 and E02 give "E01,E02,". The code-list readers drop the empty last part.
    for (int i = 0; i < chkUseSelect->count(); ++i)
        codes += static_cast<const TEmp *>(chkUseSelect->item(i))->EmpCode + u',';
    return codes;
}
