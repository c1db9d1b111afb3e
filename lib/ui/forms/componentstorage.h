#pragma once
// One shared instance per class, made on first request and kept until the
// storage goes, so lookup modules are shared by every window that needs them.
// A watchdog reports a stored object freed behind the storage's back.
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QObject>
#include <type_traits>
#include <typeindex>
#include <vector>

class TVLMComponentStorage {
public:
    explicit TVLMComponentStorage(QObject *owner = nullptr)
        : m_owner(owner)
    {}
    virtual ~TVLMComponentStorage();
    TVLMComponentStorage(const TVLMComponentStorage &) = delete;
    TVLMComponentStorage &operator=(const TVLMComponentStorage &) = delete;

    // The instance of exactly this class (a subclass has its own).
    template <class T>
    T *GetInstance()
    {
        if (QObject *found = FindInstance(typeid(T)))
            return static_cast<T *>(found);
        T *made = nullptr;
        if constexpr (std::is_base_of_v<QWidget, T>)
            made = new T(nullptr);
        else
            made = new T(m_owner);
        if constexpr (std::is_base_of_v<TVLMBaseForm, T>)
            made->afterCreate();
        Add(typeid(T), made);
        return made;
    }
    template <class T>
    T *GetModule()
    {
        return GetInstance<T>();
    }

    QObject *FindInstance(const std::type_info &type) const;
    int Count() const { return int(m_entries.size()); }

private:
    struct Entry {
        std::type_index type;
        QObject *object;
        QMetaObject::Connection watch;
    };
    void Add(const std::type_info &type, QObject *object);

    QObject *m_owner;
    std::vector<Entry> m_entries;
};

class TVLMModuleStorage : public TVLMComponentStorage {
public:
    using TVLMComponentStorage::TVLMComponentStorage;
};

class TVLMFormStorage : public TVLMComponentStorage {
public:
    using TVLMComponentStorage::TVLMComponentStorage;
};

namespace TVLMComponentNervana {
// How often a stored object was freed by someone other than its storage.
int AlarmCount();
} // namespace TVLMComponentNervana

// The process-wide storages (globalstorage.h).
TVLMModuleStorage &GetGlobalModuleStorage();
TVLMFormStorage &GetGlobalFormStorage();
