#pragma once
// Asks on which day a typed time lies when it falls outside the day's
// window: the day before, the day itself (chosen at opening) or the next.
#include "ui/forms/vlmbasicform.h"

#include "zu/values/zudatetime.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmEditDateLog : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmEditDateLog(QWidget *parent = nullptr);
    // The work date and the typed time of day.
    void SetDayAndTime(TDateTime day, TDateTime timeOfDay);
    // The date of the chosen line.
    TDateTime ChosenDate() const;
    void Translate() override;

    QLabel *lblTime;
    QLineEdit *edtTime;
    QRadioButton *rbBefore;
    QRadioButton *rbDay;
    QRadioButton *rbAfter;
    QLineEdit *edtBefore;
    QLineEdit *edtDay;
    QLineEdit *edtAfter;
    QPushButton *btnOK;

private:
    TDateTime m_day = 0;
};
