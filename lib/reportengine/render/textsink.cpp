#include "reportengine/render/textsink.h"

#include "reportengine/render/textcolumns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace kronivo::report {

namespace {

// Tops closer than this share a line.
constexpr double kSameLineMm = 0.05;

struct Cell {
    QString text;              // one grapheme cluster, or empty for a blank
    bool continuation = false; // the second column of a wide cluster
    bool ruled = false;        // a rule's dash, which a text may cover

    bool inked() const { return (!text.isEmpty() || continuation) && !ruled; }
};

using Row = std::vector<Cell>;

struct Item {
    double top = 0;
    const PageText *text = nullptr;
    const PageLine *rule = nullptr;
    QStringList lines; // of a text
};

class Grid {
public:
    Row &row(int index)
    {
        if (index >= int(m_rows.size()))
            m_rows.resize(size_t(index) + 1);
        return m_rows[size_t(index)];
    }

    void put(int rowIndex, int column, const QString &text)
    {
        Row &line = row(rowIndex);
        column = clearOfInk(line, column, text);
        for (const TextCluster &cluster : textClusters(text)) {
            if (cluster.columns == 0) { // a mark without a base: keep it with the previous cell
                if (column > 0 && column - 1 < int(line.size()))
                    line[size_t(column - 1)].text += cluster.text;
                continue;
            }
            if (column < 0) {
                column += cluster.columns;
                continue;
            }
            if (int(line.size()) < column + cluster.columns)
                line.resize(size_t(column + cluster.columns));
            // Blanks leave what another text put there (titles share a line).
            if (cluster.text == QLatin1String(" ") && !line[size_t(column)].text.isEmpty()) {
                ++column;
                continue;
            }
            line[size_t(column)] = {cluster.text, false};
            for (int k = 1; k < cluster.columns; ++k)
                line[size_t(column + k)] = {QString(), true};
            column += cluster.columns;
        }
    }

    void rule(int rowIndex, int from, int to)
    {
        Row &line = row(rowIndex);
        if (int(line.size()) < to)
            line.resize(size_t(to));
        for (int c = std::max(0, from); c < to; ++c) {
            if (line[size_t(c)].text.isEmpty() && !line[size_t(c)].continuation)
                line[size_t(c)] = {QStringLiteral("-"), false, true};
        }
    }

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
    // Where the text goes so that its letters cover none of another text
    // on the line: where it was meant to, or, when they would (a left and a
    // right title sharing a line, the left one longer than the room the
    // right one leaves it), right after the other's last letter and a blank.
    static int clearOfInk(const Row &line, int column, const QString &text)
    {
        qsizetype lead = 0;
        while (lead < text.size() && text.at(lead) == u' ')
            ++lead;
        const int inkFrom = std::max(0, column + int(lead));
        const int inkTo = std::min(int(line.size()), column + textColumns(text));
        int lastInk = -1;
        for (int c = 0; c < inkTo; ++c)
            if (line[size_t(c)].inked())
                lastInk = c;
        if (lastInk < inkFrom)
            return column;
        return lastInk + 2 - int(lead);
    }

    std::vector<Row> m_rows;
};

} // namespace

namespace {

// The lines a text shows before it is placed: wrapped ones broken to the
// cell, others at their own line breaks; blank lines at the end dropped.
QStringList textLines(const PageText &text, int usable)
{
    QStringList lines = text.wrap ? wrapColumns(text.text, usable) : text.text.split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        while (line.endsWith(u' '))
            line.chop(1);
        if (text.align != HAlign::Left)
            line = line.trimmed();
    }
    return lines;
}

int usableColumns(int width)
{
    // One column stays free between neighbouring cells.
    return width > 1 ? width - 1 : width;
}

int widthFor(int needed)
{
    return needed > 0 ? needed + 1 : 0;
}

// Where each column of the page's plain grid goes once every cell is wide
// enough for its widest line: cells only ever grow, and what stands to the
// right of a grown cell moves right with it, so columns stay lined up.
class ColumnMap {
public:
    void addPoint(int column) { m_points.emplace(column, column); }
    // The cell from `left` to `right` needs `width` columns.
    void need(int left, int right, int width)
    {
        addPoint(left);
        addPoint(right);
        if (right > left && width > right - left)
            m_needs.push_back({left, right, width});
    }
    void solve()
    {
        std::sort(m_needs.begin(), m_needs.end(), [](const Need &a, const Need &b) { return a.right < b.right; });
        auto need = m_needs.begin();
        int previous = 0;
        int previousAt = 0;
        bool first = true;
        for (auto &[column, at] : m_points) {
            at = first ? column : std::max(at, previousAt + column - previous);
            for (; need != m_needs.end() && need->right == column; ++need)
                at = std::max(at, m_points.at(need->left) + need->width);
            previous = column;
            previousAt = at;
            first = false;
        }
    }
    int at(int column) const
    {
        const auto it = m_points.find(column);
        return it != m_points.end() ? it->second : column;
    }

private:
    struct Need {
        int left, right, width;
    };
    std::map<int, int> m_points; // plain column -> stretched column
    std::vector<Need> m_needs;
};

int cellLines(const PageText &text, const TextGrid &grid)
{
    return std::max(1, int(std::lround(text.rect.height() / grid.lineMm)));
}

