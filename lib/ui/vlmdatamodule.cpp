/*
 * A base module that owns its progress broadcaster as a child, plus a master dataset it accepts
 * only from its own children.
 */
#include "ui/vlmdatamodule.h"

#include <QtCore/QCoreApplication>

TVLMDataModule::TVLMDataModule(QObject *parent)
    : QObject(parent)
    , m_broadcaster(new TVLMProgressBroadcaster(this))
{
}

TVLMDataModule::~TVLMDataModule() = default;

QString TVLMDataModule::MasterDatasetError()
{
    return QCoreApplication::translate("TVLMDataModule", "MainDataset ต้องเป็น dataset ที่อยู่ใน module เดียวกัน");
}

bool TVLMDataModule::SetMasterDataset(QObject *dataset)
{
    // Null is accepted and clears the master. The QPointer also clears it once the dataset is
    // destroyed.
    if (dataset && dataset->parent() != this) {
        qWarning("%s", qPrintable(MasterDatasetError()));
        return false;
    }
    m_masterDataset = dataset;
    return true;
}
