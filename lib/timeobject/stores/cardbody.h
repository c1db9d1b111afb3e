#pragma once
// A time card's body: every column of HR_EMPTIMEBILL but its key, employee
// and date, listed once, each column's name beside the card's value for
// it. The card statements take their column names from here and the card
// store its values, so the two orders cannot part.

#include "timeobject/records/enginerecords.h"

#include <QtCore/QVariant>

namespace kronivo {

// Calls add(name, value) for each body column in order: the day's kind,
// status, flags, totals and TMExcess, then `pairs` pairs of four columns
// (In, Out and their flags). bindTime(Ms) gives a time's bound value. The
// names are literals, so a caller after the values pays nothing for them.
template <typename BindTime, typename Add>
void forEachCardBodyColumn(const engine::DayCard &c, const BindTime &bindTime, Add add, int pairs = engine::DayCard::kPairs)
{
    static constexpr const char *kPairColumns[engine::DayCard::kPairs][4] = {
        {"In1", "Out1", "In1Flag", "Out1Flag"}, {"In2", "Out2", "In2Flag", "Out2Flag"}, {"In3", "Out3", "In3Flag", "Out3Flag"},
        {"In4", "Out4", "In4Flag", "Out4Flag"}, {"In5", "Out5", "In5Flag", "Out5Flag"}, {"In6", "Out6", "In6Flag", "Out6Flag"}};
    const auto flags = [](const engine::Slot &s) { return s.flags.isEmpty() ? QVariant() : QVariant(s.flags); };
    add("WorkingFlag", QVariant(codeOf(c.workingFlag)));
    add("SpecWorkFlag", QVariant(codeOf(c.specWorkFlag)));
    add("IsValid", QVariant(c.isValid ? 1 : 0));
    add("IsOTAccept", QVariant(c.isOTAccept ? 1 : 0));
    add("TotalWorkTime", QVariant(c.totalWork));
    add("TotalRegularTime", QVariant(c.totalRegular));
    add("TotalOT", QVariant(c.totalOT));
    add("TotalOpTime", QVariant(c.totalOp));
    add("TMExcess", bindTime(c.tmExcess));
    for (int i = 0; i < pairs; ++i) {
        const char *const *names = kPairColumns[i];
        add(names[0], bindTime(c.in(i).time));
        add(names[1], bindTime(c.out(i).time));
        add(names[2], flags(c.in(i)));
        add(names[3], flags(c.out(i)));
    }
}

} // namespace kronivo
