/*
 * Describes the fingerdesk program to the shell: it needs a database and a login, and it opens the
 * reader drivers. It registers the enrolment settings classes and supplies their config manager,
 * and it builds the main window through TdmEnrolmentInit.
 */
#include "fingerdeskprogram.h"

#include "dmenrolmentinit.h"
#include "enrolment/configenrolment.h"
#include "frmempenrollv2.h"

#include "biometrics/readers/readerdrivers.h"
#include "dataset/connection/dbconns.h"

namespace fingerdesk {

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("fingerdesk");
    program.applicationName = QStringLiteral("fingerdesk");
    program.displayName = QStringLiteral("Fingerprint Enrollment");
    program.database = true;
    program.login = true;
    program.readers = [] { return std::make_shared<kronivo::ReaderDriversScope>(); };
    program.prepare = [](kronivo::ProgramContext &) {
        RegisterEnrolmentSettingsClasses();
        return kronivo::ProgramPreparation{std::make_shared<TdmEmpEnrollConfigManager>(), std::nullopt};
    };
    program.mainWindow = [](kronivo::ProgramContext &context) {
        auto init = std::make_shared<TdmEnrolmentInit>(context.startup, context.connections->connMain().sql());
        // When nothing was made, the program ends with code 0; init is still handed over, but no
        // window is shown.
        if (!init->DataModuleCreate())
            return kronivo::EndProgram(0, init);
        return kronivo::ShowWindow(init, init->Window());
    };
    return program;
}

} // namespace fingerdesk
