/*
 * Implements a leave list for one employee and date range, and the leave entry form that serves
 * both as the list's docked panel and as a modal dialog. The entry form writes a TVLMLeaveTime
 * into its controls with SetLeave and builds one back with Leave, starting from the record it was
 * given. The list reads the leaves and their rows as read in parallel, fills a standard item
 * model, and shows the current row in the panel. m_shown, compared with the panel through
 * differsInEntry, tells whether an edit is pending. Saves and deletes go through the session's
 * SaveLeave, and Store's result decides whether the list reloads and reselects, or drops the edit
 * and shows the stored data locked.
 */
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timecardrules.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/rows/changedmeanwhile.h"
#include "timeobject/stores/leavestore.h"
#include "ui/forms/datebox.h"
#include "ui/forms/timebox.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QDateTime>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <optional>

using namespace kronivo;

namespace {
// The grid's columns of a part-day record's times.
constexpr int kLeaveBeginColumn = 3;
// Columns 3 and 4 follow the header order set in Translate: the begin time, then the end time.
constexpr int kLeaveEndColumn = 4;

// A TDateTime time is a fraction of a day, so times are rounded to whole minutes and stray
// milliseconds never count as a change; 0.5 of a day gives 43,200,000 / 60,000 = 720.
long long minuteOf(TDateTime time)
{
    return std::llround(time * zu::kMsPerDay / 60000.0);
}
QDate qdate(TDateTime value)
{
    return zu::toQDateTime(value).date();
}

// The date's midnight, with datePart dropping any fraction a time zone conversion might leave.
TDateTime fromQDate(const QDate &date)
{
    return zu::datePart(zu::fromQDateTime(date.startOfDay()));
}

// Milliseconds since midnight over milliseconds per day; 12:00 gives 43,200,000 / 86,400,000 =
// 0.5.
TDateTime fromQTime(const QTime &time)
{
    return double(time.msecsSinceStartOfDay()) / double(zu::kMsPerDay);
}

// Whether the record as edited differs from the record as stored in what
// the entry shows.
bool differsInEntry(const TVLMLeaveTime &edited, const TVLMLeaveTime &stored)
{
    // Only the fields the entry shows are compared: EmpID, LeaveCode and the amounts are ignored,
    // dates are compared by their day, and times only for a part-day record and only to the
    // minute.
    return edited.SpecialFlag != stored.SpecialFlag || edited.LeaveTypeID != stored.LeaveTypeID
           || zu::datePart(edited.LeaveDate) != zu::datePart(stored.LeaveDate) || edited.LeavePeriodType != stored.LeavePeriodType
           || edited.LeaveCalcType != stored.LeaveCalcType || edited.LeaveDesc != stored.LeaveDesc
           || (edited.LeavePeriodType == lpTimeRange
               && (minuteOf(edited.LeaveBeginTime) != minuteOf(stored.LeaveBeginTime)
                   || minuteOf(edited.LeaveEndTime) != minuteOf(stored.LeaveEndTime)));
}

QTime leaveTimeOfDay(TDateTime value)
{
    // The modulo folds a whole day or more back into the day, so 1.25 gives 108,000,000 %
    // 86,400,000 = 21,600,000 ms, which is 06:00.
    return QTime::fromMSecsSinceStartOfDay(int(std::lround(value * zu::kMsPerDay)) % zu::kMsPerDay);
}

// A part-day record's times are typed into the grid as into any time box.
class LeaveTimeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the two time columns get a TimeBox; whether a cell can be edited at all is set per
        // cell in Fill.
        if (index.column() == kLeaveBeginColumn || index.column() == kLeaveEndColumn)
            return new TimeBox(parent);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
};
} // namespace

