#include "report/reportstrings.h"

#include <QtCore/QCoreApplication>

namespace ReportText {

namespace {
QString text(const char *source)
{
    return QCoreApplication::translate("UVLMReportResourceString", source);
}
} // namespace

QString CanNotSelectReport()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "can not select report"));
}
QString NoData()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ไม่มีข้อมูล"));
}
QString SelectValidCriteria()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "กรุณาเลือกเงื่อนไขให้ถูกต้อง"));
}
QString EmployeesNotOfPayType()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "พนักงานที่เลือกไว้ไม่สัมพันธ์กับงวดการจ่าย  ต้องการประมวลผลต่อหรือไม่ ?"));
}
QString ProcessingEmployee()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "กำลังดำเนินการของพนักงานรหัส"));
}
QString ExportSaved()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "บันทึกข้อมูลเรียบร้อยแล้ว"));
}
QString ComputeFailed()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "มีข้อผิดพลาด"));
}
QString SummaryFailed()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "มีข้อผิดพลาด ในการทำรายงานสรุปข้อมูล "));
}

QString NoDataFound()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ไม่พบข้อมูลตามที่เลือก"));
}
QString InvalidCriteriaOrPrepareFailed()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "เงื่อนไขที่เลือกไม่ถูกต้อง หรือการเตรียมรายงานไม่สำเร็จ"));
}
QString ReportFailed()
{
    return text(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ไม่สามารถแสดงรายงานได้"));
}

} // namespace ReportText
