#pragma once
// The preview of a text-export layout: the rendered lines in a fixed-pitch
// memo under a ruler that marks every tenth character.
#include "ui/forms/vlmbasicform.h"

class QPlainTextEdit;
class QLineEdit;
class TDataSet;
class TVLMDataView;

class TfrmExportPreview : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmExportPreview(QWidget *parent = nullptr);
    void Translate() override;

    QLineEdit *edtRuler;
    QPlainTextEdit *mmPreview;
};

// Renders the rows of dataSet through a copy of view into the preview (cleared first).
void RenderPreview(TfrmExportPreview *preview, TVLMDataView *view, TDataSet *dataSet);
