/*
 * Shows and edits one pay period's day cards in a banded grid over the session's TimeCardModel,
 * with a totals footer and two colour legends beneath. Toolbar actions switch editing on and off,
 * delete a time, save or revert pending corrections, and switch between the first and last three
 * punch pairs. Other actions export to Excel and show totals in minutes. Cell edits flow from the
 * delegate into the model, while status and day-type changes come back through handlers set on the
 * model; ChangeStatus and ChangeDayType apply those to the session and save at once. Every model
 * change refreshes the footer and the actions' enabled state, and per-date mode hides the editing
 * actions and day columns and shows the employee instead.
 */
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/colourlegend.h"
#include "ledgerdesk/timecards/editdatelog.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "report/export/gridexport.h"
#include "timeobject/attendance/daystatus.h"
#include "ui/forms/bandstrip.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/timebox.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;
using namespace kronivo::engine;
using ledgerdesk::TimeCardModel;

namespace {
// Starting width in pixels of each time column. The loop that uses it runs through colExcess
// inclusive, so the excess column gets it too.
constexpr int kTimeColumnWidthPx = 48;
// The pairs in each half of the card: pairs 0 to 2 show first, pairs 3 to 5 after a switch.
constexpr int kPairsShown = 3;

// Time cells edit their "HH:mm" text, selected whole as the editor opens so
// that the typed time replaces it; the status and the day type choose from
// lists.
class TimeCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Time columns get a TimeBox. Status and working-flag columns get a combo of captions with
        // each code kept as the item's data, and other columns get the default editor.
        if (TimeCardModel::isTimeColumn(index.column()))
            return new TimeBox(parent);
        if (index.column() == TimeCardModel::colStatus || index.column() == TimeCardModel::colWorkingFlag) {
            auto *box = new QComboBox(parent);
            const auto choices = index.column() == TimeCardModel::colStatus ? TimeCardModel::statusChoices()
                                                                            : TimeCardModel::workingFlagChoices();
            for (const auto &[code, caption] : choices)
                box->addItem(caption, code);
            return box;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The time editor opens on the text the cell displays. The combo selects the entry whose
        // code equals the cell's edit value, or none when no code matches.
        if (auto *edit = qobject_cast<TimeBox *>(editor); edit && TimeCardModel::isTimeColumn(index.column()))
            edit->openOn(index.data(Qt::DisplayRole).toString());
        else if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *edit = qobject_cast<TimeBox *>(editor); edit && TimeCardModel::isTimeColumn(index.column())) {
            // An editor left as it was opened writes nothing, so merely entering and leaving a
            // cell changes nothing.
            if (edit->leftAsOpened())
                return;
            if (edit->isEmpty()) {
                model->setData(index, QVariant()); // the text deleted: the time is deleted
                return;
            }
            // Text that is no time (such as "25:00") leaves the cell as it was.
            if (const QTime time = edit->time(); time.isValid())
                model->setData(index, time);
        } else if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // The model is written only when an entry is chosen and its code differs from the
            // cell's, so picking the same entry again makes no setData call.
            if (box->currentIndex() >= 0 && box->currentData() != index.data(Qt::EditRole))
                model->setData(index, box->currentData());
        } else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
    // An editor never narrower than its text.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (TimeCardModel::isTimeColumn(index.column())) {
            // The editor needs room for "00:00" in its font plus 10 pixels. A narrower cell gets a
            // wider editor, with its height unchanged.
            const int needed = editor->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 10;
            if (editor->width() < needed)
                editor->resize(needed, editor->height());
        }
    }
};

QAction *toolbarAction(QToolBar *bar)
{
    auto *action = new QAction(bar);
    bar->addAction(action);
    return action;
}
} // namespace

