#pragma once
// The overtime report: the time card days with overtime of the chosen
// employees over a pay period or a range of dates, the overtime accepted,
// not accepted (or undecided), or both.

#include "report/employees/paytypecheck.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TVLMADODataset;
class TfrmEmDock;
class TfrmSchDock;
class TfrmTimeDock;

class TDMEmpOT : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpOT(QObject *parent = nullptr);
    TVLMADODataset *adsEmpOTRP;
    TVLMADODataset *adsDomainLP;
    TVLMADODataset *adsShiftLP;

private:
    TVLMExtraFields m_dayFields;
};

class TfrmEmpOTRP : public TVLMReportForm {
    Q_OBJECT
public:
    explicit TfrmEmpOTRP(QWidget *parent = nullptr);
    const QMetaObject *ReportDMClass() const override { return &TDMEmpOT::staticMetaObject; }

    void SetByPayPeriod(bool byPeriod);
    TfrmEmDock *EmployeeDock() const { return m_empDock; }
    TfrmSchDock *PeriodDock() const { return m_schDock; }
    TfrmTimeDock *DateDock() const { return m_timeDock; }
    QCheckBox *AcceptedCheck() const { return chkOTAccept; }
    QCheckBox *NotAcceptedCheck() const { return chkOTNotAccept; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool Prepare(TVLMReportDM *module) override;
    bool IsNoData() override;

private:
    void ShowCriteriaMode();

    QGroupBox *pnlEmp, *pnlMain, *m_otBox, *m_modeBox;
    QCheckBox *chkOTAccept, *chkOTNotAccept;
    QRadioButton *rdoSch, *rdoDate;
    TfrmEmDock *m_empDock = nullptr;
    TfrmSchDock *m_schDock = nullptr;
    TfrmTimeDock *m_timeDock = nullptr;
    TPayTypeChangeCheck m_typeCheck;
};
