#pragma once
// The reader classes a program registers at start-up and unregisters at its
// end (user-interface thread, with the Qt application object in place).

// Registers the libfprint readers, and the simulated ones when asked or when
// KRONIVO_SIMULATED_READERS names their folder root.
void RegisterReaderDrivers(bool withSimulated = false);
void UnregisterReaderDrivers();
