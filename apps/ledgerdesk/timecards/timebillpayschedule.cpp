/*
 * Shows one employee's pay period as a header of the chosen period above six tabs, all working on
 * one shared TimeCardSession. Choosing a period in the box loads it into the session, gives its
 * dates to the leave tab and reopens the period's shift copy, while the session's loaded signal
 * refills the header. Before another period is loaded or most processing steps run, the entry
 * tabs' unsaved edits are asked about first and the session's pending corrections last. The
 * processing menu runs the session's build, rebuild, summary and the period reset, showing the
 * session's error text when one fails.
 */
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/periodchoice.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillreset.h"
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/editempshift.h"

#include "dataset/schema/sqlvalue.h"
#include "framework/threads/progresslink.h"
#include "timebill/stores/payschedulestore.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QDateTime>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;
using namespace kronivo::engine;

namespace {
// Turns an engine millisecond date into day/month/year text for the header's date fields.
QString dateText(Ms date)
{
    return zu::toQDateTime(fromMs(date)).toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

TfrmTimeBillPaySchedule::TfrmTimeBillPaySchedule(ledgerdesk::TimeCardSession &session, QWidget *parent)
    : TVLMForm(parent)
    , cboSchedule(new QComboBox)
    , edtMonth(new QLineEdit)
    , edtPaymentDate(new QLineEdit)
    , edtBeginDate(new QLineEdit)
    , edtEndDate(new QLineEdit)
    , edtType(new QLineEdit)
    , pcMain(new kronivo::AskingTabWidget)
    , m_session(session)
    , m_shiftCopy(new TdmEmpShift(session.Db(), TdmEmpShift::Tables::PeriodCopy, this))
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("pnHeader"));
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(6, 4, 6, 4);
    const QList<QWidget *> fields = {cboSchedule, edtMonth, edtPaymentDate, edtBeginDate, edtEndDate, edtType};
    for (int i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("lblHeader%1").arg(i));
        // Six label and field pairs in rows of three: for i = 4 the label goes to row 1, column 2
        // and the field to column 3.
        grid->addWidget(label, i / 3, (i % 3) * 2);
        grid->addWidget(fields[i], i / 3, (i % 3) * 2 + 1);
        // Only the line edits are made read-only; the period box is the one header field the
        // operator changes.
        if (auto *edit = qobject_cast<QLineEdit *>(fields[i]))
            edit->setReadOnly(true);
    }
    cboSchedule->setMaxVisibleItems(12);
    cboSchedule->setMinimumContentsLength(28);
    layout->addWidget(header);
    layout->addWidget(pcMain, 1);

    frmDetail = makeForm<TfrmTimeBillDetail>(session);
    frmTimeLog = makeForm<TfrmTimeBillTimeLog>(session);
    frmLeave = makeForm<TfrmTimeBillLeave>(session);
    frmShiftRef = makeForm<TfrmEditEmpShift>();
    frmShiftRef->SetViewMode(2);
    frmShiftRef->SetDataModule(m_shiftCopy);
    frmShiftRef->actDMInsert->setVisible(false); // a period's copy is made by the build
    frmEditLog = makeForm<TfrmTimeBillEditLog>(session);
    frmAttnSum = makeForm<TfrmAttnSum>(session);
    for (QWidget *page : std::initializer_list<QWidget *>{frmDetail, frmTimeLog, frmLeave, frmShiftRef, frmEditLog, frmAttnSum})
        pcMain->addTab(page, QString());
    // Leaving the attendance tab asks about the session's corrections and drops them on No; each
    // entry tab asks about its own unsaved edits instead.
    pcMain->setLeaveCheck(frmDetail, [this] { return AskToSaveCorrections(true); });
    for (TVLMForm *tab : EntryTabs())
        pcMain->setLeaveCheck(tab, [tab] { return tab->AskToLeaveUnsaved(); });

    // Processing: a toolbar submenu and the window's menu offer the same actions.
    for (QAction *data : {actDMInsert, actDMDelete, actDMEdit, actDMUpdate, actDMCancel})
        data->setVisible(false);
    actResetSchedule = new QAction(this);
    ActDoAllAction = new QAction(this);
    actCreateTimeBill = new QAction(this);
    actimportTimeLog = new QAction(this);
    actSchSummary = new QAction(this);
    actDoAll = new QAction(this);
    mnuProcess = new QMenu(this);
    mnuProcess->addActions({actResetSchedule, ActDoAllAction, actCreateTimeBill, actimportTimeLog, actSchSummary, actDoAll});
    auto *button = new QToolButton;
    button->setMenu(mnuProcess);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setObjectName(QStringLiteral("btnProcess"));
    tbMain->addWidget(button);
    mbMain->addMenu(mnuProcess);
    lblDatasetState->hide();

    connect(actResetSchedule, &QAction::triggered, this, &TfrmTimeBillPaySchedule::ResetSchedule);
    connect(ActDoAllAction, &QAction::triggered, this, &TfrmTimeBillPaySchedule::Reprocess);
    connect(actCreateTimeBill, &QAction::triggered, this, &TfrmTimeBillPaySchedule::CreateTimeBill);
    connect(actimportTimeLog, &QAction::triggered, this, &TfrmTimeBillPaySchedule::ImportTimeLog);
    connect(actSchSummary, &QAction::triggered, this, &TfrmTimeBillPaySchedule::SummaryAll);
    connect(actDoAll, &QAction::triggered, this, &TfrmTimeBillPaySchedule::DoAll);
    // activated is emitted only for the operator's choice, so the setCurrentIndex calls in this
    // file do not run this check again.
    connect(cboSchedule, &QComboBox::activated, this, [this] {
        if (AskToSavePending())
            LoadChosen();
        else // the corrections stay, and so does their period
            cboSchedule->setCurrentIndex(cboSchedule->findData(m_session.Work().period.id));
    });
    connect(&session, &ledgerdesk::TimeCardSession::loaded, this, &TfrmTimeBillPaySchedule::ShowHeader);
    connect(&session, &ledgerdesk::TimeCardSession::progressText, this,
            [this](const QString &text) { ProgressLink()->SetStatusText(text, false); });
    // The attendance tab hands leave entry and deletion for a day to the leave tab, which is found
    // through that card row's work date.
    frmDetail->onLeaveForDay = [this](int row, int specialFlag, int periodType) {
        return LeaveForDay(row, specialFlag, periodType);
    };
    frmDetail->onDeleteLeaveOfDay = [this](int row) { DeleteLeaveOfDay(row); };
    // A leave refused shows the cards as stored, out of editing, unless
    // corrections of this window's are still pending.
    frmLeave->onRefused = [this] {
        if (!m_session.HasPendingChanges())
            frmDetail->SetEditing(false);
    };
    UpdateActions();
}

