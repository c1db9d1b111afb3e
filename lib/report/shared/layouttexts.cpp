/*
 * Replaces each non-empty text element of a module's active report layout with its translation
 * into the given language, looking it up under the "ReportLayout" context. The array above is
 * never read at run time: QT_TRANSLATE_NOOP only marks its strings so that the translation tools
 * collect them under that context, which is why the array is declared [[maybe_unused]]. The key
 * passed for each element is the text as stored in the layout, placeholders such as ${...}
 * included, encoded as UTF-8.
 */
#include "report/shared/layouttexts.h"

#include "report/vlmreportdm.h"
#include "reportengine/layout/layoutmodel.h"
#include "ui/language/langman.h"

#include <QtCore/QCoreApplication>

namespace {

// The texts of the layouts printed in the program's language, listed so
// that the dictionary keeps their English: each text once, under the first
// layout that prints it. The time card's Thai layouts print only in Thai.
[[maybe_unused]] const char *const kLayoutTexts[] = {
    // the shift timetable (EMPShift.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "กะ : ${SHIFTNAME}"),
    QT_TRANSLATE_NOOP("ReportLayout", "พัก 1"),
    QT_TRANSLATE_NOOP("ReportLayout", "พิมพ์ ${Report.PrintDate} ${Report.PrintTime}"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานตารางเวลาการทำงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "วัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันหยุด"),
    QT_TRANSLATE_NOOP("ReportLayout", "สายได้ ${LateTimeAllow} นาที   ออกก่อนได้ ${EarlyTimeAllow} นาที"),
    QT_TRANSLATE_NOOP("ReportLayout", "หน้าที่ ${Report.Page}"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออก 1"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออก 2"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออก 3"),
    QT_TRANSLATE_NOOP("ReportLayout", "เข้า 1"),
    QT_TRANSLATE_NOOP("ReportLayout", "เข้า 2"),
    QT_TRANSLATE_NOOP("ReportLayout", "เข้า 3"),
    QT_TRANSLATE_NOOP("ReportLayout", "เริ่มวัน"),
    // the employee list (EMPListRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "กะการทำงาน : ${ShiftName}"),
    QT_TRANSLATE_NOOP("ReportLayout", "คน"),
    QT_TRANSLATE_NOOP("ReportLayout", "จำนวนพนักงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ชื่อ - สกุล"),
    QT_TRANSLATE_NOOP("ReportLayout", "ตำแหน่ง"),
    QT_TRANSLATE_NOOP("ReportLayout", "รวมทั้งหมด"),
    QT_TRANSLATE_NOOP("ReportLayout", "รหัส"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานรายชื่อพนักงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันเริ่มงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "เลขบัตรประชาชน"),
    QT_TRANSLATE_NOOP("ReportLayout", "เลขผู้เสียภาษี"),
    // the holiday calendar (CalenderRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "จำนวนวันหยุด : ${AAmtOfHoliday} วัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "จำนวนวันในปฏิทินของปี : ${AAmtOfYear} วัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานวันหยุดประจำปี ${AYearOf}"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันที่"),
    QT_TRANSLATE_NOOP("ReportLayout", "เดือน"),
    // the leave report (EmpLeaveRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "${AShowType}  ${ShowSch}  วันที่จ่าย ${ASchPayDate}"),
    QT_TRANSLATE_NOOP("ReportLayout", "จำนวนวัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ตั้งแต่"),
    QT_TRANSLATE_NOOP("ReportLayout", "ตั้งแต่วันที่ ${ADateSt} ถึงวันที่ ${ADateSp}"),
    QT_TRANSLATE_NOOP("ReportLayout", "ถึง"),
    QT_TRANSLATE_NOOP("ReportLayout", "ประเภทการลา"),
    QT_TRANSLATE_NOOP("ReportLayout", "รวม"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานการลางาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันที่ลา"),
    QT_TRANSLATE_NOOP("ReportLayout", "หมายเหตุ"),
    // the clock-in report (EMPPunchInRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "กะ : ${mShiftName}"),
    QT_TRANSLATE_NOOP("ReportLayout", "ชื่อ - นามสกุล"),
    QT_TRANSLATE_NOOP("ReportLayout", "ช่วงเวลาของวัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันที่ ${ADate}"),
    QT_TRANSLATE_NOOP("ReportLayout", "เวลาเข้างาน"),
    // the first-in / last-out report (EMPInOutTimeRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "ช่วงเวลาที่ตรวจ"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออกงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "เข้างาน"),
    // all punches of a day (EmpListAllInOut.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "ประมวลผลแล้ว"),
    QT_TRANSLATE_NOOP("ReportLayout", "ยกเลิก"),
    QT_TRANSLATE_NOOP("ReportLayout", "สถานะ"),
    QT_TRANSLATE_NOOP("ReportLayout", "เวลา"),
    QT_TRANSLATE_NOOP("ReportLayout", "แหล่งที่มา"),
    // the absences and incomplete punches (EmpIsValidRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "ขาดงาน (วัน)"),
    QT_TRANSLATE_NOOP("ReportLayout", "ตั้งแต่วันที่ ${ARangeText}"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลงเวลาไม่ครบ (วัน)"),
    // the late report (EmpLateRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "${AUnitName}   (L สาย  E ออกก่อน  F สายในช่วง  V ออกก่อนในช่วง)"),
    QT_TRANSLATE_NOOP("ReportLayout", "ครั้ง"),
    QT_TRANSLATE_NOOP("ReportLayout", "ชั่วโมง"),
    QT_TRANSLATE_NOOP("ReportLayout", "รวม (ครั้ง)"),
    QT_TRANSLATE_NOOP("ReportLayout", "สรุปประจำงวด"),
    QT_TRANSLATE_NOOP("ReportLayout", "สาย"),
    QT_TRANSLATE_NOOP("ReportLayout", "สายในช่วง"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออกก่อน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออกในช่วง"),
    // the overtime report (EmpOTRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "ที่อนุมัติ"),
    QT_TRANSLATE_NOOP("ReportLayout", "รวม (ชั่วโมง ทศนิยม)"),
    QT_TRANSLATE_NOOP("ReportLayout", "ล่วงเวลา"),
    QT_TRANSLATE_NOOP("ReportLayout", "อนุมัติ"),
    // the attendance summaries (EmpTimeBillSum.rav)
    QT_TRANSLATE_NOOP("ReportLayout",
                      "${APeriodText}  ตั้งแต่วันที่ ${AStartdate} ถึงวันที่ ${AStopdate}   จำนวนวันตามปฏิทิน ${AWorkingDay} วัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "[ครั้ง]"),
    QT_TRANSLATE_NOOP("ReportLayout", "[ชั่วโมง]"),
    QT_TRANSLATE_NOOP("ReportLayout", "[วัน]"),
    QT_TRANSLATE_NOOP("ReportLayout", "กะ"),
    QT_TRANSLATE_NOOP("ReportLayout", "ขาดงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ทำงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ภายนอก"),
    QT_TRANSLATE_NOOP("ReportLayout", "มาสาย"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลากิจ"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลาป่วย"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลาพักผ่อน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลารวม"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลาอื่นๆ"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันทำงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ไม่ครบ"),
    // the daily summary (EmpDateBillSum.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "ปกติ"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานสรุปรายวัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันที่ ${Adate}"),
    // the summary over pay periods (EmpSumSchedule.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "${AUnitTime}   วันในปฏิทิน ${AWorkingDay} วัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "กะ : ${memShiftName}"),
    QT_TRANSLATE_NOOP("ReportLayout", "ขาด"),
    QT_TRANSLATE_NOOP("ReportLayout", "งวดที่ ${AbeginSch}   ถึง งวดที่ ${AEndSch}   (${ARangeText})"),
    QT_TRANSLATE_NOOP("ReportLayout", "ชม.ทำงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "นอกสถานที่"),
    QT_TRANSLATE_NOOP("ReportLayout", "ปี ${AYearOf}   ประเภทงวด ${ASchType}"),
    QT_TRANSLATE_NOOP("ReportLayout", "พักผ่อน"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานสรุปรายปี"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลาอื่น"),
    QT_TRANSLATE_NOOP("ReportLayout", "สาย ชม."),
    QT_TRANSLATE_NOOP("ReportLayout", "ออก ชม."),
    // the period summary with day codes (SumTimeBillMonthlyRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "${AUnitTime}   วันในปฏิทิน ${AWorkingDay} วัน   (/ วันหยุด  // วันหยุดนักขัตฤกษ์  - ไม่มีข้อมูล)"),
    QT_TRANSLATE_NOOP("ReportLayout",
                      "ปี ${AYearOf}   ประเภทงวด ${ASchType}   งวดที่ ${ASchID}   ${DStart} - ${DStop}   จ่าย ${ASchPayDate}"),
    QT_TRANSLATE_NOOP("ReportLayout", "รหัสวัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานสรุปประจำงวดแบบแจกแจงวันทำงาน"),
    // the yearly summary with day codes (SumTimeBillYearlyRP.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "${memCode}  ${memFName}  ${memLName}   กะ : ${memShiftName}"),
    QT_TRANSLATE_NOOP("ReportLayout", "งวด"),
    QT_TRANSLATE_NOOP("ReportLayout", "ช่วงวันที่"),
    QT_TRANSLATE_NOOP("ReportLayout", "ปี ${AYearOf}   ประเภทงวด ${ASchType}   งวดที่ ${AschBegin} ถึง งวดที่ ${AschEnd}"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานสรุปรายปีแบบแจกแจงวันทำงาน"),
};

} // namespace

void TranslateLayoutTexts(TVLMReportDM &module, int languageId)
{
    kronivo::report::ReportLayout *layout = module.Project().ActiveReport();
    // A module whose project has no active report is left unchanged.
    if (!layout)
        return;
    // Every band is visited and its elements are changed in place through references, so the
    // translated text stays in the layout. A second call would look up the already translated
    // text.
    layout->forEachBand([languageId](kronivo::report::Band &band) {
        for (kronivo::report::Element &element : band.elements) {
            // Only text elements are translated; other kinds of element and empty texts are
            // skipped.
            if (element.kind == kronivo::report::ElementKind::Text && !element.text.isEmpty())
                element.text = TranslateInto(languageId, "ReportLayout", element.text.toUtf8().constData());
        }
    });
}
