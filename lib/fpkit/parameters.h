#pragma once
// Every tuned number of the fingerprint kit, with its unit. Lengths are in
// pixels at the working resolution of 500 ppi unless the name says otherwise.

#include <cstddef>

namespace fpkit::parameters {

// --- Image intake -----------------------------------------------------------
inline constexpr int kWorkingDpi = 500;
inline constexpr int kMinDpi = 200;
inline constexpr int kMaxDpi = 1500;
inline constexpr int kMinImageSidePx = 64;   // after scaling to 500 ppi
inline constexpr int kMaxImageSidePx = 2000; // after scaling to 500 ppi

// --- Blocks and segmentation ------------------------------------------------
inline constexpr int kBlockPx = 8;                // side of the analysis block
inline constexpr int kContrastWindowPx = 16;      // window for block contrast
inline constexpr float kMinContrastGrey = 6.0f;   // std dev, grey levels
inline constexpr float kRelativeContrast = 0.25f; // of the 90th percentile block
inline constexpr float kContrastPercentile = 0.90f;
inline constexpr float kOwnContrastShare = 0.5f; // of the threshold, read on the block's own pixels
inline constexpr int kMinForegroundBlocks = 100; // ~ 80 x 80 px of print
inline constexpr int kBorderMarginBlocks = 1;    // minutiae kept this far inside

// --- Orientation ------------------------------------------------------------
inline constexpr int kOrientationSmoothBlocks = 2; // radius of the box, blocks
// Share of the print's gradients left whole when reading the ridge angle;
// longer ones are cut to that length.
inline constexpr float kOrientationGradientCap = 0.90f;
// Prints whose ridges repeat this far apart or wider read their ridge flow
// from the image smoothed by this many binomial passes (about 1.4 px).
inline constexpr float kWideRidgePeriodPx = 10.0f;
inline constexpr int kWideRidgeSmoothingPasses = 2;
inline constexpr float kMinMinutiaCoherence = 0.10f;
inline constexpr float kMinPrintCoherence = 0.12f; // below: no ridge flow, not print

// --- Ridge period -----------------------------------------------------------
inline constexpr int kSignatureLengthPx = 32; // across the ridges
inline constexpr int kSignatureWidthPx = 16;  // along the ridges
inline constexpr float kMinPeriodPx = 4.0f;
inline constexpr float kMaxPeriodPx = 16.0f;
inline constexpr float kDefaultPeriodPx = 9.0f;
inline constexpr int kPeriodSmoothBlocks = 2;
inline constexpr float kPeriodDeadBand = 0.08f; // of the profile's grey range  // radius of the box, blocks
// Print is where ridges repeat: a block stays only if this share of the
// print blocks around it (within the radius) gave a period reading.
inline constexpr int kPeriodicRadiusBlocks = 2;
inline constexpr float kPeriodicShare = 0.5f;

// --- Contextual filter ------------------------------------------------------
inline constexpr int kGaborAngles = 16;     // orientation bins over 180 degrees
inline constexpr int kGaborMinPeriodPx = 4; // period bins, whole pixels
inline constexpr int kGaborMaxPeriodPx = 16;
inline constexpr int kGaborRadiusPx = 7;
inline constexpr float kGaborSigmaAlongPx = 4.5f; // smoothing along ridges
// Where the ridge flow is clear, shorter smoothing along the ridges keeps
// their endings and forks in place; unclear blocks need the longer one to
// bridge the breaks of dry or smudged ridges.
inline constexpr float kGaborSigmaAlongClearPx = 3.5f;
inline constexpr float kGaborClearCoherence = 0.45f;   // block coherence above which the flow is clear
inline constexpr float kGaborPeriodScale = 0.8f;       // filter period per measured period
inline constexpr float kGaborSigmaAcrossRatio = 0.42f; // of the period

// --- Binary ridges ----------------------------------------------------------
inline constexpr int kMaxRidgeHolePx = 80; // smaller holes in a ridge are filled
inline constexpr int kMaxRidgeDotPx = 30;  // smaller specks between ridges are cleared

// --- Minutiae ---------------------------------------------------------------
inline constexpr int kDirectionTracePx = 10; // ridge traced to read direction
inline constexpr int kSpurMaxPx = 12;        // branch shorter than this is a spur
inline constexpr int kShortRidgeMaxPx = 16;  // fragment shorter is noise
inline constexpr float kBreakMaxPx = 16.0f;  // facing endings closer: broken ridge
inline constexpr float kBreakMaxAngleRad = 0.8f;
inline constexpr float kBridgeMaxPx = 10.0f; // bifurcations closer: bridge or hole
inline constexpr float kMinSeparationPx = 5.0f;
inline constexpr std::size_t kMaxMinutiae = 100;
inline constexpr std::size_t kMinMinutiae = 6;         // fewer: extraction fails
inline constexpr std::size_t kLowQualityMinutiae = 15; // fewer: low quality

// --- G value ----------------------------------------------------------------
inline constexpr float kGPeriodOriginPx = 3.0f; // period that maps to G 0
inline constexpr float kGStepsPerPx = 20.0f;

// --- Template ---------------------------------------------------------------
inline constexpr std::size_t kMaxTemplateBytes = 10000;
inline constexpr int kMaskCellPx = 16;          // cell of the foreground map stored
inline constexpr int kFlowAngleSteps = 64;      // ridge flow orientation steps over a half turn
inline constexpr int kFlowSteadinessSteps = 3;  // ridge flow steadiness 0..3
inline constexpr float kFlowMinWeight = 0.001f; // weight of the least steady cell in the flow agreement

// --- Local structures (minutia cylinder codes) ------------------------------
inline constexpr float kCylinderRadiusPx = 70.0f;
inline constexpr int kCylinderCells = 8;    // per side
inline constexpr int kCylinderSections = 6; // direction sections
inline constexpr float kCylinderSigmaSpacePx = 28.0f / 3.0f;
inline constexpr float kCylinderSigmaDirectionRad = 2.0f * 3.14159265f / 9.0f;
inline constexpr float kCylinderBitThreshold = 0.01f;
inline constexpr int kMinCylinderNeighbours = 2;
inline constexpr float kMinMatchableCellsRatio = 0.60f;
// A cylinder is kept as soon as it could meet the shared-cells minimum at
// all: asking more threw away the minutiae near the edge of small prints.
inline constexpr float kMinValidCellsRatio = kMinMatchableCellsRatio;
inline constexpr float kMaxDirectionDifferenceRad = 3.14159265f / 3.0f; // covers the turn between impressions
inline constexpr std::size_t kMaxMatchMinutiae = 100;                   // best-quality ones compared
static_assert(kMaxMatchMinutiae <= 128, "comparison keys and carried-pair masks hold minutia indices below 128");

// --- Consolidation (relaxation over the best local pairs) --------------------
inline constexpr int kMinScoredPairs = 4;
inline constexpr int kMaxScoredPairs = 12;
inline constexpr float kScoredPairsMidMinutiae = 20.0f;
inline constexpr float kScoredPairsSlope = 0.4f;
inline constexpr std::size_t kMaxRelaxationPairs = 32;
inline constexpr int kRelaxationRounds = 5;
inline constexpr float kRelaxationKeep = 0.5f;
inline constexpr float kDistanceToleranceMidPx = 5.0f;
inline constexpr float kDistanceToleranceSlope = -1.6f; // per px
// Skin stretches unevenly from touch to touch, the more the further from
// where the finger presses firmly: the distance between two minutiae may
// differ across two prints by this share of its part beyond the free length
// before the difference counts against their agreement. Rigid tolerances
// alone cost the enrolment and the touches of fingers pressed hard or
// dragged, and of sweep readers.
inline constexpr float kSkinStretchFreePx = 50.0f;
inline constexpr float kSkinStretchShare = 0.1f;
inline constexpr float kAngleToleranceMidRad = 3.14159265f / 12.0f;
inline constexpr float kAngleToleranceSlope = -30.0f; // per rad

inline constexpr float kRelaxedScoreScale = 4.0f;        // relaxation score that counts as full
inline constexpr std::size_t kAlignmentSeeds = 10;       // single-pair alignments proposed
inline constexpr std::size_t kPairedAlignmentSeeds = 10; // of those, the most consistent paired up in full
// ... and only those that carry at least this share of the pairs the best
// one carries: the others seldom win the pairing, and cost as much.
inline constexpr float kPairedCarriedShare = 0.5f;
inline constexpr int kMinCarriedPairs = 4;         // strongest local pairs the best proposal must bring into place
inline constexpr float kPairingDistancePx = 14.0f; // aligned minutiae this close pair up
inline constexpr float kPairingAngleRad = 0.5f;
inline constexpr std::size_t kMinRefitPairs = 3; // pairs a single-pair alignment needs to be fitted to them
// The best pairing, once refitted, is paired again with the minutiae moved
// by what the alignment leaves (residualfield.h), while that pairs more:
// skin dragged between touches. Only pairings of this many pairs: those of
// different fingers are mostly fewer, and chance pairs moved would pair
// more chance ones.
inline constexpr std::size_t kMinWarpPairs = 12;
inline constexpr int kWarpPasses = 2;
inline constexpr float kWarpReachPx = 60.0f;     // spread of the Gaussian weights
inline constexpr float kWarpStillWeight = 2.0f;  // of no movement, against a pair's 1 at its own place
inline constexpr int kMinExpectedMinutiae = 10;  // floor of the minutiae an overlap should show
inline constexpr float kMinMinutiaWeight = 0.5f; // weight of the poorest minutia in pairing

// Dry prints show many false minutiae whose cylinders look alike, so their
// strongest local pairs are mostly false and barely agree. Where the relaxed
// factor stays under the cap, the pairs of the best alignment are relaxed
// too, on this scale, and may lift it up to the cap, no higher: chance
// alignments of different fingers must stay low. The pairs of any alignment
// agree with one another by construction, so different fingers are lifted
// as readily as dry impressions of one finger: a higher cap made the lifted
// pairs of different fingers the top of their scores, and so raised the
// thresholds for low false-match rates far more than it helped dry prints.
inline constexpr float kPairedRelaxedScoreScale = 2.0f;
inline constexpr float kPairedRelaxedFactorCap = 0.08f;

// Some prints make every cylinder look like many others (very regular
// ridges, as on synthetic prints or some readers): their chance local pairs
// are strong, and so are the relaxed factors of different fingers. The
// local similarity that the top share of all compared local pairs of the two
// prints reach tells that chance level; the relaxed factor is scaled by the
// reference level (that of a typical pair of different fingers) over it, to
// this power, so that different fingers score alike on every reader.
inline constexpr float kChanceLocalShare = 0.01f;
inline constexpr float kChanceLocalReference = 0.416f;
inline constexpr float kChanceLocalExponent = 1.5f;

// --- Screening (identification at the search threshold and above) ----------
// A search first relaxes only the few strongest local pairs and turns away
// prints whose relaxation score stays under the cut; then the same for the
// full relaxation, before the pairing. A comparison holds those same prints
// under the lowest screened score, so a search finds exactly what a
// comparison scores at its threshold. Over every pair of the eight
// FVC2000/2002 B sets, 94 % of the pairs scoring below 50 fall under the cut
// (`fpkit-eval --screening`); a higher threshold only keeps fewer pairs.
inline constexpr int kScreeningMinScore = 50; // calibrated; lower thresholds are not screened
inline constexpr std::size_t kScreeningPairs = 16;
inline constexpr float kScreeningCut = 0.018f; // relaxation score

// --- Generalization ---------------------------------------------------------
inline constexpr int kGeneralizeMinScore = 24; // calibrated, every pair to the base
inline constexpr float kMergeDistancePx = 10.0f;
inline constexpr float kMergeAngleRad = 0.6f;
inline constexpr std::size_t kMaxGeneralizedMinutiae = 150;
// A touch whose comparison with an enrolled template reaches this score is
// also compared with each impression the template was made from, and the
// best of them counts, raised where the others pair what it lost (see
// impressionunion.h): one impression often matches a touch far better than
// the merged template, whose minutiae each come from one impression placed
// by a rigid fit. Below it, nothing: the cost of a search stays that of the
// merged templates, and no stranger gets three more tries. At the lowest
// screened score, so that a search and a comparison agree (see Screening).
inline constexpr int kImpressionsMinScore = kScreeningMinScore;

// --- Identification ---------------------------------------------------------
inline constexpr std::size_t kIdentifyChunk = 64; // candidates a thread takes at once

} // namespace fpkit::parameters
