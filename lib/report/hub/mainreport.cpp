/*
 * Hosts the report hub dialog: a catalogue of reports, listed either as a tree grouped by category
 * or as a flat drop-down, beside a pane that shows the chosen report's criteria form above its
 * stored preview. The catalogue is copied into an in-memory table, and both selectors are filled
 * from it. Choosing an entry calls SelectReport, which creates or reuses that report's form, sets
 * the caption, loads the preview and refreshes the actions. The zoom buttons and the zoom box
 * drive the preview through a zoom mode that ApplyZoom applies again on each resize. Print runs
 * the selected form; Excel runs it in Excel mode.
 */
#include "report/hub/mainreport.h"

#include "dataset/rows/memorydata.h"
#include "report/hub/reportcatalogue.h"
#include "report/shared/infoframe.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"
#include "reportengine/preview/reportpreview.h"
#include "reportengine/render/pagefile.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/wheelguard.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// The catalogue number of a report, stored on each tree item and as each drop-down item's data.
// Group items carry none, which is how handlers tell them apart.
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kFirstReport = 13; // the pay-period attendance summary
constexpr QSize kPreferredSize(1000, 760);
// What a window manager's title bar and borders take at most.
constexpr QSize kWindowFrame(16, 48);

QLabel *gradientCaption(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1c4f9c, "
                                        "stop:1 #9cc0f0); color: white; font-weight: bold; padding: 3px"));
    return label;
}

// The module class of a catalogue entry, for its stored preview.
QString previewOfEntry(int no)
{
    // An unknown number gives an empty path, which ShowPreview treats as "no stored preview".
    const ReportCatalogueEntry *entry = FindCatalogueEntry(no);
    if (!entry)
        return {};
    return ReportFolderPath(QStringLiteral("preview/") + StripDMPrefix(QString::fromLatin1(entry->moduleClass))
                            + QStringLiteral(".ndr"));
}

} // namespace

