/*
 * Assembles the main window: a splitter holding the employee navigator beside a tab widget of the
 * pay-period, shift and leave pages, a toolbar with the year box, and menus that open modal
 * maintenance windows. The navigator's selection handler feeds EmployeeChosen, which loads the
 * chosen employee into all three pages for the year in the box. Changes of employee or year, and
 * most maintenance windows, first go through AskToSavePages; m_pagesAsked, set for the length of a
 * change with QScopedValueRollback, keeps the nested steps from asking again. After a maintenance
 * window closes, the lists it may have changed are reloaded or the employee is loaded again.
 */
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/export/timelogexport.h"
#include "ledgerdesk/mainwindow/attendance.h"
#include "ledgerdesk/mainwindow/createalltimebill.h"
#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/selectschedule.h"
#include "ledgerdesk/timecards/timebillempsearch.h"

#include "ledgerdesk/masterdata/calendarman.h"
#include "ledgerdesk/masterdata/companydomain.h"
#include "ledgerdesk/masterdata/dmcalendarman.h"
#include "ledgerdesk/masterdata/dmcompanydomain.h"
#include "ledgerdesk/masterdata/dmleavetypeedit.h"
#include "ledgerdesk/masterdata/leavetypeedit.h"
#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/genschedule.h"
#include "ledgerdesk/payperiods/scheduletypelist.h"
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/filtering/vlmadodataset.h"
#include "framework/login/vlmsession.h"
#include "report/hub/mainreport.h"
#include "report/hub/reportcatalogue.h"
#include "report/hub/reportdock.h"
#include "report/vlmreportform.h"
#include "timebill/stores/payschedulestore.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"
#include "ui/startup/about.h"

#include <QtCore/QDate>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;
using namespace kronivo::engine;

