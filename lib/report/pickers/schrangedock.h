#pragma once
// The pay-period range picker of the summaries over pay periods: a year, a
// pay-period type and a begin and an end period of that type and year. The
// begin period's BeginDate and the end period's EndDate are the range. The
// periods are read again, both boxes at the first, only when the year or the
// type changes.

#include "report/pickers/wischedule.h"

class SchRangeDock : public TfrmSchDock {
    Q_OBJECT
public:
    explicit SchRangeDock(QWidget *parent = nullptr);

    LookupCombo *BeginCombo() const { return PeriodCombo(); }
    LookupCombo *EndCombo() const { return lcbEndSchDate; }
    // The period numbers as the combos show them; 0 when empty.
    int GetBeginNo() const;
    int GetEndNo() const;
    // What the boxes beside the combos show: month name and payment date.
    QString GetBeginText() const;
    QString GetEndText() const;
    // The range: the begin period's first and the end period's last day.
    TDateTime RangeBegin() const { return BeginDate(); }
    TDateTime RangeEnd() const { return m_rangeEnd; }

    void Translate() override;

protected:
    void FormCreate() override;
    void PeriodsReloaded(bool any) override;

private:
    void EndChanged();

    LookupCombo *lcbEndSchDate;
    QLineEdit *txtEndSchName;
    QLabel *lblEnd;
    TDateTime m_rangeEnd = 0;
};