TfrmMainReport::TfrmMainReport(QWidget *parent)
    : TVLMBasicForm(parent)
    , m_catalogue(std::make_unique<TVLMMemoryData>())
    , m_listModel(new QStandardItemModel(this))
    , m_listGroup(new QGroupBox(this))
    , grpReportListView(new QTreeView(m_listGroup))
    , pnllcb(new QWidget(this))
    , m_dropDownLabel(new QLabel(pnllcb))
    , lcbGrid(new QComboBox(pnllcb))
    , pnlTop(new QScrollArea(this))
    , capMain(gradientCaption(this))
    , m_listCaption(gradientCaption(this))
    , m_previewCaption(gradientCaption(this))
    , m_showTimeLabel(new QLabel(this))
    , prvReport(new kronivo::report::ReportPreview(this))
    , m_info(new TVLMInfoFrame(this))
    , tbxInPutPreview(new QComboBox(this))
    , lcbSelectShowTime(new QComboBox(this))
    , btnPrint(new QPushButton(this))
    , btnCancel(new QPushButton(this))
    , btnExcel(new QPushButton(this))
{
    // MemMainRP is a raw alias of the table that m_catalogue owns. mrpIndex and mrpNo both receive
    // the entry number (FillCatalogue), so a selector key is also the report number.
    MemMainRP = m_catalogue.get();
    MemMainRP->name = QStringLiteral("MemMainRP");
    MemMainRP->FieldDefs = {TFieldDef(QStringLiteral("mrpIndex"), TFieldType::ftInteger),
                            TFieldDef(QStringLiteral("mrpName"), TFieldType::ftString, 100),
                            TFieldDef(QStringLiteral("mrpNo"), TFieldType::ftInteger),
                            TFieldDef(QStringLiteral("mrpType"), TFieldType::ftInteger),
                            TFieldDef(QStringLiteral("mrpTypeName"), TFieldType::ftString, 100)};

    auto *toolBar = new QToolBar(this);
    // The toolbar toggle flips between the tree and the drop-down; SetListView keeps the action's
    // check state in step.
    actShowGrd = toolBar->addAction(QString(), this, [this] { SetListView(!m_listView); });
    actShowGrd->setCheckable(true);
    toolBar->addSeparator();
    // A manual zoom step switches the mode to custom, so later resizes keep this zoom instead of
    // fitting the page again.
    actZoomOut = toolBar->addAction(QString(), this, [this] {
        prvReport->zoomOut();
        m_zoomMode = zmCustom;
        SetZoomText(QString::number(int(prvReport->zoom())));
        UpdateActions();
    });
    tbxInPutPreview->setEditable(true);
    tbxInPutPreview->setFixedWidth(80);
    toolBar->addWidget(tbxInPutPreview);
    actZoomIn = toolBar->addAction(QString(), this, [this] {
        prvReport->zoomIn();
        m_zoomMode = zmCustom;
        SetZoomText(QString::number(int(prvReport->zoom())));
        UpdateActions();
    });
    // The fit modes stay in force: resizeEvent calls ApplyZoom, which recomputes the fit for the
    // new size.
    actBestFit = toolBar->addAction(QString(), this, [this] {
        m_zoomMode = zmWholePage;
        ApplyZoom();
        UpdateActions();
    });
    actFitWidth = toolBar->addAction(QString(), this, [this] {
        m_zoomMode = zmPageWidth;
        ApplyZoom();
        UpdateActions();
    });
    actBestFit->setCheckable(true);
    actFitWidth->setCheckable(true);

    // The report list, or the drop-down selector in its place.
    grpReportListView->setModel(m_listModel);
    grpReportListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grpReportListView->setRootIsDecorated(true);
    (new QVBoxLayout(m_listGroup))->addWidget(grpReportListView);
    auto *dropDown = new QVBoxLayout(pnllcb);
    dropDown->setContentsMargins(0, 0, 0, 0);
    dropDown->addWidget(m_dropDownLabel);
    dropDown->addWidget(lcbGrid);
    dropDown->addStretch();
    pnllcb->hide();
    // The list group and the drop-down panel share the column under one caption; SetListView keeps
    // exactly one of them visible.
    auto *left = m_listSide = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_listCaption);
    leftLayout->addWidget(m_listGroup, 1);
    leftLayout->addWidget(pnllcb, 1);

    auto *formHost = new QWidget;
    auto *formLayout = new QVBoxLayout(formHost);
    formLayout->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch keeps the criteria forms at the top; SelectReport inserts each form at
    // index 0, above it.
    formLayout->addStretch();
    pnlTop->setWidget(formHost);
    pnlTop->setWidgetResizable(true);
    pnlTop->setMinimumHeight(180);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(capMain);
    rightLayout->addWidget(pnlTop, 2);
    rightLayout->addWidget(m_previewCaption);
    rightLayout->addWidget(prvReport, 3);
    rightLayout->addWidget(m_info);
    // Shown with a report's stored preview (ShowPreview).
    m_previewCaption->hide();
    prvReport->hide();
    m_info->hide();

    auto *splitter = m_splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width goes to the criteria and preview side at twice the rate of the list.
    splitter->setStretchFactor(1, 2);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_showTimeLabel);
    bottom->addWidget(lcbSelectShowTime);
    bottom->addStretch();
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExcel);
    bottom->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(toolBar);
    main->addWidget(splitter, 1);
    main->addLayout(bottom);

    actPrintReport = new QAction(this);
    actCancel = new QAction(this);
    actSaveToExcel = new QAction(this);
    connect(actPrintReport, &QAction::triggered, this, &TfrmMainReport::PrintReport);
    connect(actSaveToExcel, &QAction::triggered, this, &TfrmMainReport::SaveToExcel);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    // The buttons only trigger the actions, but UpdateActions enables them separately, so the two
    // stay in step only through that method.
    connect(btnPrint, &QPushButton::clicked, actPrintReport, &QAction::trigger);
    connect(btnExcel, &QPushButton::clicked, actSaveToExcel, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    connect(grpReportListView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        const QVariant key = current.data(kIndexRole);
        // m_updating is non-zero while SelectReport moves the selectors itself, which keeps these
        // handlers from selecting the report again. Group rows have no key and are ignored.
        if (!m_updating && m_listView && key.isValid())
            SelectReport(key.toInt());
    });
    connect(lcbGrid, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating && !m_listView && lcbGrid->currentData().isValid())
            SelectReport(lcbGrid->currentData().toInt());
    });
    connect(lcbSelectShowTime, &QComboBox::currentIndexChanged, this, [this] {
        if (m_selectedForm)
            m_selectedForm->SetShowTimeMode(quint8(lcbSelectShowTime->currentData().toInt()));
    });
    connect(tbxInPutPreview, &QComboBox::textActivated, this, &TfrmMainReport::ApplyZoomText);
    // Enter in the zoom box sets the zoom and goes no further: the dialog
    // would take it for its default button, Print. Typed keys reach the box
    // itself (its line edit hands the focus to it), a key sent to the line
    // edit reaches that.
    tbxInPutPreview->installEventFilter(this);
    tbxInPutPreview->lineEdit()->installEventFilter(this);
    // The preferred size where the screen has room for it; a 1366×768
    // screen keeps Print, Excel and Cancel in sight, and the criteria scroll.
    QSize size = kPreferredSize;
    // For example, an available area of 1366×728 less the frame allowance gives 1350×680, so the
    // window opens at 1000×680.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - kWindowFrame);
    resize(size);
}

