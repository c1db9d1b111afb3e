/*
 * Supplies the report forms' message texts. Each source is marked with QT_TRANSLATE_NOOP in the
 * "UVLMReportResourceString" context and translated by resourceText on every call, so a call gets
 * the language installed at that moment. CanNotSelectReport and ReportFolderNotFound also read the
 * local config, to tell whether the report folder exists.
 */
#include "report/reportstrings.h"

#include "framework/config/localconfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

namespace ReportText {

namespace {
QString resourceText(const char *source)
{
    return QCoreApplication::translate("UVLMReportResourceString", source);
}
} // namespace

QString CanNotSelectReport()
{
    const QString message = resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "can not select report"));
    const QString folder = ReportFolderNotFound();
    // The folder message is added on its own line only when the folder is missing.
    return folder.isEmpty() ? message : message + u'\n' + folder;
}
QString ReportFolderNotFound()
{
    const TVLMLocalConfig &config = GetVLMLocalConfig();
    // Empty whenever the configured report path is an existing directory.
    if (QFileInfo(config.GetReportPath()).isDir())
        return {};
    // Otherwise the message, each candidate path on its own line, and a line filled in with the
    // config file's name.
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ไม่พบโฟลเดอร์รายงาน (Report) ที่:")) + u'\n'
           + config.ReportPathCandidates().join(u'\n') + u'\n'
           + resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ระบุโฟลเดอร์ได้ที่ ReportPath ใน %1")).arg(config.FileName());
}
QString NoData()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ไม่มีข้อมูล"));
}
QString SelectValidCriteria()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "กรุณาเลือกเงื่อนไขให้ถูกต้อง"));
}
QString EmployeesNotOfPayType()
{
    return resourceText(
        QT_TRANSLATE_NOOP("UVLMReportResourceString", "พนักงานที่เลือกไว้ไม่สัมพันธ์กับงวดการจ่าย  ต้องการประมวลผลต่อหรือไม่ ?"));
}
QString ProcessingEmployee()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "กำลังดำเนินการของพนักงานรหัส"));
}
QString ExportSaved()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "บันทึกข้อมูลเรียบร้อยแล้ว"));
}
QString ComputeFailed()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "มีข้อผิดพลาด"));
}
QString SummaryFailed()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "มีข้อผิดพลาด ในการทำรายงานสรุปข้อมูล "));
}

QString NoDataFound()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ไม่พบข้อมูลตามที่เลือก"));
}
QString InvalidCriteriaOrPrepareFailed()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "เงื่อนไขที่เลือกไม่ถูกต้อง หรือการเตรียมรายงานไม่สำเร็จ"));
}
QString ReportFailed()
{
    return resourceText(QT_TRANSLATE_NOOP("UVLMReportResourceString", "ไม่สามารถแสดงรายงานได้"));
}

} // namespace ReportText
