/*
 * Builds the read-only windows behind a loaded pay period: the session's edit log, an attendance
 * summary view, and a frame that holds that view. The log window and the frame refill themselves
 * on the session's loaded signal. The summary view queries the database directly for the employee
 * and schedule it is handed. The helpers below give each window a stretching, row-selecting grid
 * and hide the base form's data actions and dataset state.
 */
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timecardrules.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/rows/changedmeanwhile.h"
#include "dataset/schema/sqlvalue.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/editlogstore.h"
#include "ui/prompts/confirmdelete.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QDateTime>
#include <QtGui/QAction>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace kronivo;

namespace {
// The layout is created on area, and adding the grid to it makes area the grid's parent; the model
// stays owned by whoever created it.
QTableView *readOnlyGrid(QWidget *area, QStandardItemModel *model)
{
    auto *grid = new QTableView;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

void hideDataActions(TVLMForm &form)
{
    for (QAction *data : {form.actDMInsert, form.actDMDelete, form.actDMEdit, form.actDMUpdate, form.actDMCancel})
        data->setVisible(false);
    form.lblDatasetState->hide();
}

QStandardItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(alignment);
    return item;
}

// The day a correction changed, as the log's grid shows it.
const QString kLogDayFormat = QStringLiteral("dd/MM/yyyy");

QString amountText(double value)
{
    // Always English digits, group separator and two decimals, so 1234.5 shows as "1,234.50"
    // whatever the application's locale.
    return QLocale(QLocale::English).toString(value, 'f', 2);
}
} // namespace

TfrmTimeBillEditLog::TfrmTimeBillEditLog(ledgerdesk::TimeCardSession &session, QWidget *parent)
    : TVLMForm(parent)
    , mdlEditLog(new QStandardItemModel(this))
    , m_session(session)
{
    grdEditLog = readOnlyGrid(ClientArea(), mdlEditLog);
    hideDataActions(*this);
    tbMain->hide();
    // Deleting the whole log is kept off the toolbar: a rebuild then keeps
    // none of the operator's corrections.
    actDeleteAll = new QAction(this);
    pmGrid = new QMenu(this);
    pmGrid->addAction(actDeleteAll);
    grdEditLog->setContextMenuPolicy(Qt::CustomContextMenu);
    // The action's enabled state is set each time the menu opens, so an empty log offers it greyed
    // out.
    connect(grdEditLog, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        actDeleteAll->setEnabled(mdlEditLog->rowCount() > 0);
        pmGrid->popup(grdEditLog->viewport()->mapToGlobal(at));
    });
    connect(actDeleteAll, &QAction::triggered, this, &TfrmTimeBillEditLog::DeleteAll);
    // Every load of the session refills the grid; the constructor itself leaves the grid empty.
    connect(&session, &ledgerdesk::TimeCardSession::loaded, this, &TfrmTimeBillEditLog::Reload);
}

void TfrmTimeBillEditLog::DeleteAll()
{
    // Nothing is done without a loaded period or with an empty log.
    if (!m_session.IsLoaded() || m_session.EditLog().Count() == 0)
        return;
    // The operator must type YES before the delete goes ahead; declining leaves the log untouched.
    if (!TfrmConfirmDelete::Confirm(this, QStringLiteral("YES"), tr("ข้อมูลการแก้ไขเวลา (ใช้อักษรใหญ่)")))
        return;
    // What this window shows goes; a correction another desk logged since
    // stays, and shows once the log is read again.
    const TVLMEditLogList &shown = m_session.EditLog();
    QString error;
    int gone = -1;
    // The code below treats a negative gone as no row named. Otherwise gone indexes the shown
    // list.
    const RowStore::AsRead deleted = DeleteEditLog(m_session.Db(), shown, &gone, &error);
    // On failure the method returns before any reload, so the grid still shows the log as it was.
    if (deleted == RowStore::AsRead::Failed) {
        showError(error);
        return;
    }
    // The record another desk deleted meanwhile, as the grid names it.
    const QString refusal = deleted == RowStore::AsRead::ChangedMeanwhile && gone >= 0
                                ? EChangedMeanwhile(
                                      kEditLogTable,
                                      m_session.Work().employee.code + u' '
                                          + zu::toQDateTime(shown.GetItem(gone).LogicalDate).toString(kLogDayFormat))
                                      .message()
                                : QString();
    // A failed reload is reported, but the grid is still refilled from whatever the session now
    // holds.
    if (!m_session.ReloadEditLog())
        showError(m_session.ErrorString());
    Reload();
    // The refusal is shown last, so the grid already shows the log as stored when the message
    // appears.
    if (!refusal.isEmpty())
        showError(refusal);
}

void TfrmTimeBillEditLog::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("รายการแก้ไข"));
    SetCaptionText(tr("รายการแก้ไขข้อมูลเวลา"));
    actDeleteAll->setText(tr("ลบรายการแก้ไขทั้งหมด"));
    mdlEditLog->setHorizontalHeaderLabels({tr("ผู้เแก้ไข"), tr("วันที่ของแถวที่ถูกแก้ไข"), QStringLiteral("Action"), tr("ชื่อ Field"),
                                           tr("ข้อมูลเก่า"), tr("ข้อมูลใหม่"), tr("วันที่แก้ไข"), tr("เวลาที่แก้ไข")});
    // The captions of the other language need other widths.
    grdEditLog->resizeColumnsToContents();
}

