#pragma once
// The question before an employee is deleted, with what goes with them.
#include "ui/forms/vlmbasicform.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmEmpEnrollDeleteConfirm : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmEmpEnrollDeleteConfirm(QWidget *parent = nullptr);
    void Translate() override;
    bool DeleteTimeLog() const;
    bool DeleteTimeCards() const;
    QCheckBox *TimeLogBox() const { return m_timeLog; }
    QCheckBox *TimeCardBox() const { return m_timeCards; }

private:
    QLabel *m_question;
    QCheckBox *m_timeLog;
    QCheckBox *m_timeCards;
    QPushButton *m_yes;
    QPushButton *m_no;
};
