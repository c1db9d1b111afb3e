#pragma once
// The pay-period picker: a year, a pay-period type and one pay period of
// that type and year. Callers read the chosen period's key and dates.
// TfrmSchDock is the same picker as report forms dock it.

#include "report/pickers/whereitemform.h"

#include "zu/values/zudatetime.h"

#include <functional>

class QLabel;
class QLineEdit;
class QSpinBox;
class TdmLookupSchedule;
class LookupCombo;

class TfrmWISchedule : public TVLMWHEREItemForm {
    Q_OBJECT
public:
    explicit TfrmWISchedule(QWidget *parent = nullptr);
    ~TfrmWISchedule() override;

    int GetYear() const;
    void SetYear(int year);
    int GetSchTypeID() const; // 0 when no type is chosen
    void SetSchTypeID(int id);
    QString GetSchTypeText() const;
    int GetScheduleID() const; // 0 when no period is chosen
    bool HasSchedule() const { return GetScheduleID() != 0; }
    TDateTime BeginDate() const { return m_beginDate; }
    TDateTime EndDate() const { return m_endDate; }
    // The chosen period's PaymentDate; today when none is chosen or it has none.
    TDateTime GetPaymentDate() const;
    int GetMonthOf() const;    // -1 when none
    int GetScheduleNo() const; // -1 when none
    QString GetMonthName() const;
    QString GetScheduleText() const;
    // The same with the month named in a report's language (30 Thai, 9 English).
    QString GetScheduleText(int languageId) const;
    void SetOnSchTypeChange(std::function<void(TfrmWISchedule &)> handler) { m_onTypeChange = std::move(handler); }
    void ReloadPeriods();

    TdmLookupSchedule &Lookup() const { return *m_lookup; }
    LookupCombo *PeriodCombo() const { return lcbSchPayDate; }
    LookupCombo *TypeCombo() const { return lcbSchType; }
    bool NoScheduleShown() const;

    void Translate() override;

protected:
    void FormCreate() override;
    void BuildWHEREItem(TWHEREItem &item) override;
    // After each reload of the period list (any: it has periods).
    virtual void PeriodsReloaded(bool any) { Q_UNUSED(any); }
    // Whether the period list is read again, back at its first period, each
    // time it drops down (so that periods made meanwhile show); on by default.
    void SetReloadOnDropDown(bool reload) { m_reloadOnDropDown = reload; }
    QLabel *PeriodLabel() const { return lblPeriod; }
    QLineEdit *PeriodNameEdit() const { return txtSchName; }

private:
    void TypeChanged();
    void PeriodChanged();

    QSpinBox *cxSpinYear;
    LookupCombo *lcbSchType;
    LookupCombo *lcbSchPayDate;
    QLineEdit *txtSchName;
    QLabel *lblNoSchedule;
    QLabel *lblYear, *lblType, *lblPeriod;
    TdmLookupSchedule *m_lookup;
    TDateTime m_beginDate = 0;
    TDateTime m_endDate = 0;
    QString m_fieldName;
    std::function<void(TfrmWISchedule &)> m_onTypeChange;
    bool m_reloading = false;
    bool m_reloadOnDropDown = true;
};

class TfrmSchDock : public TfrmWISchedule {
    Q_OBJECT
public:
    using TfrmWISchedule::TfrmWISchedule;
};

// The chosen pay period's dates; false (nothing changed) when none is
// chosen, so a report that needs a period refuses instead of taking today.
bool ChosenPayPeriod(const TfrmWISchedule *picker, TDateTime &begin, TDateTime &end);