TfrmTimeBillMain::TfrmTimeBillMain(TdmTimeBillMain &engine, QWidget *parent)
    : TVLMForm(parent)
    , YearOfKey(new QComboBox)
    , pcMain(new kronivo::AskingTabWidget)
    , m_engine(engine)
    , m_session(std::make_unique<ledgerdesk::TimeCardSession>(engine))
    , m_empShift(new TdmEmpShift(engine.Db(), TdmEmpShift::Tables::Live, this))
{
    // The session gets a user only when a login session with a current user exists.
    if (TVLMSession *session = GetVLMSession(); session && session->CurrentUser())
        m_session->SetUserId(session->CurrentUser()->UserID());

    // The base form's data toolbar is replaced by the menus and a toolbar.
    for (QAction *data : {actDMInsert, actDMDelete, actDMEdit, actDMUpdate, actDMCancel})
        data->setVisible(false);
    tbMain->hide();
    lblDatasetState->hide();
    capMain->hide();

    tbSecond = new QToolBar;
    auto *yearLabel = new QLabel;
    yearLabel->setObjectName(QStringLiteral("lblYear"));
    tbSecond->addWidget(yearLabel);
    tbSecond->addWidget(YearOfKey);
    tbSecond->addSeparator();
    actSearchEmp = tbSecond->addAction(QString());
    actRefresh = tbSecond->addAction(QString());
    actSwitchLang = tbSecond->addAction(QString());

    // The shift page shares m_empShift with this window, which EmployeeChosen opens on the
    // employee's shift.
    frmEmpLocate = makeForm<TfrmTimeBillEmpLocate>(engine.Db());
    frmPaySchedule = makeForm<TfrmTimeBillPaySchedule>(*m_session);
    frmPaySchedule->tbMain->show();
    frmEmpShift = makeForm<TfrmEditEmpShift>();
    frmEmpShift->SetViewMode(1);
    frmEmpShift->SetDataModule(m_empShift);
    // Both leave lists store through the session of the period shown, which
    // makes their days again with it.
    frmEmpLeave = makeForm<TfrmTimeBillLeave>(*m_session);
    frmEmpLeave->SetAllowOutOfPeriod(true);
    // Both leave lists report a refused record through the same handler as the pay-period window's
    // list.
    frmEmpLeave->onRefused = frmPaySchedule->frmLeave->onRefused;
    // A record stored in one of the two leave lists shows in the other.
    frmEmpLeave->onStored = [this] { frmPaySchedule->frmLeave->Reload(); };
    frmPaySchedule->frmLeave->onStored = [this] { frmEmpLeave->Reload(); };
    pcMain->addTab(frmPaySchedule, QString());
    pcMain->addTab(frmEmpShift, QString());
    pcMain->addTab(frmEmpLeave, QString());
    // The employee's shift is shown read-only: nothing to ask about there.
    pcMain->setLeaveCheck(frmPaySchedule, [this] { return frmPaySchedule->AskToLeave(); });
    pcMain->setLeaveCheck(frmEmpLeave, [this] { return frmEmpLeave->AskToLeaveUnsaved(); });

    auto *split = new QSplitter;
    split->addWidget(frmEmpLocate);
    split->addWidget(pcMain);
    split->setStretchFactor(1, 1);
    // The navigator starts narrow and the pages take the extra width through the stretch factor.
    split->setSizes({230, 1000});
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbSecond);
    layout->addWidget(split, 1);

    mnuWork = mbMain->addMenu(QString());
    actExport = mnuWork->addAction(QString());
    actCreateAllTimeBill = mnuWork->addAction(QString());
    actExit = mnuWork->addAction(QString());
    mnuData = mbMain->addMenu(QString());
    actCompanyDomain = mnuData->addAction(QString());
    actShift = mnuData->addAction(QString());
    actCreateLeaveType = mnuData->addAction(QString());
    actCalendar = mnuData->addAction(QString());
    actSetEmpScheduleType = mnuData->addAction(QString());
    actGenerateSchedule = mnuData->addAction(QString());
    actAttendance = mnuData->addAction(QString());
    actCreateSchType = mnuData->addAction(QString());
    mnuPrint = mbMain->addMenu(QString());
    actAllReport = mnuPrint->addAction(QString());
    actPrintEmpList = mnuPrint->addAction(QString());
    actPrint = mnuPrint->addAction(QString());
    actPrintPunchIn = mnuPrint->addAction(QString());
    actPrintLateReport = mnuPrint->addAction(QString());
    actPrintEmpIsValid = mnuPrint->addAction(QString());
    actPrintEmpShift = mnuPrint->addAction(QString());
    actAbout = mbMain->addAction(QString());

    connect(actExport, &QAction::triggered, this, &TfrmTimeBillMain::ShowExport);
    connect(actCreateAllTimeBill, &QAction::triggered, this, &TfrmTimeBillMain::CreateAllTimeBill);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    connect(actCompanyDomain, &QAction::triggered, this, &TfrmTimeBillMain::ShowDepartments);
    connect(actShift, &QAction::triggered, this, &TfrmTimeBillMain::ShowShifts);
    connect(actCreateLeaveType, &QAction::triggered, this, &TfrmTimeBillMain::ShowLeaveTypes);
    connect(actCalendar, &QAction::triggered, this, &TfrmTimeBillMain::ShowCalendar);
    connect(actSetEmpScheduleType, &QAction::triggered, this, &TfrmTimeBillMain::SetEmpScheduleType);
    connect(actAllReport, &QAction::triggered, this, &TfrmTimeBillMain::ShowAllReports);
    // The catalogue numbers of the reports the menu offers one by one.
    const std::pair<QAction *, int> reports[] = {{actPrintEmpList, 3},    {actPrint, 2},           {actPrintPunchIn, 1},
                                                 {actPrintLateReport, 5}, {actPrintEmpIsValid, 4}, {actPrintEmpShift, 0}};
    for (const auto &[action, reportNo] : reports)
        connect(action, &QAction::triggered, this, [this, reportNo] { ShowReport(reportNo); });
    connect(actGenerateSchedule, &QAction::triggered, this, &TfrmTimeBillMain::ShowGenerateSchedule);
    connect(actAttendance, &QAction::triggered, this, &TfrmTimeBillMain::ShowAttendance);
    connect(actCreateSchType, &QAction::triggered, this, &TfrmTimeBillMain::ShowScheduleTypes);
    connect(actAbout, &QAction::triggered, this, [this] { ShowAboutBox(this); });
    connect(actSearchEmp, &QAction::triggered, this, &TfrmTimeBillMain::SearchEmployee);
    connect(actRefresh, &QAction::triggered, this, &TfrmTimeBillMain::Refresh);
    connect(actSwitchLang, &QAction::triggered, frmEmpLocate, &TfrmTimeBillEmpLocate::ToggleNameLanguage);
    // activated fires only on the operator's choice, not on setCurrentIndex, so SetYear and
    // FillYears never reach YearChosen.
    connect(YearOfKey, &QComboBox::activated, this, &TfrmTimeBillMain::YearChosen);

    // The box is filled before SetYear, which looks the year up among its items; a year with no
    // periods falls back to the last item.
    FillYears();
    SetYear(zu::toQDateTime(fromMs(m_engine.Now())).date().year());
    // After the pay-period window resets, the navigator reads its list again and reloads its row.
    frmPaySchedule->SetOnAfterReset([this] { frmEmpLocate->Refresh(); });
    frmEmpLocate->SetOnSelect([this](int empId) { EmployeeChosen(empId); });
    // Enabled after the handler is set, so the navigator's first timed load reaches
    // EmployeeChosen.
    frmEmpLocate->SetTimerEnabled(true);
    resize(1280, 760);
}

