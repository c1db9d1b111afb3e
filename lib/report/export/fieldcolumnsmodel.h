#pragma once
// A grid's columns over a dataset, each naming its caption, the field it
// shows (or none, for an empty column such as a space to sign in), its
// width and alignment: what a printed or exported grid needs to know.

#include <QtCore/QAbstractTableModel>

#include <vector>

class TDataSet;

namespace kronivo::report {

struct FieldColumn {
    QString caption;
    QString field; // empty: the column stays empty
    int widthPx = 80;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class FieldColumnsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FieldColumnsModel(std::vector<FieldColumn> columns, QObject *parent = nullptr);

    // The rows; the model is reset (the dataset is read as it is now).
    void setDataSet(TDataSet *dataSet);
    TDataSet *dataSet() const { return m_dataSet; }
    const std::vector<FieldColumn> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<FieldColumn> m_columns;
    std::vector<int> m_fieldIndex; // per column, -1 for none
    TDataSet *m_dataSet = nullptr;
};

} // namespace kronivo::report
