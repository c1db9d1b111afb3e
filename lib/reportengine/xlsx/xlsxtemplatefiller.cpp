/*
 * Fills a spreadsheet template with parameters and data-source rows and saves the result. The
 * caller opens the template and sets parameters, sources, hour fields and an optional
 * sheet-per-row source, then calls `save`. `save` chains its steps so the first failure stops with
 * `m_error` set. `WorkbookFill` reads the workbook, relationships, content types, shared strings
 * and styles, turns each source's named range into a `BandDef` and nests the bands by rows. `Impl`
 * fills one sheet: it copies rows into a fresh sheetData once per cursor row and fills
 * placeholders. Once every row is placed, it rewrites formulas, merges and defined names through
 * the copies' row maps.
 */
#include "reportengine/xlsx/xlsxtemplatefiller.h"

#include "reportengine/layout/placeholders.h"
#include "reportengine/layout/valueformat.h"
#include "reportengine/xlsx/cellref.h"
#include "reportengine/xlsx/xlsxpackage.h"
#include "reportengine/xmltext.h"
#include "zu/values/zudatetime.h"
#include "zu/values/zuhours.h"
#include "zu/values/zuvariant.h"

#include <pugixml.hpp>

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <map>
#include <set>

namespace kronivo::report {

namespace {

// Relationship type and content type given to every sheet copy that `addSheetCopy` adds.
const char *const kWorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char *const kWorksheetContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// `QString::toStdString` yields UTF-8, which is what pugixml is handed throughout.
std::string utf8(const QString &value)
{
    return value.toStdString();
}

// Collects pugixml's serialised output into one `QByteArray` for `XlsxPackage::setPart`.
struct StringWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void *data, size_t size) override { bytes.append(static_cast<const char *>(data), qsizetype(size)); }
};

QByteArray serialise(const pugi::xml_document &document)
{
    StringWriter writer;
    // `format_raw` adds no indentation or line breaks, so text nodes and cell contents are written
    // exactly as held.
    document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.bytes;
}

bool parse(pugi::xml_document &document, const QByteArray &bytes)
{
    // `parse_ws_pcdata` keeps text nodes made only of whitespace, so a `<t>` holding just spaces
    // is not lost when the sheet is copied.
    return bool(document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata,
                                     pugi::encoding_utf8));
}

// The parts a path relative to a part's folder names ("worksheets/sheet1.xml"
// from "xl/workbook.xml" is "xl/worksheets/sheet1.xml").
QString resolvePart(const QString &base, const QString &target)
{
    // A leading slash means a path from the package root. For base "xl/workbook.xml" and target
    // "../media/x.png", the folder list ["xl"] loses "xl" to the ".." and the result is
    // "media/x.png".
    if (target.startsWith(u'/'))
        return target.mid(1);
    const qsizetype slash = base.lastIndexOf(u'/');
    QStringList parts = (slash < 0 ? QString() : base.left(slash)).split(u'/', Qt::SkipEmptyParts);
    for (const QString &piece : target.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".."))
            parts.removeLast();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join(u'/');
}

// "xl/worksheets/sheet1.xml" gives "xl/worksheets/_rels/sheet1.xml.rels". A part with no folder
// gives "_rels/<part>.rels".
QString relsOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// The relationship id attribute of a <sheet> ("r:id" under whatever prefix).
pugi::xml_attribute relationId(pugi::xml_node sheet)
{
    // The first attribute named "id" or ending in ":id" is taken. With none, a null attribute is
    // returned.
    for (pugi::xml_attribute attribute : sheet.attributes()) {
        const QString name = xmlText(attribute.name());
        if (name == QLatin1String("id") || name.endsWith(QLatin1String(":id")))
            return attribute;
    }
    return {};
}

// "Sheet1!$A$5:$H$6" or "'My sheet'!$A$5" as sheet name and rows.
bool parseArea(const QString &area, QString *sheet, int *firstRow, int *lastRow)
{
    // The last '!' is taken, so the split falls before the reference. An area with no sheet name
    // (bang at 0 or missing) is rejected.
    const qsizetype bang = area.lastIndexOf(u'!');
    if (bang <= 0)
        return false;
    QString name = area.left(bang).trimmed();
    if (name.startsWith(u'\'') && name.endsWith(u'\'') && name.size() >= 2)
        name = name.mid(1, name.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    const QStringList ends = area.mid(bang + 1).split(u':');
    const std::optional<CellRef> first = CellRef::parse(ends.value(0).trimmed());
    // A single cell gives a band of one row; more than two ends are rejected below.
    const std::optional<CellRef> last = ends.size() > 1 ? CellRef::parse(ends.value(1).trimmed()) : first;
    if (!first || !last || ends.size() > 2)
        return false;
    *sheet = name;
    *firstRow = std::min(first->row, last->row);
    *lastRow = std::max(first->row, last->row);
    return true;
}

QString quotedSheetName(const QString &name)
{
    // Any character other than a letter, digit or underscore makes the name quoted, with inner
    // quotes doubled: "Q1 plan" becomes "'Q1 plan'".
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_')
            return u'\'' + QString(name).replace(QLatin1String("'"), QLatin1String("''")) + u'\'';
    }
    return name;
}

// A sheet name Excel accepts, different from the names already taken.
QString sheetNameFor(const QString &wanted, QSet<QString> &taken)
{
    QString name;
    for (QChar c : wanted) {
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.unicode() >= 32)
            name += c;
    }
    name = name.trimmed().left(31);
    // An empty name, or one starting with a quote, becomes "Sheet".
    if (name.isEmpty() || name.startsWith(u'\''))
        name = QStringLiteral("Sheet");
    QString candidate = name;
    // Names are compared in lower case. If "May" is taken, the loop tries "May (2)", then "May
    // (3)". The base is cut so name and suffix stay within 31 characters: a 31-character name
    // keeps 27 characters before " (2)".
    for (int n = 2; taken.contains(candidate.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = name.left(31 - suffix.size()) + suffix;
    }
    // The chosen name is reserved, so later calls on the same set cannot return it again.
    taken.insert(candidate.toLower());
    return candidate;
}

// Overwrites the attribute if present, otherwise appends it.
void setAttribute(pugi::xml_node node, const char *name, int value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(value);
}

// An element's count attribute: the number of its children of that name.
void setCount(pugi::xml_node parent, const char *child)
{
    // Counts by walking the children of that name; call it after every insertion so the count
    // matches.
    setAttribute(parent, "count", int(std::distance(parent.children(child).begin(), parent.children(child).end())));
}

// What one filled workbook may hold. Excel opens no sheet of more rows; and
// a template whose ranges repeat too much (a range of a million rows per
// data row) would take gigabytes before anything is written. The largest
// report workbooks (2,000 employees' time cards) hold about a million cells.
constexpr int kMaxSheetRows = 1048576;
// Each emitted row and each copied cell take one unit from this budget, shared by all sheets of
// one save. The budget may go below zero before the next `withinLimits` check reports it.
constexpr qint64 kMaxFilledCells = 5000000;

} // namespace

