#pragma once
// A grid model over the items of a TVLMBasicList, so a grid lists and edits
// in-memory domain objects without a dataset. Columns carry integer ids;
// descendants answer a column's value of an item (GetItemValue) and take
// written values (SetItemValue). Lists of other kinds are shown by
// overriding the record operations (GetRecordCount, GetRecordValue,
// SetRecordValue) and calling DataChanged after they change.
//
// The list may go before its data source (a window's lists often die before
// its grids): the data source then shows no records and GetList answers nil.
#include "framework/model/vlmbasiclist.h"
#include <QtCore/QAbstractTableModel>

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemView>
#include <functional>

class TVLMcxListDatasource : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        int id = 0;
        QString caption;
        bool check = false; // shown as a check box: 1 ticked, 0 not
        bool readOnly = false;
        std::function<QString(const QVariant &)> display; // the cell's text; the value's text when empty
    };

    explicit TVLMcxListDatasource(QObject *parent = nullptr);
    ~TVLMcxListDatasource() override;

    // Nil when none was set or the list has gone since.
    TVLMBasicList *GetList() const { return m_registration.IsActive() ? m_list : nullptr; }
    void SetList(TVLMBasicList *list);
    void SetColumns(const QList<Column> &columns);
    const QList<Column> &Columns() const { return m_columns; }
    int ColumnOfId(int id) const;
    // The view whose focused record follows moved items.
    void SetFocusView(QAbstractItemView *view) { m_view = view; }

    // Values of a list item (Null and nothing in the base).
    virtual QVariant GetItemValue(TVLMPersistent *item, int columnId) const;
    virtual void SetItemValue(TVLMPersistent *item, int columnId, const QVariant &value);

    // Records: the list's items unless overridden.
    virtual int GetRecordCount() const;
    virtual QVariant GetRecordValue(int record, int columnId) const;
    virtual void SetRecordValue(int record, int columnId, const QVariant &value);
    // A new item of the list's item class at the end, or before the record
    // (at the end when there is none); answers its record.
    int AppendRecord();
    int InsertRecord(int before);
    // Removes the item (freed when the list owns it).
    bool DeleteRecord(int record);
    // Tells the grid that the data changed (a subclass also calls it once
    // its own list is set).
    void DataChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void ListChanged(const DataListNotification &notification);

    TVLMBasicList *m_list = nullptr; // read through GetList: it tells whether the list still exists
    kronivo::ListenerRegistration m_registration;
    QList<Column> m_columns;
    QPointer<QAbstractItemView> m_view;
    int m_shownRecords = 0; // the record count the grid was last told
};
