#pragma once
// A grid printed as a report: its visible columns scaled to the page width,
// its column captions at the top of every page, every row, and a page header
// of three titles (left, centre, right), each a list of lines in which
// "[Page #]", "[Date Printed]" and "[Time Printed]" stand for the page
// number and the time of printing.

#include "report/export/gridexport.h"
#include "reportengine/layout/layoutmodel.h"
#include "reportengine/layout/page.h"
#include "reportengine/layout/reportcursor.h"

#include <memory>

class IVLMProgressLink;
class QAbstractItemModel;
class ReportSystem;

namespace kronivo::report {

struct GridPrintSetup {
    PageSetup page;         // paper and margins; the grid starts at the top margin
    double headerMm = 8.89; // the page header starts this far from the paper's top
    double footerMm = 6.35; // the page footer ends this far from the paper's bottom
    QStringList leftTitle, centreTitle, rightTitle;
    FontStyle titleFont{QString(), 10, true};
    FontStyle captionFont{QString(), 9.5, true};
    FontStyle cellFont{QString(), 9.5, false};
    int rowHeightPx = 19; // of the grid on screen, scaled like the columns
};

// The rows of a grid's model for the layout engine: field "c<n>" is column n as shown.
class ModelCursor : public ReportCursor {
public:
    explicit ModelCursor(const QAbstractItemModel *model)
        : m_model(model)
    {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override;
    bool hasField(const QString &name) const override;
    QVariant value(const QString &name) const override;

private:
    const QAbstractItemModel *m_model;
    int m_row = 0;
};

class GridPrintLink {
public:
    GridPrintLink(GridExportSource grid, GridPrintSetup setup);

    std::unique_ptr<ReportLayout> BuildLayout() const;
    // Lays the grid out into the sink.
    bool Write(PageSink &sink, const QString &title, QString *error) const;
    // Lays the grid out and sends it to the report output (the preview).
    bool Print(const ReportSystem &system, const QString &title, IVLMProgressLink *progress, QString *error) const;

    // "[Page #]" and the others as layout references.
    static QString WithLayoutMacros(const QString &title);
    static constexpr const char *kView = "dvGrid";

private:
    GridExportSource m_grid;
    GridPrintSetup m_setup;
};

} // namespace kronivo::report
