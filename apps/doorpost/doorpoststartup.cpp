/*
 * Creates the doorpost program's start-up modules and describes the program to the shell,
 * reporting start-up failure on the error stream and in an error prompt.
 */
#include "doorpoststartup.h"

#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"
#include "gatelogglobalinfo.h"
#include "timelogclientinit.h"

#include "biometrics/readers/readerdrivers.h"
#include "dataset/connection/dbconns.h"
#include "ui/prompts/promptservice.h"

namespace kronivo {

DoorpostStartup::DoorpostStartup() = default;

DoorpostStartup::~DoorpostStartup()
{
    // Frees the start-up module before the global information, the reverse of the order Start
    // creates them in.
    m_clientInit.reset();
    m_globalInfo.reset();
}

bool DoorpostStartup::Start(const QStringList &arguments)
{
    m_globalInfo = std::make_unique<TdmGatelogGlobalInfo>();
    m_clientInit = std::make_unique<TdmTimeLogClientInit>();
    if (!m_clientInit->Create(arguments))
        return false;
    // The screen is shown only when the start-up module made a screen peer.
    if (TVLMTimeIOLargeDisplayPeer *screen = m_clientInit->ScreenPeer())
        screen->Screen()->show();
    return true;
}

QString DoorpostStartup::Problem() const
{
    return m_clientInit ? m_clientInit->Problem() : QString();
}

ProgramDescription DoorpostProgram()
{
    ProgramDescription program;
    program.command = QStringLiteral("doorpost");
    program.applicationName = QStringLiteral("doorpost");
    program.displayName = kDoorpostTitle;
    program.standardFont = false;
    program.readers = [] { return std::make_shared<ReaderDriversScope>(); };
    program.mainWindow = [](ProgramContext &context) {
        auto startup = std::make_shared<DoorpostStartup>();
        // On failure the problem goes to the error stream with the program prefix and then into a
        // connection-failure prompt, and the program ends with kExitStartupFailed.
        if (!startup->Start(context.arguments)) {
            // As every program of the suite says it.
            *context.err << "doorpost: " << startup->Problem() << "\n";
            context.err->flush();
            showError(TDMDBConns::ConnectionFailureText(kDatabaseConnectionErrorText, startup->Problem()));
            return EndProgram(kExitStartupFailed, startup);
        }
        return ShowWindow(startup, nullptr);
    };
    return program;
}

} // namespace kronivo
