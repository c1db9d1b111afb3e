#include "dmkronivogsmaninit.h"

#include "frmkronivoglobalsettings.h"

TdmKronivoGSManInit::TdmKronivoGSManInit()
    : m_window(kronivo::makeForm<TfrmKronivoGlobalSettings>())
{
    m_window->SetSettings(m_settings.GetSettings());
    m_window->WriteSettings = [this](QString *error) { return m_settings.Save(error); };
}

// The window goes first; the settings module then writes what it holds.
TdmKronivoGSManInit::~TdmKronivoGSManInit() = default;
