#pragma once
// The holiday calendar report: the holidays of one year, with the number
// of calendar days entered for the year and of its holidays.

#include "report/reportformfor.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

#include "zu/values/zudatetime.h"

class QGroupBox;
class QLabel;
class QSpinBox;
class TVLMADODataset;

class TDMCalendarRP : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMCalendarRP(QObject *parent = nullptr);
    TVLMADODataset *adsCalendarRP; // the holidays of the year
    TVLMADODataset *adsCount;      // every calendar row of the year

private:
    TVLMExtraFields m_names;
};

class TfrmCalendarRP : public kronivo::report::ReportFormFor<TDMCalendarRP, TVLMReportForm> {
    Q_OBJECT
public:
    explicit TfrmCalendarRP(QWidget *parent = nullptr);

    void SetYear(int year);
    int Year() const;
    // 1 January 00:00 and 31 December 23:59:59.999 of the chosen year.
    TDateTime BeginDate() const { return m_begin; }
    TDateTime EndDate() const { return m_end; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMCalendarRP *module) override;
    TDataSet *ReportRows(TDMCalendarRP *module) override;

private:
    void YearChanged();

    QGroupBox *m_box;
    QLabel *m_label;
    QSpinBox *cxSpinYear;
    TDateTime m_begin = 0;
    TDateTime m_end = 0;
};