TfrmMainReport::~TfrmMainReport()
{
    // The preview lets go of its pages before the members that hold them are destroyed.
    prvReport->setSource(nullptr);
    // The forms go before the preview and the catalogue they refer to.
    m_forms.clear();
}

void TfrmMainReport::Translate()
{
    setWindowTitle(QStringLiteral("Kronivo - Report Viewer"));
    m_listGroup->setTitle(tr("กรุณาเลือกรายงาน"));
    m_dropDownLabel->setText(tr("กรุณาเลือกรายงาน"));
    m_listCaption->setText(tr("รายชื่อรายงาน"));
    m_previewCaption->setText(tr("ตัวอย่างรายงาน"));
    if (!m_selectedForm)
        capMain->setText(tr("รายงานสรุป"));
    m_info->SetInfoString(tr("ตัวอย่างรายงานเป็นการแสดงโครงร่าง ไม่ใช่ข้อมูลจากฐานข้อมูลจริง"));
    actShowGrd->setText(tr("ตารางรายชื่อรายงาน"));
    actZoomOut->setText(tr("ย่อ"));
    actZoomIn->setText(tr("ขยาย"));
    actBestFit->setText(tr("เต็มหน้า"));
    actFitWidth->setText(tr("เต็มแนวกว้าง"));
    actPrintReport->setText(tr("พิมพ์รายงาน"));
    btnPrint->setText(tr("พิมพ์"));
    actCancel->setText(tr("ยกเลิก"));
    btnCancel->setText(actCancel->text());
    actSaveToExcel->setText(tr("บันทึกข้อมูล Excel"));
    btnExcel->setText(tr("บันทึกเป็นไฟล์ Excel"));
    m_showTimeLabel->setText(tr("แสดงเวลา"));
    // The chosen time mode survives the rebuild. On the first call the combo is empty, its index
    // is -1, and the max makes it 0.
    const int time = std::max(0, lcbSelectShowTime->currentIndex());
    lcbSelectShowTime->clear();
    AddImageComboItem(lcbSelectShowTime, tr("แสดงหน่วยเวลาเป็นทศนิยม"), 0);
    AddImageComboItem(lcbSelectShowTime, tr("แสดงหน่วยเวลาเป็นแบบชั่วโมงนาที"), 1);
    lcbSelectShowTime->setCurrentIndex(time);
    m_listModel->setHorizontalHeaderLabels({tr("รายงานสรุป")});
    RetranslateReportNames();
    // After the criteria form has taken the new language's captions too.
    QTimer::singleShot(0, this, &TfrmMainReport::FitCriteriaWidth);
}

