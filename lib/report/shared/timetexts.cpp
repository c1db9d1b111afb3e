/*
 * Produces the wording reports use for times: captions for the time-unit mode, hours texts, short
 * dates and weekday names. Thai source strings are marked with QT_TRANSLATE_NOOP so they are
 * extracted for translation. They are translated when used, either into the program's current
 * language through QCoreApplication::translate or into a given report language through
 * TranslateInto.
 */
#include "report/shared/timetexts.h"

#include "reportengine/layout/valueformat.h"
#include "timeobject/values/timeunits.h"
#include "ui/language/langman.h"

#include <QtCore/QCoreApplication>

namespace {

QString utilsText(const char *source)
{
    // Looks up translations in the UVLMUseAllRePortUtils context, the same context the day-name
    // tables are marked under.
    return QCoreApplication::translate("UVLMUseAllRePortUtils", source);
}

} // namespace

int ProgramLanguage()
{
    // Reads the language manager on every call, so reports that run after a language change see
    // the new language.
    return GetLangMan().GetLanguageID();
}

QString GetTimeUnitCaption(int mode, bool english)
{
    // Modes 0 and 1 return fixed Thai or English texts written here; they do not go through the
    // translator.
    if (mode == 0)
        return english ? QStringLiteral("Show Time in Fraction Format") : QStringLiteral("แสดงหน่วยเวลาเป็นแบบทศนิยม");
    if (mode == 1)
        return english ? QStringLiteral("Show Time in Hour-Min Format") : QStringLiteral("แสดงหน่วยเวลาเป็นแบบชั่วโมง : นาที");
    return {};
}

QString TimeStatusCaption(int mode, int languageId)
{
    return TranslateInto(languageId, "UVLMReportResourceString",
                         mode == 0 ? QT_TRANSLATE_NOOP("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบทศนิยม")
                                   : QT_TRANSLATE_NOOP("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบชั่วโมงและนาที"));
}

QString ReportHoursText(const QVariant &hours, bool hourMinute)
{
    // An invalid QVariant and a null one both give an empty text, so missing amounts print blank
    // rather than as 0.00.
    if (hours.isNull() || !hours.isValid())
        return {};
    // Decimal hours as the layouts' "0.00" format writes them (never "-0.00").
    return hourMinute ? kronivo::FormatHoursHMMRounded(hours.toDouble())
                      : kronivo::report::formatValue(hours.toDouble(), QStringLiteral("0.00"));
}

QString ShortDateText(TDateTime date)
{
    // Day and month are zero-padded, so the fifth day of the third month prints as 05/03 followed
    // by the four-digit year.
    return zu::toQDate(date).toString(QStringLiteral("dd/MM/yyyy"));
}

// The tables run Monday first, so an ISO weekday minus one is the index into them.
const char *const kFullDayNames[] = {
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "จันทร์"), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อังคาร"),
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พุธ"),   QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พฤหัส"),
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "ศุกร์"),  QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "เสาร์"),
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อาทิตย์")};
const char *const kShortDayNames[] = {
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "จ."), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อ."),
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พ."), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พฤ."),
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "ศ."), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "ส."),
    QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อา.")};

void GetDayName(int isoWeekday, bool full, QString &name)
{
    // For a number outside 1..7 the function returns without touching name, so the caller's
    // previous text stays.
    if (isoWeekday < 1 || isoWeekday > 7)
        return;
    // For example, isoWeekday 7 with full set picks the last entry, the full name of Sunday.
    name = utilsText(full ? kFullDayNames[isoWeekday - 1] : kShortDayNames[isoWeekday - 1]);
}

QString DayNameIn(int isoWeekday, bool full, int languageId)
{
    if (isoWeekday < 1 || isoWeekday > 7)
        return {};
    return TranslateInto(languageId, "UVLMUseAllRePortUtils",
                         full ? kFullDayNames[isoWeekday - 1] : kShortDayNames[isoWeekday - 1]);
}
