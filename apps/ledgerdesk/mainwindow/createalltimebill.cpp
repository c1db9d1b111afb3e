/*
 * Holds the period picker, an option box, a progress bar and a phase label, and runs the
 * all-employee build when OK is pressed. Run first checks that a period exists and takes the build
 * lock it shares with the unattended build. It then builds with a fresh engine that copies the
 * main engine's database and clock. The build's progress callback drives the bar and answers false
 * to stop once a cancel is asked for. m_running blocks a second run and turns both Cancel and
 * closing into stop requests while a build is going on.
 */
#include "ledgerdesk/mainwindow/createalltimebill.h"

#include "ledgerdesk/timecards/buildphasetext.h"

#include "report/pickers/lookupcombo.h"
#include "report/pickers/wischedule.h"
#include "timebill/engine/buildlock.h"
#include "ui/guiprogressman.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;
using namespace kronivo::engine;

TfrmCreateAllTimeBill::TfrmCreateAllTimeBill(TdmTimeBillMain &engine, QWidget *parent)
    : TVLMBasicForm(parent)
    , frmSchedule(makeForm<TfrmWISchedule>())
    , cbIsImportNotStart(new QCheckBox)
    , lblProgress(new QLabel)
    , pbEmployees(new QProgressBar)
    , lblStep(new QLabel)
    , pmAllEmp(new TVLMGUIProgressMan(this))
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
    , m_engine(engine)
{
    auto *layout = new QVBoxLayout(this);
    auto *periodBox = new QGroupBox;
    periodBox->setObjectName(QStringLiteral("grpSchedule"));
    auto *periodLayout = new QVBoxLayout(periodBox);
    frmSchedule->setParent(periodBox, Qt::Widget);
    periodLayout->addWidget(frmSchedule);
    layout->addWidget(periodBox);
    auto *optionBox = new QGroupBox;
    optionBox->setObjectName(QStringLiteral("grpOptions"));
    auto *optionLayout = new QVBoxLayout(optionBox);
    optionLayout->addWidget(cbIsImportNotStart);
    // By default the build also takes in times from before each employee's start date.
    cbIsImportNotStart->setChecked(true);
    layout->addWidget(optionBox);
    layout->addWidget(lblProgress);
    layout->addWidget(pbEmployees);
    layout->addWidget(lblStep);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    btnOK->setDefault(true);
    // This is only a placeholder range until the first callback reports the real total.
    pbEmployees->setRange(0, 1);
    pbEmployees->setValue(0);
    pmAllEmp->SetProgressBar(pbEmployees);
    pmAllEmp->SetStatusControl(lblProgress);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCreateAllTimeBill::Run);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmCreateAllTimeBill::CancelClicked);
    resize(520, 330);
}

TfrmCreateAllTimeBill::~TfrmCreateAllTimeBill() = default;

void TfrmCreateAllTimeBill::Translate()
{
    setWindowTitle(tr("สรุปข้อมูลการลงเวลาพนักงาน"));
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpSchedule")))
        box->setTitle(tr("งวดการจ่ายเงิน"));
    if (auto *box = findChild<QGroupBox *>(QStringLiteral("grpOptions")))
        box->setTitle(tr("ตัวเลือก"));
    cbIsImportNotStart->setText(tr("ดึงข้อมูลเวลาในช่วงก่อนการบรรจุของพนักงานด้วย"));
    pmAllEmp->SetDoneText(tr("ประมวลผลข้อมูลของพนักงานเรียบร้อยแล้ว"));
    btnOK->setText(QStringLiteral("OK"));
    btnCancel->setText(QStringLiteral("Cancel"));
}

void TfrmCreateAllTimeBill::ChoosePeriod(int year, int typeId, int scheduleId)
{
    // A value of 0 or less leaves that part of the picker as it is. The parts are set in the order
    // year, type, then the period itself.
    if (year > 0)
        frmSchedule->SetYear(year);
    if (typeId > 0)
        frmSchedule->SetSchTypeID(typeId);
    if (scheduleId > 0)
        frmSchedule->PeriodCombo()->SetValue(scheduleId);
}