void TfrmMainReport::FitCriteriaWidth()
{
    const QList<int> sizes = m_splitter->sizes();
    // Without a form, or before the splitter has laid out its panes, there is nothing to fit.
    if (!m_selectedForm || sizes.size() != 2 || sizes[0] <= 0)
        return;
    // Room for the vertical scroll bar, which the criteria often need.
    const int needed = pnlTop->widget()->minimumSizeHint().width() + pnlTop->verticalScrollBar()->sizeHint().width()
                       + 2 * pnlTop->frameWidth();
    // For example, with needed 700, a right pane of 600, a left pane of 300 and a list minimum of
    // 200, taken is min(100, 100) = 100, giving sizes 200 and 700. The list never shrinks below
    // its minimum, and nothing moves when the right pane is already wide enough.
    const int taken = std::min(needed - sizes[1], sizes[0] - m_listSide->minimumSizeHint().width());
    if (taken > 0)
        m_splitter->setSizes({sizes[0] - taken, sizes[1] + taken});
}

// The catalogue's names in the current language; the list keeps its
// expanded groups and the chosen report.
void TfrmMainReport::RetranslateReportNames()
{
    for (int g = 0; g < m_listModel->rowCount(); ++g) {
        QStandardItem *group = m_listModel->item(g);
        for (int r = 0; r < group->rowCount(); ++r) {
            const int no = group->child(r)->data(kIndexRole).toInt();
            group->child(r)->setText(GetReportName(no));
            if (const ReportCatalogueEntry *entry = FindCatalogueEntry(no))
                group->setText(ReportCategoryName(entry->category));
        }
    }
    for (int i = 0; i < lcbGrid->count(); ++i)
        lcbGrid->setItemText(i, GetReportName(lcbGrid->itemData(i).toInt()));
    // The caption uses the table's current record, which SelectReport moved to the chosen report;
    // without a form, Translate keeps the default caption.
    if (m_selectedForm && MemMainRP->active() && !MemMainRP->isEmpty())
        capMain->setText(GetReportName(MemMainRP->fieldByName(QStringLiteral("mrpNo"))->asInteger()));
}

void TfrmMainReport::FormCreate()
{
    // FillReportList reads the table that FillCatalogue fills, so the two must run in this order.
    RegisterStandardReports();
    FillCatalogue();
    FillReportList();
    grpReportListView->collapseAll();
    lcbSelectShowTime->setCurrentIndex(0);
    m_listView = true;
    actShowGrd->setChecked(true);
    for (int step : {10, 15, 25, 50, 75, 100, 125, 150, 200, 400})
        tbxInPutPreview->addItem(QStringLiteral("%1%").arg(step));
    // The preview's own zoom until a stored preview sets another.
    tbxInPutPreview->setCurrentIndex(tbxInPutPreview->findText(QStringLiteral("100%")));
    UpdateActions();
}

QString TfrmMainReport::GetReportName(int no)
{
    return ReportCatalogueName(no);
}

void TfrmMainReport::FillCatalogue()
{
    MemMainRP->close();
    MemMainRP->open();
    // One record per catalogue entry, each with its category's name, which FillReportList groups
    // by.
    for (const ReportCatalogueEntry &entry : ReportCatalogue()) {
        MemMainRP->append();
        MemMainRP->fieldByName(QStringLiteral("mrpNo"))->setValue(entry.no);
        MemMainRP->fieldByName(QStringLiteral("mrpIndex"))->setValue(entry.no);
        MemMainRP->fieldByName(QStringLiteral("mrpName"))->setValue(GetReportName(entry.no));
        MemMainRP->fieldByName(QStringLiteral("mrpType"))->setValue(entry.category);
        MemMainRP->fieldByName(QStringLiteral("mrpTypeName"))->setValue(ReportCategoryName(entry.category));
        MemMainRP->post();
    }
}

