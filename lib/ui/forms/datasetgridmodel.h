#pragma once
// The dataset item model as grids of the suite use it: each column names its
// field under FieldNameRole (so grid helpers find columns by field), and one
// integer field may show as a check box whose marks are written as 0/1 and
// posted at once.
#include "dataset/binding/datasettablemodel.h"

namespace kronivo {

class DataSetGridModel : public DataSetTableModel {
    Q_OBJECT
public:
    explicit DataSetGridModel(TDataSet *dataSet, QObject *parent = nullptr);

    // The field shown as check marks (none when empty).
    void setCheckField(const QString &fieldName) { m_checkField = fieldName; }
    int checkColumn() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QString m_checkField;
};

} // namespace kronivo