TfrmTimeBillDetail::TfrmTimeBillDetail(ledgerdesk::TimeCardSession &session, QWidget *parent)
    : TVLMForm(parent)
    , grdTimeBill(new QTableView)
    , mdlTimeBill(new TimeCardModel(session, this))
    , lblFooter(new QLabel)
    , lblLegendTimes(new ColourLegend)
    , lblLegendRows(new ColourLegend)
    , m_session(session)
{
    // The strip is given the grid whose columns it draws bands over, and it sits above the grid in
    // the layout.
    bndTimeBill = new BandStrip(grdTimeBill);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bndTimeBill);
    layout->addWidget(grdTimeBill, 1);
    layout->addWidget(lblFooter);
    layout->addWidget(lblLegendTimes);
    layout->addWidget(lblLegendRows);
    lblFooter->setContentsMargins(4, 2, 4, 2);
    lblLegendTimes->setContentsMargins(4, 2, 4, 0);
    lblLegendRows->setContentsMargins(4, 0, 4, 2);

    grdTimeBill->setModel(mdlTimeBill);
    grdTimeBill->setItemDelegate(new TimeCardDelegate(grdTimeBill));
    grdTimeBill->verticalHeader()->hide();
    grdTimeBill->verticalHeader()->setDefaultSectionSize(grdTimeBill->fontMetrics().height() + 8);
    grdTimeBill->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdTimeBill->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press starts an edit, and the time editor's full selection makes the typed time
    // replace the old one.
    grdTimeBill->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The bound colExcess + 1 includes the excess column in the time width.
    for (int c = TimeCardModel::colFirstTime; c < TimeCardModel::colExcess + 1; ++c)
        grdTimeBill->horizontalHeader()->resizeSection(c, kTimeColumnWidthPx);
    grdTimeBill->horizontalHeader()->resizeSection(TimeCardModel::colValid, 36);
    grdTimeBill->horizontalHeader()->resizeSection(TimeCardModel::colDay, 36);
    grdTimeBill->horizontalHeader()->resizeSection(TimeCardModel::colDate, 48);
    grdTimeBill->horizontalHeader()->resizeSection(TimeCardModel::colWorkingFlag, 64);
    grdTimeBill->horizontalHeader()->resizeSection(TimeCardModel::colStatus, 150);
    grdTimeBill->horizontalHeader()->resizeSection(TimeCardModel::colEmpName, 200);
    // The employee column is hidden here and shown only in per-date mode.
    grdTimeBill->setColumnHidden(TimeCardModel::colEmpName, true);
    for (int c = TimeCardModel::colTotalWork; c <= TimeCardModel::colTotalOT; ++c)
        grdTimeBill->horizontalHeader()->resizeSection(c, 64);
    grdTimeBill->horizontalHeader()->setStretchLastSection(true);
    // A resized time column gives its width to all twelve.
    connect(grdTimeBill->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Hiding a band reports its columns at width 0: not a resize.
        if (!TimeCardModel::isTimeColumn(column) || width <= 0 || grdTimeBill->isColumnHidden(column))
            return;
        QHeaderView *header = grdTimeBill->horizontalHeader();
        const QSignalBlocker block(header);
        // The loop stops before colExcess, so only the time columns follow the new width. The
        // blocker keeps each of these resizes from calling this handler again.
        for (int c = TimeCardModel::colFirstTime; c < TimeCardModel::colExcess; ++c)
            if (c != column)
                header->resizeSection(c, width);
        // The band strip is redrawn to match the new widths.
        bndTimeBill->update();
    });

    // The base form's data actions are replaced by the editor's own.
    for (QAction *data : {actDMInsert, actDMDelete, actDMEdit, actDMUpdate, actDMCancel})
        data->setVisible(false);
    lblDatasetState->hide(); // these windows show no dataset of their own
    // Actions are added in the order the toolbar shows them.
    actDeleteTime = toolbarAction(tbMain);
    actDeleteTime->setShortcut(QKeySequence(Qt::Key_Delete));
    actEditSwitch = toolbarAction(tbMain);
    actEditSwitch->setCheckable(true);
    actEditSwitch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    actCancel = toolbarAction(tbMain);
    actSave = toolbarAction(tbMain);
    tbMain->addSeparator();
    actBands = toolbarAction(tbMain);
    actExcel = toolbarAction(tbMain);
    actMinutes = toolbarAction(tbMain);
    actMinutes->setCheckable(true);
    actImportNotStart = toolbarAction(tbMain);
    actImportNotStart->setCheckable(true);
    // Importing times from before the start date is on by default; each toggle is passed straight
    // to the session.
    actImportNotStart->setChecked(true);
    // Both shortcuts work while focus is anywhere in this window, because the actions are also
    // added to the window itself.
    for (QAction *a : {actDeleteTime, actEditSwitch})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addActions({actDeleteTime, actEditSwitch});

    connect(actDeleteTime, &QAction::triggered, this, &TfrmTimeBillDetail::DeleteTime);
    connect(actEditSwitch, &QAction::toggled, this, &TfrmTimeBillDetail::SetEditing);
    connect(actCancel, &QAction::triggered, this, &TfrmTimeBillDetail::CancelChanges);
    // The lambda adapts Save for triggered and drops its result.
    connect(actSave, &QAction::triggered, this, [this] { Save(); });
    connect(actBands, &QAction::triggered, this, &TfrmTimeBillDetail::SwitchBands);
    connect(actExcel, &QAction::triggered, this, &TfrmTimeBillDetail::ExportExcel);
    connect(actMinutes, &QAction::toggled, this, &TfrmTimeBillDetail::SetMinutes);
    connect(actImportNotStart, &QAction::toggled, this, [this](bool on) { m_session.SetImportBeforeStart(on); });
    // Both edits and full resets refresh the totals and the actions.
    connect(mdlTimeBill, &QAbstractItemModel::dataChanged, this, [this] {
        UpdateFooter();
        UpdateActions();
    });
    connect(mdlTimeBill, &QAbstractItemModel::modelReset, this, [this] {
        UpdateFooter();
        UpdateActions();
    });
    // Whether Delete is allowed depends on the current column, so moving the cursor re-evaluates
    // the actions.
    connect(grdTimeBill->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmTimeBillDetail::UpdateActions);

    // The model asks through these callbacks: which day a time belongs to, and what to do on a
    // status or day-type change.
    mdlTimeBill->setDayChooser([this](Ms workDate, Ms timeOfDay) { return ChooseDay(workDate, timeOfDay); });
    mdlTimeBill->setStatusHandler([this](int row, DayStatus status) { ChangeStatus(row, status); });
    mdlTimeBill->setDayTypeHandler([this](int row, DayKind kind) { ChangeDayType(row, kind); });
    pmCell = new QMenu(this);
    pmCell->addActions({actEditSwitch, actDeleteTime});
    grdTimeBill->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdTimeBill, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // A right-click first makes the clicked cell current, so the menu's actions act on it. A
        // click outside any cell keeps the current one.
        const QModelIndex cell = grdTimeBill->indexAt(at);
        if (cell.isValid())
            grdTimeBill->setCurrentIndex(cell);
        pmCell->popup(grdTimeBill->viewport()->mapToGlobal(at));
    });
    // ExportExcel returns early when this chooser is empty.
    chooseExportFile = [this](const QString &proposed) {
        return QFileDialog::getSaveFileName(this, QString(), proposed, QStringLiteral("*.xls *.xlsx"));
    };
    // ApplyBands sets the pairs' visibility from m_laterShown. SetEditing(false) makes the model
    // read-only before any edit can start.
    ApplyBands();
    SetEditing(false);
    resize(1100, 560);
}

