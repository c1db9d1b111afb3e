/*
 * Stores shared instances keyed by exact type and owns them until the storage is destroyed. Each
 * stored object is watched for destruction: freed by anyone else, it raises the alarm count, logs
 * an error and drops its entry. Global module and form storages come from one process-wide
 * TVLMGlobalStorage.
 */
#include "ui/forms/componentstorage.h"
#include "ui/forms/globalstorage.h"

#include <QtCore/QDebug>

namespace {
int g_alarms = 0;
}

int TVLMComponentNervana::AlarmCount()
{
    return g_alarms;
}

TVLMComponentStorage::~TVLMComponentStorage()
{
    // Destroys the objects in reverse of their storage order. The watch is disconnected first so
    // the storage's own delete is not counted as an alarm.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        QObject::disconnect(it->watch);
        delete it->object;
    }
}

QObject *TVLMComponentStorage::FindInstance(const std::type_info &type) const
{
    for (const Entry &entry : m_entries) {
        if (entry.type == std::type_index(type))
            return entry.object;
    }
    return nullptr;
}

void TVLMComponentStorage::Add(const std::type_info &type, QObject *object)
{
    auto watch = QObject::connect(object, &QObject::destroyed, [this, object] {
        ++g_alarms;
        qCritical("Somebody freed global objects");
        // Drops the dead entry so FindInstance cannot return a dangling pointer and the next
        // request makes a new one.
        std::erase_if(m_entries, [object](const Entry &e) { return e.object == object; });
    });
    m_entries.push_back({std::type_index(type), object, watch});
}

TVLMGlobalStorage &TVLMGlobalStorage::Instance()
{
    static TVLMGlobalStorage storage;
    return storage;
}

TVLMModuleStorage &GetGlobalModuleStorage()
{
    return TVLMGlobalStorage::Instance().Modules();
}

TVLMFormStorage &GetGlobalFormStorage()
{
    return TVLMGlobalStorage::Instance().Forms();
}
