/*
 * Passes notifications between a dataset and the details linked under it, in both directions.
 * MasterToDetails codes come from the own dataset: they run the After hooks or the field-change
 * handlers and are passed down to each detail. MasterStateChanged is the exception, since it only
 * re-enables auto edit. DetailToMaster codes run the Detail hooks, and a detail entering edit or
 * insert puts the own dataset into edit. No code is passed on while the dataset's notify lock is
 * above zero.
 */
#include "dataset/binding/datamanager.h"

#include "dataset/filtering/vlmadodataset.h"

#include <algorithm>

TVLMDataManager::TVLMDataManager(QObject *parent)
    : QObject(parent)
{}

TVLMDataManager::~TVLMDataManager()
{
    // Details are detached in reverse order, then the dataset is released so it no longer refers
    // to this manager.
    for (auto it = m_details.rbegin(); it != m_details.rend(); ++it)
        (*it)->detachMasterManager();
    m_details.clear();
    setDataset(nullptr);
}

void TVLMDataManager::setDataset(TVLMADODataset *dataset)
{
    // Setting the same dataset again does nothing and emits nothing.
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
        // Auto edit comes back on through setAutoEdit, or through MasterStateChanged on an
        // lmDetail dataset.
        if (dataset->LinkMode == lmDetailView)
            m_autoEdit = false;
    }
    emit changed();
}

void TVLMDataManager::datasetDestroyed(TVLMADODataset *dataset)
{
    if (m_dataset == dataset) {
        m_dataset = nullptr;
        emit changed();
    }
    // The destroyed dataset may also be a detail, so it is dropped from that list too.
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
    // Duplicates are ignored, so each detail hears a code once.
    if (std::find(m_details.begin(), m_details.end(), detail) == m_details.end())
        m_details.push_back(detail);
}

void TVLMDataManager::removeDetail(TVLMADODataset *detail)
{
    const auto it = std::find(m_details.begin(), m_details.end(), detail);
    if (it == m_details.end())
        return;
    m_details.erase(it);
    detail->detachMasterManager();
}

bool TVLMDataManager::allowRecordMove()
{
    bool allow = true;
    if (OnRecordMoveQuery)
        OnRecordMoveQuery(*this, allow);
    return allow;
}

void TVLMDataManager::relayToDetails(NotifyCode code, TField *info)
{
    if (!m_dataset || m_dataset->notifyLock() > 0)
        return;
    const auto details = m_details; // a detail may leave while handling
    for (TVLMADODataset *detail : details)
        detail->HandleMasterEvent(code, m_dataset, info, NotifyRoute::MasterToDetails);
}

void TVLMDataManager::receive(NotifyCode code, TVLMADODataset *sender, TField *info, NotifyRoute route)
{
    if (route == NotifyRoute::MasterToDetails) {
        if (code == NotifyCode::MasterDelete || code == NotifyCode::AfterDelete)
            if (BeforeDelete)
                BeforeDelete(*this);
        if (code == NotifyCode::MasterStateChanged) {
            if (m_dataset && m_dataset->LinkMode == lmDetail)
                m_autoEdit = true;
        } else {
            relayToDetails(code, info);
        }
        // At most one of these branches runs. FieldChanged passes its field on. Scrolled passes
        // null, which runs OnFieldChange but no field items.
        if ((code == NotifyCode::MasterInsert || code == NotifyCode::DetailInsert) && AfterInsert)
            AfterInsert(*this);
        else if (code == NotifyCode::MasterSaved && AfterUpdate)
            AfterUpdate(*this);
        else if (code == NotifyCode::RecordMoved && AfterScroll)
            AfterScroll(*this);
        else if (code == NotifyCode::FieldChanged)
            dispatchFieldChange(info);
        else if (code == NotifyCode::Scrolled)
            dispatchFieldChange(nullptr);
        emit changed();
        return;
    }
    switch (code) {
    case NotifyCode::DataChanged:
        if (OnDetailDataChange)
            OnDetailDataChange(*this, *sender, info);
        break;
    case NotifyCode::StateChanged:
        if (OnDetailStateChange)
            OnDetailStateChange(*this, *sender);
        if (m_dataset && (sender->state() == TDataSetState::dsEdit || sender->state() == TDataSetState::dsInsert))
            m_dataset->EditData();
        break;
    case NotifyCode::UpdateData:
        if (OnDetailUpdateData)
            OnDetailUpdateData(*this, *sender);
        break;
    default:
        // Any other code from a detail is echoed to the own dataset as a DetailToMaster event,
        // unless the sender is that dataset.
        if (m_dataset && m_dataset != sender && m_dataset->notifyLock() == 0)
            m_dataset->HandleMasterEvent(code, m_dataset, info, NotifyRoute::DetailToMaster);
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
    for (size_t i = 0; i < FieldChangeItems.size(); ++i) {
        TVLMFieldChangeItem &item = FieldChangeItems[i];
        if (!item.Enabled || !item.OnChange || item.FieldName.compare(field->fieldName(), Qt::CaseInsensitive) != 0)
            continue;
        // A nonzero group lets only one of its items run at a time. When a running handler changes
        // another field of that group and re-enters here, the item is skipped.
        const int group = item.GroupIndex;
        if (group != 0) {
            if (std::find(m_runningGroups.begin(), m_runningGroups.end(), group) != m_runningGroups.end())
                continue;
            m_runningGroups.push_back(group);
        }
        try {
            item.OnChange(*this, item);
        } catch (...) {
            if (group != 0)
                m_runningGroups.erase(std::find(m_runningGroups.begin(), m_runningGroups.end(), group));
            throw;
        }
        if (group != 0)
            m_runningGroups.erase(std::find(m_runningGroups.begin(), m_runningGroups.end(), group));
    }
}

void TVLMDataManager::dataSetEvent(const DataChange &change)
{
    switch (change.kind) {
    case DataChange::StateChanged:
        if (OnStateChange)
            OnStateChange(*this);
        // A detail reports its own state change to its master's manager.
        if (m_dataset && m_dataset->masterManager() && m_dataset->notifyLock() == 0)
            m_dataset->masterManager()->receive(NotifyCode::StateChanged, m_dataset, nullptr, NotifyRoute::DetailToMaster);
        break;
    case DataChange::UpdateRecord:
        if (OnUpdateData)
            OnUpdateData(*this);
        if (m_dataset && m_dataset->masterManager() && m_dataset->notifyLock() == 0)
            m_dataset->masterManager()->receive(NotifyCode::UpdateData, m_dataset, nullptr, NotifyRoute::DetailToMaster);
        break;
    // The about-to notices are ignored without a changed signal; the completed insert or remove
    // reaches the default branch.
    case DataChange::RowAboutToBeInserted:
    case DataChange::RowAboutToBeRemoved: return;
    default:
        relayToDetails(NotifyCode::DataChanged, change.field);
        if (OnDataChange)
            OnDataChange(*this, change.field);
        break;
    }
    emit changed();
}
