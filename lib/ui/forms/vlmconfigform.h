#pragma once
// TVLMConfigForm: the base of every settings page. A dialog creates its
// pages, calls ReadSettings on each with the settings to show, and on OK
// WriteSettings with the same object; the caller stores the settings.
// On Cancel nothing is written back: a page keeps its values only in its
// controls. The registry pair lets a page keep values of its own directly
// under a registry key.

#include "ui/forms/vlmbasicform.h"

class TVLMRegistry;
class TZuSettings;

class TVLMConfigForm : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TVLMConfigForm(QWidget *parent = nullptr)
        : TVLMBasicForm(parent)
    {}

    // The page's own values into / from a registry key. Base: false.
    virtual bool SaveToRegistry(TVLMRegistry &registry);
    virtual bool LoadFromRegistry(TVLMRegistry &registry);
    // Controls from the settings / settings from the controls. Base: true.
    virtual bool ReadSettings(TZuSettings *settings);
    virtual bool WriteSettings(TZuSettings *settings);
};
