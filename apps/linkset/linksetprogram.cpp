/*
 * The linkset program: a DB.ini window program built around TfrmTethra.
 */
#include "linksetprogram.h"

#include "frmtethra.h"

namespace linkset {

kronivo::ProgramDescription Program()
{
    return kronivo::DBIniWindowProgram<TfrmTethra>(QStringLiteral("linkset"));
}

} // namespace linkset