// Named, not file-local: the filler's own structs hold them, and a
// file-local type in their fields would have no linkage in a unity build.
namespace xlsxfill {

// The rows of one data source on one sheet, nested in their master's.
struct BandDef {
    // Null only for a sheet's root band, which covers every template row once `fill` has run.
    const XlsxDataSource *source = nullptr; // null for the sheet itself
    // `first` and `last` are inclusive, 1-based template row numbers from the named range, already
    // ordered by `parseArea`.
    int first = 1;
    int last = 1;
    // A fixed band prints one copy from the cursor's current row and never moves the cursor;
    // `fillSheetPerRow` positions it.
    bool fixed = false; // one copy from the current row (a sheet per row)
    BandDef *parent = nullptr;
    std::vector<BandDef *> children; // in row order
};

// One copy of a band: where each of its own rows went, and its nested copies.
struct Instance {
    // `band` and `parent` are non-owning; every `Instance` is owned by `Impl::instances`.
    const BandDef *band = nullptr;
    Instance *parent = nullptr;
    // Template row to output row, only for rows this copy emitted itself; rows of nested bands are
    // found through `children`.
    std::map<int, int> rowOut;
    // For each nested band, its copies made inside this copy, in emission order: front is the
    // first copy, back the last.
    std::map<const BandDef *, std::vector<Instance *>> children;
};

} // namespace xlsxfill

using xlsxfill::BandDef;
using xlsxfill::Instance;

// -- the styles of hours written as lengths of time ---------------------------

// Each cell style an hours cell has in the template, copied once with the
// number format [h]:mm into the workbook's styles.
struct XlsxTemplateFiller::DurationStyles {
    // Path of the styles part as resolved from the workbook's relationships; `write` stores the
    // changed document back under it.
    QString part;
    pugi::xml_document styles;
    // Each template style is copied at most once however many hours cells use it.
    std::map<int, int> copies; // a cell style's index -> its copy's
    // Cached id of the [h]:mm number format; -1 until `durationFormat` first runs.
    int formatId = -1;

    // False when the workbook has no cell styles to copy.
    bool read(const XlsxPackage &package, const QString &stylesPart)
    {
        part = stylesPart;
        // False when there is no styles relationship, the part does not parse, or it has no
        // cellXfs. The caller then leaves hours as decimals.
        return !part.isEmpty() && parse(styles, package.part(part)) && styles.child("styleSheet").child("cellXfs");
    }

    int durationFormat()
    {
        static const QString code = QStringLiteral("[h]:mm");
        if (formatId >= 0)
            return formatId;
        pugi::xml_node sheet = styles.child("styleSheet");
        pugi::xml_node formats = sheet.child("numFmts");
        if (!formats)
            formats = sheet.prepend_child("numFmts"); // the first element of a styles part
        // If custom formats 164 and 165 exist, the new one gets 166. With no custom formats it
        // gets 164.
        int highest = 163;                            // the ids below 164 are the built-in formats
        for (pugi::xml_node format : formats.children("numFmt")) {
            // An existing format with the same code is reused instead of adding a duplicate.
            if (xmlText(format.attribute("formatCode").value()) == code)
                return formatId = format.attribute("numFmtId").as_int();
            highest = std::max(highest, format.attribute("numFmtId").as_int());
        }
        pugi::xml_node format = formats.append_child("numFmt");
        format.append_attribute("numFmtId") = highest + 1;
        format.append_attribute("formatCode") = utf8(code).c_str();
        setCount(formats, "numFmt");
        return formatId = highest + 1;
    }

    // The index of the style's copy that shows lengths of time.
    int copyOf(int style)
    {
        if (const auto found = copies.find(style); found != copies.end())
            return found->second;
        const int format = durationFormat();
        pugi::xml_node cellStyles = styles.child("styleSheet").child("cellXfs");
        pugi::xml_node original;
        // After the loop `index` is the number of existing xf elements, which is the index the
        // appended copy gets. With 5 styles, copying style 2 gives the copy index 5.
        int index = 0;
        for (pugi::xml_node xf : cellStyles.children("xf")) {
            if (index == style)
                original = xf;
            ++index;
        }
        // A style index with no matching xf gets a fresh xf, given zero ids below.
        pugi::xml_node copy = original ? cellStyles.append_copy(original) : cellStyles.append_child("xf");
        for (const char *part : {"fontId", "fillId", "borderId", "xfId"})
            if (!copy.attribute(part))
                copy.append_attribute(part) = 0;
        setAttribute(copy, "numFmtId", format);
        // Without `applyNumberFormat` the copied style's own number format would still be used.
        setAttribute(copy, "applyNumberFormat", 1);
        setCount(cellStyles, "xf");
        return copies[style] = index;
    }

    void write(XlsxPackage &package) const
    {
        // The styles part is rewritten only when some cell needed a copy.
        if (!copies.empty())
            package.setPart(part, serialise(styles));
    }
};

// -- filling one sheet --------------------------------------------------------

struct XlsxTemplateFiller::Impl {
    // `filler`, `sharedStrings`, `durations` and `cellsLeft` are borrowed from the `WorkbookFill`
    // that creates this `Impl` for one sheet.
    const XlsxTemplateFiller &filler;
    const std::vector<QString> &sharedStrings;
    DurationStyles *durations;               // null: hours stay decimal
    QSet<QString> emptyAliases;              // lower case: sources printing their one empty copy
    std::set<std::pair<int, int>> hourCells; // (row, column) of the template's cells of one hour field

    // Owns every copy of every band. The raw pointers in `instancesOf`, `Instance::children` and
    // `PendingFormula` point into it.
    std::vector<std::unique_ptr<Instance>> instances;
    // The copies of each band in emission order; `fill` makes one merge per copy from this.
    std::map<const BandDef *, std::vector<Instance *>> instancesOf;
    struct PendingFormula {
        pugi::xml_node node;
        QString formula;
        Instance *instance;
    };
    // Formulas wait here until every row has its output number, because a formula may refer to
    // rows copied after its own.
    std::vector<PendingFormula> formulas;
    // Template row number to its row node in the document's original sheetData; that sheetData is
    // removed only after all rows are copied.
    std::map<int, pugi::xml_node> templateRows;
    pugi::xml_node outSheetData;
    // Next output row number; `nextOut - 1` is the count of rows emitted so far, including rows
    // with no template row node.
    int nextOut = 1;
    // Widest column seen while copying, used for the dimension element.
    int lastColumn = 1;
    qint64 &cellsLeft; // shared by the sheets of one workbook: each row and each cell counts one
    QString error;

    Impl(const XlsxTemplateFiller &owner, const std::vector<QString> &strings, DurationStyles *durationStyles, qint64 &cellBudget)
        : filler(owner)
        , sharedStrings(strings)
        , durations(durationStyles)
        , cellsLeft(cellBudget)
    {}

    // False, with the error, once the workbook would grow past its limits.
    bool withinLimits()
    {
        // Once an error is set it sticks, so every loop that checks this stops.
        if (!error.isEmpty())
            return false;
        if (nextOut - 1 > kMaxSheetRows)
            error = QStringLiteral("the template's ranges repeat to more than %1 rows on a sheet").arg(kMaxSheetRows);
        else if (cellsLeft < 0)
            error = QStringLiteral("the template's ranges repeat to more than %1 cells").arg(kMaxFilledCells);
        return error.isEmpty();
    }

