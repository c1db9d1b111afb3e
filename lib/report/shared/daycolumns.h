#pragma once
// The columns report rows of time cards add to the card's own: DayName
// (the abbreviated Thai weekday), DayNumber, MonthName (the full Thai
// month) and Fin1..Fin6, FOut1..FOut6 (the flag letters of each In and Out
// as codes, FlagLetterCode).

#include "dataset/filtering/datasetcomponents.h"

class TDataSet;

void AddTimeCardDayFields(TVLMExtraFields &fields);
// Computes them for the current row from its date and flags; the names in
// the report's language (Thai by default, the language of the layouts that
// print them), whatever language the program speaks.
void CalcTimeCardDayFields(TDataSet &rows, const QString &dateField = QStringLiteral("WorkDate"), int languageId = 30);
