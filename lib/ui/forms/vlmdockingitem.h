#pragma once
// One pending docking of a sub-form into a host widget: kept by the base
// form until its next show (see TVLMBaseForm::DockSubForm).

#include "ui/forms/alignlayout.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

struct TVLMDockingItem {
    QPointer<QWidget> form;
    QPointer<QWidget> host;
    kronivo::Align align;
    int borderWidth; // below 0 leaves the form's border alone
    bool parentFont; // after docking the form takes the host's font
    bool fitHost;    // after docking the host is sized to the form
};