TfrmTimeBillPaySchedule::~TfrmTimeBillPaySchedule() = default;

void TfrmTimeBillPaySchedule::Translate()
{
    TVLMForm::Translate();
    ledgerdesk::RetranslatePeriodBox(cboSchedule);
    setWindowTitle(tr("งวดการจ่าย"));
    SetCaptionText(tr("ข้อมูลงวดการจ่าย"));
    // Captions follow the order of the header fields, matched by the lblHeader object names given
    // in the constructor.
    const QStringList captions = {tr("งวดที่"), tr("เดือน"), tr("วันจ่าย"), tr("วันเริ่มงวด"), tr("วันสิ้นสุดงวด"), tr("ประเภท")};
    for (int i = 0; i < captions.size(); ++i)
        if (auto *label = findChild<QLabel *>(QStringLiteral("lblHeader%1").arg(i)))
            label->setText(captions[i]);
    const QStringList tabs = {tr("การเข้างาน"),  tr("การลงเวลา"),  tr("การลาในงวด"),
                              tr("ตารางอ้างอิง"), tr("รายการแก้ไข"), tr("สรุปเวลา")};
    for (int i = 0; i < tabs.size(); ++i)
        pcMain->setTabText(i, tabs[i]);
    mnuProcess->setTitle(tr("&สรุปเวลา"));
    if (auto *button = findChild<QToolButton *>(QStringLiteral("btnProcess")))
        button->setText(tr("ประมวลผลข้อมูล"));
    actResetSchedule->setText(tr("ล้างงวดแล้วเริ่มใหม่..."));
    ActDoAllAction->setText(tr("ประมวลผลข้อมูลใหม่..."));
    actCreateTimeBill->setText(tr("สร้างตารางการเข้างาน..."));
    actimportTimeLog->setText(tr("ดึงข้อมูลการลงเวลา..."));
    actSchSummary->setText(tr("สรุปการทำงานประจำงวด..."));
    actDoAll->setText(tr("สร้าง ดึง และ สรุป..."));
    ShowHeader();
}

