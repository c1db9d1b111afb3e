/*
 * Builds a report layout for a grid and runs the layout engine over the grid's model. BuildLayout
 * turns the setup into a page header, a page footer and one data band: its header row holds the
 * column captions, and its row holds one field per column. The field names "c<n>" tie each cell to
 * ModelCursor, which the engine reads through the view named kView. Write and Print each build a
 * fresh layout and cursor, bind them under that name and stamp the print time, then hand the
 * engine to a page sink or to the report system.
 */
#include "report/export/gridprintlink.h"

#include "report/reportclock.h"
#include "report/vlmreportsystem.h"
#include "reportengine/layout/layoutengine.h"

#include <QtCore/QAbstractItemModel>

namespace kronivo::report {

namespace {

// Centre is tested first, so an alignment that carries both the centre and the right flags maps to
// Center; any other alignment, justify included, maps to Left.
HAlign alignOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return HAlign::Center;
    if (alignment & Qt::AlignRight)
        return HAlign::Right;
    return HAlign::Left;
}

// Callers change kind, frame and fill after this when they need a field cell or a framed caption.
Element textElement(const QRectF &rect, const QString &text, HAlign align, const QString &font)
{
    Element element;
    element.kind = ElementKind::Text;
    element.rect = rect;
    element.text = text;
    element.align = align;
    element.font = font;
    return element;
}

} // namespace

bool ModelCursor::eof() const
{
    // With no model the cursor is at its end from the start, so a grid without a model prints no
    // rows.
    return !m_model || m_row >= m_model->rowCount();
}

bool ModelCursor::hasField(const QString &name) const
{
    bool ok = false;
    const int column = name.mid(1).toInt(&ok);
    // "c2" names column 2 when the model has at least three columns; "c", "cx" and "c-1" fail the
    // number or range test, and a name that does not start with 'c' is rejected even if the rest
    // is a number.
    return m_model && name.startsWith(u'c') && ok && column >= 0 && column < m_model->columnCount();
}

QVariant ModelCursor::value(const QString &name) const
{
    // An unknown field, or a read past the last row, gives an empty QVariant.
    if (!hasField(name) || eof())
        return {};
    // The display text is converted to a string, so numbers and dates print as the model displays
    // them, not as raw values.
    return m_model->data(m_model->index(m_row, name.mid(1).toInt()), Qt::DisplayRole).toString();
}

GridPrintLink::GridPrintLink(GridExportSource grid, GridPrintSetup setup)
    : m_grid(std::move(grid))
    , m_setup(std::move(setup))
{}

QString GridPrintLink::WithLayoutMacros(const QString &title)
{
    // The replacements run in turn on a copy; any other bracketed text is left as typed.
    return QString(title)
        .replace(QLatin1String("[Page #]"), QLatin1String("${Report.Page}"))
        .replace(QLatin1String("[Date Printed]"), QLatin1String("${Report.PrintDate}"))
        .replace(QLatin1String("[Time Printed]"), QLatin1String("${Report.PrintTime}"));
}

