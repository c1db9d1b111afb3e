#pragma once
// A grid written whole to a file: every row (groups expanded), the visible
// columns in the order shown, each under its caption. Formats: HTML, Excel
// (.xlsx), plain text (columns padded as a printer measures Thai) and XML.
// Files are written atomically.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QTableView;

namespace kronivo {
class BandStrip;
}

namespace kronivo::report {

// The numbers callers store (0 HTML, 1 Excel, 2 text, 3 XML).
enum class GridExportFormat { Html = 0, Excel = 1, Text = 2, Xml = 3 };

// "html", "xlsx", "txt", "xml".
QString gridExportExtension(GridExportFormat format);
// The save dialog's filter, e.g. "Excel (*.xlsx)".
QString gridExportFilter(GridExportFormat format);
// The name with its extension set to the format's.
QString withGridExportExtension(const QString &fileName, GridExportFormat format);

struct GridColumn {
    int modelColumn = 0;
    QString caption;
    QString field; // the field the column shows, when the model names it
    int widthPx = 80;
    Qt::Alignment alignment = Qt::AlignLeft;
    // The caption of the band the column stands in (banded grids); an Excel
    // file shows the bands in a row above the column captions.
    QString band;
};

struct GridExportSource {
    const QAbstractItemModel *model = nullptr;
    std::vector<GridColumn> columns;

    // The view's visible columns in their shown order, with the header's
    // captions and widths.
    static GridExportSource fromView(const QAbstractItemView *view);
    // Every column of the model, with its header captions.
    static GridExportSource fromModel(const QAbstractItemModel *model);
    // As fromView, each column with the caption of the strip's band over it.
    static GridExportSource fromBandedView(const QTableView *view, const BandStrip &bands);
};

// False with *error when the file cannot be written.
bool exportGrid(const GridExportSource &source, GridExportFormat format, const QString &fileName, QString *error);

} // namespace kronivo::report