TfrmTimeBillLeaveDetail::TfrmTimeBillLeaveDetail(QWidget *parent)
    : TVLMBasicForm(parent)
    , rbNormal(new QRadioButton)
    , rbOperate(new QRadioButton)
    , cbLeaveType(new QComboBox)
    , edtLeaveDate(new kronivo::DateBox)
    , cbPeriodType(new QComboBox)
    , edtBegin(new TimeBox)
    , edtEnd(new TimeBox)
    , cbCalcType(new QComboBox)
    , edtDesc(new QLineEdit)
    , btnSave(new QPushButton)
    , btnCancel(new QPushButton)
    , m_kinds(new QButtonGroup(this))
{
    // Stacked top to bottom: the kind group, the type and date group, the period and calculation
    // group, the description, then the buttons.
    auto *layout = new QVBoxLayout(this);
    auto *kinds = new QGroupBox;
    kinds->setObjectName(QStringLiteral("grpKind"));
    auto *kindRow = new QHBoxLayout(kinds);
    kindRow->addWidget(rbNormal);
    kindRow->addWidget(rbOperate);
    kindRow->addStretch();
    // The button ids are the SpecialFlag values, so checkedId() goes straight into Leave() and
    // KindChosen.
    m_kinds->addButton(rbNormal, ltLeave);
    m_kinds->addButton(rbOperate, ltFieldWork);
    layout->addWidget(kinds);

    auto *which = new QGroupBox;
    which->setObjectName(QStringLiteral("grpWhich"));
    auto *whichForm = new QFormLayout(which);
    // Six labels, given their texts by Translate in the row order used below.
    for (int i = 0; i < kLabelCount; ++i)
        m_labels[i] = new QLabel;
    whichForm->addRow(m_labels[0], cbLeaveType);
    whichForm->addRow(m_labels[1], edtLeaveDate);
    layout->addWidget(which);

    auto *data = new QGroupBox;
    data->setObjectName(QStringLiteral("grpData"));
    auto *dataForm = new QFormLayout(data);
    auto *times = new QHBoxLayout;
    times->addWidget(edtBegin);
    times->addWidget(new QLabel(QStringLiteral("-")));
    times->addWidget(edtEnd);
    times->addStretch();
    dataForm->addRow(m_labels[2], cbPeriodType);
    dataForm->addRow(m_labels[3], times);
    dataForm->addRow(m_labels[4], cbCalcType);
    layout->addWidget(data);
    auto *descForm = new QFormLayout;
    descForm->addRow(m_labels[5], edtDesc);
    layout->addLayout(descForm);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Each item's data is the stored value (period type 0 to 3, calc type 0 to 2), which SetLeave
    // finds with findData; the texts come later from Translate.
    for (int i = 0; i < 4; ++i)
        cbPeriodType->addItem(QString(), i);
    for (int i = 0; i < 3; ++i)
        cbCalcType->addItem(QString(), i);
    connect(m_kinds, &QButtonGroup::idClicked, this, &TfrmTimeBillLeaveDetail::KindChosen);
    // Whatever box changes, typed, chosen or stepped, the controls follow.
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmTimeBillLeaveDetail::UpdateControls);
    // Every combo box is connected above, including the type box that KindChosen clears and
    // refills.
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{edtBegin, edtEnd, edtDesc})
        connect(box, &QLineEdit::textChanged, this, &TfrmTimeBillLeaveDetail::UpdateControls);
    connect(edtLeaveDate, &kronivo::DateBox::dateChanged, this, &TfrmTimeBillLeaveDetail::UpdateControls);
    connect(m_kinds, &QButtonGroup::idToggled, this, &TfrmTimeBillLeaveDetail::UpdateControls);
    // Only a date entered by the operator is checked against the period; any date change refreshes
    // the controls.
    connect(edtLeaveDate, &kronivo::DateBox::dateEntered, this, &TfrmTimeBillLeaveDetail::DateChanged);
    connect(btnSave, &QPushButton::clicked, this, &TfrmTimeBillLeaveDetail::TrySave);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Checking the normal kind at the start means checkedId() is a kind from then on.
    rbNormal->setChecked(true);
}