    const XlsxDataSource *source(const QString &alias) const
    {
        // First source whose alias matches under `nameKey`.
        for (const XlsxDataSource &candidate : filler.m_sources) {
            if (nameKey(candidate.alias) == nameKey(alias))
                return &candidate;
        }
        return nullptr;
    }

    QVariant value(const QString &name) const
    {
        const qsizetype dot = name.indexOf(u'.');
        // For "alias.field" with a known alias, the field of the source's current row is used. The
        // value is null while that source prints its empty copy, has no cursor, or is at eof. A
        // name whose part before the dot is not a source, or that has no dot, is looked up among
        // the parameters.
        if (dot > 0) {
            const QString alias = name.left(dot);
            const XlsxDataSource *found = source(alias);
            if (found && found->rows && !emptyAliases.contains(nameKey(alias)) && !found->rows->eof())
                return found->rows->value(name.mid(dot + 1).trimmed());
            if (found)
                return {};
        }
        return filler.m_parameters.value(nameKey(name));
    }

    // The cell's text as the template holds it (shared or inline string).
    QString cellText(pugi::xml_node cell) const
    {
        const QString type = xmlText(cell.attribute("t").value());
        // Only shared and inline strings return text, so only string cells can hold placeholders.
        if (type == QLatin1String("s")) {
            const int index = cell.child("v").text().as_int(-1);
            // A missing `<v>` gives -1 and an out-of-range index gives empty text.
            return index >= 0 && size_t(index) < sharedStrings.size() ? sharedStrings[size_t(index)] : QString();
        }
        if (type == QLatin1String("inlineStr")) {
            QString out;
            for (pugi::xpath_node t : cell.child("is").select_nodes(".//t"))
                out += xmlText(t.node().text().get());
            return out;
        }
        return {};
    }

    static void clearValue(pugi::xml_node cell)
    {
        // Removes `t` and every child (`v`, `f`, `is`) but keeps attributes such as `s` and `r`,
        // so the cell keeps its style and position.
        cell.remove_attribute("t");
        while (pugi::xml_node child = cell.first_child())
            cell.remove_child(child);
    }

    static void writeValue(pugi::xml_node cell, const QVariant &value)
    {
        clearValue(cell);
        // A null or invalid value leaves the cell empty but still styled.
        if (value.isNull() || !value.isValid())
            return;
        // Dates are checked before numbers so a date-time becomes a day number and not text.
        if (const std::optional<QDateTime> moment = dateTimeValue(value)) {
            // The workbook's day numbers count from 1899-12-30, as ours do.
            cell.append_child("v").text().set(QString::number(zu::fromQDateTime(*moment), 'g', 15).toUtf8().constData());
            return;
        }
        if (zu::isNumberVariant(value) || value.typeId() == QMetaType::Bool) {
            // Booleans become 1 or 0. 'g' with 15 digits keeps up to 15 significant digits.
            cell.append_child("v").text().set(QString::number(value.toDouble(), 'g', 15).toUtf8().constData());
            return;
        }
        writeText(cell, value.toString());
    }

    static void writeText(pugi::xml_node cell, const QString &value)
    {
        clearValue(cell);
        if (value.isEmpty())
            return;
        // Written as an inline string, so the shared-strings part never has to change.
        cell.append_attribute("t") = "inlineStr";
        pugi::xml_node t = cell.append_child("is").append_child("t");
        // Without `xml:space="preserve"` leading and trailing spaces of the text would be dropped
        // when read.
        if (value.front().isSpace() || value.back().isSpace())
            t.append_attribute("xml:space") = "preserve";
        t.text().set(utf8(value).c_str());
    }

    // Whether a placeholder names a field its source holds decimal hours in.
    bool isHourField(const QString &name) const
    {
        const qsizetype dot = name.indexOf(u'.');
        // A name without "alias." is never an hour field.
        if (dot <= 0)
            return false;
        const QStringList hours = filler.m_hourFields.value(nameKey(name.left(dot)));
        const QString field = nameKey(name.mid(dot + 1));
        return std::any_of(hours.begin(), hours.end(), [&](const QString &hour) { return nameKey(hour) == field; });
    }

    // Whether a formula of the template refers to hours cells and nothing else.
    bool overHoursOnly(const QString &formula) const
    {
        bool any = false, others = false;
        // A range is judged by its two ends. Any reference to another sheet or to a non-hour cell
        // makes the answer false, and so does a formula with no references at all.
        rewriteReferences(formula, [&](CellRef &ref, RefRole, bool otherSheet) {
            const bool hours = !otherSheet && hourCells.count({ref.row, ref.column}) > 0;
            any = any || hours;
            others = others || !hours;
        });
        return any && !others;
    }

    // The cell shows a length of time: its style's copy with the [h]:mm format.
    void showAsDuration(pugi::xml_node cell) const { setAttribute(cell, "s", durations->copyOf(cell.attribute("s").as_int())); }

    void fillPlaceholders(pugi::xml_node cell, const QString &content, bool hours)
    {
        // A cell holding only one placeholder keeps the value's type, so numbers and dates stay
        // numeric. Mixed text is expanded to one string through `formatValue`.
        if (const std::optional<QString> name = lonePlaceholder(content)) {
            const QVariant filled = value(*name);
            // Hours that are not numeric, such as null or text, are written as they are and keep
            // the template style.
            if (hours && zu::isNumberVariant(filled)) {
                // The hours as a fraction of a day, as the spreadsheet counts
                // time, to the nearest minute as every hours text shows them:
                // 1.9992 hours stored would show 1:59.
                writeValue(cell, double(NearestMinutes(filled.toDouble())) / (24 * 60));
                showAsDuration(cell);
            } else {
                writeValue(cell, filled);
            }
            return;
        }
        writeText(cell, expandPlaceholders(content, [&](const QString &name) { return formatValue(value(name)); }));
    }

    void copyRow(int templateRow, int outRow, Instance *instance)
    {
        // A template row with no row node emits nothing, but `emitBand` has already used its
        // output number, so the output keeps an empty row there.
        const auto found = templateRows.find(templateRow);
        if (found == templateRows.end())
            return;
        // The whole row node is copied, keeping height, style and every cell's style and value.
        pugi::xml_node row = outSheetData.append_copy(found->second);
        row.attribute("r").set_value(outRow);
        int column = 0;
        for (pugi::xml_node cell : row.children("c")) {
            --cellsLeft;
            pugi::xml_attribute reference = cell.attribute("r");
            const std::optional<CellRef> ref = reference ? CellRef::parse(xmlText(reference.value())) : std::nullopt;
            // A cell without `r` is placed one column right of the previous cell.
            column = ref ? ref->column : column + 1;
            lastColumn = std::max(lastColumn, column);
            const QString letters = columnLetters(column) + QString::number(outRow);
            if (reference)
                reference.set_value(letters.toUtf8().constData());
            else
                cell.append_attribute("r") = letters.toUtf8().constData();
            if (pugi::xml_node formula = cell.child("f")) {
                // The cached result belongs to the template: the workbook
                // recalculates when it opens.
                cell.remove_child("v");
                const QString text = xmlText(formula.text().get());
                // A formula that only refers to hours cells also shows as a length of time.
                if (durations && overHoursOnly(text))
                    showAsDuration(cell);
                // The copy is kept so relative references resolve from this copy's rows.
                formulas.push_back({formula, text, instance});
                // Formula cells never get placeholder filling.
                continue;
            }
            const QString content = cellText(cell);
            // Only text containing "${" is touched; other cells keep the template's value.
            if (content.contains(QLatin1String("${")))
                fillPlaceholders(cell, content, durations && hourCells.count({templateRow, column}) > 0);
        }
    }

