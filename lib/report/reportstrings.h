#pragma once
// The texts several report forms show, Thai as written, translated at run
// time by the language manager.

#include <QtCore/QString>

namespace ReportText {

QString CanNotSelectReport();    // the layout has no report of the expected name (and why, when no report folder is found)
QString ReportFolderNotFound();  // where the report folder was looked for; empty when it is found
QString NoData();                // nothing to save or show
QString SelectValidCriteria();   // invalid criteria found by a form's own check
QString EmployeesNotOfPayType(); // the pay-period type changed while employees are chosen
QString ProcessingEmployee();    // before an employee code while rows are filled
QString ExportSaved();           // a grid export was saved
QString ComputeFailed();         // an employee's row could not be computed
QString SummaryFailed();         // before the codes of the summary rows that could not be completed
QString NoDataFound();           // a run found no rows
QString InvalidCriteriaOrPrepareFailed();
QString ReportFailed(); // a run failed while producing its output

} // namespace ReportText
