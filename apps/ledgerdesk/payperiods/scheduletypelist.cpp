/*
 * Lists the pay-period types in a grid, with a read-only type view beside it that follows the
 * current row through m_viewItem. The data-manager insert, edit and delete actions are rerouted:
 * insert and edit open the type editor modally over a separate TVLMScheduleTypeItem, and delete
 * goes through DeleteScheduleType. Each of these then reloads the dataset through ReloadList.
 * Extra actions run the type wizard, repeated while it asks, the generation of periods and the
 * editing of the current year's periods for the shown type.
 */
#include "ledgerdesk/payperiods/scheduletypelist.h"
#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/editschedule.h"
#include "ledgerdesk/payperiods/genschedule.h"
#include "ledgerdesk/payperiods/periodrefusal.h"
#include "ledgerdesk/payperiods/scheduletypemaster.h"
#include "ledgerdesk/payperiods/schtypewizard.h"
#include "ledgerdesk/today.h"

#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include "dataset/filtering/vlmadodataset.h"
#include "timebill/stores/payschedulestore.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace kronivo;

TfrmScheduleType2::TfrmScheduleType2(TdmScheduleDef *module, QWidget *parent)
    : TVLMForm(parent, module)
    , grdTypes(new QTableView)
    , mdlTypes(new FieldGridModel(this))
    , pnScheduleType(new QWidget)
    , frmView(makeForm<TfrmScheduleTypeMaster2>(module))
    , m_module(module)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter;
    layout->addWidget(split);
    split->addWidget(grdTypes);
    split->addWidget(pnScheduleType);
    split->setStretchFactor(1, 1);
    split->setSizes({280, 620});
    auto *dock = new QVBoxLayout(pnScheduleType);
    dock->setContentsMargins(0, 0, 0, 0);
    frmView->setParent(pnScheduleType, Qt::Widget);
    dock->addWidget(frmView);

    SetDataset(module->idsScheduleType);
    SetCheckUnsaved(false);
    // The view is bound to m_viewItem and is never put into edit mode here, so it only shows the
    // row.
    ledgerdesk::ShowScheduleTypes(*module, *mdlTypes, grdTypes);
    frmView->SetEditMode(false);
    frmView->SetScheduleTypeItem(&m_viewItem);

    actWizard = new QAction(this);
    actGenSchedule = new QAction(this);
    actEditSchedule = new QAction(this);
    for (QAction *own : {actWizard, actGenSchedule, actEditSchedule})
        tbMain->insertAction(actDMInsert, own);
    actDMUpdate->setVisible(false);
    actDMCancel->setVisible(false);
    // Removes every slot on these three actions so that only the dialog-based handlers below run.
    for (QAction *own : {actDMInsert, actDMEdit, actDMDelete})
        disconnect(own, &QAction::triggered, nullptr, nullptr);
    connect(actDMInsert, &QAction::triggered, this, [this] { EditCurrentType(true); });
    connect(actDMEdit, &QAction::triggered, this, [this] { EditCurrentType(false); });
    connect(actDMDelete, &QAction::triggered, this, &TfrmScheduleType2::DeleteCurrentType);
    connect(actWizard, &QAction::triggered, this, &TfrmScheduleType2::RunWizard);
    connect(actGenSchedule, &QAction::triggered, this, &TfrmScheduleType2::GenerateSchedule);
    connect(actEditSchedule, &QAction::triggered, this, &TfrmScheduleType2::EditSchedule);
    resize(960, 480);
}

TfrmScheduleType2::~TfrmScheduleType2()
{
    // The view is deleted here, and the grid model lets go of the dataset before the form's
    // members go.
    delete frmView;
    mdlTypes->setDataSet(nullptr);
}

void TfrmScheduleType2::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ประเภทงวด"));
    SetCaptionText(tr("ประเภทงวด"));
    actWizard->setText(tr("ตัวช่วยสร้าง"));
    actGenSchedule->setText(tr("สร้างงวด"));
    actEditSchedule->setText(tr("แก้ไขตารางงวด"));
    mdlTypes->setColumns(ledgerdesk::ScheduleTypeColumns());
}

bool TfrmScheduleType2::LocateScheduleType(int typeId)
{
    return m_module->LocateScheduleType(typeId);
}

