/*
 * Provides a dialog of six period panels for choosing which ends of a weekday's periods are filled
 * in automatically. SetShiftDay shows a TEmpShiftDay's times as read-only labels with one tick box
 * per end. OK copies only the ticks back into that day, and Cancel leaves it untouched.
 * GetAutoFlag reads the ticks into a scratch day, so its result does not depend on the day that
 * was set.
 */
#include "ledgerdesk/shifts/shiftautotime.h"

#include "timebill/shifts/empshiftday.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {
QString timeText(const TShiftTime &time)
{
    // An empty time gives a blank label rather than a clock time.
    if (time.IsEmpty())
        return {};
    // Only the time of day is shown, so a time placed on a later date still reads as its clock
    // time.
    return zu::toQDateTime(zu::timePart(time.GetTime())).toString(QStringLiteral("HH:mm")) + QStringLiteral(" น.");
}
} // namespace

TfrmShiftAutoTimeDetail::TfrmShiftAutoTimeDetail(int periodNumber, QWidget *parent)
    : TVLMBasicForm(parent)
    , lblPeriod(new QLabel)
    , lblIn(new QLabel)
    , lblOut(new QLabel)
    , cbIn(new QCheckBox)
    , cbOut(new QCheckBox)
    , m_number(periodNumber)
{
    auto *layout = new QGridLayout(this);
    QFont bold = lblPeriod->font();
    bold.setBold(true);
    lblPeriod->setFont(bold);
    layout->addWidget(lblPeriod, 0, 0, 1, 2);
    layout->addWidget(cbIn, 1, 0);
    layout->addWidget(lblIn, 1, 1);
    layout->addWidget(cbOut, 2, 0);
    layout->addWidget(lblOut, 2, 1);
}

void TfrmShiftAutoTimeDetail::Translate()
{
    // The period number is fixed at construction, so each retranslation rebuilds the heading from
    // it.
    lblPeriod->setText(tr("ช่วงที่ ") + QString::number(m_number));
    cbIn->setText(tr("เข้า"));
    cbOut->setText(tr("ออก"));
}

void TfrmShiftAutoTimeDetail::ShowPeriod(const TShiftPeriod &period)
{
    lblIn->setText(timeText(period.In()));
    lblOut->setText(timeText(period.Out()));
    cbIn->setChecked(period.In().GetIsAuto());
    cbOut->setChecked(period.Out().GetIsAuto());
}

void TfrmShiftAutoTimeDetail::ApplyToPeriod(TShiftPeriod &period) const
{
    period.In().SetIsAuto(cbIn->isChecked());
    period.Out().SetIsAuto(cbOut->isChecked());
}

TfrmShiftAutoTime::TfrmShiftAutoTime(QWidget *parent)
    : TVLMForm(parent)
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
{
    tbMain->hide();
    capMain->parentWidget()->hide();
    auto *layout = new QVBoxLayout(ClientArea());
    // Periods 1 to 3 on top, 4 to 6 below, both halves the same height.
    for (int row = 0; row < 2; ++row) {
        auto *half = new QHBoxLayout;
        for (int column = 0; column < 3; ++column) {
            // Numbers run left to right, then down: row 1, column 0 is period 4.
            auto *detail = new TfrmShiftAutoTimeDetail(row * 3 + column + 1);
            detail->afterCreate();
            auto *frame = new QGroupBox;
            auto *frameLayout = new QVBoxLayout(frame);
            frameLayout->setContentsMargins(2, 2, 2, 2);
            frameLayout->addWidget(detail);
            half->addWidget(frame);
            Details << detail;
        }
        // A stretch factor of 1 on both rows splits the spare height evenly between them.
        layout->addLayout(half, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmShiftAutoTime::actOK);
    // Reject closes without touching the day, so only OK writes the ticks.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 300);
}

void TfrmShiftAutoTime::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("กำหนดเวลาอัตโนมิติ"));
    btnOK->setText(tr("ตกลง"));
    btnCancel->setText(tr("ยกเลิก"));
}

void TfrmShiftAutoTime::SetShiftDay(TEmpShiftDay *day)
{
    m_day = day;
    if (!day)
        return;
    // Grows the day to one period per panel before GetPeriod reads them by panel index.
    day->EnsurePeriodCount(Details.size());
    for (int i = 0; i < Details.size(); ++i)
        Details[i]->ShowPeriod(day->GetPeriod(i));
}

QString TfrmShiftAutoTime::GetAutoFlag() const
{
    // A fresh day, so only the ticks on screen shape the flag, even before SetShiftDay is called
    // or when it was given null.
    TEmpShiftDay ticked;
    for (int i = 0; i < Details.size(); ++i)
        Details[i]->ApplyToPeriod(ticked.GetPeriod(i));
    return ticked.GetAutoFlag();
}

void TfrmShiftAutoTime::actOK()
{
    // With no day set, OK only closes the dialog.
    if (m_day)
        for (int i = 0; i < Details.size(); ++i)
            Details[i]->ApplyToPeriod(m_day->GetPeriod(i));
    accept();
}
