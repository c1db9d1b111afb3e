#pragma once
// The base of every report's criteria form: it makes the report's module,
// lets the derived form prepare it from the choices, tells the user when
// the choices are invalid or select nothing, and otherwise produces the
// report (its layout, or in Excel mode its workbook). It carries the time
// display mode (0 decimal hours, 1 hours:minutes) the hub or dock chose.

#include "ui/forms/vlmbasicform.h"

#include <memory>

class TVLMReportDM;

class TVLMReportForm : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TVLMReportForm(QWidget *parent = nullptr);
    ~TVLMReportForm() override;

    // Runs the report; false only when the no-data test or the output failed.
    bool Run();
    // The form's module, made from ReportDMClass on first need.
    TVLMReportDM *GetReportDM();
    // Prepares the module (the form's own when null); false for a module
    // not of ReportDMClass, a prepare step that answers false or raises.
    bool PrepareDM(TVLMReportDM *module = nullptr);

    quint8 GetShowTimeMode() const { return ShowTimeMode; }
    void SetShowTimeMode(quint8 mode) { ShowTimeMode = mode; }
    void SetExcelMode(bool value) { ExcelMode = value; }
    bool GetExcelMode() const { return ExcelMode; }
    bool CanSaveToExcel() const { return IsExcelSupported(); }
    // The stored layout preview of ReportDMClass.
    QString GetPreviewPath() const;

    virtual bool IsExcelSupported() const { return false; }
    virtual const QMetaObject *ReportDMClass() const;

    quint8 ShowTimeMode = 0;
    bool FreeDMAfterRun = true;
    bool ShowTimeModeSelectable = false;
    bool ExcelMode = false;

protected:
    // Produces the report from the prepared module: its layout, or in Excel
    // mode (when the report offers it) the module's workbook.
    virtual bool Output();
    virtual bool Prepare(TVLMReportDM *module);
    virtual bool IsNoData() { return false; }

private:
    std::unique_ptr<TVLMReportDM> m_reportDM;
};
