#include "storechooserprogram.h"

#include "frmmain.h"

namespace storechooser {

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("storechooser");
    program.mainWindow = [](kronivo::ProgramContext &context) {
        auto window = std::make_shared<TfrmMain>(*context.config);
        return kronivo::ShowWindow(window);
    };
    return program;
}

} // namespace storechooser
