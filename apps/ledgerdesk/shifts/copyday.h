#pragma once
// Asks for the last weekday a copy of the current weekday should reach.
#include "ui/forms/vlmbasicform.h"

class QComboBox;
class QLabel;
class QPushButton;

class TfrmCopyDay : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmCopyDay(QWidget *parent = nullptr);
    // 1 Monday .. 7 Sunday; 0 while none is chosen.
    int ChosenDay() const;
    void SetChosenDay(int weekDay);
    void Translate() override;

    QLabel *lblHeading;
    QComboBox *cbDay;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void UpdateOK();
};