void TfrmTimeBillPaySchedule::SetEmployee(int empId, int paymentTypeId, int year, int scheduleId)
{
    m_empId = empId;
    m_typeId = paymentTypeId;
    m_year = year;
    // A schedule id of zero or less keeps whatever period the box shows now, if it is still listed
    // after the box is refilled.
    if (scheduleId <= 0)
        scheduleId = CurrentScheduleId();
    ledgerdesk::FillPeriodBox(cboSchedule, m_session.Db(), paymentTypeId, year);
    int index = cboSchedule->findData(scheduleId);
    if (index < 0 && cboSchedule->count() > 0) {
        // The period holding today, else the last one begun, else the first.
        const Ms today = dateOf(m_session.Engine().Now());
        // Passing the last millisecond of today counts a period that begins today as begun; with
        // today at midnight T, the date passed is T + kMsPerDay - 1.
        const int begun = kronivo::FindLastBegunPaySchedule(m_session.Db(), paymentTypeId, year, fromMs(today + kMsPerDay - 1));
        index = begun > 0 ? cboSchedule->findData(begun) : -1;
        if (index < 0)
            index = 0;
    }
    // With an empty box the index stays -1, so CurrentScheduleId gives 0 and LoadChosen loads no
    // period.
    cboSchedule->setCurrentIndex(index);
    LoadChosen();
}

void TfrmTimeBillPaySchedule::ChoosePeriod(int scheduleId)
{
    const int index = cboSchedule->findData(scheduleId);
    if (index < 0)
        return;
    cboSchedule->setCurrentIndex(index);
    LoadChosen();
}

int TfrmTimeBillPaySchedule::CurrentScheduleId() const
{
    return cboSchedule->currentIndex() < 0 ? 0 : cboSchedule->currentData().toInt();
}

bool TfrmTimeBillPaySchedule::AskToSavePending()
{
    // On No here the corrections stay pending; AskToLeave passes true, so they are dropped
    // instead.
    return AskAboutPending(false);
}

bool TfrmTimeBillPaySchedule::AskToLeave()
{
    return AskAboutPending(true);
}

QList<TVLMForm *> TfrmTimeBillPaySchedule::EntryTabs() const
{
    return {frmTimeLog, frmLeave, frmShiftRef};
}

bool TfrmTimeBillPaySchedule::AskAboutPending(bool dropCorrections)
{
    // The tabs first: a leave saved works its days out again and stores
    // them with the corrections, which are asked about last.
    for (TVLMForm *tab : EntryTabs())
        if (!tab->AskToLeaveUnsaved())
            return false;
    return AskToSaveCorrections(dropCorrections);
}

// Yes saves through the attendance tab and returns its result; No drops the corrections only when
// dropOnNo is set and goes on; Cancel or closing the prompt returns false.
bool TfrmTimeBillPaySchedule::AskToSaveCorrections(bool dropOnNo)
{
    if (!m_session.HasPendingChanges())
        return true;
    const QString text = QString(14, u' ') + tr("ข้อมูลเวลาถูกแก้ไข") + QStringLiteral(" \r") + tr("คุณต้องการจัดเก็บข้อมูลที่แก้ไขหรือไม่?");
    switch (confirmYesNoCancel(text)) {
    case PromptYes: return frmDetail->Save();
    case PromptNo:
        if (dropOnNo)
            frmDetail->CancelChanges();
        return true;
    default: return false;
    }
}

