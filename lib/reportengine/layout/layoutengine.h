#pragma once
// Runs one report layout over its data views and hands the pages to a sink
// as each one is finished, so memory stays flat however many rows there are.
//
// Printing order: page header (every page), title (first page), the body's
// data bands in order, summary; the page footer closes every page. Within a
// data band: its header before the first row; for each row the headers of
// the groups that start there, the row band, then each nested data band;
// at a group change the footers of the groups that end, innermost first;
// after the last row the remaining group footers and the band's footer.
// A band that does not fit above the page footer goes to the next page; a
// band with startNewPage goes to a new page unless the page holds nothing
// but its headers yet. A continued page repeats the headers marked repeat
// and the rows marked repeatRow whose bands go on; a keepTogether row that
// would be split but fits on a page starts a new one; an onlyWith row whose
// detail has no rows is left out. Groups flow alike, whatever the layout: a
// group that would be split but fits on a page starts a new one, a group
// going on to the next page repeats its header there, and the footers (and
// the summary after the last rows) never open a page alone but take the
// group's last row with them.
//
// Texts reference values as ${Name} (a parameter, else a field of the
// band's view), ${View.Field}, ${Report.Page}, ${Report.PrintDate} and
// ${Report.PrintTime}. Footers show the values of the rows they close.

#include "reportengine/layout/layoutmodel.h"
#include "reportengine/layout/page.h"
#include "reportengine/layout/reportcursor.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <functional>

namespace kronivo::report {

class LayoutEngine {
public:
    explicit LayoutEngine(const ReportLayout &layout);
    ~LayoutEngine();

    // Named text parameters; names are compared without regard to case.
    void setParameter(const QString &name, const QString &value);
    void setParameters(const QHash<QString, QString> &parameters);
    // The rows of a data view (not owned). A view without rows prints nothing.
    void bindView(const QString &viewName, ReportCursor *cursor);
    // The time printed by ${Report.PrintDate} and ${Report.PrintTime} (now by default).
    void setPrintTime(const QDateTime &time) { m_printTime = time; }
    // Called after each finished page; answering false stops the run.
    void setPageDone(std::function<bool(int pageNumber)> callback) { m_pageDone = std::move(callback); }

    // False with errorString when the sink fails or the run is stopped.
    bool run(PageSink &sink, const QString &title = {});
    QString errorString() const { return m_error; }
    int pageCount() const { return m_pageNumber; }

private:
    struct Accumulator;
    struct Context;
    struct GroupFlow;

    void collectAccumulators();
    void collectBandFields(const Band *band, const QString &view);
    void collectDataBand(const DataBand &dataBand, const QString &masterView);

    // trailing: what prints right after the band's last row and footers and
    // must not open a page alone (the summary).
    bool runDataBand(const DataBand &dataBand, const QString &masterView, double trailing = 0);
    bool runDetails(const DataBand &dataBand, const QString &view);
    // The master's values a detail's rows are matched against.
    QVariantList masterKey(const DataBand &dataBand, const QString &masterView) const;
    // Whether the cursor's row belongs to the master row and is not left out (onlyWith).
    bool shown(const DataBand &dataBand, ReportCursor &rows, const QVariantList &masterKey);
    void skipHidden(const DataBand &dataBand, ReportCursor &rows, const QVariantList &masterKey);
    // The first group level that changes at the cursor's row (all for the
    // first row, none when none changes); the keys of the changed levels are taken.
    size_t changedGroup(const DataBand &dataBand, ReportCursor &rows, std::vector<QVariantList> &groupKeys, bool firstRow) const;
    // What the bands would take on paper, page breaks left aside (keepTogether).
    double rowsHeight(const DataBand &dataBand, const QString &masterView);
    double detailsHeight(const DataBand &dataBand, const QString &view);
    bool keepBlockTogether(double height);
    // For each shown row: what prints right after it (the footers of the
    // groups it ends) and, where groups start, each group's height.
    GroupFlow groupFlow(const DataBand &dataBand, const QString &masterView, double trailing);
    // keepWith: room also wanted below the band (a header stays with its first row).
    bool printBand(const Band *band, const QString &view, bool body = true, double keepWith = 0);
    bool ensureRoom(double height);
    bool newPage();
    // Where the body of a page begun now would start (below the page header
    // and the bands repeated so far).
    double newPageStart() const;
    void startPage();
    bool finishPage();
    void renderBand(const Band &band, const QString &view, double top);
    void renderElement(const Element &element, const QString &view, double top);

    QString expand(const QString &text, const QString &view) const;
    QVariant fieldValue(const QString &view, const QString &field) const;
    ReportCursor *cursor(const QString &view) const;
    void accumulate(const QString &view);
    void resetScope(const QString &scope);
    void takeSnapshot(const QString &view);

    const ReportLayout &m_layout;
    QHash<QString, QString> m_parameters;     // lower-case names
    QHash<QString, ReportCursor *> m_cursors; // lower-case view names
    QHash<QString, QStringList> m_viewFields; // fields a view's snapshot keeps
    QHash<QString, QHash<QString, QVariant>> m_snapshots;
    QHash<QString, int> m_snapshotMode; // views whose footers are printing
    std::vector<Accumulator> m_accumulators;
    QHash<const Element *, int> m_accumulatorOf;
    // Bands printed again below the page header of every new page: the
    // headers of data bands whose rows go on, the rows whose details go on.
    std::vector<std::pair<const Band *, QString>> m_repeated;
    QDateTime m_printTime;
    std::function<bool(int)> m_pageDone;

    PageSink *m_sink = nullptr;
    Page m_page;
    int m_pageNumber = 0;
    double m_y = 0;            // next free position on the page, mm from the top
    double m_bottom = 0;       // where the page footer begins
    double m_pageStart = 0;    // below the page header and the repeated headers
    bool m_bodyOnPage = false; // a body band is on the page (not only headers)
    bool m_failed = false;
    QString m_error;
};

} // namespace kronivo::report
