#pragma once
// A named connection between a report module's dataset and the data views
// of its layouts: a layout's data view names the connection (rds...), and
// the module binds each view to the connection of that name when it loads
// the layout. The connections' names are the interface between a module
// and its layout files.

#include <QtCore/QObject>

class TDataSet;

class DataSetConnection : public QObject {
    Q_OBJECT
public:
    DataSetConnection(const QString &name, TDataSet *dataSet, QObject *parent = nullptr);

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet) { m_dataSet = dataSet; }

private:
    TDataSet *m_dataSet;
};
