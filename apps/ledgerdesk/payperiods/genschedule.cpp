/*
 * Builds the generation window and the review window that follows it. The generation window takes
 * a type from the module's type grid, a year and, when ticked, a range of period numbers. Generate
 * fills its own list of new periods, reads the stored periods of that type and year into an
 * ExistingPeriods, and opens the review on both. In the review, each change of the chosen new
 * periods runs ClearMarks and then MarkOverlaps for every new period, so the stored periods marked
 * follow the current choice. StorePeriods then deletes the marked stored rows, as read, and stores
 * the chosen ones in one call, or says why it was refused.
 */
#include "ledgerdesk/payperiods/genschedule.h"
#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/payschedulecolumns.h"
#include "ledgerdesk/payperiods/periodrefusal.h"
#include "ledgerdesk/payperiods/resultgenschedule.h"
#include "ledgerdesk/today.h"

#include "ui/forms/fieldgridmodel.h"
#include "ui/forms/triggerframe.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timebill/stores/payschedulestore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// The years offered in the year box, both ends included; a current year outside them leaves the
// box with no choice and Generate disabled.
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 3000;

// Periods sharing a day overlap.
bool overlap(const TVLMPayScheduleItem &a, const TVLMPayScheduleItem &b)
{
    // Only the date parts are compared and both ends count, so a period ending on the 30th
    // overlaps one beginning on the 30th, but not one beginning on the 1st after it.
    return zu::datePart(a.GetBeginDate()) <= zu::datePart(b.GetEndDate())
           && zu::datePart(b.GetBeginDate()) <= zu::datePart(a.GetEndDate());
}

