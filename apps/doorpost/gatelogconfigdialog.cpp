/*
 * Ignores every argument and answers false; the tree is never changed.
 */
#include "gatelogconfigdialog.h"

bool RunGatelogConfigDialog(QWidget *, TVLMGatelogConfig *, TVLMTimeIOController *)
{
    return false;
}
