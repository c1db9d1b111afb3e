/*
 * A frame showing one pay-period list in a grid, in one of two modes: selection mode shows the
 * tick column and the select buttons and paints ticked rows in one colour; list mode hides both
 * and paints marked rows in another. Every change of marks made through the buttons or a ticked
 * box runs NotifySelection, which refreshes the grid and, if the owner set OnPeriod, calls
 * OnBeginSelection once and then OnPeriod for each period in order. The list is not owned and must
 * outlive its use here.
 */
#include "ledgerdesk/payperiods/resultgenschedule.h"
#include "ledgerdesk/payperiods/payschedulecolumns.h"

#include "ui/prompts/promptservice.h"
#include "ui/search/searchcalls.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {
// The grid component's colour values of chosen and of doomed rows.
constexpr int kChosenColorBgr = 14352099;
constexpr int kListedColorBgr = 14798332;

QString dateText(const QVariant &value)
{
    // A null or negative date shows as blank; any other prints day, month and two-digit year.
    return value.isNull() || value.toDouble() < 0 ? QString()
                                                  : zu::toQDate(value.toDouble()).toString(QStringLiteral("dd.MM.yy"));
}
} // namespace

TfrmResultGenSchedule::TfrmResultGenSchedule(QWidget *parent)
    : TVLMBasicForm(parent)
    , capResult(new QLabel)
    , gResultScheduleView(new QTableView)
    , Columns(new TVLMPayScheduleColumns(this))
    , pnButtons(new QWidget)
    , btnSelect(new QPushButton)
    , btnInverSelect(new QPushButton)
    , btnMultiSelect(new QPushButton)
    , actSelect(new QAction(this))
    , actInverSelect(new QAction(this))
    , actMultiSelect(new QAction(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QFont bold = capResult->font();
    bold.setBold(true);
    capResult->setFont(bold);
    layout->addWidget(capResult);
    layout->addWidget(gResultScheduleView, 1);
    auto *buttons = new QHBoxLayout(pnButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnInverSelect);
    buttons->addWidget(btnMultiSelect);
    buttons->addStretch();
    layout->addWidget(pnButtons);
    actSelect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    actInverSelect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    addActions({actSelect, actInverSelect, actMultiSelect});
    connect(btnSelect, &QPushButton::clicked, actSelect, &QAction::trigger);
    connect(btnInverSelect, &QPushButton::clicked, actInverSelect, &QAction::trigger);
    connect(btnMultiSelect, &QPushButton::clicked, actMultiSelect, &QAction::trigger);
    connect(actSelect, &QAction::triggered, this, &TfrmResultGenSchedule::Select);
    connect(actInverSelect, &QAction::triggered, this, &TfrmResultGenSchedule::InverseSelect);
    connect(actMultiSelect, &QAction::triggered, this, &TfrmResultGenSchedule::MultiSelect);
    // Ticking a box in the grid takes the same path as the buttons, so the owner's callbacks run
    // for it too.
    connect(Columns, &TVLMPayScheduleColumns::markEdited, this, &TfrmResultGenSchedule::NotifySelection);
    gResultScheduleView->setModel(Columns);
    gResultScheduleView->verticalHeader()->hide();
    gResultScheduleView->horizontalHeader()->setStretchLastSection(true);
    Columns->SetFocusView(gResultScheduleView);
    SetColumns();
    // Selection mode is the default; owners switch it after construction.
    SetSelectionMode(true);
}

void TfrmResultGenSchedule::SetColumns()
{
    const auto monthText = [](const QVariant &month) { return kronivo::GetThaiMonthName(month.toInt(), true); };
    using C = TVLMPayScheduleColumns;
    // Rebuilt on each Translate, so the titles follow the language and the tick column's settings
    // follow the current mode.
    Columns->SetColumns({
        {C::ciSelected, QString(), true, !m_selection, {}},
        {C::ciScheduleNo, tr("งวด"), false, true, {}},
        {C::ciMonthOf, tr("เดือน"), false, true, monthText},
        {C::ciYearOf, tr("ปี"), false, true, {}},
        {C::ciBeginDate, tr("เริ่มงวด"), false, true, dateText},
        {C::ciEndDate, tr("สิ้นสุดงวด"), false, true, dateText},
        {C::ciPaymentDate, tr("วันจ่าย"), false, true, dateText},
    });
    // Column 0 is the tick column; list mode hides it.
    gResultScheduleView->setColumnHidden(0, !m_selection);
    gResultScheduleView->resizeColumnsToContents();
}

void TfrmResultGenSchedule::Translate()
{
    setWindowTitle(tr("ตารางงวด"));
    // The caption depends on the mode, so Translate must run after a mode change, as
    // SetSelectionMode does.
    capResult->setText(m_selection ? tr("เลือกงวดที่ต้องการจัดเก็บ") : tr("รายการงวดเดิมที่ซ้ำกัน"));
    btnSelect->setText(tr("เลือกทั้งหมด"));
    btnInverSelect->setText(tr("เลือกตรงข้าม"));
    btnMultiSelect->setText(tr("เลือกหลายแถว"));
    actSelect->setText(btnSelect->text());
    actInverSelect->setText(btnInverSelect->text());
    actMultiSelect->setText(btnMultiSelect->text());
    SetColumns();
}

void TfrmResultGenSchedule::SetPayScheduleList(TVLMPayScheduleList *list)
{
    m_list = list;
    Columns->SetPayScheduleList(list);
    // Columns are sized to the new rows, and the actions enabled by whether there are any.
    gResultScheduleView->resizeColumnsToContents();
    UpdateActions();
}

void TfrmResultGenSchedule::SetSelectionMode(bool selection)
{
    m_selection = selection;
    pnButtons->setVisible(selection);
    // Selection mode lets cells be chosen across rows for MultiSelect; list mode selects single
    // whole rows.
    gResultScheduleView->setSelectionMode(selection ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    gResultScheduleView->setSelectionBehavior(selection ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    Columns->SetMarkColor(TVLMPayScheduleColumns::ColorFromBgr(selection ? kChosenColorBgr : kListedColorBgr));
    Translate();
}

void TfrmResultGenSchedule::SetButtonsVisible(bool visible)
{
    pnButtons->setVisible(visible);
}

void TfrmResultGenSchedule::UpdateActions()
{
    const bool any = m_list && m_list->Count() > 0;
    actSelect->setEnabled(any);
    actInverSelect->setEnabled(any);
    btnSelect->setEnabled(any);
    btnInverSelect->setEnabled(any);
}

void TfrmResultGenSchedule::Refresh()
{
    Columns->DataChanged();
    UpdateActions();
}

void TfrmResultGenSchedule::Select()
{
    if (!m_list)
        return;
    // Every period is ticked, whatever it was before.
    for (int i = 0; i < m_list->Count(); ++i)
        m_list->GetItem(i).Selected = 1;
    NotifySelection();
}

void TfrmResultGenSchedule::InverseSelect()
{
    if (!m_list)
        return;
    for (int i = 0; i < m_list->Count(); ++i)
        m_list->GetItem(i).Selected = m_list->GetItem(i).Selected == 1 ? 0 : 1;
    NotifySelection();
}

void TfrmResultGenSchedule::MultiSelect()
{
    if (!m_list)
        return;
    // Each selected cell ticks its row; several cells of one row tick it again with the same
    // result. Rows past the list's end are skipped.
    for (const QModelIndex &row : gResultScheduleView->selectionModel()->selectedIndexes())
        if (row.row() < m_list->Count())
            m_list->GetItem(row.row()).Selected = 1;
    NotifySelection();
}

void TfrmResultGenSchedule::NotifySelection()
{
    Refresh();
    // Without OnPeriod no callback runs, not even OnBeginSelection.
    if (!OnPeriod || !m_list)
        return;
    if (OnBeginSelection)
        OnBeginSelection();
    for (int i = 0; i < m_list->Count(); ++i) {
        // m_current points at the period being handed to OnPeriod and is null again after the
        // pass.
        m_current = &m_list->GetItem(i);
        OnPeriod(*m_current);
    }
    m_current = nullptr;
}

TfrmShowDeleteList::TfrmShowDeleteList(const TVLMPayScheduleList &periods, QWidget *parent)
    : TVLMBasicForm(parent)
    , frmList(kronivo::makeForm<TfrmResultGenSchedule>())
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
    , m_marked(std::make_unique<TVLMPayScheduleList>())
{
    // The dialog's own list receives the marked periods of the given one; that list lives as long
    // as the dialog.
    m_marked->CopySelected(&periods, true);
    auto *layout = new QVBoxLayout(this);
    frmList->setParent(this, Qt::Widget);
    layout->addWidget(frmList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // List mode with the buttons hidden: the operator only reviews these periods here.
    frmList->SetSelectionMode(false);
    frmList->SetButtonsVisible(false);
    frmList->SetPayScheduleList(m_marked.get());
    connect(btnOK, &QPushButton::clicked, this, &TfrmShowDeleteList::actOK);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
}

TfrmShowDeleteList::~TfrmShowDeleteList()
{
    delete frmList; // before the list it shows
}

void TfrmShowDeleteList::Translate()
{
    setWindowTitle(tr("รายการงวดเดิมที่ซ้ำกัน"));
    btnOK->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmShowDeleteList::actOK()
{
    // A "no" rejects the dialog as cancel does, so StorePeriods then stores nothing.
    const bool yes = kronivo::confirmYesNo(tr("รายการงวดที่แสดงนี้จะถูกลบออกก่อนจะเพิ่มรายการงวดที่สร้างใหม่ ") + QLatin1Char('\n')
                                           + tr("ต้องการดำเนินการต่อหรือไม่?"));
    if (yes)
        accept();
    else
        reject();
}
