/*
 * Adds calculated day columns to a time-card data set and computes them for the current row.
 * AddTimeCardDayFields must define the fields before the data set opens, since
 * CalcTimeCardDayFields writes them by fieldByName.
 */
#include "report/shared/daycolumns.h"

#include "dataset/rows/dataset.h"
#include "report/shared/flagletters.h"
#include "report/shared/timetexts.h"
#include "ui/search/searchcalls.h"

void AddTimeCardDayFields(TVLMExtraFields &fields)
{
    // Every added field is calculated, so its values come only from CalcTimeCardDayFields.
    const auto add = [&fields](const QString &name, TFieldType type, int size) {
        ExtraField field;
        field.def = TFieldDef(name, type, size);
        field.kind = TFieldKind::fkCalculated;
        fields.fields.push_back(field);
    };
    add(QStringLiteral("DayName"), TFieldType::ftString, 20);
    add(QStringLiteral("DayNumber"), TFieldType::ftInteger, 0);
    add(QStringLiteral("MonthName"), TFieldType::ftString, 30);
    // Six In/Out slots, matching the six flag pairs converted below.
    for (int slot = 1; slot <= 6; ++slot) {
        add(QStringLiteral("Fin%1").arg(slot), TFieldType::ftInteger, 0);
        add(QStringLiteral("FOut%1").arg(slot), TFieldType::ftInteger, 0);
    }
}

void CalcTimeCardDayFields(TDataSet &rows, const QString &dateField, int languageId)
{
    const TField *date = rows.findField(dateField);
    // With no date, or a null one, the three name fields are left untouched, but the flag codes
    // are still computed.
    if (date && !date->isNull()) {
        const QDate day = zu::toQDate(date->asDateTime());
        rows.fieldByName(QStringLiteral("DayName"))->setValue(DayNameIn(day.dayOfWeek(), false, languageId));
        rows.fieldByName(QStringLiteral("DayNumber"))->setValue(day.day());
        rows.fieldByName(QStringLiteral("MonthName"))->setValue(kronivo::GetThaiMonthName(day.month(), false, languageId));
    }
    // The lists pair up by position: In1Flag goes to Fin1, Out1Flag to FOut1, and so on up to slot
    // 6.
    QStringList sources, targets;
    for (int slot = 1; slot <= 6; ++slot) {
        sources << QStringLiteral("In%1Flag").arg(slot) << QStringLiteral("Out%1Flag").arg(slot);
        targets << QStringLiteral("Fin%1").arg(slot) << QStringLiteral("FOut%1").arg(slot);
    }
    ConvertFlagLetters(sources, targets, &rows);
}
