/*
 * Builds the leave-type editor's windows over the one dataset of TDMLeaveTypeEdit. LeaveTypeFields
 * binds the code, limit, kind and name widgets to the current row; the list window shows them
 * above a tree of the types grouped by kind, and its insert opens TfrmLeaveTypeInput, which edits
 * the new row through its own copy of the fields. Insert, delete, save and cancel are taken off
 * the base form's handlers and routed to the module's writer, after which the tree is drawn again
 * from the reloaded rows. The flags m_showing, m_inClick and m_drawAfterClick keep a redraw from
 * running while the tree is being drawn or a click on it handled.
 */
#include "ledgerdesk/masterdata/leavetypeedit.h"
#include "ledgerdesk/masterdata/dmleavetypeedit.h"

#include "ui/forms/fieldbinder.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"
#include "timeobject/attendance/daystatus.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <utility>

using namespace kronivo;

namespace {
constexpr int kMaxLeaveDays = 366;
// Item data role holding a type's key on its tree row; group rows carry none.
constexpr int kKeyRole = Qt::UserRole + 1;
// Narrowest the code column is drawn, in pixels.
constexpr int kCodeColumnWidthPx = 120;

// A leave type is stored only with its code.
bool hasLeaveCode(const LeaveTypeFields &fields)
{
    // Only an empty text is refused; the warning is shown here, so callers just return.
    if (!fields.edtLeaveCode->text().isEmpty())
        return true;
    showWarning(QCoreApplication::translate("TfrmLeaveTypeInput", "กรุณากรอกเลขที่รหัสการลา\r\n "));
    return false;
}

// Drops only the dataset's own edit or insert; callers still cancel through the data manager.
void dropUnstoredRow(TVLMADODataset &rows)
{
    if (rows.state() == TDataSetState::dsEdit || rows.state() == TDataSetState::dsInsert)
        rows.cancel();
}
} // namespace

// --- fields ---------------------------------------------------------------------

LeaveTypeFields::LeaveTypeFields(TDMLeaveTypeEdit *module, TVLMDataManager *manager, QWidget *parent)
    : QWidget(parent)
    , lblCode(new QLabel)
    , lblMax(new QLabel)
    , lblDays(new QLabel)
    , lblKind(new QLabel)
    , lblName(new QLabel)
    , edtLeaveCode(new QLineEdit)
    , edtMaxLeave(new QSpinBox)
    , rgSpecialFlag(new QButtonGroup(this))
    , rbLeave(new QRadioButton)
    , rbFieldWork(new QRadioButton)
    , edtLeaveName(new QLineEdit)
    , Binder(new FieldBinder(this))
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblCode, 0, 0);
    layout->addWidget(edtLeaveCode, 0, 1);
    layout->addWidget(lblMax, 0, 2);
    layout->addWidget(edtMaxLeave, 0, 3);
    layout->addWidget(lblDays, 0, 4);
    layout->addWidget(lblKind, 1, 0);
    layout->addWidget(rbLeave, 1, 1);
    layout->addWidget(rbFieldWork, 1, 2, 1, 3);
    layout->addWidget(lblName, 2, 0);
    layout->addWidget(edtLeaveName, 2, 1, 1, 4);
    // The empty sixth column takes the extra width, so the fields keep their size when the window
    // grows.
    layout->setColumnStretch(5, 1);
    edtMaxLeave->setRange(0, kMaxLeaveDays);
    // The buttons' ids are the SpecialFlag values, which the binder reads and writes through the
    // group.
    rgSpecialFlag->addButton(rbLeave, kronivo::ltLeave);
    rgSpecialFlag->addButton(rbFieldWork, kronivo::ltFieldWork);
    Binder->setDataManager(manager);
    Binder->setDataSet(module->adsLeaveTypeEdit);
    Binder->bindText(edtLeaveCode, QStringLiteral("LeaveCode"));
    Binder->bindInteger(edtMaxLeave, QStringLiteral("MaxLeave"));
    Binder->bindButtons(rgSpecialFlag, QStringLiteral("SpecialFlag"));
    Binder->bindText(edtLeaveName, QStringLiteral("LeaveName"));
}

LeaveTypeFields::~LeaveTypeFields()
{
    // The binder is detached from the dataset before the widgets it fills are destroyed.
    Binder->setDataSet(nullptr);
}

void LeaveTypeFields::Translate()
{
    lblCode->setText(tr("รหัสการลา"));
    lblMax->setText(tr("ขอบเขต"));
    lblDays->setText(tr("วัน"));
    lblKind->setText(tr("เงื่อนไขการลา"));
    rbLeave->setText(tr("ลาทั่วไป"));
    rbFieldWork->setText(tr("ลาปฏิบัติหน้าที่"));
    lblName->setText(tr("รายละเอียด"));
}