// The columns a wrapped text needs to go on the lines its cell holds: its
// cell's own when it does, else wider (at most its longest paragraph).
int wrappedWidth(const PageText &text, int usable, const TextGrid &grid)
{
    const int lines = cellLines(text, grid);
    int widest = 0;
    for (const QString &paragraph : text.text.split(u'\n'))
        widest = std::max(widest, textColumns(paragraph.trimmed()));
    int width = std::max(1, usable);
    while (width < widest && textLines(text, width).size() > lines)
        ++width;
    return width;
}

// The sign that ends a text cut to its cell.
const QString kCutSign = QStringLiteral("\u2026");

} // namespace

QStringList pageAsText(const Page &page, const TextGrid &grid)
{
    std::vector<Item> items;
    double left = std::numeric_limits<double>::max();
    for (const PageText &text : page.texts) {
        Item item;
        item.top = text.rect.top();
        item.text = &text;
        items.push_back(item);
        left = std::min(left, text.rect.left());
    }
    for (const PageLine &line : page.lines) {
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
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.top < b.top; });

    const auto column = [&](double x) { return int(std::lround((x - left) / grid.columnMm)); };

    // A text with nothing to its right on its line runs on past its cell
    // (titles, remarks); every other cell widens to its widest line.
    ColumnMap columns;
    std::vector<bool> runsOn(items.size(), false);
    for (size_t i = 0; i < items.size();) {
        size_t end = i;
        double lastLeft = std::numeric_limits<double>::lowest();
        for (; end < items.size() && items[end].top - items[i].top < kSameLineMm; ++end) {
            if (items[end].text)
                lastLeft = std::max(lastLeft, items[end].text->rect.left());
        }
        for (size_t k = i; k < end; ++k) {
            Item &item = items[k];
            if (item.rule) {
                columns.addPoint(column(std::min(item.rule->line.x1(), item.rule->line.x2())));
                columns.addPoint(column(std::max(item.rule->line.x1(), item.rule->line.x2())));
                continue;
            }
            const PageText &text = *item.text;
            const int start = column(text.rect.left());
            const int stop = column(text.rect.right());
            runsOn[k] = !text.wrap && text.rect.left() >= lastLeft - kSameLineMm;
            int needed = 0;
            if (text.wrap) {
                needed = wrappedWidth(text, usableColumns(stop - start), grid);
            } else if (!runsOn[k]) {
                for (const QString &line : textLines(text, usableColumns(stop - start)))
                    needed = std::max(needed, textColumns(line));
            }
            columns.need(start, stop, widthFor(needed));
        }
        i = end;
    }
    columns.solve();
    const auto placed = [&](double x) { return columns.at(column(x)); };

    Grid out;
    const double firstTop = items.front().top;
    int nextRow = 0;
    for (size_t i = 0; i < items.size();) {
        // Items at one height share a line; the line keeps its distance
        // from the page's first line, but never falls onto a used one.
        const double top = items[i].top;
        const int row = std::max(int(std::lround((top - firstTop) / grid.lineMm)), nextRow);
        int rowsUsed = 1;
        for (; i < items.size() && items[i].top - top < kSameLineMm; ++i) {
            Item &item = items[i];
            if (item.rule) {
                const double x1 = std::min(item.rule->line.x1(), item.rule->line.x2());
                const double x2 = std::max(item.rule->line.x1(), item.rule->line.x2());
                out.rule(row, placed(x1), placed(x2));
                continue;
            }
            const PageText &text = *item.text;
            const int start = placed(text.rect.left());
            const int usable = usableColumns(placed(text.rect.right()) - start);
            const int maxLines = cellLines(text, grid);
            QStringList lines = textLines(text, usable);
            if (text.wrap && lines.size() > maxLines) {
                lines = lines.mid(0, maxLines);
                QString &last = lines.last();
                last = leftColumns(last, std::max(0, usable - 1)) + kCutSign;
            }
            for (qsizetype l = 0; l < lines.size(); ++l) {
                QString fitted = lines[l];
                int used = textColumns(fitted);
                if (used > usable && !runsOn[i]) { // cannot happen but for a cell of no width
                    fitted = leftColumns(fitted, std::max(0, usable - 1)) + kCutSign;
                    used = textColumns(fitted);
                }
                int at = start;
                if (used < usable && text.align == HAlign::Right)
                    at = start + usable - used;
                else if (used < usable && text.align == HAlign::Center)
                    at = start + (usable - used) / 2;
                out.put(row + int(l), at, fitted);
            }
            rowsUsed = std::max(rowsUsed, std::max(1, int(lines.size())));
        }
        nextRow = row + rowsUsed;
    }
    return out.lines();
}

TextFileSink::TextFileSink(const QString &fileName, const TextGrid &grid)
    : m_file(fileName, {.ownerOnly = true})
    , m_grid(grid)
{}

bool TextFileSink::begin(const QString &)
{
    m_pages = 0;
    return m_file.open();
}

bool TextFileSink::addPage(const Page &page)
{
    QString text = m_pages++ > 0 ? QStringLiteral("\f") : QString();
    for (const QString &line : pageAsText(page, m_grid))
        text += line + u'\n';
    return m_file.write(text);
}

bool TextFileSink::finish()
{
    return m_file.commit();
}

} // namespace kronivo::report