void TfrmTimeBillDetail::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("การเข้างาน"));
    SetCaptionText(tr("ข้อมูลการเข้างานในงวด"));
    actDeleteTime->setText(tr("ลบเวลา"));
    actEditSwitch->setText(IsEditing() ? tr("ล็อคตาราง") : tr("แก้ไขข้อมูล"));
    actCancel->setText(tr("ยกเลิก"));
    actSave->setText(tr("จัดเก็บ"));
    actBands->setText(m_laterShown ? tr("ช่วงที่ 1-3") : tr("ช่วงที่ 4-6"));
    actExcel->setText(tr("จัดเก็บ Excel"));
    actMinutes->setText(tr("หน่วยนาที"));
    actImportNotStart->setText(tr("ดึงเวลาก่อนบรรจุ"));
    // Per date, the day's band shows the employee and the status only.
    QList<BandStrip::Band> bands = {{QString(), TimeCardModel::colValid, 1},
                                    m_perDate ? BandStrip::Band{tr("พนักงาน"), TimeCardModel::colEmpName, 2}
                                              : BandStrip::Band{tr("วันทำงาน"), TimeCardModel::colDay, 5}};
    // Six bands of two columns each start at colFirstTime; for example, pair index 2 covers
    // colFirstTime + 4 and + 5.
    for (int pair = 0; pair < 6; ++pair)
        bands << BandStrip::Band{tr("ช่วงที่ %1").arg(pair + 1), TimeCardModel::colFirstTime + 2 * pair, 2};
    bands << BandStrip::Band{QString(), TimeCardModel::colExcess, 1};
    // The totals band spans four columns starting at colTotalWork.
    bands << BandStrip::Band{tr("รวมเวลา"), TimeCardModel::colTotalWork, 4};
    bands << BandStrip::Band{QString(), TimeCardModel::colOTAccept, 1};
    bndTimeBill->setBands(bands);
    WidenColumnsToCaptions(grdTimeBill->horizontalHeader());
    // A time colour shows as coloured text and a row colour as a background swatch; colour.name()
    // gives the "#rrggbb" form.
    const auto swatch = [](const QColor &colour, const QString &text, bool background) {
        return background
                   ? QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>&nbsp;").arg(colour.name(), text)
                   : QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;&nbsp;").arg(colour.name(), text);
    };
    const auto timeColour = [](const QString &letter) { return ledgerdesk::timeCardTimeColour(letter, true); };
    lblLegendTimes->setEntries(tr("รหัสสีช่องเวลา :") + QStringLiteral("&nbsp;"),
                               {swatch(timeColour(flags::kOvertime), tr("ล่วงเวลา"), false),
                                swatch(timeColour(flags::kLate), tr("เข้าสาย/ออกก่อน"), false),
                                swatch(timeColour(flags::kLateAllowed), tr("เข้าสาย/ออกก่อนในเวลาที่กำหนด"), false)});
    const QList<QPair<QColor, QString>> rowColours = {
        {ledgerdesk::timeCardRowColour(true, DayStatus::Absence, DayKind::Working), tr("ขาดงานไม่มีใบลา")},
        {ledgerdesk::timeCardRowColour(true, DayStatus::Unclassified, DayKind::Off), tr("วันหยุด/วันนักขัตฤกษ์")},
        {ledgerdesk::timeCardRowColour(false, DayStatus::Unclassified, DayKind::Working), tr("ลงเวลาไม่ครบ")},
        {ledgerdesk::timeCardRowColour(true, DayStatus::FieldWork, DayKind::Working), tr("ลาปฏิบัติงาน")},
        {ledgerdesk::timeCardRowColour(true, DayStatus::Leave, DayKind::Working), tr("ลางาน")},
        {ledgerdesk::timeCardRowColour(true, DayStatus::NotSummarised, DayKind::Working), tr("ยังไม่สรุป")},
    };
    // The named row colours are passed to otherStatusRowColours, and its entries are listed after
    // the named ones.
    QList<QColor> named;
    QStringList rowEntries;
    for (const auto &[colour, text] : rowColours) {
        named << colour;
        rowEntries << swatch(colour, text, true);
    }
    for (const auto &[colour, caption] : ledgerdesk::otherStatusRowColours(named))
        rowEntries << swatch(colour, caption, true);
    lblLegendRows->setEntries(tr("รหัสสีของแถว :") + QStringLiteral("&nbsp;"), rowEntries);
    // The footer's wording is translated as well, so it is rebuilt here.
    UpdateFooter();
}

