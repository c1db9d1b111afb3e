/*
 * Describes storechooser as a DB.ini window program whose window is TfrmMain.
 */
#include "storechooserprogram.h"

#include "frmmain.h"

namespace storechooser {

kronivo::ProgramDescription Program()
{
    return kronivo::DBIniWindowProgram<TfrmMain>(QStringLiteral("storechooser"));
}

} // namespace storechooser
