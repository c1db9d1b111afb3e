/*
 * Shows the punches stored for the session's employee and pay period in an editable grid, and lets
 * the operator correct, store and export them, or feed one back to the engine. PunchGridModel
 * keeps two copies of the rows, as read and as edited; changed() compares them, and Save hands
 * both to SavePunchRows. TfrmTimeBillTimeLog reloads the grid whenever the session emits loaded
 * and after each save attempt that reaches the database. Its Save and Cancel actions are enabled
 * only while the two copies differ. Reupdate reads the stored rows again rather than using what
 * the grid shows.
 */
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/groupbar.h"
#include "ledgerdesk/timecards/timecardrules.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/rows/changedmeanwhile.h"
#include "report/export/gridexport.h"
#include "timebill/engine/periodwork.h"
#include "timebill/engine/timebillmain.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/timelogstore.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QDateTime>
#include <QtGui/QAction>
#include <QtGui/QBrush>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace kronivo;
using namespace kronivo::engine;

namespace ledgerdesk {

PunchGridModel::PunchGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

// Replaces both copies inside a model reset, so views drop their indexes, and changed() is false
// until the next setData. The copy into m_original must come before the move, which empties rows.
void PunchGridModel::setRows(std::vector<PunchRow> rows)
{
    beginResetModel();
    m_original = rows;
    m_rows = std::move(rows);
    endResetModel();
}

int PunchGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PunchGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colCount;
}

QVariant PunchGridModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end answer an empty QVariant instead of indexing past m_rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PunchRow &row = m_rows[size_t(index.row())];
    // workTime is held in milliseconds; the date and time columns are both cut from this one
    // moment.
    const QDateTime time = zu::toQDateTime(fromMs(row.workTime));
    // Every cell of a row is coloured by the row's in/out flag; an invalid colour leaves the
    // view's own background.
    if (role == Qt::BackgroundRole) {
        const QColor colour = punchRowColour(row.inOutFlag);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    // Only the two mark columns have check boxes; flagSet decides whether a stored mark counts as
    // ticked.
    if (role == Qt::CheckStateRole) {
        if (index.column() == colCancelled)
            return flagSet(row.cancelled) ? Qt::Checked : Qt::Unchecked;
        if (index.column() == colProcessed)
            return flagSet(row.processed) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // Editors get typed values (QDate, QTime, the raw flag) rather than formatted text; other
    // columns fall through to the display text below.
    if (role == Qt::EditRole) {
        if (index.column() == colDate)
            return time.date();
        if (index.column() == colTime)
            return time.time();
        if (index.column() == colInOut)
            return row.inOutFlag;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case colDate: return time.toString(QStringLiteral("dd/MM/yyyy"));
    case colInOut:
        // A null flag shows blank, the In and Out codes show their words, and any other code shows
        // as its number.
        if (row.inOutFlag.isNull())
            return QString();
        return row.inOutFlag.toInt() == codeOf(PunchInOut::In)    ? tr("เข้า")
               : row.inOutFlag.toInt() == codeOf(PunchInOut::Out) ? tr("ออก")
                                                                  : row.inOutFlag.toString();
    case colTime: return time.toString(QStringLiteral("HH:mm:ss"));
    case colSource: return row.source;
    default: return {};
    }
}

QVariant PunchGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colDate: return tr("วันที่");
    case colInOut: return tr("เข้า/ออก");
    case colTime: return tr("เวลา");
    case colSource: return tr("เครื่อง");
    case colCancelled: return tr("ถูกยกเลิก");
    case colProcessed: return tr("ดึงข้อมูลแล้ว");
    default: return {};
    }
}

