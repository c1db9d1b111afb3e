#pragma once
// A wizard page with a bold heading above its own controls, and a wizard
// whose Next (or Finish) is enabled exactly while the current page is
// valid; pages call Changed() when their validity may have changed.
#include "ui/forms/wizardtemplate.h"

class QLabel;

class HeadedWizardPage : public TVLMWizardSubForm {
    Q_OBJECT
public:
    HeadedWizardPage(TfrmWizardTemplate *wizard, TVLMWizardData *data);
    bool IsPageValid() const override { return true; }
    // Asks the wizard to re-check Next while this page shows.
    void Changed();

    QLabel *lblHeading;

protected:
    // Where the page puts its controls.
    QWidget *Body() const { return m_body; }

private:
    QWidget *m_body;
};

class CheckedWizard : public TfrmWizardTemplate {
    Q_OBJECT
public:
    using TfrmWizardTemplate::TfrmWizardTemplate;
    void UpdateActions() override;
};
