#pragma once
// A table model over a dataset, so grids can show and edit it. It shows
// the dataset's view rows (a row being inserted is there at once, to be
// typed into) and follows its change records: a changed field or posted row
// refreshes that one row; inserted and removed rows are announced as such;
// only wholesale changes (open, close, cancel of a batch) reset the model.

#include "dataset/rows/dataset.h"

#include <QtCore/QAbstractTableModel>

namespace kronivo {

class DataSetTableModel : public QAbstractTableModel, public TDataLink {
    Q_OBJECT
public:
    explicit DataSetTableModel(TDataSet *dataSet, QObject *parent = nullptr);
    ~DataSetTableModel() override;

    TDataSet *dataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves to the row (leaving a row being inserted posts it), puts it into
    // edit state and writes the field; the post is left to the form (Save
    // action) or to moving to another row.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void dataSetEvent(const DataChange &change) override;

private:
    TDataSet *m_dataSet;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace kronivo