// Only the in/out and time cells are editable and only the two marks checkable; date and source
// stay as read.
Qt::ItemFlags PunchGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == colInOut || index.column() == colTime)
        f |= Qt::ItemIsEditable;
    if (index.column() == colCancelled || index.column() == colProcessed)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool PunchGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    PunchRow &row = m_rows[size_t(index.row())];
    // The row as read is needed to give a mark back its exact stored value.
    const PunchRow &asRead = m_original[size_t(index.row())];
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        // Ticked back as it was read, a mark is as stored again (NULL too).
        const auto mark = [on](QVariant &flag, const QVariant &read) {
            // Example: a cancelled mark read as NULL shows unticked; ticking it writes 1, and
            // unticking again restores NULL rather than 0, so changed() reports no change.
            flag = flagSet(read) == on ? read : QVariant(on ? 1 : 0);
        };
        if (index.column() == colCancelled)
            mark(row.cancelled, asRead.cancelled);
        else if (index.column() == colProcessed)
            mark(row.processed, asRead.processed);
        else
            return false;
    } else if (role == Qt::EditRole && index.column() == colTime) {
        // Accepts a QTime from the editor or text such as "7:30"; only the time of day changes, so
        // a punch at 08:05 edited to 7:30 stays on its date at 07:30:00.
        const QTime t = value.typeId() == QMetaType::QTime ? value.toTime()
                                                           : QTime::fromString(value.toString(), QStringLiteral("H:mm"));
        if (!t.isValid())
            return false;
        row.workTime = dateOf(row.workTime) + Ms(t.msecsSinceStartOfDay());
    } else if (role == Qt::EditRole && index.column() == colInOut) {
        const QString text = value.toString().trimmed();
        // Empty text clears the flag; the words or the digits 0 and 1 map to the In and Out codes;
        // anything else is refused and the row is left as it was.
        if (text.isEmpty())
            row.inOutFlag = QVariant();
        else if (text == tr("เข้า") || text == QLatin1String("0"))
            row.inOutFlag = codeOf(PunchInOut::In);
        else if (text == tr("ออก") || text == QLatin1String("1"))
            row.inOutFlag = codeOf(PunchInOut::Out);
        else
            return false;
    } else {
        return false;
    }
    // The whole row is reported changed because every cell's background follows the flag; the form
    // listens to this to update Save/Cancel and refill the group bar.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(colCount - 1));
    return true;
}

} // namespace ledgerdesk

// Builds the grid over its own model, the group bar around the grid, and the toolbar actions; the
// session is held by reference and must outlive the form.
TfrmTimeBillTimeLog::TfrmTimeBillTimeLog(ledgerdesk::TimeCardSession &session, QWidget *parent)
    : TVLMForm(parent)
    , grdTimeLog(new QTableView)
    , mdlTimeLog(new ledgerdesk::PunchGridModel(this))
    , m_session(session)
{
    grdTimeLog->setModel(mdlTimeLog);
    // The group bar's widgets are copied into the form's fields for direct access; the grid and
    // the grouped tree share the layout, each with stretch 1.
    grpTimeLog = new ledgerdesk::GroupBar(grdTimeLog, this);
    pnGroupBar = grpTimeLog->pnBar;
    cbGroupBy = grpTimeLog->cbGroupBy;
    tvGrouped = grpTimeLog->tvGrouped;
    mdlGrouped = grpTimeLog->mdlGrouped;
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnGroupBar);
    layout->addWidget(grdTimeLog, 1);
    layout->addWidget(tvGrouped, 1);
    auto *legend = new QLabel;
    legend->setObjectName(QStringLiteral("lblLegend"));
    legend->setTextFormat(Qt::RichText);
    legend->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(legend);
    grdTimeLog->verticalHeader()->hide();
    grdTimeLog->horizontalHeader()->setStretchLastSection(true);
    grdTimeLog->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The inherited dataset actions are hidden; this form stores through actSave instead.
    for (QAction *data : {actDMInsert, actDMDelete, actDMEdit, actDMUpdate, actDMCancel})
        data->setVisible(false);
    lblDatasetState->hide(); // these windows show no dataset of their own
    actSave = new QAction(this);
    actCancel = new QAction(this);
    actGroupBar = new QAction(this);
    actGroupBar->setCheckable(true);
    actExcel = new QAction(this);
    tbMain->addActions({actSave, actCancel, actGroupBar, actExcel});
    connect(actGroupBar, &QAction::toggled, this, &TfrmTimeBillTimeLog::SetGroupBarShown);
    connect(actExcel, &QAction::triggered, this, &TfrmTimeBillTimeLog::ExportExcel);
    // Reupdate has a shortcut but no toolbar button; WidgetWithChildrenShortcut makes the shortcut
    // work only while focus is inside this form.
    actReupdate = new QAction(QStringLiteral("Reupdate Timebill"), this);
    actReupdate->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10));
    actReupdate->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actReupdate);
    connect(actReupdate, &QAction::triggered, this, &TfrmTimeBillTimeLog::ReupdateTimebill);
    // The file chooser is a replaceable function, so ExportExcel can run without a dialog; an
    // empty result means cancelled.
    chooseExportFile = [this](const QString &proposed) {
        return QFileDialog::getSaveFileName(this, QString(), proposed, QStringLiteral("*.xls *.xlsx"));
    };
    connect(actSave, &QAction::triggered, this, [this] { Save(); });
    connect(actCancel, &QAction::triggered, this, &TfrmTimeBillTimeLog::DiscardChanges);
    // Edits and resets both re-evaluate Save/Cancel, and a session load replaces all rows through
    // Reload.
    connect(mdlTimeLog, &QAbstractItemModel::dataChanged, this, &TfrmTimeBillTimeLog::UpdateActions);
    connect(mdlTimeLog, &QAbstractItemModel::dataChanged, grpTimeLog, &ledgerdesk::GroupBar::Refill);
    connect(mdlTimeLog, &QAbstractItemModel::modelReset, this, &TfrmTimeBillTimeLog::UpdateActions);
    connect(&session, &ledgerdesk::TimeCardSession::loaded, this, &TfrmTimeBillTimeLog::Reload);
    // Sets the disabled starting state before any rows are loaded.
    UpdateActions();
}

