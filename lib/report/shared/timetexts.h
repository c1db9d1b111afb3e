#pragma once
// Times as the reports word them: the captions of the time unit chosen,
// hours, dates in the parameters and the Thai weekday names.

#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// A report prints its own texts in one language: Thai (language id 30) or
// English (9). The time card has a language chosen for it; every other
// report prints in the language the program speaks when it runs. The texts
// come in that language through TranslateInto (langman.h).
// The language the program speaks now, as a report's language.
int ProgramLanguage();

// Mode 0 decimal hours, 1 hours and minutes; empty for any other mode. In
// Thai as written, or in English.
QString GetTimeUnitCaption(int mode, bool english);
// The summaries' own wording of the same: "...ทศนิยม" for mode 0, "...ชั่วโมงและนาที" otherwise.
QString TimeStatusCaption(int mode, int languageId = ProgramLanguage());
// Hours as reports show them: "7:30" in hours-and-minutes mode, to the
// nearest minute (amounts are stored to four decimals: 1.9992 is "2:00"),
// else "7.50"; empty for a null value.
QString ReportHoursText(const QVariant &hours, bool hourMinute);
// A date as the reports' parameters show it: "dd/MM/yyyy".
QString ShortDateText(TDateTime date);
// Weekday names, 1 Monday to 7 Sunday, in the language the program speaks
// (windows); the name is left as it was for other numbers.
void GetDayName(int isoWeekday, bool full, QString &name);
// The same in a report's language; empty for other numbers.
QString DayNameIn(int isoWeekday, bool full, int languageId);
