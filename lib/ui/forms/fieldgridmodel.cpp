/*
 * Presents a dataset as a Qt table over a chosen list of columns, and supplies the delegate that
 * opens an editor suited to each column kind. The model registers as a data link on the dataset
 * and keeps its own row count, m_rows, in step through dataSetEvent. It turns the dataset's
 * notifications into model resets, insert and remove brackets, or dataChanged signals. Reads go
 * through cell, which looks the column's field up by name each time. Writes in setData first move
 * the dataset to the row and put it into edit state, then set the field. A bound view and the
 * dataset cursor follow each other, and m_moving stops the two updates from feeding back into one
 * another.
 */
#include "ui/forms/fieldgridmodel.h"
#include "ui/forms/datebox.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/timebox.h"

#include "dataset/binding/datamanager.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <exception>

namespace kronivo {

namespace {
// Gives the display format for Time and Date cells: the column's own format when set, otherwise
// HH:mm for Time and dd.MM.yy for every other kind. cellText only calls it for Time and Date
// columns.
QString defaultFormat(const GridColumn &column)
{
    if (!column.format.isEmpty())
        return column.format;
    return column.kind == GridColumn::Time ? QStringLiteral("HH:mm") : QStringLiteral("dd.MM.yy");
}
} // namespace

FieldGridModel::FieldGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

FieldGridModel::~FieldGridModel()
{
    // Takes this model off the dataset's links before the model goes.
    if (m_dataSet)
        m_dataSet->removeDataLink(this);
}

void FieldGridModel::setDataSet(TDataSet *dataSet)
{
    // The reset brackets both the switch of dataset and the new row count, so views reread
    // everything. The cursor is followed only after endResetModel, once the view's indexes are
    // valid again.
    beginResetModel();
    if (m_dataSet)
        m_dataSet->removeDataLink(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addDataLink(this);
    // m_rows is a cached count, and every row check in this model uses it rather than asking the
    // dataset.
    m_rows = m_dataSet ? m_dataSet->viewRowCount() : 0;
    endResetModel();
    followCursor();
}

void FieldGridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int FieldGridModel::columnOf(const QString &field) const
{
    // Matches the field name case-insensitively and answers the first match, or -1 when no column
    // shows the field.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void FieldGridModel::bindView(QAbstractItemView *view)
{
    m_view = view;
    view->setModel(this);
    // The delegate is parented to the view, so the view owns it; each call to bindView installs a
    // new one.
    view->setItemDelegate(new FieldGridDelegate(this, view));
    // Widths are applied only to a QTableView and only for columns with a width above 0. They come
    // from the columns set at the time of this call.
    if (auto *table = qobject_cast<QTableView *>(view))
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].width > 0)
                table->horizontalHeader()->resizeSection(i, m_columns[i].width);
    // A row chosen in the view moves the dataset there. Nothing happens while followCursor is
    // setting the view (m_moving), when there is no open dataset, or when the dataset is already
    // on that row.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_moving || !current.isValid() || !m_dataSet || !m_dataSet->active())
            return;
        if (m_dataSet->currentViewRow() == current.row())
            return;
        const int target = current.row();
        // m_moving stays set across the move, so that notifications raised by the move do not call
        // followCursor back onto the view halfway through.
        m_moving = true;
        try {
            // With no beforeRowChange handler the move always goes ahead; a handler answering
            // false keeps the dataset where it is. A move that throws is swallowed and ends like a
            // refused one.
            if (!m_beforeRowChange || m_beforeRowChange())
                m_dataSet->moveToViewRow(target);
        } catch (const std::exception &) {}
        m_moving = false;
        followCursor(); // a refused move puts the view back
    });
    followCursor();
}

void FieldGridModel::followCursor()
{
    // Puts the view's current index on the dataset's current row, keeping the view's column, or
    // column 0 when nothing is current. It does nothing while a move is under way, with no view,
    // or with a closed or empty dataset.
    if (!m_view || m_moving || !m_dataSet || !m_dataSet->active() || m_dataSet->isEmpty())
        return;
    const int row = m_dataSet->currentViewRow();
    // A cursor outside the cached count is left alone; for example, row 5 when m_rows is 5.
    if (row < 0 || row >= m_rows)
        return;
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    // Setting m_moving stops the view's currentRowChanged handler from moving the dataset in
    // return.
    m_moving = true;
    m_view->setCurrentIndex(index(row, current.isValid() ? current.column() : 0));
    m_moving = false;
}

int FieldGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int FieldGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant FieldGridModel::cell(int row, int column) const
{
    if (!m_dataSet || !m_dataSet->active())
        return {};
    // The field is looked up by name on every read, so a column naming no field of the dataset
    // shows empty.
    const TField *field = m_dataSet->findField(m_columns[column].field);
    if (!field)
        return {};
    // The row being edited or inserted shows what was typed.
    return m_dataSet->viewValueAt(row, field->index());
}

QString FieldGridModel::cellText(int row, int column) const
{
    const GridColumn &c = m_columns[column];
    const QVariant value = cell(row, column);
    // A null value shows no text, whatever the column kind.
    if (value.isNull())
        return {};
    switch (c.kind) {
    case GridColumn::Time:
    // Time and Date values are read as numbers, turned into a date-time by zu::toQDateTime and
    // formatted with the column's format.
    case GridColumn::Date: return zu::toQDateTime(value.toDouble()).toString(defaultFormat(c));
    case GridColumn::Choice:
        // A Choice value is matched by its string form, so 1 and "1" find the same entry. A value
        // not in the list shows as its own text.
        for (const auto &choice : c.choices)
            if (choice.first.toString() == value.toString())
                return choice.second;
        return value.toString();
    // Check columns show no text; data reports them through CheckStateRole instead.
    case GridColumn::Check: return {};
    default: return value.toString();
    }
}

QVariant FieldGridModel::data(const QModelIndex &index, int role) const
{
    // Rows at or beyond the cached count answer nothing.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const GridColumn &c = m_columns[index.column()];
    if (c.kind == GridColumn::Check) {
        if (role != Qt::CheckStateRole)
            return {};
        const QVariant value = cell(index.row(), index.column());
        // A cell is Checked only when its string form equals the column's checked value. With the
        // default checked = 1, a stored 1 or "1" is checked, while null, 0 or 2 is unchecked.
        return !value.isNull() && value.toString() == c.checked.toString() ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    // EditRole hands editors the raw value; DisplayRole gives the formatted text.
    if (role == Qt::EditRole)
        return cell(index.row(), index.column());
    return {};
}

QVariant FieldGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].caption.isEmpty() ? m_columns[section].field : m_columns[section].caption;
    // FieldNameRole is what FindGridColumnByFieldName uses to find a column by its field.
    if (role == FieldNameRole)
        return m_columns[section].field;
    return {};
}

Qt::ItemFlags FieldGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A read-only model or read-only column leaves cells enabled and selectable but neither
    // editable nor checkable.
    if (!index.isValid() || m_readOnly || m_columns[index.column()].readOnly)
        return f;
    // A column is either checkable (Check) or editable (every other kind), never both.
    return f | (m_columns[index.column()].kind == GridColumn::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool FieldGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Going through flags means read-only cells refuse writes here as well as in the view.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) || !m_dataSet)
        return false;
    const GridColumn &c = m_columns[index.column()];
    QVariant written = value;
    if (c.kind == GridColumn::Check) {
        if (role != Qt::CheckStateRole)
            return false;
        // Only exactly Qt::Checked writes the checked value; Unchecked or PartiallyChecked writes
        // the unchecked value.
        written = value.toInt() == Qt::Checked ? c.checked : c.unchecked;
    } else if (role != Qt::EditRole) {
        return false;
    }
    try {
        // The field is written on the current row, so the dataset is moved to the edited row
        // first. A move that throws is caught below and also returns false.
        if (!m_dataSet->moveToViewRow(index.row()))
            return false; // the move was refused
        // When not already editing or inserting, the data manager, if one is set, puts the dataset
        // into edit; otherwise the dataset is edited directly. Nothing is posted here.
        if (m_dataSet->state() != TDataSetState::dsEdit && m_dataSet->state() != TDataSetState::dsInsert) {
            if (m_manager)
                m_manager->EditData();
            else
                m_dataSet->edit();
        }
        // If fieldByName or setValue throws, the write is reported as failed.
        m_dataSet->fieldByName(c.field)->setValue(written);
    } catch (const std::exception &) {
        return false;
    }
    // The whole row is reported changed, not only the cell that was written.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return true;
}