void TfrmTimeBillLeaveDetail::Translate()
{
    setWindowTitle(tr("ข้อมูลการลา"));
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpKind")))
        box->setTitle(tr("ประเภทการลา"));
    rbNormal->setText(tr("ลาทั่วไป"));
    rbOperate->setText(tr("ลาปฏิบัติงาน"));
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpWhich")))
        box->setTitle(tr("ระบุการลา"));
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpData")))
        box->setTitle(tr("ข้อมูลการลา"));
    // The order matches m_labels: 0 type, 1 date, 2 period, 3 time, 4 calculation, 5 description.
    const QStringList labels = {tr("รหัสการลา"), tr("วันที่ลา"), tr("ช่วงเวลา"), tr("เวลา"), tr("การสรุปเวลา"), tr("หมายเหตุ")};
    for (int i = 0; i < kLabelCount; ++i)
        m_labels[i]->setText(labels[i]);
    // Item i carries data i, so setting texts by index labels period types 0 to 3 and calc types 0
    // to 2.
    const QStringList periods = {tr("เต็มวัน"), tr("ไม่เต็มวัน"), tr("ครึ่งวันเช้า"), tr("ครึ่งวันบ่าย")};
    for (int i = 0; i < periods.size(); ++i)
        cbPeriodType->setItemText(i, periods[i]);
    const QStringList calcs = {tr("สรุปรวมกับเวลาลางาน"), tr("สรุปรวมกับเวลาปฏิบัติงาน"), tr("สรุปรวมกับเวลาทำงาน")};
    for (int i = 0; i < calcs.size(); ++i)
        cbCalcType->setItemText(i, calcs[i]);
    btnSave->setText(tr("จัดเก็บ"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmTimeBillLeaveDetail::SetLookupModule(const ledgerdesk::TdmTimeBillLookup *lookup)
{
    // A null module, or the one already set, is ignored, so repeat calls do not refill the type
    // list.
    if (!lookup || lookup == m_lookup)
        return;
    m_lookup = lookup;
    // Fills the type box for the kind checked, or for ordinary leave when none is checked.
    KindChosen(m_kinds->checkedId() < 0 ? ltLeave : m_kinds->checkedId());
}

void TfrmTimeBillLeaveDetail::SetDialogMode(bool on)
{
    m_dialogMode = on;
    btnSave->setVisible(on);
    btnCancel->setVisible(on);
}

void TfrmTimeBillLeaveDetail::SetLeave(const TVLMLeaveTime &leave, bool lockKind)
{
    m_leave = leave;
    (leave.SpecialFlag == ltFieldWork ? rbOperate : rbNormal)->setChecked(true);
    // Saved first because KindChosen resets the calc box to the kind's default; the stored value
    // is put back just after.
    const int calcType = leave.LeaveCalcType;
    KindChosen(leave.SpecialFlag == ltFieldWork ? ltFieldWork : ltLeave);
    cbCalcType->setCurrentIndex(cbCalcType->findData(calcType));
    // Set after KindChosen has filled the box with this kind's types; a type not among them leaves
    // the box empty, which IsValid refuses.
    cbLeaveType->setCurrentIndex(cbLeaveType->findData(leave.LeaveTypeID));
    // A new record starts on the period's last day; with neither (an empty
    // list shown in the docked panel) the box stays empty, not day zero.
    const TDateTime shownDate = leave.LeaveDate > 0 ? leave.LeaveDate : m_periodEnd;
    edtLeaveDate->setDate(shownDate > 0 ? qdate(shownDate) : QDate());
    cbPeriodType->setCurrentIndex(cbPeriodType->findData(leave.LeavePeriodType));
    // A record without its time range (a whole day, or a new part day)
    // shows empty time boxes to type into.
    const bool hasRange = leave.LeavePeriodType == lpTimeRange && (leave.LeaveBeginTime != 0 || leave.LeaveEndTime != 0);
    edtBegin->setTime(hasRange ? leaveTimeOfDay(leave.LeaveBeginTime) : QTime());
    edtEnd->setTime(hasRange ? leaveTimeOfDay(leave.LeaveEndTime) : QTime());
    edtDesc->setText(leave.LeaveDesc);
    // Locked when the kind must follow a day's status given in the time card.
    rbNormal->setEnabled(!lockKind);
    rbOperate->setEnabled(!lockKind);
    UpdateControls();
}

void TfrmTimeBillLeaveDetail::KindChosen(int kind)
{
    // The chosen type is kept if the new kind also lists it; otherwise the first type is chosen,
    // or none when the list is empty.
    const int current = cbLeaveType->currentData().toInt();
    cbLeaveType->clear();
    if (m_lookup)
        for (const auto &[id, name] : m_lookup->TypesOfKind(kind))
            cbLeaveType->addItem(name, id);
    const int keep = cbLeaveType->findData(current);
    cbLeaveType->setCurrentIndex(keep >= 0 ? keep : cbLeaveType->count() > 0 ? 0 : -1);
    // Changing the kind resets the calculation to that kind's default: lcFieldWork for field work,
    // lcLeave otherwise.
    cbCalcType->setCurrentIndex(cbCalcType->findData(kind == ltFieldWork ? lcFieldWork : lcLeave));
    UpdateControls();
}

void TfrmTimeBillLeaveDetail::DateChanged()
{
    // The docked panel turns this check off, so any date passes there.
    if (!m_checkPeriod)
        return;
    const TDateTime date = fromQDate(edtLeaveDate->date());
    // The bounds are day values, so a date equal to the first or last day of the period passes.
    if (date < m_periodBegin || date > m_periodEnd) {
        // Set back before the message, so that the box it takes the focus
        // from finds a date of the period and says nothing more.
        edtLeaveDate->setDate(qdate(m_periodBegin));
        showWarning(tr("กรุณาเลือกวันที่ ที่อยู่ในงวด"));
    }
}

void TfrmTimeBillLeaveDetail::UpdateControls()
{
    const bool range = cbPeriodType->currentData().toInt() == lpTimeRange;
    edtBegin->setEnabled(range);
    edtEnd->setEnabled(range);
    // Only field work lets the operator choose how its time is summed; ordinary leave keeps
    // lcLeave.
    cbCalcType->setEnabled(m_kinds->checkedId() == ltFieldWork);
    btnSave->setEnabled(IsValid());
    // The list window listens to this to refresh its save and cancel actions.
    emit changed();
}

TVLMLeaveTime TfrmTimeBillLeaveDetail::Leave() const
{
    // Starting from the record given to SetLeave carries the fields not shown (keys, EmpID,
    // amounts) into the result.
    TVLMLeaveTime leave = m_leave;
    leave.SpecialFlag = m_kinds->checkedId();
    leave.LeaveTypeID = cbLeaveType->currentData().toInt();
    leave.LeaveCode = m_lookup ? m_lookup->CodeOf(leave.LeaveTypeID) : QString();
    leave.LeaveDate = fromQDate(edtLeaveDate->date());
    leave.LeavePeriodType = cbPeriodType->currentData().toInt();
    // An empty box gives 0, which SetLeave reads back as a part day with no range.
    leave.LeaveBeginTime = edtBegin->time().isValid() ? fromQTime(edtBegin->time()) : 0;
    leave.LeaveEndTime = edtEnd->time().isValid() ? fromQTime(edtEnd->time()) : 0;
    leave.LeaveCalcType = cbCalcType->currentData().toInt();
    leave.LeaveDesc = edtDesc->text();
    return leave;
}

bool TfrmTimeBillLeaveDetail::IsValid() const
{
    // An empty type text means no type is chosen, for example when the lookup has none of this
    // kind.
    if (m_kinds->checkedId() < 0 || !edtLeaveDate->date().isValid() || cbLeaveType->currentText().isEmpty())
        return false;
    if (cbPeriodType->currentData().toInt() == lpTimeRange)
        return edtBegin->time().isValid() && edtEnd->time().isValid() && edtBegin->time() < edtEnd->time();
    return true;
}

void TfrmTimeBillLeaveDetail::TrySave()
{
    // The period check runs here too, since a date changed without entering it has not been
    // checked.
    DateChanged();
    // With no onSave the dialog just accepts; an onSave that returns false keeps it open with what
    // was typed.
    if (IsValid() && (!onSave || onSave()))
        accept();
}

TfrmTimeBillLeave::TfrmTimeBillLeave(ledgerdesk::TimeCardSession &session, QWidget *parent)
    : TVLMForm(parent)
    , grdLeave(new QTableView)
    , mdlLeave(new QStandardItemModel(this))
    , lblFooter(new QLabel)
    , m_session(session)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical);
    layout->addWidget(split, 1);
    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    grdLeave->setModel(mdlLeave);
    grdLeave->setItemDelegate(new LeaveTimeDelegate(grdLeave));
    grpLeave = new ledgerdesk::GroupBar(grdLeave, this);
    listLayout->addWidget(grpLeave->pnBar);
    listLayout->addWidget(grdLeave, 1);
    listLayout->addWidget(grpLeave->tvGrouped, 1);
    listLayout->addWidget(lblFooter);
    lblFooter->setContentsMargins(4, 2, 4, 2);
    split->addWidget(list);
    // The current record's entry panel, docked under the list (scrolled
    // when the tab is low, so that the list keeps its rows).
    frmEntry = makeForm<TfrmTimeBillLeaveDetail>();
    frmEntry->SetDialogMode(false);
    frmEntry->SetCheckPeriod(false);
    frmEntry->SetLookupModule(&m_lookup);
    auto *panel = new QScrollArea;
    panel->setWidgetResizable(true);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setWidget(frmEntry);
    split->addWidget(panel);
    // The list gets three parts of the height for the panel's two.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    grdLeave->verticalHeader()->hide();
    grdLeave->horizontalHeader()->setStretchLastSection(true);
    // Locked at the start; SetEditing at the end of the constructor sets the same state through
    // Fill.
    grdLeave->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLeave->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLeave->setSelectionMode(QAbstractItemView::SingleSelection);
    // The base form's dataset actions are hidden, and the list's own actions below take their
    // place.
    for (QAction *data : {actDMInsert, actDMDelete, actDMEdit, actDMUpdate, actDMCancel})
        data->setVisible(false);
    lblDatasetState->hide(); // these windows show no dataset of their own
    actInsert = new QAction(this);
    actEdit = new QAction(this);
    actDelete = new QAction(this);
    actEdit->setCheckable(true);
    actMinutes = new QAction(this);
    actMinutes->setCheckable(true);
    actSave = new QAction(this);
    actCancel = new QAction(this);
    actGroupBar = new QAction(this);
    actGroupBar->setCheckable(true);
    tbMain->addActions({actInsert, actDelete, actEdit, actSave, actCancel, actGroupBar, actMinutes});
    connect(actGroupBar, &QAction::toggled, grpLeave, &ledgerdesk::GroupBar::SetShown);
    connect(actInsert, &QAction::triggered, this, [this] { Insert(); });
    connect(actEdit, &QAction::toggled, this, &TfrmTimeBillLeave::SetEditing);
    connect(actDelete, &QAction::triggered, this, &TfrmTimeBillLeave::DeleteCurrent);
    connect(actMinutes, &QAction::toggled, this, &TfrmTimeBillLeave::SetMinutes);
    connect(actSave, &QAction::triggered, this, &TfrmTimeBillLeave::SaveCurrent);
    connect(actCancel, &QAction::triggered, this, &TfrmTimeBillLeave::CancelCurrent);
    // Locked, a double click opens the record in the entry dialog.
    connect(grdLeave, &QTableView::doubleClicked, this, [this] {
        // While editing, a double click opens the cell's editor instead, through the edit triggers
        // SetEditing sets.
        if (!m_editing)
            EditCurrent();
    });
    connect(mdlLeave, &QStandardItemModel::itemChanged, this, &TfrmTimeBillLeave::CellEdited);
    // Moving the cursor goes through RowChosen, which may ask about an unsaved edit before the
    // panel changes.
    connect(grdLeave->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmTimeBillLeave::RowChosen);
    connect(frmEntry, &TfrmTimeBillLeaveDetail::changed, this, &TfrmTimeBillLeave::UpdateActions);
    // Fills the empty list and sets the actions before any range is given.
    SetEditing(false);
}

TfrmTimeBillLeave::~TfrmTimeBillLeave()
{
    // The panel's controls, the grid and its model report to this list;
    // they are taken apart after the list's own data, so they go quiet first.
    disconnect(frmEntry, nullptr, this, nullptr);
    for (QObject *child : frmEntry->findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    disconnect(grdLeave->selectionModel(), nullptr, this, nullptr);
    disconnect(mdlLeave, nullptr, this, nullptr);
    // The panel is deleted here rather than left to the widget tree, once nothing connects it to
    // the list.
    delete frmEntry;
}

void TfrmTimeBillLeave::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("การลา"));
    SetCaptionText(tr("บันทึกการลา"));
    actInsert->setText(tr("เพิ่ม"));
    actDelete->setText(tr("ลบ"));
    actMinutes->setText(tr("แสดงเป็นหน่วยนาที"));
    actGroupBar->setText(tr("แสดง Group Bar"));
    actSave->setText(tr("จัดเก็บ"));
    actCancel->setText(tr("ยกเลิก"));
    mdlLeave->setHorizontalHeaderLabels(
        {tr("รหัสการลา"), tr("วันที่ลา"), tr("ประเภทการลา"), tr("เวลาที่เริ่มลา"), tr("เวลาสิ้นสุดการลา"), tr("รวมชั่วโมง"), tr("รวมวัน")});
    // Rebuilt so that the period texts in the rows follow the new language.
    Fill();
    // By type, by day or by the part of the day taken.
    grpLeave->SetColumns({0, 1, 2});
}

