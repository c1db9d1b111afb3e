#pragma once
// Editors of a pay-period type's day rules: one rule (payment date or
// period end), and one period with both its rules side by side.
#include "ui/forms/vlmbasicform.h"

class QComboBox;
class QLabel;
class QSpinBox;
class TVLMDayDef;
class TVLMSchDayDefItem;

class TfrmScheduleDef : public TVLMBasicForm {
    Q_OBJECT
public:
    enum Role { PaymentDate = 0, PeriodEnd = 1 };

    explicit TfrmScheduleDef(QWidget *parent = nullptr);
    void SetRuleRole(int role);
    int RuleRole() const { return m_role; }
    // 1 day of the month, anything else a weekday of a week.
    void SetRuleKind(int kind);
    void SetWeekChoiceVisible(int schType);
    void SetDayDef(TVLMDayDef &rule);
    void ApplyToDayDef(TVLMDayDef &rule) const;
    void SetEditable(bool on);
    void Translate() override;

    QLabel *lbTitle;
    QWidget *pnDate;
    QSpinBox *seDate;
    QWidget *pnDay;
    QComboBox *cbDay;
    QComboBox *seWeek; // 1..4, 6 "สุดท้าย"
    QWidget *pnOffSet;
    QComboBox *cbOffSet;
    QWidget *pnShift;
    QComboBox *cbShift;

private:
    void FillOffsets();

    int m_role = PaymentDate;
    int m_kind = 1;
    QList<QLabel *> m_labels;
};

class TfrmScheduleTypeDefMaster : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmScheduleTypeDefMaster(QWidget *parent = nullptr);
    void SetPeriodTitle(const QString &text);
    void SetDayDefItem(TVLMSchDayDefItem *item);
    void ApplyToItem(TVLMSchDayDefItem &item) const;
    void SetWeekChoiceVisible(int schType);
    void SetRuleKind(int kind);
    void SetEditable(bool on);
    void Translate() override;

    QLabel *lblPeriod;
    TfrmScheduleDef *frmPayment;
    TfrmScheduleDef *frmEnd;

private:
    QString m_periodText;
};
