#pragma once
// Reading a written .xlsx back for the tests: sheets by name, each cell's
// text (shared and inline strings resolved) or number, its formula and
// style, the merged ranges and the defined names.

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kronivo::test {

struct ReadCell {
    QString value; // the text, or the number as written
    QString formula;
    QString type; // "s", "inlineStr", "" for numbers
    int style = 0;
};

struct ReadSheet {
    QString name;
    QMap<QString, ReadCell> cells; // by reference, "B5"
    QStringList merges;
    QString dimension;
    QString text(const QString &ref) const { return cells.value(ref).value; }
    QString formula(const QString &ref) const { return cells.value(ref).formula; }
};

struct ReadWorkbook {
    QList<ReadSheet> sheets;
    QMap<QString, QString> definedNames; // name -> formula (sheet-scoped ones as "name@index")
    bool fullCalcOnLoad = false;
    QString error;

    const ReadSheet *sheet(const QString &name) const;
};

ReadWorkbook readWorkbook(const QString &fileName);

} // namespace kronivo::test
