/*
 * Keeps the table of the eighteen reports and a registry of the functions that make each report's
 * criteria form, both keyed by the report number. Catalogue lookups are by position, so each
 * entry's number must equal its place in kCatalogue, which holds for 0 to 17 as written. Names are
 * only marked for translation in the table and are translated when asked for, so a language switch
 * shows up on the next call. RegisterStandardReports must run before ReportFormFactory can return
 * anything; a number with nothing registered yields an empty function, which callers treat as a
 * report that cannot be run.
 */
#include "report/hub/reportcatalogue.h"

#include "report/absence/empisvalidrp.h"
#include "report/daily/empdailyreport.h"
#include "report/lateot/emplaterp.h"
#include "report/lateot/empotrp.h"
#include "report/masterdata/calendarrp.h"
#include "report/masterdata/empleaverp.h"
#include "report/masterdata/emplistrp.h"
#include "report/masterdata/empshiftreport.h"
#include "report/punches/listallinout.h"
#include "report/punches/punchinrp.h"
#include "report/summary/sumdatebillrp.h"
#include "report/summary/sumschedulerp.h"
#include "report/summary/sumtimebillmonthlyrp.h"
#include "report/summary/sumtimebillrp.h"
#include "report/summary/sumtimebillyearlyrp.h"
#include "report/timecard/reportemptimebilldock.h"
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

// Row order is the lookup key: inserting or moving a row shifts every later report's number in
// FindCatalogueEntry. Reports 13 and 14 share one module class and one layout, and report 17 has
// no layout file or report name.
const std::vector<ReportCatalogueEntry> kCatalogue = {
    {0, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานตารางเวลาการทำงาน"), "TfrmEmpShiftReport", "TDMEmpShiftReport",
     "EMPShift.rav", "rptEmpShift", "", 0},
    {1, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานเวลาเข้างานของพนักงาน"), "TfrmEmpPunchInRP", "TDMEmpPunchInRP",
     "EMPPunchInRP.rav", "rptEmpPunchInRP", "", 2},
    {2, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานเวลาเข้าออกพนักงานประจำงวด"), "TfrmRePortEmpTimeBillDock",
     "TDMEmpTimeBillRP", "EmpTimebillReport.rav", "rptEmpTimeBillReport", "xlsTimebill.xlsx", 4},
    {3, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานรายชื่อพนักงาน"), "TfrmEmpListRP", "TDMEmpListRP", "EMPListRP.rav",
     "rptEmpListRP", "", 0},
    {4, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานการขาดงาน และการลงเวลาไม่ครบ"), "TfrmEmpIsValidRP", "TDMEmpIsValidRP",
     "EmpIsValidRP.rav", "rptEmpIsValid", "", 3},
    {5, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานการมาสาย"), "TfrmEmpLateRP", "TDMEmpLateRP", "EmpLateRP.rav",
     "rptEmpLateRP", "xlsEmpLate.xlsx", 3},
    {6, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานสรุปรายปี"), "TfrmSumScheduleRP", "TDMSumScheduleRP",
     "EmpSumSchedule.rav", "rptEmpTimeBillSum", "xlsSumYearlyReport.xlsx", 1},
    {7, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานสรุปรายปีแบบแจกแจงวันทำงาน"), "TfrmSumTimeBillYearlyRP",
     "TDMSumTimeBillYearlyRP", "SumTimeBillYearlyRP.rav", "rptSumTimeBillYearly", "", 1},
    {8, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานสรุปประจำงวดแบบแจกแจงวันทำงาน"), "TfrmSumTimeBillMonthlyRP",
     "TDMSumTimeBillMonthlyRP", "SumTimeBillMonthlyRP.rav", "rptSumTimeBillMonthly", "xlsTimebillMonthly.xlsx", 1},
    {9, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานเวลาเข้าออกประจำวันของพนักงาน"), "TfrmEmpInOutRP", "TDMEmpInOutRP",
     "EMPInOutTimeRP.rav", "rptEmpInOutTimeRP", "xlsEmpInOut.xlsx", 2},
    {10, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานเวลาเข้าออกประจำวันทั้งหมดของพนักงาน"), "TfrmEmpListAllInOut",
     "TDMEmpListAllInOut", "EmpListAllInOut.rav", "rptEmpListAllInOut", "", 2},
    {11, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานการทำงานล่วงเวลา"), "TfrmEmpOTRP", "TDMEmpOT", "EmpOTRP.rav",
     "rptEmpOTRP", "", 4},
    {12, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานวันหยุดประจำปี"), "TfrmCalendarRP", "TDMCalendarRP", "CalenderRP.rav",
     "rptCalenderRP", "", 0},
    {13, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานการมาปฏิบัติงาน สรุปประจำงวด"), "TfrmSumTimeBillRP", "TDMSumTimeBillRP",
     "EmpTimeBillSum.rav", "rptEmpTimeBillSum", "xlsSumTimebill.xlsx", 1},
    {14, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานการมาปฏิบัติงาน สรุปประจำช่วงวันที่"), "TfrmBetweenDateTimebill",
     "TDMSumTimeBillRP", "EmpTimeBillSum.rav", "rptEmpTimeBillSum", "", 1},
    {15, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานการลางาน"), "TfrmEmpLeaveRP", "TDMEmpLeaveRP", "EmpLeaveRP.rav",
     "rptEmpLeaveRP", "", 3},
    {16, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานสรุปรายวัน"), "TfrmSumDateBillRP", "TDMSumdateBillRP",
     "EmpDateBillSum.rav", "rptEmpDateBillSum", "xlsSumDateBill.xlsx", 1},
    {17, QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานประจำวัน"), "TfrmEmpDailyReport", "TDMEmpDailyReport", "", "", "",
     2},
};

