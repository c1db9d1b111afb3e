#include "doorpoststartup.h"

#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"
#include "gatelogglobalinfo.h"
#include "timelogclientinit.h"

#include "biometrics/readerdrivers.h"

namespace kronivo {

DoorpostStartup::DoorpostStartup() = default;

DoorpostStartup::~DoorpostStartup()
{
    m_clientInit.reset();
    m_globalInfo.reset();
}

void DoorpostStartup::Start(const QStringList &arguments)
{
    m_globalInfo = std::make_unique<TdmGatelogGlobalInfo>();
    m_clientInit = std::make_unique<TdmTimeLogClientInit>();
    m_clientInit->Create(arguments);
    if (TVLMTimeIOLargeDisplayPeer *screen = m_clientInit->ScreenPeer())
        screen->Screen()->show();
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
        startup->Start(context.arguments);
        return ShowWindow(startup, nullptr);
    };
    return program;
}

} // namespace kronivo
