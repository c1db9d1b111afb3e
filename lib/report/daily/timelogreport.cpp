/*
 * Shows the daily report's rows in a read-only table whose columns come from a fixed list of field
 * names, then prints, writes or exports that table. Each output method first calls FillPageHeader,
 * which fills the page titles and binds the dataset. It then builds a print link from the table
 * view and PrintSetup. FillPageHeader replaces the title markers in place, so after the first call
 * no markers remain: one sheet object serves a single output.
 */
#include "report/daily/timelogreport.h"

#include "report/daily/gridreportexport.h"
#include "report/export/fieldcolumnsmodel.h"
#include "report/export/gridprintlink.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/vlmreportsystem.h"
#include "reportengine/render/pagefile.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using kronivo::report::FieldColumn;

TfrmVLMTimeLogReport::TfrmVLMTimeLogReport(QWidget *parent)
    : TVLMBasicForm(parent)
    , dbgTimeLogReport(new QTableView(this))
    , m_model(
          new kronivo::report::FieldColumnsModel({FieldColumn{tr("รหัส"), QStringLiteral("Empcode"), 83, Qt::AlignHCenter},
                                                  FieldColumn{tr("ชื่อ - สกุล"), QStringLiteral("EmpName"), 202, Qt::AlignLeft},
                                                  FieldColumn{tr("รายงาน"), QStringLiteral("Daystatus"), 120, Qt::AlignHCenter},
                                                  FieldColumn{tr("เวลาเข้า"), QStringLiteral("DateIn"), 80, Qt::AlignHCenter},
                                                  FieldColumn{tr("ลงชื่อ"), QString(), 70, Qt::AlignLeft},
                                                  FieldColumn{tr("เวลาออก"), QStringLiteral("DateOut"), 80, Qt::AlignHCenter},
                                                  FieldColumn{tr("ลงชื่อ"), QString(), 70, Qt::AlignLeft}},
                                                 this))
{
    dbgTimeLogReport->setModel(m_model);
    dbgTimeLogReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTimeLogReport->verticalHeader()->hide();
    // Each view column takes the width of the model column at the same position.
    for (int c = 0; c < m_model->columnCount(); ++c)
        dbgTimeLogReport->setColumnWidth(c, m_model->columns()[size_t(c)].widthPx);
    (new QVBoxLayout(this))->addWidget(dbgTimeLogReport);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Each title is a list of lines. FillPageHeader fills <<day>> and <<DOMAINNAME>>; the
    // bracketed page, date and time fields are not replaced here.
    m_leftTitle = {tr("รายงานการปฏิบัติงานของบุคลากร     ประจำวันที่ <<day>>"), QStringLiteral("<<DOMAINNAME>>")};
    m_centreTitle = {QString(), QString()};
    // The right title stands against the right margin by itself, in the
    // header's height: no blanks or empty lines push it into place.
    m_rightTitle = {tr("หน้าที่ [Page #]"), tr("เวลาพิมพ์") + QStringLiteral("   <<day>>.[Date Printed]   [Time Printed]")};
}

TfrmVLMTimeLogReport::~TfrmVLMTimeLogReport() = default;

QString TfrmVLMTimeLogReport::ThaiWeekdayName(const QDate &date)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("TfrmVLMTimeLogReport", "อาทิตย์"),  QT_TRANSLATE_NOOP("TfrmVLMTimeLogReport", "จันทร์"),
        QT_TRANSLATE_NOOP("TfrmVLMTimeLogReport", "อังคาร"),  QT_TRANSLATE_NOOP("TfrmVLMTimeLogReport", "พุธ"),
        QT_TRANSLATE_NOOP("TfrmVLMTimeLogReport", "พฤหัสบดี"), QT_TRANSLATE_NOOP("TfrmVLMTimeLogReport", "ศุกร์"),
        QT_TRANSLATE_NOOP("TfrmVLMTimeLogReport", "เสาร์")};
    // dayOfWeek gives 1 for Monday through 7 for Sunday, so % 7 maps Sunday to 0 to match a list
    // that starts on Sunday. A Wednesday gives 3, the fourth name. An invalid date gives an empty
    // string.
    return date.isValid() ? tr(names[date.dayOfWeek() % 7]) : QString();
}