// One line per period still referred to, with its number, year, dates and the three counts of
// referring rows, joined by newlines for the refusal message.
QString usesText(const std::vector<PayScheduleUse> &uses)
{
    QStringList lines;
    for (const PayScheduleUse &use : uses)
        lines << QCoreApplication::translate("TfrmManageSchedule", "งวดที่ %1/%2 (%3 - %4): บัตรลงเวลา %5, สรุป %6, ตารางอ้างอิง %7")
                     .arg(use.ScheduleNo)
                     .arg(use.YearOf)
                     .arg(zu::toQDate(use.BeginDate).toString(QStringLiteral("dd.MM.yy")),
                          zu::toQDate(use.EndDate).toString(QStringLiteral("dd.MM.yy")))
                     .arg(use.TimeCards)
                     .arg(use.Summaries)
                     .arg(use.ShiftCopies);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// --- review -------------------------------------------------------------------

bool ExistingPeriods::Read(Database &db, QString *error)
{
    // Fills the list and asRead together, so asRead's row i stays the stored row of the list's
    // period i, which StorePeriods relies on when it picks the rows to delete.
    return LoadPaySchedules(db, typeId, year, list, error, &asRead);
}

// The result frames are created without a parent and reparented into the splitter's panes below;
// m_existing and m_generated stay owned by the caller and must outlive this window.
TfrmManageSchedule::TfrmManageSchedule(Database &db, ExistingPeriods *existing, TVLMPayScheduleList *generated, QWidget *parent)
    : TVLMForm(parent)
    , pnResult(new QWidget)
    , pnDup(new QWidget)
    , frmGenerated(makeForm<TfrmResultGenSchedule>())
    , frmExisting(makeForm<TfrmResultGenSchedule>())
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
    , m_db(db)
    , m_existing(existing)
    , m_generated(generated)
{
    tbMain->hide();
    lblDatasetState->hide(); // the window has no rows of its own
    auto *layout = new QVBoxLayout(ClientArea());
    auto *split = new QSplitter;
    split->addWidget(pnResult);
    split->addWidget(pnDup);
    layout->addWidget(split, 1);
    // Each frame fills its pane with no margin; Qt::Widget makes it a child widget inside the pane
    // rather than a window of its own.
    for (auto [host, form] : {std::pair{pnResult, frmGenerated}, std::pair{pnDup, frmExisting}}) {
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        form->setParent(host, Qt::Widget);
        hostLayout->addWidget(form);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    frmGenerated->SetSelectionMode(true);
    frmGenerated->SetPayScheduleList(generated);
    // A change of choice first clears all marks on the stored periods, then marks, period by
    // period, those each ticked new period overlaps.
    frmGenerated->OnBeginSelection = [this] { ClearMarks(); };
    frmGenerated->OnPeriod = [this](TVLMPayScheduleItem &period) { MarkOverlaps(period); };
    // The stored periods are shown without the tick column and select buttons; only their marks,
    // set by MarkOverlaps, paint them.
    frmExisting->SetSelectionMode(false);
    frmExisting->SetPayScheduleList(&existing->list);
    connect(btnOK, &QPushButton::clicked, this, &TfrmManageSchedule::StorePeriods);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking or unticking a new period in the grid is what enables or disables OK.
    connect(frmGenerated->Columns, &TVLMPayScheduleColumns::markEdited, this, &TfrmManageSchedule::UpdateOK);
    // Ticks every new period at the start, which through NotifySelection also marks every stored
    // period they overlap before the window shows.
    frmGenerated->Select();
    UpdateOK();
    resize(980, 460);
}

TfrmManageSchedule::~TfrmManageSchedule()
{
    // The frames are deleted here, before the base destructor runs; Qt removes a deleted widget
    // from its parent, so the panes do not delete them again.
    delete frmGenerated;
    delete frmExisting;
}

void TfrmManageSchedule::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("สร้างรอบการจ่ายเงิน"));
    SetCaptionText(tr("ตรวจสอบงวดที่สร้าง"));
    btnOK->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmManageSchedule::UpdateOK()
{
    // OK needs at least one new period ticked; StorePeriods checks the same again before storing.
    btnOK->setEnabled(m_generated && m_generated->HasSelected());
}

void TfrmManageSchedule::ClearMarks()
{
    // Resets every stored period's mark, so marks left from an earlier choice do not survive the
    // new pass.
    for (int i = 0; i < m_existing->list.Count(); ++i)
        m_existing->list.GetItem(i).Selected = 0;
    frmExisting->Refresh();
    UpdateOK();
}

void TfrmManageSchedule::MarkOverlaps(TVLMPayScheduleItem &generatedPeriod)
{
    // An unticked new period marks nothing, and nothing is unmarked here; clearing is ClearMarks'
    // part, run before the pass over the new periods.
    if (generatedPeriod.Selected == 1)
        for (int i = 0; i < m_existing->list.Count(); ++i)
            if (overlap(m_existing->list.GetItem(i), generatedPeriod))
                m_existing->list.GetItem(i).Selected = 1;
    frmExisting->Refresh();
}

void TfrmManageSchedule::StorePeriods()
{
    if (!m_generated->HasSelected())
        return;
    MemoryRows doomed;
    const TVLMPayScheduleList &existing = m_existing->list;
    // With stored periods marked, the operator must confirm their list first; cancelling it stores
    // nothing. Rows are taken from asRead at the list's own index, so the store is given each
    // period as this window read it.
    if (existing.HasSelected()) {
        std::unique_ptr<TfrmShowDeleteList> list(makeForm<TfrmShowDeleteList>(existing, this));
        if (execModal(*list) != QDialog::Accepted)
            return;
        for (int i = 0; i < existing.Count(); ++i)
            if (existing.GetItem(i).Selected == 1)
                doomed.push_back(m_existing->asRead.at(size_t(i)));
    }
    // Only the ticked new periods go to the store.
    TVLMPayScheduleList chosen;
    chosen.CopySelected(m_generated, true);
    PayScheduleProblem problem;
    // On any refusal the window stays open with the new periods' ticks as they were.
    if (!ReplacePaySchedules(m_db, doomed, chosen, &problem)) {
        switch (problem.kind) {
        case PayScheduleProblem::InUse:
            // Lists every period still referred to, one per line, under the message.
            showError(tr("ไม่สามารถลบงวดเดิมได้ เนื่องจากมีข้อมูลที่อ้างถึงงวดเหล่านี้:") + QLatin1Char('\n') + usesText(problem.uses));
            break;
        // Every stored period a chosen one overlaps, as read, was to go:
        // one left in the way came or changed meanwhile.
        case PayScheduleProblem::Overlap:
        case PayScheduleProblem::ChangedMeanwhile:
            ledgerdesk::ShowChangedMeanwhile(kPayScheduleTable,
                                             ledgerdesk::PeriodRecordName(m_existing->typeName, problem.period));
            // After telling the operator, the stored periods are read again and marked again
            // against the current choice.
            ShowStoredPeriods();
            break;
        // Any other problem shows the store's own error text.
        default: showError(problem.error); break;
        }
        return;
    }
    // Closes as Accepted only when the store succeeded, which Generate reports as stored.
    accept();
}

void TfrmManageSchedule::ShowStoredPeriods()
{
    QString error;
    // A failed read is shown, and the frame is still pointed at the list afterwards.
    if (!m_existing->Read(m_db, &error))
        showError(error);
    // Pointing the frame at the list again resets its grid to the rows just read.
    frmExisting->SetPayScheduleList(&m_existing->list);
    frmGenerated->NotifySelection(); // marks the stored periods the chosen ones overlap
    UpdateOK();
}

// --- generation window --------------------------------------------------------

TfrmGenSchedule::TfrmGenSchedule(TdmScheduleDef *module, QWidget *parent)
    : TVLMForm(parent, module)
    , lblYear(new QLabel)
    , cbYear(new QComboBox)
    , cbSchedule(new QCheckBox)
    , tfSchedule(new TVLMTriggerFrame)
    , cbBegin(new QComboBox)
    , cbEnd(new QComboBox)
    , capChoose(new QLabel)
    , grdTypes(new QTableView)
    , mdlTypes(new FieldGridModel(this))
    , btnGenerate(new QPushButton)
    , btnCancel(new QPushButton)
    , m_module(module)
{
    tbMain->hide();
    auto *layout = new QVBoxLayout(ClientArea());
    QFont bold = capChoose->font();
    bold.setBold(true);
    capChoose->setFont(bold);
    layout->addWidget(capChoose);
    auto *choices = new QHBoxLayout;
    choices->addWidget(lblYear);
    choices->addWidget(cbYear);
    choices->addSpacing(16);
    choices->addWidget(cbSchedule);
    auto *range = new QHBoxLayout(tfSchedule);
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(cbBegin);
    range->addWidget(new QLabel(QStringLiteral("-")));
    range->addWidget(cbEnd);
    choices->addWidget(tfSchedule);
    choices->addStretch();
    layout->addLayout(choices);
    layout->addWidget(grdTypes, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGenerate);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    tfSchedule->SetTriggerControl(cbSchedule);

    // Each item keeps its year as data, so findData finds today's year; outside the range no year
    // is chosen.
    FillNumberItems(cbYear, kFirstYear, kLastYear);
    cbYear->setCurrentIndex(cbYear->findData(ledgerdesk::Today().year()));
    SetDataset(module->idsScheduleType);
    SetCheckUnsaved(false);
    ledgerdesk::ShowScheduleTypes(*module, *mdlTypes, grdTypes);
    // Any change of the type dataset goes through TypeChanged, which reloads only when the current
    // type id moved.
    connect(idmMain, &TVLMDataManager::changed, this, &TfrmGenSchedule::TypeChanged);
    connect(cbBegin, &QComboBox::currentIndexChanged, this, &TfrmGenSchedule::RangeChanged);
    connect(cbEnd, &QComboBox::currentIndexChanged, this, &TfrmGenSchedule::RangeChanged);
    connect(cbYear, &QComboBox::currentIndexChanged, this, &TfrmGenSchedule::UpdateActions);
    connect(cbSchedule, &QCheckBox::toggled, this, &TfrmGenSchedule::UpdateActions);
    connect(btnGenerate, &QPushButton::clicked, this, &TfrmGenSchedule::Generate);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Loads the type current at opening and fills the range boxes for it.
    TypeChanged();
    resize(560, 380);
}

TfrmGenSchedule::~TfrmGenSchedule()
{
    // The type grid's model is detached from the module's dataset before the window is destroyed.
    mdlTypes->setDataSet(nullptr);
}

void TfrmGenSchedule::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("สร้างรอบการจ่ายเงิน"));
    SetCaptionText(tr("สร้างรอบการจ่ายเงิน"));
    capChoose->setText(tr("เลือกปี/งวดที่ต้องการ"));
    lblYear->setText(tr("ปี"));
    cbSchedule->setText(tr("งวดที่"));
    btnGenerate->setText(tr("สร้างตารางงวด"));
    btnGenerate->setToolTip(tr("สร้างรอบการจ่าย"));
    btnCancel->setText(tr("ยกเลิก"));
    mdlTypes->setColumns(ledgerdesk::ScheduleTypeColumns());
}