void FieldGridModel::dataSetEvent(const DataChange &change)
{
    switch (change.kind) {
    case DataChange::StateChanged:
        // The first keystroke of an edit puts the row into edit state while
        // the view is writing its editor's value: a reset then would close
        // that editor under the view and lose the cursor. Same rows, no reset.
        if (m_dataSet && m_dataSet->viewRowCount() == m_rows) {
            if (m_rows > 0 && !m_columns.isEmpty())
                emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
            return;
        }
        // A state change that also changed the row count needs the full reset below.
        [[fallthrough]];
    case DataChange::DataSetChanged:
        beginResetModel();
        m_rows = m_dataSet ? m_dataSet->viewRowCount() : 0;
        endResetModel();
        followCursor();
        return;
    // Inserts and removes arrive in pairs at change.row, one row at a time. The about-to
    // notification opens the bracket, and the matching done notification adjusts m_rows and closes
    // it.
    case DataChange::RowAboutToBeInserted: beginInsertRows({}, change.row, change.row); return;
    case DataChange::RowInserted:
        // m_rows grows between begin and end, so the view sees the new count when endInsertRows
        // runs.
        ++m_rows;
        endInsertRows();
        followCursor(); // onto the row being inserted
        return;
    case DataChange::RowAboutToBeRemoved: beginRemoveRows({}, change.row, change.row); return;
    case DataChange::RowRemoved:
        --m_rows;
        endRemoveRows();
        return;
    case DataChange::FieldChanged:
    case DataChange::RowChanged:
        // A negative row, or one outside the cached count, is ignored.
        if (change.row >= 0 && change.row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(change.row, 0), index(change.row, columnCount() - 1));
        return;
    // The dataset cursor moved, so the view follows it.
    case DataChange::Scrolled: followCursor(); return;
    default: return;
    }
}

void setListGridStyle(QTableView *view)
{
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
}

FieldGridDelegate::FieldGridDelegate(const FieldGridModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{}

QWidget *FieldGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Time opens a TimeBox and Date a DateBox. Choice opens a combo box whose items carry the
    // column's value as data and its text as label. Other kinds get the default editor for the
    // value's type.
    const GridColumn &c = m_model->columns()[index.column()];
    if (c.kind == GridColumn::Time)
        return new TimeBox(parent);
    if (c.kind == GridColumn::Date) {
        return new DateBox(parent);
    }
    if (c.kind == GridColumn::Choice) {
        auto *editor = new QComboBox(parent);
        for (const auto &choice : c.choices)
            editor->addItem(choice.second, choice.first);
        return editor;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void FieldGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const GridColumn &c = m_model->columns()[index.column()];
    const QVariant value = index.data(Qt::EditRole);
    // The time editor opens on the displayed text, already in the column's format, not on the raw
    // number.
    if (auto *time = qobject_cast<TimeBox *>(editor); time && c.kind == GridColumn::Time) {
        time->openOn(index.data(Qt::DisplayRole).toString());
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && c.kind == GridColumn::Choice) {
        // Selects the item whose data equals the value. A null value, or one with no matching
        // item, leaves no item selected (index -1).
        combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(value));
        return;
    }
    if (auto *date = qobject_cast<DateBox *>(editor); date && c.kind == GridColumn::Date) {
        // A null value opens the date editor on an invalid QDate; otherwise the number is
        // converted to a date.
        date->openInCell(value.isNull() ? QDate() : zu::toQDate(value.toDouble()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FieldGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const GridColumn &c = m_model->columns()[index.column()];
    if (auto *time = qobject_cast<TimeBox *>(editor); time && c.kind == GridColumn::Time) {
        // Left as it opened (an empty cell too), or holding no time, the cell
        // keeps its value; its text deleted, the time is deleted.
        if (time->leftAsOpened())
            return;
        if (time->isEmpty()) {
            model->setData(index, QVariant());
            return;
        }
        if (const QTime t = time->time(); t.isValid())
            model->setData(index, c.referenceDate + zu::encodeTime(t.hour(), t.minute()));
        return;
    }
    if (auto *date = qobject_cast<DateBox *>(editor); date && c.kind == GridColumn::Date) {
        // Left as it opened nothing changes; a text that is no date is
        // refused there and the cell keeps its date.
        if (date->leftAsOpened() || !date->takeTyped() || !date->date().isValid())
            return;
        // The chosen date is stored as the number given by zu::fromQDate.
        model->setData(index, zu::fromQDate(date->date()));
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && c.kind == GridColumn::Choice) {
        // With no item chosen nothing is written; otherwise the chosen item's value is written,
        // not its text.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData());
        return;
    }
    // Other kinds fall back to the default delegate's write.
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace kronivo
