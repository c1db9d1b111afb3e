#pragma once
// sitewide, the global settings program: sets CompatibleMode of the
// suite-wide settings ("Global"), which the fingerprint programs and the
// terminal read.

#include "shell/programshell.h"

namespace sitewide {

kronivo::ProgramDescription Program();

} // namespace sitewide
