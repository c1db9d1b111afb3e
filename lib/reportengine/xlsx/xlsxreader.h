#pragma once
// Reading an .xlsx workbook: sheets by name, each cell's text (shared and
// inline strings resolved) or number as written, its formula, style and
// number format, the merged ranges and the defined names. For workbooks read back as
// data, and for checking what the template filler wrote.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kronivo::report {

struct XlsxCell {
    QString value; // the text, or the number as written
    QString formula;
    QString type; // "s", "inlineStr", "" for numbers
    int style = 0;
    // The style's number format code ("dd/mm/yyyy", "0.00"); empty for General.
    QString numberFormat;
};

struct XlsxSheet {
    QString name;
    QMap<QString, XlsxCell> cells; // by reference, "B5"
    QStringList merges;
    QString dimension;
    QString text(const QString &ref) const { return cells.value(ref).value; }
    QString formula(const QString &ref) const { return cells.value(ref).formula; }
    // The highest row number that holds a cell; 0 for an empty sheet.
    int lastRow() const;
};

struct XlsxWorkbook {
    QList<XlsxSheet> sheets;
    QMap<QString, QString> definedNames; // name -> formula (sheet-scoped ones as "name@index")
    bool fullCalcOnLoad = false;
    QString error; // empty when the workbook was read

    const XlsxSheet *sheet(const QString &name) const;
};

XlsxWorkbook readXlsxWorkbook(const QString &fileName);

} // namespace kronivo::report
