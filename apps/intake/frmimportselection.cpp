/*
 * Lets the user import every table or make a custom choice, and in custom mode moves tables
 * between two list boxes that mirror the module's Available and Chosen lists row for row. Each
 * move changes both the box and its list, so row i of a box names item i of its list.
 * UpdateControls enables the lists and arrows only in custom mode and emits pageChanged, so the
 * wizard works out Next again. SetLists must come before Refill or any move; without it, moves do
 * nothing and Refill leaves the source box empty.
 */
#include "frmimportselection.h"

#include "tableschema.h"

#include <QtGui/QAction>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// Each list entry carries the index of its table in the schema list it mirrors.
constexpr int kTableRole = Qt::UserRole;
} // namespace

TfrmImportSelection::TfrmImportSelection(QWidget *parent)
    : ImportPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *mode = new QGroupBox(QStringLiteral("รูปแบบการ Import"), this);
    auto *modeLayout = new QHBoxLayout(mode);
    rbImportAll = new QRadioButton(QStringLiteral("ทั้งหมด"), mode);
    rbCustom = new QRadioButton(QStringLiteral("กำหนดเอง"), mode);
    rbImportAll->setChecked(true);
    modeLayout->addWidget(rbImportAll);
    modeLayout->addWidget(rbCustom);
    modeLayout->addStretch();
    layout->addWidget(mode);

    auto *lists = new QHBoxLayout;
    gbSource = new QGroupBox(QStringLiteral("รายชื่อตาราง"), this);
    lbSource = new QListWidget(gbSource);
    lbSource->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(gbSource))->addWidget(lbSource);
    gbDest = new QGroupBox(QStringLiteral("รายชื่อตารางที่ต้องการ Import"), this);
    lbDest = new QListWidget(gbDest);
    lbDest->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(gbDest))->addWidget(lbDest);

    m_buttons = new QWidget(this);
    auto *buttonLayout = new QVBoxLayout(m_buttons);
    buttonLayout->addStretch();
    actAdd = new QAction(QStringLiteral(">"), this);
    actRemove = new QAction(QStringLiteral("<"), this);
    actAddAll = new QAction(QStringLiteral(">>"), this);
    actRemoveAll = new QAction(QStringLiteral("<<"), this);
    for (QAction *action : {actAdd, actRemove, actAddAll, actRemoveAll}) {
        auto *button = new QToolButton(m_buttons);
        button->setDefaultAction(action);
        button->setMinimumWidth(36);
        buttonLayout->addWidget(button);
    }
    buttonLayout->addStretch();
    lists->addWidget(gbSource, 1);
    lists->addWidget(m_buttons);
    lists->addWidget(gbDest, 1);
    layout->addLayout(lists, 1);

    connect(rbImportAll, &QRadioButton::clicked, this, &TfrmImportSelection::UpdateControls);
    connect(rbCustom, &QRadioButton::clicked, this, &TfrmImportSelection::UpdateControls);
    connect(actAdd, &QAction::triggered, this, [this] { MoveSelected(lbSource, m_available, lbDest, m_chosen, false); });
    connect(actRemove, &QAction::triggered, this, [this] { MoveSelected(lbDest, m_chosen, lbSource, m_available, false); });
    connect(actAddAll, &QAction::triggered, this, [this] { MoveSelected(lbSource, m_available, lbDest, m_chosen, true); });
    connect(actRemoveAll, &QAction::triggered, this, [this] { MoveSelected(lbDest, m_chosen, lbSource, m_available, true); });
    connect(lbSource, &QListWidget::itemDoubleClicked, actAdd, &QAction::trigger);
    connect(lbDest, &QListWidget::itemDoubleClicked, actRemove, &QAction::trigger);
    UpdateControls();
}

void TfrmImportSelection::SetLists(TVLMTableSchemaList *available, TVLMTableSchemaList *chosen)
{
    m_available = available;
    m_chosen = chosen;
}

bool TfrmImportSelection::IsCustom() const
{
    return rbCustom->isChecked();
}

bool TfrmImportSelection::IsPageValid() const
{
    // "All" mode is always valid; custom mode needs at least one chosen table.
    return !IsCustom() || (m_chosen && m_chosen->Count() > 0);
}

void TfrmImportSelection::Refill()
{
    // lbDest is emptied without touching Chosen; the wizard calls Refill only when Chosen is
    // empty, at start-up and after RebuildSchema.
    lbDest->clear();
    lbSource->clear();
    if (m_available)
        for (int i = 0; i < m_available->Count(); ++i)
            lbSource->addItem(m_available->GetItem(i)->Caption);
    UpdateControls();
}

void TfrmImportSelection::MoveSelected(QListWidget *from, TVLMTableSchemaList *fromList, QListWidget *to,
                                       TVLMTableSchemaList *toList, bool all)
{
    // Without both lists there is nothing to mirror, so nothing moves.
    if (!fromList || !toList)
        return;
    // First to last, as the entries stand; the list box mirrors the list.
    std::vector<TVLMTableSchemaItem *> moving;
    // Pointers are gathered first, because removing rows during this scan would shift the later
    // rows; the scan stops at the shorter of box and list.
    for (int row = 0; row < from->count() && row < fromList->Count(); ++row)
        if (all || from->item(row)->isSelected())
            moving.push_back(fromList->GetItem(row));
    for (TVLMTableSchemaItem *item : moving) {
        // Each item's row is looked up again because earlier removals shift it: when moving rows 1
        // and 3 of 5, the old row 3 is row 2 by the time it is taken.
        const int row = fromList->IndexOf(item);
        delete from->takeItem(row);
        fromList->Remove(item);
        // Moved tables are appended to the end of both the target list and its box, so their order
        // there is the order they arrived in.
        toList->Add(item);
        to->addItem(item->Caption);
    }
    UpdateControls();
}

void TfrmImportSelection::UpdateControls()
{
    const bool custom = IsCustom();
    for (QWidget *w : {static_cast<QWidget *>(gbSource), static_cast<QWidget *>(gbDest), m_buttons})
        w->setEnabled(custom);
    // An arrow is enabled only in custom mode and when the box it takes from has entries.
    actAdd->setEnabled(custom && lbSource->count() > 0);
    actAddAll->setEnabled(custom && lbSource->count() > 0);
    actRemove->setEnabled(custom && lbDest->count() > 0);
    actRemoveAll->setEnabled(custom && lbDest->count() > 0);
    // Sent on every update, including mode clicks and each move, so the wizard's Next button
    // follows the choice.
    emit pageChanged();
}
