#include "linksetprogram.h"

#include "frmtethra.h"

namespace linkset {

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("linkset");
    program.mainWindow = [](kronivo::ProgramContext &context) {
        auto window = std::make_shared<TfrmTethra>(*context.config);
        return kronivo::ShowWindow(window);
    };
    return program;
}

} // namespace linkset
