/*
 * Shows a table view's rows either in the grid itself or, while the bar is shown and a column is
 * chosen, as a read-only tree of groups rebuilt by Refill. The combo box's item data holds the
 * column, with -1 for no grouping. SetColumns, SetShown and GroupBy all end in Refill, which shows
 * either the grid or the tree and rebuilds the tree's model from the grid's model.
 */
#include "ledgerdesk/timecards/groupbar.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

namespace ledgerdesk {

GroupBar::GroupBar(QTableView *grid, QObject *parent)
    : QObject(parent)
    , pnBar(new QWidget)
    , lblGroupBy(new QLabel)
    , cbGroupBy(new QComboBox)
    , tvGrouped(new QTreeView)
    , mdlGrouped(new QStandardItemModel(this))
    , m_grid(grid)
{
    auto *bar = new QHBoxLayout(pnBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(lblGroupBy);
    bar->addWidget(cbGroupBy);
    bar->addStretch();
    // The bar and the tree start hidden; SetShown(true) shows the bar.
    pnBar->hide();
    tvGrouped->setModel(mdlGrouped);
    tvGrouped->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvGrouped->hide();
    // activated fires on the user's choice only, not when the index is set in code.
    connect(cbGroupBy, &QComboBox::activated, this, [this] { GroupBy(cbGroupBy->currentData().toInt()); });
}

void GroupBar::SetColumns(const QList<int> &columns)
{
    m_columns = columns;
    // Read before the items are cleared, so a grouping survives a new column list when its column
    // is still offered.
    const int grouped = GroupedColumn();
    const QSignalBlocker quiet(cbGroupBy);
    cbGroupBy->clear();
    cbGroupBy->addItem(tr("(ไม่จัดกลุ่ม)"), -1);
    for (int column : columns)
        cbGroupBy->addItem(m_grid->model()->headerData(column, Qt::Horizontal).toString(), column);
    lblGroupBy->setText(tr("จัดกลุ่มตาม"));
    // findData gives -1 for a column no longer offered, which the max turns into item 0, no
    // grouping.
    cbGroupBy->setCurrentIndex(std::max(0, cbGroupBy->findData(grouped)));
    Refill();
}

void GroupBar::SetShown(bool on)
{
    m_shown = on;
    pnBar->setVisible(on);
    // Hiding the bar also ends the grouping, so the grid comes back.
    if (!on)
        GroupBy(-1);
    else
        Refill();
}

int GroupBar::GroupedColumn() const
{
    // Item 0 carries -1, and an empty combo box (index -1) also reads as no grouping.
    return cbGroupBy->currentIndex() <= 0 ? -1 : cbGroupBy->currentData().toInt();
}

void GroupBar::GroupBy(int column)
{
    // A column not offered selects item 0, no grouping.
    const int index = cbGroupBy->findData(column);
    cbGroupBy->setCurrentIndex(index < 0 ? 0 : index);
    Refill();
}

QString GroupBar::CellText(int row, int column) const
{
    const QModelIndex cell = m_grid->model()->index(row, column);
    // A cell with a check state is shown as one of two texts instead of its display text.
    const QVariant check = cell.data(Qt::CheckStateRole);
    if (check.isValid())
        return check.toInt() == Qt::Checked ? tr("ใช่") : tr("ไม่ใช่");
    return cell.data().toString();
}

void GroupBar::Refill()
{
    const int column = GroupedColumn();
    // Grouping needs both a chosen column and a shown bar.
    const bool grouped = column >= 0 && m_shown;
    m_grid->setVisible(!grouped);
    tvGrouped->setVisible(grouped);
    // Cleared on every call, so all groups are rebuilt from the grid's present rows and the tree
    // is expanded afresh.
    mdlGrouped->clear();
    if (!grouped)
        return;
    const QAbstractItemModel *rows = m_grid->model();
    QStringList headers;
    for (int c = 0; c < rows->columnCount(); ++c)
        headers << rows->headerData(c, Qt::Horizontal).toString();
    mdlGrouped->setHorizontalHeaderLabels(headers);
    QHash<QString, QStandardItem *> groups;
    for (int row = 0; row < rows->rowCount(); ++row) {
        // Rows are grouped by their cell text, so different values with the same text fall into
        // one group; a group is appended when its key first comes, which keeps first-seen order.
        const QString key = CellText(row, column);
        QStandardItem *group = groups.value(key);
        if (!group) {
            group = new QStandardItem;
            // The bare key is kept under UserRole because the group's display text is replaced by
            // the caption below.
            group->setData(key, Qt::UserRole);
            mdlGrouped->appendRow(group);
            groups.insert(key, group);
        }
        QList<QStandardItem *> cells;
        for (int c = 0; c < rows->columnCount(); ++c) {
            auto *item = new QStandardItem(CellText(row, c));
            // The grid's background colours go with the copied cells.
            item->setData(rows->index(row, c).data(Qt::BackgroundRole), Qt::BackgroundRole);
            cells << item;
        }
        group->appendRow(cells);
    }
    // Captions are set once all rows are in: header "Dept", key "Sales" and 3 rows give "Dept:
    // Sales (3)".
    for (QStandardItem *group : std::as_const(groups))
        group->setText(QStringLiteral("%1: %2 (%3)")
                           .arg(headers.value(column), group->data(Qt::UserRole).toString())
                           .arg(group->rowCount()));
    for (int g = 0; g < mdlGrouped->rowCount(); ++g)
        tvGrouped->setFirstColumnSpanned(g, QModelIndex(), true);
    tvGrouped->expandAll();
}

} // namespace ledgerdesk
