// The shared report routines: flag letters, day columns and day numbers,
// code lists, captions, summary amounts into a report row, and punches
// into report rows.
#include "reportfixture.h"
#include "testreport.h"

#include "dataset/rows/memorydata.h"
#include "report/datasetrows.h"
#include "report/employees/employeecodes.h"
#include "report/punches/punchrows.h"
#include "report/shared/daycodes.h"
#include "report/shared/flagletters.h"
#include "report/shared/summaryamounts.h"
#include "report/shared/timetexts.h"
#include "reportengine/layout/valueformat.h"
#include "timebill/engine/empattnsumitem.h"
#include "zu/values/zudatetime.h"

#include <gtest/gtest.h>

namespace {

// Adds one field definition per name, all of the one type, to a table that is not yet open. The
// caller opens it afterwards, because the definitions have to be in place before open() builds the
// table.
void defineFields(TVLMMemoryData &rows, const QStringList &fields, TFieldType type = TFieldType::ftVariant)
{
    for (const QString &name : fields)
        rows.FieldDefs.emplace_back(name, type);
}

} // namespace

// Each case pairs a flag text with the code FlagLetterCode must return. Swapping or lowering the
// letters can change the code: "LO" gives 3 and "ol" gives 1. An unknown letter or an empty text
// gives 0.
TEST(ReportUtils, FlagLettersAndTextInFields)
{
    const struct {
        const char *flags;
        int code;
    } cases[] = {{"LO", 3}, {"ol", 1}, {"X", 0}, {"", 0}, {"E", 2}, {"FV", 5}, {"vf", 4}};
    for (const auto &c : cases)
        EXPECT_EQ(FlagLetterCode(QString::fromLatin1(c.flags)), c.code) << c.flags;

    TVLMMemoryData rows;
    QStringList names;
    for (int i = 1; i <= 6; ++i) {
        names.append(QStringLiteral("In%1Flag").arg(i));
        // Six string fields of width 10, In1Flag to In6Flag, enough to hold flag texts of several
        // letters.
        rows.FieldDefs.emplace_back(names.last(), TFieldType::ftString, 10);
    }
    rows.open();
    rows.append();
    // The values are L, OL, empty, E, L and null. The empty and null entries check that blank
    // fields are skipped and not matched.
    const QVariantList values{QStringLiteral("L"), QStringLiteral("OL"), QString(),
                              QStringLiteral("E"), QStringLiteral("L"),  QVariant()};
    SetFieldValues(&rows, names, values);
    rows.post();
    // Three fields hold an L: In1, In2 ("OL") and In5. So a field counts when the text appears
    // anywhere in it, not only when it equals the text. With no data set the count is 0.
    EXPECT_EQ(FindTextInFields(names, QStringLiteral("L"), &rows), 3);
    EXPECT_EQ(FindTextInFields(names, QStringLiteral("L"), nullptr), 0);
}

// With 16 as the period's first day, a day from 16 on takes column day - 15, so 31 gives 16. An
// earlier day wraps to day + 16, so 1 gives 17 and 15 gives 31.
TEST(ReportUtils, DayColumnsAndDayNumbers)
{
    const struct {
        int day;
        int column;
    } columns[] = {{16, 1}, {31, 16}, {1, 17}, {15, 31}};
    for (const auto &c : columns)
        EXPECT_EQ(DayColumnIndex(16, zu::encodeDate(2025, 3, c.day)), c.column) << c.day;

    // Both dates start a period on the 16th. The second one starts in February, to show that the
    // parameters do not follow the month's length.
    for (const QDate date : {QDate(2025, 3, 16), QDate(2025, 2, 16)}) {
        TDMTestReport module;
        SetDayNumberParams(&module, zu::fromQDate(date));
        TVLMMemoryData &params = module.ParamTable();
        // The lookup calls locate() to move the parameter table onto the row with the given
        // ParamName, then reads that row's ParamValue as a whole number.
        const auto param = [&](const QString &name) {
            params.locate(QStringLiteral("ParamName"), {name});
            return params.fieldByName(QStringLiteral("ParamValue"))->value().toInt();
        };
        EXPECT_EQ(param(QStringLiteral("D1")), 16);
        // D1 to D31 always count a 31-day run: D16 is the 31st even when the period starts on
        // February 16.
        EXPECT_EQ(param(QStringLiteral("D16")), 31) << "also in a month shorter than 31 days";
        EXPECT_EQ(param(QStringLiteral("D17")), 1);
        EXPECT_EQ(param(QStringLiteral("D31")), 15);
    }
}

