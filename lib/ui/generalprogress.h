#pragma once
// The general progress window: shown and hidden by the progress actions it
// receives; its Cancel button asks the running operation to stop (the
// operation polls IVLMProgressLink::IsCancelRequested).
#include "ui/forms/vlmbasicform.h"
#include "ui/guiprogressman.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmGeneralProgress : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmGeneralProgress(QWidget *parent = nullptr);

    IVLMProgressLink *GetProgressLink() { return ProgressMan; }
    TVLMGUIProgressMan *ProgressMan;
    QLabel *lblStatus;
    QPushButton *cancel;
    QProgressBar *ProgressBar1;

    void Translate() override;

protected:
    void FormCreate() override;
    // Closing the window by its frame is a request to cancel.
    bool CloseQuery() override;

private:
    void ProgressManAfterEvent(TVLMBaseProgressMan *sender, int action, int value);
};
