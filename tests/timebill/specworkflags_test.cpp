/*
 * Tests the day-status flag registry and the helpers around it. They cover lookup by code with
 * letters and captions, captions under an English translator, the status groups and the filter
 * list, and the round trip between statuses and leave kinds. They also cover the punch-flag
 * predicates for every stored value and the flag manager's merge. Every registry test reads the
 * shared registry from GetSpecWorkFlags; the translation test installs its translator only until
 * it returns.
 */
#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/attendance/filterspecworkflag.h"
#include "timeobject/attendance/flagmanager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(SpecWorkFlags, RegistryHoldsCodesOneToThirteenOnly)
{
    const TVLMSpecWorkFlags &registry = GetSpecWorkFlags();
    // Codes outside 1 to 13, here 255, -1 and 0, must find nothing.
    EXPECT_EQ(registry.GetCount(), 13);
    EXPECT_EQ(registry.FindByCode(255), nullptr);
    EXPECT_EQ(registry.FindByCode(-1), nullptr);
    EXPECT_EQ(registry.FindByCode(0), nullptr);
    struct Case {
        int code;
        const char *letter;
        QString caption;
    } cases[] = {
        {9, "N", QStringLiteral("ยังไม่สรุป")},      {1, "W", QStringLiteral("มาทำงาน")},    {3, "L", QStringLiteral("ลางาน")},
        {6, "L", QStringLiteral("ลาไม่เต็มวัน")},    {8, "L", QStringLiteral("ลาครึ่งวันบ่าย")}, {10, "op", QStringLiteral("ปฏิบัติงาน")},
        {13, "op", QStringLiteral("ปฏิบัติงานบ่าย")}, {4, "OT", QStringLiteral("ล่วงเวลา")},
    };
    // SCOPED_TRACE tags each failure with its code, since one loop checks every case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const TVLMSpecWorkFlag *entry = registry.FindByCode(c.code);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetLetter(), QString::fromLatin1(c.letter));
        EXPECT_EQ(entry->GetCaption(), c.caption);
    }
    // A flag whose code is not in the registry still gives a default caption, and an empty letter.
    TVLMSpecWorkFlag unknown;
    unknown.SetCode(42);
    EXPECT_EQ(unknown.GetCaption(), QStringLiteral("ไม่ระบุ"));
    EXPECT_TRUE(unknown.GetLetter().isEmpty());
}

// In English a day reads on screen as the English time card prints it:
// the dictionary's caption of every status is the registry's English one.
TEST(SpecWorkFlags, TheEnglishOnScreenIsTheCaptionTheEnglishTimeCardPrints)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/kronivo/lang/timebill_en.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    // The guard removes the translator on every exit, a failed ASSERT included, so later tests see
    // untranslated captions.
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    const TVLMSpecWorkFlags &registry = GetSpecWorkFlags();
    for (int i = 0; i < registry.GetCount(); ++i) {
        const TVLMSpecWorkFlag &entry = registry.GetItem(i);
        EXPECT_EQ(entry.GetCaption().toStdString(), entry.GetEnglishCaption().toStdString()) << "code " << entry.GetCode();
    }
    // Besides the pairwise equality, code 7's caption is checked against one concrete text.
    EXPECT_EQ(registry.FindByCode(7)->GetCaption(), QStringLiteral("Morning Time-Off"));
}

TEST(SpecWorkFlags, GroupsAndFilterList)
{
    using namespace kronivo;
    // Leave codes 3, 6, 7 and 8 must not count as field work, while field-work codes 10 to 13 also
    // count as leave-like.
    for (int code : {3, 6, 7, 8})
        EXPECT_TRUE(isLeaveStatus(dayStatusOf(code)) && !isFieldWorkStatus(dayStatusOf(code))) << code;
    for (int code : {10, 11, 12, 13})
        EXPECT_TRUE(isFieldWorkStatus(dayStatusOf(code)) && isLeaveLikeStatus(dayStatusOf(code))) << code;
    EXPECT_FALSE(isLeaveLikeStatus(DayStatus::Working));
    EXPECT_TRUE(isMorningStatus(dayStatusOf(12)) && isAfternoonStatus(dayStatusOf(8)) && isPartOfDayStatus(dayStatusOf(11))
                && isWholeDayStatus(dayStatusOf(10)));

    TVLMFilterSpecWorkFlagList filter;
    // 255 is listed and so is found, while -1 and 7 were never listed.
    filter.SetCodes({3, 6, 255});
    EXPECT_TRUE(filter.Contains(6));
    EXPECT_TRUE(filter.Contains(255));
    EXPECT_FALSE(filter.Contains(-1)); // a bad leave is never counted
    EXPECT_FALSE(filter.Contains(7));
}

