#pragma once
// The criteria form of the period time card report: employees (a code
// list, a department or a shift), a pay period or a range of dates, Thai
// or English, the condition dialog that narrows the days printed, the
// summaries to show, a new page per employee, and three or six In/Out
// pairs (portrait or landscape layout).

#include "report/employees/emprangeform.h"
#include "report/reportformfor.h"
#include "report/timecard/emptimebillrp.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TDMExcelConnect;
class TfrmTimebillCondition;

class TfrmRePortEmpTimeBillDock
    : public kronivo::report::ReportFormFor<TDMEmpTimeBillRP, kronivo::report::EmployeeRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmRePortEmpTimeBillDock(QWidget *parent = nullptr);
    ~TfrmRePortEmpTimeBillDock() override;

    bool IsExcelSupported() const override { return true; }

    // The report's layout file for the chosen language and page.
    QString ProjectFileName() const;
    void SetLanguage(quint8 language);
    quint8 Language() const;
    void UseCondition();

    TfrmTimebillCondition *ConditionDialog() const { return m_condition; }
    // The workbook connection the form keeps while it lives.
    TDMExcelConnect *ExcelConnect() const { return m_excelConnect.get(); }
    QCheckBox *ConditionCheck() const { return chkCondition; }
    QCheckBox *EmployeeSummaryCheck() const { return chkIsShowAttnSum; }
    QCheckBox *DaySummaryCheck() const { return chkShowSumDateDetail; }
    QCheckBox *NewPageCheck() const { return chkIsNewPage; }
    QCheckBox *LandscapeCheck() const { return chkLandScapeRP; }

    void Translate() override;

protected:
    void FormCreate() override;
    void ShowCriteriaMode() override;
    bool PrepareModule(TDMEmpTimeBillRP *module) override;
    TDataSet *ReportRows(TDMEmpTimeBillRP *module) override;

private:
    bool PrepareQueries(TDMEmpTimeBillRP &module);
    void FilterEmployees(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last);
    void SetReportParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last);
    void SetExcelParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last);

    QGroupBox *m_languageBox, *m_conditionBox, *m_summaryBox;
    QLabel *m_languageLabel;
    QComboBox *lcbSWlanguage;
    QCheckBox *chkCondition;
    QPushButton *btnUseCondition;
    QCheckBox *chkIsShowAttnSum, *chkShowSumDateDetail, *chkIsNewPage, *chkLandScapeRP;
    TfrmTimebillCondition *m_condition = nullptr;
    std::unique_ptr<TDMExcelConnect> m_excelConnect;
};
