#pragma once
// The criteria form of the period time card report: employees (a code
// list, a department or a shift), a pay period or a range of dates, Thai
// or English, the condition dialog that narrows the days printed, the
// summaries to show, a new page per employee, and three or six In/Out
// pairs (portrait or landscape layout).

#include "report/employees/paytypecheck.h"
#include "report/timecard/emptimebillrp.h"
#include "report/vlmreportform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TfrmEmDock;
class TfrmSchDock;
class TfrmTimeDock;
class TfrmTimebillCondition;
class TfrmWISchedule;

class TfrmRePortEmpTimeBillDock : public TVLMReportForm {
    Q_OBJECT
public:
    explicit TfrmRePortEmpTimeBillDock(QWidget *parent = nullptr);
    ~TfrmRePortEmpTimeBillDock() override;

    bool IsExcelSupported() const override { return true; }
    const QMetaObject *ReportDMClass() const override { return &TDMEmpTimeBillRP::staticMetaObject; }

    // The report's layout file for the chosen language and page.
    QString ProjectFileName() const;
    // By pay period (true) or by a range of dates.
    void SetByPayPeriod(bool byPeriod);
    bool ByPayPeriod() const;
    void SetLanguage(quint8 language);
    quint8 Language() const;
    void UseCondition();

    TfrmEmDock *EmployeeDock() const { return m_empDock; }
    TfrmSchDock *PeriodDock() const { return m_schDock; }
    TfrmTimeDock *DateDock() const { return m_timeDock; }
    TfrmTimebillCondition *ConditionDialog() const { return m_condition; }
    QCheckBox *ConditionCheck() const { return chkCondition; }
    QCheckBox *EmployeeSummaryCheck() const { return chkIsShowAttnSum; }
    QCheckBox *DaySummaryCheck() const { return chkShowSumDateDetail; }
    QCheckBox *NewPageCheck() const { return chkIsNewPage; }
    QCheckBox *LandscapeCheck() const { return chkLandScapeRP; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool Prepare(TVLMReportDM *module) override;
    bool IsNoData() override;
    bool Output() override;

private:
    void InitCriteria();
    void ShowCriteriaMode();
    bool PrepareQueries(TDMEmpTimeBillRP &module);
    void FilterEmployees(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last);
    void SetReportParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last);
    void SetExcelParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last);

    QGroupBox *pnlEmp, *m_modeBox, *pnlMain, *m_languageBox, *m_conditionBox, *m_summaryBox;
    QRadioButton *rdoSch, *rdoDate;
    QLabel *m_languageLabel;
    QComboBox *lcbSWlanguage;
    QCheckBox *chkCondition;
    QPushButton *btnUseCondition;
    QCheckBox *chkIsShowAttnSum, *chkShowSumDateDetail, *chkIsNewPage, *chkLandScapeRP;
    TfrmEmDock *m_empDock = nullptr;
    TfrmSchDock *m_schDock = nullptr;
    TfrmTimeDock *m_timeDock = nullptr;
    TfrmTimebillCondition *m_condition = nullptr;

    TPayTypeChangeCheck m_typeCheck;
};