bool TfrmCreateAllTimeBill::CloseQuery()
{
    if (!m_running)
        return true;
    // Closing is refused while building; the close has to be tried again once Run has returned.
    pmAllEmp->RequestCancel();
    return false;
}

void TfrmCreateAllTimeBill::CancelClicked()
{
    // Cancel is disabled after the first request, so the stop is asked for only once. Run enables
    // it again when the build ends.
    if (m_running) {
        pmAllEmp->RequestCancel();
        btnCancel->setEnabled(false);
        return;
    }
    reject();
}

bool TfrmCreateAllTimeBill::Run()
{
    // A second call while a build is running does nothing and answers false.
    if (m_running)
        return false;
    if (!frmSchedule->HasSchedule()) {
        showError(tr("ยังไม่ได้เลือกงวดการจ่ายเงิน") + QStringLiteral("\r") + tr("ประเภทงวดและปีที่เลือกยังไม่มีงวด กรุณาสร้างงวดการจ่ายก่อน"));
        return false;
    }
    // The unattended build's lock: a build from here and "ledgerdesk -auto"
    // never write the same rows at once.
    TimeBillBuildLock lock(m_engine.Db());
    // If the lock is held elsewhere, its error text is shown and nothing is built.
    if (!lock.TryAcquire()) {
        showError(tr("ไม่สามารถดึงข้อมูลของทุกคนได้") + QStringLiteral("\r") + lock.ErrorString());
        return false;
    }
    // A separate engine keeps the phase watcher and the build state off the main engine. The
    // copied Now makes the build use the same clock, including a fixed one.
    TdmTimeBillMain engine(m_engine.Db());
    engine.SetNow(fromMs(m_engine.Now()));
    m_running = true;
    btnOK->setEnabled(false);
    frmSchedule->setEnabled(false);
    cbIsImportNotStart->setEnabled(false);
    engine.SetPhaseWatcher(
        [this](TdmBasicTimeBillMain::BuildPhase phase) { lblStep->setText(ledgerdesk::BuildPhaseText(phase)); });
    pmAllEmp->ClearCancel();
    pmAllEmp->DoProgress(paReset, 0);
    // The build receives a list holding the one chosen period type.
    const bool ok = engine.CreateAllTimeBill(
        {frmSchedule->GetSchTypeID()}, cbIsImportNotStart->isChecked(), frmSchedule->BeginDate(), frmSchedule->EndDate(),
        frmSchedule->GetYear(), nullptr, [this](int done, int total, const Employee &next) {
            // On the first call the range is set from the total, for example 0 to 40 in steps of 1
            // for 40 employees. The return value tells the build whether to go on.
            if (done == 0)
                SetProgressRange(*pmAllEmp, 0, total, 1);
            pmAllEmp->SetStatusText(tr("กำลังประมวลผลข้อมูลของ ") + QStringLiteral(" ") + next.fullName, false);
            pmAllEmp->DoProgress(paPosition, done);
            return !pmAllEmp->IsCancelRequested();
        });
    // The cancel flag is read here; it stays set until the next run clears it.
    const bool cancelled = pmAllEmp->IsCancelRequested();
    lblStep->clear();
    // The lock is released and the controls are enabled again whether the build succeeded or
    // failed, and always before any message box appears.
    lock.Release();
    m_running = false;
    btnOK->setEnabled(true);
    btnCancel->setEnabled(true);
    frmSchedule->setEnabled(true);
    cbIsImportNotStart->setEnabled(true);
    if (!ok) {
        pmAllEmp->DoProgress(paReset, 0);
        // Stopping is not an error: the employees already built keep their rows, and the message
        // says so.
        if (cancelled)
            showInformation(tr("หยุดการดึงข้อมูลแล้ว พนักงานที่ดึงข้อมูลไปแล้วยังคงอยู่"));
        else
            showError(tr("ไม่สามารถดึงข้อมูลของทุกคนได้") + QStringLiteral("\r") + engine.ErrorString());
        return false;
    }
    // Only on success does the dialog close, through accept.
    pmAllEmp->DoProgress(paDone, 0);
    showInformation(tr("ดึงข้อมูลของพนักงานทุกคนเรียบร้อยแล้ว"));
    accept();
    return true;
}