    // Each new copy is registered both under its band and under its parent copy, so merges and
    // references can find it either way.
    Instance *newInstance(const BandDef *band, Instance *parent)
    {
        instances.push_back(std::make_unique<Instance>());
        Instance *instance = instances.back().get();
        instance->band = band;
        instance->parent = parent;
        instancesOf[band].push_back(instance);
        if (parent)
            parent->children[band].push_back(instance);
        return instance;
    }

    bool belongsToMaster(const XlsxDataSource &detail, const QVariantList &masterValues) const
    {
        // Compares the i-th detail field with the i-th master value. With no master values every
        // detail row belongs.
        for (qsizetype i = 0; i < masterValues.size(); ++i) {
            if (!sameValue(detail.rows->value(detail.detailFields.value(i)), masterValues[i]))
                return false;
        }
        return true;
    }

    void expandBand(const BandDef &band, Instance *parent)
    {
        const XlsxDataSource &data = *band.source;
        // A fixed band prints the cursor's current row. A source with no cursor prints one copy
        // whose placeholders stay empty.
        if (band.fixed || !data.rows) {
            if (!data.rows)
                emptyAliases.insert(nameKey(data.alias));
            emitBand(band, newInstance(&band, parent));
            emptyAliases.remove(nameKey(data.alias));
            return;
        }
        QVariantList masterValues;
        // The master's values come from its current row, which is the row whose copy is being
        // emitted around this detail.
        if (const XlsxDataSource *master = data.masterAlias.isEmpty() ? nullptr : source(data.masterAlias)) {
            for (const QString &field : data.masterFields)
                masterValues.append(master->rows && !master->rows->eof() ? master->rows->value(field) : QVariant());
        }
        // Detail rows need not be sorted: each master copy rescans the detail cursor from its
        // first row and skips rows of other masters.
        const auto skipForeign = [&] {
            while (!data.rows->eof() && !belongsToMaster(data, masterValues))
                data.rows->next();
        };
        data.rows->first();
        skipForeign();
        // With no matching row the band still prints once, with empty fields, so its fixed rows
        // such as headers and totals appear.
        if (data.rows->eof()) {
            emptyAliases.insert(nameKey(data.alias));
            emitBand(band, newInstance(&band, parent));
            emptyAliases.remove(nameKey(data.alias));
            return;
        }
        // Stops once a limit is passed; the error surfaces after `emitBand` returns to `fill`.
        while (!data.rows->eof() && withinLimits()) {
            emitBand(band, newInstance(&band, parent));
            data.rows->next();
            skipForeign();
        }
    }

    void emitBand(const BandDef &band, Instance *instance)
    {
        // Walks the band's template rows. Where a nested band starts, all of its copies are
        // emitted and the walk resumes after its last row; any other row becomes one output row.
        for (int row = band.first; row <= band.last && withinLimits();) {
            const auto child = std::find_if(band.children.begin(), band.children.end(),
                                            [&](const BandDef *c) { return c->first == row; });
            if (child != band.children.end()) {
                expandBand(**child, instance);
                row = (*child)->last + 1;
                continue;
            }
            const int out = nextOut++;
            // The row itself counts against the budget, besides each of its cells.
            --cellsLeft;
            instance->rowOut[row] = out;
            copyRow(row, out, instance);
            ++row;
        }
    }

    // Where a template row went, seen from a copy: its own row, or the
    // first (or, ending a range, the last) copy of a nested band.
    int resolve(const Instance *instance, int row, RefRole role) const
    {
        // A row this copy emitted itself maps directly.
        if (const auto own = instance->rowOut.find(row); own != instance->rowOut.end())
            return own->second;
        for (const BandDef *child : instance->band->children) {
            if (row < child->first || row > child->last)
                continue;
            const auto copies = instance->children.find(child);
            if (copies == instance->children.end() || copies->second.empty())
                break;
            // A range start goes to the first copy of the nested band and a range end to the last,
            // so a range spans every copy. Example: master rows 5–8 with detail rows 6–7 copied
            // three times give outputs 6–11 for the detail, so =SUM(D6:D7) on row 8 becomes
            // =SUM(D6:D11).
            return resolve(role == RefRole::RangeEnd ? copies->second.back() : copies->second.front(), row, role);
        }
        // A row that no copy emitted, or a nested band with no copies, keeps its template number.
        return row;
    }

    int mapRow(const Instance *context, const Instance *root, int row, RefRole role, bool absolute) const
    {
        // An absolute row resolves from the root copy, so it lands in the first copies of nested
        // bands. A relative row starts from the formula's own copy and climbs to the nearest
        // enclosing copy whose band holds the row.
        const Instance *scope = absolute ? root : context;
        while (scope->parent && (row < scope->band->first || row > scope->band->last))
            scope = scope->parent;
        // Rows below the template move by the sheet's growth: with the root ending at row 20 and
        // 45 rows emitted, row 25 maps to 50.
        if (row > root->band->last) // below everything the template holds
            return row + (nextOut - 1 - root->band->last);
        return resolve(scope, row, role);
    }

