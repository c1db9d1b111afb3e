#pragma once
// The output side of a report module: its titles and status texts, and
// running a layout into pages and on to the output service (preview,
// printer, files). Status goes to the module's progress link as
// "Generating page <n>"; a cancel asked for there stops the run.

#include <QtCore/QString>

class IVLMProgressLink;

namespace kronivo::report {
class LayoutEngine;
}

class ReportSystem {
public:
    QString TitleSetup = QStringLiteral("Output Options");
    QString TitleStatus = QStringLiteral("Report Status");
    QString TitlePreview = QStringLiteral("Report Preview");
    QString FilerStatusFormat = QStringLiteral("Generating page %p");
    QString PrinterStatusFormat = QStringLiteral("Printing page %p");
    QString PrinterTitle = QStringLiteral("ReportPrinter Report");
    double UnitsFactor = 2.54; // centimetres
    int ScaleX = 100;
    int ScaleY = 100;
    int PreviewZoom = 100;

    // The status text of page n from a format with %p.
    static QString StatusText(const QString &format, int page);

    // Lays the report out into a temporary page file, showing the output
    // service the pages as they come, and delivers it; false with *error
    // when the layout or the delivery fails. A run stopped by closing its
    // early preview ends quietly (true).
    bool Generate(kronivo::report::LayoutEngine &engine, const QString &title, IVLMProgressLink *progress, QString *error) const;
};