void TfrmTimeBillLeave::SetRange(int empId, TDateTime first, TDateTime last)
{
    m_empId = empId;
    // Only whole days are kept, so the range runs from the first day to the last, inclusive.
    m_first = zu::datePart(first);
    m_last = zu::datePart(last);
    Reload();
}

bool TfrmTimeBillLeave::Reload()
{
    // Both lists are emptied first; if the lookup or the read fails, the grid shows no leaves.
    m_leaves.clear();
    QString error;
    m_rowsAsRead.clear();
    // The lookup is read before the leaves, and its failure skips them; with no employee the list
    // is empty but counts as read.
    bool ok = m_lookup.Reload(m_session.Db(), &error);
    if (ok && m_empId > 0) {
        TVLMLeaveTimes leaves;
        ok = LoadLeaveTimes(m_session.Db(), m_empId, m_first, m_last, leaves, &error, &m_rowsAsRead);
        // m_leaves and m_rowsAsRead are indexed by the same row, which ShowRow, EditCurrent and
        // DeleteLeave rely on.
        for (int i = 0; ok && i < leaves.Count(); ++i)
            m_leaves.push_back(leaves.GetItem(i));
    }
    if (!ok)
        showError(error);
    Fill();
    grpLeave->Refill();
    return ok;
}