TfrmTimeBillMain::~TfrmTimeBillMain() = default;

void TfrmTimeBillMain::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ข้อมูลการทำงานของพนักงาน"));
    // Found by the object name the constructor gave the toolbar label.
    if (auto *label = findChild<QLabel *>(QStringLiteral("lblYear")))
        label->setText(tr("ปี:") + QStringLiteral(" "));
    pcMain->setTabText(0, tr("ข้อมูลเวลาทำงาน"));
    pcMain->setTabText(1, tr("ตารางการทำงาน"));
    pcMain->setTabText(2, tr("บันทึกการลาทั้งปี"));
    mnuWork->setTitle(tr("ทำงาน"));
    actExport->setText(tr("ส่งออกข้อมูล..."));
    actCreateAllTimeBill->setText(tr("ดึงข้อมูลของพนักงานทุกคน..."));
    actExit->setText(tr("ออกจากโปรแกรม"));
    mnuData->setTitle(tr("ข้อมูล"));
    actCompanyDomain->setText(tr("ข้อมูลฝ่าย/แผนก"));
    actShift->setText(tr("ข้อมูลกะ"));
    actCreateLeaveType->setText(tr("ประเภทการลา"));
    actCalendar->setText(tr("ปฏิทินวันหยุด"));
    actSetEmpScheduleType->setText(tr("เลือกงวดของพนักงาน..."));
    actGenerateSchedule->setText(tr("สร้างงวดการจ่าย..."));
    actAttendance->setText(tr("การลงเวลาในแต่ละวัน..."));
    actCreateSchType->setText(tr("สร้างประเภทงวด..."));
    mnuPrint->setTitle(tr("พิมพ์"));
    actAllReport->setText(tr("แสดงทุกรายงาน"));
    actPrintEmpList->setText(tr("พิมพ์รายชื่อพนักงาน"));
    actPrint->setText(tr("พิมพ์รายงานเวลาเข้า - ออกของพนักงาน"));
    actPrintPunchIn->setText(tr("พิมพ์รายงานการเข้างาน"));
    actPrintLateReport->setText(tr("พิมพ์รายงานการมาสาย"));
    actPrintEmpIsValid->setText(tr("พิมพ์รายงานการลงเวลาไม่ครบ"));
    actPrintEmpShift->setText(tr("พิมพ์ตารางเวลาการทำงานแต่ละประเภท"));
    actAbout->setText(QStringLiteral("Velmora..."));
    actSearchEmp->setText(tr("ค้นหาพนักงาน"));
    actRefresh->setText(QStringLiteral("Refresh"));
    actSwitchLang->setText(QStringLiteral("Switch language (employee name)"));
}

void TfrmTimeBillMain::FillYears()
{
    // The shown year is kept so the refilled box can return to it; on the first fill the box is
    // empty, Year() is 0 and nothing is restored.
    const int year = Year();
    // Blocks the box's signals while it is cleared and refilled.
    const QSignalBlocker block(YearOfKey);
    YearOfKey->clear();
    for (int each : kronivo::LoadScheduleYears(m_engine.Db()))
        YearOfKey->addItem(QString::number(each), each);
    if (year > 0)
        SetYear(year);
}

int TfrmTimeBillMain::Year() const
{
    // An empty box, or one with no current item, gives 0.
    return YearOfKey->currentIndex() < 0 ? 0 : YearOfKey->currentData().toInt();
}

void TfrmTimeBillMain::SetYear(int year)
{
    const int index = YearOfKey->findData(year);
    // A year without periods shows the latest year that has them.
    YearOfKey->setCurrentIndex(index >= 0 ? index : YearOfKey->count() - 1);
}