void TfrmMainReport::FillReportList()
{
    m_listModel->removeRows(0, m_listModel->rowCount());
    lcbGrid->clear();
    // Groups by their names, reports in catalogue order within them.
    std::map<QString, QStandardItem *> groups;
    // A std::map orders the groups by name comparison, not by catalogue order, while the drop-down
    // lists every report flat in catalogue order.
    for (MemMainRP->first(); !MemMainRP->eof(); MemMainRP->next()) {
        const QString groupName = MemMainRP->fieldByName(QStringLiteral("mrpTypeName"))->asString();
        QStandardItem *&group = groups[groupName];
        if (!group) {
            group = new QStandardItem(groupName);
            // Groups are not selectable, so only report rows can become current in the tree.
            group->setSelectable(false);
        }
        auto *item = new QStandardItem(MemMainRP->fieldByName(QStringLiteral("mrpName"))->asString());
        item->setData(MemMainRP->fieldByName(QStringLiteral("mrpIndex"))->value(), kIndexRole);
        group->appendRow(item);
        lcbGrid->addItem(item->text(), item->data(kIndexRole));
    }
    for (const auto &entry : groups)
        m_listModel->appendRow(entry.second);
}

void TfrmMainReport::showEvent(QShowEvent *event)
{
    TVLMBasicForm::showEvent(event);
    // The first report is chosen once, on the first show that finds the catalogue filled.
    if (m_firstShow && MemMainRP->active() && !MemMainRP->isEmpty()) {
        m_firstShow = false;
        SelectReport(kFirstReport);
    }
}

void TfrmMainReport::resizeEvent(QResizeEvent *event)
{
    TVLMBasicForm::resizeEvent(event);
    FitCriteriaWidth();
    // Fit modes depend on the preview's size, so the zoom is worked out again whenever a preview
    // is shown.
    if (m_previewShown)
        ApplyZoom();
}

QString TfrmMainReport::CaptionText() const
{
    return capMain->text();
}

void TfrmMainReport::SelectReport(int key)
{
    // A counter rather than a flag, so calls that nest inside one another end the guard only at
    // the outermost one.
    ++m_updating;
    if (MemMainRP->locate(QStringLiteral("mrpIndex"), {key}))
        lcbGrid->setCurrentIndex(lcbGrid->findData(key));
    if (m_selectedForm)
        m_selectedForm->hide();
    TVLMReportForm *form = nullptr;
    // Each report's form is created once by its factory and then kept in m_forms by key. A factory
    // that returns null leaves no form, which disables Print and Excel.
    if (auto existing = m_forms.find(key); existing != m_forms.end()) {
        form = existing->second.get();
    } else if (const ReportFormCreator factory = ReportFormFactory(key)) {
        form = factory();
        m_forms[key].reset(form);
    }
    m_selectedForm = form;
    if (form) {
        form->ShowTimeModeSelectable = false;
        auto *host = pnlTop->widget();
        form->setParent(host, Qt::Widget);
        auto *layout = static_cast<QVBoxLayout *>(host->layout());
        // The form is added to the layout only the first time; later selections just show it
        // again.
        if (layout->indexOf(form) < 0)
            layout->insertWidget(0, form);
        form->show();
        kronivo::guardWheelBelow(form);
        // The hub's own combo sets the time mode, since the form's selector is turned off above.
        form->SetShowTimeMode(quint8(lcbSelectShowTime->currentData().toInt()));
    }
    capMain->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    capMain->setText(GetReportName(MemMainRP->fieldByName(QStringLiteral("mrpNo"))->asInteger()));
    ShowPreview(form);
    UpdateActions();
    // Once the form shown again has laid out the captions it took while hidden.
    QTimer::singleShot(0, this, &TfrmMainReport::FitCriteriaWidth);
    --m_updating;
}

void TfrmMainReport::ShowPreview(TVLMReportForm *form)
{
    m_previewShown = false;
    // The old source goes before the old pages are released. A missing file, or one PageFileReader
    // cannot open, leaves the preview hidden.
    prvReport->setSource(nullptr);
    m_previewPages.reset();
    // A form can name its own preview; without a form, the catalogue entry's stored preview is
    // used.
    const QString path = form ? form->GetPreviewPath()
                              : previewOfEntry(MemMainRP->fieldByName(QStringLiteral("mrpNo"))->asInteger());
    if (QFileInfo::exists(path)) {
        std::shared_ptr<kronivo::report::PageFileReader> pages = kronivo::report::PageFileReader::open(path);
        if (pages) {
            m_previewPages = pages;
            prvReport->setSource(m_previewPages);
            m_previewShown = true;
        }
    }
    // A report without a stored preview gives the pane's room to its criteria.
    for (QWidget *part : std::initializer_list<QWidget *>{m_previewCaption, prvReport, m_info})
        part->setVisible(m_previewShown);
    ApplyZoom();
}

