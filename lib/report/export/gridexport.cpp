/*
 * Writes a model's rows to HTML, plain text, XML or xlsx. GridExportSource lists the model columns
 * to write, in order, each with its caption, field, width, alignment and band. fromModel takes
 * every column, fromView keeps only visible ones in on-screen order and width, and fromBandedView
 * adds band captions. exportGrid flattens the tree into one row list, depth first, and passes it
 * to a writer. HTML, text and XML are built in memory and saved with writeFileAtomically. xlsx is
 * written through a temporary file. All four use the owner-only write option.
 */
#include "report/export/gridexport.h"

#include "reportengine/layout/valueformat.h"
#include "reportengine/render/textcolumns.h"
#include "ui/forms/bandstrip.h"
#include "ui/forms/gridhelpers.h"
#include "zu/files/zuatomicfile.h"
#include "zu/values/zudatetime.h"
#include "zu/values/zuvariant.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamWriter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

#include <xlsxwriter.h>

#include <algorithm>
#include <functional>

namespace kronivo::report {

namespace {

// Exports hold employees' names and times: only their owner may read them.
constexpr AtomicWriteOptions kPrivateExport{.ownerOnly = true};

// Every row of the model, children right after their parent.
void collectRows(const QAbstractItemModel *model, const QModelIndex &parent, std::vector<QModelIndex> &rows)
{
    // Rows come out parent first, then all of that parent's descendants. For example, A with
    // children A1 and A2, then B, gives A, A1, A2, B. Only the column-0 index is kept, and cells
    // are found again by row and parent.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        rows.push_back(index);
        if (model->hasChildren(index))
            collectRows(model, index, rows);
    }
}

// Whether the shown text is what the number stands for rather than the
// number written out (a code shown as its name, or not shown at all).
bool showsTextForNumber(const QVariant &shown)
{
    // Only string display values count. "Night" and "" give true, while "12.50" has no letter and
    // gives false.
    if (!shown.isValid() || shown.typeId() != QMetaType::QString)
        return false;
    const QString text = shown.toString();
    return text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

bool isBlank(const QVariant &value)
{
    return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// The value a cell is written with: the typed value (numbers and dates stay
// numbers and dates), unless the grid shows a code by its name; a check box
// without a value of its own is written 1 or 0.
QVariant cellValue(const GridExportSource &source, const QModelIndex &row, const GridColumn &column)
{
    const QModelIndex index = source.model->index(row.row(), column.modelColumn, row.parent());
    const QVariant typed = source.model->data(index, Qt::EditRole);
    const QVariant shown = source.model->data(index, Qt::DisplayRole);
    const QVariant check = source.model->data(index, Qt::CheckStateRole);
    // Only a check box cell with neither a value nor text becomes a number: Qt::Checked gives 1,
    // and unchecked or partly checked gives 0.
    if (check.isValid() && isBlank(typed) && isBlank(shown))
        return check.toInt() == Qt::Checked ? 1 : 0;
    // A typed value of 3 shown as "Night" is written as "Night". Shown as "3", it is written as
    // the number 3. With no typed value, the shown value is used.
    if (typed.isValid() && !(zu::isNumberVariant(typed) && showsTextForNumber(shown)))
        return typed;
    return shown;
}

QString cellText(const GridExportSource &source, const QModelIndex &row, const GridColumn &column)
{
    const QModelIndex index = source.model->index(row.row(), column.modelColumn, row.parent());
    const QVariant shown = source.model->data(index, Qt::DisplayRole);
    // The display text is used when there is one. Otherwise the value from cellValue is formatted.
    return shown.isValid() ? shown.toString() : formatValue(cellValue(source, row, column));
}

const char *alignName(Qt::Alignment alignment)
{
    // Centre is tested before right, so a value with both bits counts as centre. Anything else,
    // justify included, counts as left.
    if (alignment & Qt::AlignHCenter)
        return "center";
    if (alignment & Qt::AlignRight)
        return "right";
    return "left";
}

QString asHtml(const GridExportSource &source, const std::vector<QModelIndex> &rows)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n"
                                  "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 6px}"
                                  "th{background:#e0e0e0}\n</style>\n</head>\n<body>\n<table>\n<thead><tr>");
    for (const GridColumn &column : source.columns)
        html += QStringLiteral("<th>%1</th>").arg(column.caption.toHtmlEscaped());
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const QModelIndex &row : rows) {
        html += QStringLiteral("<tr>");
        for (const GridColumn &column : source.columns)
            html += QStringLiteral("<td style=\"text-align:%1\">%2</td>")
                        .arg(QLatin1String(alignName(column.alignment)), cellText(source, row, column).toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
}

QString padded(const QString &text, int width, Qt::Alignment alignment)
{
    // Width is counted in shown columns by textColumns. Text wider than the width gets no fill and
    // is not cut. In centring, an odd fill puts the extra space on the right: width 7 and text of
    // 4 give fill 3, so 1 space before and 2 after.
    const int fill = std::max(0, width - textColumns(text));
    if (alignment & Qt::AlignRight)
        return QString(fill, u' ') + text;
    if (alignment & Qt::AlignHCenter)
        return QString(fill / 2, u' ') + text + QString(fill - fill / 2, u' ');
    return text + QString(fill, u' ');
}

QString asText(const GridExportSource &source, const std::vector<QModelIndex> &rows)
{
    // Each column is as wide as the widest of its caption and all its cell texts. So every cell's
    // text is worked out twice, once here and once when its line is built.
    std::vector<int> widths;
    for (const GridColumn &column : source.columns) {
        int width = textColumns(column.caption);
        for (const QModelIndex &row : rows)
            width = std::max(width, textColumns(cellText(source, row, column)));
        widths.push_back(width);
    }
    const auto line = [&](const std::function<QString(size_t)> &cell) {
        QString text;
        for (size_t c = 0; c < source.columns.size(); ++c)
            text += padded(cell(c), widths[c], source.columns[c].alignment)
                    + (c + 1 < source.columns.size() ? QStringLiteral(" ") : QString());
        // Trailing spaces are removed, so a left-aligned last column adds no padding at the end of
        // a line.
        while (text.endsWith(u' '))
            text.chop(1);
        return text + u'\n';
    };
    // The caption line comes first, then one line per row, with no separator line between them.
    QString out = line([&](size_t c) { return source.columns[c].caption; });
    for (const QModelIndex &row : rows)
        out += line([&](size_t c) { return cellText(source, row, source.columns[c]); });
    return out;
}

QString asXml(const GridExportSource &source, const std::vector<QModelIndex> &rows)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    // Each cell repeats its column's field name as an attribute and holds the display text, not
    // the typed value.
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("grid"));
    writer.writeStartElement(QStringLiteral("columns"));
    for (const GridColumn &column : source.columns) {
        writer.writeEmptyElement(QStringLiteral("column"));
        writer.writeAttribute(QStringLiteral("field"), column.field);
        writer.writeAttribute(QStringLiteral("caption"), column.caption);
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("rows"));
    for (const QModelIndex &row : rows) {
        writer.writeStartElement(QStringLiteral("row"));
        for (const GridColumn &column : source.columns) {
            writer.writeStartElement(QStringLiteral("cell"));
            writer.writeAttribute(QStringLiteral("field"), column.field);
            writer.writeCharacters(cellText(source, row, column));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

bool writeXlsx(const GridExportSource &source, const std::vector<QModelIndex> &rows, const QString &fileName, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, why);
        return false;
    };
    // libxlsxwriter writes by file name: to a temporary file beside the
    // target, which replaces the target only once the workbook is written.
    AtomicFileReplacement replacement(fileName, kPrivateExport);
    if (!replacement.open()) {
        if (error)
            *error = replacement.errorString();
        return false;
    }

    // libxlsxwriter takes a native path, so the temporary path is encoded with QFile::encodeName.
    lxw_workbook *workbook = workbook_new(QFile::encodeName(replacement.temporaryPath()).constData());
    if (!workbook)
        return fail(QStringLiteral("the workbook cannot be created"));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_bg_color(header, 0xE0E0E0);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *dateTime = workbook_add_format(workbook);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm");

    // Band captions, when the grid has them, go in a row of their own above
    // the column captions, each merged over its run of columns.
    const bool banded = std::any_of(source.columns.begin(), source.columns.end(),
                                    [](const GridColumn &column) { return !column.band.isEmpty(); });
    // When any column has a band, row 0 holds the band captions and the column captions move down
    // to row 1.
    const lxw_row_t captionRow = banded ? 1 : 0;
    for (size_t c = 0; c < source.columns.size(); ++c) {
        const GridColumn &column = source.columns[c];
        // A character of the default font is about seven pixels wide.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, column.widthPx / 7.0), nullptr);
        worksheet_write_string(sheet, captionRow, lxw_col_t(c), column.caption.toUtf8().constData(), header);
        // Band captions are written only at the first column of a run of equal band names. Bands
        // "In", "In", "Out" merge columns 0–1 as "In" and write "Out" in column 2. Columns with no
        // band form runs with an empty caption.
        if (!banded || (c > 0 && source.columns[c - 1].band == column.band))
            continue;
        size_t last = c;
        while (last + 1 < source.columns.size() && source.columns[last + 1].band == column.band)
            ++last;
        const QByteArray band = column.band.toUtf8();
        if (last > c)
            worksheet_merge_range(sheet, 0, lxw_col_t(c), 0, lxw_col_t(last), band.constData(), header);
        else
            worksheet_write_string(sheet, 0, lxw_col_t(c), band.constData(), header);
    }
    lxw_row_t row = captionRow + 1;
    for (const QModelIndex &index : rows) {
        for (size_t c = 0; c < source.columns.size(); ++c) {
            const QVariant value = cellValue(source, index, source.columns[c]);
            // Null and invalid values leave the cell empty.
            if (value.isNull() || !value.isValid())
                continue;
            // Dates are written as numbers from zu::fromQDateTime. A time of exactly midnight gets
            // the date-only format, and any other time gets the date-and-time format.
            if (const std::optional<QDateTime> moment = dateTimeValue(value)) {
                worksheet_write_number(sheet, row, lxw_col_t(c), zu::fromQDateTime(*moment),
                                       moment->time() == QTime(0, 0) ? date : dateTime);
            } else if (zu::isNumberVariant(value)) {
                worksheet_write_number(sheet, row, lxw_col_t(c), value.toDouble(), nullptr);
            } else {
                // Text is cut to 32767 UTF-16 units, which is the xlsx limit for one cell.
                worksheet_write_string(sheet, row, lxw_col_t(c),
                                       cellText(source, index, source.columns[c]).left(32767).toUtf8().constData(), nullptr);
            }
        }
        ++row;
    }
    // workbook_close is what writes the file. On failure, commit is never reached and the target
    // is not replaced.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return fail(QStringLiteral("the workbook cannot be written"));
    if (!replacement.commit()) {
        if (error)
            *error = replacement.errorString();
        return false;
    }
    return true;
}

} // namespace

