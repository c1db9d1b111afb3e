#pragma once
// The all-punches report of one day: every punch of the chosen employees
// (raw), or every filled In/Out slot of their time cards, with its kind
// ("เวลาเข้า"/"เวลาออก") and marks.

#include "report/punches/daypunchform.h"
#include "report/reportformfor.h"

class TDMEmpListAllInOut : public DayPunchDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpListAllInOut(QObject *parent = nullptr);
    TVLMMemoryData *memListAllInOut;

protected:
    void FillRows(TVLMADODataset *source, bool rawPunches) override;

private:
    TVLMExtraFields m_ioName;
};

class TfrmEmpListAllInOut : public kronivo::report::ReportFormFor<TDMEmpListAllInOut, DayPunchForm> {
    Q_OBJECT
public:
    explicit TfrmEmpListAllInOut(QWidget *parent = nullptr);

protected:
    bool PrepareModule(TDMEmpListAllInOut *module) override;
    bool IsNoData() override;
};
