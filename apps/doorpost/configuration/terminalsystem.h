#pragma once
// TerminalSystem: what the configuration dialog's system tab shows of the
// running terminal, and the quick repairs it offers. The dialog knows only
// this; the controller answers it.

#include <QtCore/QString>

#include <optional>

namespace kronivo {

class TerminalSystem {
public:
    virtual ~TerminalSystem() = default;

    // The name of the first attached reader, or empty.
    virtual QString AttachedReaderName() const = 0;
    // How many enrolled samples identification searches; none without a
    // process peer.
    virtual std::optional<int> EnrolledSampleCount() const = 0;
    // Reads the enrolled samples from the database again.
    virtual void ReloadSamples() = 0;
    // Brings every input device back to its starting state.
    virtual void ResetInputs() = 0;
};

} // namespace kronivo
