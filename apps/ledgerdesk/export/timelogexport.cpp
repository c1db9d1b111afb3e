/*
 * Builds the export window and links its parts. These are the criteria forms for employees and for
 * the pay period or date range (docked into two panels), the layout list with its editor, a
 * preview pane, and the export and cancel buttons. The data module owns the datasets and the
 * default layout. The layout list is loaded from the layout folder at construction, and its load
 * problems are kept for one warning on the first show. Editing a layout saves it and refreshes the
 * preview, and so does choosing one. Export asks for a file, gathers the criteria from the
 * controls, runs the export under a wait cursor and reports the outcome.
 */
#include "ledgerdesk/export/timelogexport.h"

#include "ledgerdesk/export/columnviewlist.h"
#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/exportformats.h"
#include "ledgerdesk/export/exportpreview.h"
#include "ledgerdesk/export/exportrun.h"
#include "ledgerdesk/export/timelogexportdm.h"

#include "report/employees/wiemp.h"
#include "report/pickers/controlwrapper.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"

#include "ui/forms/vlmdockman.h"
#include "ui/prompts/promptservice.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

// Widgets made without a parent are reparented by the layouts and group boxes they are added to.
TfrmTimeLogExport::TfrmTimeLogExport(Database &db, TDateTime sampleTime, QWidget *parent)
    : TVLMBasicForm(parent)
    , frmEmp(makeForm<TfrmWIEmp>())
    , frmSchedule(makeForm<TfrmWISchedule>())
    , frmDate(makeForm<TfrmWIDate>())
    , rbRawPunches(new QRadioButton)
    , rbTimeCards(new QRadioButton)
    , rbByPeriod(new QRadioButton)
    , rbByDates(new QRadioButton)
    , frmViews(makeForm<TfrmColumnViewList>())
    , frmPreview(makeForm<TfrmExportPreview>())
    , btnExport(new QPushButton)
    , btnCancel(new QPushButton)
    , m_module(std::make_unique<TdmTimeLogExport>(db, sampleTime))
    , m_views(std::make_unique<TVLMDataViewList>())
    , m_empDock(new TVLMDockMan(this))
    , m_periodDock(new TVLMDockMan(this))
    , pnEmp(new QWidget)
    , pnPeriod(new QWidget)
    , grpSource(new QGroupBox)
    , grpPeriodKind(new QGroupBox)
    , grpViews(new QGroupBox)
    , grpPreview(new QGroupBox)
    , m_sources(new QButtonGroup(this))
    , m_periodKinds(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    auto *criteria = new QVBoxLayout;
    auto *source = new QHBoxLayout(grpSource);
    source->addWidget(rbRawPunches);
    source->addWidget(rbTimeCards);
    // Ids 0 and 1 mark the source buttons, but Criteria reads rbTimeCards itself rather than the
    // checked id.
    m_sources->addButton(rbRawPunches, 0);
    m_sources->addButton(rbTimeCards, 1);
    rbRawPunches->setChecked(true);
    criteria->addWidget(grpSource);
    // Stretch factors 3 and 2 give the employee panel more height than the period panel.
    criteria->addWidget(pnEmp, 3);
    auto *kinds = new QHBoxLayout(grpPeriodKind);
    kinds->addWidget(rbByPeriod);
    kinds->addWidget(rbByDates);
    // These ids reach ChoosePeriodKind: 1 means a date range and 0 means a pay period.
    m_periodKinds->addButton(rbByPeriod, 0);
    m_periodKinds->addButton(rbByDates, 1);
    rbByPeriod->setChecked(true);
    criteria->addWidget(grpPeriodKind);
    criteria->addWidget(pnPeriod, 2);
    columns->addLayout(criteria, 1);
    auto *views = new QVBoxLayout(grpViews);
    views->setContentsMargins(4, 4, 4, 4);
    // setParent makes the layout list a plain child widget of the group box rather than a separate
    // window.
    frmViews->setParent(grpViews, Qt::Widget);
    views->addWidget(frmViews);
    columns->addWidget(grpViews, 1);
    layout->addLayout(columns, 3);
    auto *preview = new QVBoxLayout(grpPreview);
    preview->setContentsMargins(4, 4, 4, 4);
    frmPreview->setParent(grpPreview, Qt::Widget);
    preview->addWidget(frmPreview);
    layout->addWidget(grpPreview, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // The criteria forms, each in a wrapper captioned with its own caption.
    m_empWrapper = TVLMControlWrapper::CreateWithForm(this, frmEmp->windowTitle(), frmEmp);
    m_scheduleWrapper = TVLMControlWrapper::CreateWithForm(this, frmSchedule->windowTitle(), frmSchedule);
    m_dateWrapper = TVLMControlWrapper::CreateWithForm(this, frmDate->windowTitle(), frmDate);
    // The date-range wrapper starts hidden, and only the pay-period wrapper is docked until the
    // date-range kind is picked.
    m_dateWrapper->hide();
    m_empDock->SetDockSite(pnEmp);
    m_empDock->UndockBehavior = TVLMDockMan::uaClose;
    m_empDock->DockForm(m_empWrapper);
    m_periodDock->SetDockSite(pnPeriod);
    // The period dock swaps between two wrappers that both live as long as the window, so it is
    // set to uaHide, unlike the employee dock's uaClose.
    m_periodDock->UndockBehavior = TVLMDockMan::uaHide;
    m_periodDock->DockForm(m_scheduleWrapper);
    // The date picker works on WorkTime, the punch time field of the export's datasets.
    frmDate->FieldName = QStringLiteral("WorkTime");
    // The periods of the year the program's clock says, not the machine's.
    frmSchedule->SetYear(zu::toQDate(sampleTime).year());

    // Layouts that cannot be read are left out and described in m_loadProblems, which showEvent
    // reports.
    LoadDataViews(m_views.get(), GetExportFormatFolder(), &m_loadProblems);
    frmViews->SetViewList(m_views.get());
    frmViews->SetPreviewData(m_module->GetPreviewData());
    frmViews->SetSourceColumns(m_module->GetSourceColumns());
    // The list calls back on each layout change; the bool result tells whether the layout was
    // stored.
    frmViews->SetOnDataViewChange([this](TVLMDataView *view) { return SaveView(view); });
    frmViews->SetOnViewSelect([this](TVLMDataView *) { RefreshPreview(); });

    connect(m_periodKinds, &QButtonGroup::idClicked, this, &TfrmTimeLogExport::ChoosePeriodKind);
    connect(btnExport, &QPushButton::clicked, this, &TfrmTimeLogExport::Export);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the preview once before anything is selected, so it shows the module's default layout.
    RefreshPreview();
    resize(980, 620);
}

TfrmTimeLogExport::~TfrmTimeLogExport() = default;

void TfrmTimeLogExport::Translate()
{
    setWindowTitle(tr("ส่งออกข้อมูล"));
    grpSource->setTitle(tr("ดึงข้อมูลจาก"));
    rbRawPunches->setText(tr("ข้อมูลดิบ (Time Log)"));
    rbTimeCards->setText(tr("ข้อมูลที่สรุปแล้ว (Time Card)"));
    grpPeriodKind->setTitle(tr("การเลือกช่วงเวลา..."));
    rbByPeriod->setText(tr("เลือกตามงวด"));
    rbByDates->setText(tr("เลือกโดยใช้ช่วงเวลา"));
    grpViews->setTitle(tr("รูปแบบข้อมูล"));
    grpPreview->setTitle(tr("ตัวอย่าง"));
    btnExport->setText(tr("จัดเก็บ"));
    btnCancel->setText(tr("ยกเลิก"));
    m_empWrapper->setTitle(tr("พนักงาน"));
    m_scheduleWrapper->setTitle(tr("งวดการจ่ายเงิน"));
    m_dateWrapper->setTitle(tr("ช่วงวันที่"));
}

void TfrmTimeLogExport::showEvent(QShowEvent *event)
{
    TVLMBasicForm::showEvent(event);
    // m_problemsShown limits the warning to the first show, not each time the window is shown
    // again.
    if (!m_problemsShown && !m_loadProblems.isEmpty()) {
        m_problemsShown = true;
        showWarning(tr("รูปแบบบางรายการอ่านไม่ได้และไม่ได้นำมาแสดง:") + u'\n' + m_loadProblems.join(u'\n'), windowTitle());
    }
}

void TfrmTimeLogExport::ChoosePeriodKind(int kind)
{
    // Kind 1 docks the date-range wrapper; any other id docks the pay-period wrapper.
    m_periodDock->DockForm(kind == 1 ? static_cast<QWidget *>(m_dateWrapper) : m_scheduleWrapper);
}

void TfrmTimeLogExport::RefreshPreview()
{
    // With no layout selected, the module's default layout is previewed on the same sample row.
    if (TVLMDataView *view = frmViews->GetSelectedView())
        RenderPreview(frmPreview, view, m_module->GetPreviewData());
    else
        RenderPreview(frmPreview, m_module->GetDataView(), m_module->GetPreviewData());
}

bool TfrmTimeLogExport::SaveView(TVLMDataView *view)
{
    QString error;
    // On failure the error is shown, but the preview is refreshed either way so it matches the
    // layout as edited.
    const bool saved = SaveDataView(view, GetExportFormatFolder(), &error);
    if (!saved)
        showError(error, windowTitle());
    RefreshPreview();
    return saved;
}

TimeLogExportCriteria TfrmTimeLogExport::Criteria()
{
    TimeLogExportCriteria criteria;
    // Points into the employee form's own item, so the criteria are valid only while the window
    // lives.
    criteria.employees = &frmEmp->GetWHEREItem();
    criteria.useCardRows = rbTimeCards->isChecked();
    // Only the checked period kind's dates are used; the other picker's dates are ignored even if
    // set.
    if (rbByDates->isChecked()) {
        criteria.begin = frmDate->BeginDate();
        criteria.end = frmDate->EndDate();
    } else {
        criteria.begin = frmSchedule->BeginDate();
        criteria.end = frmSchedule->EndDate();
    }
    return criteria;
}

void TfrmTimeLogExport::Export()
{
    const QString chosen = AskFileName(false, QStringLiteral("Text File (*.txt)|*.txt"), this);
    // An empty name means the file dialog was cancelled, so nothing is exported.
    if (chosen.isEmpty())
        return;
    ExportTo(AddDefaultExtension(chosen, QStringLiteral("txt")));
}

void TfrmTimeLogExport::ExportTo(const QString &fileName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A null selected view makes ExportTimeLog fall back to the default layout.
    const TimeLogExportResult result = ExportTimeLog(*m_module, frmViews->GetSelectedView(), Criteria(), fileName);
    QGuiApplication::restoreOverrideCursor();
    const QString message = ExportResultMessage(result);
    // Information is shown only for a clean write. No rows, a failed save or any character written
    // as '?' gives a warning with the same message.
    if (result.outcome == TimeLogExportResult::Written && result.unencodable == 0)
        showInformation(message, windowTitle());
    else
        showWarning(message, windowTitle());
}
