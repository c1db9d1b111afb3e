#include "report/shared/flagletters.h"

#include "dataset/rows/dataset.h"

int FlagLetterCode(const QString &flags)
{
    int code = 0;
    for (QChar c : flags) {
        switch (c.toUpper().unicode()) {
        case 'L': code = 1; break;
        case 'E': code = 2; break;
        case 'O': code = 3; break;
        case 'F': code = 4; break;
        case 'V': code = 5; break;
        default: break;
        }
    }
    return code;
}

void ConvertFlagLetters(const QStringList &sourceFields, const QStringList &targetFields, TDataSet *dataSet)
{
    if (!dataSet)
        return;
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
        if (field && !field->isNull() && field->asString().contains(textToFind))
            ++found;
    }
    return found;
}