void TfrmGenSchedule::FillNumberItems(QComboBox *box, int first, int last)
{
    // Clears first; each item shows the number and keeps it as data. With first above last the box
    // ends empty, as for a type with no period count.
    box->clear();
    for (int n = first; n <= last; ++n)
        box->addItem(QString::number(n), n);
}

bool TfrmGenSchedule::LocateScheduleType(int typeId)
{
    return m_module->LocateScheduleType(typeId);
}

void TfrmGenSchedule::TypeChanged()
{
    // -1 stands both for no type loaded and for no current row, so with neither, both sides match
    // and nothing is loaded.
    const int key = m_hasType ? m_type.PK_SCHTypeID : -1;
    TVLMADODataset *types = m_module->idsScheduleType;
    const int now = types->active() && !types->isEmpty() ? types->fieldByName(QStringLiteral("PK_SCHTypeID"))->asInteger() : -1;
    // A change that leaves the same type current keeps the range boxes as the operator set them.
    if (now == key)
        return;
    m_hasType = m_module->LoadCurrentType(m_type);
    RefreshPeriodRange();
}

void TfrmGenSchedule::RefreshPeriodRange()
{
    // Periods in a year for type codes 0, 1 and 2; any other code, or no type, gives 0, which
    // leaves both range boxes empty.
    constexpr int kPeriodsOfYear[] = {12, 24, 52};
    const int last = m_hasType && m_type.SchType <= 2 ? kPeriodsOfYear[m_type.SchType] : 0;
    FillNumberItems(cbBegin, 1, last);
    FillNumberItems(cbEnd, 1, last);
    // For 12 periods, begin shows 1 (row 0) and end shows 12 (row 11); with 0, both indexes become
    // -1 and the boxes show nothing.
    cbBegin->setCurrentIndex(last > 0 ? 0 : -1);
    cbEnd->setCurrentIndex(last - 1);
    UpdateActions();
}

