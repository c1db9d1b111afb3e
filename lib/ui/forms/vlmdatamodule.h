#pragma once
// Base data module: owns its datasets and a progress broadcaster (so a module
// reports once and every window that listens sees it), and names its master
// dataset, which must be one of its own.
#include "framework/threads/progressman.h"

#include "dataset/binding/fielddefs.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>
#include <vector>

class TVLMADODataset;

class TVLMDataModule : public QObject {
    Q_OBJECT
public:
    explicit TVLMDataModule(QObject *parent = nullptr);
    ~TVLMDataModule() override;

    IVLMProgressLink *GetProgressLink() { return m_broadcaster; }
    TVLMProgressBroadcaster *Broadcaster() const { return m_broadcaster; }

    // Takes a dataset into the module's ownership and answers it.
    TVLMADODataset *AdoptDataset(std::unique_ptr<TVLMADODataset> dataset);
    bool OwnsDataset(const TVLMADODataset *dataset) const;

    TVLMADODataset *MasterDataset() const { return m_masterDataset; }
    // Refused (false, with the message logged) for a dataset of another module.
    bool SetMasterDataset(TVLMADODataset *dataset);
    static QString MasterDatasetError();

    // Names a search setup over one of the module's datasets, with the
    // columns its results show; the module keeps the field definitions.
    // Names are compared without regard to case.
    TVLMSearchDef *AddSearchDef(const QString &name, TVLMADODataset *dataset, TVLMFieldDefs fieldDefs,
                                std::vector<TVLMSearchColumn> gridView = {});
    TVLMSearchDef *FindSearchDef(const QString &name) const;

private:
    TVLMProgressBroadcaster *m_broadcaster;
    std::vector<std::unique_ptr<TVLMADODataset>> m_datasets;
    TVLMADODataset *m_masterDataset = nullptr;
    struct NamedSearchDef {
        QString name;
        std::unique_ptr<TVLMFieldDefs> fieldDefs;
        std::unique_ptr<TVLMSearchDef> searchDef;
    };
    std::vector<NamedSearchDef> m_searchDefs;
};