// --- new type -------------------------------------------------------------------

TfrmLeaveTypeInput::TfrmLeaveTypeInput(TDMLeaveTypeEdit *module, QWidget *parent)
    : TVLMForm(parent, module)
    , btnSave(new QPushButton)
    , btnCancel(new QPushButton)
    , m_module(module)
{
    // The dialog's own save and cancel buttons stand in for the toolbar.
    tbMain->hide();
    SetDataset(module->adsLeaveTypeEdit);
    // No unsaved-changes prompt on close: closeEvent drops the unstored row instead.
    SetCheckUnsaved(false);
    // Bound to this form's data manager over the same dataset as the list window, so the row
    // inserted there is the one edited here.
    pnFields = new LeaveTypeFields(module, idmMain);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(pnFields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TfrmLeaveTypeInput::actSave);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmLeaveTypeInput::actCancel);
    resize(520, 200);
}

void TfrmLeaveTypeInput::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("เงื่อนไขการลา"));
    SetCaptionText(tr("เงื่อนไขการลา"));
    pnFields->Translate();
    btnSave->setText(tr("จัดเก็บ"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmLeaveTypeInput::actSave()
{
    pnFields->edtLeaveName->setFocus();
    if (!hasLeaveCode(*pnFields))
        return;
    QString error;
    // Any outcome but Written keeps the dialog open with the message; on ChangedMeanwhile the
    // module has already dropped the edit and read the rows again.
    if (m_module->SaveCurrent(&error) != RowStore::AsRead::Written) {
        showError(error);
        return;
    }
    accept();
}

void TfrmLeaveTypeInput::actCancel()
{
    dropUnstoredRow(*m_module->adsLeaveTypeEdit);
    idmMain->CancelData();
    reject();
}

void TfrmLeaveTypeInput::closeEvent(QCloseEvent *event)
{
    // Closing drops a row that was not stored, through the data manager as
    // "ยกเลิก" does, so that the list behind leaves its "New" state too.
    dropUnstoredRow(*m_module->adsLeaveTypeEdit);
    // The manager is cancelled only while it still reports an edit or insert.
    if (m_module->adsLeaveTypeEdit->masterState() != msBrowsing)
        idmMain->CancelData();
    TVLMForm::closeEvent(event);
}

// --- the list -------------------------------------------------------------------

TfrmLeaveTypeEdit::TfrmLeaveTypeEdit(TDMLeaveTypeEdit *module, QWidget *parent)
    : TVLMForm(parent, module)
    , grdLeaveTypes(new QTreeWidget)
    , m_module(module)
{
    SetDataset(module->adsLeaveTypeEdit);
    pnFields = new LeaveTypeFields(module, idmMain);
    auto *layout = new QVBoxLayout(ClientArea());
    auto *detail = new QGroupBox; // its title: Translate()
    detail->setObjectName(QStringLiteral("grpDetail"));
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->addWidget(pnFields);
    layout->addWidget(detail);
    layout->addWidget(grdLeaveTypes, 1);
    grdLeaveTypes->setColumnCount(3);
    grdLeaveTypes->setRootIsDecorated(true);
    grdLeaveTypes->header()->setStretchLastSection(false);
    grdLeaveTypes->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The base form's handlers are disconnected first, so each action runs only the handler
    // connected below.
    for (QAction *own : {actDMInsert, actDMDelete, actDMUpdate, actDMCancel})
        disconnect(own, &QAction::triggered, nullptr, nullptr);
    connect(actDMInsert, &QAction::triggered, this, &TfrmLeaveTypeEdit::InsertType);
    connect(actDMDelete, &QAction::triggered, this, &TfrmLeaveTypeEdit::DeleteType);
    connect(actDMUpdate, &QAction::triggered, this, &TfrmLeaveTypeEdit::SaveType);
    connect(actDMCancel, &QAction::triggered, this, &TfrmLeaveTypeEdit::CancelType);
    connect(grdLeaveTypes, &QTreeWidget::currentItemChanged, this, &TfrmLeaveTypeEdit::ListRowChosen);
    // Outside an edit, and outside a draw already running, each change of the data manager redraws
    // the tree keeping its open groups and cursor.
    connect(idmMain, &TVLMDataManager::changed, this, [this] {
        if (m_module->adsLeaveTypeEdit->state() == TDataSetState::dsBrowse && !m_showing)
            RedrawList();
    });
    // The module may come already open; it is opened only if not.
    if (!module->adsLeaveTypeEdit->active())
        module->adsLeaveTypeEdit->open();
    ShowList();
    resize(620, 480);
}

TfrmLeaveTypeEdit::~TfrmLeaveTypeEdit()
{
    delete pnFields;
}

void TfrmLeaveTypeEdit::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("เงื่อนไขการลา"));
    SetCaptionText(tr("เงื่อนไขการลา"));
    if (auto *detail = findChild<QGroupBox *>(QStringLiteral("grpDetail")))
        detail->setTitle(tr("รายละเอียด"));
    pnFields->Translate();
    grdLeaveTypes->setHeaderLabels({tr("รหัสการลา"), tr("รายละเอียดการลา"), tr("ขอบเขตการลา (วัน)")});
    // Drawn again since the group rows' captions are translated texts.
    ShowList();
}

