/*
 * Builds the docked panels of the holiday calendar and the dialog that adds a holiday.
 * TfrmMemoCalenDock binds a memo and a check box to the module's adsCalendarMan through a
 * FieldBinder. A stacked widget swaps its content page for a no-data label. TfrmGrdCalenDock puts
 * a grid of that same dataset above the content page. TfrmGrdYearDock lists adsHoliday with the
 * same columns and reroutes its insert and update actions: insert runs TfrmAddHoliday modally,
 * asks the module to mark the picked date, then reopens the list. Each dock detaches its binder or
 * grid model from the dataset in its destructor.
 */
#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/masterdata/dmcalendarman.h"
#include "ledgerdesk/today.h"

#include "ui/forms/datebox.h"
#include "ui/forms/fieldbinder.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// Hides the five row-editing actions, for panels that only show and bind the current row rather
// than offering their own insert, delete, edit, save or cancel.
void hideDataActions(TVLMForm &form)
{
    for (QAction *action : {form.actDMInsert, form.actDMDelete, form.actDMEdit, form.actDMUpdate, form.actDMCancel})
        action->setVisible(false);
}

// One column set shared by the month grid and the yearly list. captionDayColumns labels them by
// position, so this order and that caption list must stay in step. The date column shows day,
// month and a four-digit year.
QList<GridColumn> dayColumns()
{
    GridColumn date{QStringLiteral("PK_Date"), QString(), GridColumn::Date, true};
    date.format = QStringLiteral("dd/MM/yyyy");
    return {date, GridColumn{QStringLiteral("xfdayName"), QString(), GridColumn::Text, true},
            GridColumn{QStringLiteral("xfMonthName"), QString(), GridColumn::Text, true},
            GridColumn{QStringLiteral("isHoliday"), QString(), GridColumn::Check},
            GridColumn{QStringLiteral("Description"), QString(), GridColumn::Text}};
}

// Captions are paired by index, and the loop stops at the shorter list, so extra columns keep
// their caption and extra captions are ignored. columns() returns a copy, so the change takes
// effect only when the whole list is handed back through setColumns.
void captionDayColumns(FieldGridModel &model)
{
    QList<GridColumn> columns = model.columns();
    const QStringList captions = {QObject::tr("วันที่"), QObject::tr("วัน"), QObject::tr("เดือน"), QObject::tr("วันหยุด?"),
                                  QObject::tr("รายละเอียด")};
    for (int i = 0; i < columns.size() && i < captions.size(); ++i)
        columns[i].caption = captions[i];
    model.setColumns(columns);
}

void setUpGrid(QTableView *grid)
{
    setListGridStyle(grid);
    grid->setShowGrid(false);
}
} // namespace

// --- day detail ---------------------------------------------------------------

TfrmMemoCalenDock::TfrmMemoCalenDock(TDMCalendarMan *module, QWidget *parent)
    : TVLMForm(parent, module)
    , lblDescription(new QLabel)
    , mmDescription(new QPlainTextEdit)
    , chkHoliday(new QCheckBox)
    , lblNoData(new QLabel)
    , Binder(new FieldBinder(this))
    , m_contents(new QWidget)
    , m_pages(new QStackedWidget)
{
    // The panel has no toolbar of its own; it is docked inside the calendar form, which carries
    // the actions.
    tbMain->hide();
    hideDataActions(*this);
    SetCheckUnsaved(false);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    auto *contentLayout = new QVBoxLayout(m_contents);
    contentLayout->addWidget(lblDescription);
    contentLayout->addWidget(mmDescription, 1);
    contentLayout->addWidget(chkHoliday);
    lblNoData->setAlignment(Qt::AlignCenter);
    // The content page is added first, so it is the one shown until ShowContents switches to the
    // label.
    m_pages->addWidget(m_contents);
    m_pages->addWidget(lblNoData);
    SetDataset(module->adsCalendarMan);
    SetCheckUnsaved(false);
    // The binder writes through the same data manager the form drives, on the dataset the calendar
    // form also uses. As a result the memo and check box follow the row the calendar locates.
    Binder->setDataManager(idmMain);
    Binder->setDataSet(module->adsCalendarMan);
    Binder->bindMemo(mmDescription, QStringLiteral("Description"));
    Binder->bindCheck(chkHoliday, QStringLiteral("isHoliday"));
}

TfrmMemoCalenDock::~TfrmMemoCalenDock()
{
    // Detached before the widgets it binds are destroyed with the form.
    Binder->setDataSet(nullptr);
}

void TfrmMemoCalenDock::Translate()
{
    TVLMForm::Translate();
    SetCaptionText(tr("รายละเอียดวัน"));
    lblDescription->setText(tr("รายละเอียด"));
    chkHoliday->setText(tr("เป็นวันหยุดประจำปี"));
    lblNoData->setText(tr("ไม่มีข้อมูลในตารางปฏิทิน"));
}

void TfrmMemoCalenDock::ShowContents(bool hasRows)
{
    m_pages->setCurrentWidget(hasRows ? m_contents : static_cast<QWidget *>(lblNoData));
}

bool TfrmMemoCalenDock::ContentsShown() const
{
    // True only while the content page, not the no-data label, is current.
    return m_pages->currentWidget() == m_contents;
}

