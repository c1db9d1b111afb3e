/*
 * Base page answers: registry storage is refused (false), and reading or writing settings succeeds
 * without doing anything (true).
 */
#include "ui/forms/vlmconfigform.h"

bool TVLMConfigForm::SaveToRegistry(TVLMRegistry &)
{
    return false;
}

bool TVLMConfigForm::LoadFromRegistry(TVLMRegistry &)
{
    return false;
}

bool TVLMConfigForm::ReadSettings(TZuSettings *)
{
    return true;
}

bool TVLMConfigForm::WriteSettings(TZuSettings *)
{
    return true;
}