void TfrmVLMTimeLogReport::FillPageHeader(TDataSet *table, const QString &headerText, TDateTime reportDate)
{
    const QDate date = zu::toQDate(reportDate);
    const auto replaceAll = [](QStringList &title, const QString &marker, const QString &text) {
        // The title's lines are one text while markers are replaced.
        title = title.join(u'\n').replace(marker, text).split(u'\n');
    };
    // The left title's day marker gets the report date's weekday, a space and d/M/yyyy, so day 5
    // of month 3 prints as 5/3 followed by the year.
    replaceAll(m_leftTitle, QStringLiteral("<<day>>"), ThaiWeekdayName(date) + u' ' + date.toString(QStringLiteral("d/M/yyyy")));
    replaceAll(m_leftTitle, QStringLiteral("<<DOMAINNAME>>"), headerText);
    // The right title's marker gets the weekday of today on the report clock, not of the report
    // date, matching the print date beside it.
    replaceAll(m_rightTitle, QStringLiteral("<<day>>"), ThaiWeekdayName(kronivo::report::reportToday()));
    m_model->setDataSet(table);
}

kronivo::report::GridPrintSetup TfrmVLMTimeLogReport::PrintSetup() const
{
    kronivo::report::GridPrintSetup setup;
    // Page size, margins, header and footer are in millimetres: A4 portrait.
    setup.page.widthMm = 210;
    setup.page.heightMm = 297;
    setup.page.topMm = 20.32;
    setup.page.leftMm = setup.page.rightMm = setup.page.bottomMm = 12.7;
    setup.headerMm = 8.89;
    setup.footerMm = 6.35;
    setup.leftTitle = m_leftTitle;
    setup.centreTitle = m_centreTitle;
    setup.rightTitle = m_rightTitle;
    setup.titleFont = {QStringLiteral("Tahoma"), 10, true};
    setup.captionFont = {QStringLiteral("Tahoma"), 10, true};
    setup.cellFont = {QStringLiteral("Tahoma"), 10, false};
    return setup;
}

bool TfrmVLMTimeLogReport::ShowGridPreview(TDataSet *table, const QString &headerText, TDateTime reportDate)
{
    FillPageHeader(table, headerText, reportDate);
    const kronivo::report::GridPrintLink link(kronivo::report::GridExportSource::fromView(dbgTimeLogReport), PrintSetup());
    ReportSystem system;
    QString error;
    // On failure, the link's error is shown after the common report-failed text, and false is
    // returned.
    if (link.Print(system, tr("รายงานประจำวัน"), nullptr, &error))
        return true;
    kronivo::showError(ReportText::ReportFailed() + QStringLiteral("\n") + error);
    return false;
}

bool TfrmVLMTimeLogReport::WritePages(TDataSet *table, const QString &headerText, TDateTime reportDate, const QString &pageFile,
                                      QString *error)
{
    FillPageHeader(table, headerText, reportDate);
    const kronivo::report::GridPrintLink link(kronivo::report::GridExportSource::fromView(dbgTimeLogReport), PrintSetup());
    kronivo::report::PageFileWriter writer(pageFile);
    return link.Write(writer, tr("รายงานประจำวัน"), error);
}

void TfrmVLMTimeLogReport::SaveGridToExcel(TDataSet *table, const QString &headerText, TDateTime reportDate)
{
    FillPageHeader(table, headerText, reportDate);
    // Format 1 is the workbook format in SaveGridAs's numbering.
    SaveGridAs(dbgTimeLogReport, 1);
}
