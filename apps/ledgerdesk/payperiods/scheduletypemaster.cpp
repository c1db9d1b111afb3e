/*
 * Views or edits one pay-period type: its name, description, kind, date kind, and up to two period
 * editors, each holding a payment rule and an end rule. In view mode it loads the current row of
 * the type dataset into the item it was given, and follows that row. In edit mode it shows the
 * item handed in. On OK it writes the editors back and stores the item, either as a new type or as
 * an update checked against the row as read and against the editors' state as handed in. A change
 * of kind saves what was typed and rebuilds the periods shown, and m_showing keeps changes made by
 * the code from starting that.
 */
#include "ledgerdesk/payperiods/scheduletypemaster.h"
#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/periodrefusal.h"
#include "ledgerdesk/payperiods/scheduledef.h"
#include "ledgerdesk/payperiods/scheduletypedata.h"

#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timebill/stores/payschedulestore.h"
#include "ui/forms/formhelpers.h"

#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kButtonMarginPx = 8;
} // namespace

TfrmScheduleTypeMaster2::TfrmScheduleTypeMaster2(TdmScheduleDef *module, QWidget *parent)
    : TVLMForm(parent, module)
    , lblName(new QLabel)
    , lblDesc(new QLabel)
    , lblType(new QLabel)
    , lblSpec(new QLabel)
    , teScheduleName(new QLineEdit)
    , teScheduleDesc(new QLineEdit)
    , cbScheduleType(new QComboBox)
    , cbSpecType(new QComboBox)
    , pnMaster(new QWidget)
    , pnDef1(new QWidget)
    , pnDef2(new QWidget)
    , frmDef1(kronivo::makeForm<TfrmScheduleTypeDefMaster>())
    , frmDef2(kronivo::makeForm<TfrmScheduleTypeDefMaster>())
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
    , m_module(module)
{
    tbMain->hide();
    auto *layout = new QVBoxLayout(ClientArea());
    auto *master = new QGridLayout(pnMaster);
    master->setContentsMargins(0, 0, 0, 0);
    master->addWidget(lblName, 0, 0);
    master->addWidget(teScheduleName, 0, 1);
    master->addWidget(lblType, 0, 2);
    master->addWidget(cbScheduleType, 0, 3);
    master->addWidget(lblDesc, 1, 0);
    master->addWidget(teScheduleDesc, 1, 1);
    master->addWidget(lblSpec, 1, 2);
    master->addWidget(cbSpecType, 1, 3);
    master->setColumnStretch(1, 1);
    layout->addWidget(pnMaster);
    for (auto [panel, form] : {std::pair{pnDef1, frmDef1}, std::pair{pnDef2, frmDef2}}) {
        auto *panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        form->setParent(panel, Qt::Widget);
        panelLayout->addWidget(form);
        layout->addWidget(panel);
    }
    layout->addStretch();
    // Below the scrolled rules, not among them: OK and Cancel stay in sight
    // whatever the height the window gets.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(kButtonMarginPx, kButtonMarginPx, kButtonMarginPx, kButtonMarginPx);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    // Assumes the form's own layout is a QVBoxLayout, with the scrolled client area above it.
    static_cast<QVBoxLayout *>(this->layout())->addLayout(buttons);
    for (int type = 0; type <= 2; ++type)
        cbScheduleType->addItem(QString(), type);
    // The date kind combo holds data 1 at index 0 and data 0 at index 1, so it is always chosen by
    // data, never by index.
    cbSpecType->addItem(QString(), 1);
    cbSpecType->addItem(QString(), 0);
    for (QComboBox *box : {cbScheduleType, cbSpecType})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Both combos lead to KindChanged, which does nothing in view mode or while ShowItem fills
    // them.
    connect(cbScheduleType, &QComboBox::currentIndexChanged, this, &TfrmScheduleTypeMaster2::KindChanged);
    connect(cbSpecType, &QComboBox::currentIndexChanged, this, &TfrmScheduleTypeMaster2::KindChanged);
    connect(btnOK, &QPushButton::clicked, this, &TfrmScheduleTypeMaster2::actOK);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmScheduleTypeMaster2::actCancel);
    SetDataset(module->idsScheduleType);
    SetCheckUnsaved(false);
    // In view mode the editor follows the type list.
    connect(idmMain, &TVLMDataManager::changed, this, [this] {
        if (!m_editMode && CurrentRowKey() != m_shownKey)
            ReloadFromRow();
    });
    // Runs with no item yet, so RememberAsHandedIn stores an empty text; SetScheduleTypeItem
    // remembers again once an item exists.
    SetEditMode(false);
    resize(640, 420);
}

TfrmScheduleTypeMaster2::~TfrmScheduleTypeMaster2() = default;

