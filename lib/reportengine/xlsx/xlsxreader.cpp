/*
 * Reads an .xlsx file into an `XlsxWorkbook` for inspection. It loads the package, then parses
 * workbook.xml and its relationships at fixed paths, the shared strings, the defined names and a
 * number format per cell style. For each `<sheet>` it finds the relationship target and stores
 * every `<c>` of `sheetData` in a map keyed by the cell's `r` attribute. Shared-string cells take
 * their text by index, inline strings join their `<t>` nodes, and other cells keep the raw `<v>`
 * text. A missing workbook or sheet part sets `error` and returns the sheets read so far.
 */
#include "reportengine/xlsx/xlsxreader.h"

#include "reportengine/xlsx/cellref.h"
#include "reportengine/xlsx/xlsxpackage.h"
#include "reportengine/xmltext.h"

#include <pugixml.hpp>

#include <QtCore/QHash>

#include <algorithm>

namespace kronivo::report {

namespace {

// An absent part comes back as empty bytes, which pugixml does not accept as a document, so a
// missing part reads as a parse failure.
bool load(pugi::xml_document &document, const QByteArray &bytes)
{
    return bool(document.load_buffer(bytes.constData(), size_t(bytes.size())));
}

QString joinedText(pugi::xml_node node)
{
    QString out;
    for (pugi::xpath_node t : node.select_nodes(".//t"))
        out += xmlText(t.node().text().get());
    return out;
}

// The number format code of each cell style (index into cellXfs); built-in
// formats by their standard codes, General as empty.
QStringList styleNumberFormats(const QByteArray &stylesPart)
{
    // Built-in format ids not listed here fall through to an empty code, which the header treats
    // as General.
    static const QHash<int, QString> builtIn{
        {1, QStringLiteral("0")},         {2, QStringLiteral("0.00")},        {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},  {9, QStringLiteral("0%")},          {10, QStringLiteral("0.00%")},
        {14, QStringLiteral("mm-dd-yy")}, {15, QStringLiteral("d-mmm-yy")},   {16, QStringLiteral("d-mmm")},
        {17, QStringLiteral("mmm-yy")},   {18, QStringLiteral("h:mm AM/PM")}, {19, QStringLiteral("h:mm:ss AM/PM")},
        {20, QStringLiteral("h:mm")},     {21, QStringLiteral("h:mm:ss")},    {22, QStringLiteral("m/d/yy h:mm")},
        {45, QStringLiteral("mm:ss")},    {46, QStringLiteral("[h]:mm:ss")},  {47, QStringLiteral("mmss.0")},
        {49, QStringLiteral("@")}};
    pugi::xml_document styles;
    // Unreadable or absent styles give an empty list, so every cell's `numberFormat` is empty.
    if (!load(styles, stylesPart))
        return {};
    const pugi::xml_node root = styles.child("styleSheet");
    QHash<int, QString> custom;
    for (pugi::xml_node format : root.child("numFmts").children("numFmt"))
        custom.insert(format.attribute("numFmtId").as_int(), xmlText(format.attribute("formatCode").value()));
    QStringList formats;
    // The list position equals the xf's position in cellXfs, which is what a cell's `s` attribute
    // indexes. A custom numFmt with the same id wins over a built-in code.
    for (pugi::xml_node xf : root.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        formats.append(custom.contains(id) ? custom.value(id) : builtIn.value(id));
    }
    return formats;
}

} // namespace

// Keys that do not parse as a cell reference are skipped. For cells "B5" and "A12" the result is
// 12.
int XlsxSheet::lastRow() const
{
    int last = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (const std::optional<CellRef> ref = CellRef::parse(it.key()))
            last = std::max(last, ref->row);
    return last;
}

// Exact, case-sensitive name match. The pointer is into `sheets` and is only good while that list
// is unchanged.
const XlsxSheet *XlsxWorkbook::sheet(const QString &name) const
{
    for (const XlsxSheet &candidate : sheets) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

XlsxWorkbook readXlsxWorkbook(const QString &fileName)
{
    XlsxWorkbook workbook;
    XlsxPackage package;
    if (!package.load(fileName)) {
        workbook.error = package.errorString();
        return workbook;
    }
    pugi::xml_document book, rels, strings;
    // Both parts are taken at fixed paths under xl/, not looked up through _rels/.rels.
    if (!load(book, package.part(QStringLiteral("xl/workbook.xml")))
        || !load(rels, package.part(QStringLiteral("xl/_rels/workbook.xml.rels")))) {
        workbook.error = QStringLiteral("no workbook part");
        return workbook;
    }
    QStringList shared;
    // Without a shared-strings part the list stays empty, and every "s" cell then reads as empty
    // text.
    if (load(strings, package.part(QStringLiteral("xl/sharedStrings.xml")))) {
        for (pugi::xml_node si : strings.child("sst").children("si"))
            shared.append(joinedText(si));
    }
    for (pugi::xml_node name : book.child("workbook").child("definedNames").children("definedName")) {
        QString key = xmlText(name.attribute("name").value());
        // A sheet-scoped name is keyed "name@localSheetId", so a global and a sheet-scoped name of
        // the same text do not clash. A repeated key keeps the later formula.
        if (name.attribute("localSheetId"))
            key += u'@' + xmlText(name.attribute("localSheetId").value());
        workbook.definedNames.insert(key, xmlText(name.text().get()));
    }
    const QStringList numberFormats = styleNumberFormats(package.part(QStringLiteral("xl/styles.xml")));
    workbook.fullCalcOnLoad = book.child("workbook").child("calcPr").attribute("fullCalcOnLoad").as_bool();
    for (pugi::xml_node sheetNode : book.child("workbook").child("sheets").children("sheet")) {
        QString id;
        // Takes any attribute whose name ends in "id" other than `sheetId`, so `r:id` is found
        // under any prefix. If several match, the last one wins.
        for (pugi::xml_attribute attribute : sheetNode.attributes()) {
            if (xmlText(attribute.name()).endsWith(QLatin1String("id")) && xmlText(attribute.name()) != QLatin1String("sheetId"))
                id = xmlText(attribute.value());
        }
        QString target;
        // The target is taken as a path relative to xl/.
        for (pugi::xml_node rel : rels.child("Relationships").children("Relationship")) {
            if (xmlText(rel.attribute("Id").value()) == id)
                target = xmlText(rel.attribute("Target").value());
        }
        XlsxSheet sheet;
        sheet.name = xmlText(sheetNode.attribute("name").value());
        pugi::xml_document part;
        if (!load(part, package.part(QStringLiteral("xl/") + target))) {
            workbook.error = QStringLiteral("sheet %1 has no part").arg(sheet.name);
            return workbook;
        }
        pugi::xml_node worksheet = part.child("worksheet");
        sheet.dimension = xmlText(worksheet.child("dimension").attribute("ref").value());
        for (pugi::xml_node row : worksheet.child("sheetData").children("row")) {
            for (pugi::xml_node c : row.children("c")) {
                XlsxCell cell;
                cell.type = xmlText(c.attribute("t").value());
                cell.style = c.attribute("s").as_int();
                cell.numberFormat = numberFormats.value(cell.style);
                cell.formula = xmlText(c.child("f").text().get());
                if (cell.type == QLatin1String("s"))
                    cell.value = shared.value(c.child("v").text().as_int(-1));
                else if (cell.type == QLatin1String("inlineStr"))
                    cell.value = joinedText(c.child("is"));
                else
                    cell.value = xmlText(c.child("v").text().get());
                // Cells are keyed by their `r` text, so a second cell with the same reference
                // replaces the first.
                sheet.cells.insert(xmlText(c.attribute("r").value()), cell);
            }
        }
        for (pugi::xml_node merge : worksheet.child("mergeCells").children("mergeCell"))
            sheet.merges.append(xmlText(merge.attribute("ref").value()));
        workbook.sheets.append(sheet);
    }
    return workbook;
}

} // namespace kronivo::report
