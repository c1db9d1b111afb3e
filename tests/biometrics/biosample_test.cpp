// The sample list's G lookup and what copying a sample carries over.
#include "biometrics/stores/biosamplelist.h"

#include <gtest/gtest.h>

namespace {

TEST(BioSampleList, IndexOfGValueAboveFindsTheFirstGreater)
{
    TVLMBioSampleList list;
    // The G values are added in ascending order at indexes 0 to 3, with a tie at 20.
    for (const int g : {10, 20, 20, 30})
        list.AddNew()->SetGValue(g);
    struct Case {
        int g;
        int expected;
    };
    // The result is the index of the first sample whose G is greater than g, or the count when
    // none is. So 20 gives 3, skipping both 20s; 19 gives 1; 30 gives 4; -1 gives 0; 255 gives 4.
    for (const Case &c : {Case{20, 3}, Case{5, 0}, Case{30, 4}, Case{10, 1}, Case{19, 1}, Case{-1, 0}, Case{255, 4}}) {
        SCOPED_TRACE(c.g);
        EXPECT_EQ(list.IndexOfGValueAbove(c.g), c.expected);
    }
    // An empty list gives 0.
    EXPECT_EQ(TVLMBioSampleList().IndexOfGValueAbove(20), 0);
}

TEST(BioSample, AssignCopiesAllButDeviceCodeAndMatchScore)
{
    TVLMBioSample source;
    source.SetEmpID(7);
    source.SetEmpCode(QStringLiteral("E7"));
    source.SetDeviceCode(QStringLiteral("D7"));
    source.SetGValue(99);
    source.SetFingerIndex(6);
    source.SetMatchScore(130);
    source.SetKeyCode(QStringLiteral("k"));
    source.GetFeatures().SetFeatures(QByteArray("tpl"));
    source.GetFeatures().SetGValue(99);
    source.GetFeatures().SetIsInactive(true);
    source.GetFeatures().SetIsLowQuality(true);
    source.Actions().SetAccessControlBits(2);
    source.Actions().AccessPeriod().SetIsLimited(true);

    TVLMBioSample copy;
    // The copy gets its own device code and match score before Assign, so the checks below can
    // show that both survive it.
    copy.SetDeviceCode(QStringLiteral("mine"));
    copy.SetMatchScore(5);
    copy.Assign(&source);
    EXPECT_EQ(copy.EmpID(), 7);
    EXPECT_EQ(copy.EmpCode(), QStringLiteral("E7"));
    EXPECT_EQ(copy.GValue(), 99);
    EXPECT_EQ(copy.FingerIndex(), 6);
    EXPECT_EQ(copy.KeyCode(), QStringLiteral("k"));
    EXPECT_EQ(copy.GetFeatures().GetFeatures(), QByteArray("tpl"));
    EXPECT_EQ(copy.GetFeatures().GValue(), 99);
    EXPECT_TRUE(copy.GetFeatures().IsInactive());
    EXPECT_TRUE(copy.GetFeatures().IsLowQuality());
    EXPECT_EQ(copy.Actions().AccessControlBits(), 2);
    EXPECT_TRUE(copy.Actions().AccessPeriod().IsLimited());
    EXPECT_EQ(copy.DeviceCode(), QStringLiteral("mine"));
    EXPECT_EQ(copy.MatchScore(), 5);
    // The features data points at the copied bytes. A default features object has no data and
    // gives nullptr.
    EXPECT_EQ(copy.GetFeatures().GetFeaturesData()[0], 't');
    EXPECT_EQ(TVLMVFFeatures().GetFeaturesData(), nullptr);
}

} // namespace
