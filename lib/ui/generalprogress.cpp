/*
 * Shows a progress window whose visibility follows the paShow and paHide events of its own
 * progress manager, which drives the bar and the status label. Cancel only sets the manager's
 * cancel request and disables itself until the next show.
 */
#include "ui/generalprogress.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmGeneralProgress::TfrmGeneralProgress(QWidget *parent)
    : TVLMBasicForm(parent)
    , ProgressMan(new TVLMGUIProgressMan(this))
    , lblStatus(new QLabel(this))
    , cancel(new QPushButton(this))
    , ProgressBar1(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmGeneralProgress"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addWidget(ProgressBar1);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    resize(380, 120);
    ProgressMan->SetProgressBar(ProgressBar1);
    ProgressMan->SetStatusControl(lblStatus);
    connect(ProgressMan, &TVLMBaseProgressMan::afterEvent, this, &TfrmGeneralProgress::ProgressManAfterEvent);
    connect(cancel, &QPushButton::clicked, this, [this] {
        ProgressMan->RequestCancel();
        cancel->setEnabled(false);
    });
}

void TfrmGeneralProgress::Translate()
{
    setWindowTitle(tr("สถานะการดำเนินการ"));
    // A status text already set by the running operation is kept.
    if (ProgressMan->GetStatusText().isEmpty())
        lblStatus->setText(tr("กำลังปฏิบัติงาน โปรดรอสักครู่"));
    cancel->setText(tr("ยกเลิก"));
}

void TfrmGeneralProgress::FormCreate()
{
    QFont font = lblStatus->font();
    font.setPointSizeF(font.pointSizeF() + 2);
    lblStatus->setFont(font);
}

bool TfrmGeneralProgress::CloseQuery()
{
    ProgressMan->RequestCancel();
    // Never closes by itself; it hides when the manager reports paHide.
    return false;
}

void TfrmGeneralProgress::ProgressManAfterEvent(TVLMBaseProgressMan *, int action, int)
{
    if (action == paShow) {
        // Each show clears an earlier cancel request, so it cannot stop the next operation.
        ProgressMan->ClearCancel();
        cancel->setEnabled(true);
        ShowPseudoModal();
    } else if (action == paHide) {
        // Hidden the same way it was shown.
        if (IsPseudoModal())
            HidePseudoModal();
        else
            hide();
    }
}
