#include "report/vlmdatasetconnection.h"

TVLMDataSetConnection::TVLMDataSetConnection(const QString &name, TDataSet *dataSet, QObject *parent)
    : QObject(parent)
    , m_dataSet(dataSet)
{
    setObjectName(name);
}
