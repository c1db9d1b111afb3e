/*
 * Prints one table row of averaged extractor statistics for a list of templates, under a header
 * with matching columns. Sums run over all templates. Per-print columns divide by the template
 * count, per-minutia columns by the minutia total, and steadiness by the flow-cell total. Spacing
 * is the median, over every minutia of every print, of its distance to the nearest other minutia
 * in the same print.
 */
#include "featurestats.h"

#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    // For an even size this takes the upper middle value; with four values it is the third
    // smallest.
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double nearestNeighbour(const std::vector<fpkit::Minutia> &m, std::size_t i)
{
    // A print with a single minutia contributes 1e9 to the spacing list.
    double best = 1e9;
    for (std::size_t j = 0; j < m.size(); ++j)
        if (j != i)
            best = std::min(best, std::hypot(double(m[i].x) - m[j].x, double(m[i].y) - m[j].y));
    return best;
}

} // namespace

void printFeatureStatsHeader()
{
    std::printf("\n%-18s %5s %9s %9s %8s %8s %8s %9s %8s %8s\n", "features of", "prints", "minutiae", "per_cm2", "bif %", "nn_px",
                "period", "area_cm2", "steady3", "quality");
}

void printFeatureStats(const std::string &name, const std::vector<const fpkit::Template *> &templates)
{
    // 500 pixels per inch over 2.54 cm per inch gives about 196.85 px per cm.
    constexpr double kPxPerCm = 500 / 2.54;
    double minutiae = 0, areaCm2 = 0, bifurcations = 0, period = 0, steady = 0, flowCells = 0, quality = 0;
    std::vector<double> spacing;
    for (const fpkit::Template *t : templates) {
        const auto cells = std::count(t->foreground.cells.begin(), t->foreground.cells.end(), 1);
        // Foreground cells times cellPx squared gives pixels. For example, 1000 cells of 16 px
        // make 256000 px², about 6.6 cm².
        areaCm2 += double(cells) * t->foreground.cellPx * t->foreground.cellPx / (kPxPerCm * kPxPerCm);
        minutiae += double(t->minutiae.size());
        for (std::size_t i = 0; i < t->minutiae.size(); ++i) {
            bifurcations += t->minutiae[i].type == fpkit::MinutiaType::Bifurcation;
            quality += t->minutiae[i].quality;
            spacing.push_back(nearestNeighbour(t->minutiae, i));
        }
        // G steps back to the mean ridge period.
        period += fpkit::parameters::kGPeriodOriginPx + t->gValue / fpkit::parameters::kGStepsPerPx;
        for (const fpkit::FlowCell &c : t->flow)
            steady += c.steadiness == 3;
        flowCells += double(t->flow.size());
    }
    // An empty list divides by 1 and prints zeros; median() of no spacings also returns 0.
    const double n = std::max<double>(1, double(templates.size()));
    std::printf("%-18s %5zu %9.1f %9.1f %8.1f %8.1f %8.2f %9.2f %8.2f %8.0f\n", name.c_str(), templates.size(), minutiae / n,
                areaCm2 > 0 ? minutiae / areaCm2 : 0, minutiae > 0 ? 100 * bifurcations / minutiae : 0, median(spacing),
                period / n, areaCm2 / n, flowCells > 0 ? steady / flowCells : 0, minutiae > 0 ? quality / minutiae : 0);
    std::fflush(stdout);
}
