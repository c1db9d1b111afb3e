/*
 * A wizard page laid out as a bold heading above a body widget that takes the remaining height. A
 * wizard that, after the base class updates its actions, enables Button1 only while the current
 * page reports itself valid.
 */
#include "ui/forms/headedwizard.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

HeadedWizardPage::HeadedWizardPage(TfrmWizardTemplate *wizard, TVLMWizardData *data)
    : TVLMWizardSubForm(wizard, data)
    , lblHeading(new QLabel)
    , m_body(new QWidget)
{
    auto *layout = new QVBoxLayout(this);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    layout->addWidget(lblHeading);
    layout->addWidget(m_body, 1);
}

void HeadedWizardPage::Changed()
{
    // Only the page now showing triggers the update; Changed on any other page does nothing.
    if (Wizard() && Wizard()->CurrentPage() == this)
        Wizard()->UpdateActions();
}

void CheckedWizard::UpdateActions()
{
    // The base runs first, so Button1's enabled state set here is the one that stays.
    TfrmWizardTemplate::UpdateActions();
    Button1->setEnabled(CurrentPage() && CurrentPage()->IsPageValid());
}