// A function-local static is built on first use, so a registration from any translation unit finds
// the hash ready, whatever order the static objects start in.
QHash<int, ReportFormCreator> &factories()
{
    static QHash<int, ReportFormCreator> registered;
    return registered;
}

} // namespace

const std::vector<ReportCatalogueEntry> &ReportCatalogue()
{
    return kCatalogue;
}

const ReportCatalogueEntry *FindCatalogueEntry(int no)
{
    // Indexes by position, so it relies on entry no matching its place; negative or too-large
    // numbers give null rather than reading past the table.
    return no >= 0 && size_t(no) < kCatalogue.size() ? &kCatalogue[size_t(no)] : nullptr;
}

QString ReportCatalogueName(int no)
{
    const ReportCatalogueEntry *entry = FindCatalogueEntry(no);
    // The context string must be the same one given to QT_TRANSLATE_NOOP in the table, or the
    // lookup misses and the Thai source text comes back.
    return entry ? QCoreApplication::translate("UVLMReportResourceString", entry->name) : QString();
}

QString ReportCategoryName(int category)
{
    static const char *const names[] = {QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานข้อมูลทั่วไป"),
                                        QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานสรุป"),
                                        QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานประจำวัน"),
                                        QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงาน สาย ลา ขาด"),
                                        QT_TRANSLATE_NOOP("UVLMReportResourceString", "รายงานประจำงวด")};
    // Only 0 to 4 have names; any other category, including a negative one, gives an empty string.
    return category >= 0 && category < 5 ? QCoreApplication::translate("UVLMReportResourceString", names[category]) : QString();
}

void RegisterReportForm(int no, ReportFormCreator factory)
{
    // QHash::insert replaces an existing factory under the same number, so the last registration
    // for a report wins.
    factories().insert(no, std::move(factory));
}

ReportFormCreator ReportFormFactory(int no)
{
    // value() returns a default-constructed, empty std::function when nothing is registered under
    // the number.
    return factories().value(no);
}

void RegisterStandardReports()
{
    // Each number here must match the catalogue row whose formClass names the same form, because
    // the hub and the dock find the form through this number alone.
    RegisterReportForm(0, [] { return kronivo::makeForm<TfrmEmpShiftReport>(); });
    RegisterReportForm(1, [] { return kronivo::makeForm<TfrmEmpPunchInRP>(); });
    RegisterReportForm(2, [] { return kronivo::makeForm<TfrmRePortEmpTimeBillDock>(); });
    RegisterReportForm(3, [] { return kronivo::makeForm<TfrmEmpListRP>(); });
    RegisterReportForm(4, [] { return kronivo::makeForm<TfrmEmpIsValidRP>(); });
    RegisterReportForm(5, [] { return kronivo::makeForm<TfrmEmpLateRP>(); });
    RegisterReportForm(6, [] { return kronivo::makeForm<TfrmSumScheduleRP>(); });
    RegisterReportForm(7, [] { return kronivo::makeForm<TfrmSumTimeBillYearlyRP>(); });
    RegisterReportForm(8, [] { return kronivo::makeForm<TfrmSumTimeBillMonthlyRP>(); });
    RegisterReportForm(9, [] { return kronivo::makeForm<TfrmEmpInOutRP>(); });
    RegisterReportForm(10, [] { return kronivo::makeForm<TfrmEmpListAllInOut>(); });
    RegisterReportForm(11, [] { return kronivo::makeForm<TfrmEmpOTRP>(); });
    RegisterReportForm(12, [] { return kronivo::makeForm<TfrmCalendarRP>(); });
    RegisterReportForm(13, [] { return kronivo::makeForm<TfrmSumTimeBillRP>(); });
    RegisterReportForm(14, [] { return kronivo::makeForm<TfrmBetweenDateTimebill>(); });
    RegisterReportForm(15, [] { return kronivo::makeForm<TfrmEmpLeaveRP>(); });
    RegisterReportForm(16, [] { return kronivo::makeForm<TfrmSumDateBillRP>(); });
    RegisterReportForm(17, [] { return kronivo::makeForm<TfrmEmpDailyReport>(); });
}