QString gridExportExtension(GridExportFormat format)
{
    switch (format) {
    case GridExportFormat::Html: return QStringLiteral("html");
    case GridExportFormat::Excel: return QStringLiteral("xlsx");
    case GridExportFormat::Text: return QStringLiteral("txt");
    case GridExportFormat::Xml: return QStringLiteral("xml");
    }
    // A value outside the enum gives an empty extension.
    return {};
}

QString gridExportFilter(GridExportFormat format)
{
    switch (format) {
    case GridExportFormat::Html: return QStringLiteral("HTML (*.html *.htm)");
    case GridExportFormat::Excel: return QStringLiteral("Excel (*.xlsx)");
    case GridExportFormat::Text: return QStringLiteral("TEXT (*.txt *.text)");
    case GridExportFormat::Xml: return QStringLiteral("XML (*.xml)");
    }
    return {};
}

QString withGridExportExtension(const QString &fileName, GridExportFormat format)
{
    const QFileInfo info(fileName);
    // Only the last suffix is replaced. "report.csv" becomes "report.xlsx", "a.tar.gz" becomes
    // "a.tar.xlsx", and "report" becomes "report.xlsx".
    const QString base = info.suffix().isEmpty() ? fileName : fileName.left(fileName.size() - info.suffix().size() - 1);
    return base + u'.' + gridExportExtension(format);
}

