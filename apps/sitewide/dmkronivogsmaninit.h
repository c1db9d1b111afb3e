#pragma once
// The start of the global settings program: the suite-wide settings module
// and the window bound to its settings (loaded from the registry now). The
// module writes the settings back when this goes, at program end.
#include "framework/settings/appsettingsdm.h"

#include <memory>

class TfrmKronivoGlobalSettings;

class TdmKronivoGSManInit {
public:
    TdmKronivoGSManInit();
    ~TdmKronivoGSManInit();

    TdmKronivoGlobalSettings &Settings() { return m_settings; }
    TfrmKronivoGlobalSettings &Window() { return *m_window; }

private:
    TdmKronivoGlobalSettings m_settings{TdmKronivoGlobalSettings::SaveMode::Always};
    std::unique_ptr<TfrmKronivoGlobalSettings> m_window;
};