std::unique_ptr<ReportLayout> GridPrintLink::BuildLayout() const
{
    auto layout = std::make_unique<ReportLayout>();
    layout->name = QStringLiteral("GridReport");
    PageSetup &page = layout->page;
    // The paper's top and bottom margins become the header and footer distances, and the gap up to
    // the setup's own margin becomes the band height: a 25.4 mm top margin with headerMm 8.89
    // gives a 16.51 mm header band. When the margin is smaller than headerMm the band height
    // clamps to 0.
    page = m_setup.page;
    // The page header and footer lie within the margins.
    page.topMm = m_setup.headerMm;
    page.bottomMm = m_setup.footerMm;
    const double width = page.bodyWidth();
    layout->fonts = {{QStringLiteral("title"), m_setup.titleFont},
                     {QStringLiteral("caption"), m_setup.captionFont},
                     {QStringLiteral("cell"), m_setup.cellFont}};

    layout->pageHeader = std::make_unique<Band>();
    layout->pageHeader->name = QStringLiteral("phGrid");
    layout->pageHeader->heightMm = std::max(0.0, m_setup.page.topMm - m_setup.headerMm);
    const QRectF titleArea(0, 0, width, layout->pageHeader->heightMm);
    const std::pair<const QStringList *, HAlign> titles[] = {
        {&m_setup.leftTitle, HAlign::Left}, {&m_setup.centreTitle, HAlign::Center}, {&m_setup.rightTitle, HAlign::Right}};
    for (const auto &[lines, align] : titles) {
        // A title whose lines are all blank adds nothing; otherwise its lines are joined by
        // newlines into one element that spans the whole header band, so the three titles overlay
        // one another and differ only in alignment.
        if (!lines->join(QString()).trimmed().isEmpty())
            layout->pageHeader->elements.push_back(
                textElement(titleArea, WithLayoutMacros(lines->join(u'\n')), align, QStringLiteral("title")));
    }
    layout->pageFooter = std::make_unique<Band>();
    layout->pageFooter->name = QStringLiteral("pfGrid");
    layout->pageFooter->heightMm = std::max(0.0, m_setup.page.bottomMm - m_setup.footerMm);

    // Shown as on screen, shrunk (or grown) to the page width.
    int totalPx = 0;
    for (const GridColumn &column : m_grid.columns)
        totalPx += column.widthPx;
    // For example, columns of 760 px in total on a 190 mm body give 0.25 mm per pixel and a 19 px
    // row of 4.75 mm. With no columns the scale falls back to 1, which avoids a division by zero.
    const double mmPerPx = totalPx > 0 ? width / totalPx : 1;
    const double rowMm = m_setup.rowHeightPx * mmPerPx;

    auto grid = std::make_unique<DataBand>();
    grid->name = QStringLiteral("dbGrid");
    grid->view = QString::fromLatin1(kView);
    grid->header = std::make_unique<Band>();
    grid->header->name = QStringLiteral("hdGrid");
    grid->header->heightMm = rowMm;
    // Repeating the header puts the captions at the top of every page, not only the first.
    grid->repeatHeader = true;
    grid->row.name = grid->name;
    grid->row.heightMm = rowMm;
    double x = 0;
    for (size_t c = 0; c < m_grid.columns.size(); ++c) {
        const GridColumn &column = m_grid.columns[c];
        // Each cell starts where the previous one ended, so the scaled widths add up to the body
        // width.
        const QRectF cell(x, 0, column.widthPx * mmPerPx, rowMm);
        Element caption = textElement(cell, column.caption, HAlign::Center, QStringLiteral("caption"));
        caption.frame = FrameLeft | FrameTop | FrameRight | FrameBottom;
        caption.fill = QStringLiteral("#e0e0e0");
        grid->header->elements.push_back(caption);
        Element value = textElement(cell, QString(), alignOf(column.alignment), QStringLiteral("cell"));
        value.kind = ElementKind::Field;
        // The name uses the model column, not the cell's position, so columns that the view
        // reordered still read the right data.
        value.field = QStringLiteral("c%1").arg(column.modelColumn);
        // Value cells have no top frame: the bottom frame of the caption row or of the row above
        // draws that line.
        value.frame = FrameLeft | FrameRight | FrameBottom;
        grid->row.elements.push_back(value);
        x += cell.width();
    }
    layout->body.push_back(std::move(grid));
    return layout;
}

bool GridPrintLink::Write(PageSink &sink, const QString &title, QString *error) const
{
    // The layout is declared before the engine that takes it by reference, so it outlives the
    // engine.
    const std::unique_ptr<ReportLayout> layout = BuildLayout();
    ModelCursor rows(m_grid.model);
    LayoutEngine engine(*layout);
    engine.bindView(QString::fromLatin1(kView), &rows);
    engine.setPrintTime(reportNow());
    if (engine.run(sink, title))
        return true;
    // The engine's error text is copied only when the caller gave somewhere to put it.
    if (error)
        *error = engine.errorString();
    return false;
}

bool GridPrintLink::Print(const ReportSystem &system, const QString &title, IVLMProgressLink *progress, QString *error) const
{
    const std::unique_ptr<ReportLayout> layout = BuildLayout();
    ModelCursor rows(m_grid.model);
    LayoutEngine engine(*layout);
    engine.bindView(QString::fromLatin1(kView), &rows);
    engine.setPrintTime(reportNow());
    // Unlike Write, any error text here comes from the report system's Generate, not straight from
    // the engine.
    return system.Generate(engine, title, progress, error);
}

} // namespace kronivo::report