GridExportSource GridExportSource::fromModel(const QAbstractItemModel *model)
{
    GridExportSource source;
    source.model = model;
    if (!model)
        return source;
    for (int c = 0; c < model->columnCount(); ++c) {
        GridColumn column;
        column.modelColumn = c;
        column.caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        column.field = model->headerData(c, Qt::Horizontal, FieldNameRole).toString();
        // A column's alignment is read from its cell in the first top-level row, keeping only the
        // horizontal bits. With no rows, the default is kept.
        if (model->rowCount() > 0) {
            const QVariant alignment = model->data(model->index(0, c), Qt::TextAlignmentRole);
            if (alignment.isValid())
                column.alignment = Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
        }
        source.columns.push_back(column);
    }
    return source;
}

GridExportSource GridExportSource::fromView(const QAbstractItemView *view)
{
    // With a null view, or a view that is neither a table nor a tree, every model column is kept
    // in model order.
    GridExportSource source = fromModel(view ? view->model() : nullptr);
    const QHeaderView *header = nullptr;
    if (const auto *table = qobject_cast<const QTableView *>(view))
        header = table->horizontalHeader();
    else if (const auto *tree = qobject_cast<const QTreeView *>(view))
        header = tree->header();
    if (!header)
        return source;
    std::vector<GridColumn> shown;
    // Columns are walked in visual order, so moved columns are written where the user sees them.
    // Hidden sections are skipped, and each width is the section's current size.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || size_t(logical) >= source.columns.size() || header->isSectionHidden(logical))
            continue;
        GridColumn column = source.columns[size_t(logical)];
        column.widthPx = header->sectionSize(logical);
        shown.push_back(column);
    }
    source.columns = shown;
    return source;
}