void TfrmTimeBillMain::EmployeeChosen(int empId)
{
    // Schedule type assignment is offered only when the navigator lists employees.
    actSetEmpScheduleType->setEnabled(frmEmpLocate->EmployeeCount() > 0);
    // A refusal keeps the pages as they were and moves the navigator back to the employee they
    // show, without loading.
    if (!m_pagesAsked && !AskToSavePages()) {
        // The edits stay on screen, and so does their employee.
        frmEmpLocate->ReturnTo(m_empId);
        return;
    }
    m_empId = empId;
    // Kept so YearChosen can put the box back when its change is called off.
    m_loadedYear = Year();
    Employee employee;
    bool found = false;
    // Employee 0 skips the load; a failed load shows the error, and each page is cleared with 0
    // unless found was set.
    if (empId > 0 && !m_engine.LoadEmployee(empId, employee, &found))
        showError(m_engine.ErrorString());
    m_paymentTypeId = found ? employee.paymentTypeId : 0;
    frmPaySchedule->SetEmployee(found ? empId : 0, m_paymentTypeId, Year());
    m_empShift->OpenShift(found ? employee.shiftId : 0);
    const int year = Year();
    // The leave page covers the whole year, from 1 January to 31 December.
    frmEmpLeave->SetRange(found ? empId : 0, zu::encodeDate(year, 1, 1), zu::encodeDate(year, 12, 31));
}

void TfrmTimeBillMain::Refresh()
{
    if (!m_pagesAsked && !AskToSavePages())
        return;
    // The navigator's forced reload calls EmployeeChosen, which the flag keeps from asking a
    // second time.
    const QScopedValueRollback asked(m_pagesAsked, true);
    frmEmpLocate->Refresh();
}

void TfrmTimeBillMain::YearChosen()
{
    // On refusal the box returns to the year the pages were loaded with.
    if (!AskToSavePages()) {
        // The edits stay, and so does the year they belong to.
        SetYear(m_loadedYear);
        return;
    }
    // The pages were just asked, so Refresh skips its own question and the reload that follows
    // does too.
    const QScopedValueRollback asked(m_pagesAsked, true);
    Refresh();
}

bool TfrmTimeBillMain::AskToSavePages()
{
    // Pages are asked leave first, then shift, then pay period; the first refusal stops, leaving
    // the later pages unasked.
    return frmEmpLeave->AskToLeaveUnsaved() && frmEmpShift->AskToLeaveUnsaved() && frmPaySchedule->AskToSavePending();
}

bool TfrmTimeBillMain::CloseQuery()
{
    return AskToSavePages();
}

void TfrmTimeBillMain::SearchEmployee()
{
    // Only the first employee chosen is used; LocateChosen forces the load, which asks about the
    // pages through EmployeeChosen.
    const QList<int> chosen = ledgerdesk::SearchEmployees(*GetSearchForm(), m_engine.Db(), tr("ค้นหาพนักงาน"), false);
    if (!chosen.isEmpty())
        frmEmpLocate->LocateChosen(chosen.first());
}

void TfrmTimeBillMain::ShowShifts()
{
    // The employee is loaded again afterwards, with the shifts as changed there.
    if (!AskToSavePages())
        return;
    // A separate module on the same database, in view mode 0, unlike the shift page's live module
    // in mode 1.
    TdmEmpShift module(m_engine.Db());
    std::unique_ptr<TfrmEditEmpShift> form(makeForm<TfrmEditEmpShift>(this));
    form->SetDataModule(&module);
    form->SetViewMode(0);
    Employee employee;
    bool found = false;
    // The form opens on the shift of the employee shown, when that employee loads.
    if (m_empId > 0 && m_engine.LoadEmployee(m_empId, employee, &found) && found)
        form->PositionOnShift(employee.shiftId);
    execModal(*form);
    // The form is destroyed before the employee is loaded again.
    form.reset();
    const QScopedValueRollback asked(m_pagesAsked, true);
    // The pages were asked before the window opened, so the reload does not ask again.
    EmployeeChosen(m_empId);
}

void TfrmTimeBillMain::ShowLeaveTypes()
{
    TDMLeaveTypeEdit module(m_engine.Db());
    std::unique_ptr<TfrmLeaveTypeEdit> form(makeForm<TfrmLeaveTypeEdit>(&module, this));
    execModal(*form);
    form.reset();
    // The lookup tables are reopened before both leave lists reload, so the lists show the types
    // as changed.
    m_engine.OpenLookupTables();
    frmEmpLeave->Reload();
    frmPaySchedule->frmLeave->Reload();
}

