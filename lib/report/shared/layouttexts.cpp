#include "report/shared/layouttexts.h"

#include "report/vlmreportdm.h"
#include "reportengine/layout/layoutmodel.h"

#include <QtCore/QCoreApplication>

namespace {

// The texts of the layouts printed in the program's language, listed so
// that the dictionary keeps their English.
[[maybe_unused]] const char *const kLayoutTexts[] = {
    // the attendance summaries (EmpTimeBillSum.rav)
    QT_TRANSLATE_NOOP("ReportLayout",
                      "${APeriodText}  ตั้งแต่วันที่ ${AStartdate} ถึงวันที่ ${AStopdate}   จำนวนวันตามปฏิทิน ${AWorkingDay} วัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "[ครั้ง]"),
    QT_TRANSLATE_NOOP("ReportLayout", "[ชั่วโมง]"),
    QT_TRANSLATE_NOOP("ReportLayout", "[วัน]"),
    QT_TRANSLATE_NOOP("ReportLayout", "กะ"),
    QT_TRANSLATE_NOOP("ReportLayout", "ขาดงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ชื่อ - นามสกุล"),
    QT_TRANSLATE_NOOP("ReportLayout", "ทำงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "พิมพ์ ${Report.PrintDate} ${Report.PrintTime}"),
    QT_TRANSLATE_NOOP("ReportLayout", "ภายนอก"),
    QT_TRANSLATE_NOOP("ReportLayout", "มาสาย"),
    QT_TRANSLATE_NOOP("ReportLayout", "รหัส"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลากิจ"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลาป่วย"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลาพักผ่อน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลารวม"),
    QT_TRANSLATE_NOOP("ReportLayout", "ลาอื่นๆ"),
    QT_TRANSLATE_NOOP("ReportLayout", "ล่วงเวลา"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันทำงาน"),
    QT_TRANSLATE_NOOP("ReportLayout", "หน้าที่ ${Report.Page}"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออกก่อน"),
    QT_TRANSLATE_NOOP("ReportLayout", "ไม่ครบ"),
    // the daily summary (EmpDateBillSum.rav)
    QT_TRANSLATE_NOOP("ReportLayout", "ปกติ"),
    QT_TRANSLATE_NOOP("ReportLayout", "รายงานสรุปรายวัน"),
    QT_TRANSLATE_NOOP("ReportLayout", "วันที่ ${Adate}"),
    QT_TRANSLATE_NOOP("ReportLayout", "สถานะ"),
    QT_TRANSLATE_NOOP("ReportLayout", "เข้า 1"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออก 1"),
    QT_TRANSLATE_NOOP("ReportLayout", "เข้า 2"),
    QT_TRANSLATE_NOOP("ReportLayout", "ออก 2"),
};

} // namespace

void TranslateLayoutTexts(TVLMReportDM &module)
{
    kronivo::report::ReportLayout *layout = module.Project().ActiveReport();
    if (!layout)
        return;
    layout->forEachBand([](kronivo::report::Band &band) {
        for (kronivo::report::Element &element : band.elements) {
            if (element.kind == kronivo::report::ElementKind::Text && !element.text.isEmpty())
                element.text = QCoreApplication::translate("ReportLayout", element.text.toUtf8().constData());
        }
    });
}
