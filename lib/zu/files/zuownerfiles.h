#pragma once
// What the suite makes on disk is its user's alone: databases, settings,
// reports, exports and fingerprint images hold personal data or steer what
// the programs do, and another user who could replace one (a DB.ini naming
// a database of theirs, an image in a reader's folder) could make the
// programs do their bidding. Every folder the suite makes is 0700 and every
// file 0600, whatever the umask it was started with: each program and tool
// sets its own umask first thing, and the places that make folders make
// them with that mode themselves, so that code run without a program's
// start (a library in another's process, the tests) does the same.

#include <QtCore/QString>

#include <sys/types.h>

namespace kronivo {

// Makes the process create what it creates owner-only (umask 077), keeping
// the umask it was started with for the programs it starts for its user.
void makeNewFilesOwnerOnly();

// The umask the process was started with (its present one when
// makeNewFilesOwnerOnly was never called).
mode_t startedUmask();

// Makes `folder` and every missing folder above it, each 0700 whatever the
// umask; folders that exist are left as they are. False with *error
// ("Cannot make <folder>: <why>") when one cannot be made.
bool makeOwnerOnlyFolders(const QString &folder, QString *error = nullptr);

} // namespace kronivo
