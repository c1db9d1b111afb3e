/*
 * Scores every set's genuine and impostor similarities under a calibration curve fitted without
 * that set, and prints what follows. The output covers error rates with false matches at scores 12
 * and 24, false non-match rates where a terminal works, the same figures split into name groups,
 * and the curve fitted on all sets. Each table goes through curveWithout, which pools the impostor
 * similarities of the other fitted sets (of one group only, when asked) and fits them with
 * fitWithDeepTail; a curve without points skips the set. Scores are rounded as the kit reports
 * them before any threshold applies, and sets marked pooled are merged into a pooled row.
 */
#include "leaveoneout.h"

#include "metrics.h"

#include "fpkit/calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// "fvc2002_db1" gives "fvc2002". A name without '_' is its own group, since find gives npos and
// substr then keeps the whole name.
std::string groupOf(const std::string &setName)
{
    return setName.substr(0, setName.find('_'));
}

// Scores of one set under a calibration it had no part in.
struct Measured {
    // Curve outputs before rounding, in the order of the set's similarities.
    std::vector<double> genuine, impostor;
};

struct FalseMatches {
    std::size_t count = 0, of = 0;
};

FalseMatches falseMatchesAt(const std::vector<double> &impostor, int score)
{
    // of is every impostor compared. lround takes halves away from zero: 23.5 counts at 24, and
    // 23.4 does not.
    FalseMatches f{0, impostor.size()};
    // A threshold compares with the rounded score, as the kit reports it.
    for (double s : impostor)
        f.count += std::lround(s) >= score;
    return f;
}

std::string rateText(FalseMatches f)
{
    char text[64];
    // No false match prints as 0 rather than dividing by zero; otherwise the rate prints as one in
    // N, 3 of 9000 giving "3/9000 = 1/3000".
    if (f.count == 0)
        std::snprintf(text, sizeof text, "0/%zu = 0", f.of);
    else
        std::snprintf(text, sizeof text, "%zu/%zu = 1/%.0f", f.count, f.of, double(f.of) / double(f.count));
    return text;
}

// Percent of genuine scores that stay under `score`, as the kit rounds them.
double missedAt(const std::vector<double> &genuine, int score)
{
    // An empty set misses nothing, rather than dividing by zero.
    if (genuine.empty())
        return 0;
    std::size_t missed = 0;
    for (double s : genuine)
        missed += std::lround(s) < score;
    return 100.0 * double(missed) / double(genuine.size());
}

// Each similarity goes through the curve unrounded; rounding waits for the threshold tests.
std::vector<double> scoredBy(const fpkit::ScoreCurve &curve, const std::vector<float> &similarities)
{
    std::vector<double> scores;
    scores.reserve(similarities.size());
    for (float s : similarities)
        scores.push_back(curve.score(s));
    return scores;
}

// The calibration a left-out set is scored by: fitted on the others' impostors.
// Only sets that `fits` lets in are fitted on (all fitted ones when none is given).
fpkit::ScoreCurve curveWithout(const std::vector<SetSimilarities> &sets, std::size_t out, const DeepTail *deep,
                               RateRatio *ratio = nullptr, const std::string *group = nullptr)
{
    // The left-out set, sets not fitted and, when a group is given, sets of other groups add
    // nothing. So a set outside the group is scored by a curve that none of its own group's sets
    // shaped.
    std::vector<float> training;
    for (std::size_t s = 0; s < sets.size(); ++s)
        if (s != out && sets[s].fitted && (!group || groupOf(sets[s].name) == *group))
            training.insert(training.end(), sets[s].impostor.begin(), sets[s].impostor.end());
    return fitWithDeepTail(training, deep, out, ratio);
}

void printRow(const std::string &name, const Measured &m)
{
    // EER and FMR1000 come from the scores, not the raw similarities. The row holds when the rate
    // at 24 lies within a factor of three of 1/1000, as the column's heading reads: 10 of 9000 is
    // 1/900 and holds, while 1 of 9000 does not.
    const ErrorRates r = errorRates(m.genuine, m.impostor);
    const FalseMatches at12 = falseMatchesAt(m.impostor, 12), at24 = falseMatchesAt(m.impostor, 24);
    const double rate24 = at24.of ? double(at24.count) / double(at24.of) : 0;
    const bool holds = rate24 >= 1.0 / 3000 && rate24 <= 1.0 / 300;
    std::printf("%-18s %6.2f %9.2f   %-20s %-20s %s\n", name.c_str(), r.eer, r.fmr1000, rateText(at12).c_str(),
                rateText(at24).c_str(), holds ? "holds" : "OUTSIDE 1/3000..1/300");
}

} // namespace

