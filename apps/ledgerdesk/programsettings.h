#pragma once
// The settings ledgerdesk keeps from one run to the next: its own tree
// below "Horalog" (the language among them), which the start-up's language
// manager reads and writes, and the suite-wide tree. Both are read when the
// program starts and written back when this object goes, after the windows
// and the start-up module have gone; the suite-wide tree only when it
// changed, so that a change made meanwhile by another program stays.
#include "framework/settings/appsettingsdm.h"

namespace ledgerdesk {

class ProgramSettings {
public:
    ProgramSettings();
    TVLMTimeBillConfig &Horalog() { return *m_horalog.Config(); }
    TVLMKronivoGlobalSettings &Global() { return *m_global.GetSettings(); }

private:
    TdmTimeBillConfigManager m_horalog;
    TdmKronivoGlobalSettings m_global{TdmKronivoGlobalSettings::SaveMode::WhenLoaded};
};

} // namespace ledgerdesk
