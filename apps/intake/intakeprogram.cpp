/*
 * Describes the intake program to the shared shell: its command, its application name, and a
 * main-window factory that creates the import window and shows it.
 */
#include "intakeprogram.h"

#include "frmimport.h"

namespace intake {

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("intake");
    program.applicationName = QStringLiteral("Kronivo Database Importer");
    program.mainWindow = [](kronivo::ProgramContext &) {
        auto window = std::make_shared<TfrmImportHoralog>();
        return kronivo::ShowWindow(window);
    };
    return program;
}

} // namespace intake
