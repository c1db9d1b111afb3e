/*
 * Declares the wizard page base class and an empty data base class that a wizard's pages share;
 * each page keeps plain pointers to its wizard and its data.
 */
#pragma once
// A wizard page and the data object the pages of one wizard share.
#include "ui/forms/vlmbasicform.h"

class TfrmWizardTemplate;

class TVLMWizardData {
public:
    virtual ~TVLMWizardData() = default;
};

class TVLMWizardSubForm : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TVLMWizardSubForm(TfrmWizardTemplate *wizard = nullptr, TVLMWizardData *data = nullptr);

    TVLMWizardData *WizardData() const { return m_data; }
    void SetWizardData(TVLMWizardData *data) { m_data = data; }
    TfrmWizardTemplate *Wizard() const { return m_wizard; }

    // Pages are invalid unless they override this; CanGoNext only mirrors it.
    virtual bool IsPageValid() const { return false; }
    virtual void EnterPage() {}
    virtual void LeavePage() {}
    bool CanGoNext() const { return IsPageValid(); }

private:
    TfrmWizardTemplate *m_wizard;
    TVLMWizardData *m_data;
};
