/*
 * Runs a report from its criteria form. GetReportDM makes the module once, through Qt's
 * meta-object system from ReportDMClass, and runs afterCreate on it. Run has the derived form
 * prepare the module, tells the user when preparing fails or there is no data, and otherwise calls
 * Output. Output fills the module's workbook in Excel mode or executes the layout. The form owns
 * the module and, with FreeDMAfterRun set, drops it after each run, so the next run starts from a
 * new one.
 */
#include "report/vlmreportform.h"

#include "report/reportstrings.h"
#include "report/vlmreportdm.h"
#include "report/vlmxlsreport.h"
#include "ui/prompts/promptservice.h"

#include <exception>

TVLMReportForm::TVLMReportForm(QWidget *parent)
    : TVLMBasicForm(parent)
{}

TVLMReportForm::~TVLMReportForm() = default;

const QMetaObject *TVLMReportForm::ReportDMClass() const
{
    return &TVLMReportDM::staticMetaObject;
}

TVLMReportDM *TVLMReportForm::GetReportDM()
{
    if (!m_reportDM) {
        // newInstance answers null when the class has no Q_INVOKABLE constructor taking a QObject
        // pointer; a made object that is no TVLMReportDM is deleted below rather than kept.
        QObject *made = ReportDMClass()->newInstance(Q_ARG(QObject *, nullptr));
        m_reportDM.reset(qobject_cast<TVLMReportDM *>(made));
        if (!m_reportDM) {
            delete made;
            return nullptr;
        }
        m_reportDM->afterCreate();
    }
    return m_reportDM.get();
}

bool TVLMReportForm::PrepareDM(TVLMReportDM *module)
{
    if (!module)
        module = GetReportDM();
    // Only modules of ReportDMClass, or of a class derived from it, reach Prepare.
    if (!module || !module->metaObject()->inherits(ReportDMClass()))
        return false;
    try {
        return Prepare(module);
    } catch (const std::exception &fault) {
        qWarning("Preparing the report failed: %s", fault.what());
        return false;
    }
}

bool TVLMReportForm::Prepare(TVLMReportDM *)
{
    return true;
}

bool TVLMReportForm::Output()
{
    TVLMReportDM *module = GetReportDM();
    if (!module)
        return false;
    // In Excel mode a report that offers it fills its module's workbook.
    if (ExcelMode && IsExcelSupported())
        if (auto *workbook = module->findChild<XlsReport *>())
            return workbook->Report();
    return module->Execute(true);
}

QString TVLMReportForm::GetPreviewPath() const
{
    return TVLMReportDM::GetStoredPreviewPath(*ReportDMClass());
}

bool TVLMReportForm::Run()
{
    // Invalid criteria and an empty result are told to the user but leave the result true; only
    // Output or an exception makes it false.
    bool result = true;
    try {
        if (!PrepareDM(GetReportDM()))
            kronivo::showWarning(ReportText::InvalidCriteriaOrPrepareFailed());
        else if (IsNoData())
            kronivo::showInformation(ReportText::NoDataFound());
        else
            result = Output();
    } catch (const std::exception &fault) {
        // A failing run is said, not swallowed.
        kronivo::showError(ReportText::ReportFailed() + QStringLiteral("\n") + QString::fromUtf8(fault.what()));
        result = false;
    }
    if (FreeDMAfterRun)
        m_reportDM.reset();
    return result;
}
