#pragma once
// The reader classes a program registers at start-up and unregisters at its
// end (user-interface thread, with the Qt application object in place).

// Registers the libfprint readers, and the simulated ones when asked or when
// KRONIVO_SIMULATED_READERS names their folder root.
void RegisterReaderDrivers(bool withSimulated = false);
void UnregisterReaderDrivers();

namespace kronivo {

// The reader drivers of a program for as long as it lives: registered when
// made; when it goes, the process's fingerprint kit (which the readers'
// captures fed) is freed first, then the drivers are unregistered.
class ReaderDriversScope {
public:
    explicit ReaderDriversScope(bool withSimulated = false);
    ~ReaderDriversScope();
    ReaderDriversScope(const ReaderDriversScope &) = delete;
    ReaderDriversScope &operator=(const ReaderDriversScope &) = delete;
};

} // namespace kronivo
