/*
 * Builds the field list of the attendance summary row table, and supplies the name lists and the
 * hour-text step that the summary reports share. SummaryRowFields lays out the identity and name
 * fields, the leave floats, the counts and hours, the validity integers, the shift and display
 * names, and one text twin per hours field. AddDayCodeFields and RemoveFields then widen or trim
 * that list for a given report. WriteHourTexts keeps each twin in step with its hours field on the
 * current row, so it belongs after the amounts are set and before the row is posted.
 */
#include "report/summary/summaryrow.h"

#include "dataset/dataset.h"
#include "timeobject/timeunits.h"

#include <algorithm>

namespace kronivo::report {

namespace {

// Each name here gets a ten-character string field named with an "s" prefix in SummaryRowFields,
// and WriteHourTexts walks this same array. An hours field added here therefore gets both its text
// column and its formatting.
const char *const kHourFields[] = {"AmtWorkHour", "AmtLateHour", "AmtEarlyHour", "AmtEarlyLMHour", "AmtLateLMHour", "AmtOTHour"};

} // namespace

std::vector<TFieldDef> SummaryRowFields()
{
    std::vector<TFieldDef> fields{TFieldDef(QStringLiteral("memID"), TFieldType::ftInteger),
                                  TFieldDef(QStringLiteral("memCode"), TFieldType::ftString, 20),
                                  TFieldDef(QStringLiteral("memFName"), TFieldType::ftString, 100),
                                  TFieldDef(QStringLiteral("memLName"), TFieldType::ftString, 100),
                                  TFieldDef(QStringLiteral("memDesc"), TFieldType::ftString, 300)};
    for (const char *name : {"memSL", "memBL", "memVL", "memOther", "memLeaveSum"})
        fields.emplace_back(QString::fromLatin1(name), TFieldType::ftFloat);
    fields.emplace_back(QStringLiteral("memWorkingDay"), TFieldType::ftInteger);
    fields.emplace_back(QStringLiteral("memShiftID"), TFieldType::ftInteger);
    for (const char *name : {"memAllWork", "AmtWorkHour", "AmtWorkDay", "AmtLateTime", "AmtLateHour", "AmtAbsentTime",
                             "AmtEarlyTime", "AmtEarlyHour", "AmtEarlyLMTime", "AmtEarlyLMHour", "AmtLateLMTime", "AmtLateLMHour",
                             "AmtOTTime", "AmtOTHour", "AmtWorkTTLDay"})
        fields.emplace_back(QString::fromLatin1(name), TFieldType::ftFloat);
    fields.emplace_back(QStringLiteral("memIsValid"), TFieldType::ftInteger);
    fields.emplace_back(QStringLiteral("AmtValid"), TFieldType::ftInteger);
    fields.emplace_back(QStringLiteral("memShiftName"), TFieldType::ftString, 50);
    fields.emplace_back(QStringLiteral("memName"), TFieldType::ftString, 20);
    fields.emplace_back(QStringLiteral("memENName"), TFieldType::ftString, 50);
    // The prefix is joined as is, e.g. "s" + "AmtOTHour" gives "sAmtOTHour".
    for (const char *name : kHourFields)
        fields.emplace_back(QStringLiteral("s") + QString::fromLatin1(name), TFieldType::ftString, 10);
    return fields;
}

void AddDayCodeFields(std::vector<TFieldDef> &fields)
{
    // Always appends exactly 31 fields, sCode1 to sCode31, whatever the length of the period being
    // reported.
    for (int n = 1; n <= 31; ++n)
        fields.emplace_back(QStringLiteral("sCode%1").arg(n), TFieldType::ftString, 10);
}

void RemoveFields(std::vector<TFieldDef> &fields, const QStringList &names)
{
    // The match ignores case, so "amtvalid" still removes "AmtValid". Every matching definition
    // goes, and a name that matches nothing is ignored.
    std::erase_if(fields, [&](const TFieldDef &def) { return names.contains(def.name, Qt::CaseInsensitive); });
}

const QStringList &LeaveSumFields()
{
    // Function-local static: it is built once on first call, and the returned reference stays
    // valid for the rest of the program.
    static const QStringList names{QStringLiteral("memOther"), QStringLiteral("memSL"), QStringLiteral("memBL"),
                                   QStringLiteral("memVL"), QStringLiteral("memLeaveSum")};
    return names;
}

const QStringList &SummedAmountFields()
{
    static const QStringList names{
        QStringLiteral("AmtWorkDay"),    QStringLiteral("AmtWorkHour"),   QStringLiteral("AmtWorkTTLDay"),
        QStringLiteral("AmtAbsentTime"), QStringLiteral("AmtOTHour"),     QStringLiteral("AmtLateTime"),
        QStringLiteral("AmtLateHour"),   QStringLiteral("AmtEarlyTime"),  QStringLiteral("AmtEarlyHour"),
        QStringLiteral("AmtLateLMTime"), QStringLiteral("AmtLateLMHour"), QStringLiteral("AmtEarlyLMTime"),
        QStringLiteral("AmtEarlyLMHour")};
    return names;
}

// With hourMinute the text comes from FormatHoursHMM; otherwise it is the number with two
// decimals, e.g. 7.5 becomes "7.50". Tables trimmed by RemoveFields may lack either field of a
// pair, and such pairs are skipped. A null hours value clears the text instead of writing "0.00".
void WriteHourTexts(TDataSet &row, bool hourMinute)
{
    for (const char *name : kHourFields) {
        const TField *hours = row.findField(QString::fromLatin1(name));
        TField *text = row.findField(QStringLiteral("s") + QString::fromLatin1(name));
        if (!hours || !text)
            continue;
        if (hours->isNull())
            text->setValue(QVariant());
        else
            text->setValue(hourMinute ? kronivo::FormatHoursHMM(hours->asFloat()) : QString::number(hours->asFloat(), 'f', 2));
    }
}

} // namespace kronivo::report