void TfrmTimeBillTimeLog::Translate()
{
    // Captions are set here rather than in the constructor, so they follow a change of language.
    TVLMForm::Translate();
    setWindowTitle(tr("การลงเวลา"));
    SetCaptionText(tr("ข้อมูลการลงเวลาในงวด"));
    actSave->setText(tr("จัดเก็บ"));
    actCancel->setText(tr("ยกเลิก"));
    actGroupBar->setText(tr("แสดง Group Bar"));
    actExcel->setText(tr("จัดเก็บเป็นไฟล์ Excel"));
    using Model = ledgerdesk::PunchGridModel;
    // The time column is not offered to the group bar, so punches group by date, flag, source or
    // mark but not by exact time.
    grpTimeLog->SetColumns({Model::colDate, Model::colInOut, Model::colSource, Model::colCancelled, Model::colProcessed});
    // The legend takes the same colours as the model's background role, so the two stay in step.
    if (auto *legend = findChild<QLabel *>(QStringLiteral("lblLegend")))
        legend->setText(tr("รหัสสีการเข้างาน : ")
                        + QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>&nbsp;<span "
                                         "style=\"background-color:%3\">&nbsp;%4&nbsp;</span>")
                              .arg(ledgerdesk::punchRowColour(codeOf(PunchInOut::In)).name(), tr("เข้า"),
                                   ledgerdesk::punchRowColour(codeOf(PunchInOut::Out)).name(), tr("ออก")));
}

void TfrmTimeBillTimeLog::Reload()
{
    // The punch the cursor is on stays current when it is still there.
    const QModelIndex current = grdTimeLog->currentIndex();
    // The current punch is remembered by primary key, not row number, because the reload can
    // reorder or drop rows; no current cell gives 0 and skips the search below.
    const int currentPunch = current.isValid() ? mdlTimeLog->rows()[size_t(current.row())].pk : 0;
    std::vector<ledgerdesk::PunchRow> rows;
    // The result is ignored: a failed read has already been shown to the operator, and the grid is
    // reset with the rows returned.
    LoadStoredPunches(rows);
    // Resetting also drops any unsaved corrections in the grid.
    mdlTimeLog->setRows(std::move(rows));
    grpTimeLog->Refill();
    for (int row = 0; currentPunch > 0 && row < mdlTimeLog->rowCount(); ++row)
        if (mdlTimeLog->rows()[size_t(row)].pk == currentPunch)
            grdTimeLog->setCurrentIndex(mdlTimeLog->index(row, current.column()));
}

