/*
 * Grid helpers that work only through the generic item model and view interfaces. Columns are
 * found by header data, marks are written through setData with the check state role, and header
 * sections are widened to their size hints. The remaining helpers are thin wrappers over combo box
 * and date editor calls.
 */
#include "ui/forms/gridhelpers.h"
#include "ui/forms/datebox.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>

#include <set>

int FindGridColumnByFieldName(const QAbstractItemModel *model, const QString &fieldName)
{
    if (!model)
        return -1;
    // Each column is tried in order and the first match wins. FieldNameRole is preferred; a column
    // without it is matched on its display caption, case-insensitively.
    for (int column = 0; column < model->columnCount(); ++column) {
        QVariant name = model->headerData(column, Qt::Horizontal, kronivo::FieldNameRole);
        if (!name.isValid())
            name = model->headerData(column, Qt::Horizontal, Qt::DisplayRole);
        if (name.toString().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

int MarkSelectedRows(QAbstractItemView *view, kronivo::MarkMode mode)
{
    QAbstractItemModel *model = view ? view->model() : nullptr;
    const int column = FindGridColumnByFieldName(model, QString::fromLatin1(kronivo::kSelectionColumn));
    if (column < 0 || !view->selectionModel())
        return 0;
    // Selected indexes come one per cell, so a std::set keeps each row once and in ascending
    // order.
    std::set<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // With nothing selected, only the current row is marked.
    if (rows.empty() && view->currentIndex().isValid())
        rows.insert(view->currentIndex().row());
    for (int row : rows) {
        const QModelIndex cell = model->index(row, column);
        // mmUnmark writes unchecked and mmMark checked. Toggle turns only a Checked cell off; an
        // unchecked, partially checked or invalid cell becomes checked.
        int mark = mode == kronivo::mmMark ? 1 : 0;
        if (mode == kronivo::mmToggle) {
            const QVariant old = model->data(cell, Qt::CheckStateRole);
            mark = old.isValid() && old.toInt() == Qt::Checked ? 0 : 1;
        }
        // Written through CheckStateRole, so a FieldGridModel stores the column's own checked or
        // unchecked value.
        model->setData(cell, mark ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Counts every row written to, whether or not setData accepted it.
    return int(rows.size());
}

void WidenColumnsToCaptions(QHeaderView *header)
{
    if (!header)
        return;
    for (int section = 0; section < header->count(); ++section) {
        // A hidden column keeps the width it comes back with.
        if (header->isSectionHidden(section))
            continue;
        // Only widens: a column already wider than its hint keeps its width.
        const int needed = header->sectionSizeHint(section);
        if (header->sectionSize(section) < needed)
            header->resizeSection(section, needed);
    }
}

int AddImageComboItem(QComboBox *combo, const QString &description, const QVariant &value, const QIcon &image)
{
    combo->addItem(image, description, value);
    // addItem appends, so the new item is the last one.
    return combo->count() - 1;
}

QCalendarWidget *GetDateEditCalendar(kronivo::DateBox *editor)
{
    return editor ? editor->calendarWidget() : nullptr;
}

bool SelectFirstLookupValue(QComboBox *combo)
{
    // A null or empty combo box is left unchanged and answers false.
    if (!combo || combo->count() == 0)
        return false;
    combo->setCurrentIndex(0);
    return true;
}