void TfrmScheduleType2::ReloadList(int typeId)
{
    TVLMADODataset *types = m_module->idsScheduleType;
    // The row number is taken before the reopen so that a vanished type can be replaced by the row
    // where it stood.
    const int row = types->recNo();
    types->reopen();
    if (typeId <= 0)
        types->last();
    else if (!LocateScheduleType(typeId) && !types->isEmpty())
        types->setRecNo(std::min(row, types->recordCount())); // gone: the row where it was
    // The view reloads itself on a data change only when the key differs, so after an edit that
    // keeps the same key it has to be reloaded here to show the stored values.
    frmView->ReloadFromRow();
}

bool TfrmScheduleType2::RunWizardOnce()
{
    std::unique_ptr<TfrmSchTypeWizard2> wizard(makeForm<TfrmSchTypeWizard2>(m_module->Db(), this));
    // A cancelled wizard ends the loop in RunWizard. An accepted one moves to the last row and
    // returns the wizard's own repeat choice.
    if (execModal(*wizard) != QDialog::Accepted)
        return false;
    ReloadList(0);
    return wizard->GetRepeat();
}

void TfrmScheduleType2::RunWizard()
{
    while (RunWizardOnce()) {}
}

void TfrmScheduleType2::EditCurrentType(bool newType)
{
    // The shown key is taken before the dialog, so that a cancelled or refused edit returns the
    // list to that type.
    const int shownKey = m_viewItem.PK_SCHTypeID;
    TVLMScheduleTypeItem type;
    MemoryRow asRead;
    // If the current type cannot be loaded, the editor opens as if for a new type, with four empty
    // rule items.
    if (newType || !m_module->LoadCurrentType(type, true, &asRead)) {
        type = TVLMScheduleTypeItem();
        type.Rules().InitFourItems();
    }
    std::unique_ptr<TfrmScheduleTypeMaster2> editor(makeForm<TfrmScheduleTypeMaster2>(m_module, this));
    editor->SetEditMode(true);
    editor->SetScheduleTypeItem(&type);
    // The row as read goes to the editor, which passes it to UpdateScheduleType to detect changes
    // made meanwhile.
    editor->SetRowAsRead(std::move(asRead));
    const bool stored = execModal(*editor) == QDialog::Accepted;
    // The editor shares this module's type dataset, so it is destroyed before that dataset is
    // reopened.
    editor.reset();
    // As stored, whatever the editor ended with: a refused save leaves
    // another desk's type to be shown.
    ReloadList(stored ? type.PK_SCHTypeID : shownKey);
}

void TfrmScheduleType2::DeleteCurrentType()
{
    TVLMScheduleTypeItem type;
    MemoryRow asRead;
    if (!m_module->LoadCurrentType(type, false, &asRead))
        return;
    QString error;
    ScheduleTypeUse uses;
    bool changedMeanwhile = false;
    // Messages are checked in order: use by periods or employees first, then a change made
    // meanwhile, then the plain error.
    if (!DeleteScheduleType(m_module->Db(), asRead, &error, &uses, &changedMeanwhile)) {
        if (uses.InUse())
            showError(tr("ไม่สามารถลบประเภทงวด %1 ได้ เนื่องจากมีงวด %2 งวด และพนักงาน %3 คนที่ใช้ประเภทงวดนี้")
                          .arg(type.SchTypeName)
                          .arg(uses.Periods)
                          .arg(uses.Employees));
        else if (changedMeanwhile)
            ledgerdesk::ShowChangedMeanwhile(kScheduleTypeTable, type.SchTypeName);
        else
            showError(error);
    }
    // As stored: the type deleted, or kept as it is now.
    ReloadList(type.PK_SCHTypeID);
}

void TfrmScheduleType2::GenerateSchedule()
{
    const int typeId = m_viewItem.PK_SCHTypeID;
    std::unique_ptr<TfrmGenSchedule> generate(makeForm<TfrmGenSchedule>(m_module, this));
    generate->LocateScheduleType(typeId);
    execModal(*generate);
    generate.reset();
    // The generation dialog works on the same module and moves its type cursor, so the list is put
    // back on the type that was shown.
    LocateScheduleType(typeId);
}

void TfrmScheduleType2::EditSchedule()
{
    // The period module lives on the stack. The dialog, declared after it, is destroyed first, so
    // it never outlives the module it was given.
    TdmPaySchedule periods(m_module->Db());
    std::unique_ptr<TfrmEditSchedule> edit(makeForm<TfrmEditSchedule>(&periods, this));
    edit->SetScheduleType(m_viewItem.PK_SCHTypeID);
    edit->SetYear(ledgerdesk::Today().year());
    execModal(*edit);
}
