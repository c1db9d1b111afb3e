#include "fpkit/internal/consolidation.h"
#include "fpkit/internal/cylinders.h"

#include "fingerprintimages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A print pressed lighter: its minutiae drawn towards their centre by
// `factor`, everything else as it was.
fpkit::Template shrunk(const fpkit::Template &t, float factor)
{
    float cx = 0, cy = 0;
    for (const auto &m : t.minutiae) {
        cx += float(m.x);
        cy += float(m.y);
    }
    cx /= float(t.minutiae.size());
    cy /= float(t.minutiae.size());
    fpkit::Template out = t;
    for (auto &m : out.minutiae) {
        m.x = std::uint16_t(std::lround(cx + factor * (float(m.x) - cx)));
        m.y = std::uint16_t(std::lround(cy + factor * (float(m.y) - cy)));
    }
    return out;
}

// Prints stretch as they are pressed, the more the farther from where two
// impressions agree. Against a copy drawn in by a tenth, the fixed reach
// pairs about three quarters of the minutiae of this print; the outer ones
// must pair too, and with their own mates.
TEST(FpkitStretch, MinutiaeFarFromTheCentreOfAStretchedPrintPairWithTheirOwnMates)
{
    FPKIT_REQUIRE_IMAGES();
    const auto r = fpkit::testing::extractImage("fvc2002_db1_b", "102_1");
    ASSERT_TRUE(r && r->usable());
    const auto a = fpkit::detail::buildCylinders(r->features);
    const auto b = fpkit::detail::buildCylinders(shrunk(r->features, 0.9f));
    const fpkit::detail::Consolidation c = fpkit::detail::consolidate(a, b);
    std::size_t ownMates = 0;
    for (const auto &pair : c.pairs)
        ownMates += a.points[std::size_t(pair.a)].source == b.points[std::size_t(pair.b)].source;
    EXPECT_GE(double(ownMates), 0.8 * double(std::min(a.points.size(), b.points.size()))) << c.pairs.size() << " pairs";
    EXPECT_NEAR(fpkit::detail::consolidate(b, a).similarity, c.similarity, 1e-4) << "either order";
}

} // namespace
