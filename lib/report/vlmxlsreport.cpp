/*
 * Fills an .xlsx template through XlsxTemplateFiller with the parameters, one cursor per data
 * source with its master-detail link, an optional sheet per row, the hour fields and the owning
 * module's hour-minute mode. Parameter names are trimmed and lower-cased both when stored and when
 * read, so " Title" and "title" are one parameter. Report asks for a save name based on the
 * template's name, fills that file and offers to open it.
 */
#include "report/vlmxlsreport.h"

#include "report/datasetcursor.h"
#include "report/fileservice.h"
#include "report/vlmreportdm.h"
#include "reportengine/xlsx/xlsxtemplatefiller.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <memory>

XlsReport::XlsReport(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

void XlsReport::SetXLSTemplate(const QString &path)
{
    // "Plan.xls" becomes "Plan.xlsx" and "plan.XLS" becomes "plan.XLSx"; any other name is kept.
    m_template = path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ? path + u'x' : path;
}

void XlsReport::SetParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.trimmed().toLower(), value);
}

QVariant XlsReport::Param(const QString &name) const
{
    return m_params.value(name.trimmed().toLower());
}

bool XlsReport::FillTo(const QString &fileName, QString *error) const
{
    kronivo::report::XlsxTemplateFiller filler;
    if (!filler.open(m_template)) {
        if (error)
            *error = filler.errorString();
        return false;
    }
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        filler.setParameter(it.key(), it.value());
    // A cursor is made for each source, but a source without a dataset passes a null cursor; the
    // vector keeps the cursors alive until save has run.
    std::vector<std::unique_ptr<kronivo::report::DataSetCursor>> cursors;
    for (const DataSource &source : DataSources) {
        cursors.push_back(std::make_unique<kronivo::report::DataSetCursor>(source.DataSet));
        filler.addDataSource({source.Alias, source.Range, source.DataSet ? cursors.back().get() : nullptr, source.MasterAlias,
                              source.MasterFields, source.DetailFields});
    }
    if (!MultiSheetAlias.isEmpty())
        filler.setSheetPerRow(MultiSheetAlias, MultiSheetField);
    for (auto it = m_hourFields.begin(); it != m_hourFields.end(); ++it)
        filler.setHourFields(it.key(), it.value());
    // Hours are written as clock lengths only when the parent is a report module in hour-minute
    // mode; with no parent, or a parent of another class, they stay decimal.
    const auto *module = qobject_cast<const TVLMReportDM *>(parent());
    filler.setHoursAsClock(module && module->IsHourMinuteMode());
    if (!filler.save(fileName)) {
        if (error)
            *error = filler.errorString();
        return false;
    }
    return true;
}

bool XlsReport::Report()
{
    const QString fileName = kronivo::report::fileService().chooseSaveFile(
        {QString(), QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"), QFileInfo(m_template).completeBaseName()});
    // An empty name is taken as a cancelled dialog: no file is written, no message is shown, and
    // the answer is true.
    if (fileName.isEmpty())
        return true;
    QString error;
    if (!FillTo(fileName, &error)) {
        kronivo::showError(error);
        return false;
    }
    kronivo::report::OfferToOpenFile(fileName);
    return true;
}
