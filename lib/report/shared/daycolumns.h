#pragma once
// The columns report rows of time cards add to the card's own: DayName
// (the abbreviated weekday), DayNumber, MonthName (the full month) and
// Fin1..Fin6, FOut1..FOut6 (the flag letters of each In and Out as codes,
// FlagLetterCode).

#include "dataset/filtering/datasetcomponents.h"
#include "report/shared/timetexts.h"

class TDataSet;

void AddTimeCardDayFields(TVLMExtraFields &fields);
// Computes them for the current row from its date and flags; the names in
// the report's language (the program's unless given).
void CalcTimeCardDayFields(TDataSet &rows, const QString &dateField = QStringLiteral("WorkDate"),
                           int languageId = ProgramLanguage());
