/*
 * Describes sitewide for the program shell. Preparation registers the app-settings classes. The
 * main window is the settings window of a shared TdmKronivoGSManInit, which is passed to
 * ShowWindow together with it.
 */
#include "sitewideprogram.h"

#include "dmkronivogsmaninit.h"
#include "frmkronivoglobalsettings.h"

#include "framework/settings/appsettings.h"

namespace sitewide {

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("sitewide");
    program.prepare = [](kronivo::ProgramContext &) {
        RegisterAppSettingsClasses();
        return kronivo::ProgramPreparation{};
    };
    program.mainWindow = [](kronivo::ProgramContext &) {
        auto init = std::make_shared<TdmKronivoGSManInit>();
        return kronivo::ShowWindow(init, &init->Window());
    };
    return program;
}

} // namespace sitewide
