#pragma once
// What controls and actions bind to: relays its dataset's notifications to
// the detail datasets linked under it, turns detail activity into master
// edits, and runs field-change handlers. Signals tell the actions and views
// that state may have changed.

#include "dataset/binding/fieldchangeitem.h"
#include "dataset/filtering/masterdetailroute.h"
#include "dataset/rows/dataset.h"

#include <QtCore/QObject>
#include <functional>
#include <vector>

class TVLMADODataset;

class TVLMDataManager : public QObject, public TDataLink {
    Q_OBJECT
public:
    explicit TVLMDataManager(QObject *parent = nullptr);
    ~TVLMDataManager() override;

    TVLMADODataset *dataset() const { return m_dataset; }
    void setDataset(TVLMADODataset *dataset);
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool value) { m_autoEdit = value; }

    QString KeyFields;        // stored only
    bool IsRootParam = false; // stored only
    std::vector<TVLMFieldChangeItem> FieldChangeItems;

    // Hooks (the manager first).
    std::function<void(TVLMDataManager &, TField *)> OnDataChange;
    std::function<void(TVLMDataManager &)> OnUpdateData;
    std::function<void(TVLMDataManager &)> OnStateChange;
    std::function<void(TVLMDataManager &, TVLMADODataset &, TField *)> OnDetailDataChange;
    std::function<void(TVLMDataManager &, TVLMADODataset &)> OnDetailStateChange;
    std::function<void(TVLMDataManager &, TVLMADODataset &)> OnDetailUpdateData;
    std::function<void(TVLMDataManager &)> AfterInsert;
    std::function<void(TVLMDataManager &)> BeforeDelete;
    std::function<void(TVLMDataManager &, bool &)> OnRecordMoveQuery;
    std::function<void(TVLMDataManager &)> AfterScroll;
    std::function<void(TVLMDataManager &)> AfterUpdate;
    std::function<void(TVLMDataManager &, TField *)> OnFieldChange;

    // The dataset's operations.
    void InsertData(bool append);
    void EditData();
    void UpdateData();
    void CancelData();
    void DeleteData();

    // Detail datasets (maintained by the datasets' setMasterManager).
    void addDetail(TVLMADODataset *detail);
    void removeDetail(TVLMADODataset *detail);
    const std::vector<TVLMADODataset *> &details() const { return m_details; }

    // A code from the own dataset (MasterToDetails) or from a detail linked
    // under this manager (DetailToMaster).
    void receive(NotifyCode code, TVLMADODataset *sender, TField *info, NotifyRoute route);
    bool allowRecordMove();
    void datasetDestroyed(TVLMADODataset *dataset);

    void dataSetEvent(const DataChange &change) override;

signals:
    // The dataset's state, position or MasterState may have changed.
    void changed();

private:
    void dispatchFieldChange(TField *field);
    void relayToDetails(NotifyCode code, TField *info);

    TVLMADODataset *m_dataset = nullptr;
    bool m_autoEdit = true;
    std::vector<TVLMADODataset *> m_details;
    std::vector<int> m_runningGroups;
};