void TfrmTimeBillPaySchedule::LoadChosen()
{
    const int scheduleId = CurrentScheduleId();
    // The session's state is read after a failed load too: a session left unloaded gives the leave
    // tab employee 0 and an empty range.
    if (!m_session.Load(m_empId, scheduleId))
        showError(m_session.ErrorString());
    const PeriodWork &work = m_session.Work();
    if (m_session.IsLoaded())
        frmLeave->SetRange(m_empId, fromMs(work.period.beginDate), fromMs(work.period.endDate));
    else
        frmLeave->SetRange(0, 0, 0);
    ShowShiftCopy();
    UpdateActions();
}

void TfrmTimeBillPaySchedule::ShowShiftCopy()
{
    m_shiftCopy->OpenPeriodCopy(m_empId, CurrentScheduleId());
}

void TfrmTimeBillPaySchedule::ShowHeader()
{
    // The month, payment date and type come from the period's heading only when it could be read;
    // the begin and end dates come from the session's own period.
    const bool loaded = m_session.IsLoaded();
    const PayPeriod &period = m_session.Work().period;
    QString month, payment, type;
    if (loaded) {
        kronivo::PayScheduleHeading heading;
        if (kronivo::LoadPayScheduleHeading(m_session.Db(), period.id, heading)) {
            month = ledgerdesk::ThaiMonthName(heading.MonthOf);
            const QVariant &paid = heading.PaymentDate;
            // A null payment date leaves the field empty instead of showing a converted zero date.
            payment = paid.isNull() ? QString() : zu::toQDateTime(paid.toDouble()).toString(QStringLiteral("dd/MM/yyyy"));
            type = heading.TypeName;
        }
    }
    edtMonth->setText(month);
    edtPaymentDate->setText(payment);
    edtBeginDate->setText(loaded ? dateText(period.beginDate) : QString());
    edtEndDate->setText(loaded ? dateText(period.endDate) : QString());
    edtType->setText(type);
    UpdateActions();
}

void TfrmTimeBillPaySchedule::UpdateActions()
{
    const bool loaded = m_session.IsLoaded();
    for (QAction *action : {ActDoAllAction, actCreateTimeBill, actimportTimeLog, actSchSummary, actDoAll})
        action->setEnabled(loaded);
    // Reset needs only a payment type, not a loaded period, because its dialog picks the periods
    // itself.
    actResetSchedule->setEnabled(m_typeId > 0);
}

bool TfrmTimeBillPaySchedule::ReportFailure(bool ok)
{
    if (!ok)
        showError(m_session.ErrorString());
    return ok;
}

bool TfrmTimeBillPaySchedule::DoAll()
{
    if (!m_session.IsLoaded() || !AskToSavePending())
        return false;
    // The answer is kept in m_keepCorrections, so a later ImportTimeLog reuses it without asking
    // again.
    m_keepCorrections = AskToKeepCorrections();
    return RunSteps(m_keepCorrections, TdmBasicTimeBillMain::BuildSteps::Everything);
}

bool TfrmTimeBillPaySchedule::AskToKeepCorrections()
{
    // Without logged corrections there is nothing to keep or drop.
    if (m_session.EditLog().Count() == 0)
        return false;
    const QString text = QString(21, u' ') + tr("ข้อมูลเวลาทำงานถูกแก้ไข") + QStringLiteral("\r")
                         + tr("คุณต้องการดึงข้อมูลที่แก้ไขไปแล้วกลับมาด้วยหรือไม่?");
    return confirmYesNo(text);
}

bool TfrmTimeBillPaySchedule::CreateTimeBill()
{
    if (!m_session.IsLoaded() || !AskToSavePending())
        return false;
    // Building rows never keeps corrections, whatever was answered earlier.
    return RunSteps(false, TdmBasicTimeBillMain::BuildSteps::Rows);
}

bool TfrmTimeBillPaySchedule::ImportTimeLog()
{
    if (!m_session.IsLoaded() || !AskToSavePending())
        return false;
    return RunSteps(m_keepCorrections, TdmBasicTimeBillMain::BuildSteps::Punches);
}

