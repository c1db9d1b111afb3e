#pragma once
// Base data module: owns a progress broadcaster, so a module reports once and
// every window that listens sees it, and names its master dataset.
#include "ui/progressman.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class TVLMDataModule : public QObject
{
    Q_OBJECT
public:
    explicit TVLMDataModule(QObject *parent = nullptr);
    ~TVLMDataModule() override;

    IVLMProgressLink *GetProgressLink() { return m_broadcaster; }
    TVLMProgressBroadcaster *Broadcaster() const { return m_broadcaster; }

    QObject *MasterDataset() const { return m_masterDataset; }
    // The master dataset must belong to this module; false refuses another.
    bool SetMasterDataset(QObject *dataset);
    static QString MasterDatasetError();

private:
    TVLMProgressBroadcaster *m_broadcaster;
    QPointer<QObject> m_masterDataset;
};
