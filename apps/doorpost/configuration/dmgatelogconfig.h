#pragma once
// TdmGatelogConfig: the terminal's configuration tree and the registry
// object it is read from and written to (rooted like the calling thread's,
// at the suite's key). The tree's name is its sub-key: "Gatelog", or
// "Gatelog-<name>" for a further terminal started with /registrykey=<name>.

#include "doorpost/configuration/gatelogconfig.h"

#include "framework/settings/vlmregistry.h"

#include <memory>

class TdmGatelogConfig {
public:
    TdmGatelogConfig();
    ~TdmGatelogConfig();
    TdmGatelogConfig(const TdmGatelogConfig &) = delete;
    TdmGatelogConfig &operator=(const TdmGatelogConfig &) = delete;

    TVLMGatelogConfig *GetConfig() const { return m_config.get(); }
    TVLMRegistry &Registry() { return m_registry; }

    QString GetConfigName() const { return m_config->Name(); }
    void SetConfigName(const QString &name) { m_config->SetName(name); }
    // "Gatelog" with "-" and the suffix; an empty suffix keeps "Gatelog".
    // A suffix of anything but letters (with their marks), digits, "_" and
    // "-" (at most 64 characters) is
    // refused: false, *problem says why, and the name stays.
    bool SetConfigSuffix(const QString &suffix, QString *problem = nullptr);

    // The tree from the registry below its name; a missing key leaves the defaults.
    bool Load();
    // The tree into the registry below its name.
    bool Save();

private:
    std::unique_ptr<TVLMGatelogConfig> m_config;
    TVLMRegistry m_registry;
};
