#pragma once
// The process's shared windows and modules: one form storage and one module
// storage, made on first use and kept until the program ends, so every
// window that needs a lookup module gets the same instance.
#include "ui/forms/componentstorage.h"
#include "ui/forms/vlmdatamodule.h"

#include "dataset/filtering/vlmadodataset.h"

class TVLMGlobalStorage {
public:
    static TVLMGlobalStorage &Instance();

    TVLMFormStorage &Forms() { return m_forms; }
    TVLMModuleStorage &Modules() { return m_modules; }

private:
    TVLMGlobalStorage() = default;
    // Modules go after the forms that may still use them.
    TVLMModuleStorage m_modules;
    TVLMFormStorage m_forms;
};

// The instance of a module class in a storage; with open, a data module's
// master dataset is opened (when it names one and it is closed).
template <class T>
T *GetStoredModule(TVLMModuleStorage &storage, bool open)
{
    T *module = storage.GetInstance<T>();
    if constexpr (std::is_base_of_v<TVLMDataModule, T>) {
        if (open && module->MasterDataset() && !module->MasterDataset()->active())
            module->MasterDataset()->open();
    }
    return module;
}

// The shared instance of a module class.
template <class T>
T *GetGlobalModule(bool open = false)
{
    return GetStoredModule<T>(TVLMGlobalStorage::Instance().Modules(), open);
}

template <class T>
T *GetGlobalDataModule()
{
    return GetGlobalModule<T>(false);
}
