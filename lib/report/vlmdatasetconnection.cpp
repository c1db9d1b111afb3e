/*
 * Wraps a dataset under the object name that layout data views look up.
 */
#include "report/vlmdatasetconnection.h"

DataSetConnection::DataSetConnection(const QString &name, TDataSet *dataSet, QObject *parent)
    : QObject(parent)
    , m_dataSet(dataSet)
{
    setObjectName(name);
}