void printLeaveOneOut(const std::vector<SetSimilarities> &sets, const DeepTail *deep)
{
    // One set must be left out and at least one other fitted on.
    if (sets.size() < 2)
        return;
    std::printf("\nleave-one-set-out: each set scored by the calibration fitted on the other %zu\n", sets.size() - 1);
    std::printf("%-18s %6s %9s   %-20s %-20s %s\n", "set", "eer %", "fmr1000 %", "fm at score 12", "fm at score 24",
                "1/1000 calibration");
    Measured pooled;
    std::size_t pooledSets = 0;
    for (std::size_t out = 0; out < sets.size(); ++out) {
        const fpkit::ScoreCurve curve = curveWithout(sets, out, deep);
        if (curve.points.empty()) {
            std::printf("%-18s too few impostors in the other sets to fit a calibration\n", sets[out].name.c_str());
            continue;
        }
        const Measured m{scoredBy(curve, sets[out].genuine), scoredBy(curve, sets[out].impostor)};
        printRow(sets[out].name, m);
        // Sets not pooled are printed but add nothing to the pooled row. With none pooled, the row
        // has no impostors, prints 0/0 = 0 and reads OUTSIDE.
        if (!sets[out].pooled)
            continue;
        ++pooledSets;
        pooled.genuine.insert(pooled.genuine.end(), m.genuine.begin(), m.genuine.end());
        pooled.impostor.insert(pooled.impostor.end(), m.impostor.begin(), m.impostor.end());
    }
    printRow("pooled (" + std::to_string(pooledSets) + " sets)", pooled);
    std::fflush(stdout);
}

void printAcrossGroups(const std::vector<SetSimilarities> &sets, int terminalScore, const DeepTail *deep)
{
    // Groups come from pooled sets only, in first-seen order; with fewer than two, there is no
    // other group to judge by the tuned one.
    std::vector<std::string> groups;
    for (const SetSimilarities &s : sets)
        if (s.pooled && std::find(groups.begin(), groups.end(), groupOf(s.name)) == groups.end())
            groups.push_back(groupOf(s.name));
    if (groups.size() < 2)
        return;
    // The same score printOperatingPoints takes for a false-match rate of 10^-5.
    const int at5 = 48;
    std::printf("\nacross groups: tuned on one group's sets, judged on the others'; every set scored by the calibration\n"
                "fitted on the tuned group's sets without itself%s; false non-match rates (%%), pooled over real sets\n",
                deep ? ", carried on by the generated impostors" : "");
    std::printf("%-10s %-10s %9s %9s %9s %9s %7s\n", "tuned on", "measured", "single", "enrolled",
                ("single " + std::to_string(terminalScore)).c_str(), ("enr. " + std::to_string(terminalScore)).c_str(), "eer %");
    std::printf("%-10s %-10s %9s %9s\n", "", "", "at 1e-5", "at 1e-5");
    for (const std::string &tuned : groups) {
        Measured side[2], enrolledSide[2]; // the tuned group's sets, the others
        // Every pooled set is scored by the tuned group's curve fitted without itself. It lands on
        // side 0 when it belongs to that group, and on side 1 otherwise.
        for (std::size_t out = 0; out < sets.size(); ++out) {
            const SetSimilarities &set = sets[out];
            if (!set.pooled)
                continue;
            const fpkit::ScoreCurve curve = curveWithout(sets, out, deep, nullptr, &tuned);
            // A set whose curve has no points is left off both sides.
            if (curve.points.empty())
                continue;
            const int k = groupOf(set.name) == tuned ? 0 : 1;
            auto add = [](Measured &m, const std::vector<double> &g, const std::vector<double> &i) {
                m.genuine.insert(m.genuine.end(), g.begin(), g.end());
                m.impostor.insert(m.impostor.end(), i.begin(), i.end());
            };
            add(side[k], scoredBy(curve, set.genuine), scoredBy(curve, set.impostor));
            add(enrolledSide[k], scoredBy(curve, set.enrolledGenuine), scoredBy(curve, set.enrolledImpostor));
        }
        // Kept for the gap line: judged minus tuned, positive when the judged sets miss more
        // genuine touches at the terminal's score.
        double enrolledAt[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            enrolledAt[k] = missedAt(enrolledSide[k].genuine, terminalScore);
            std::printf("%-10s %-10s %9.2f %9.2f %9.2f %9.2f %7.2f\n", tuned.c_str(), k == 0 ? "tuned" : "judged",
                        missedAt(side[k].genuine, at5), missedAt(enrolledSide[k].genuine, at5),
                        missedAt(side[k].genuine, terminalScore), enrolledAt[k],
                        errorRates(side[k].genuine, side[k].impostor).eer);
        }
        std::printf("tuned_on %s enrolled_fnmr_at_terminal_score tuned %.2f %% judged %.2f %% gap %+.2f\n", tuned.c_str(),
                    enrolledAt[0], enrolledAt[1], enrolledAt[1] - enrolledAt[0]);
    }
    std::fflush(stdout);
}

