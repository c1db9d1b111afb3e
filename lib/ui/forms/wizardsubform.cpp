#include "ui/forms/wizardsubform.h"
#include "ui/forms/wizardtemplate.h"

TVLMWizardSubForm::TVLMWizardSubForm(TfrmWizardTemplate *wizard, TVLMWizardData *data)
    : TVLMBasicForm(wizard)
    , m_wizard(wizard)
    , m_data(data)
{
    // Owned by the wizard but shown only when docked into it.
    setWindowFlags(Qt::Widget);
    hide();
}