void TfrmLeaveTypeEdit::ShowList()
{
    TVLMADODataset *rows = m_module->adsLeaveTypeEdit;
    if (!rows->active())
        return;
    // During a click on the tree the draw is only noted; ListRowChosen runs it once the click is
    // over.
    if (m_inClick) {
        m_drawAfterClick = true;
        return;
    }
    m_showing = true;
    grdLeaveTypes->clear();
    // kind indexes these two-element arrays, so ltLeave and ltFieldWork must be 0 and 1, with
    // kinds listed in that order.
    const QString kinds[] = {tr("ลาทั่วไป"), tr("ลาปฏิบัติหน้าที่")};
    QTreeWidgetItem *groups[2] = {nullptr, nullptr};
    const int key = rows->fieldByName(QStringLiteral("PK_EmpLeaveTypeID"))->index();
    const int code = rows->fieldByName(QStringLiteral("LeaveCode"))->index();
    const int name = rows->fieldByName(QStringLiteral("LeaveName"))->index();
    const int max = rows->fieldByName(QStringLiteral("MaxLeave"))->index();
    const int flag = rows->fieldByName(QStringLiteral("SpecialFlag"))->index();
    for (int row = 0; row < rows->recordCount(); ++row) {
        // Any SpecialFlag other than ltFieldWork, null included, is listed as an ordinary leave.
        const int kind = rows->valueAt(row, flag).toInt() == kronivo::ltFieldWork ? kronivo::ltFieldWork : kronivo::ltLeave;
        // A group is made only when a type of its kind exists, so a kind without types has no
        // group row.
        if (!groups[kind]) {
            groups[kind] = new QTreeWidgetItem({tr("เงื่อนไขการลา") + QStringLiteral(" : ") + kinds[kind]});
            groups[kind]->setFirstColumnSpanned(true);
        }
        auto *item = new QTreeWidgetItem(groups[kind], {rows->valueAt(row, code).toString(), rows->valueAt(row, name).toString(),
                                                        rows->valueAt(row, max).toString()});
        item->setData(0, kKeyRole, rows->valueAt(row, key));
    }
    for (QTreeWidgetItem *group : groups)
        if (group)
            grdLeaveTypes->addTopLevelItem(group);
    // Spanning is set again now the groups are in the tree, where it takes effect.
    for (QTreeWidgetItem *group : groups)
        if (group)
            group->setFirstColumnSpanned(true);
    // A fresh draw shows every group closed; RedrawList and Write restore the earlier layout when
    // wanted.
    grdLeaveTypes->collapseAll();
    // Room for the codes below the group rows' indentation, and the caption.
    grdLeaveTypes->setColumnWidth(0, std::max(kCodeColumnWidthPx, grdLeaveTypes->header()->sectionSizeHint(0)));
    m_showing = false;
}

void TfrmLeaveTypeEdit::RedrawList()
{
    if (m_inClick) {
        ShowList(); // drawn once the click is over
        return;
    }
    // Taken before the clear and restored after, so the operator keeps the open groups and the
    // current type.
    const ListLayout layout = CurrentListLayout();
    ShowList();
    RestoreListLayout(layout);
}

void TfrmLeaveTypeEdit::ListRowChosen()
{
    QTreeWidgetItem *item = grdLeaveTypes->currentItem();
    // Ignored while the tree is drawn or the cursor placed, and for group rows, which have no
    // parent.
    if (m_showing || !item || !item->parent())
        return;
    TVLMADODataset *rows = m_module->adsLeaveTypeEdit;
    const QVariant wanted = item->data(0, kKeyRole);
    const QVariant shown = rows->fieldByName(QStringLiteral("PK_EmpLeaveTypeID"))->value();
    if (wanted == shown)
        return;
    bool leave = false;
    {
        // Inside the list's own click the list is not drawn again: the
        // click would lose its rows. A save or a drop draws it afterwards.
        const QScopedValueRollback clicking(m_inClick, true);
        leave = AskToLeaveUnsaved();
        if (leave)
            rows->locate(QStringLiteral("PK_EmpLeaveTypeID"), {wanted});
    }
    // Refused, the cursor goes back to the type still shown. A draw noted during the click runs on
    // the next event-loop pass, after this handler returns, then the cursor goes to the chosen
    // type.
    if (!leave)
        PlaceCursor(shown);
    else if (std::exchange(m_drawAfterClick, false))
        QTimer::singleShot(0, this, [this, wanted] {
            ShowList();
            PlaceCursor(wanted);
        });
}