bool TfrmTimeBillDetail::GetImportNotStart() const
{
    return actImportNotStart->isChecked();
}

void TfrmTimeBillDetail::SetPerDateMode(bool on)
{
    m_perDate = on;
    // Editing is switched off before the editing actions and the import option are hidden for
    // per-date mode.
    SetEditing(false);
    for (QAction *action : {actDeleteTime, actEditSwitch, actCancel, actSave, actImportNotStart})
        action->setVisible(!on);
    for (int column : {TimeCardModel::colDay, TimeCardModel::colDate, TimeCardModel::colWorkingFlag})
        grdTimeBill->setColumnHidden(column, on);
    // The employee column is shown exactly when the day, date and working-flag columns are hidden.
    grdTimeBill->setColumnHidden(TimeCardModel::colEmpName, !on);
    Translate();
}

bool TfrmTimeBillDetail::IsEditing() const
{
    return actEditSwitch->isChecked();
}

void TfrmTimeBillDetail::SetEditing(bool on)
{
    // Checking the action emits toggled, which calls this method again with the same value. The
    // outer call then repeats the same settings.
    if (actEditSwitch->isChecked() != on)
        actEditSwitch->setChecked(on); // runs this again through toggled
    mdlTimeBill->setReadOnly(!on);
    actEditSwitch->setText(on ? tr("ล็อคตาราง") : tr("แก้ไขข้อมูล"));
    UpdateActions();
}

void TfrmTimeBillDetail::ApplyBands()
{
    for (int pair = 0; pair < 6; ++pair) {
        // For example, when m_laterShown is false, pairs 0 to 2 show because pair >= 3 is false
        // for them; when it is true, pairs 3 to 5 show.
        const bool shown = (pair >= kPairsShown) == m_laterShown;
        grdTimeBill->setColumnHidden(TimeCardModel::colFirstTime + 2 * pair, !shown);
        grdTimeBill->setColumnHidden(TimeCardModel::colFirstTime + 2 * pair + 1, !shown);
    }
    actBands->setText(m_laterShown ? tr("ช่วงที่ 1-3") : tr("ช่วงที่ 4-6"));
    bndTimeBill->update();
}

