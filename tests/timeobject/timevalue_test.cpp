/*
 * Tests a single time value. It holds a time in days with a separate empty state, plus flags, an
 * in/out kind and inclusivity. It can be read through a shared offset controller, and a read mode
 * can keep the date, the time or both. Assign modes differ in how flags and other attributes are
 * copied. A value list sorts values at the same instant by kind and inclusivity.
 */
#include "timeobject/values/timevalue.h"

#include <gtest/gtest.h>

namespace {

const TDateTime kMay4At0830 = zu::encodeDateTime(2003, 5, 4, 8, 30);

TEST(TimeValue, EmptyIsAStateNotTheNumberMinusOne)
{
    TVLMTimeValue value;
    EXPECT_TRUE(value.IsEmpty());
    // An empty value still returns -1.0 from GetTime, so emptiness must be tested with IsEmpty.
    EXPECT_EQ(value.GetTime(), -1.0);

    value.SetTime(-1.0); // 00:00 of the day before the epoch is a real time
    EXPECT_FALSE(value.IsEmpty());
    EXPECT_EQ(value.GetTime(), -1.0);

    value.SetTime(kMay4At0830);
    EXPECT_EQ(value.GetTime(), kMay4At0830);
    value.SetFlags(QStringLiteral("L"));
    // Clear resets the flags as well as the time.
    value.Clear();
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_TRUE(value.GetFlags().isEmpty());
}

TEST(TimeValue, SharedControllerMovesEveryBoundValue)
{
    TVLMTimeOffsetController controller;
    controller.SetOffset(-1);
    TVLMTimeValue value;
    // With offset -1 the raw value is the time plus one day, and GetTime subtracts it again.
    // Setting the offset to 0 then shifts the read of this bound value by a day.
    value.SetController(&controller);
    value.SetTime(kMay4At0830);
    EXPECT_EQ(value.GetRawValue(), kMay4At0830 + 1);
    EXPECT_EQ(value.GetTime(), kMay4At0830);
    controller.SetOffset(0);
    EXPECT_EQ(value.GetTime(), kMay4At0830 + 1);

    // A night bound at 00:00 on a day offset of -1 stores raw -1.0: still a time.
    controller.SetOffset(1);
    value.SetTime(0.0);
    EXPECT_FALSE(value.IsEmpty());
    controller.SetOffset(0);
    // The raw value is -1.0, yet IsEmpty stayed false, so emptiness is kept apart from the stored
    // number.
    EXPECT_EQ(value.GetTime(), -1.0);
}

TEST(TimeValue, ReadModesCutOnReadingAndWriting)
{
    struct Case {
        quint8 mode;
        TDateTime expected;
    } cases[] = {
        {TVLMTimeValue::readTimePart, zu::encodeTime(8, 30)},
        {TVLMTimeValue::readDatePart, zu::encodeDate(2003, 5, 4)},
        {TVLMTimeValue::readFull, kMay4At0830},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.mode));
        TVLMTimeValue value;
        // The read mode cuts the value when it is set, so the raw value already lacks the dropped
        // part.
        value.SetReadMode(c.mode);
        value.SetTime(kMay4At0830);
        EXPECT_EQ(value.GetRawValue(), c.expected);
        EXPECT_EQ(value.GetTime(), c.expected);
    }
}

TEST(TimeValue, AssignModesTreatFlagsAsDesigned)
{
    TVLMTimeValue source, target;
    target.SetTime(1.5);
    target.SetFlags(QStringLiteral("L"));
    target.AssignValue(source); // empty source clears the flags too
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_TRUE(target.GetFlags().isEmpty());

    source.SetTime(2.25);
    source.SetFlags(QStringLiteral("LO"));
    target.SetFlags(QStringLiteral("E"));
    // assignTimeOnly copies the time, but the target keeps its own flags E.
    target.AssignMode(source, TVLMTimeValue::assignTimeOnly);
    EXPECT_EQ(target.GetTime(), 2.25);
    EXPECT_EQ(target.GetFlags(), QStringLiteral("E"));

    target.SetFlags(QStringLiteral("L"));
    // assignTimeAddFlags merges the letters: target L plus source LO gives LO, with L not
    // repeated.
    target.AssignMode(source, TVLMTimeValue::assignTimeAddFlags);
    EXPECT_EQ(target.GetFlags(), QStringLiteral("LO"));

    target.SetKind(TVLMTimeValue::kindOut);
    target.SetInclusive(true);
    // assignAll copies the flags, yet the kind and inclusivity set on the target survive.
    target.AssignMode(source, TVLMTimeValue::assignAll);
    EXPECT_EQ(target.GetFlags(), QStringLiteral("LO"));
    EXPECT_EQ(target.GetKind(), TVLMTimeValue::kindOut);
    EXPECT_TRUE(target.IsInclusive());
}

TEST(TimeValue, FixedKindIgnoresLaterChanges)
{
    // The kind given to the constructor is fixed, so the later SetKind is ignored.
    TVLMTimeValue value(TVLMTimeValue::kindOut);
    value.SetKind(TVLMTimeValue::kindIn);
    EXPECT_EQ(value.GetKind(), TVLMTimeValue::kindOut);
}

TEST(TimeValue, SortOrderAtOneInstant)
{
    auto make = [](quint8 kind, bool inclusive) {
        auto v = std::make_unique<TVLMTimeValue>(kind);
        v->SetTime(1.5);
        v->SetInclusive(inclusive);
        return v;
    };
    auto inExcl = make(TVLMTimeValue::kindIn, false);
    auto inIncl = make(TVLMTimeValue::kindIn, true);
    auto outIncl = make(TVLMTimeValue::kindOut, true);
    auto outExcl = make(TVLMTimeValue::kindOut, false);
    TVLMTimeValue earlier(TVLMTimeValue::kindIn);
    earlier.SetTime(1.0);
    TVLMTimeValueList list;
    for (TVLMTimeValue *v : {inExcl.get(), inIncl.get(), outIncl.get(), &earlier, outExcl.get()})
        list.Add(v);
    // At 1.5, ascending order puts out exclusive, then out inclusive, in inclusive and in
    // exclusive, all after the earlier value. Sort(true) puts in exclusive first and the earlier
    // value last.
    list.Sort(false);
    const TVLMTimeValue *expected[] = {&earlier, outExcl.get(), outIncl.get(), inIncl.get(), inExcl.get()};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.GetItem(i), expected[i]) << i;
    list.Sort(true);
    EXPECT_EQ(list.GetItem(0), inExcl.get());
    EXPECT_EQ(list.GetItem(4), &earlier);
}

} // namespace
