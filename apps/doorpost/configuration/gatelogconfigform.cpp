/*
 * Resolves the tree from the settings handed over and runs the page's LoadConfig or SaveConfig
 * under guarded, which logs an exception and turns it into false.
 */
#include "doorpost/configuration/gatelogconfigform.h"

#include "doorpost/configuration/gatelogconfig.h"

#include <QtCore/QDebug>

#include <exception>

namespace {

template <class Work>
bool guarded(const char *what, Work work)
{
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        qWarning() << what << error.what();
        return false;
    }
}

} // namespace

bool TVLMGatelogConfigForm::ReadSettings(TZuSettings *settings)
{
    TVLMGatelogConfig *config = GetGatelogConfig(settings);
    // With no tree in the settings the answer is false and the page is not called.
    return config && guarded("Loading a settings page failed:", [&] { LoadConfig(config); });
}

bool TVLMGatelogConfigForm::WriteSettings(TZuSettings *settings)
{
    TVLMGatelogConfig *config = GetGatelogConfig(settings);
    return config && guarded("Saving a settings page failed:", [&] { SaveConfig(config); });
}
