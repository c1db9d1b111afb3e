/*
 * Registers the settings classes first, then has both trees load.
 */
#include "programsettings.h"

namespace ledgerdesk {

ProgramSettings::ProgramSettings()
{
    RegisterAppSettingsClasses();
    m_horalog.Config();
    m_global.GetSettings();
}

} // namespace ledgerdesk