void TfrmGenSchedule::RangeChanged()
{
    // An end before the begin is moved up to it: begin 5 with end 3 sets end to 5. Setting cbEnd
    // runs this again, which then finds nothing to move.
    if (cbBegin->currentIndex() >= 0 && cbEnd->currentIndex() >= 0
        && cbEnd->currentData().toInt() < cbBegin->currentData().toInt())
        cbEnd->setCurrentIndex(cbEnd->findData(cbBegin->currentData()));
    UpdateActions();
}

bool TfrmGenSchedule::CanGenerate() const
{
    // The range counts only when ticked; then both boxes need a row.
    const bool range = !cbSchedule->isChecked() || (cbBegin->currentIndex() >= 0 && cbEnd->currentIndex() >= 0);
    // A weekly type is never generated here, nor a type with no year chosen.
    return m_hasType && cbYear->currentIndex() >= 0 && range && m_type.SchType != TVLMScheduleTypeItem::schWeekly;
}

void TfrmGenSchedule::UpdateActions()
{
    btnGenerate->setEnabled(CanGenerate());
}

bool TfrmGenSchedule::Generate()
{
    if (!CanGenerate())
        return false;
    const int year = cbYear->currentData().toInt();
    // With the range unticked both bounds are passed as 0.
    const int first = cbSchedule->isChecked() ? cbBegin->currentData().toInt() : 0;
    const int last = cbSchedule->isChecked() ? cbEnd->currentData().toInt() : 0;
    if (!m_generated.GeneratePaySchedules(&m_type, year, first, last))
        return false;
    // Type and year are recorded before reading, so the read, and the review's refusal messages,
    // use this type's id, year and name.
    m_existing.typeId = m_type.PK_SCHTypeID;
    m_existing.year = year;
    m_existing.typeName = m_type.SchTypeName;
    QString error;
    if (!m_existing.Read(m_module->Db(), &error)) {
        showError(error);
        return false;
    }
    // The review works on this window's own lists through pointers and is destroyed when this
    // returns.
    std::unique_ptr<TfrmManageSchedule> review(makeForm<TfrmManageSchedule>(m_module->Db(), &m_existing, &m_generated, this));
    // A review closed without storing returns false and nothing is reported.
    if (execModal(*review) != QDialog::Accepted)
        return false;
    showInformation(tr("สร้างงวดการจ่ายเรียบร้อย"));
    return true;
}
