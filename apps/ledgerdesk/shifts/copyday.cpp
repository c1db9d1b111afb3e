/*
 * Builds the weekday dialog: a combo box of the seven weekdays, whose OK stays disabled until one
 * is chosen.
 */
#include "ledgerdesk/shifts/copyday.h"
#include "ledgerdesk/shifts/dmempshift.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmCopyDay::TfrmCopyDay(QWidget *parent)
    : TVLMBasicForm(parent)
    , lblHeading(new QLabel)
    , cbDay(new QComboBox)
    , btnOK(new QPushButton)
    , btnCancel(new QPushButton)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(cbDay);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Each item carries its weekday number from DayNameItems. Translate sets the captions, finding
    // each item by that number.
    for (const auto &[value, name] : TdmEmpShift::DayNameItems())
        cbDay->addItem(QString(), value); // named by Translate()
    // No day is chosen at the start, so ChosenDay gives 0 and OK stays off.
    cbDay->setCurrentIndex(-1);
    connect(cbDay, &QComboBox::currentIndexChanged, this, &TfrmCopyDay::UpdateOK);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateOK();
}

void TfrmCopyDay::Translate()
{
    setWindowTitle(tr("Copy วัน"));
    lblHeading->setText(tr("เลือกวันที่ต้องการ Copy"));
    for (const auto &[value, name] : TdmEmpShift::DayNameItems())
        cbDay->setItemText(cbDay->findData(value), name);
    btnOK->setText(QStringLiteral("OK"));
    btnCancel->setText(QStringLiteral("Cancel"));
}

int TfrmCopyDay::ChosenDay() const
{
    // No selection reads as 0, which UpdateOK takes as nothing chosen.
    return cbDay->currentIndex() < 0 ? 0 : cbDay->currentData().toInt();
}

void TfrmCopyDay::SetChosenDay(int weekDay)
{
    // A number that no item holds makes findData give -1, which clears the choice.
    cbDay->setCurrentIndex(cbDay->findData(weekDay));
}

void TfrmCopyDay::UpdateOK()
{
    btnOK->setEnabled(ChosenDay() > 0);
}
