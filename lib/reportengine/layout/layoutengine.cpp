/*
 * Lays a ReportLayout out into pages for a PageSink. run first walks all bands to learn which
 * fields each view is read for and to make one accumulator per Calc element, then prints the
 * title, the body data bands and the summary. A data band walks its view's cursor and skips rows
 * that miss the master key or their onlyWith detail. It prints group headers and footers where
 * group keys change and runs its details for each row. A first pass over the same cursors measures
 * heights, so groups, rows with their footers and keepTogether blocks move whole to a new page.
 * Positions are millimetres.
 */
#include "reportengine/layout/layoutengine.h"

#include "reportengine/layout/placeholders.h"
#include "reportengine/layout/valueformat.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <limits>

namespace kronivo::report {

namespace {

// Lengths closer than this are the same position (rounding of mm sums).
constexpr double kEpsilonMm = 1e-6;

} // namespace

// One running aggregate of a Calc element: the view whose rows feed it, the field, the aggregate,
// and the name of the band or group whose start clears it. min and max start at the extremes so
// that the first value replaces both.
struct LayoutEngine::Accumulator {
    QString view; // lower case
    QString field;
    Aggregate aggregate = Aggregate::Sum;
    QString reset; // lower case; empty: never
    double sum = 0;
    double count = 0;
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();

    void clear()
    {
        sum = 0;
        count = 0;
        min = std::numeric_limits<double>::max();
        max = std::numeric_limits<double>::lowest();
    }

    void add(const QVariant &value)
    {
        // With no field every row counts, whatever the aggregate; accumulate passes a null value
        // then.
        if (field.isEmpty()) { // a count of rows
            ++count;
            return;
        }
        // Null values are skipped by every aggregate, Count included.
        if (value.isNull())
            return;
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that is not a number counts only for Count; its failed conversion yields 0,
        // which the Count result never reads. Values 2, "x" and 5 give Count 3 but Sum 7.
        if (!ok && aggregate != Aggregate::Count)
            return;
        ++count;
        sum += number;
        min = std::min(min, number);
        max = std::max(max, number);
    }