void TfrmScheduleTypeMaster2::showEvent(QShowEvent *event)
{
    // Opened on its own, the window is as tall as its rules need (two
    // periods of a half-monthly type), as far as the screen allows.
    if (IsFirstShow() && isWindow()) {
        layout()->activate();
        // This is the window height without the viewport, plus the height the content wants. For
        // example, a height of 420 with a 340-pixel viewport and content of 520 needs 600.
        const int needed = height() - scbMain->viewport()->height() + ClientArea()->sizeHint().height();
        const QRect available = screen() ? screen()->availableGeometry() : QRect();
        const int frame = frameGeometry().height() - geometry().height();
        const int room = available.isValid() ? available.height() - frame : needed;
        // The window only grows: max keeps the current height when the content needs less, and min
        // stops at the screen height minus the frame.
        resize(width(), std::max(height(), std::min(needed, room)));
    }
    TVLMForm::showEvent(event);
}

void TfrmScheduleTypeMaster2::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("กำหนดข้อมูลประเภทงวด"));
    SetCaptionText(tr("กำหนดข้อมูลประเภทงวด"));
    lblName->setText(tr("ชื่องวด"));
    lblDesc->setText(tr("รายละเอียด"));
    lblType->setText(tr("ประเภทงวด"));
    lblSpec->setText(tr("กำหนดวันที่"));
    cbScheduleType->setItemText(0, tr("รายเดือน"));
    cbScheduleType->setItemText(1, tr("ราย 15 วัน"));
    cbScheduleType->setItemText(2, tr("รายอาทิตย์"));
    cbSpecType->setItemText(0, tr("วันที่"));
    cbSpecType->setItemText(1, tr("วันในอาทิตย์"));
    btnOK->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmScheduleTypeMaster2::SetScheduleTypeItem(TVLMScheduleTypeItem *item)
{
    m_item = item;
    if (!m_editMode)
        ReloadFromRow();
    else
        ShowItem();
    // Taken after the editors show the item, so IsModified compares against exactly what was
    // shown.
    RememberAsHandedIn();
    UpdateStateCaption();
}

void TfrmScheduleTypeMaster2::SetEditMode(bool on)
{
    m_editMode = on;
    for (QWidget *panel : {pnMaster, pnDef1, pnDef2})
        panel->setEnabled(on);
    btnOK->setVisible(on);
    btnCancel->setVisible(on);
    RememberAsHandedIn();
    UpdateStateCaption();
}

QString TfrmScheduleTypeMaster2::GetDatasetStateText(const TVLMADODataset *dataset) const
{
    if (!m_editMode || !m_item || !dataset || !dataset->active())
        return TVLMForm::GetDatasetStateText(dataset);
    // In edit mode the state word comes from the item rather than the dataset: an id of 0 or below
    // reads as insert, and anything else reads as edit with the record position.
    if (m_item->PK_SCHTypeID <= 0)
        return StateWord(TDataSetState::dsInsert);
    return StateWord(TDataSetState::dsEdit) + QLatin1Char(' ') + GetRecordPositionText(dataset);
}

void TfrmScheduleTypeMaster2::ReloadFromRow()
{
    if (!m_item)
        return;
    m_module->LoadCurrentType(*m_item, true);
    // The key is remembered so that the data-manager handler reloads only when the row moves to
    // another type.
    m_shownKey = CurrentRowKey();
    ShowItem();
}

void TfrmScheduleTypeMaster2::ShowItem()
{
    if (!m_item)
        return;
    // Guards KindChanged while the combos are set from the item, which keeps SaveToItem from
    // writing half-shown editors back into it.
    m_showing = true;
    teScheduleName->setText(m_item->SchTypeName);
    teScheduleDesc->setText(m_item->SchTypeDesc);
    SelectByData(cbScheduleType, m_item->SchType);
    SelectByData(cbSpecType, m_item->SchSpecDateType);
    m_showing = false;
    // Hands the item's rules to the period editors, after the combos hold the item's kind.
    UpdateLayout();
}

int TfrmScheduleTypeMaster2::CurrentRowKey() const
{
    TVLMADODataset *types = m_module->idsScheduleType;
    return types->active() && !types->isEmpty() ? types->fieldByName(QStringLiteral("PK_SCHTypeID"))->asInteger() : -1;
}

int TfrmScheduleTypeMaster2::ChosenType() const
{
    // With nothing chosen, the item's values are used, or 0 and 1 when there is no item.
    return cbScheduleType->currentIndex() < 0 ? (m_item ? m_item->SchType : 0) : cbScheduleType->currentData().toInt();
}

int TfrmScheduleTypeMaster2::ChosenSpec() const
{
    return cbSpecType->currentIndex() < 0 ? (m_item ? m_item->SchSpecDateType : 1) : cbSpecType->currentData().toInt();
}

void TfrmScheduleTypeMaster2::KindChanged()
{
    if (m_showing || !m_item || !m_editMode)
        return;
    SaveToItem(); // what was typed stays while the layout changes
    UpdateLayout();
}

