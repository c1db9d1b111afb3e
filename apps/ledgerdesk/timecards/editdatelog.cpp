/*
 * A dialog offering three dates for a typed time: the day before the work date, the work date and
 * the day after, each shown read-only beside its radio button. SetDayAndTime fills the time and
 * the three dates and resets the choice to the work date; ChosenDate turns the checked button back
 * into a date.
 */
#include "timecards/editdatelog.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

TfrmEditDateLog::TfrmEditDateLog(QWidget *parent)
    : TVLMBasicForm(parent)
    , lblTime(new QLabel)
    , edtTime(new QLineEdit)
    , rbBefore(new QRadioButton)
    , rbDay(new QRadioButton)
    , rbAfter(new QRadioButton)
    , edtBefore(new QLineEdit)
    , edtDay(new QLineEdit)
    , edtAfter(new QLineEdit)
    , btnOK(new QPushButton)
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(lblTime, 0, 0);
    grid->addWidget(edtTime, 0, 1);
    grid->addWidget(rbBefore, 1, 0);
    grid->addWidget(edtBefore, 1, 1);
    grid->addWidget(rbDay, 2, 0);
    grid->addWidget(edtDay, 2, 1);
    grid->addWidget(rbAfter, 3, 0);
    grid->addWidget(edtAfter, 3, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    for (QLineEdit *edit : {edtTime, edtBefore, edtDay, edtAfter})
        edit->setReadOnly(true);
    // The three radio buttons share a parent, so checking one unchecks the others.
    rbDay->setChecked(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmEditDateLog::Translate()
{
    setWindowTitle(tr("กำหนดเวลาที่อยู่นอกกะ"));
    lblTime->setText(tr("เวลาที่แก้ไข"));
    rbBefore->setText(tr("วันก่อนหน้า"));
    rbDay->setText(tr("วันปัจจุบัน"));
    rbAfter->setText(tr("วันถัดไป"));
    // The button text is the same in every language and is not passed through tr.
    btnOK->setText(QStringLiteral("OK"));
}

void TfrmEditDateLog::SetDayAndTime(TDateTime day, TDateTime timeOfDay)
{
    // The time of day is dropped, so m_day - 1 and m_day + 1 give the neighbouring dates, as the
    // lines below use them.
    m_day = zu::datePart(day);
    // The time is shown as HH:mm:ss of the work date plus the typed time, so only its time-of-day
    // part appears.
    edtTime->setText(zu::toQDateTime(m_day + timeOfDay).toString(QStringLiteral("HH:mm:ss")));
    const auto dateText = [](TDateTime d) { return zu::toQDateTime(d).toString(QStringLiteral("dd/MM/yyyy")); };
    edtBefore->setText(dateText(m_day - 1));
    edtDay->setText(dateText(m_day));
    edtAfter->setText(dateText(m_day + 1));
    // Each call resets the choice, so a dialog opened again does not keep the previous answer.
    rbDay->setChecked(true);
}

TDateTime TfrmEditDateLog::ChosenDate() const
{
    // When neither outer button is checked, the work date itself is returned.
    return rbBefore->isChecked() ? m_day - 1 : rbAfter->isChecked() ? m_day + 1 : m_day;
}
