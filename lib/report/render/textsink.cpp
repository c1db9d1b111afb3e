/*
 * Turns a laid-out page into plain text lines on a character grid, and writes pages as a text
 * file. pageAsText collects the page's texts and its horizontal lines that are not cell frames,
 * sorts them by top, and merges items whose tops lie within kSameLineMm of each other into one
 * row. Each x maps to a column of grid.columnMm from the leftmost item, and each row is placed by
 * grid.lineMm from the first item's top. Grid stores the cells; a rule only fills cells nothing
 * else wrote, and lines() joins each row. TextFileSink needs begin (opens the file), then addPage
 * for each page, then finish (commits it).
 */
#include "report/render/textsink.h"

#include "report/render/textcolumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kronivo::report {

namespace {

// Tops closer than this share a line.
constexpr double kSameLineMm = 0.05;

// One column of a row; a blank cell with no continuation prints as a space in lines().
struct Cell {
    QString text;              // one grapheme cluster, or empty for a blank
    bool continuation = false; // the second column of a wide cluster
};

using Row = std::vector<Cell>;

// Only one of text and rule is set; top is the sort key that groups items into rows.
struct Item {
    double top = 0;
    const PageText *text = nullptr;
    const PageLine *rule = nullptr;
    QStringList lines; // of a text
};

// Rows grow on demand, so skipped row indices stay as empty rows and print as empty lines between
// filled ones.
class Grid {
public:
    // Grows the row list so index exists; rows added in between are empty.
    Row &row(int index)
    {
        if (index >= int(m_rows.size()))
            m_rows.resize(size_t(index) + 1);
        return m_rows[size_t(index)];
    }

    // Writes the clusters left to right from column, moving column on by each cluster's width, and
    // widens the row as needed.
    void put(int rowIndex, int column, const QString &text)
    {
        Row &line = row(rowIndex);
        for (const TextCluster &cluster : textClusters(text)) {
            if (cluster.columns == 0) { // a mark without a base: keep it with the previous cell
                // The mark joins the cell just left of column when that cell exists; otherwise it
                // is dropped.
                if (column > 0 && column - 1 < int(line.size()))
                    line[size_t(column - 1)].text += cluster.text;
                continue;
            }
            // Clusters left of column 0 are dropped but still move column on, so the rest lands
            // where it would have. Example: column -2 with one-column clusters drops the first two
            // and puts the third at 0.
            if (column < 0) {
                column += cluster.columns;
                continue;
            }
            if (int(line.size()) < column + cluster.columns)
                line.resize(size_t(column + cluster.columns));
            // Blanks leave what another text put there (titles share a line).
            if (cluster.text == QLatin1String(" ") && !line[size_t(column)].text.isEmpty()) {
                // A kept blank still takes its one column, so the following clusters stay in
                // place.
                ++column;
                continue;
            }
            // A cluster wider than one column marks the cells after it as continuations, so
            // lines() prints it once and the row keeps its width.
            line[size_t(column)] = {cluster.text, false};
            for (int k = 1; k < cluster.columns; ++k)
                line[size_t(column + k)] = {QString(), true};
            column += cluster.columns;
        }
    }

    // Writes '-' into columns from..to-1 wherever the cell is empty and not a continuation, so
    // text on the row wins over a rule whatever the order. A negative from is clamped to 0.
    void rule(int rowIndex, int from, int to)
    {
        Row &line = row(rowIndex);
        if (int(line.size()) < to)
            line.resize(size_t(to));
        for (int c = std::max(0, from); c < to; ++c) {
            if (line[size_t(c)].text.isEmpty() && !line[size_t(c)].continuation)
                line[size_t(c)].text = QStringLiteral("-");
        }
    }