bool TfrmTimeBillTimeLog::LoadStoredPunches(std::vector<ledgerdesk::PunchRow> &rows)
{
    rows.clear();
    // Without a loaded period there is nothing to read; this counts as success with no rows.
    if (!m_session.IsLoaded())
        return true;
    const PeriodWork &work = m_session.Work();
    // The read window comes from the shift plan and the period together, and punches are matched
    // by the employee's device code.
    const Span window = punchWindow(work.shift, work.period);
    QString error;
    if (ledgerdesk::LoadPunchRows(m_session.Db(), work.employee.deviceCode, window.start, window.stop, rows, &error))
        return true;
    showError(error);
    return false;
}

// Text for the changed-meanwhile message: employee code, full name, date and time, joined by
// spaces.
QString TfrmTimeBillTimeLog::PunchName(const ledgerdesk::PunchRow &punch) const
{
    const engine::Employee &employee = m_session.Work().employee;
    const QDateTime at = zu::toQDateTime(fromMs(punch.workTime));
    return QStringList{employee.code, employee.fullName, at.toString(QStringLiteral("dd/MM/yyyy")),
                       at.toString(QStringLiteral("HH:mm:ss"))}
        .join(u' ');
}

void TfrmTimeBillTimeLog::SetGroupBarShown(bool on)
{
    // Called both from the action's toggled signal and directly; the check avoids setting the
    // action again when it already agrees, and the bar follows either way.
    if (actGroupBar->isChecked() != on)
        actGroupBar->setChecked(on);
    grpTimeLog->SetShown(on);
}

void TfrmTimeBillTimeLog::GroupBy(int column)
{
    grpTimeLog->GroupBy(column);
}

void TfrmTimeBillTimeLog::ExportExcel()
{
    // Does nothing without a period, with an empty grid, or with no chooser set.
    if (!m_session.IsLoaded() || mdlTimeLog->rowCount() == 0 || !chooseExportFile)
        return;
    const PeriodWork &work = m_session.Work();
    // Example: employee code E01, schedule 3 and year number 66 propose LogTime_E01_P3_Y66.
    const QString proposed =
        QStringLiteral("LogTime_%1_P%2_Y%3").arg(work.employee.code).arg(work.period.scheduleNo).arg(work.period.yearOf);
    const QString file = chooseExportFile(proposed);
    if (file.isEmpty())
        return;
    // The date column stays in: the time column holds the time of day only.
    QString error;
    // The export reads the view itself, so it follows the view's columns and text; the Excel
    // extension is added to the chosen name, and the detailed error is replaced by a general
    // message.
    const bool ok = report::exportGrid(report::GridExportSource::fromView(grdTimeLog), report::GridExportFormat::Excel,
                                       report::withGridExportExtension(file, report::GridExportFormat::Excel), &error);
    if (!ok)
        showError(tr("ไม่สามารถจัดเก็บข้อมูลได้"));
}

