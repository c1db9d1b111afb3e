/*
 * Keeps four move actions in step with a combo box's current row. Triggering an action works out a
 * target row and hands it to the choose callback only when the row is in range and differs from
 * the current one. Afterwards the box's index signal and its model's row signals re-enable the
 * actions, not the callback, so a move the window refuses leaves the actions as they were.
 */
#include "listnavigation.h"

#include "ui/forms/dmactnres.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolBar>

ListNavigation::ListNavigation(QComboBox *list, std::function<void(int row)> choose, QObject *parent)
    : QObject(parent)
    , actFirst(new QAction(this))
    , actPrior(new QAction(this))
    , actNext(new QAction(this))
    , actLast(new QAction(this))
    , m_list(list)
    , m_choose(std::move(choose))
{
    // The data-entry window gives them the images of the data actions' moves.
    const std::pair<QAction *, int> images[] = {{actFirst, TDMActnRes::iiFirst},
                                                {actPrior, TDMActnRes::iiPrior},
                                                {actNext, TDMActnRes::iiNext},
                                                {actLast, TDMActnRes::iiLast}};
    for (const auto &[action, image] : images)
        action->setProperty("imageIndex", image);
    connect(actFirst, &QAction::triggered, this, [this] { Go(0); });
    connect(actPrior, &QAction::triggered, this, [this] { Go(m_list->currentIndex() - 1); });
    connect(actNext, &QAction::triggered, this, [this] { Go(m_list->currentIndex() + 1); });
    connect(actLast, &QAction::triggered, this, [this] { Go(m_list->count() - 1); });
    connect(m_list, &QComboBox::currentIndexChanged, this, &ListNavigation::UpdateActions);
    // Rows that are added, removed or reset change which moves lead anywhere even when the current
    // index stays the same, so the model's signals refresh the actions too.
    QAbstractItemModel *rows = m_list->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &ListNavigation::UpdateActions);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ListNavigation::UpdateActions);
    connect(rows, &QAbstractItemModel::modelReset, this, &ListNavigation::UpdateActions);
    UpdateActions();
}

void ListNavigation::AddTo(QToolBar *bar, QAction *before)
{
    bar->insertActions(before, {actFirst, actPrior, actNext, actLast});
}

void ListNavigation::Translate()
{
    actFirst->setText(tr("แรก"));
    actPrior->setText(tr("ก่อนหน้า"));
    actNext->setText(tr("ถัดไป"));
    actLast->setText(tr("สุดท้าย"));
}

void ListNavigation::Go(int row)
{
    // Moves past either end or onto the current row are dropped; Prior at row 0 asks for -1, and
    // nothing happens.
    if (row >= 0 && row < m_list->count() && row != m_list->currentIndex())
        m_choose(row);
}

void ListNavigation::UpdateActions()
{
    // An empty box has count 0 and index -1, so last is -1 and all four actions are disabled. With
    // three rows and row 1 current, all four are enabled.
    const int row = m_list->currentIndex(), last = m_list->count() - 1;
    actFirst->setEnabled(last >= 0 && row != 0);
    actPrior->setEnabled(row > 0);
    actNext->setEnabled(row < last);
    actLast->setEnabled(last >= 0 && row != last);
}
