/*
 * Declares the shift wizard's pages as subclasses of ShiftWizardPage, which holds the
 * TShiftDayData pointer each page is built with and hands it out through Data(). Each page keeps
 * its widgets as public members and overrides EnterPage, LeavePage and Translate. The name,
 * start-time, period-count and overtime pages also override IsPageValid. The period-count page
 * accepts a custom count only from 3 to 6, which matches the six slots that the custom-period and
 * break pages hold.
 */
#pragma once
// The eight pages of the shift wizard, in order: name, days off, day start
// and allowances, number of periods, custom periods, breaks, overtime and
// the summary. Each shows the shared TShiftDayData on entry and stores
// what the user chose on leaving.
#include "ui/forms/headedwizard.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QWidget;
class TShiftDayData;
class TVLMTriggerFrame;
namespace kronivo {
class TimeBox;
}

// A page over the wizard's shift data.
class ShiftWizardPage : public HeadedWizardPage {
    Q_OBJECT
public:
    // Data() returns a reference to what this pointer names, so the pointer must not be null and
    // must outlive the page.
    ShiftWizardPage(TfrmWizardTemplate *wizard, TShiftDayData *data);
    TShiftDayData &Data() const;
};

class TfrmEmpShiftWizardDetail1 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail1(TfrmWizardTemplate *wizard, TShiftDayData *data);
    bool IsPageValid() const override;
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QLabel *lblShiftName;
    QLineEdit *teShiftName;
};

class TfrmEmpShiftWizardDetail2 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail2(TfrmWizardTemplate *wizard, TShiftDayData *data);
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QButtonGroup *rgDayOff; // 1 Saturday and Sunday, 2 Sunday, 3 chosen
    QRadioButton *rbWeekend;
    QRadioButton *rbSunday;
    QRadioButton *rbCustom;
    QListWidget *lbDayList;
};

class TfrmEmpShiftWizardDetail3 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail3(TfrmWizardTemplate *wizard, TShiftDayData *data);
    bool IsPageValid() const override;
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QLabel *lblStartTime;
    kronivo::TimeBox *teStartTime;
    QLabel *lblOffset;
    // These ids are the DateOffSet values that TShiftDayData's summary words as today and
    // yesterday and turns into each weekday row's reference date.
    QButtonGroup *rgOffset; // 0 today, -1 the day before
    QRadioButton *rbToday;
    QRadioButton *rbYesterday;
    QLabel *lblLate;
    QLabel *lblEarly;
    QLabel *lblIgnoreTime;
    QSpinBox *seLate;
    QSpinBox *seEarly;
    QSpinBox *seIgnoreTime;
};

class TfrmEmpShiftWizardDetail4 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail4(TfrmWizardTemplate *wizard, TShiftDayData *data);
    bool IsPageValid() const override;
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;
    // 1, 2 or 3 ("กำหนดเอง").
    int Choice() const;
    // The custom count lies within 3 to 6; otherwise says so and answers false.
    bool CheckCustomPeriod() const;

    QButtonGroup *rgPeriods;
    QRadioButton *rbOne;
    QRadioButton *rbTwo;
    QRadioButton *rbCustom;
    TVLMTriggerFrame *tfOne;
    TVLMTriggerFrame *tfTwo;
    TVLMTriggerFrame *tfCustom;
    kronivo::TimeBox *teOneIn, *teOneOut;
    QCheckBox *cbOneIn, *cbOneOut;
    kronivo::TimeBox *teTwoIn1, *teTwoOut1, *teTwoIn2, *teTwoOut2;
    QCheckBox *cbTwoIn1, *cbTwoOut1, *cbTwoIn2, *cbTwoOut2;
    // Used only with rbCustom; CheckCustomPeriod holds its value to 3 through 6.
    QSpinBox *seCustomPeriod;

private:
    QList<QLabel *> m_labels;
};

class TfrmEmpShiftWizardDetail5 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail5(TfrmWizardTemplate *wizard, TShiftDayData *data);
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    // One slot per period a custom count can reach, index i being period i + 1.
    std::array<QLabel *, 6> lblPeriod;
    std::array<kronivo::TimeBox *, 6> teIn, teOut;
    std::array<QCheckBox *, 6> cbIn, cbOut;
};

class TfrmEmpShiftWizardDetail6 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail6(TfrmWizardTemplate *wizard, TShiftDayData *data);
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    // Index i is period i + 1; a break's minutes become that period's BreakMinCount, and a count
    // of zero leaves the period without a break in the summary and the saved row.
    std::array<QCheckBox *, 6> cbBreak;
    std::array<kronivo::TimeBox *, 6> teBreak;
    std::array<QSpinBox *, 6> seBreakMin;
    std::array<QLabel *, 6> lblMinutes;
};

class TfrmEmpShiftWizardDetail7 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail7(TfrmWizardTemplate *wizard, TShiftDayData *data);
    bool IsPageValid() const override;
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QButtonGroup *rgOT; // 1 no overtime, 2 overtime
    QRadioButton *rbNoOT;
    QRadioButton *rbOT;
    QWidget *pnOT;
    QLabel *lblStartOT, *lblStopOT, *lblExampleStart, *lblExampleStop, *lblCalcMode;
    // The summary starts overtime this many minutes after the last used period's Out time.
    QSpinBox *seStartOTMin;
    // This counts minutes from the overtime start, not from the Out time: an Out of 17:00, a start
    // of 30 and a stop of 120 give 17:30 to 19:30.
    QSpinBox *seStopOTMin;
    QComboBox *cbCalByTotal;
};

class TfrmEmpShiftWizardDetail8 : public ShiftWizardPage {
    Q_OBJECT
public:
    TfrmEmpShiftWizardDetail8(TfrmWizardTemplate *wizard, TShiftDayData *data);
    void EnterPage() override;
    void LeavePage() override;
    void Translate() override;

    QPlainTextEdit *mmSummary;
};