void TfrmTimeBillDetail::SwitchBands()
{
    m_laterShown = !m_laterShown;
    ApplyBands();
}

void TfrmTimeBillDetail::SetMinutes(bool on)
{
    // The same re-entry through toggled as in SetEditing, so the method can be called directly or
    // by the action.
    if (actMinutes->isChecked() != on)
        actMinutes->setChecked(on);
    mdlTimeBill->setMinutes(on);
    UpdateFooter();
}

void TfrmTimeBillDetail::UpdateActions()
{
    const QModelIndex current = grdTimeBill->currentIndex();
    // Delete needs editing on and a time cell as the current cell.
    actDeleteTime->setEnabled(IsEditing() && current.isValid() && TimeCardModel::isTimeColumn(current.column()));
    // Save and Cancel follow the session's pending changes; Excel export needs at least one row.
    const bool pending = m_session.HasPendingChanges();
    actSave->setEnabled(pending);
    actCancel->setEnabled(pending);
    actExcel->setEnabled(m_session.RowCount() > 0);
}

QString TfrmTimeBillDetail::FooterText() const
{
    double work = 0, regular = 0, op = 0, ot = 0;
    int accepted = 0;
    // The totals add up every row the session holds, whichever punch pairs are shown; accepted
    // counts the days marked isOTAccept.
    for (int row = 0; row < m_session.RowCount(); ++row) {
        const DayCard &card = m_session.Card(row);
        work += card.totalWork;
        regular += card.totalRegular;
        op += card.totalOp;
        ot += card.totalOT;
        accepted += card.isOTAccept ? 1 : 0;
    }
    const bool minutes = mdlTimeBill->minutes();
    // In minutes mode each hour total goes through hoursAsClock; otherwise it shows in English
    // hours with two decimals, so 7.5 shows as 7.50.
    const auto sum = [minutes](double hours) {
        return minutes ? ledgerdesk::hoursAsClock(hours) : QLocale(QLocale::English).toString(hours, 'f', 2);
    };
    // The four totals fill %1 to %4 in one call, and the accepted count then fills %5.
    return tr("รวม %1   เวลางาน %2   ปฏิบัติงาน %3   OT %4   ให้ OT %5 วัน")
        .arg(sum(work), sum(regular), sum(op), sum(ot))
        .arg(accepted);
}

void TfrmTimeBillDetail::UpdateFooter()
{
    lblFooter->setText(FooterText());
}

std::optional<Ms> TfrmTimeBillDetail::ChooseDay(Ms workDate, Ms timeOfDay)
{
    // The dialog is deleted on return. The result is nullopt unless the operator accepts.
    std::unique_ptr<TfrmEditDateLog> dialog(makeForm<TfrmEditDateLog>(this));
    dialog->SetDayAndTime(fromMs(workDate), fromMs(timeOfDay));
    if (execModal(*dialog) != QDialog::Accepted)
        return std::nullopt;
    return toMs(dialog->ChosenDate());
}

void TfrmTimeBillDetail::DeleteTime()
{
    const QModelIndex current = grdTimeBill->currentIndex();
    // The method returns unless Delete is allowed for the current cell. The time is removed by
    // setting kNoTime at the cell's place.
    if (!actDeleteTime->isEnabled() || !current.isValid())
        return;
    m_session.SetTime(current.row(), TimeCardModel::placeOf(current.column()), kNoTime);
}

bool TfrmTimeBillDetail::Save()
{
    // With nothing pending, the period counts as saved.
    if (!m_session.HasPendingChanges())
        return true;
    // Saved or refused, the period is read again as stored: the grid stays
    // on the day and time it was on.
    const QModelIndex was = grdTimeBill->currentIndex();
    const int row = was.row(), column = was.column();
    const bool saved = m_session.Save();
    // The row is checked against the model after the save, which may have fewer rows. With no
    // current cell the row is -1 and nothing is reselected.
    if (row >= 0 && row < mdlTimeBill->rowCount())
        grdTimeBill->setCurrentIndex(mdlTimeBill->index(row, column));
    if (!saved) {
        // Refused: the session shows the cards as stored, its corrections
        // dropped, and nothing is left to edit on; a failure keeps them
        // pending, to be saved again.
        if (!m_session.HasPendingChanges())
            SetEditing(false);
        showError(m_session.ErrorString());
        return false;
    }
    return true;
}

