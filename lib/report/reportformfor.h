#pragma once
// What every report's criteria form repeated: the class of its data module,
// the module given to Prepare as that class, and "no data" when the rows the
// report shows are empty. A report's form derives from
// ReportFormFor<its module, the criteria base it builds on> and prepares
// the module in PrepareModule.

#include "report/datasetrows.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

class TDataSet;

namespace kronivo::report {

template <class Module, class Base = TVLMReportForm>
class ReportFormFor : public Base {
public:
    using Base::Base;
    const QMetaObject *ReportDMClass() const override { return &Module::staticMetaObject; }

protected:
    // Prepares the form's module from the choices; false stops the run.
    virtual bool PrepareModule(Module *module) = 0;
    // The rows the report shows (opened when closed); none or empty is "no
    // data". A form with another test overrides IsNoData instead.
    virtual TDataSet *ReportRows(Module *) { return nullptr; }
    // The form's module (null before it is made).
    Module *ReportModule() { return qobject_cast<Module *>(this->GetReportDM()); }

    bool Prepare(TVLMReportDM *module) override
    {
        auto *own = qobject_cast<Module *>(module);
        return own && PrepareModule(own);
    }
    bool IsNoData() override
    {
        Module *module = ReportModule();
        return !module || !HasRows(ReportRows(module));
    }
};

} // namespace kronivo::report
