/*
 * Declares the shift timetable report's data module and form. In the module, the master shift
 * query drives the weekday detail query. The form exposes its two checkboxes and shift combo
 * through accessors.
 */
#pragma once
// The shift timetable report: every shift, or one, each with its seven
// weekday rows.

#include "report/reportformfor.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

class QCheckBox;
class QGroupBox;
class TVLMADODataset;
class LookupCombo;

class TDMEmpShiftReport : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpShiftReport(QObject *parent = nullptr);
    // The destructor detaches the shift query's afterScroll handler, which refers to this module.
    ~TDMEmpShiftReport() override;

    TVLMADODataset *idsEmpShift;
    TVLMADODataset *idsEmpShiftDetail; // the weekday rows of the current shift

private:
    // The calculated day-name field the detail query points at. It must stay alive as long as that
    // query uses it.
    TVLMExtraFields m_detailFields;
};

class TfrmEmpShiftReport : public kronivo::report::ReportFormFor<TDMEmpShiftReport, TVLMReportForm> {
    Q_OBJECT
public:
    explicit TfrmEmpShiftReport(QWidget *parent = nullptr);

    QCheckBox *OneShiftCheck() const { return chkOneType; }
    QCheckBox *AllShiftsCheck() const { return chkAllType; }
    LookupCombo *ShiftCombo() const { return lcbEmpShift; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMEmpShiftReport *module) override;
    TDataSet *ReportRows(TDMEmpShiftReport *module) override;

private:
    void Clicked(QCheckBox *clicked, QCheckBox *other);

    QGroupBox *m_box;
    QCheckBox *chkOneType, *chkAllType;
    LookupCombo *lcbEmpShift;
};
