/*
 * Looks up bands, data bands, fonts, reports and data views by name in a layout, comparing names
 * without regard to case. Band searches walk the tree depth first in a fixed order: the title,
 * page header, page footer and summary, then each body data band's own bands, its group bands and
 * its nested details. The first match is returned, so a name repeated later in that order is never
 * found. forEachBand walks the same tree and visits every band present.
 */
#include "reportengine/layout/layoutmodel.h"

namespace kronivo::report {

namespace {

bool sameName(const QString &a, const QString &b)
{
    // An empty name never matches, so an unnamed band is never found, even by an empty name.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

Band *named(Band *band, const QString &name)
{
    return band && sameName(band->name, name) ? band : nullptr;
}

// Details are searched only after this data band's own and group bands, so a name on the master
// wins over the same name in a detail.
Band *findIn(DataBand &dataBand, const QString &name)
{
    if (Band *found = named(&dataBand.row, name))
        return found;
    if (Band *found = named(dataBand.header.get(), name))
        return found;
    if (Band *found = named(dataBand.footer.get(), name))
        return found;
    for (GroupLevel &group : dataBand.groups) {
        if (Band *found = named(group.header.get(), name))
            return found;
        if (Band *found = named(group.footer.get(), name))
            return found;
    }
    for (auto &detail : dataBand.details) {
        if (Band *found = findIn(*detail, name))
            return found;
    }
    return nullptr;
}

DataBand *findDataIn(DataBand &dataBand, const QString &name)
{
    if (sameName(dataBand.name, name))
        return &dataBand;
    for (auto &detail : dataBand.details) {
        if (DataBand *found = findDataIn(*detail, name))
            return found;
    }
    return nullptr;
}

} // namespace

Band *ReportLayout::findBand(const QString &name)
{
    for (Band *band : {title.get(), pageHeader.get(), pageFooter.get(), summary.get()}) {
        if (Band *found = named(band, name))
            return found;
    }
    for (auto &dataBand : body) {
        if (Band *found = findIn(*dataBand, name))
            return found;
    }
    return nullptr;
}

namespace {

void visitBands(DataBand &dataBand, const std::function<void(Band &)> &visit)
{
    // Here the header comes before the row, which is the order they print in; findIn checks the
    // row first.
    for (Band *band : {dataBand.header.get(), &dataBand.row, dataBand.footer.get()})
        if (band)
            visit(*band);
    for (GroupLevel &group : dataBand.groups)
        for (Band *band : {group.header.get(), group.footer.get()})
            if (band)
                visit(*band);
    for (auto &detail : dataBand.details)
        visitBands(*detail, visit);
}

} // namespace

void ReportLayout::forEachBand(const std::function<void(Band &)> &visit)
{
    for (Band *band : {title.get(), pageHeader.get(), pageFooter.get(), summary.get()})
        if (band)
            visit(*band);
    for (auto &dataBand : body)
        visitBands(*dataBand, visit);
}

DataBand *ReportLayout::findDataBand(const QString &name)
{
    for (auto &dataBand : body) {
        if (DataBand *found = findDataIn(*dataBand, name))
            return found;
    }
    return nullptr;
}

FontStyle ReportLayout::font(const QString &name) const
{
    // A matching name beats the default. The entry named "" is used only when no name matches, and
    // a default-constructed FontStyle when neither exists.
    for (const auto &[fontName, fontStyle] : fonts) {
        if (fontName.compare(name, Qt::CaseInsensitive) == 0)
            return fontStyle;
    }
    for (const auto &[fontName, fontStyle] : fonts) {
        if (fontName.isEmpty())
            return fontStyle;
    }
    return {};
}

ReportLayout *ReportProject::findReport(const QString &name) const
{
    for (const auto &report : reports) {
        // Only the requested name is trimmed; stored report names are compared as they are.
        if (report->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return report.get();
    }
    return nullptr;
}

const DataViewDef *ReportProject::findDataView(const QString &name) const
{
    for (const DataViewDef &view : dataViews) {
        if (view.name.compare(name, Qt::CaseInsensitive) == 0)
            return &view;
    }
    return nullptr;
}

} // namespace kronivo::report