bool TfrmMainReport::ApplyZoom()
{
    if (m_previewShown) {
        // In custom mode the preview's zoom is kept and only the zoom box text is refreshed.
        if (m_zoomMode == zmWholePage)
            prvReport->setZoom(prvReport->wholePageZoom());
        else if (m_zoomMode == zmPageWidth)
            prvReport->setZoom(prvReport->pageWidthZoom());
        SetZoomText(QStringLiteral("%1%").arg(int(prvReport->zoom())));
    }
    return m_previewShown;
}

double TfrmMainReport::ParseZoom(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    bool ok = false;
    const double zoom = number.trimmed().toDouble(&ok);
    // "125 %" becomes "125 ", then 125; text that is not a number gives 0.
    return ok ? zoom : 0;
}

void TfrmMainReport::ApplyZoomText(const QString &text)
{
    prvReport->setZoom(ParseZoom(text));
    m_zoomMode = zmCustom;
    UpdateActions();
}

bool TfrmMainReport::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == tbxInPutPreview || watched == tbxInPutPreview->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key, so the dialog's default button never sees it.
            ApplyZoomText(tbxInPutPreview->currentText());
            return true;
        }
    }
    return TVLMBasicForm::eventFilter(watched, event);
}

void TfrmMainReport::SetZoomText(const QString &text)
{
    tbxInPutPreview->setEditText(text);
}

void TfrmMainReport::SetListView(bool listView)
{
    if (listView == m_listView)
        return;
    m_listView = listView;
    actShowGrd->setChecked(listView);
    // The list and the drop-down take turns in the left column, beside the
    // criteria and the preview: the window keeps its size, and the
    // drop-down stands at the column's top.
    m_listGroup->setVisible(listView);
    pnllcb->setVisible(!listView);
    if (!listView) {
        // The drop-down takes the tree's current report so the two selectors agree.
        const QVariant key = grpReportListView->currentIndex().data(kIndexRole);
        if (key.isValid())
            lcbGrid->setCurrentIndex(lcbGrid->findData(key));
    }
}

void TfrmMainReport::UpdateActions()
{
    actPrintReport->setEnabled(m_selectedForm != nullptr);
    btnPrint->setEnabled(actPrintReport->isEnabled());
    // Excel is offered only when the selected form says it can save to Excel.
    actSaveToExcel->setEnabled(m_selectedForm && m_selectedForm->CanSaveToExcel());
    btnExcel->setEnabled(actSaveToExcel->isEnabled());
    // Every zoom control is disabled while no stored preview is shown.
    for (QAction *zoom : {actZoomOut, actZoomIn, actBestFit, actFitWidth})
        zoom->setEnabled(m_previewShown);
    tbxInPutPreview->setEnabled(m_previewShown);
    actBestFit->setChecked(m_zoomMode == zmWholePage);
    actFitWidth->setChecked(m_zoomMode == zmPageWidth);
}

void TfrmMainReport::PrintReport()
{
    if (m_selectedForm)
        m_selectedForm->Run();
}

void TfrmMainReport::SaveToExcel()
{
    if (!m_selectedForm || !m_selectedForm->CanSaveToExcel())
        return;
    // Back in layout mode afterwards, also when the run raised.
    struct Restore {
        TVLMReportForm *form;
        bool mode;
        // The destructor puts back the mode read before the switch, so a form already in Excel
        // mode stays in it.
        ~Restore() { form->SetExcelMode(mode); }
    } restore{m_selectedForm, m_selectedForm->GetExcelMode()};
    m_selectedForm->SetExcelMode(true);
    // Triggering the print action runs the form, now in Excel mode.
    actPrintReport->trigger();
}