void TfrmTimeBillDetail::CancelChanges()
{
    if (!m_session.Revert())
        showError(m_session.ErrorString());
}

void TfrmTimeBillDetail::ChangeDayType(int row, DayKind kind)
{
    // The same day type again changes nothing and saves nothing.
    if (m_session.Card(row).workingFlag == kind)
        return;
    m_session.SetWorkingFlag(row, kind);
    // A day-type change is saved at once.
    Save();
}

void TfrmTimeBillDetail::ChangeStatus(int row, DayStatus status)
{
    const DayCard &card = m_session.Card(row);
    // The status the grid showed: clearing the times below works the day
    // out again before the new status is set, and the log keeps what the
    // operator saw.
    const DayStatus shown = card.specWorkFlag;
    // planStatusChange decides, from the shown status, the chosen one and whether the day has
    // punches, what to warn about, clear, delete and open.
    const ledgerdesk::StatusChange plan = ledgerdesk::planStatusChange(shown, status, card.anyPunch());
    if (plan.nothing)
        return;
    // On OK, the times are cleared only if the plan says so. On Cancel, the change stops only if
    // the plan says so; otherwise it goes ahead with the punches kept.
    if (plan.warnPunches) {
        const bool ok = confirmOkCancel(tr("คุณจำเป็นต้องลบเวลาทำงานจึงสามารถเลือกสถานะนี้ได้"));
        if (ok && plan.clearTimesOnOk)
            m_session.ClearTimes(row);
        else if (!ok && plan.cancelOnRefusal)
            return; // the day keeps its status
    }
    // Both hooks are optional, and an unset hook skips its step.
    if (plan.deletePreviousLeave && onDeleteLeaveOfDay)
        onDeleteLeaveOfDay(row);
    // Passing the shown status lets the log record what the operator saw, even after the times
    // were cleared above.
    m_session.SetStatus(row, status, shown);
    if (plan.openLeave && onLeaveForDay && !onLeaveForDay(row, plan.leaveSpecialFlag, plan.leavePeriodType)) {
        // Cancel in the leave entry drops this day's changes (its status,
        // the times cleared for it); the other days' corrections stay pending.
        m_session.RevertRow(row);
        return;
    }
    // The day is worked out again only once any leave entry has been kept, and it is then saved at
    // once.
    m_session.Recalculate(row);
    Save();
}

void TfrmTimeBillDetail::ExportExcel()
{
    // Nothing to export without rows or without a file chooser.
    if (m_session.RowCount() == 0 || !chooseExportFile)
        return;
    const auto &period = m_session.Work().period;
    // With no current cell the row is -1, which becomes the first row.
    const int row = std::max(0, grdTimeBill->currentIndex().row());
    // Per date, the proposed name carries the day of that row. Otherwise it carries the employee
    // code, the period number after "P" and the year after "Y".
    const QString proposed =
        m_perDate
            ? QStringLiteral("All_TimeList_Date_")
                  + zu::toQDateTime(fromMs(m_session.Card(row).workDate)).toString(QStringLiteral("dd_MM_yyyy"))
            : QStringLiteral("TimeList_%1_P%2_Y%3").arg(m_session.Work().employee.code).arg(period.scheduleNo).arg(period.yearOf);
    const QString file = chooseExportFile(proposed);
    // An empty name means the chooser was cancelled.
    if (file.isEmpty())
        return;
    // The whole card goes out: every period band shown for the export.
    const bool later = m_laterShown;
    for (int c = TimeCardModel::colFirstTime; c < TimeCardModel::colExcess; ++c)
        grdTimeBill->setColumnHidden(c, false);
    QString error;
    const bool ok = report::exportGrid(report::GridExportSource::fromBandedView(grdTimeBill, *bndTimeBill),
                                       report::GridExportFormat::Excel,
                                       report::withGridExportExtension(file, report::GridExportFormat::Excel), &error);
    // The earlier half is restored and the strip redrawn, whether or not the export worked.
    m_laterShown = later;
    ApplyBands();
    // The operator sees a general message; the export's own error text is not shown.
    if (!ok)
        showError(tr("ไม่สามารถจัดเก็บข้อมูลได้"));
}
