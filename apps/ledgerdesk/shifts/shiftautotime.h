#pragma once
// Which ends of a weekday's periods are filled in automatically: one panel
// per period with its In and Out times and the boxes "เข้า" and "ออก".
#include "ui/forms/vlmform.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TEmpShiftDay;
class TShiftPeriod;

class TfrmShiftAutoTimeDetail : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmShiftAutoTimeDetail(int periodNumber, QWidget *parent = nullptr);
    // Shows the period's times and automatic ends.
    void ShowPeriod(const TShiftPeriod &period);
    void ApplyToPeriod(TShiftPeriod &period) const;
    void Translate() override;

    QLabel *lblPeriod;
    QLabel *lblIn;
    QLabel *lblOut;
    QCheckBox *cbIn;
    QCheckBox *cbOut;

private:
    int m_number;
};

class TfrmShiftAutoTime : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmShiftAutoTime(QWidget *parent = nullptr);
    // The day whose periods are shown; OK writes the ticks back into it.
    void SetShiftDay(TEmpShiftDay *day);
    // The AutoFlag text of what is ticked, e.g. "|1I|2O|".
    QString GetAutoFlag() const;
    void Translate() override;
    void actOK();

    QList<TfrmShiftAutoTimeDetail *> Details;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    TEmpShiftDay *m_day = nullptr;
};
