#pragma once
// TerminalConsole: what the terminal's window knows of the running terminal
// (the controller answers it). Beside what the configuration dialog's system
// tab shows and repairs, the window's menu reloads and resets, its indicator
// and "Reconnect" read the main connection, the administrator logs in on it,
// and a configuration the dialog saved reaches the terminal again. The
// window includes no controller.

#include "doorpost/configuration/terminalsystem.h"

class TVLMADOConnection;
class TVLMGatelogConfig;

namespace kronivo {

class TerminalConsole : public TerminalSystem {
public:
    // The main connection (not owned); null while the terminal has none.
    virtual TVLMADOConnection *MainConnection() const = 0;
    // The configuration was edited: every peer applies it again (another
    // tree becomes the terminal's).
    virtual void ReapplyConfig(TVLMGatelogConfig *config) = 0;
};

} // namespace kronivo