    const BandDef *innermostBand(const BandDef &root, int first, int last) const
    {
        // Descends into the first child that holds both rows, so a merge spanning rows of
        // different bands belongs to their common band.
        const BandDef *band = &root;
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (const BandDef *child : band->children) {
                if (first >= child->first && last <= child->last) {
                    band = child;
                    deeper = true;
                    break;
                }
            }
        }
        return band;
    }

    bool fill(const pugi::xml_document &templateSheet, BandDef &root, pugi::xml_document &out)
    {
        // `out` becomes a copy of the template document, so the template stays intact for the next
        // copy of a sheet-per-row sheet.
        out.reset(templateSheet);
        pugi::xml_node worksheet = out.child("worksheet");
        pugi::xml_node sheetData = worksheet.child("sheetData");
        if (!sheetData) {
            error = QStringLiteral("a worksheet without sheetData");
            return false;
        }
        // Rows of the template, shared formulas written out per cell.
        std::map<int, std::pair<QString, CellRef>> sharedMasters;
        int rowNumber = 0;
        for (pugi::xml_node row : sheetData.children("row")) {
            // A row without `r` is numbered one below the previous row and gets the attribute, so
            // `templateRows` is keyed by real row numbers.
            rowNumber = row.attribute("r") ? row.attribute("r").as_int() : rowNumber + 1;
            if (!row.attribute("r"))
                row.append_attribute("r") = rowNumber;
            templateRows[rowNumber] = row;
            int column = 0;
            for (pugi::xml_node cell : row.children("c")) {
                const std::optional<CellRef> ref = CellRef::parse(xmlText(cell.attribute("r").value()));
                column = ref ? ref->column : column + 1;
                // Hour cells are recorded by template position before copying, so `copyRow` can
                // look them up for every copy.
                if (const std::optional<QString> name = lonePlaceholder(cellText(cell)); name && isHourField(*name))
                    hourCells.insert({rowNumber, column});
                pugi::xml_node formula = cell.child("f");
                if (!formula || xmlText(formula.attribute("t").value()) != QLatin1String("shared"))
                    continue;
                const int si = formula.attribute("si").as_int(-1);
                const CellRef here{rowNumber, column};
                // The master of a shared formula holds its text. A dependent holds no text and
                // takes the master's formula shifted by its offset: master C5 =A5*B5 gives C6
                // =A6*B6.
                if (formula.attribute("ref")) {
                    sharedMasters[si] = {xmlText(formula.text().get()), here};
                } else if (const auto master = sharedMasters.find(si); master != sharedMasters.end()) {
                    formula.text().set(utf8(shiftFormula(master->second.first, here.row - master->second.second.row,
                                                         here.column - master->second.second.column))
                                           .c_str());
                }
                // After this every formula stands alone, so each copied cell can be rewritten on
                // its own.
                formula.remove_attribute("t");
                formula.remove_attribute("ref");
                formula.remove_attribute("si");
            }
        }
        root.first = 1;
        // The root spans from row 1 to the last template row or the last band row, whichever is
        // lower on the sheet.
        root.last = std::max(templateRows.empty() ? 1 : templateRows.rbegin()->first, root.last);
        for (const BandDef *child : root.children)
            root.last = std::max(root.last, child->last);

        // Output rows go to a fresh sheetData in the copy of the document.
        pugi::xml_node fresh = worksheet.insert_child_after("sheetData", sheetData);
        outSheetData = fresh;
        Instance *rootInstance = newInstance(&root, nullptr);
        emitBand(root, rootInstance);
        // A limit error ends the fill before formulas are rewritten.
        if (!withinLimits())
            return false;

        for (const PendingFormula &pending : formulas) {
            const QString rewritten = rewriteReferences(pending.formula, [&](CellRef &ref, RefRole role, bool otherSheet) {
                // References to other sheets are left alone. Only rows change, since columns are
                // copied unchanged.
                if (!otherSheet)
                    ref.row = mapRow(pending.instance, rootInstance, ref.row, role, ref.absoluteRow);
            });
            pending.node.text().set(utf8(rewritten).c_str());
        }
        // Removed only now, because `templateRows` points into it until every row is copied.
        worksheet.remove_child(sheetData);

        // Merged cells follow the copies of the rows they span.
        if (pugi::xml_node merges = worksheet.child("mergeCells")) {
            std::vector<std::pair<CellRef, CellRef>> spans;
            for (pugi::xml_node merge : merges.children("mergeCell")) {
                const QStringList ends = xmlText(merge.attribute("ref").value()).split(u':');
                const auto a = CellRef::parse(ends.value(0));
                const auto b = CellRef::parse(ends.value(1));
                // Merge references that do not parse as two cells are dropped.
                if (a && b)
                    spans.emplace_back(*a, *b);
            }
            while (pugi::xml_node merge = merges.child("mergeCell"))
                merges.remove_child(merge);
            int count = 0;
            for (const auto &[a, b] : spans) {
                const BandDef *band = innermostBand(root, a.row, b.row);
                // One merge per copy of the innermost band that holds it. A merge outside every
                // band belongs to the root, which has a single copy.
                for (const Instance *copy : instancesOf[band]) {
                    CellRef from = a, to = b;
                    from.row = resolve(copy, a.row, RefRole::RangeStart);
                    to.row = resolve(copy, b.row, RefRole::RangeEnd);
                    // The merge references are written without absolute marks.
                    from.absoluteRow = from.absoluteColumn = to.absoluteRow = to.absoluteColumn = false;
                    merges.append_child("mergeCell").append_attribute("ref") =
                        (from.toString() + u':' + to.toString()).toUtf8().constData();
                    ++count;
                }
            }
            merges.attribute("count").set_value(count);
        }
        if (pugi::xml_node dimension = worksheet.child("dimension"))
            dimension.attribute("ref").set_value(
                QStringLiteral("A1:%1%2").arg(columnLetters(lastColumn)).arg(std::max(1, nextOut - 1)).toUtf8().constData());
        // Kept for `rootRow`, which is only valid after `fill` has returned true.
        root_ = rootInstance;
        return true;
    }

    // After fill: where a template row of the sheet went (defined names).
    int rootRow(int row, RefRole role) const { return mapRow(root_, root_, row, role, true); }
    const Instance *root_ = nullptr;
};

// -- the filler ---------------------------------------------------------------

XlsxTemplateFiller::XlsxTemplateFiller()
    : m_package(std::make_unique<XlsxPackage>())
{}

XlsxTemplateFiller::~XlsxTemplateFiller() = default;

bool XlsxTemplateFiller::open(const QString &templateFile)
{
    m_error.clear();
    if (!m_package->load(templateFile)) {
        m_error = m_package->errorString();
        return false;
    }
    // A zip without [Content_Types].xml is not taken as a workbook; nothing else is checked until
    // `save`.
    if (!m_package->contains(QStringLiteral("[Content_Types].xml"))) {
        m_error = QStringLiteral("%1: not an .xlsx workbook").arg(templateFile);
        return false;
    }
    return true;
}

void XlsxTemplateFiller::setParameter(const QString &name, const QVariant &value)
{
    // Parameters are keyed by `nameKey`, so a later value under an equal key replaces the earlier
    // one.
    m_parameters.insert(nameKey(name), value);
}

void XlsxTemplateFiller::addDataSource(const XlsxDataSource &source)
{
    // During `save`, bands and `Impl` keep pointers into `m_sources`, so sources must not be added
    // while a save runs.
    m_sources.push_back(source);
}

void XlsxTemplateFiller::setHourFields(const QString &alias, const QStringList &fields)
{
    m_hourFields.insert(nameKey(alias), fields);
}

void XlsxTemplateFiller::setSheetPerRow(const QString &alias, const QString &nameField)
{
    // Only one source can make sheets; a later call replaces the earlier one.
    m_sheetAlias = alias;
    m_sheetNameField = nameField;
}

// -- saving: the steps over the workbook's parts ------------------------------

struct XlsxTemplateFiller::WorkbookFill {
    struct SheetEntry {
        // `node` is the `<sheet>` element in workbook.xml, and `part` the resolved path of its
        // worksheet part.
        pugi::xml_node node;
        QString name;
        QString part;
    };
    using RowMapping = std::function<int(int, RefRole)>;

    WorkbookFill(XlsxTemplateFiller &owner, const QString &target)
        : filler(owner)
        , package(*owner.m_package)
        , fileName(target)
    {}