void printOperatingPoints(const std::vector<SetSimilarities> &sets, int terminalScore, const DeepTail *deep)
{
    if (sets.size() < 2)
        return;
    const int at4 = 36, at5 = 48; // the scores for false-match rates 10^-4 and 10^-5
    std::printf("\nfalse non-match rates (%%) where a terminal works, each set scored by the calibration fitted on the "
                "others%s;\nenrolled: first three impressions generalized, the others touched against every enrolled finger\n",
                deep ? ", carried on by the generated impostors" : "");
    std::printf("%-18s %-29s %-29s %-7s %s\n", "", "single impressions", "enrolled templates", "single", "enrolled");
    std::printf("%-18s %9s %9s %9s %9s %9s %9s %7s   %-16s %s\n", "set", "at 1e-4", "at 1e-5",
                ("at " + std::to_string(terminalScore)).c_str(), "at 1e-4", "at 1e-5",
                ("at " + std::to_string(terminalScore)).c_str(), "eer %", "fm at terminal", deep ? "gen/real used" : "");
    Measured pooled, pooledEnrolled;
    double worstEnrolled = 0;
    auto row = [&](const std::string &name, const Measured &single, const Measured &enrolled, const std::string &note) {
        const FalseMatches fm = falseMatchesAt(enrolled.impostor, terminalScore);
        std::printf("%-18s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %7.2f   %-16s %s\n", name.c_str(), missedAt(single.genuine, at4),
                    missedAt(single.genuine, at5), missedAt(single.genuine, terminalScore), missedAt(enrolled.genuine, at4),
                    missedAt(enrolled.genuine, at5), missedAt(enrolled.genuine, terminalScore),
                    errorRates(single.genuine, single.impostor).eer, rateText(fm).c_str(), note.c_str());
    };
    for (std::size_t out = 0; out < sets.size(); ++out) {
        RateRatio ratio;
        // ratio is filled by the fit and shown in the note only when `deep` is given.
        const fpkit::ScoreCurve curve = curveWithout(sets, out, deep, &ratio);
        if (curve.points.empty())
            continue;
        const SetSimilarities &set = sets[out];
        const Measured single{scoredBy(curve, set.genuine), scoredBy(curve, set.impostor)};
        const Measured enrolled{scoredBy(curve, set.enrolledGenuine), scoredBy(curve, set.enrolledImpostor)};
        char note[64] = "";
        // The note gives the ratio used and the score of the curve's last point but one.
        if (deep)
            std::snprintf(note, sizeof note, "%.2f, to score %.0f", ratio.used, curve.points[curve.points.size() - 2].score);
        row(set.name, single, enrolled, note);
        if (!set.pooled)
            continue;
        // Only pooled sets can set the worst enrolled figure.
        worstEnrolled = std::max(worstEnrolled, missedAt(enrolled.genuine, terminalScore));
        pooled.genuine.insert(pooled.genuine.end(), single.genuine.begin(), single.genuine.end());
        pooled.impostor.insert(pooled.impostor.end(), single.impostor.begin(), single.impostor.end());
        pooledEnrolled.genuine.insert(pooledEnrolled.genuine.end(), enrolled.genuine.begin(), enrolled.genuine.end());
        pooledEnrolled.impostor.insert(pooledEnrolled.impostor.end(), enrolled.impostor.begin(), enrolled.impostor.end());
    }
    row("pooled", pooled, pooledEnrolled, "");
    std::printf("pooled enrolled_fnmr_at_terminal_score: %.2f %%\n", missedAt(pooledEnrolled.genuine, terminalScore));
    std::printf("worst_set enrolled_fnmr_at_terminal_score: %.2f %%\n", worstEnrolled);
    std::fflush(stdout);
}

bool printFittedCalibration(const std::vector<SetSimilarities> &sets, const DeepTail *deep)
{
    // Impostors of every fitted set, pooled or not, with no set left out.
    std::vector<float> impostors;
    for (const SetSimilarities &s : sets)
        if (s.fitted)
            impostors.insert(impostors.end(), s.impostor.begin(), s.impostor.end());
    RateRatio ratio;
    const fpkit::ScoreCurve curve = fitWithDeepTail(impostors, deep, kNoSetLeftOut, &ratio);
    // Reported on stderr and returned as false, which main turns into exit status 1.
    if (curve.points.empty()) {
        std::fprintf(stderr, "fpkit-eval: too few impostor comparisons to fit a calibration\n");
        return false;
    }
    std::printf("\n// %zu impostor comparisons", impostors.size());
    if (deep)
        std::printf(", carried on by %zu generated ones whose rates are %.2f times the real ones'", deep->generated->comparisons,
                    ratio.used);
    std::printf("\n");
    // One initialiser per point: a similarity of 0.1234 with score 12 prints as {0.1234f, 12.0f},.
    for (const fpkit::CalibrationPoint &p : curve.points)
        std::printf("    {%.4ff, %.1ff},\n", p.similarity, p.score);
    return true;
}
