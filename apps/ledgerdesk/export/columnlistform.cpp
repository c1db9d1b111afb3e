/*
 * TVLMcxdsColumns maps one layout column to grid cells by column id and writes edited cells back
 * the same way. TfrmColumnList shows those cells in a table that is not edited in place and
 * selects one whole row. Translate defines four grid columns and hides the field name and the
 * format type. The focused row is the table's current index, and each focus move is reported to
 * the handler with the row left behind.
 */
#include "export/columnlistform.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

QVariant TVLMcxdsColumns::GetItemValue(TVLMPersistent *item, int columnId) const
{
    // Any item that is not a column gives empty cells.
    auto *column = dynamic_cast<TVLMColumn *>(item);
    if (!column)
        return {};
    switch (columnId) {
    case ciCaption: return column->Caption();
    case ciDisplayName: return column->GetDisplayName();
    case ciFieldName:
        // Only a data-field column has a field name; every other kind shows an empty cell.
        if (auto *field = dynamic_cast<TVLMDataFieldColumn *>(column))
            return field->DataFieldName();
        return {};
    case ciWidth: return column->DataFormatter()->Format()->FixedWidth();
    // The format type shows as its enum's integer.
    case ciFormatType: return int(column->DataFormatter()->FormatType());
    }
    return {};
}

void TVLMcxdsColumns::SetItemValue(TVLMPersistent *item, int columnId, const QVariant &value)
{
    auto *column = dynamic_cast<TVLMColumn *>(item);
    if (!column)
        return;
    // Caption, display name, width and format type can be written; the field name falls to default
    // and is ignored.
    switch (columnId) {
    case ciCaption: column->SetCaption(value.toString()); break;
    case ciDisplayName: column->SetDisplayName(value.toString()); break;
    case ciWidth: column->DataFormatter()->Format()->SetFixedWidth(value.toInt()); break;
    case ciFormatType: {
        const int type = value.toInt();
        // Values outside 0 to dftBoolean, negative ones included, leave the type as it was.
        if (type >= 0 && type <= int(TVLMDataFormatType::dftBoolean))
            column->DataFormatter()->SetFormatType(TVLMDataFormatType(type));
        break;
    }
    default: break;
    }
}

TfrmColumnList::TfrmColumnList(QWidget *parent)
    : TVLMBasicForm(parent)
    , grdColumns(new QTableView)
    , dsColumns(new TVLMcxdsColumns(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdColumns);
    grdColumns->setModel(dsColumns);
    dsColumns->SetFocusView(grdColumns);
    grdColumns->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in the grid; changes come from the column editor.
    grdColumns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdColumns->setSortingEnabled(false);
    grdColumns->verticalHeader()->hide();
    // The row height follows the font, 6 pixels taller than a line of text.
    grdColumns->verticalHeader()->setDefaultSectionSize(grdColumns->fontMetrics().height() + 6);
    grdColumns->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(grdColumns->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // previous is invalid when nothing was focused before, and is reported as -1.
                if (m_onFocusChange)
                    m_onFocusChange(previous.isValid() ? previous.row() : -1);
            });
}

void TfrmColumnList::Translate()
{
    using Id = TVLMcxdsColumns::ColumnId;
    auto column = [](int id, const QString &caption) {
        TVLMcxListDatasource::Column c;
        c.id = id;
        c.caption = caption;
        c.readOnly = true;
        return c;
    };
    // The grid's positions follow this list: 0 display name, 1 field name, 2 format type, 3 width.
    // The hide and resize calls below use these positions, so the two must change together.
    dsColumns->SetColumns({column(Id::ciDisplayName, tr("ข้อมูล")), column(Id::ciFieldName, tr("ชื่อฟิลด์")),
                           column(Id::ciFormatType, tr("ประเภท")), column(Id::ciWidth, tr("กว้าง"))});
    grdColumns->setColumnHidden(1, true);
    grdColumns->setColumnHidden(2, true);
    grdColumns->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdColumns->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
}

void TfrmColumnList::SetList(TVLMColumnList *list)
{
    dsColumns->SetList(list);
    // The first row is focused only for a list with columns; an empty or null list leaves the
    // focus as it was.
    if (list && list->GetCount() > 0)
        FocusIndex(0);
}

TVLMColumnList *TfrmColumnList::List() const
{
    return static_cast<TVLMColumnList *>(dsColumns->GetList());
}

TVLMColumn *TfrmColumnList::GetFocusedColumn() const
{
    const int row = FocusedIndex();
    TVLMColumnList *list = List();
    // A focused row beyond the list's count gives null as well.
    return row >= 0 && list && list->IsValidIndex(row) ? list->GetItem(row) : nullptr;
}

int TfrmColumnList::FocusedIndex() const
{
    const QModelIndex current = grdColumns->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfrmColumnList::FocusIndex(int index)
{
    // An index out of range, -1 among them, clears the focus.
    if (index >= 0 && index < dsColumns->rowCount())
        grdColumns->setCurrentIndex(dsColumns->index(index, 0));
    else
        grdColumns->setCurrentIndex(QModelIndex());
}

void TfrmColumnList::RefreshList()
{
    // For column changes made outside the grid, which does not see them by itself.
    dsColumns->DataChanged();
}
