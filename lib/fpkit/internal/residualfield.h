#pragma once
// What a rigid alignment leaves of how one touch lies on another. Skin
// pressed hard or dragged moves unevenly, more the further it lies from
// where the finger presses firmly, so minutiae far from the pairs an
// alignment was fitted to fall out of the pairing reach. The pairs found
// tell how the skin moved where they lie: at any place, the field is the
// mean of the residuals of the pairs near it, weighed by a Gaussian of
// their distance, with a weight on no movement at all, so that a place
// few pairs lie near barely moves and a few chance pairs move little.

#include "fpkit/parameters.h"

#include <cmath>
#include <vector>

namespace fpkit::detail {

class ResidualField {
public:
    void clear()
    {
        x_.clear();
        y_.clear();
        dx_.clear();
        dy_.clear();
    }
    // A pair whose moved minutia lies at (x, y) and its partner at (x + dx, y + dy).
    void add(float x, float y, float dx, float dy)
    {
        x_.push_back(x);
        y_.push_back(y);
        dx_.push_back(dx);
        dy_.push_back(dy);
    }
    // Moves a place (in the frame the pairs lie in) by the field there.
    void move(float &x, float &y) const
    {
        constexpr float kFalloff = -0.5f / (parameters::kWarpReachPx * parameters::kWarpReachPx);
        float weight = parameters::kWarpStillWeight, sumX = 0, sumY = 0;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            const float ux = x - x_[i], uy = y - y_[i];
            const float w = std::exp(kFalloff * (ux * ux + uy * uy));
            weight += w;
            sumX += w * dx_[i];
            sumY += w * dy_[i];
        }
        x += sumX / weight;
        y += sumY / weight;
    }

private:
    std::vector<float> x_, y_, dx_, dy_;
};

} // namespace fpkit::detail
