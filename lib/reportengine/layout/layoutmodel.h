#pragma once
// What a report layout is made of, independent of its file and of any data:
// a page, bands of fixed height holding positioned elements, and data bands
// that repeat their row band once per row of a data view, with group levels,
// headers and footers, and nested data bands for master/detail. Lengths are
// millimetres; element positions are relative to their band's top left
// corner at the left margin.
//
// Bands keep their names so a program can reach them at run time (to start
// each master row on a new page, to hide a footer) through
// ReportLayout::findBand.

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kronivo::report {

struct FontStyle {
    QString family; // empty: the standard Thai-capable family
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle &) const = default;
};

struct PageSetup {
    double widthMm = 210; // as the paper is turned (landscape swaps them)
    double heightMm = 297;
    double leftMm = 10, topMm = 10, rightMm = 10, bottomMm = 10;

    double bodyWidth() const { return widthMm - leftMm - rightMm; }
    double bodyHeight() const { return heightMm - topMm - bottomMm; }
};

enum class HAlign { Left, Center, Right };

enum class ElementKind {
    Text,  // literal text with ${...} references (parameters, fields, report values)
    Field, // one field of a data view, formatted
    Calc,  // a running aggregate of a field over a scope
    Line,  // from (x, y) to (x + width, y + height)
    Box,   // a rectangle, optionally filled
};

enum class Aggregate { Sum, Count, Min, Max, Average };

// Sides of a text cell's frame, as letters "LTRB".
enum FrameSide : unsigned { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8 };

struct Element {
    ElementKind kind = ElementKind::Text;
    QRectF rect;    // mm, relative to the band
    QString text;   // Text: the template
    QString view;   // Field, Calc: the data view (empty: the band's own)
    QString field;  // Field, Calc
    QString format; // Field, Calc: see valueformat.h
    Aggregate aggregate = Aggregate::Sum;
    QString resetScope; // Calc: a group or data band name, or empty for the whole report
    HAlign align = HAlign::Left;
    bool wrap = false;   // break the text into lines within the rectangle
    QString font;        // a named font of the report, or empty for its default
    double fontSize = 0; // overrides the named font's size when > 0
    int bold = -1;       // -1 the named font's weight, 0 regular, 1 bold
    unsigned frame = 0;  // FrameSide bits drawn around a text cell
    double lineWidthMm = 0.2;
    QString fill; // Box or text cell background, "#rrggbb"; empty for none
};

struct Band {
    QString name;
    double heightMm = 0;
    bool startNewPage = false; // begin a new page before this band unless the page is still empty
    bool visible = true;
    std::vector<Element> elements;
};

struct GroupLevel {
    QString name;
    QStringList fields;        // of the data band's view; a change of any starts a new group
    bool startNewPage = false; // each group after the first begins on a new page
    std::unique_ptr<Band> header;
    std::unique_ptr<Band> footer;
};

struct DataBand {
    QString name;
    QString view;                 // empty: a static band, printed once
    Band row;                     // printed once per row (its name is the data band's name)
    std::unique_ptr<Band> header; // before the first row
    bool repeatHeader = false;    // and again at the top of every page while the rows go on
    // The row band again at the top of every page its details go on to, so
    // a continued block still shows whose it is.
    bool repeatRow = false;
    // A row and its details go to a new page together when they would be
    // split but fit on one page.
    bool keepTogether = false;
    // The name of a detail data band: a row for which it has no rows is
    // left out with all its details.
    QString onlyWith;
    std::unique_ptr<Band> footer;   // after the last row
    std::vector<GroupLevel> groups; // outermost first
    // Master/detail by key: only rows whose detailFields equal the master's
    // masterFields (of the enclosing data band's view) are printed. Without
    // keys every row is printed, as for a dataset the module links itself.
    QStringList masterFields;
    QStringList detailFields;
    std::vector<std::unique_ptr<DataBand>> details;
};

struct ReportLayout {
    QString name;
    PageSetup page;
    std::vector<std::pair<QString, FontStyle>> fonts; // named fonts; "" is the default
    std::unique_ptr<Band> title;                      // once, at the top of the first page
    std::unique_ptr<Band> pageHeader;                 // every page
    std::unique_ptr<Band> pageFooter;                 // every page, at the bottom
    std::vector<std::unique_ptr<DataBand>> body;
    std::unique_ptr<Band> summary; // once, after everything

    // Any band by name (title, page bands, summary, data band rows, their
    // headers and footers, group headers and footers); null when absent.
    // Names are compared without regard to case.
    Band *findBand(const QString &name);
    DataBand *findDataBand(const QString &name);
    FontStyle font(const QString &name) const;
    // Every band of the layout, data band rows, headers, footers and group
    // bands included, outermost first.
    void forEachBand(const std::function<void(Band &)> &visit);
};

struct DataViewDef {
    QString name;
    QString connection; // the name of the module's connection that feeds it
};

// One layout file: data views shared by its reports, and the reports.
struct ReportProject {
    std::vector<DataViewDef> dataViews;
    std::vector<std::unique_ptr<ReportLayout>> reports;

    ReportLayout *findReport(const QString &name) const;
    const DataViewDef *findDataView(const QString &name) const;
};

} // namespace kronivo::report
