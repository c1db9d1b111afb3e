#pragma once
// A grid's group bar: a bar above the grid chooses one of its columns, and
// the rows are then shown as a tree of groups (one per value of that
// column, in the order the groups first come, each with its row count).
// The grouped tree is for reading; corrections are made in the grid, which
// comes back when the bar is hidden or no column is chosen.
#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QTreeView;

namespace ledgerdesk {

class GroupBar : public QObject {
    Q_OBJECT
public:
    // The bar and the tree are placed by the caller (bar above the grid,
    // tree beside it in the same layout).
    GroupBar(QTableView *grid, QObject *parent = nullptr);
    // The columns offered, by the grid's header captions.
    void SetColumns(const QList<int> &columns);
    void SetShown(bool on);
    bool IsShown() const { return m_shown; }
    void GroupBy(int column); // -1: none
    int GroupedColumn() const;
    // The groups again after the grid's rows changed.
    void Refill();
    // A cell as the groups show it (check boxes as yes or no).
    QString CellText(int row, int column) const;

    QWidget *pnBar;
    QLabel *lblGroupBy;
    QComboBox *cbGroupBy;
    QTreeView *tvGrouped;
    QStandardItemModel *mdlGrouped;

private:
    QTableView *m_grid;
    QList<int> m_columns;
    bool m_shown = false;
};

} // namespace ledgerdesk
