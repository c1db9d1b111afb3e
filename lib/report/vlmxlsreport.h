#pragma once
// A report module's Excel output: an .xlsx template in the Excel template
// folder, the module's datasets that fill its named ranges, and the named
// parameters its cells show. Report() asks where to save the workbook,
// fills it and offers to open it.

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <vector>

class TDataSet;

class XlsReport : public QObject {
    Q_OBJECT
public:
    struct DataSource {
        TDataSet *DataSet = nullptr;
        QString Alias;
        QString Range;
        QString MasterAlias;
        QStringList MasterFields;
        QStringList DetailFields;
    };

    explicit XlsReport(const QString &name, QObject *parent = nullptr);

    // The template's full path. Names ending in ".xls" are taken as ".xlsx":
    // our templates are .xlsx workbooks.
    QString XLSTemplate() const { return m_template; }
    void SetXLSTemplate(const QString &path);

    std::vector<DataSource> DataSources;
    // One worksheet per row of this alias, named by the field (empty: one sheet).
    QString MultiSheetAlias;
    QString MultiSheetField;

    // The fields of a data source (by its alias) that hold decimal hours. In
    // the hours-and-minutes mode of the report module that owns this, the
    // workbook holds them as lengths of time shown [h]:mm (still numbers
    // a spreadsheet adds), as its time-unit caption says; else as decimal hours.
    void SetHourFields(const QString &alias, const QStringList &fields) { m_hourFields.insert(alias, fields); }

    void SetParam(const QString &name, const QVariant &value);
    QVariant Param(const QString &name) const;
    int ParamCount() const { return int(m_params.size()); }

    // Fills the template into the file; false with *error.
    bool FillTo(const QString &fileName, QString *error) const;
    // Asks for the file (cancelling is no failure), fills it, tells the
    // user when it fails, and offers to open the workbook.
    bool Report();

private:
    QString m_template;
    QHash<QString, QVariant> m_params; // lower-case names
    QHash<QString, QStringList> m_hourFields;
};