void TfrmTimeBillMain::ShowCalendar()
{
    // The period is read again afterwards, with the holidays as changed there.
    if (!frmPaySchedule->AskToSavePending())
        return;
    TDMCalendarMan module(m_engine.Db());
    std::unique_ptr<TfrmCalendarMan> form(makeForm<TfrmCalendarMan>(&module, this));
    execModal(*form);
    form.reset();
    // A failed reload shows the session's error.
    if (!m_session->Reload())
        showError(m_session->ErrorString());
}

void TfrmTimeBillMain::ShowDepartments()
{
    TDMCompanyDomain module(m_engine.Db());
    std::unique_ptr<TfrmCompanyDomain> form(makeForm<TfrmCompanyDomain>(&module, this));
    execModal(*form);
}

void TfrmTimeBillMain::ShowGenerateSchedule()
{
    if (!AskToSavePages())
        return;
    TdmScheduleDef module(m_engine.Db());
    std::unique_ptr<TfrmGenSchedule> form(makeForm<TfrmGenSchedule>(&module, this));
    execModal(*form);
    form.reset();
    // Generated periods may add years, so the box is refilled before the employee is loaded again.
    FillYears();
    const QScopedValueRollback asked(m_pagesAsked, true);
    EmployeeChosen(m_empId);
}

void TfrmTimeBillMain::ShowScheduleTypes()
{
    TdmScheduleDef module(m_engine.Db());
    std::unique_ptr<TfrmScheduleType2> form(makeForm<TfrmScheduleType2>(&module, this));
    // Opens on the current employee's pay-period type when one is loaded.
    if (m_paymentTypeId > 0)
        form->LocateScheduleType(m_paymentTypeId);
    execModal(*form);
}

void TfrmTimeBillMain::ShowAttendance()
{
    std::unique_ptr<TfrmTimeBillAttendance> form(makeForm<TfrmTimeBillAttendance>(m_engine.Db(), this));
    // The attendance window opens on the engine's current day.
    form->SetDate(zu::toQDateTime(fromMs(dateOf(m_engine.Now()))).date());
    execModal(*form);
}

void TfrmTimeBillMain::ShowExport()
{
    // The preview's sample row carries the moment of opening.
    std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(m_engine.Db(), fromMs(m_engine.Now()), this));
    execModal(*form);
}

void TfrmTimeBillMain::CreateAllTimeBill()
{
    if (!AskToSavePages())
        return;
    std::unique_ptr<TfrmCreateAllTimeBill> dialog(makeForm<TfrmCreateAllTimeBill>(m_engine, this));
    // The period on screen, else the year and type of the employee shown.
    dialog->ChoosePeriod(Year(), m_paymentTypeId, frmPaySchedule->CurrentScheduleId());
    // The employee is loaded again only when the dialog was accepted.
    if (execModal(*dialog) == QDialog::Accepted) {
        const QScopedValueRollback asked(m_pagesAsked, true);
        EmployeeChosen(m_empId);
    }
}

void TfrmTimeBillMain::SetEmpScheduleType()
{
    if (!AskToSavePages())
        return;
    std::unique_ptr<TfrmSelectSchedule> form(makeForm<TfrmSelectSchedule>(m_engine.Db(), this));
    // Opens on the current employee when one is loaded.
    if (m_empId > 0)
        form->LocateEmployee(m_empId);
    execModal(*form);
    form.reset();
    // A type given or changed brings the employee's periods.
    FillYears();
    // The pages were asked before the grid opened, so the navigator's forced reload does not ask
    // again.
    const QScopedValueRollback asked(m_pagesAsked, true);
    frmEmpLocate->Refresh();
}

void TfrmTimeBillMain::ShowAllReports()
{
    std::unique_ptr<TfrmMainReport> hub(makeForm<TfrmMainReport>(this));
    // The report hub gets its own window frame with system menu, minimise, maximise and close
    // buttons.
    hub->setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    execModal(*hub);
}

void TfrmTimeBillMain::ShowReport(int reportNo)
{
    // The standard reports are registered before the factory builds the form for reportNo.
    RegisterStandardReports();
    ShowReportInDock(ReportFormFactory(reportNo));
}
