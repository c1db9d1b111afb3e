/*
 * Binds one TVLMADODataset to handlers and routes master/detail notices through it. setDataset
 * registers the manager both as the dataset's manager and as its data link, and the editing calls
 * are forwarded to that dataset when one is set. Details linked under the manager are kept in
 * m_details. receive takes codes either from the own dataset (MasterToDetails), which are relayed
 * to the details and fire the after-handlers, or from a detail (DetailToMaster), which fire the
 * detail handlers and drive the own dataset. dataSetEvent turns the dataset's own changes into
 * handler calls and into notices to its master's manager. Nearly every path ends by emitting
 * changed().
 */
#include "dataset/datamanager.h"

#include "dataset/vlmadodataset.h"

#include <algorithm>

TVLMDataManager::TVLMDataManager(QObject *parent)
    : QObject(parent)
{}

TVLMDataManager::~TVLMDataManager()
{
    // Each detail drops its link to this manager, the last added first, before the list is emptied
    // and the dataset released.
    for (auto it = m_details.rbegin(); it != m_details.rend(); ++it)
        (*it)->detachMasterManager();
    m_details.clear();
    setDataset(nullptr);
}

void TVLMDataManager::setDataset(TVLMADODataset *dataset)
{
    // Setting the same dataset again neither re-registers nor emits changed().
    if (m_dataset == dataset)
        return;
    if (m_dataset) {
        m_dataset->unregisterManager(this);
        m_dataset->removeDataLink(this);
    }
    m_dataset = dataset;
    if (dataset) {
        dataset->registerManager(this);
        dataset->addDataLink(this);
        // A detail-view dataset turns auto edit off. Only a MasterStateChanged notice for an
        // lmDetail dataset turns it back on.
        if (dataset->LinkMode == lmDetailView)
            m_autoEdit = false;
    }
    emit changed();
}

void TVLMDataManager::datasetDestroyed(TVLMADODataset *dataset)
{
    // The dataset is going away, so it is forgotten without unregistering from it. It is also
    // removed from the details if it was listed there.
    if (m_dataset == dataset) {
        m_dataset = nullptr;
        emit changed();
    }
    removeDetail(dataset);
}

void TVLMDataManager::InsertData(bool append)
{
    if (m_dataset)
        m_dataset->InsertData(append);
}

void TVLMDataManager::EditData()
{
    if (m_dataset)
        m_dataset->EditData();
}

void TVLMDataManager::UpdateData()
{
    if (m_dataset)
        m_dataset->UpdateData(false);
}

void TVLMDataManager::CancelData()
{
    if (m_dataset)
        m_dataset->CancelData();
}

void TVLMDataManager::DeleteData()
{
    if (m_dataset)
        m_dataset->DeleteData();
}

void TVLMDataManager::addDetail(TVLMADODataset *detail)
{
    // A detail already listed is not added twice.
    if (std::find(m_details.begin(), m_details.end(), detail) == m_details.end())
        m_details.push_back(detail);
}

void TVLMDataManager::removeDetail(TVLMADODataset *detail)
{
    const auto it = std::find(m_details.begin(), m_details.end(), detail);
    // A dataset that is not listed is neither erased nor detached.
    if (it == m_details.end())
        return;
    m_details.erase(it);
    detail->detachMasterManager();
}

bool TVLMDataManager::allowRecordMove()
{
    bool allow = true;
    // The handler may clear allow. With no handler, moving is always allowed.
    if (OnRecordMoveQuery)
        OnRecordMoveQuery(*this, allow);
    return allow;
}

void TVLMDataManager::relayToDetails(TVLMNotifyCode code, TField *info)
{
    // While the dataset's notifyLock is above zero, nothing reaches the details.
    if (!m_dataset || m_dataset->notifyLock() > 0)
        return;
    const auto details = m_details; // a detail may leave while handling
    for (TVLMADODataset *detail : details)
        detail->HandleMasterEvent(code, m_dataset, info, TVLMNotifyRoute::MasterToDetails);
}