    // Continuation cells are skipped because their cluster already stands for their width.
    // Trailing spaces of each row and trailing empty rows are dropped; empty rows between filled
    // ones stay.
    QStringList lines() const
    {
        QStringList out;
        for (const Row &line : m_rows) {
            QString text;
            for (const Cell &cell : line) {
                if (!cell.continuation)
                    text += cell.text.isEmpty() ? QStringLiteral(" ") : cell.text;
            }
            while (text.endsWith(u' '))
                text.chop(1);
            out.append(text);
        }
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

private:
    std::vector<Row> m_rows;
};

} // namespace

QStringList pageAsText(const Page &page, const TextGrid &grid)
{
    std::vector<Item> items;
    // Smallest x of any text or kept rule, so the leftmost item falls on column 0.
    double left = std::numeric_limits<double>::max();
    for (const PageText &text : page.texts) {
        Item item;
        item.top = text.rect.top();
        item.text = &text;
        items.push_back(item);
        left = std::min(left, text.rect.left());
    }
    for (const PageLine &line : page.lines) {
        // Skips cell frames and any line whose ends differ in height by more than kSameLineMm, so
        // only horizontal rules are drawn.
        if (line.cellFrame || std::abs(line.line.dy()) > kSameLineMm)
            continue;
        Item item;
        item.top = line.line.y1();
        item.rule = &line;
        items.push_back(item);
        left = std::min(left, std::min(line.line.x1(), line.line.x2()));
    }
    if (items.empty())
        return {};
    // stable_sort keeps page order among equal tops, so on a shared row a later item is written
    // after an earlier one.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.top < b.top; });

    // Example: left 20, columnMm 2.5, x 32.5 gives 12.5 / 2.5 = 5, column 5; lround rounds halves
    // away from zero.
    const auto column = [&](double x) { return int(std::lround((x - left) / grid.columnMm)); };
    Grid out;
    const double firstTop = items.front().top;
    int nextRow = 0;
    for (size_t i = 0; i < items.size();) {
        // Items at one height share a line; the line keeps its distance
        // from the page's first line, but never falls onto a used one.
        const double top = items[i].top;
        // Example: firstTop 10, lineMm 4, top 22 gives row 3; if the group before took rows 3 and
        // 4, nextRow is 5 and the row becomes 5.
        const int row = std::max(int(std::lround((top - firstTop) / grid.lineMm)), nextRow);
        int rowsUsed = 1;
        // Every item is compared with the group's first top, not the previous item, so a slow
        // drift of tops still starts new rows.
        for (; i < items.size() && items[i].top - top < kSameLineMm; ++i) {
            Item &item = items[i];
            if (item.rule) {
                const double x1 = std::min(item.rule->line.x1(), item.rule->line.x2());
                const double x2 = std::max(item.rule->line.x1(), item.rule->line.x2());
                out.rule(row, column(x1), column(x2));
                continue;
            }
            const PageText &text = *item.text;
            const int start = column(text.rect.left());
            const int width = column(text.rect.right()) - start;
            // One column stays free between neighbouring cells.
            const int usable = width > 1 ? width - 1 : width;
            // The rect's height in lines, at least one. Only wrapped text is cut to it; split text
            // keeps every line and pushes later rows down through rowsUsed.
            const int maxLines = std::max(1, int(std::lround(text.rect.height() / grid.lineMm)));
            QStringList lines = text.wrap ? wrapColumns(text.text, usable) : text.text.split(u'\n');
            if (text.wrap && lines.size() > maxLines)
                lines = lines.mid(0, maxLines);
            // Blank lines at the end take no rows; blanks that only push a
            // text to the right or centre take no columns.
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
            for (qsizetype l = 0; l < lines.size(); ++l) {
                QString line = lines[l];
                while (line.endsWith(u' '))
                    line.chop(1);
                // Right and centred texts lose leading blanks too, so they are placed by their
                // visible width.
                if (text.align != HAlign::Left)
                    line = line.trimmed();
                // Placement uses the width of the line as leftColumns gives it for usable columns.
                // Example: usable 9, used 4: right puts it at start + 5, centre at start + 2
                // (integer division).
                const QString fitted = leftColumns(line, usable);
                const int used = textColumns(fitted);
                int at = start;
                if (text.align == HAlign::Right)
                    at = start + usable - used;
                else if (text.align == HAlign::Center)
                    at = start + (usable - used) / 2;
                // Line l of a text goes l rows below the group's row.
                out.put(row + int(l), at, fitted);
            }
            // The group takes the rows of its tallest text, and one row even when every line was
            // blank or it held only rules.
            rowsUsed = std::max(rowsUsed, std::max(1, int(lines.size())));
        }
        nextRow = row + rowsUsed;
    }
    return out.lines();
}

TextFileSink::TextFileSink(const QString &fileName, const TextGrid &grid)
    : m_file(fileName)
    , m_grid(grid)
{}

bool TextFileSink::begin(const QString &)
{
    // Reset so a sink begun again starts its first page without a form feed.
    m_pages = 0;
    return m_file.open();
}

bool TextFileSink::addPage(const Page &page)
{
    // A form feed goes before every page but the first since begin.
    QString text = m_pages++ > 0 ? QStringLiteral("\f") : QString();
    for (const QString &line : pageAsText(page, m_grid))
        text += line + u'\n';
    return m_file.write(text);
}

bool TextFileSink::finish()
{
    // The commit's result is finish's result; copyPages joins it with the result of the pages.
    return m_file.commit();
}

} // namespace kronivo::report
