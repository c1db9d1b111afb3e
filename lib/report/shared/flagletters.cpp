/*
 * Turns the flag letters a time card stores into the numeric codes report layouts show, and counts
 * the fields that hold a given text. The codes come from a fixed table of five letters.
 */
#include "report/shared/flagletters.h"

#include "dataset/rows/dataset.h"
#include "timeobject/attendance/daystatus.h"

#include <utility>

namespace {

// The number the report layouts show for each letter.
const std::pair<const QString &, int> kLetterCodes[] = {
    {kronivo::flags::kLate, 1},        {kronivo::flags::kEarly, 2},        {kronivo::flags::kOvertime, 3},
    {kronivo::flags::kLateAllowed, 4}, {kronivo::flags::kEarlyAllowed, 5},
};

} // namespace

int FlagLetterCode(const QString &flags)
{
    int code = 0;
    // Each character is compared, in upper case, with the first character of every table entry; a
    // later match overwrites an earlier one, so "LE" gives 2.
    for (QChar c : flags) {
        for (const auto &[letter, number] : kLetterCodes)
            if (c.toUpper() == letter.front())
                code = number;
    }
    return code;
}

void ConvertFlagLetters(const QStringList &sourceFields, const QStringList &targetFields, TDataSet *dataSet)
{
    if (!dataSet)
        return;
    // Pairs up to the shorter list. Each named field must exist, since fieldByName is used.
    for (qsizetype i = 0; i < sourceFields.size() && i < targetFields.size(); ++i)
        dataSet->fieldByName(targetFields[i])->setValue(FlagLetterCode(dataSet->fieldByName(sourceFields[i])->asString()));
}

int FindTextInFields(const QStringList &fieldNames, const QString &textToFind, TDataSet *dataSet)
{
    if (!dataSet)
        return 0;
    int found = 0;
    for (const QString &name : fieldNames) {
        const TField *field = dataSet->findField(name);
        // Counts fields, not occurrences: a field holding the text twice adds one.
        if (field && !field->isNull() && field->asString().contains(textToFind))
            ++found;
    }
    return found;
}
