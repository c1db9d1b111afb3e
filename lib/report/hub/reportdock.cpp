/*
 * Hosts a single report's criteria form inside a modal dialog that has a time-format selector, a
 * print button and a cancel button. ShowReportInDock builds the form from its factory, reparents
 * it into the dock's panel, shows the dialog (or hands it to a test hook) and takes the form back
 * out before anything is destroyed. The selector sends its choice straight to the docked form, and
 * Print runs that form's report while the dialog stays open.
 */
#include "report/hub/reportdock.h"

#include "report/vlmreportform.h"
#include "ui/forms/formhelpers.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/vlmbaseform.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {
// Local static storage for the test hook; while it is empty, ShowReportInDock falls back to
// exec().
std::function<void(TfrmReportDock &)> &runner()
{
    static std::function<void(TfrmReportDock &)> hook;
    return hook;
}
} // namespace

TfrmReportDock::TfrmReportDock(QWidget *parent)
    : TVLMBasicForm(parent)
    , pnlDock(new QWidget(this))
    , pnlShowTime(new QGroupBox(this))
    , lcbSelectShowTime(new QComboBox(pnlShowTime))
    , btnPrint(new QPushButton(this))
    , btnCancel(new QPushButton(this))
{
    auto *dock = new QVBoxLayout(pnlDock);
    dock->setContentsMargins(0, 0, 0, 0);
    (new QHBoxLayout(pnlShowTime))->addWidget(lcbSelectShowTime);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pnlShowTime);
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pnlDock, 1);
    main->addLayout(buttons);
    btnPrint->setDefault(true);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmReportDock::Print);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The form is reached through a QPointer, so a form deleted elsewhere reads as null here and
    // the choice is dropped.
    connect(lcbSelectShowTime, &QComboBox::currentIndexChanged, this, [this] {
        if (m_form)
            m_form->SetShowTimeMode(quint8(lcbSelectShowTime->currentData().toInt()));
    });
}

void TfrmReportDock::Translate()
{
    btnPrint->setText(tr("พิมพ์"));
    btnCancel->setText(tr("ยกเลิก"));
    pnlShowTime->setTitle(tr("รูปแบบการแสดงปริมาณเวลา"));
    // currentIndex is -1 while the box is still empty (the first translation), so the clamp
    // selects the first entry.
    const int index = std::max(0, lcbSelectShowTime->currentIndex());
    // Without the blocker, clear() and the refill would emit currentIndexChanged and push a
    // passing mode into the docked form.
    const QSignalBlocker quiet(lcbSelectShowTime);
    lcbSelectShowTime->clear();
    AddImageComboItem(lcbSelectShowTime, tr("แบบทศนิยม"), 0);
    AddImageComboItem(lcbSelectShowTime, tr("แบบชั่วโมง:นาที"), 1);
    lcbSelectShowTime->setCurrentIndex(index);
}

void TfrmReportDock::SetReportForm(TVLMReportForm *form)
{
    if (form && form == m_form)
        return;
    if (m_form) {
        m_form->hide();
        pnlDock->layout()->removeWidget(m_form);
        m_form->setParent(nullptr);
    }
    m_form = form;
    if (!form)
        return;
    // Reparenting makes the form a child widget of the panel; the previous form gets a null
    // parent, so the dock never deletes a form it held.
    form->setParent(pnlDock, Qt::Widget);
    pnlDock->layout()->addWidget(form);
    form->show();
    // Resizes the dialog to fit whichever form is now docked.
    adjustSize();
}

bool TfrmReportDock::TimeSelectorShown() const
{
    // isHidden reflects an explicit hide even while the dialog itself is not yet shown, where
    // isVisible would be false.
    return !pnlShowTime->isHidden();
}

void TfrmReportDock::SetTimeSelectorShown(bool shown)
{
    pnlShowTime->setVisible(shown);
}

void TfrmReportDock::Print()
{
    if (m_form)
        m_form->Run();
}

void SetReportDockRunner(std::function<void(TfrmReportDock &)> hook)
{
    runner() = std::move(hook);
}

bool ShowReportInDock(const ReportFormCreator &formClass)
{
    if (!formClass)
        return false;
    // Declared before the dock, so the dock is destroyed first; the form must be taken out of it
    // before then, or it would be deleted by both owners.
    std::unique_ptr<TVLMReportForm> form(formClass());
    std::unique_ptr<TfrmReportDock> dock(kronivo::makeForm<TfrmReportDock>());
    dock->SetReportForm(form.get());
    dock->TimeSelector()->setCurrentIndex(0);
    dock->SetTimeSelectorShown(form->ShowTimeModeSelectable);
    SetDialogStyle(dock.get());
    if (runner())
        runner()(*dock);
    else
        dock->exec();
    // Puts the form back under unique_ptr ownership before dock and form are destroyed.
    dock->SetReportForm(nullptr);
    return true;
}
