#pragma once
// The doorpost program's modules in the order it makes them, freed in the
// reverse order at its end: the global information (plug-in names), then
// the start-up module with the settings, the connection and the controller.
// There is no login and no splash.

#include "shell/programshell.h"

#include <QtCore/QStringList>

#include <memory>

class TdmGatelogGlobalInfo;
class TdmTimeLogClientInit;

namespace kronivo {

// The program's title.
inline const QString kDoorpostTitle = QStringLiteral("Kronivo - Reception");

class DoorpostStartup {
public:
    DoorpostStartup();
    ~DoorpostStartup();
    DoorpostStartup(const DoorpostStartup &) = delete;
    DoorpostStartup &operator=(const DoorpostStartup &) = delete;

    // Makes the modules; `arguments` without the program itself. false:
    // the terminal cannot start, Problem() says why.
    bool Start(const QStringList &arguments);
    QString Problem() const;

    TdmTimeLogClientInit *ClientInit() const { return m_clientInit.get(); }
    TdmGatelogGlobalInfo *GlobalInfo() const { return m_globalInfo.get(); }

private:
    std::unique_ptr<TdmGatelogGlobalInfo> m_globalInfo;
    std::unique_ptr<TdmTimeLogClientInit> m_clientInit;
};

// The program: the reader drivers, no database of the shell's (the
// start-up module connects and reconnects by itself), no login, the
// terminal's own fonts, and the screen the start-up module shows.
ProgramDescription DoorpostProgram();

} // namespace kronivo