void TfrmTimeBillLeave::Fill()
{
    // Taken before the rows are removed, since the rebuild loses the cursor, and before the panel
    // can be reloaded.
    const int current = grdLeave->currentIndex().row();
    const bool pending = HasPendingEdit();
    // The model's signals stay on: the grid must see every row removed and
    // added, or it keeps its old row count. m_filling keeps the handlers quiet.
    m_filling = true;
    // The rows are removed rather than the model being cleared, so the header labels are kept.
    mdlLeave->removeRows(0, mdlLeave->rowCount());
    const QStringList periods = {tr("ลาเต็มวัน"), tr("ลาไม่เต็มวัน"), tr("ลาครึ่งวันเช้า"), tr("ลาครึ่งวันบ่าย")};
    const auto item = [](const QString &text, bool right = false) {
        auto *cell = new QStandardItem(text);
        cell->setTextAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        return cell;
    };
    const auto timeText = [](TDateTime t) { return leaveTimeOfDay(t).toString(QStringLiteral("HH:mm")); };
    for (const TVLMLeaveTime &leave : m_leaves) {
        const bool range = leave.LeavePeriodType == lpTimeRange;
        // Hours are shown as clock text in minutes mode, or else with two decimals in the English
        // locale, so the decimal point does not follow the interface language.
        QStandardItem *amount = item(m_minutes ? ledgerdesk::hoursAsClock(leave.LeaveAmount)
                                               : QLocale(QLocale::English).toString(leave.LeaveAmount, 'f', 2),
                                     true);
        if (m_minutes)
            amount->setForeground(QColor(Qt::darkGreen));
        mdlLeave->appendRow({item(m_lookup.NameOf(leave.LeaveTypeID)),
                             item(qdate(leave.LeaveDate).toString(QStringLiteral("dd/MM/yyyy"))),
                             item(periods.value(leave.LeavePeriodType)), item(range ? timeText(leave.LeaveBeginTime) : QString()),
                             item(range ? timeText(leave.LeaveEndTime) : QString()), amount,
                             item(QLocale(QLocale::English).toString(leave.LeaveAmountDay, 'f', 2), true)});
        // Only the times of a part-day record are typed in the grid, while editing.
        for (int column = 0; column < mdlLeave->columnCount(); ++column)
            if (QStandardItem *cell = mdlLeave->item(mdlLeave->rowCount() - 1, column))
                cell->setEditable(m_editing && range && (column == kLeaveBeginColumn || column == kLeaveEndColumn));
    }
    grdLeave->viewport()->update();
    // The record being edited keeps its changes when it is still listed and
    // they are not what is stored now; else the cursor's row is shown.
    const int edited = pending ? RowOfLeave(m_shown.PK_EmpLeaveID) : -1;
    const bool keep = edited >= 0 && differsInEntry(frmEntry->Leave(), m_leaves[size_t(edited)]);
    // With no edit to keep, the old cursor row is clamped into the new list: cursor row 4 with
    // three rows left gives row 2.
    const int row = keep ? edited : m_leaves.empty() ? -1 : std::clamp(current, 0, Count() - 1);
    if (row >= 0)
        grdLeave->setCurrentIndex(mdlLeave->index(row, 0));
    m_filling = false;
    lblFooter->setText(FooterText());
    // m_shown takes the freshly read record, so the pending edit is now compared against what is
    // stored now, while the panel keeps the typed values.
    if (keep) {
        m_shown = m_leaves[size_t(edited)];
        UpdateActions();
    } else
        ShowRow(row);
}