void TfrmTimeBillTimeLog::ReupdateTimebill()
{
    // Works on the focused row; no current cell gives -1 and returns.
    const int row = grdTimeLog->currentIndex().row();
    if (!m_session.IsLoaded() || row < 0 || row >= mdlTimeLog->rowCount())
        return;
    // The punch is fed again as it is stored, not as the grid shows it: the
    // row may hold a correction not saved yet, or a moment another desk has
    // changed since; fed a moment not stored, the engine takes it for a new
    // punch and stores it a second time.
    const ledgerdesk::PunchRow &shown = mdlTimeLog->original()[size_t(row)];
    std::vector<ledgerdesk::PunchRow> stored;
    if (!LoadStoredPunches(stored))
        return;
    // The punch is looked up by pk in a fresh read; a read failure has already been shown.
    const auto found = std::find_if(stored.begin(), stored.end(),
                                    [&shown](const ledgerdesk::PunchRow &punch) { return punch.pk == shown.pk; });
    // Gone from the database: the operator is told, and the grid is refreshed only when it holds
    // no corrections a reload would wipe.
    if (found == stored.end()) {
        showError(EChangedMeanwhile(kTimeLogTable, PunchName(shown)).message());
        if (!mdlTimeLog->changed())
            Reload();
        return;
    }
    const ledgerdesk::PunchRow &punch = *found;
    TVLMTimeLogRecord record;
    record.SetPK(punch.pk);
    record.SetEmpDeviceCode(punch.deviceCode);
    record.SetWorkTime(fromMs(punch.workTime));
    // A null flag is fed as the Other code, since the record takes an integer.
    record.SetInOutFlag(punch.inOutFlag.isNull() ? codeOf(PunchInOut::Other) : punch.inOutFlag.toInt());
    record.SetSource(punch.source);
    record.SetProcessed(ledgerdesk::flagSet(punch.processed));
    record.SetCancelled(ledgerdesk::flagSet(punch.cancelled));
    // An engine of its own, as the terminal's: the window's keeps the
    // period it shows.
    TdmTimeBillMain engine(m_session.Db());
    // The separate engine takes the session engine's current time, so both agree on now.
    engine.SetNow(fromMs(m_session.Engine().Now()));
    const AddTimeLogResult result = engine.RefeedTimeLog(record, 30);
    // An engine error stops here, without reloading anything.
    if (!result.error.isEmpty()) {
        showError(result.error);
        return;
    }
    // The day changed in the database; corrections not yet stored, of the
    // cards or of the punches here, stay.
    if (!m_session.HasPendingChanges() && !mdlTimeLog->changed() && !m_session.Reload())
        showError(m_session.ErrorString());
}

bool TfrmTimeBillTimeLog::Save()
{
    // Nothing to store, or no period, counts as success so closing the form can go on.
    if (!mdlTimeLog->changed() || !m_session.IsLoaded())
        return true;
    const PeriodWork &work = m_session.Work();
    QString error;
    // The shift is copied into the lambda so SavePunchRows can ask the work date of any moment
    // without going back to the session.
    const ShiftPlan shift = work.shift;
    std::optional<ledgerdesk::PunchRow> refused;
    // The rows as read and as edited both go in; refused, when set, names the punch that was
    // changed elsewhere since it was read.
    const bool saved = ledgerdesk::SavePunchRows(
        m_session.Db(), mdlTimeLog->original(), mdlTimeLog->rows(), work.employee.id,
        [shift](Ms time) { return shift.workDate(time); }, m_session.UserId(), m_session.Engine().Now(), &error, &refused);
    // A plain failure shows the error and keeps the edits in the grid.
    if (!saved && !refused) {
        showError(error);
        return false;
    }
    if (refused) {
        // Nothing was stored: the grid shows the punches as they are now.
        Reload();
        showError(EChangedMeanwhile(kTimeLogTable, PunchName(*refused)).message());
        return false;
    }
    // The grid shows the punches as stored, another desk's marks beside
    // this desk's corrections. The cards follow at the next build; the log
    // view shows the correction once the period is loaded again (now,
    // unless card edits are pending).
    Reload();
    // True when card edits are pending (the session is left alone) or when the session reloads; a
    // failed reload returns false.
    return m_session.HasPendingChanges() || m_session.Reload();
}

bool TfrmTimeBillTimeLog::HasUnsavedChanges() const
{
    return mdlTimeLog->changed();
}

void TfrmTimeBillTimeLog::DiscardChanges()
{
    // revert sets the rows as read again through a model reset, which also disables Save and
    // Cancel.
    mdlTimeLog->revert();
}

void TfrmTimeBillTimeLog::UpdateActions()
{
    // Both actions follow the same test, so Cancel is never enabled with nothing to undo.
    actSave->setEnabled(mdlTimeLog->changed());
    actCancel->setEnabled(mdlTimeLog->changed());
}
