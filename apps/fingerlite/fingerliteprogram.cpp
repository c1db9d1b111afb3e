#include "fingerliteprogram.h"

#include "dmempenrollcompactinit.h"
#include "frmempenrollcompact.h"

#include "biometrics/readers/readerdrivers.h"
#include "ui/forms/dmactnres.h"

namespace fingerlite {

namespace {

struct CompactEnrolment {
    explicit CompactEnrolment(const QStringList &arguments)
        : init(arguments)
    {}
    TDMActnRes actionImages; // the window's buttons take their images from it
    TdmEmpEnrollCompactInit init;
};

} // namespace

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("fingerlite");
    program.applicationName = QStringLiteral("fingerlite");
    program.displayName = QStringLiteral("Kronivo Enrolment Module");
    program.englishTexts = true;
    program.readers = [] { return std::make_shared<kronivo::ReaderDriversScope>(); };
    program.mainWindow = [](kronivo::ProgramContext &context) {
        auto parts = std::make_shared<CompactEnrolment>(context.arguments);
        if (parts->init.DataModuleCreate())
            return kronivo::ShowWindow(parts, parts->init.Window());
        // A start that ended with a message failed; one that ended silently did not.
        return kronivo::EndProgram(parts->init.StopMessage().isEmpty() ? 0 : 1, parts);
    };
    return program;
}

} // namespace fingerlite