void TfrmLeaveTypeEdit::PlaceCursor(const QVariant &key)
{
    // Set while placing, so the currentItemChanged this causes returns at once in ListRowChosen.
    const QScopedValueRollback showing(m_showing, true);
    for (QTreeWidgetItemIterator it(grdLeaveTypes); *it; ++it)
        if ((*it)->parent() && (*it)->data(0, kKeyRole) == key) {
            grdLeaveTypes->scrollToItem(*it);
            grdLeaveTypes->setCurrentItem(*it);
            return;
        }
    // A key not in the tree, such as a deleted type's, leaves no current item.
    grdLeaveTypes->setCurrentItem(nullptr);
}

void TfrmLeaveTypeEdit::InsertType()
{
    TVLMADODataset *rows = m_module->adsLeaveTypeEdit;
    try {
        // Scroll events are enabled again on both paths; a refused insert shows the database's
        // message and opens no dialog.
        rows->disableScrollEvents();
        idmMain->InsertData(true);
        rows->enableScrollEvents();
    } catch (const EDatabaseError &e) {
        rows->enableScrollEvents();
        showError(e.message());
        return;
    }
    std::unique_ptr<TfrmLeaveTypeInput> dialog(makeForm<TfrmLeaveTypeInput>(m_module, this));
    // The dialog's own cancel or close may have dropped the row already; only a row still in edit
    // or insert is cancelled here.
    if (execModal(*dialog) != QDialog::Accepted && rows->state() != TDataSetState::dsBrowse)
        idmMain->CancelData();
    // The dialog goes first, then the fields and tree show what the dataset now holds.
    dialog.reset();
    pnFields->Binder->refresh();
    ShowList();
}

bool TfrmLeaveTypeEdit::SaveType()
{
    // The code is checked before any write; a written save draws the tree with its groups closed.
    return hasLeaveCode(*pnFields) && Write([this](QString *error) { return m_module->SaveCurrent(error); }, true);
}

bool TfrmLeaveTypeEdit::Write(const std::function<RowStore::AsRead(QString *)> &write, bool closeGroupsWhenWritten)
{
    // Taken before the write, which reads the rows again.
    const ListLayout before = CurrentListLayout();
    QString error;
    const RowStore::AsRead outcome = write(&error);
    // Drawn from the reloaded rows whatever the outcome; a delete keeps the layout even when
    // written.
    ShowList();
    // Refused, the list shows the types as stored the way it showed them,
    // on the type the operator was on.
    if (outcome != RowStore::AsRead::Written || !closeGroupsWhenWritten)
        RestoreListLayout(before);
    if (outcome != RowStore::AsRead::Written)
        showError(error);
    return outcome == RowStore::AsRead::Written;
}

TfrmLeaveTypeEdit::ListLayout TfrmLeaveTypeEdit::CurrentListLayout() const
{
    ListLayout layout;
    // Groups are remembered by caption, and the current row only when it is a type, not a group.
    for (int i = 0; i < grdLeaveTypes->topLevelItemCount(); ++i)
        if (grdLeaveTypes->topLevelItem(i)->isExpanded())
            layout.expandedGroups << grdLeaveTypes->topLevelItem(i)->text(0);
    if (const QTreeWidgetItem *current = grdLeaveTypes->currentItem(); current && current->parent())
        layout.current = current->data(0, kKeyRole);
    return layout;
}

void TfrmLeaveTypeEdit::RestoreListLayout(const ListLayout &layout)
{
    // A group whose caption changed since, as after Translate, matches none and stays closed; with
    // no type remembered the cursor is left where it is.
    for (int i = 0; i < grdLeaveTypes->topLevelItemCount(); ++i)
        grdLeaveTypes->topLevelItem(i)->setExpanded(layout.expandedGroups.contains(grdLeaveTypes->topLevelItem(i)->text(0)));
    if (layout.current.isValid())
        PlaceCursor(layout.current);
}

bool TfrmLeaveTypeEdit::DeleteType()
{
    return Write([this](QString *error) { return m_module->DeleteCurrent(error); }, false);
}

void TfrmLeaveTypeEdit::CancelType()
{
    // The dataset's edit and the manager's state are both dropped, then the tree is drawn from the
    // rows as they are.
    dropUnstoredRow(*m_module->adsLeaveTypeEdit);
    idmMain->CancelData();
    ShowList();
}