    XlsxTemplateFiller &filler;
    XlsxPackage &package;
    // A reference to `save`'s argument, valid because a `WorkbookFill` lives only inside `save`.
    const QString &fileName;

    // Default path, used when _rels/.rels names no officeDocument part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    QString workbookRelsPart;
    pugi::xml_document workbook, workbookRels, contentTypes;
    pugi::xml_node sheetsNode, definedNames;
    std::vector<QString> sharedStrings;
    DurationStyles durationStyles;
    DurationStyles *durations = nullptr; // with hours as a clock and styles to copy
    std::vector<SheetEntry> sheets;
    // Keyed by lower-case sheet name. A sheet with no bands gets a default root through `roots[]`
    // in `fillSheet`, which `fill` then widens to every template row.
    std::map<QString, std::vector<std::unique_ptr<BandDef>>> bandsBySheet; // lower-case sheet name
    std::map<QString, BandDef> roots;
    const XlsxDataSource *sheetSource = nullptr; // the source of one sheet per row
    size_t sheetIndex = 0;                       // the sheet copied per row
    QSet<QString> takenNames;
    // One budget for every sheet of this save, fixed sheets and per-row copies alike.
    qint64 cellsLeft = kMaxFilledCells;

    bool fail(const QString &why)
    {
        // The message names only the file, without its folder.
        filler.m_error = QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), why);
        return false;
    }

    // The workbook part, its relations and the content types.
    bool readWorkbook()
    {
        pugi::xml_document rootRels;
        // The last officeDocument relationship wins; its target is resolved from the package root.
        if (parse(rootRels, package.part(QStringLiteral("_rels/.rels")))) {
            for (pugi::xml_node rel : rootRels.child("Relationships").children("Relationship")) {
                if (xmlText(rel.attribute("Type").value()).endsWith(QLatin1String("/officeDocument")))
                    workbookPart = resolvePart(QString(), xmlText(rel.attribute("Target").value()));
            }
        }
        workbookRelsPart = relsOf(workbookPart);
        // The workbook part, its relationships and the content types must all parse, or nothing is
        // filled.
        if (!parse(workbook, package.part(workbookPart)) || !parse(workbookRels, package.part(workbookRelsPart))
            || !parse(contentTypes, package.part(QStringLiteral("[Content_Types].xml"))))
            return fail(QStringLiteral("the template is not a readable workbook"));
        sheetsNode = workbook.child("workbook").child("sheets");
        definedNames = workbook.child("workbook").child("definedNames");
        return true;
    }

    void readSharedStrings()
    {
        QString sharedStringsPart;
        for (pugi::xml_node rel : workbookRels.child("Relationships").children("Relationship")) {
            if (xmlText(rel.attribute("Type").value()).endsWith(QLatin1String("/sharedStrings")))
                sharedStringsPart = resolvePart(workbookPart, xmlText(rel.attribute("Target").value()));
        }
        // Without shared strings, every "s" cell of the template reads as empty text.
        if (sharedStringsPart.isEmpty())
            return;
        pugi::xml_document strings;
        if (!parse(strings, package.part(sharedStringsPart)))
            return;
        for (pugi::xml_node si : strings.child("sst").children("si")) {
            QString value;
            for (pugi::xpath_node t : si.select_nodes(".//t"))
                value += xmlText(t.node().text().get());
            sharedStrings.push_back(value);
        }
    }

    // With hours written as lengths of time: the styles their format joins.
    void readStyles()
    {
        if (!filler.m_hoursAsClock)
            return;
        QString stylesPart;
        for (pugi::xml_node rel : workbookRels.child("Relationships").children("Relationship")) {
            if (xmlText(rel.attribute("Type").value()).endsWith(QLatin1String("/styles")))
                stylesPart = resolvePart(workbookPart, xmlText(rel.attribute("Target").value()));
        }
        // A workbook without cell styles keeps its hours decimal: a fraction
        // of a day without its format would read as another number.
        if (durationStyles.read(package, stylesPart))
            durations = &durationStyles;
    }

    bool listSheets()
    {
        // Every sheet must resolve through the relationships to a part present in the package, or
        // the save fails naming that sheet.
        for (pugi::xml_node sheet : sheetsNode.children("sheet")) {
            const QString id = xmlText(relationId(sheet).value());
            QString part;
            for (pugi::xml_node rel : workbookRels.child("Relationships").children("Relationship")) {
                if (xmlText(rel.attribute("Id").value()) == id)
                    part = resolvePart(workbookPart, xmlText(rel.attribute("Target").value()));
            }
            if (part.isEmpty() || !package.contains(part))
                return fail(QStringLiteral("the sheet \"%1\" has no part").arg(xmlText(sheet.attribute("name").value())));
            sheets.push_back({sheet, xmlText(sheet.attribute("name").value()), part});
        }
        if (sheets.empty())
            return fail(QStringLiteral("the template has no sheet"));
        return true;
    }

    // The defined name's area ("Sheet1!$A$5:$H$6"), empty when there is none.
    QString areaOf(const QString &range) const
    {
        // Compared under `nameKey`, and the last matching name wins, sheet-scoped ones included.
        QString area;
        for (pugi::xml_node name : definedNames.children("definedName")) {
            if (nameKey(xmlText(name.attribute("name").value())) == nameKey(range))
                area = xmlText(name.text().get());
        }
        return area;
    }

    // The rows each data source repeats, by sheet.
    bool findBands(std::map<QString, const BandDef *> &bandOfAlias)
    {
        for (const XlsxDataSource &source : filler.m_sources) {
            const QString area = areaOf(source.range);
            QString sheet;
            auto band = std::make_unique<BandDef>();
            // Every source needs a defined name whose area gives a sheet and rows; that area
            // becomes the band.
            if (area.isEmpty() || !parseArea(area, &sheet, &band->first, &band->last))
                return fail(QStringLiteral("the template has no range named \"%1\"").arg(source.range));
            band->source = &source;
            // The sheet-per-row source's band is fixed, so each sheet copy prints one of its rows.
            band->fixed = !filler.m_sheetAlias.isEmpty() && nameKey(source.alias) == nameKey(filler.m_sheetAlias);
            bandOfAlias[nameKey(source.alias)] = band.get();
            // Bands are grouped by lower-case sheet name, the same key `fillSheet` uses for roots.
            bandsBySheet[sheet.toLower()].push_back(std::move(band));
        }
        return true;
    }

    // Nesting: a band inside another's rows is its detail.
    bool nestBands()
    {
        for (auto &[sheet, bands] : bandsBySheet) {
            // Sorted by first row, longer bands first on ties, so an enclosing band is placed
            // before the bands inside it. Bands 5–6, 7–8 and 5–9 sort as 5–9, 5–6, 7–8, and the
            // last two nest in 5–9.
            std::sort(bands.begin(), bands.end(), [](const auto &a, const auto &b) {
                return a->first != b->first ? a->first < b->first : a->last > b->last;
            });
            BandDef &root = roots[sheet];
            // Reset so the root covers exactly the rows of its bands; `fill` then widens it to the
            // template's rows.
            root.last = 0;
            for (auto &band : bands) {
                BandDef *parent = &root;
                for (bool deeper = true; deeper;) {
                    deeper = false;
                    for (BandDef *child : parent->children) {
                        if (band->first >= child->first && band->last <= child->last) {
                            parent = child;
                            deeper = true;
                            break;
                        }
                        // A band that only partly overlaps a child, such as 8–12 against 5–9,
                        // cannot be nested and fails the save.
                        if (band->first <= child->last && band->last >= child->first)
                            return fail(QStringLiteral("the ranges of \"%1\" and \"%2\" overlap")
                                            .arg(band->source->range, child->source->range));
                    }
                }
                band->parent = parent;
                parent->children.push_back(band.get());
                root.last = std::max(root.last, band->last);
            }
        }
        return true;
    }

    // A detail lies within its master's rows, or its master makes the sheets.
    bool checkMasters(const std::map<QString, const BandDef *> &bandOfAlias)
    {
        for (const XlsxDataSource &source : filler.m_sources) {
            if (source.masterAlias.isEmpty())
                continue;
            // Every source has an entry here, since `findBands` failed otherwise.
            const BandDef *band = bandOfAlias.at(nameKey(source.alias));
            const bool nested = band->parent && band->parent->source
                                && nameKey(band->parent->source->alias) == nameKey(source.masterAlias);
            // A detail whose master makes the sheets may lie anywhere on its sheet, because the
            // master's current row is fixed while each sheet is filled.
            const bool perSheet = nameKey(source.masterAlias) == nameKey(filler.m_sheetAlias);
            if (!nested && !perSheet)
                return fail(QStringLiteral("the range \"%1\" must lie within the rows of its master \"%2\"")
                                .arg(source.range, source.masterAlias));
        }
        return true;
    }

    bool layOutBands()
    {
        std::map<QString, const BandDef *> bandOfAlias;
        return findBands(bandOfAlias) && nestBands() && checkMasters(bandOfAlias);
    }

    // The sheet that is copied per row, and the names the other sheets keep.
    bool findSheetPerRow()
    {
        if (!filler.m_sheetAlias.isEmpty()) {
            for (const XlsxDataSource &source : filler.m_sources) {
                if (nameKey(source.alias) == nameKey(filler.m_sheetAlias))
                    sheetSource = &source;
            }
            if (!sheetSource || !sheetSource->rows)
                return fail(QStringLiteral("no data source \"%1\" to make the sheets from").arg(filler.m_sheetAlias));
            QString sheet;
            int first = 0, last = 0;
            for (pugi::xml_node name : definedNames.children("definedName")) {
                if (nameKey(xmlText(name.attribute("name").value())) == nameKey(sheetSource->range))
                    parseArea(xmlText(name.text().get()), &sheet, &first, &last);
            }
            // The template sheet is the one whose name matches the range's sheet, compared without
            // case.
            for (size_t i = 0; i < sheets.size(); ++i) {
                if (sheets[i].name.compare(sheet, Qt::CaseInsensitive) == 0)
                    sheetIndex = i;
            }
        }
        // Names of the sheets that stay are reserved so no copy takes them. The template sheet's
        // own name is not reserved, so a copy may keep it.
        for (size_t i = 0; i < sheets.size(); ++i) {
            if (!sheetSource || i != sheetIndex)
                takenNames.insert(sheets[i].name.toLower());
        }
        return true;
    }

    bool fillSheet(const SheetEntry &entry, const QByteArray &templateBytes, QByteArray *bytes, RowMapping *mapping)
    {
        pugi::xml_document templateSheet, out;
        if (!parse(templateSheet, templateBytes)) {
            filler.m_error =
                QStringLiteral("%1: the sheet \"%2\" cannot be read").arg(QFileInfo(fileName).fileName(), entry.name);
            return false;
        }
        BandDef &root = roots[entry.name.toLower()];
        // Shared, so the mapping returned below can keep this sheet's copies alive after
        // `fillSheet` returns.
        auto impl = std::make_shared<Impl>(filler, sharedStrings, durations, cellsLeft);
        if (!impl->fill(templateSheet, root, out)) {
            filler.m_error = QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), impl->error);
            return false;
        }
        *bytes = serialise(out);
        // The mapping keeps the sheet's copies alive for as long as it is used.
        if (mapping)
            *mapping = [impl](int row, RefRole role) { return impl->rootRow(row, role); };
        return true;
    }

    // Defined names on a filled sheet follow its rows.
    void remapNames(const QString &sheetName, const RowMapping &mapping)
    {
        for (pugi::xml_node name : definedNames.children("definedName")) {
            const QString formula = xmlText(name.text().get());
            // A name counts as on the sheet when its formula holds the sheet name followed by '!',
            // quoted or not. Each reference of such a name then goes through the mapping.
            if (!formula.contains(quotedSheetName(sheetName) + u'!') && !formula.contains(sheetName + u'!'))
                continue;
            name.text().set(utf8(rewriteReferences(formula, [&](CellRef &ref, RefRole role, bool) {
                                ref.row = mapping(ref.row, role);
                            })).c_str());
        }
    }

    // Every sheet but the one copied per row, filled in place.
    bool fillFixedSheets()
    {
        // Each of these sheets is filled once from its own part, written back in place, and its
        // defined names are remapped.
        for (size_t i = 0; i < sheets.size(); ++i) {
            if (sheetSource && i == sheetIndex)
                continue;
            QByteArray bytes;
            RowMapping mapping;
            if (!fillSheet(sheets[i], package.part(sheets[i].part), &bytes, &mapping))
                return false;
            package.setPart(sheets[i].part, bytes);
            remapNames(sheets[i].name, mapping);
        }
        return true;
    }

    // A new sheet after the template's copies: its part, relation, content
    // type and its copies of the template's sheet-scoped names.
    pugi::xml_node addSheetCopy(const SheetEntry &templateEntry, pugi::xml_node insertAfter, int copy, const QString &part,
                                const QString &name, int sheetId, const QByteArray &templateRels,
                                const std::vector<pugi::xml_node> &scopedNames)
    {
        // The relationship id is built from the copy number, so every copy gets its own id.
        const QString relId = QStringLiteral("rIdKronivo%1").arg(copy);
        pugi::xml_node sheetNode = sheetsNode.insert_copy_after(templateEntry.node, insertAfter);
        sheetNode.attribute("sheetId").set_value(sheetId);
        relationId(sheetNode).set_value(utf8(relId).c_str());
        pugi::xml_node rel = workbookRels.child("Relationships").append_child("Relationship");
        rel.append_attribute("Id") = utf8(relId).c_str();
        rel.append_attribute("Type") = kWorksheetType;
        // Parts from `freePart` all start with "xl/", so dropping three characters gives a target
        // relative to the workbook's folder.
        rel.append_attribute("Target") = utf8(part.mid(3)).c_str(); // relative to xl/
        pugi::xml_node override = contentTypes.child("Types").append_child("Override");
        override.append_attribute("PartName") = utf8(u'/' + part).c_str();
        override.append_attribute("ContentType") = kWorksheetContentType;
        // Each copy reuses the template's relationship bytes, so it points at the same related
        // parts.
        if (!templateRels.isEmpty())
            package.setPart(relsOf(part), templateRels);
        for (pugi::xml_node scoped : scopedNames) {
            pugi::xml_node named = definedNames.append_copy(scoped);
            // Copies follow the template sheet, so copy n sits at position `sheetIndex + n`: with
            // the template at 1, copy 2 is at 3.
            named.attribute("localSheetId").set_value(unsigned(sheetIndex + size_t(copy)));
            named.text().set(utf8(xmlText(scoped.text().get())
                                      .replace(quotedSheetName(templateEntry.name) + u'!', quotedSheetName(name) + u'!'))
                                 .c_str());
        }
        return sheetNode;
    }

    // The template sheet once per row of its source, named by a field.
    bool fillSheetPerRow()
    {
        // Without a sheet-per-row source the workbook keeps its sheets as they are.
        if (!sheetSource)
            return true;
        const SheetEntry templateEntry = sheets[sheetIndex];
        // The first copy takes the template's part: the template is read once, before.
        const QByteArray templateBytes = package.part(templateEntry.part);
        const QByteArray templateRels = package.part(relsOf(templateEntry.part));
        int nextSheetId = 0;
        for (pugi::xml_node sheet : sheetsNode.children("sheet"))
            nextSheetId = std::max(nextSheetId, sheet.attribute("sheetId").as_int());
        int nextPart = 1;
        // The lowest free sheetN.xml. Each new part is stored before the next call, so successive
        // copies get different parts.
        const auto freePart = [&] {
            while (package.contains(QStringLiteral("xl/worksheets/sheet%1.xml").arg(nextPart)))
                ++nextPart;
            return QStringLiteral("xl/worksheets/sheet%1.xml").arg(nextPart);
        };
        // Sheet-scoped names (print titles) are kept for every copy.
        std::vector<pugi::xml_node> scopedNames, laterScopedNames;
        // Sheet-scoped names are split into the template sheet's own, which each copy repeats, and
        // those of later sheets, whose positions move by the number of added copies.
        for (pugi::xml_node name : definedNames.children("definedName")) {
            if (!name.attribute("localSheetId"))
                continue;
            const unsigned local = name.attribute("localSheetId").as_uint();
            if (local == sheetIndex)
                scopedNames.push_back(name);
            else if (local > sheetIndex)
                laterScopedNames.push_back(name);
        }

        pugi::xml_node insertAfter = templateEntry.node;
        int copies = 0;
        RowMapping firstMapping;
        QString firstName;
        ReportCursor &rows = *sheetSource->rows;
        rows.first();
        // A do-while, so at least one sheet is made. An empty cursor gives one sheet under the
        // template's name with empty fields.
        do {
            const QString name = sheetNameFor(rows.eof() ? templateEntry.name : formatValue(rows.value(filler.m_sheetNameField)),
                                              takenNames);
            QByteArray bytes;
            RowMapping mapping;
            // Every copy is filled from the same template bytes while the cursor sits on its row.
            if (!fillSheet(templateEntry, templateBytes, &bytes, &mapping))
                return false;
            QString part = templateEntry.part;
            pugi::xml_node sheetNode = templateEntry.node;
            // The first copy reuses the template's part and `<sheet>` element; later copies get a
            // new part, relation, content type and sheet id.
            if (copies > 0) {
                part = freePart();
                sheetNode = addSheetCopy(templateEntry, insertAfter, copies, part, name, ++nextSheetId, templateRels,
                                         scopedNames);
            } else {
                // The first copy's mapping and name are kept to fix the workbook's defined names
                // once all copies exist.
                firstMapping = mapping;
                firstName = name;
            }
            sheetNode.attribute("name").set_value(utf8(name).c_str());
            // Each copy goes right after the previous one, so the copies keep the cursor's order.
            insertAfter = sheetNode;
            package.setPart(part, bytes);
            ++copies;
            if (!rows.eof())
                rows.next();
        } while (!rows.eof());

        // Sheets after the copies moved along; their scoped names follow them.
        for (pugi::xml_node name : laterScopedNames)
            name.attribute("localSheetId").set_value(name.attribute("localSheetId").as_uint() + unsigned(copies - 1));
        // Names still naming the template sheet now name its first copy, which took the template's
        // place.
        for (pugi::xml_node name : definedNames.children("definedName")) {
            const QString formula = xmlText(name.text().get());
            name.text().set(
                utf8(QString(formula).replace(quotedSheetName(templateEntry.name) + u'!', quotedSheetName(firstName) + u'!'))
                    .c_str());
        }
        remapNames(firstName, firstMapping);
        return true;
    }

    // The calculation chain of the template no longer fits its formulas.
    void dropCalculationChain()
    {
        // Only the first calcChain relationship and its part are removed.
        for (pugi::xml_node rel : workbookRels.child("Relationships").children("Relationship")) {
            if (xmlText(rel.attribute("Type").value()).endsWith(QLatin1String("/calcChain"))) {
                package.removePart(resolvePart(workbookPart, xmlText(rel.attribute("Target").value())));
                workbookRels.child("Relationships").remove_child(rel);
                break;
            }
        }
        for (pugi::xml_node override : contentTypes.child("Types").children("Override")) {
            if (xmlText(override.attribute("PartName").value()).endsWith(QLatin1String("/calcChain.xml"))) {
                contentTypes.child("Types").remove_child(override);
                break;
            }
        }
    }

    void recalculateOnLoad()
    {
        // Excel reads the workbook's elements in their schema order: calcPr
        // follows the sheets and the defined names.
        pugi::xml_node calcPr = workbook.child("workbook").child("calcPr");
        if (!calcPr)
            calcPr = workbook.child("workbook").insert_child_after("calcPr", definedNames ? definedNames : sheetsNode);
        if (!calcPr.attribute("fullCalcOnLoad"))
            calcPr.append_attribute("fullCalcOnLoad");
        calcPr.attribute("fullCalcOnLoad").set_value("1");
    }

    bool write()
    {
        // The calcChain is dropped and a full recalculation set before the workbook part is
        // serialised, so both changes are saved.
        dropCalculationChain();
        recalculateOnLoad();
        // Writes the styles part only if hours cells needed style copies.
        durationStyles.write(package);
        package.setPart(workbookPart, serialise(workbook));
        package.setPart(workbookRelsPart, serialise(workbookRels));
        package.setPart(QStringLiteral("[Content_Types].xml"), serialise(contentTypes));
        if (!package.save(fileName)) {
            filler.m_error = package.errorString();
            return false;
        }
        return true;
    }
};

bool XlsxTemplateFiller::save(const QString &fileName)
{
    // A new `WorkbookFill` per call. It writes the filled parts into the loaded package itself, so
    // the template's parts in memory are replaced by the filled ones.
    WorkbookFill fill(*this, fileName);
    if (!fill.readWorkbook())
        return false;
    // Shared strings and styles are optional: their absence leaves strings empty and hours
    // decimal, and is not an error.
    fill.readSharedStrings();
    fill.readStyles();
    return fill.listSheets() && fill.layOutBands() && fill.findSheetPerRow() && fill.fillFixedSheets() && fill.fillSheetPerRow()
           && fill.write();
}

} // namespace kronivo::report