// A status chosen on a card becomes a leave record and back.
TEST(SpecWorkFlags, LeaveStatusesRoundTripThroughTheLeaveKinds)
{
    using namespace kronivo;
    // Walks every code from Unknown to DayOff. Each leave-like status must survive status to kinds
    // and back; every other status must give -1 for both kinds.
    for (int code = codeOf(DayStatus::Unknown); code <= codeOf(DayStatus::DayOff); ++code) {
        SCOPED_TRACE(code);
        const DayStatus status = dayStatusOf(code);
        const int periodKind = statusToLeavePeriodType(status);
        const int typeKind = statusToLeaveSpecialFlag(status);
        if (isLeaveLikeStatus(status)) {
            EXPECT_EQ(statusOfLeaveKinds(typeKind, periodKind), status);
        } else {
            EXPECT_EQ(periodKind, -1);
            EXPECT_EQ(typeKind, -1);
        }
    }
    EXPECT_EQ(statusOfLeaveKinds(ltFieldWork, lpMorning), DayStatus::MorningFieldWork);
    // statusOfLeaveKinds answers Unknown for any pair it can't map, instead of failing.
    EXPECT_EQ(statusOfLeaveKinds(2, lpWholeDay), DayStatus::Unknown) << "a type of neither kind";
    EXPECT_EQ(statusOfLeaveKinds(ltLeave, 4), DayStatus::Unknown) << "a period kind out of range";
    EXPECT_EQ(statusOfLeaveKinds(-1, lpWholeDay), DayStatus::Unknown) << "a type missing from the table";
}

// What the punch walk asks of a flag, for every stored value, the ones no
// kind names included (a row may hold any number).
TEST(PunchFlags, PredicatesCoverEveryStoredValue)
{
    using namespace kronivo;
    const struct InOutCase {
        int code;
        bool known, pairEnd;
        PunchStored storedAs;
    } inOuts[] = {
        {-1, false, false, punchStoredOf(-1)},  {0, true, true, PunchStored::In},   {1, true, true, PunchStored::Out},
        {2, true, false, PunchStored::Neither}, {3, true, false, punchStoredOf(3)}, {4, false, false, punchStoredOf(4)},
    };
    // Codes -1 and 4 are outside the named flags but still convert and are not known; 3 is known
    // but, like 2, is not a pair end.
    for (const InOutCase &c : inOuts) {
        SCOPED_TRACE(c.code);
        const PunchInOut flag = punchInOutOf(c.code);
        EXPECT_EQ(isKnownInOut(flag), c.known);
        EXPECT_EQ(isPairEnd(flag), c.pairEnd);
        EXPECT_EQ(storedAs(flag), c.storedAs);
    }
    EXPECT_EQ(otherEnd(PunchInOut::In), PunchInOut::Out);
    EXPECT_EQ(otherEnd(PunchInOut::Out), PunchInOut::In);

    const struct StoredCase {
        int code;
        bool decided, pairEnd;
        PunchInOut inOut;
    } stored[] = {
        {-2, false, false, punchInOutOf(-2)}, {-1, false, false, punchInOutOf(-1)}, {0, true, true, PunchInOut::In},
        {1, true, true, PunchInOut::Out},     {2, true, false, PunchInOut::Other},  {5, true, false, punchInOutOf(5)},
    };
    // Stored -2 and -1 are undecided; 2 maps to Other, and 5 is decided yet not a pair end.
    for (const StoredCase &c : stored) {
        SCOPED_TRACE(c.code);
        const PunchStored flag = punchStoredOf(c.code);
        EXPECT_EQ(isDecided(flag), c.decided);
        EXPECT_EQ(isPairEnd(flag), c.pairEnd);
        EXPECT_EQ(inOutOf(flag), c.inOut);
    }
}

TEST(FlagManager, MergeTouchesOnlyControlledLetters)
{
    TVLMFlagManager manager;
    manager.SetFlags(QStringLiteral("LB"));
    // The expected "LF" shows L kept and B replaced by F: the merge rewrites only the letters
    // kOperatorControlled names.
    manager.MergeFlags(QStringLiteral("F"), kronivo::flags::kOperatorControlled);
    EXPECT_EQ(manager.GetFlags(), QStringLiteral("LF"));
}

} // namespace
