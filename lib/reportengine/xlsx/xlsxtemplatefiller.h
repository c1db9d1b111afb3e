#pragma once
// Fills an .xlsx template from a report's datasets and named parameters.
//
// The template marks with defined names the rows that repeat ("rngDays"
// covering A5:H5 repeats row 5 once per row of its data source). Cells
// hold placeholders: ${Alias.Field} for a field of a data source's current
// row, ${Name} for a parameter. A cell that is one placeholder keeps the
// value's type (numbers stay numbers, dates become dates in the cell's own
// format); other texts are filled in as text.
//
// While rows are copied, merged cells are copied with them, and formulas
// follow: a reference into the same copy points at that copy, a range over
// repeated rows (a total below them) grows to cover every copy, references
// below move down. A data source with a master repeats within each of the
// master's copies, restricted to the master's current row by key fields
// (or by the module's own linking when no keys are given). A source with no
// rows leaves one copy with its fields empty, so formulas over it stay valid.
// With one sheet per row, the template sheet is copied once per row of a
// source and named after one of its fields.
//
// Hours: the fields of a source named as decimal hours (setHourFields) are
// written as the template's cells have them ("0.00"), or, with
// setHoursAsClock, as lengths of time a spreadsheet adds and shows as hours
// and minutes: the hours to the nearest minute as a fraction of a day, in
// the format [h]:mm (155.5166 hours show 155:31). A formula over such cells
// alone (a total below them) takes that format too.
//
// Formulas of the filled workbook are recalculated when it is opened.
// References to other sheets, conditional formats and data validations
// are left as the template has them.

#include "reportengine/layout/reportcursor.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

namespace kronivo::report {

class XlsxPackage;

struct XlsxDataSource {
    QString alias;
    QString range;                // the defined name of the rows that repeat
    ReportCursor *rows = nullptr; // not owned
    QString masterAlias;          // empty for a top-level source
    QStringList masterFields;     // of the master's rows
    QStringList detailFields;     // of this source's rows, paired with masterFields
};

class XlsxTemplateFiller {
public:
    XlsxTemplateFiller();
    ~XlsxTemplateFiller();

    // Reads the template (false with errorString when it is not an .xlsx file).
    bool open(const QString &templateFile);
    void setParameter(const QString &name, const QVariant &value);
    void addDataSource(const XlsxDataSource &source);
    // One sheet per row of the source; the sheets are named by nameField.
    void setSheetPerRow(const QString &alias, const QString &nameField);
    // The fields of a source that hold decimal hours.
    void setHourFields(const QString &alias, const QStringList &fields);
    // The hour fields written as lengths of time in [h]:mm.
    void setHoursAsClock(bool on) { m_hoursAsClock = on; }

    // Fills and writes the workbook (atomically); the template is untouched.
    bool save(const QString &fileName);
    QString errorString() const { return m_error; }

private:
    struct Impl;           // fills one sheet
    struct WorkbookFill;   // the steps of save()
    struct DurationStyles; // the cell styles of the [h]:mm cells
    std::unique_ptr<XlsxPackage> m_package;
    QHash<QString, QVariant> m_parameters; // lower-case names
    std::vector<XlsxDataSource> m_sources;
    QString m_sheetAlias;
    QString m_sheetNameField;
    QHash<QString, QStringList> m_hourFields; // by the source's alias, lower case
    bool m_hoursAsClock = false;
    QString m_error;
};

} // namespace kronivo::report