TEST(ReportUtils, CodeListsAndCaptions)
{
    // MakeQuotedList splits at commas and drops empty items. It upper-cases only when its flag is
    // true, then quotes each item and joins them with commas. The leading space of " b" is kept
    // inside the quotes.
    EXPECT_EQ(MakeQuotedList(QStringLiteral("a, b,,c,"), true), QStringLiteral("'A',' B','C'"));
    EXPECT_EQ(MakeQuotedList(QStringLiteral("a1,"), false), QStringLiteral("'a1'"));
    // A text made only of a blank and a comma yields no item, so the result is an empty string.
    EXPECT_EQ(MakeQuotedList(QStringLiteral(" , "), true), QString());
    // A single quote inside a code is doubled in the quoted list, but SplitCodeList returns the
    // code with one quote and with its blanks trimmed.
    EXPECT_EQ(MakeQuotedList(QStringLiteral("o'brien,x"), true), QStringLiteral("'O''BRIEN','X'"));
    EXPECT_EQ(SplitCodeList(QStringLiteral("o'brien, b,,c,"), true),
              QStringList({QStringLiteral("O'BRIEN"), QStringLiteral("B"), QStringLiteral("C")}));
    // A line break separates codes as a comma does, typed or pasted.
    EXPECT_EQ(MakeQuotedList(QStringLiteral("a\nb\r\n\n,c\n"), true), QStringLiteral("'A','B','C'"));
    EXPECT_EQ(SplitCodeList(QStringLiteral("a1\r\n b2 \n\nc3,d4"), false),
              QStringList({QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("c3"), QStringLiteral("d4")}));
    // Mode 0 and mode 1 each have a caption, here one in English and one in Thai. Mode 2 has no
    // caption and gives an empty string.
    EXPECT_EQ(GetTimeUnitCaption(0, true), QStringLiteral("Show Time in Fraction Format"));
    EXPECT_EQ(GetTimeUnitCaption(1, false), QStringLiteral("แสดงหน่วยเวลาเป็นแบบชั่วโมง : นาที"));
    EXPECT_EQ(GetTimeUnitCaption(2, false), QString());
    // The name is passed by reference. Day 8 lies outside the day numbers, so GetDayName leaves
    // the old text in place.
    QString name = QStringLiteral("unchanged");
    GetDayName(8, true, name);
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    GetDayName(4, true, name);
    EXPECT_EQ(name, QStringLiteral("พฤหัส"));
    GetDayName(7, false, name);
    EXPECT_EQ(name, QStringLiteral("อา."));
}

// Amounts are stored to four decimals, so two hours come back as 1.9992:
// cut to the minute they printed "1:59", 14 hours "13:59". Every hours text
// a report or a layout prints shows the nearest minute.
TEST(ReportUtils, HoursToTheNearestMinute)
{
    // Each case gives the hours, the text expected in hours and minutes, and the text expected in
    // decimal hours.
    const struct {
        double hours;
        const char *clock, *decimal;
    } cases[] = {
        {1.9992, "2:00", "2.00"},
        {13.9999, "14:00", "14.00"},
        {155.5166, "155:31", "155.52"},
        {7.5, "7:30", "7.50"},
        {0.0, "0:00", "0.00"},
        {1.0 + 29.4 / 60, "1:29", "1.49"},
        {1.0 + 30.5 / 60, "1:30", "1.51"}, // half a minute: to the even minute
        {1.0 + 31.5 / 60, "1:32", "1.53"},
        {23.9999, "24:00", "24.00"}, // 60 minutes carry into the hour
        {-1.9992, "-2:00", "-2.00"},
        {-0.0001, "0:00", "0.00"}, // no "-0.00" either
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hours);
        // Worked case: 1.9992 hours is 119.952 minutes, which rounds to 120 and shows as "2:00".
        // Likewise 23.9999 hours is 1439.994 minutes, which becomes 1440 and shows as "24:00"
        // rather than "23:60".
        EXPECT_EQ(ReportHoursText(c.hours, true).toStdString(), c.clock);
        EXPECT_EQ(ReportHoursText(c.hours, false).toStdString(), c.decimal);
        // A layout's field in the "hmm" format says the same.
        EXPECT_EQ(kronivo::report::formatValue(c.hours, QStringLiteral("hmm")).toStdString(), c.clock);
    }
    // A null value gives an empty text in place of "0:00".
    EXPECT_EQ(ReportHoursText(QVariant(), true).toStdString(), "");
}