TfrmGrdCalenDock::TfrmGrdCalenDock(TDMCalendarMan *module, QWidget *parent)
    : TfrmMemoCalenDock(module, parent)
    , grdDays(new QTableView)
    , mdlDays(new FieldGridModel(this))
{
    // The base constructor gave m_contents a vertical layout, so the cast holds. Index 0 puts the
    // grid above the description label, and its stretch of 3 against the memo's 1 gives it three
    // quarters of the spare height.
    static_cast<QVBoxLayout *>(m_contents->layout())->insertWidget(0, grdDays, 3);
    setUpGrid(grdDays);
    mdlDays->setColumns(dayColumns());
    mdlDays->setDataManager(idmMain);
    mdlDays->setDataSet(module->adsCalendarMan);
    mdlDays->bindView(grdDays);
}

TfrmGrdCalenDock::~TfrmGrdCalenDock()
{
    // Unbinds the model from the shared dataset before this dock's widgets go; the base destructor
    // then unbinds the memo binder.
    mdlDays->setDataSet(nullptr);
}

void TfrmGrdCalenDock::Translate()
{
    TfrmMemoCalenDock::Translate();
    // Base captions first, then the grid headers, which dayColumns left empty.
    captionDayColumns(*mdlDays);
}

// --- adding a holiday ---------------------------------------------------------

TfrmAddHoliday::TfrmAddHoliday(QWidget *parent)
    : TVLMBasicForm(parent)
    , lblCaption(new QLabel)
    , lblDate(new QLabel)
    , edtHoliday(new kronivo::DateBox)
    , lblNote(new QLabel)
    , edtDescription(new QLineEdit)
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
{
    auto *layout = new QGridLayout(this);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    layout->addWidget(lblCaption, 0, 0, 1, 2);
    layout->addWidget(lblDate, 1, 0);
    layout->addWidget(edtHoliday, 1, 1);
    layout->addWidget(lblNote, 2, 0);
    layout->addWidget(edtDescription, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    // Starts on today; showEvent sets it again on each show.
    edtHoliday->setDate(ledgerdesk::Today());
    // OK and Cancel end the dialog as accepted or rejected, and that is the result execModal hands
    // to AddHoliday.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAddHoliday::Translate()
{
    setWindowTitle(tr("เพิ่มวันหยุด"));
    lblCaption->setText(tr("เพิ่มวันหยุดในปฏิทิน กรุณาเลือกวันที่"));
    lblDate->setText(tr("วันที่"));
    lblNote->setText(tr("หมายเหตุ"));
    btnOK->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmAddHoliday::showEvent(QShowEvent *event)
{
    // Each time the dialog appears, the date starts at today, not at the date picked the last time
    // it was open.
    edtHoliday->setDate(ledgerdesk::Today());
    TVLMBasicForm::showEvent(event);
}

// --- yearly list ----------------------------------------------------------------

TfrmGrdYearDock::TfrmGrdYearDock(TDMCalendarMan *module, QWidget *parent)
    : TVLMForm(parent, module)
    , grdYear(new QTableView)
    , mdlYear(new FieldGridModel(this))
    , m_module(module)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdYear);
    setUpGrid(grdYear);
    // Holidays changed in the list and not saved yet are asked about.
    SetDataset(module->adsHoliday);
    // Deleting and editing rows are not offered in the yearly list; rows are added through
    // AddHoliday and stored with SaveHolidays.
    actDMDelete->setVisible(false);
    actDMEdit->setVisible(false);
    mdlYear->setColumns(dayColumns());
    mdlYear->setDataManager(idmMain);
    mdlYear->setDataSet(module->adsHoliday);
    mdlYear->bindView(grdYear);
    // Drops whatever the base form connected to insert and update, so these two actions run only
    // the handlers connected below.
    for (QAction *own : {actDMInsert, actDMUpdate})
        disconnect(own, &QAction::triggered, nullptr, nullptr);
    connect(actDMInsert, &QAction::triggered, this, &TfrmGrdYearDock::AddHoliday);
    connect(actDMUpdate, &QAction::triggered, this, &TfrmGrdYearDock::SaveHolidays);
}

TfrmGrdYearDock::~TfrmGrdYearDock()
{
    mdlYear->setDataSet(nullptr);
}

void TfrmGrdYearDock::Translate()
{
    TVLMForm::Translate();
    SetCaptionText(tr("การจัดการวันหยุดรายปี"));
    captionDayColumns(*mdlYear);
}

void TfrmGrdYearDock::AddHoliday()
{
    // The list is read again once the holiday is stored: what was typed into
    // it is saved or dropped first, as the user answers.
    if (!AskToLeaveUnsaved())
        return;
    std::unique_ptr<TfrmAddHoliday> dialog(makeForm<TfrmAddHoliday>(this));
    // Cancelling the dialog leaves the calendar untouched.
    if (execModal(*dialog) != QDialog::Accepted)
        return;
    // Any day the calendar holds can be marked; it is stored at once, so the
    // yearly list read again shows it.
    try {
        // A false answer ends here with a warning, and the list is not reopened.
        if (!m_module->MarkHoliday(dialog->edtHoliday->date(), dialog->edtDescription->text())) {
            showWarning(tr("ไม่พบวันที่ในปฏิทิน กรุณาสร้างปฏิทินก่อน"));
            return;
        }
    } catch (const EDatabaseError &e) {
        showError(e.message());
        return;
    }
    // Reopened only after a successful mark, so the new holiday appears in the list.
    m_module->adsHoliday->reopen();
}

bool TfrmGrdYearDock::SaveHolidays()
{
    try {
        // On a database error the message is shown, and false tells SaveChanges the save did not
        // happen.
        idmMain->UpdateData();
    } catch (const EDatabaseError &e) {
        showError(e.message());
        return false;
    }
    // Read again so the grid shows the rows as stored.
    m_module->adsHoliday->reopen();
    return true;
}
