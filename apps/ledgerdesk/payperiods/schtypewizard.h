/*
 * Declares the wizard, its pages and the rule editor they use. TfrmSchTypeWizard2 owns the one
 * TVLMScheduleTypeWizard that every page reads and writes through Data(). TfrmDaySpecify edits one
 * TVLMDayDef at a time for the day-rule pages, set up by its three setters before SetDayDef.
 */
#pragma once
// The pay-period type wizard ("สร้างประเภทการจ่าย"): kind of type and of
// day rules, payment dates, period ends, name and a summary; Finish stores
// the new type.
#include "ui/forms/headedwizard.h"

#include "dataset/connection/database.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TVLMDayDef;
class TVLMScheduleTypeWizard;

// One day rule in the wizard: a weekday of a week or a day of the month,
// the month it falls in and, for payment dates, the move off a day off.
class TfrmDaySpecify : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmDaySpecify(QWidget *parent = nullptr);
    void SetPaymentRole(bool payment);
    void SetWeekly(bool weekly);
    void SetDateRule(bool dateRule);
    void SetDayDef(const TVLMDayDef &rule);
    void ApplyToDayDef(TVLMDayDef &rule) const;
    void Translate() override;

    QWidget *pnDay;
    QComboBox *cbDay;
    QComboBox *cbWeek; // 1..4, 6 "สุดท้าย"
    QWidget *pnDate;
    QComboBox *cbDate;
    QRadioButton *rbPrevMonth, *rbCurrMonth, *rbNextMonth;
    QWidget *pnShift;
    QRadioButton *rbShiftBefore, *rbShiftAfter;

private:
    // These match the state the constructor's setters leave. Each setter changes the panels shown
    // as well as its flag.
    bool m_payment = true;
    bool m_weekly = false;
    bool m_dateRule = true;
    QList<QLabel *> m_labels;
};

// Base of the pages, giving them typed access to the shared wizard data.
class SchTypeWizardPage : public HeadedWizardPage {
    Q_OBJECT
public:
    SchTypeWizardPage(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data);
    TVLMScheduleTypeWizard &Data() const;
};

class TfrmSchTypeWizardDetail1 : public SchTypeWizardPage {
    Q_OBJECT
public:
    TfrmSchTypeWizardDetail1(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data);
    bool IsPageValid() const override;
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QButtonGroup *rgType;
    QRadioButton *rbMonth, *rbTwoWeek;
    QButtonGroup *rgKind;
    QRadioButton *rbDate, *rbDay;
    QLabel *lblType, *lblKind;
};

// Edits either the payment-date rules or the period-end rules of up to two periods, as the payment
// flag chooses.
class TfrmSchTypeWizardDetail3 : public SchTypeWizardPage {
    Q_OBJECT
public:
    TfrmSchTypeWizardDetail3(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data, bool payment);
    bool IsPageValid() const override;
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    // frmSecond holds the second period's rule and is shown only for a twice-monthly type.
    TfrmDaySpecify *frmFirst;
    TfrmDaySpecify *frmSecond;

private:
    bool m_payment;
};

class TfrmSchTypeWizardDetail4 : public SchTypeWizardPage {
    Q_OBJECT
public:
    TfrmSchTypeWizardDetail4(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data);
    bool IsPageValid() const override;
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QLabel *lblName, *lblDesc;
    QLineEdit *teScheduleName;
    QLineEdit *teScheduleDesc;
};

class TfrmSchTypeWizardDetail5 : public SchTypeWizardPage {
    Q_OBJECT
public:
    TfrmSchTypeWizardDetail5(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data);
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QPlainTextEdit *mmSummary;
};

// Builds its pages in FormCreate and stores the new type on Finish.
class TfrmSchTypeWizard2 : public CheckedWizard {
    Q_OBJECT
public:
    explicit TfrmSchTypeWizard2(kronivo::Database &db, QWidget *parent = nullptr);
    ~TfrmSchTypeWizard2() override;

    TVLMScheduleTypeWizard &Data() const { return *m_data; }
    // QList::value gives nullptr for an index with no page.
    TVLMWizardSubForm *Page(int index) const { return m_pages.value(index); }
    int StoredTypeId() const;

    void Finish() override;
    void Translate() override;

protected:
    void FormCreate() override;

private:
    kronivo::Database &m_db;
    // Owned here and handed to every page as a raw pointer.
    std::unique_ptr<TVLMScheduleTypeWizard> m_data;
    QList<TVLMWizardSubForm *> m_pages;
};