TEST(ReportUtils, SummaryAmountsIntoAReportRow)
{
    const QStringList amounts{QStringLiteral("AmtWorkday"),     QStringLiteral("AmtWorkHour"),   QStringLiteral("AmtWorkTTLDay"),
                              QStringLiteral("AmtAbsentTime"),  QStringLiteral("AmtOTHour"),     QStringLiteral("AmtOTTime"),
                              QStringLiteral("AmtLateTime"),    QStringLiteral("AmtLateHour"),   QStringLiteral("AmtEarlyTime"),
                              QStringLiteral("AmtEarlyHour"),   QStringLiteral("AmtLateLMTime"), QStringLiteral("AmtLateLMHour"),
                              QStringLiteral("AmtEarlyLMTime"), QStringLiteral("AmtEarlyLMHour")};
    // A single row with every amount as a float field. The row stays in append state, because the
    // sums write into it before post().
    TVLMMemoryData row;
    defineFields(row, amounts, TFieldType::ftFloat);
    row.open();
    row.append();
    TVLMEmpAttnSumList none;
    // With an empty list the call succeeds and zeroes the amounts. With no list it returns false.
    EXPECT_TRUE(SumAttnSumAmounts(&row, &none));
    EXPECT_FALSE(SumAttnSumAmounts(&row, nullptr));
    row.post();
    for (const QString &name : amounts) {
        if (name != QLatin1String("AmtOTTime")) {
            EXPECT_EQ(row.fieldByName(name)->value(), QVariant(0.0)) << name.toStdString();
        }
    }
    EXPECT_TRUE(row.fieldByName(QStringLiteral("AmtOTTime"))->isNull()) << "the sums leave the overtime count alone";

    // Stored rows: the last row of a type wins per row; the sums add up.
    TVLMMemoryData stored;
    // Columns of the stored summary rows, in the same order as the values below. Each row gives an
    // employee, a schedule, a type and three amounts.
    defineFields(stored, {QStringLiteral("PK_EMPATTNSUMID"), QStringLiteral("EmpID"), QStringLiteral("ScheduleID"),
                          QStringLiteral("ATTNTypeID"), QStringLiteral("AmountTime"), QStringLiteral("AmountHour"),
                          QStringLiteral("AmountDay"), QStringLiteral("isEffective")});
    stored.open();
    // The asserts tie type 1 to the work amounts, type 3 to the late amounts and type 8 to
    // overtime. Type 3 appears twice, so the two setters can be told apart.
    const QVariantList rows[] = {{1, 1, 1, 1, 0.0, 160.0, 20.0, 1},
                                 {2, 1, 1, 3, 2.0, 0.5, 0.0, 1},
                                 {3, 1, 1, 3, 1.0, 0.25, 0.0, 1},
                                 {4, 1, 1, 8, 3.0, 6.0, 0.0, 1}};
    for (const QVariantList &values : rows) {
        stored.append();
        for (int i = 0; i < stored.fieldCount(); ++i)
            stored.field(i)->setValue(values[i]);
        stored.post();
    }
    TVLMEmpAttnSumList list;
    ASSERT_TRUE(list.LoadFromDataset(&stored));
    row.edit();
    // SetAttnSumAmounts writes one row per type, so the second type-3 row overwrites the first and
    // AmtLateTime ends at 1.0 rather than 2.0.
    SetAttnSumAmounts(&row, list);
    row.post();
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("AmtLateTime"))->asFloat(), 1.0) << "the last late row";
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("AmtOTTime"))->asFloat(), 3.0);
    row.edit();
    // SumAttnSumAmounts adds the rows of each type and replaces what the setter wrote instead of
    // adding to it. Late time is 2 + 1 = 3, not 1 + 3 = 4, and late hours are 0.5 + 0.25 = 0.75.
    SumAttnSumAmounts(&row, &list);
    row.post();
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("AmtLateTime"))->asFloat(), 3.0);
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("AmtLateHour"))->asFloat(), 0.75);
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("AmtWorkday"))->asFloat(), 20.0);
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("AmtOTHour"))->asFloat(), 6.0);
}

TEST(ReportUtils, PunchRowsFromTimeCardSlots)
{
    TVLMMemoryData cards;
    // The card table mixes clock slots (In1, Out1, In2) with fields that only look like slots
    // (In1Flag, OTIn1). This checks that only the slots become punches.
    defineFields(cards, {QStringLiteral("EmpCode"), QStringLiteral("FName"), QStringLiteral("LName"), QStringLiteral("ShiftID"),
                         QStringLiteral("In1"), QStringLiteral("Out1"), QStringLiteral("In2"), QStringLiteral("In1Flag"),
                         QStringLiteral("OTIn1")});
    cards.open();
    cards.append();
    SetFieldValues(&cards,
                   {QStringLiteral("EmpCode"), QStringLiteral("In1"), QStringLiteral("Out1"), QStringLiteral("In1Flag"),
                    QStringLiteral("OTIn1")},
                   {QStringLiteral("E001"), zu::encodeDateTime(2025, 3, 3, 8, 0), zu::encodeDateTime(2025, 3, 3, 17, 0),
                    QStringLiteral("L"), zu::encodeDateTime(2025, 3, 3, 18, 0)});
    cards.post();
    TVLMMemoryData punches;
    defineFields(punches,
                 {QStringLiteral("mECode"), QStringLiteral("mFName"), QStringLiteral("mLName"), QStringLiteral("mShiftID"),
                  QStringLiteral("mdateST"), QStringLiteral("mDateSP"), QStringLiteral("InOutFlag"), QStringLiteral("WorkTime"),
                  QStringLiteral("Processed"), QStringLiteral("Cancelled")});
    // Copies the cards' filled slots into the punch table, one punch row per slot that holds a
    // time.
    FillPunchRows(&cards, &punches, false, 0, 1);
    // In1Flag and OTIn1 are no slots; In2 is empty.
    ASSERT_EQ(punches.recordCount(), 2);
    QList<int> flags;
    for (punches.first(); !punches.eof(); punches.next())
        flags.append(punches.fieldByName(QStringLiteral("InOutFlag"))->asInteger());
    // The flags are sorted before the compare, because only the set of flags is checked, not the
    // order of the punch rows. In1 gives 0 and Out1 gives 1.
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(flags, (QList<int>{0, 1}));
}