// Each user's name is cached for the window's life, including an empty name for an id with no user
// row, so each id is queried at most once. Ids of 0 or less never query.
QString TfrmTimeBillEditLog::UserName(int userId)
{
    if (userId <= 0)
        return QString();
    if (!m_userNames.contains(userId)) {
        QSqlQuery q = m_session.Db().query(QStringLiteral("SELECT USERNAME FROM VLM_USER WHERE PK_USERID = ?"), {userId});
        m_userNames.insert(userId, q.next() ? q.value(0).toString() : QString());
    }
    return m_userNames.value(userId);
}

void TfrmTimeBillEditLog::Reload()
{
    mdlEditLog->removeRows(0, mdlEditLog->rowCount());
    const TVLMEditLogList &log = m_session.EditLog();
    std::vector<const TVLMEditLogItem *> items;
    for (int i = 0; i < log.Count(); ++i)
        items.push_back(&log.GetItem(i));
    // Grouped by the day changed, each day's changes as they were logged.
    std::stable_sort(items.begin(), items.end(), [](const TVLMEditLogItem *a, const TVLMEditLogItem *b) {
        return zu::datePart(a->LogicalDate) < zu::datePart(b->LogicalDate);
    });
    for (const TVLMEditLogItem *item : items) {
        const QString field = item->GetFieldname();
        const QDateTime edited = zu::toQDateTime(item->EditTime);
        // Old and new values go through editLogValueDisplay with the field name, so each field's
        // values are shown in that field's own form.
        mdlEditLog->appendRow(
            {cell(UserName(item->UserID)), cell(zu::toQDateTime(item->LogicalDate).toString(kLogDayFormat)),
             cell(ledgerdesk::editLogActionCaption(item->EditAction)), cell(ledgerdesk::editLogFieldCaption(field)),
             cell(ledgerdesk::editLogValueDisplay(field, item->Oldvalue)),
             cell(ledgerdesk::editLogValueDisplay(field, item->Newvalue)), cell(edited.toString(QStringLiteral("dd/MM/yyyy"))),
             cell(edited.toString(QStringLiteral("HH:mm:ss")))});
    }
    grdEditLog->resizeColumnsToContents();
}

TfrmEmpAttnSumView::TfrmEmpAttnSumView(QWidget *parent)
    : TVLMForm(parent)
    , mdlSummary(new QStandardItemModel(this))
{
    grdSummary = readOnlyGrid(ClientArea(), mdlSummary);
    hideDataActions(*this);
    tbMain->hide();
}

void TfrmEmpAttnSumView::Translate()
{
    TVLMForm::Translate();
    mdlSummary->setHorizontalHeaderLabels({tr("รายการ"), tr("ครั้ง"), tr("ชั่วโมง"), tr("วัน")});
}

void TfrmEmpAttnSumView::Load(Database &db, int empId, int scheduleId)
{
    // The grid is emptied first, so invalid keys or a failed query leave it empty.
    mdlSummary->removeRows(0, mdlSummary->rowCount());
    if (empId <= 0 || scheduleId <= 0)
        return;
    // Column 0 is the row caption and columns 1 to 3 are numbers, in the order of the four header
    // captions.
    QSqlQuery q = db.query(kronivo::EmployeePeriodSummaryQuery(), {empId, scheduleId});
    if (!q.isActive()) {
        showError(db.errorString());
        return;
    }
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    while (q.next())
        mdlSummary->appendRow({cell(q.value(0).toString()), cell(amountText(q.value(1).toDouble()), right),
                               cell(amountText(q.value(2).toDouble()), right), cell(amountText(q.value(3).toDouble()), right)});
    // Only the caption column is fitted; the last column stretches to fill the rest.
    grdSummary->resizeColumnToContents(0);
}

TfrmAttnSum::TfrmAttnSum(ledgerdesk::TimeCardSession &session, QWidget *parent)
    : TVLMForm(parent)
    , frmView(kronivo::makeForm<TfrmEmpAttnSumView>())
    , m_session(session)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frmView);
    hideDataActions(*this);
    tbMain->hide();
    // The summary is refreshed on every load of the session.
    connect(&session, &ledgerdesk::TimeCardSession::loaded, this, &TfrmAttnSum::Reload);
}

void TfrmAttnSum::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("สรุปเวลา"));
    // The frame's own caption is cleared and the inner view carries it, so only one caption shows.
    SetCaptionText(QString());
    frmView->SetCaptionText(tr("สรุปเวลาทำงาน"));
}

void TfrmAttnSum::Reload()
{
    // Without a loaded period the schedule passed is 0, which Load treats as nothing to show: it
    // only clears the grid.
    frmView->Load(m_session.Db(), m_session.EmpId(), m_session.IsLoaded() ? m_session.ScheduleId() : 0);
}