bool TfrmTimeBillPaySchedule::RunSteps(bool keepCorrections, TdmBasicTimeBillMain::BuildSteps steps)
{
    BeginProgress();
    const bool ok = m_session.BuildPeriod(keepCorrections, steps);
    EndProgress();
    // The shift copy is reopened whether or not the build succeeded.
    ShowShiftCopy(); // the build made it when the period had none
    return ReportFailure(ok);
}

bool TfrmTimeBillPaySchedule::Reprocess()
{
    if (!m_session.IsLoaded() || !AskToSavePending())
        return false;
    const QString text = QString(14, u' ') + tr("ระบบจะทำการ") + QStringLiteral("\r") + tr("- ล้างข้อมูลสรุปเวลาเข้า-ออกของพนักงาน")
                         + QStringLiteral("\r") + tr("- ดึงข้อมูลการลงเวลาของพนักงานใหม่") + QStringLiteral("\r\r") + QString(8, u' ')
                         + tr("กด Yes เพื่อดำเนินการ");
    // Declining this confirmation stops the step before the corrections are asked about or
    // anything is cleared.
    if (!confirmYesNo(text))
        return false;
    m_keepCorrections = AskToKeepCorrections();
    BeginProgress();
    const bool ok = m_session.ClearAndRebuild(m_keepCorrections);
    EndProgress();
    ShowShiftCopy(); // made anew from the shift as it stands
    return ReportFailure(ok);
}

bool TfrmTimeBillPaySchedule::SummaryAll()
{
    // Unlike the other steps, the summary stores every day without asking about pending edits
    // first.
    if (!m_session.IsLoaded())
        return false;
    BeginProgress();
    const bool ok = m_session.Save(TdmBasicTimeBillMain::SaveDays::Every);
    EndProgress();
    return ReportFailure(ok);
}

void TfrmTimeBillPaySchedule::ResetSchedule()
{
    if (!AskToSavePending())
        return;
    std::unique_ptr<TfrmTimeBillReset> dialog(makeForm<TfrmTimeBillReset>(m_session.Engine(), this));
    dialog->ChoosePeriod(m_year, m_typeId, CurrentScheduleId());
    if (execModal(*dialog) != QDialog::Accepted)
        return;
    QString error;
    int reset = 0;
    // A failed reset is reported, but the session is still reloaded and the shift copy reopened,
    // so the window shows what the reset left.
    if (!ResetPeriod(m_session.Engine(), dialog->GetResetList(), dialog->Options(), &error, &reset))
        showError(error);
    if (!m_session.Reload())
        showError(m_session.ErrorString());
    ShowShiftCopy(); // the reset may have deleted it
    // m_onAfterReset, when set, runs after every accepted reset, failed or not.
    if (m_onAfterReset)
        m_onAfterReset();
}

bool TfrmTimeBillPaySchedule::LeaveForDay(int row, int specialFlag, int periodType)
{
    return frmLeave->EnterLeaveForDay(fromMs(m_session.Card(row).workDate), specialFlag, periodType);
}

// Nothing happens when the leave tab lists no record on the card's date; one record is deleted
// directly.
void TfrmTimeBillPaySchedule::DeleteLeaveOfDay(int row)
{
    const TDateTime date = fromMs(m_session.Card(row).workDate);
    const QList<int> rows = frmLeave->RowsOn(date);
    if (rows.isEmpty())
        return;
    int chosen = rows.first();
    if (rows.size() > 1) {
        // Several records on the day: the operator says which one goes.
        ChoiceRequest request;
        request.title = tr("ลบข้อมูลการลา");
        request.label = tr("เลือกรายการลาที่ต้องการลบ");
        // Each option shows a record's type name and description, in the same order as rows, so
        // the answer's index picks the row; a negative answer cancels.
        for (int r : rows)
            request.options << QStringLiteral("%1  %2").arg(frmLeave->Lookup().NameOf(frmLeave->LeaveAt(r).LeaveTypeID),
                                                            frmLeave->LeaveAt(r).LeaveDesc);
        const int answer = prompts().choose(request);
        if (answer < 0)
            return;
        chosen = rows[answer];
    }
    frmLeave->DeleteLeave(frmLeave->LeaveAt(chosen).PK_EmpLeaveID);
}