void TfrmScheduleTypeMaster2::UpdateLayout()
{
    if (!m_item)
        return;
    const int schType = ChosenType();
    // A weekly type counts weekdays of its four weeks.
    if (schType == TVLMScheduleTypeItem::schWeekly && m_editMode) {
        // The spec combo is forced to the weekday kind without going through KindChanged, and the
        // item is changed to match.
        m_showing = true;
        SelectByData(cbSpecType, 0);
        m_showing = false;
        m_item->SchSpecDateType = 0;
    }
    cbSpecType->setEnabled(schType != TVLMScheduleTypeItem::schWeekly);
    const int shown = ledgerdesk::VisiblePeriods(schType);
    const QList<QWidget *> panels = {pnDef1, pnDef2};
    const QList<TfrmScheduleTypeDefMaster *> editors = {frmDef1, frmDef2};
    for (int i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(i < shown);
    if (schType == TVLMScheduleTypeItem::schWeekly)
        frmDef1->SetPeriodTitle(QStringLiteral("1 - 4"));
    else
        for (int i = 0; i < editors.size(); ++i)
            editors[i]->SetPeriodTitle(QString::number(i + 1));
    const int kind = ChosenSpec();
    // SetRuleKind comes before SetDayDefItem, because SetDayDef writes the editor's kind into the
    // rule's DefType.
    for (int i = 0; i < shown && i < m_item->Rules().Count(); ++i) {
        editors[i]->SetWeekChoiceVisible(schType);
        editors[i]->SetRuleKind(kind);
        editors[i]->SetDayDefItem(&m_item->Rules().GetItem(i));
    }
}

void TfrmScheduleTypeMaster2::SaveToItem()
{
    if (m_item)
        SaveInto(*m_item);
}

void TfrmScheduleTypeMaster2::SaveInto(TVLMScheduleTypeItem &item) const
{
    const int schType = ChosenType();
    const QList<TfrmScheduleTypeDefMaster *> editors = {frmDef1, frmDef2};
    for (int i = 0; i < ledgerdesk::VisiblePeriods(schType) && i < item.Rules().Count(); ++i)
        editors[i]->ApplyToItem(item.Rules().GetItem(i));
    // A weekly type shows one editor; the other three rule items are copied from it with weeks 2
    // to 4.
    if (schType == TVLMScheduleTypeItem::schWeekly)
        ledgerdesk::CopyWeeklyRules(item);
    item.SchTypeName = teScheduleName->text();
    item.SchTypeDesc = teScheduleDesc->text();
    item.SchType = quint8(schType);
    item.SchSpecDateType = qint8(ChosenSpec());
}

TVLMScheduleTypeItem TfrmScheduleTypeMaster2::EditorsType() const
{
    TVLMScheduleTypeItem shown;
    // Builds a snapshot from the editors on a separate four-item type, so reading the editors
    // never changes m_item.
    shown.PK_SCHTypeID = m_item ? m_item->PK_SCHTypeID : 0;
    shown.Rules().InitFourItems();
    SaveInto(shown);
    return shown;
}

void TfrmScheduleTypeMaster2::RememberAsHandedIn()
{
    m_asHandedIn = EditorsText();
    m_shownAsHandedIn = EditorsType();
}

QString TfrmScheduleTypeMaster2::EditorsText() const
{
    if (!m_item)
        return {};
    const TVLMScheduleTypeItem shown = EditorsType();
    QStringList parts{shown.SchTypeName, shown.SchTypeDesc, QString::number(shown.SchType),
                      QString::number(shown.SchSpecDateType)};
    // All four rules take part, so a change in any stored rule, including the copied weekly ones,
    // counts as a modification.
    for (int i = 0; i < shown.Rules().Count(); ++i)
        parts << shown.Rules().GetItem(i).ToText();
    return parts.join(QLatin1Char('\n'));
}

bool TfrmScheduleTypeMaster2::IsModified() const
{
    // View mode never counts as modified.
    return m_editMode && EditorsText() != m_asHandedIn;
}

void TfrmScheduleTypeMaster2::actOK()
{
    Store();
}

bool TfrmScheduleTypeMaster2::Store()
{
    if (!m_item)
        return false;
    SaveToItem();
    QString error;
    bool changedMeanwhile = false;
    // An existing type is updated with the row as read and the snapshot as handed in, so
    // UpdateScheduleType can report a change made meanwhile. A type with an id of 0 or below is
    // saved as a new one.
    const bool stored = m_item->PK_SCHTypeID > 0 ? kronivo::UpdateScheduleType(m_module->Db(), m_asRead, m_shownAsHandedIn,
                                                                               *m_item, &error, &changedMeanwhile)
                                                 : kronivo::SaveScheduleType(m_module->Db(), *m_item, &error);
    if (changedMeanwhile) {
        ledgerdesk::ShowChangedMeanwhile(kronivo::kScheduleTypeTable, kronivo::readText(m_asRead, QStringLiteral("SchTypeName")));
        reject(); // nothing of the edit is kept as though it could still be stored
        return false;
    }
    // On a plain failure the dialog stays open with the edit, so it can be corrected and stored
    // again.
    if (!stored) {
        kronivo::showError(error);
        return false;
    }
    accept();
    return true;
}

void TfrmScheduleTypeMaster2::actCancel()
{
    reject();
}