    QVariant result() const
    {
        switch (aggregate) {
        case Aggregate::Sum: return sum;
        case Aggregate::Count: return int(count);
        // With nothing counted, Min, Max and Average are null while Sum is 0.
        case Aggregate::Min: return count > 0 ? QVariant(min) : QVariant();
        case Aggregate::Max: return count > 0 ? QVariant(max) : QVariant();
        case Aggregate::Average: return count > 0 ? QVariant(sum / count) : QVariant();
        }
        return {};
    }
};

LayoutEngine::LayoutEngine(const ReportLayout &layout)
    : m_layout(layout)
    , m_printTime(QDateTime::currentDateTime())
{}

LayoutEngine::~LayoutEngine() = default;

void LayoutEngine::setParameter(const QString &name, const QString &value)
{
    // Parameters are stored under nameKey of their name, the same key that expand looks them up
    // with.
    m_parameters.insert(nameKey(name), value);
}

void LayoutEngine::setParameters(const QHash<QString, QString> &parameters)
{
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        setParameter(it.key(), it.value());
}

void LayoutEngine::bindView(const QString &viewName, ReportCursor *cursor)
{
    // A null cursor unbinds the view.
    if (cursor)
        m_cursors.insert(nameKey(viewName), cursor);
    else
        m_cursors.remove(nameKey(viewName));
}

ReportCursor *LayoutEngine::cursor(const QString &view) const
{
    // An empty view name never has a cursor, so fields read outside any data band are null.
    return view.isEmpty() ? nullptr : m_cursors.value(nameKey(view));
}

// -- preparation ------------------------------------------------------------

void LayoutEngine::collectBandFields(const Band *band, const QString &view)
{
    if (!band)
        return;
    for (const Element &element : band->elements) {
        // An element's own view overrides the view of the band it sits in.
        const QString elementView = element.view.isEmpty() ? view : element.view;
        switch (element.kind) {
        case ElementKind::Field:
            if (!elementView.isEmpty())
                m_viewFields[nameKey(elementView)].append(element.field);
            break;
        case ElementKind::Text:
            // "View.Field" records the field for that view; a plain name is recorded for the
            // band's view, also when it turns out to be a parameter.
            for (const QString &name : placeholderNames(element.text)) {
                const qsizetype dot = name.indexOf(u'.');
                if (dot > 0)
                    m_viewFields[nameKey(name.left(dot))].append(name.mid(dot + 1));
                else if (!view.isEmpty())
                    m_viewFields[nameKey(view)].append(name);
            }
            break;
        case ElementKind::Calc: {
            Accumulator accumulator;
            accumulator.view = nameKey(elementView);
            accumulator.field = element.field;
            accumulator.aggregate = element.aggregate;
            accumulator.reset = nameKey(element.resetScope);
            // renderElement finds the accumulator again by the element's address, so the layout
            // must stay in place while the engine runs.
            m_accumulatorOf.insert(&element, int(m_accumulators.size()));
            m_accumulators.push_back(accumulator);
            break;
        }
        default: break;
        }
    }
}

void LayoutEngine::collectDataBand(const DataBand &dataBand, const QString &masterView)
{
    // A data band without a view prints once per master row and reads the master's view.
    const QString view = dataBand.view.isEmpty() ? masterView : dataBand.view;
    collectBandFields(&dataBand.row, view);
    collectBandFields(dataBand.header.get(), view);
    collectBandFields(dataBand.footer.get(), view);
    for (const GroupLevel &group : dataBand.groups) {
        collectBandFields(group.header.get(), view);
        collectBandFields(group.footer.get(), view);
        for (const QString &field : group.fields)
            m_viewFields[nameKey(view)].append(field);
    }
    // masterKey reads these fields from the master view, so they are recorded there to be kept in
    // its snapshots.
    for (const QString &field : dataBand.masterFields)
        m_viewFields[nameKey(masterView)].append(field);
    for (const auto &detail : dataBand.details)
        collectDataBand(*detail, view);
}

void LayoutEngine::collectAccumulators()
{
    m_accumulators.clear();
    m_accumulatorOf.clear();
    m_viewFields.clear();
    for (const Band *band : {m_layout.title.get(), m_layout.pageHeader.get(), m_layout.pageFooter.get(), m_layout.summary.get()})
        collectBandFields(band, QString());
    for (const auto &dataBand : m_layout.body)
        collectDataBand(*dataBand, QString());
    // takeSnapshot then copies each field only once per row.
    for (QStringList &fields : m_viewFields)
        fields.removeDuplicates();
}

// -- values -----------------------------------------------------------------

QVariant LayoutEngine::fieldValue(const QString &view, const QString &field) const
{
    const QString viewKey = nameKey(view);
    ReportCursor *rows = cursor(view);
    if (!rows)
        return {};
    // Footers print after the cursor moved on: they show the rows they close.
    if (m_snapshotMode.value(viewKey) > 0 || rows->eof())
        return m_snapshots.value(viewKey).value(nameKey(field));
    return rows->value(field);
}

void LayoutEngine::takeSnapshot(const QString &view)
{
    ReportCursor *rows = cursor(view);
    if (!rows)
        return;
    QHash<QString, QVariant> &snapshot = m_snapshots[nameKey(view)];
    // Only collected fields are copied; any other field reads null from the snapshot.
    for (const QString &field : m_viewFields.value(nameKey(view)))
        snapshot.insert(nameKey(field), rows->value(field));
}

QString LayoutEngine::expand(const QString &text, const QString &view) const
{
    // Names resolve in this order. First come Report.Page, Report.PrintDate (d/M/yyyy) and
    // Report.PrintTime (hh:mm); any other Report name is empty. Another dotted name is View.Field.
    // Then comes a parameter, and last a field of the band's view, so a parameter hides a field of
    // the same name.
    return expandPlaceholders(text, [&](const QString &name) -> QString {
        const qsizetype dot = name.indexOf(u'.');
        // A leading dot (dot 0) does not split the name; it is looked up whole.
        const QString head = dot > 0 ? name.left(dot) : QString();
        if (head.compare(QLatin1String("Report"), Qt::CaseInsensitive) == 0) {
            const QString what = name.mid(dot + 1);
            if (what.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
                return QString::number(m_pageNumber);
            if (what.compare(QLatin1String("PrintDate"), Qt::CaseInsensitive) == 0)
                return QLocale::c().toString(m_printTime.date(), QStringLiteral("d/M/yyyy"));
            if (what.compare(QLatin1String("PrintTime"), Qt::CaseInsensitive) == 0)
                return QLocale::c().toString(m_printTime.time(), QStringLiteral("hh:mm"));
            return {};
        }
        if (dot > 0)
            return formatValue(fieldValue(head, name.mid(dot + 1)));
        if (auto parameter = m_parameters.constFind(nameKey(name)); parameter != m_parameters.constEnd())
            return *parameter;
        return formatValue(fieldValue(view, name));
    });
}

void LayoutEngine::accumulate(const QString &view)
{
    const QString viewKey = nameKey(view);
    ReportCursor *rows = cursor(view);
    // Every accumulator of the view takes the current row, whichever band its element sits in.
    for (Accumulator &accumulator : m_accumulators) {
        if (accumulator.view == viewKey)
            accumulator.add(accumulator.field.isEmpty() ? QVariant() : rows->value(accumulator.field));
    }
}

void LayoutEngine::resetScope(const QString &scope)
{
    const QString scopeKey = nameKey(scope);
    // An empty scope clears nothing, so an accumulator with no reset scope runs over the whole
    // report.
    if (scopeKey.isEmpty())
        return;
    for (Accumulator &accumulator : m_accumulators) {
        if (accumulator.reset == scopeKey)
            accumulator.clear();
    }
}

// -- pages ------------------------------------------------------------------

void LayoutEngine::startPage()
{
    ++m_pageNumber;
    const PageSetup &setup = m_layout.page;
    m_page = Page();
    m_page.number = m_pageNumber;
    m_page.widthMm = setup.widthMm;
    m_page.heightMm = setup.heightMm;
    m_y = setup.topMm;
    const Band *footer = m_layout.pageFooter.get();
    // The page footer's height is kept free at the bottom, and finishPage draws the footer there.
    // Example: a height of 297, a bottom margin of 10 and an 8 mm footer give m_bottom 279.
    m_bottom = setup.heightMm - setup.bottomMm - (footer && footer->visible ? footer->heightMm : 0);
    if (const Band *header = m_layout.pageHeader.get(); header && header->visible) {
        renderBand(*header, QString(), m_y);
        m_y += header->heightMm;
    }
    // Repeated bands (headers of running data bands and groups, and rows marked repeatRow) follow
    // the page header, outermost first; m_pageStart then marks where the body begins.
    for (const auto &[band, view] : m_repeated) {
        if (!band->visible)
            continue;
        renderBand(*band, view, m_y);
        m_y += band->heightMm;
    }
    m_pageStart = m_y;
    m_bodyOnPage = false;
}

bool LayoutEngine::finishPage()
{
    if (const Band *footer = m_layout.pageFooter.get(); footer && footer->visible)
        renderBand(*footer, QString(), m_bottom);
    // A failure sets m_failed, after which every printBand answers false at once.
    if (!m_sink->addPage(m_page)) {
        m_error = m_sink->errorString();
        m_failed = true;
        return false;
    }
    m_page = Page();
    // A callback answering false stops the run with this message.
    if (m_pageDone && !m_pageDone(m_pageNumber)) {
        m_error = QStringLiteral("The report was stopped at page %1.").arg(m_pageNumber);
        m_failed = true;
        return false;
    }
    return true;
}

// Computes, without printing, the same start position that startPage reaches, to test whether a
// group fits on a fresh page.
double LayoutEngine::newPageStart() const
{
    double start = m_layout.page.topMm;
    if (const Band *header = m_layout.pageHeader.get(); header && header->visible)
        start += header->heightMm;
    for (const auto &[band, view] : m_repeated)
        start += band->visible ? band->heightMm : 0;
    return start;
}

bool LayoutEngine::newPage()
{
    if (!finishPage())
        return false;
    startPage();
    return true;
}

bool LayoutEngine::ensureRoom(double height)
{
    // A page that holds nothing but its headers takes any band: a band
    // taller than the page is cut rather than pushed on for ever.
    if (m_y + height > m_bottom + kEpsilonMm && m_y > m_pageStart + kEpsilonMm)
        return newPage();
    return true;
}

bool LayoutEngine::printBand(const Band *band, const QString &view, bool body, double keepWith)
{
    if (m_failed)
        return false;
    if (!band || !band->visible)
        return true;
    // startNewPage takes effect only once body bands are on the page, so a page holding only
    // headers is used as it is.
    if (band->startNewPage && m_bodyOnPage && !newPage())
        return false;
    // keepWith is the height that must follow on the same page, such as the first row under a
    // header, so the band is not left alone at the page bottom.
    if (!ensureRoom(band->heightMm + keepWith))
        return false;
    renderBand(*band, view, m_y);
    m_y += band->heightMm;
    // Headers do not mark the page as holding body.
    m_bodyOnPage = m_bodyOnPage || body;
    return true;
}

void LayoutEngine::renderBand(const Band &band, const QString &view, double top)
{
    for (const Element &element : band.elements)
        renderElement(element, view, top);
}

void LayoutEngine::renderElement(const Element &element, const QString &view, double top)
{
    // Element positions are relative to the band's top and the page's left margin.
    const QRectF rect(m_layout.page.leftMm + element.rect.x(), top + element.rect.y(), element.rect.width(),
                      element.rect.height());
    const QString elementView = element.view.isEmpty() ? view : element.view;
    switch (element.kind) {
    case ElementKind::Line:
        m_page.lines.push_back({QLineF(rect.topLeft(), rect.bottomRight()), element.lineWidthMm, false});
        return;
    case ElementKind::Box: m_page.boxes.push_back({rect, element.lineWidthMm, element.fill}); return;
    default: break;
    }
    QString text;
    // Text placeholders use the band's view and Field elements use their own view; a Calc element
    // shows its accumulator, and elements of other kinds draw no text.
    if (element.kind == ElementKind::Text)
        text = expand(element.text, view);
    else if (element.kind == ElementKind::Field)
        text = formatValue(fieldValue(elementView, element.field), element.format);
    else if (int index = m_accumulatorOf.value(&element, -1); index >= 0)
        text = formatValue(m_accumulators[size_t(index)].result(), element.format);

    if (!element.fill.isEmpty())
        m_page.boxes.push_back({rect, 0, element.fill});
    FontStyle font = m_layout.font(element.font);
    if (element.fontSize > 0)
        font.pointSize = element.fontSize;
    // A negative bold keeps the font's weight; 1 is bold and any other value is plain.
    if (element.bold >= 0)
        font.bold = element.bold == 1;
    if (!text.isEmpty())
        m_page.texts.push_back({rect, text, m_page.fontIndex(font), element.align, element.wrap});
    // Each FrameTop, FrameBottom, FrameLeft or FrameRight bit set in element.frame adds that
    // side's line.
    const auto frameLine = [&](unsigned side, QPointF a, QPointF b) {
        if (element.frame & side)
            m_page.lines.push_back({QLineF(a, b), element.lineWidthMm, true});
    };
    frameLine(FrameTop, rect.topLeft(), rect.topRight());
    frameLine(FrameBottom, rect.bottomLeft(), rect.bottomRight());
    frameLine(FrameLeft, rect.topLeft(), rect.bottomLeft());
    frameLine(FrameRight, rect.topRight(), rect.bottomRight());
}

// -- data bands -------------------------------------------------------------

QVariantList LayoutEngine::masterKey(const DataBand &dataBand, const QString &masterView) const
{
    // Values come in masterFields order; with no master fields the key is empty, and shown checks
    // only onlyWith.
    QVariantList values;
    for (const QString &field : dataBand.masterFields)
        values.append(fieldValue(masterView, field));
    return values;
}

bool LayoutEngine::shown(const DataBand &dataBand, ReportCursor &rows, const QVariantList &master)
{
    // Pairs are compared up to the shorter list: a detail field DeptId against a master value 7
    // shows only the rows whose DeptId matches 7 by sameValue.
    for (qsizetype i = 0; i < master.size() && i < dataBand.detailFields.size(); ++i) {
        if (!sameValue(rows.value(dataBand.detailFields[i]), master[i]))
            return false;
    }
    if (dataBand.onlyWith.isEmpty())
        return true;
    // A row with onlyWith shows only when the named detail has a shown row for it. A detail with
    // no cursor hides the row, and a name matching no detail hides nothing. This moves the
    // detail's cursor, which every later walk rewinds with first().
    for (const auto &detail : dataBand.details) {
        if (detail->name.compare(dataBand.onlyWith, Qt::CaseInsensitive) != 0)
            continue;
        ReportCursor *detailRows = cursor(detail->view);
        if (!detailRows)
            return false;
        const QVariantList detailMaster = masterKey(*detail, dataBand.view);
        detailRows->first();
        skipHidden(*detail, *detailRows, detailMaster);
        return !detailRows->eof();
    }
    return true;
}

void LayoutEngine::skipHidden(const DataBand &dataBand, ReportCursor &rows, const QVariantList &master)
{
    while (!rows.eof() && !shown(dataBand, rows, master))
        rows.next();
}

size_t LayoutEngine::changedGroup(const DataBand &dataBand, ReportCursor &rows, std::vector<QVariantList> &groupKeys,
                                  bool firstRow) const
{
    const size_t groupCount = dataBand.groups.size();
    groupKeys.resize(groupCount);
    // Answers the outermost level whose key differs from the previous row's, or groupCount when
    // none does; the first row answers 0, so every group starts. Example with groups Dept and
    // Team: after (A, x), row (A, y) gives 1 and row (B, x) gives 0.
    size_t changed = firstRow ? 0 : groupCount;
    for (size_t g = 0; g < groupCount; ++g) {
        QVariantList keys;
        for (const QString &field : dataBand.groups[g].fields)
            keys.append(rows.value(field));
        if (changed == groupCount) {
            for (qsizetype i = 0; i < keys.size(); ++i) {
                // A level with no stored key yet compares against null.
                if (!sameValue(keys[i], groupKeys[g].value(i))) {
                    changed = g;
                    break;
                }
            }
        }
        // The keys of the changed level and of all inner levels are replaced, since those groups
        // restart.
        if (g >= changed)
            groupKeys[g] = keys;
    }
    return changed;
}

namespace {

double shownHeight(const Band *band)
{
    return band && band->visible ? band->heightMm : 0;
}

} // namespace

double LayoutEngine::detailsHeight(const DataBand &dataBand, const QString &view)
{
    double height = 0;
    for (const auto &detail : dataBand.details)
        height += rowsHeight(*detail, view);
    return height;
}

double LayoutEngine::rowsHeight(const DataBand &dataBand, const QString &masterView)
{
    // A band without a view is its row once, plus its details for the master's current row.
    if (dataBand.view.isEmpty())
        return shownHeight(&dataBand.row) + detailsHeight(dataBand, masterView);
    ReportCursor *rows = cursor(dataBand.view);
    if (!rows)
        return 0;
    const QVariantList master = masterKey(dataBand, masterView);
    // The measure walks the cursor itself, so the printing pass must rewind it, as runDataBand
    // does with first().
    rows->first();
    skipHidden(dataBand, *rows, master);
    if (rows->eof())
        return 0;
    const size_t groupCount = dataBand.groups.size();
    double height = shownHeight(dataBand.header.get());
    std::vector<QVariantList> groupKeys;
    for (bool firstRow = true; !rows->eof(); firstRow = false) {
        const size_t changed = changedGroup(dataBand, *rows, groupKeys, firstRow);
        // Between rows, the footers of the closing groups and the headers of the starting ones are
        // added. After the last row come every group footer and the band footer, matching what
        // runDataBand prints.
        for (size_t g = changed; g < groupCount; ++g)
            height += (firstRow ? 0 : shownHeight(dataBand.groups[g].footer.get()))
                      + shownHeight(dataBand.groups[g].header.get());
        height += shownHeight(&dataBand.row) + detailsHeight(dataBand, dataBand.view);
        rows->next();
        skipHidden(dataBand, *rows, master);
    }
    for (const GroupLevel &group : dataBand.groups)
        height += shownHeight(group.footer.get());
    return height + shownHeight(dataBand.footer.get());
}

struct LayoutEngine::GroupFlow {
    // footersAfter[i] is the height printed straight after shown row i by the footers that close
    // there. groupHeight[g][i] is the whole height of the level-g group that starts at row i,
    // header to footer, and 0 at other rows.
    std::vector<double> footersAfter;             // by shown row
    std::vector<std::vector<double>> groupHeight; // by level, then by the row the group starts at
};

LayoutEngine::GroupFlow LayoutEngine::groupFlow(const DataBand &dataBand, const QString &masterView, double trailing)
{
    GroupFlow flow;
    ReportCursor *rows = cursor(dataBand.view);
    const QVariantList master = masterKey(dataBand, masterView);
    const size_t groupCount = dataBand.groups.size();
    flow.groupHeight.resize(groupCount);
    std::vector<double> open(groupCount, 0); // the heights of the groups not yet ended
    std::vector<size_t> start(groupCount, 0);
    // A band inside level `deepest` counts for it and every group around it.
    const auto add = [&](size_t deepest, double height) {
        for (size_t level = 0; level <= deepest && level < groupCount; ++level)
            open[level] += height;
    };
    const auto endGroups = [&](size_t from) {
        double footers = 0;
        // The innermost footer comes first, as printFooters prints them; once a group's footer is
        // added, its total is stored at its start row.
        for (size_t g = groupCount; g-- > from;) {
            const double height = shownHeight(dataBand.groups[g].footer.get());
            footers += height;
            add(g, height);
            flow.groupHeight[g][start[g]] = open[g];
        }
        return footers;
    };
    std::vector<QVariantList> groupKeys;
    rows->first();
    skipHidden(dataBand, *rows, master);
    size_t index = 0;
    for (bool firstRow = true; !rows->eof(); firstRow = false, ++index) {
        const size_t changed = changedGroup(dataBand, *rows, groupKeys, firstRow);
        if (!firstRow && changed < groupCount)
            flow.footersAfter[index - 1] = endGroups(changed);
        flow.footersAfter.push_back(0);
        for (std::vector<double> &heights : flow.groupHeight)
            heights.push_back(0);
        for (size_t g = changed; g < groupCount; ++g) {
            start[g] = index;
            open[g] = 0;
            add(g, shownHeight(dataBand.groups[g].header.get()));
        }
        // With no groups only footersAfter matters, so row heights are not tracked.
        if (groupCount > 0)
            add(groupCount - 1, shownHeight(&dataBand.row) + detailsHeight(dataBand, dataBand.view));
        rows->next();
        skipHidden(dataBand, *rows, master);
    }
    if (index > 0)
        flow.footersAfter[index - 1] = endGroups(0) + shownHeight(dataBand.footer.get()) + trailing;
    return flow;
}

bool LayoutEngine::keepBlockTogether(double height)
{
    // The block moves to a new page only when it would cross m_bottom, fits between m_pageStart
    // and m_bottom, and the page holds more than headers; a taller block starts where it is.
    const bool split = m_y + height > m_bottom + kEpsilonMm;
    const bool fitsOnAPage = height <= m_bottom - m_pageStart + kEpsilonMm;
    if (split && fitsOnAPage && m_y > m_pageStart + kEpsilonMm)
        return newPage();
    return true;
}

bool LayoutEngine::runDetails(const DataBand &dataBand, const QString &view)
{
    // While a repeatRow band's details print, its row repeats below the headers of each continued
    // page; it is popped afterwards.
    if (dataBand.repeatRow)
        m_repeated.emplace_back(&dataBand.row, view);
    bool ok = true;
    for (const auto &detail : dataBand.details) {
        if (!(ok = runDataBand(*detail, view)))
            break;
    }
    if (dataBand.repeatRow)
        m_repeated.pop_back();
    return ok;
}

bool LayoutEngine::runDataBand(const DataBand &dataBand, const QString &masterView, double trailing)
{
    if (dataBand.view.isEmpty()) {
        // With keepTogether, the row and all its details are measured and moved as one block.
        if (dataBand.keepTogether && !keepBlockTogether(rowsHeight(dataBand, masterView)))
            return false;
        return printBand(&dataBand.row, masterView) && runDetails(dataBand, masterView);
    }
    ReportCursor *rows = cursor(dataBand.view);
    if (!rows)
        return true; // an unbound view has no rows

    const QVariantList master = masterKey(dataBand, masterView);
    // Accumulators whose reset scope is this band's name restart each time the band runs, so a
    // detail's totals restart for each master row.
    resetScope(dataBand.name);
    const size_t groupCount = dataBand.groups.size();
    // Only rows with something after them need to know what follows; a
    // row with details leaves that to keepTogether.
    const bool flows = groupCount > 0 || (dataBand.details.empty() && (shownHeight(dataBand.footer.get()) > 0 || trailing > 0));
    // Without the pass, flow stays empty, and no index into it is read.
    const GroupFlow flow = flows ? groupFlow(dataBand, masterView, trailing) : GroupFlow();
    rows->first();
    skipHidden(dataBand, *rows, master);
    if (rows->eof())
        return true;

    const QString &view = dataBand.view;
    // The header is kept with the height of one row.
    if (!printBand(dataBand.header.get(), view, false, dataBand.row.heightMm))
        return false;
    const size_t repeatedBefore = m_repeated.size();
    if (dataBand.repeatHeader && dataBand.header)
        m_repeated.emplace_back(dataBand.header.get(), view);
    // The headers of the groups under way repeat on a continued page, outermost first.
    std::vector<size_t> groupRepeated;
    // groupRepeated holds m_repeated's size from before each open group's header; resizing back to
    // it drops that group's header and those of every group inside it.
    const auto endRepeats = [&](size_t from) {
        while (groupRepeated.size() > from) {
            m_repeated.resize(groupRepeated.back());
            groupRepeated.pop_back();
        }
    };

    std::vector<QVariantList> groupKeys;
    const auto printFooters = [&](size_t from) {
        // Raised for the footers, so they read the snapshot of the group's last row while the
        // cursor already stands on the next one.
        ++m_snapshotMode[nameKey(view)];
        bool ok = true;
        for (size_t g = groupCount; ok && g-- > from;)
            ok = printBand(dataBand.groups[g].footer.get(), view);
        --m_snapshotMode[nameKey(view)];
        endRepeats(from);
        return ok;
    };

    size_t index = 0;
    for (bool firstRow = true; !rows->eof(); firstRow = false, ++index) {
        const size_t changed = changedGroup(dataBand, *rows, groupKeys, firstRow);
        if (!firstRow && changed < groupCount && !printFooters(changed))
            return false;
        if (dataBand.keepTogether) {
            double height = shownHeight(&dataBand.row) + detailsHeight(dataBand, view);
            for (size_t g = changed; g < groupCount; ++g)
                height += shownHeight(dataBand.groups[g].header.get());
            if (!keepBlockTogether(height))
                return false;
        }
        // The outermost starting group that fits on a page is not split
        // (a page with nothing but headers on it yet gains nothing by a new one).
        for (size_t g = changed; g < groupCount && m_bodyOnPage; ++g) {
            const double height = flow.groupHeight[g][index];
            if (height <= m_bottom - newPageStart() + kEpsilonMm) {
                if (m_y + height > m_bottom + kEpsilonMm && !newPage())
                    return false;
                break;
            }
        }
        for (size_t g = changed; g < groupCount; ++g) {
            const GroupLevel &group = dataBand.groups[g];
            resetScope(group.name);
            if (group.startNewPage && m_bodyOnPage && !newPage())
                return false;
            if (!printBand(group.header.get(), view, true, dataBand.row.heightMm))
                return false;
            // Pushed even for a group without a header, so endRepeats finds one entry per open
            // level.
            groupRepeated.push_back(m_repeated.size());
            if (group.header)
                m_repeated.emplace_back(group.header.get(), view);
        }
        // Accumulating before the row prints lets a Calc in the row show a running total that
        // includes this row; the snapshot keeps the row for the footers that follow.
        accumulate(view);
        takeSnapshot(view);
        // A row's footers go with it; a row with details leaves that to keepTogether.
        const double keepWith = flows && dataBand.details.empty() ? flow.footersAfter[index] : 0;
        if (!printBand(&dataBand.row, view, true, keepWith) || !runDetails(dataBand, view))
            return false;
        rows->next();
        skipHidden(dataBand, *rows, master);
    }
    // After the last row, every group is closed.
    if (!printFooters(0))
        return false;
    // Drops this band's repeated header.
    m_repeated.resize(repeatedBefore);
    ++m_snapshotMode[nameKey(view)];
    const bool ok = printBand(dataBand.footer.get(), view);
    --m_snapshotMode[nameKey(view)];
    return ok;
}

bool LayoutEngine::run(PageSink &sink, const QString &title)
{
    m_sink = &sink;
    m_failed = false;
    m_error.clear();
    m_pageNumber = 0;
    m_repeated.clear();
    m_snapshots.clear();
    m_snapshotMode.clear();
    collectAccumulators();
    // An empty title takes the layout's name.
    if (!sink.begin(title.isEmpty() ? m_layout.name : title)) {
        m_error = sink.errorString();
        return false;
    }
    startPage();
    bool ok = printBand(m_layout.title.get(), QString(), false);
    for (const auto &dataBand : m_layout.body) {
        if (!ok)
            break;
        const bool last = &dataBand == &m_layout.body.back();
        // Only the last body band keeps its last row with the summary.
        ok = runDataBand(*dataBand, QString(), last ? shownHeight(m_layout.summary.get()) : 0);
    }
    // finishPage hands the last page to the sink; after a failure it is skipped.
    ok = ok && printBand(m_layout.summary.get(), QString()) && finishPage();
    // finish is called even after a failure; its error replaces the message only when the run had
    // succeeded.
    if (!sink.finish() && ok) {
        m_error = sink.errorString();
        ok = false;
    }
    m_sink = nullptr;
    return ok;
}

} // namespace kronivo::report
