#pragma once
// A time card's body: every column of HR_EMPTIMEBILL but its key, employee
// and date, listed once, each column's name beside the card's field for
// it. The card statements take their column names from here, the writes
// their values and the reads their decoding, so the orders cannot part.

#include "timeobject/records/enginerecords.h"

#include <QtCore/QVariant>

#include <type_traits>

namespace kronivo {

// Calls field(name, member) for each body column in order, member the
// card's field for it (const when the card is): the day's kind, status,
// flags, totals and TMExcess, then `pairs` pairs of four columns (In, Out
// and their flags). The names are literals, so a caller after the fields
// pays nothing for them.
template <typename Card, typename Field>
void forEachCardBodyField(Card &c, Field field, int pairs = engine::DayCard::kPairs)
{
    static constexpr const char *kPairColumns[engine::DayCard::kPairs][4] = {
        {"In1", "Out1", "In1Flag", "Out1Flag"}, {"In2", "Out2", "In2Flag", "Out2Flag"}, {"In3", "Out3", "In3Flag", "Out3Flag"},
        {"In4", "Out4", "In4Flag", "Out4Flag"}, {"In5", "Out5", "In5Flag", "Out5Flag"}, {"In6", "Out6", "In6Flag", "Out6Flag"}};
    field("WorkingFlag", c.workingFlag);
    field("SpecWorkFlag", c.specWorkFlag);
    field("IsValid", c.isValid);
    field("IsOTAccept", c.isOTAccept);
    field("TotalWorkTime", c.totalWork);
    field("TotalRegularTime", c.totalRegular);
    field("TotalOT", c.totalOT);
    field("TotalOpTime", c.totalOp);
    field("TMExcess", c.tmExcess);
    for (int i = 0; i < pairs; ++i) {
        const char *const *names = kPairColumns[i];
        field(names[0], c.in(i).time);
        field(names[1], c.out(i).time);
        field(names[2], c.in(i).flags);
        field(names[3], c.out(i).flags);
    }
}

// Calls add(name, value) for each body column in order, value the bound
// form of the card's field (bindTime(Ms) gives a time's; empty flags are
// NULL).
template <typename BindTime, typename Add>
void forEachCardBodyColumn(const engine::DayCard &c, const BindTime &bindTime, Add add, int pairs = engine::DayCard::kPairs)
{
    forEachCardBodyField(
        c,
        [&](const char *name, const auto &field) {
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>)
                add(name, QVariant(field ? 1 : 0));
            else if constexpr (std::is_same_v<T, engine::Ms>)
                add(name, bindTime(field));
            else if constexpr (std::is_same_v<T, QString>)
                add(name, field.isEmpty() ? QVariant() : QVariant(field));
            else if constexpr (std::is_same_v<T, double>)
                add(name, QVariant(field));
            else
                add(name, QVariant(codeOf(field)));
        },
        pairs);
}

// Fills the card's body from the values of its columns in the order above:
// value(i) gives the i-th body column's value, readTime(value) a time's.
// A NULL status reads as Unknown.
template <typename Value, typename ReadTime>
void readCardBody(engine::DayCard &c, const Value &value, const ReadTime &readTime)
{
    int column = 0;
    forEachCardBodyField(c, [&](const char *, auto &field) {
        using T = std::decay_t<decltype(field)>;
        const QVariant v = value(column++);
        if constexpr (std::is_same_v<T, bool>)
            field = !v.isNull() && int(v.toLongLong()) == 1;
        else if constexpr (std::is_same_v<T, engine::Ms>)
            field = readTime(v);
        else if constexpr (std::is_same_v<T, QString>)
            field = v.toString();
        else if constexpr (std::is_same_v<T, double>)
            field = v.toDouble();
        else if constexpr (std::is_same_v<T, DayStatus>)
            field = dayStatusOf(v.isNull() ? codeOf(DayStatus::Unknown) : int(v.toLongLong()));
        else {
            static_assert(std::is_same_v<T, DayKind>, "a card field the body reads");
            field = dayKindOf(v.isNull() ? 0 : int(v.toLongLong()));
        }
    });
}

} // namespace kronivo