void TfrmTimeBillLeave::ShowRow(int row)
{
    TVLMLeaveTime shown;
    shown.EmpID = m_empId;
    // With no row, the panel shows an empty record of this employee and has no row as read.
    m_shownRow = MemoryRow();
    if (row >= 0 && row < Count()) {
        shown = m_leaves[size_t(row)];
        m_shownRow = m_rowsAsRead.at(size_t(row));
    }
    m_shown = shown;
    frmEntry->SetLeave(shown);
    UpdateActions();
}

int TfrmTimeBillLeave::RowOfLeave(int leaveId) const
{
    // An id of 0 or below never matches, so an empty record has no row.
    for (int row = 0; leaveId > 0 && row < Count(); ++row)
        if (m_leaves[size_t(row)].PK_EmpLeaveID == leaveId)
            return row;
    return -1;
}

void TfrmTimeBillLeave::PlaceCursor(int row)
{
    // RowChosen ignores the cursor moves made here; the flag is restored when the scope ends.
    const QScopedValueRollback placing(m_placing, true);
    grdLeave->setCurrentIndex(row >= 0 ? mdlLeave->index(row, 0) : QModelIndex());
}

void TfrmTimeBillLeave::RowChosen()
{
    // Cursor moves made while filling or placing are the code's own, not the operator's choice.
    if (m_filling || m_placing)
        return;
    const int row = grdLeave->currentIndex().row();
    const int wanted = row >= 0 && row < Count() ? m_leaves[size_t(row)].PK_EmpLeaveID : 0;
    // Staying on the record shown, or on no record at all (both ids 0), changes nothing.
    if (wanted == m_shown.PK_EmpLeaveID)
        return;
    if (!AskToLeaveUnsaved()) {
        // The edit stays, and the cursor goes back to its record.
        PlaceCursor(RowOfLeave(m_shown.PK_EmpLeaveID));
        return;
    }
    // A save read the list again: the record chosen, wherever it stands now.
    const int now = RowOfLeave(wanted);
    if (now != grdLeave->currentIndex().row())
        PlaceCursor(now);
    // When the record is gone from the list, -1 shows an empty panel.
    ShowRow(now);
}

void TfrmTimeBillLeave::SetEditing(bool on)
{
    // Locking the panel drops what it holds: asked first.
    if (!on && m_editing && !AskToLeaveUnsaved()) {
        // Blocked so that checking the action again does not call SetEditing a second time.
        const QSignalBlocker quiet(actEdit);
        actEdit->setChecked(true);
        return;
    }
    m_editing = on;
    // While editing, a single time cell can be current and can be opened by a double click or the
    // edit key.
    grdLeave->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
    grdLeave->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    // Fill sets each cell's editable flag from the new state.
    Fill();
}

void TfrmTimeBillLeave::CellEdited(QStandardItem *item)
{
    if (m_filling || !item)
        return;
    // A time that cannot be read is refused, and Fill puts the stored text back in the cell.
    const QTime time = parseTypedTime(item->text());
    if (!time.isValid()) {
        showWarning(tr("กรุณาใส่เวลาในรูปแบบ ชั่วโมง:นาที"));
        Fill();
        return;
    }
    // The typed time goes into the panel, which stores it with "จัดเก็บ".
    grdLeave->setCurrentIndex(mdlLeave->index(item->row(), item->column()));
    (item->column() == kLeaveBeginColumn ? frmEntry->edtBegin : frmEntry->edtEnd)->setTime(time);
    UpdateActions();
}

bool TfrmTimeBillLeave::HasPendingEdit() const
{
    // An empty panel (id 0) never has a pending edit, so new records are stored only through the
    // entry dialog.
    return m_shown.PK_EmpLeaveID > 0 && differsInEntry(frmEntry->Leave(), m_shown);
}

bool TfrmTimeBillLeave::SaveCurrent()
{
    // Locked, unchanged or incomplete input returns false without any message; SaveChanges adds
    // the message for incomplete input.
    if (!m_editing || !HasPendingEdit() || !frmEntry->IsValid())
        return false;
    TVLMLeaveTime saved = frmEntry->Leave();
    // The row as read for the shown record goes with the edit, for the session's check that
    // nothing changed meanwhile.
    return Store(&saved, &m_shownRow) == TdmBasicTimeBillMain::LeaveSaved::Stored;
}

bool TfrmTimeBillLeave::SaveChanges()
{
    // Asked to save first: an entry that cannot be stored says so, and stays.
    if (!frmEntry->IsValid()) {
        showWarning(tr("ข้อมูลการลายังไม่ครบ จึงยังจัดเก็บไม่ได้"));
        return false;
    }
    return SaveCurrent();
}

void TfrmTimeBillLeave::CancelCurrent()
{
    // The panel is reloaded from the listed record, dropping what was typed; if the record is
    // gone, the panel is empty.
    ShowRow(RowOfLeave(m_shown.PK_EmpLeaveID));
}

