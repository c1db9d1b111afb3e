#pragma once
// batchrun, the folder runner: starts every shortcut of a folder (".desktop"
// files and executable files, in name order), one after another with a
// pause between two, then ends:
//   batchrun /Folder=<folder> [/Delay=<milliseconds>]

#include "shell/programshell.h"

namespace batchrun {

kronivo::ProgramDescription Program();

} // namespace batchrun
