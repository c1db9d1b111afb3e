/*
 * Enrols each finger from its first three impressions and searches its later impressions against
 * every enrolled finger. enrolFingers walks the name-ordered samples in runs of one finger name.
 * compareEnrolled fills one row of genuine and one of impostor similarities per finger in
 * parallel. It then joins the rows in finger order, so the output does not depend on thread
 * scheduling.
 */
#include "enrolled.h"
#include "parallel.h"

#include "fpkit/generalizer.h"

namespace {

constexpr std::size_t kEnrolmentImpressions = 3;

struct Finger {
    std::optional<fpkit::SearchTemplate> enrolled;
    std::vector<const fpkit::SearchTemplate *> touches;
};

std::vector<Finger> enrolFingers(const std::vector<EnrolledSample> &samples, std::vector<std::string> &failed)
{
    std::vector<Finger> fingers;
    for (std::size_t first = 0; first < samples.size();) {
        std::size_t end = first;
        // A run ends at the first differing name. If samples were not grouped, one finger would
        // split into several.
        while (end < samples.size() && samples[end].finger == samples[first].finger)
            ++end;
        Finger &finger = fingers.emplace_back();
        std::vector<std::vector<std::uint8_t>> impressions;
        for (std::size_t i = first; i < end; ++i) {
            // Position in the run decides the role. If one of the first three fails to extract,
            // the finger gets fewer than three impressions and fails to enrol; no later impression
            // takes its place. Later impressions that failed to extract are dropped, not counted.
            if (i - first < kEnrolmentImpressions) {
                if (samples[i].features)
                    impressions.push_back(samples[i].features->features().toBytes());
            } else if (samples[i].features) {
                // The touches point into `samples`, which must outlive the fingers.
                finger.touches.push_back(&*samples[i].features);
            }
        }
        // For example, a finger with five samples whose second failed to extract has two
        // impressions, so it gets an empty, unusable result and is listed as failed.
        const fpkit::TemplateResult generalized = impressions.size() == kEnrolmentImpressions ? fpkit::generalize(impressions)
                                                                                              : fpkit::TemplateResult{};
        if (generalized.usable())
            finger.enrolled.emplace(generalized.features);
        else
            failed.push_back(samples[first].finger);
        first = end;
    }
    return fingers;
}

} // namespace

EnrolledComparisons compareEnrolled(const std::vector<EnrolledSample> &samples, unsigned threads)
{
    EnrolledComparisons result;
    const std::vector<Finger> fingers = enrolFingers(samples, result.failedFingers);
    result.enrolFailures = int(result.failedFingers.size());
    result.fingers = int(fingers.size());
    // One row of similarities per touching finger, filled in parallel.
    std::vector<std::vector<float>> genuine(fingers.size()), impostor(fingers.size());
    // Each task writes only its own row f, so the rows need no lock.
    forEachInParallel(fingers.size(), threads, [&](std::size_t f, unsigned) {
        for (const fpkit::SearchTemplate *touch : fingers[f].touches)
            for (std::size_t e = 0; e < fingers.size(); ++e) {
                // A finger that could not enrol is not searched for;
                // its touches still count as strangers to the others.
                if (!fingers[e].enrolled)
                    continue;
                const float s = fpkit::compare(*touch, *fingers[e].enrolled).similarity;
                (e == f ? genuine : impostor)[f].push_back(s);
            }
    });
    for (std::size_t f = 0; f < fingers.size(); ++f) {
        // A touch of a finger that failed to enrol is a miss for its owner.
        if (!fingers[f].enrolled)
            result.genuine.insert(result.genuine.end(), fingers[f].touches.size(), 0.0f);
        result.genuine.insert(result.genuine.end(), genuine[f].begin(), genuine[f].end());
        result.impostor.insert(result.impostor.end(), impostor[f].begin(), impostor[f].end());
    }
    return result;
}