QString TfrmTimeBillLeave::FooterText() const
{
    // Sums every listed leave, whatever the group bar shows.
    double hours = 0, days = 0;
    for (const TVLMLeaveTime &leave : m_leaves) {
        hours += leave.LeaveAmount;
        days += leave.LeaveAmountDay;
    }
    return tr("รวมชั่วโมง %1   รวมวัน %2")
        .arg(m_minutes ? ledgerdesk::hoursAsClock(hours) : QLocale(QLocale::English).toString(hours, 'f', 2),
             QLocale(QLocale::English).toString(days, 'f', 2));
}

void TfrmTimeBillLeave::SetMinutes(bool on)
{
    m_minutes = on;
    // Keeps the action in step when this is called from code rather than from the action.
    if (actMinutes->isChecked() != on)
        actMinutes->setChecked(on);
    Fill();
    // The grouped view is refilled as well, so both views show the same units.
    grpLeave->Refill();
}

void TfrmTimeBillLeave::UpdateActions()
{
    // Adding needs an employee; deleting and editing need at least one listed leave.
    actInsert->setEnabled(m_empId > 0);
    actDelete->setEnabled(!m_leaves.empty());
    const bool pending = m_editing && HasPendingEdit();
    actSave->setEnabled(pending && frmEntry->IsValid());
    actCancel->setEnabled(pending);
    // Locked, the panel only shows the record. The switch shows what the
    // panel is: with no record to edit it stands released and cannot be
    // pressed, and the operator's choice comes back with the next record.
    const bool editable = m_editing && !m_leaves.empty();
    frmEntry->setEnabled(editable);
    actEdit->setEnabled(!m_leaves.empty());
    if (actEdit->isChecked() != editable) {
        const QSignalBlocker quiet(actEdit);
        actEdit->setChecked(editable);
    }
    actEdit->setText(editable ? tr("ล็อคตาราง   ") : tr("แก้ไขข้อมูล   "));
}

bool TfrmTimeBillLeave::RunEntry(TVLMLeaveTime leave, const MemoryRow *read, bool lockKind)
{
    // The dialog is destroyed when this returns, after its result has been read.
    std::unique_ptr<TfrmTimeBillLeaveDetail> entry(makeForm<TfrmTimeBillLeaveDetail>(this));
    // The dialog refuses dates outside m_first to m_last unless out-of-period leave is allowed.
    entry->SetCheckPeriod(!m_allowOutOfPeriod);
    entry->SetPeriodBegin(m_first);
    entry->SetPeriodEnd(m_last);
    entry->SetLookupModule(&m_lookup);
    entry->SetLeave(leave, lockKind);
    std::optional<TdmBasicTimeBillMain::LeaveSaved> saved;
    // Records the last result; only Failed keeps the dialog open, so a refusal because of a change
    // made meanwhile closes it, though RunEntry then returns false.
    const auto store = [&] {
        TVLMLeaveTime edited = entry->Leave();
        saved = Store(&edited, read);
        return *saved != TdmBasicTimeBillMain::LeaveSaved::Failed;
    };
    // A save that failed keeps the dialog open with what was typed.
    entry->onSave = store;
    // Cancelled or incomplete, nothing is stored.
    if (execModal(*entry) != QDialog::Accepted || !entry->IsValid())
        return false;
    // Closed with OK some other way than its save: stored now.
    if (!saved)
        store();
    // True only when the leave was stored, not when it was refused or failed.
    return saved == TdmBasicTimeBillMain::LeaveSaved::Stored;
}

TdmBasicTimeBillMain::LeaveSaved TfrmTimeBillLeave::Store(TVLMLeaveTime *edited, const MemoryRow *read)
{
    using Saved = TdmBasicTimeBillMain::LeaveSaved;
    // Copied: reading the list again replaces the rows `read` points at.
    const std::optional<MemoryRow> asRead = read ? std::optional<MemoryRow>(*read) : std::nullopt;
    const Saved saved = m_session.SaveLeave({asRead ? &*asRead : nullptr, edited});
    // A delete passes no record and takes the id from the row as read, so a delete must pass read.
    const int leaveId = edited ? edited->PK_EmpLeaveID : int(readInteger(*asRead, QStringLiteral("PK_EMPLeaveID")));
    switch (saved) {
    case Saved::Stored: {
        // The reload replaces m_leaves, so the record is found again by its id.
        Reload();
        const int row = RowOfLeave(leaveId);
        // Another operator's change merged in: the record as stored, locked.
        if (edited && row >= 0 && differsInEntry(*edited, m_leaves[size_t(row)]))
            ShowStored(leaveId);
        else if (row >= 0) {
            PlaceCursor(row);
            ShowRow(row);
        }
        // Called after the list and the panel show the stored state.
        if (onStored)
            onStored();
        break;
    }
    case Saved::RecordChangedMeanwhile: {
        // The message names the employee, date and type taken from the copy of the row as read.
        const QString record = RecordName(*asRead);
        ShowStored(leaveId);
        showError(EChangedMeanwhile(kLeaveTable, record).message());
        if (onRefused)
            onRefused();
        break;
    }
    case Saved::CardsChangedMeanwhile:
        ShowStored(leaveId);
        showError(m_session.ErrorString());
        if (onRefused)
            onRefused();
        break;
    case Saved::Failed:
        // On failure nothing is reloaded, so the panel and the dialog keep what was typed.
        showError(tr("การลานี้ไม่ได้ถูกจัดเก็บ และไม่มีข้อมูลใดเปลี่ยนแปลง") + QLatin1Char('\n') + m_session.ErrorString());
        break;
    }
    return saved;
}

