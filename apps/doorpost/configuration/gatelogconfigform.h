#pragma once
// TVLMGatelogConfigForm: the base of the terminal's settings pages. A page
// loads its controls from the terminal tree and saves them back into it;
// the tree is found in whatever settings the dialog hands over (the tree
// itself, or the Gatelog node of a TVLMKronivoConfig). A page that fails
// part-way keeps what it did and answers false.

#include "ui/forms/vlmconfigform.h"

class TVLMGatelogConfig;

class TVLMGatelogConfigForm : public TVLMConfigForm {
    Q_OBJECT
public:
    explicit TVLMGatelogConfigForm(QWidget *parent = nullptr)
        : TVLMConfigForm(parent)
    {}

    bool ReadSettings(TZuSettings *settings) override;
    bool WriteSettings(TZuSettings *settings) override;

    // Controls from the tree / the tree from the controls. Base: nothing.
    virtual void LoadConfig(TVLMGatelogConfig *config) { Q_UNUSED(config); }
    virtual void SaveConfig(TVLMGatelogConfig *config) { Q_UNUSED(config); }
};
