#pragma once
// The reader classes a program registers at start-up and unregisters at its
// end (user-interface thread, with the Qt application object in place).
// Each driver lives in a folder of its own (libfprint/, simulated/) and
// states there what it is: its class, its device type and its caption.

#include <QtCore/QString>

// Registers the libfprint readers, and the simulated ones when asked or when
// KRONIVO_SIMULATED_READERS names their folder root.
void RegisterReaderDrivers(bool withSimulated = false);
void UnregisterReaderDrivers();

// The caption a reader type is chosen by, as its driver states it, whether
// registered now or not (a class registered by other means included); the
// number itself for a type no driver serves.
QString ReaderTypeCaption(int type);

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