void TVLMDataManager::receive(TVLMNotifyCode code, TVLMADODataset *sender, TField *info, TVLMNotifyRoute route)
{
    if (route == TVLMNotifyRoute::MasterToDetails) {
        // BeforeDelete fires for both MasterDelete and AfterDelete.
        if (code == TVLMNotifyCode::MasterDelete || code == TVLMNotifyCode::AfterDelete)
            if (BeforeDelete)
                BeforeDelete(*this);
        // MasterStateChanged is the one master code that is not relayed to the details.
        if (code == TVLMNotifyCode::MasterStateChanged) {
            if (m_dataset && m_dataset->LinkMode == lmDetail)
                m_autoEdit = true;
        } else {
            relayToDetails(code, info);
        }
        if ((code == TVLMNotifyCode::MasterInsert || code == TVLMNotifyCode::DetailInsert) && AfterInsert)
            AfterInsert(*this);
        else if (code == TVLMNotifyCode::MasterSaved && AfterUpdate)
            AfterUpdate(*this);
        else if (code == TVLMNotifyCode::RecordMoved && AfterScroll)
            AfterScroll(*this);
        else if (code == TVLMNotifyCode::FieldChanged)
            dispatchFieldChange(info);
        else if (code == TVLMNotifyCode::Scrolled)
            dispatchFieldChange(nullptr);
        emit changed();
        return;
    }
    switch (code) {
    case TVLMNotifyCode::DataChanged:
        if (OnDetailDataChange)
            OnDetailDataChange(*this, *sender, info);
        break;
    case TVLMNotifyCode::StateChanged:
        if (OnDetailStateChange)
            OnDetailStateChange(*this, *sender);
        // A detail entering edit or insert puts this manager's dataset into edit.
        if (m_dataset && (sender->state() == TDataSetState::dsEdit || sender->state() == TDataSetState::dsInsert))
            m_dataset->EditData();
        break;
    case TVLMNotifyCode::UpdateData:
        if (OnDetailUpdateData)
            OnDetailUpdateData(*this, *sender);
        break;
    default:
        // Any other detail code is handed to the own dataset as DetailToMaster. This does not
        // happen when the sender is that dataset or when the dataset's notifyLock is held.
        if (m_dataset && m_dataset != sender && m_dataset->notifyLock() == 0)
            m_dataset->HandleMasterEvent(code, m_dataset, info, TVLMNotifyRoute::DetailToMaster);
        break;
    }
    emit changed();
}

void TVLMDataManager::dispatchFieldChange(TField *field)
{
    if (m_dataset && m_dataset->scrollEventsDisabled())
        return;
    if (OnFieldChange)
        OnFieldChange(*this, field);
    if (!field)
        return;
    // Items match field names without regard to case. Disabled items and items without a handler
    // are skipped.
    for (size_t i = 0; i < FieldChangeItems.size(); ++i) {
        TVLMFieldChangeItem &item = FieldChangeItems[i];
        if (!item.Enabled || !item.OnChange || item.FieldName.compare(field->fieldName(), Qt::CaseInsensitive) != 0)
            continue;
        const int group = item.GroupIndex;
        // A nonzero GroupIndex guards against re-entry. Take two items in group 3, on fields A and
        // B. When A's handler sets B, B's change comes back here, finds 3 running and skips B's
        // item. Group 0 has no guard.
        if (group != 0) {
            if (std::find(m_runningGroups.begin(), m_runningGroups.end(), group) != m_runningGroups.end())
                continue;
            m_runningGroups.push_back(group);
        }
        try {
            item.OnChange(*this, item);
        } catch (...) {
            // The group is released even when a handler throws, so it does not stay blocked.
            if (group != 0)
                m_runningGroups.erase(std::find(m_runningGroups.begin(), m_runningGroups.end(), group));
            throw;
        }
        if (group != 0)
            m_runningGroups.erase(std::find(m_runningGroups.begin(), m_runningGroups.end(), group));
    }
}

void TVLMDataManager::dataSetEvent(const TDataChange &change)
{
    switch (change.kind) {
    case TDataChange::StateChanged:
        if (OnStateChange)
            OnStateChange(*this);
        // State changes and record updates go to the master's manager unless the dataset's
        // notifyLock is held.
        if (m_dataset && m_dataset->masterManager() && m_dataset->notifyLock() == 0)
            m_dataset->masterManager()->receive(TVLMNotifyCode::StateChanged, m_dataset, nullptr,
                                                TVLMNotifyRoute::DetailToMaster);
        break;
    case TDataChange::UpdateRecord:
        if (OnUpdateData)
            OnUpdateData(*this);
        if (m_dataset && m_dataset->masterManager() && m_dataset->notifyLock() == 0)
            m_dataset->masterManager()->receive(TVLMNotifyCode::UpdateData, m_dataset, nullptr, TVLMNotifyRoute::DetailToMaster);
        break;
    case TDataChange::RowAboutToBeInserted:
    // Row-about-to-change events return without emitting changed().
    case TDataChange::RowAboutToBeRemoved: return;
    default:
        // Every other change reaches the details as DataChanged before OnDataChange runs.
        relayToDetails(TVLMNotifyCode::DataChanged, change.field);
        if (OnDataChange)
            OnDataChange(*this, change.field);
        break;
    }
    emit changed();
}
