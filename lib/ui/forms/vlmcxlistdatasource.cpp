/*
 * Bridges a TVLMBasicList to a Qt table model. SetList subscribes to the list's notices through a
 * scoped registration, and that registration also tells GetList whether the list still exists.
 * Each notice runs ListChanged, which refreshes through DataChanged and lets a moved item keep the
 * focus. m_shownRecords holds the row count the view was last told, so DataChanged can choose
 * between a plain dataChanged signal and a full reset. Cells map to values by column id through
 * GetRecordValue and GetItemValue, and edits go back through SetRecordValue and SetItemValue.
 */
#include "ui/forms/vlmcxlistdatasource.h"

TVLMcxListDatasource::TVLMcxListDatasource(QObject *parent)
    : QAbstractTableModel(parent)
{}

TVLMcxListDatasource::~TVLMcxListDatasource() = default;

void TVLMcxListDatasource::SetList(TVLMBasicList *list)
{
    // The old subscription is dropped before the reset, so the previous list's notices no longer
    // reach this model.
    m_registration.Reset();
    beginResetModel();
    m_list = list;
    // The registration also tells whether the list still exists: it lapses
    // when the list goes (whose last notice, "cleared", empties the grid).
    if (m_list)
        m_registration = m_list->GetNotifyHandlers().AddScoped(
            [this](TVLMBasicList *, DataListNotification &notification) { ListChanged(notification); });
    // Counted after the registration is made, because GetList answers nil without it; a null list
    // gives 0 rows.
    m_shownRecords = GetRecordCount();
    endResetModel();
}

void TVLMcxListDatasource::SetColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int TVLMcxListDatasource::ColumnOfId(int id) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id == id)
            return i;
    return -1;
}

void TVLMcxListDatasource::ListChanged(const DataListNotification &notification)
{
    TVLMBasicList *const list = GetList();
    // Read before DataChanged, because a reset there clears the view's current index.
    const QModelIndex focused = m_view ? m_view->currentIndex() : QModelIndex();
    DataChanged();
    // A moved item keeps the focus when it had it.
    if (m_view && focused.isValid() && focused.row() == notification.Index && list) {
        const int now = list->IndexOf(notification.Item);
        if (now >= 0)
            m_view->setCurrentIndex(index(now, focused.column()));
    }
}

void TVLMcxListDatasource::DataChanged()
{
    // Same number of records: the cells change, the grid keeps its focus.
    if (GetRecordCount() == m_shownRecords) {
        // With no rows or no columns there is no cell range to signal, and index(-1, ...) would be
        // invalid.
        if (m_shownRecords > 0 && !m_columns.isEmpty())
            emit dataChanged(index(0, 0), index(m_shownRecords - 1, columnCount() - 1));
        return;
    }
    // A changed count needs a reset so the view learns the new number of rows.
    beginResetModel();
    m_shownRecords = GetRecordCount();
    endResetModel();
}

QVariant TVLMcxListDatasource::GetItemValue(TVLMPersistent *, int) const
{
    return {};
}

void TVLMcxListDatasource::SetItemValue(TVLMPersistent *, int, const QVariant &) {}

int TVLMcxListDatasource::GetRecordCount() const
{
    TVLMBasicList *const list = GetList();
    return list ? list->GetCount() : 0;
}

QVariant TVLMcxListDatasource::GetRecordValue(int record, int columnId) const
{
    TVLMBasicList *const list = GetList();
    if (!list || !list->IsValidIndex(record))
        return {};
    return GetItemValue(list->GetItem(record), columnId);
}

void TVLMcxListDatasource::SetRecordValue(int record, int columnId, const QVariant &value)
{
    TVLMBasicList *const list = GetList();
    if (list && list->IsValidIndex(record))
        SetItemValue(list->GetItem(record), columnId, value);
}

int TVLMcxListDatasource::AppendRecord()
{
    TVLMBasicList *const list = GetList();
    if (!list)
        return -1;
    return list->IndexOf(list->AddNew());
}

int TVLMcxListDatasource::InsertRecord(int before)
{
    TVLMBasicList *const list = GetList();
    if (!list)
        return -1;
    // A position that is not a valid index appends: with 3 items, InsertRecord(7) or
    // InsertRecord(-1) inserts at 3.
    const int at = list->IsValidIndex(before) ? before : list->GetCount();
    return list->IndexOf(list->InsertNew(at));
}

bool TVLMcxListDatasource::DeleteRecord(int record)
{
    TVLMBasicList *const list = GetList();
    if (!list || !list->IsValidIndex(record))
        return false;
    list->Delete(record);
    return true;
}

int TVLMcxListDatasource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRecords;
}

int TVLMcxListDatasource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TVLMcxListDatasource::data(const QModelIndex &index, int role) const
{
    // Both counts are checked, because between a list change and DataChanged the list can be
    // shorter than the rows the view still shows.
    if (!index.isValid() || index.row() >= m_shownRecords || index.row() >= GetRecordCount())
        return {};
    const Column &column = m_columns[index.column()];
    const QVariant value = GetRecordValue(index.row(), column.id);
    if (column.check)
        return role == Qt::CheckStateRole ? QVariant(value.toInt() == 1 ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::EditRole)
        return value;
    if (role == Qt::DisplayRole)
        return column.display ? column.display(value) : value.toString();
    return {};
}

QVariant TVLMcxListDatasource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TVLMcxListDatasource::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // An invalid index or a read-only column stays selectable but cannot be edited.
    if (!index.isValid() || m_columns[index.column()].readOnly)
        return f;
    return f | (m_columns[index.column()].check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool TVLMcxListDatasource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= GetRecordCount())
        return false;
    const Column &column = m_columns[index.column()];
    if (column.check ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;
    // A check column stores 1 or 0: Qt::Checked (2) becomes 1, while Unchecked or PartiallyChecked
    // becomes 0.
    SetRecordValue(index.row(), column.id, column.check ? QVariant(value.toInt() == Qt::Checked ? 1 : 0) : value);
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return true;
}