void TfrmTimeBillLeave::ShowStored(int leaveId)
{
    // When the record is gone, the cursor stays at the same position, clamped to the new last row:
    // row 4 with three rows left becomes row 2.
    const int current = grdLeave->currentIndex().row();
    // The edit is given up: nothing is left to ask about.
    m_shown = TVLMLeaveTime();
    frmEntry->SetLeave(m_shown);
    // m_shown was cleared just above, so no edit is pending and the operator is not asked before
    // the panel is locked.
    SetEditing(false);
    Reload();
    const int row = RowOfLeave(leaveId);
    // Placed without going through RowChosen, and the panel is then loaded from the row where the
    // cursor ended up.
    PlaceCursor(row >= 0 ? row : std::min(current, Count() - 1));
    ShowRow(grdLeave->currentIndex().row());
}

QString TfrmTimeBillLeave::RecordName(const DataRow &read)
{
    QStringList parts;
    engine::Employee employee;
    bool found = false;
    // The employee's code and name appear only when the employee loads and is found; FinishReads
    // runs either way.
    if (m_session.Engine().LoadEmployee(int(readInteger(read, QStringLiteral("EMPID"))), employee, &found) && found)
        parts << QStringLiteral("%1 %2").arg(employee.code, employee.fullName);
    m_session.Engine().FinishReads();
    parts << qdate(readDateTime(read, QStringLiteral("LeaveDate"), 0)).toString(QStringLiteral("dd/MM/yyyy"))
          << m_lookup.NameOf(int(readInteger(read, QStringLiteral("LeaveTypeID"))));
    return parts.join(QStringLiteral(", "));
}

bool TfrmTimeBillLeave::Insert(int specialFlag, TDateTime date, int periodType, bool lockKind)
{
    if (m_empId <= 0)
        return false;
    TVLMLeaveTime leave;
    leave.EmpID = m_empId;
    leave.SpecialFlag = specialFlag;
    // A new record gets the first type of its kind, that kind's default calculation, and the
    // period's last day unless a date is given.
    leave.LeaveTypeID = m_lookup.FirstTypeOfKind(specialFlag);
    leave.LeavePeriodType = periodType;
    leave.LeaveCalcType = specialFlag == ltFieldWork ? lcFieldWork : lcLeave;
    leave.LeaveDate = date > 0 ? date : m_last;
    return RunEntry(leave, nullptr, lockKind);
}

bool TfrmTimeBillLeave::EditCurrent()
{
    const int row = grdLeave->currentIndex().row();
    if (row < 0 || row >= Count())
        return false;
    return RunEntry(m_leaves[size_t(row)], &m_rowsAsRead.at(size_t(row)), false);
}

QList<int> TfrmTimeBillLeave::RowsOn(TDateTime date) const
{
    QList<int> rows;
    for (int row = 0; row < Count(); ++row)
        if (m_leaves[size_t(row)].IsOnDate(date))
            rows << row;
    return rows;
}

bool TfrmTimeBillLeave::EnterLeaveForDay(TDateTime date, int specialFlag, int periodType)
{
    // Finds the listed records for which IsOnDate is true for the day.
    const QList<int> rows = RowsOn(date);
    if (rows.isEmpty())
        return Insert(specialFlag, date, periodType, true);
    // When several records fall on the day, only the first one in list order is opened.
    const size_t row = size_t(rows.first());
    TVLMLeaveTime leave = m_leaves[row];
    // A different kind resets the type and calculation to that kind's defaults; the period type
    // always becomes the one given.
    if (leave.SpecialFlag != specialFlag) {
        leave.SpecialFlag = specialFlag;
        leave.LeaveTypeID = m_lookup.FirstTypeOfKind(specialFlag);
        leave.LeaveCalcType = specialFlag == ltFieldWork ? lcFieldWork : lcLeave;
    }
    leave.LeavePeriodType = periodType;
    // The kind is locked, so the record stays of the kind the day's status asked for.
    return RunEntry(leave, &m_rowsAsRead.at(row), true);
}

bool TfrmTimeBillLeave::DeleteCurrent()
{
    const int row = grdLeave->currentIndex().row();
    if (row < 0 || row >= Count())
        return false;
    if (!confirmYesNo(tr("คุณต้องการลบข้อมูลการลาหรือไม่?")))
        return false;
    return DeleteLeave(m_leaves[size_t(row)].PK_EmpLeaveID);
}

bool TfrmTimeBillLeave::DeleteLeave(int leaveId)
{
    const int row = RowOfLeave(leaveId);
    // Store with no record deletes the row as read; true only when the delete was stored.
    return row >= 0 && Store(nullptr, &m_rowsAsRead.at(size_t(row))) == TdmBasicTimeBillMain::LeaveSaved::Stored;
}