GridExportSource GridExportSource::fromBandedView(const QTableView *view, const BandStrip &bands)
{
    GridExportSource source = fromView(view);
    // Bands are matched by model column, so a moved column keeps its band. If band ranges overlap,
    // the later band wins.
    for (GridColumn &column : source.columns)
        for (const BandStrip::Band &band : bands.bands())
            if (column.modelColumn >= band.firstColumn && column.modelColumn < band.firstColumn + band.columnCount)
                column.band = band.caption;
    return source;
}

bool exportGrid(const GridExportSource &source, GridExportFormat format, const QString &fileName, QString *error)
{
    // Without a model there is nothing to flatten, so the call fails with this message.
    if (!source.model) {
        if (error)
            *error = QStringLiteral("No grid to export.");
        return false;
    }
    std::vector<QModelIndex> rows;
    collectRows(source.model, QModelIndex(), rows);
    switch (format) {
    case GridExportFormat::Html: return writeFileAtomically(fileName, asHtml(source, rows).toUtf8(), kPrivateExport, error);
    case GridExportFormat::Text: return writeFileAtomically(fileName, asText(source, rows).toUtf8(), kPrivateExport, error);
    case GridExportFormat::Xml: return writeFileAtomically(fileName, asXml(source, rows).toUtf8(), kPrivateExport, error);
    case GridExportFormat::Excel: return writeXlsx(source, rows, fileName, error);
    }
    // A format outside the enum fails without setting any error text.
    return false;
}

} // namespace kronivo::report
