/*
 * Renders TDateTime values and doubles as text by walking a pattern one character at a time and
 * appending to a single output string. Date-time formatting splits the value into a calendar date
 * and a time of day, caches the year, month, day and weekday per thread, and then reads the
 * pattern in runs of one letter, copying quoted text and unknown characters as they stand. Number
 * formatting picks one of up to three ';'-separated sections by the value's sign and measures that
 * section's placeholders into a SectionShape. It then rounds the value to fit and walks the
 * section again to place digits, separators, exponent and literal text. Both paths share the
 * helpers in the anonymous namespaces, above all quoted() for stepping over quoted text.
 */
#include "zu/values/zuformat.h"

#include <QtCore/QVarLengthArray>

#include <cmath>
#include <limits>

namespace zu {

namespace {

const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char *const kShortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kLongDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The lower-case form of a pattern character, so that a run like "YYyy" counts as one letter.
char16_t lower(QChar c)
{
    // Patterns are ASCII but for their quoted texts; the table look-up
    // QChar::toLower makes is a call per character of every formatting.
    const char16_t code = c.unicode();
    if (code < 0x80)
        return code >= u'A' && code <= u'Z' ? char16_t(code + (u'a' - u'A')) : code;
    return c.toLower().unicode();
}

// Writes value in decimal, padded on the left with zeros up to width: 7 at width 2 is "07", and a
// wider value is never cut. Digits are gathered in reverse, at most 15 of them, and read back from
// the end; zero still gives "0" because the loop body runs once.
void appendNumber(QString &out, int value, int width)
{
    char buffer[16];
    int n = 0;
    do {
        buffer[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 15);
    for (int i = n; i < width; ++i)
        out.append(QLatin1Char('0'));
    while (n > 0)
        out.append(QLatin1Char(buffer[--n]));
}

// Text between the quote at `at` and its partner (or the end); `at` moves past it.
QStringView quoted(QStringView pattern, qsizetype &at)
{
    const QChar quote = pattern[at];
    const qsizetype start = at + 1;
    qsizetype end = start;
    while (end < pattern.size() && pattern[end] != quote)
        ++end;
    // An unclosed quote takes the rest of the pattern, and at stops at the end instead of one past
    // it: "'ab" yields "ab" with at = 3.
    at = end < pattern.size() ? end + 1 : end;
    return pattern.sliced(start, end - start);
}

bool startsWithNoCase(QStringView text, qsizetype at, QLatin1StringView what)
{
    return text.sliced(at).startsWith(what, Qt::CaseInsensitive);
}

bool usesTwelveHours(QStringView pattern)
{
    // Both markers hold a slash, which most patterns lack; the search
    // without regard to case costs more than the rest of a formatting.
    if (!pattern.contains(u'/'))
        return false;
    // One marker anywhere switches every hour in the pattern to the twelve-hour clock, wherever
    // the marker stands.
    return pattern.contains(QLatin1StringView("am/pm"), Qt::CaseInsensitive)
           || pattern.contains(QLatin1StringView("a/p"), Qt::CaseInsensitive);
}

} // namespace

QString formatDateTime(QStringView pattern, TDateTime value)
{
    // The date and time of day straight from the milliseconds: a QDateTime
    // would work the calendar out twice for each.
    const qint64 ms = toMilliseconds(value);
    // Floor division, so a negative value falls on the day before: ms = -1 gives days = -1 and a
    // time of 86399999 ms, which is 23:59:59.999.
    const qint64 days = ms / kMsPerDay - (ms % kMsPerDay < 0 ? 1 : 0);
    QDate date = dateTimeEpoch().addDays(days);
    QTime time = QTime::fromMSecsSinceStartOfDay(int(ms - days * kMsPerDay));
    if (!date.isValid()) { // beyond the calendar: as the QDateTime gives it
        const QDateTime moment = toQDateTime(value);
        date = moment.date();
        time = moment.time();
    }
    // Rows written in time order repeat the day of the row before: the
    // calendar is worked out once a day.
    struct DayParts {
        qint64 julianDay = std::numeric_limits<qint64>::min();
        int year = 0, month = 0, day = 0, dayOfWeek = 0;
    };
    // Kept per thread, so concurrent calls never share it; the minimum sentinel matches no real
    // Julian day, so the first call always fills it.
    thread_local DayParts last;
    if (date.toJulianDay() != last.julianDay) {
        last.julianDay = date.toJulianDay();
        date.getDate(&last.year, &last.month, &last.day);
        last.dayOfWeek = date.dayOfWeek(); // 1 = Monday
    }
    const int year = last.year, month = last.month, day = last.day, dayOfWeek = last.dayOfWeek;
    const bool twelve = usesTwelveHours(pattern);
    QString out;
    out.reserve(pattern.size() + 8);
    // True while the last token was an hour, so that a following "m" or "mm" means minutes: in
    // "hh:mm" the colon keeps it set, while "dd/mm" gives the month.
    bool afterHour = false;
    qsizetype at = 0;
    while (at < pattern.size()) {
        const QChar c = pattern[at];
        // Quoted text is copied without its quotes, and the continue leaves afterHour as it was.
        if (c == u'\'' || c == u'"') {
            out.append(quoted(pattern, at));
            continue;
        }
        const char16_t letter = lower(c);
        if (letter == u'a') {
            if (startsWithNoCase(pattern, at, QLatin1StringView("am/pm"))) {
                // The marker is copied in the case the pattern writes it: at 15:00, "AM/PM" gives
                // "PM" and "am/pm" gives "pm".
                const QStringView shown = pattern.sliced(at + (time.hour() < 12 ? 0 : 3), 2);
                out.append(shown);
                at += 5;
            } else if (startsWithNoCase(pattern, at, QLatin1StringView("a/p"))) {
                // Copies the character at offset 0 or 2 of the marker, again in the pattern's own
                // case.
                out.append(pattern[at + (time.hour() < 12 ? 0 : 2)]);
                at += 3;
            } else {
                // An "a" that starts neither marker is plain text.
                out.append(c);
                ++at;
            }
            afterHour = false;
            continue;
        }
        // Counted without regard to case, so "yYyy" is one run of four.
        qsizetype run = 1;
        while (at + run < pattern.size() && lower(pattern[at + run]) == letter)
            ++run;
        bool hour = false;
        switch (letter) {
        case u'y':
            // One or two letters give the last two digits (2005 gives "05"); three or more give
            // four.
            if (run <= 2)
                appendNumber(out, year % 100, 2);
            else
                appendNumber(out, year, 4);
            break;
        // Three letters give the short month name and four or more the long one; right after an
        // hour, one or two letters give minutes padded to the run's length.
        case u'm':
            if (afterHour && run <= 2)
                appendNumber(out, time.minute(), int(run));
            else if (run <= 2)
                appendNumber(out, month, int(run));
            else
                out.append(QLatin1StringView(run == 3 ? kShortMonths[month - 1] : kLongMonths[month - 1]));
            break;
        // "ddd" and longer index the day-name tables with dayOfWeek - 1, so Monday, which is 1, is
        // the first entry.
        case u'd':
            if (run <= 2)
                appendNumber(out, day, int(run));
            else
                out.append(QLatin1StringView(run == 3 ? kShortDays[dayOfWeek - 1] : kLongDays[dayOfWeek - 1]));
            break;
        case u'h': {
            int h = time.hour();
            // Midnight shows as 12 and 13:00 as 1; noon stays 12.
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            appendNumber(out, h, run >= 2 ? 2 : 1);
            hour = true;
            break;
        }
        case u'n': appendNumber(out, time.minute(), run >= 2 ? 2 : 1); break;
        case u's': appendNumber(out, time.second(), run >= 2 ? 2 : 1); break;
        // Only three or more letters pad to three digits: 5 ms is "005" for "zzz" but "5" for "z"
        // or "zz".
        case u'z': appendNumber(out, time.msec(), run >= 3 ? 3 : 1); break;
        // The whole run is copied, for example "T" or "--".
        default:
            out.append(pattern.sliced(at, run));
            at += run;
            continue; // separators keep an hour's hold on a following "mm"
        }
        // Every letter token other than an hour clears afterHour.
        afterHour = hour;
        at += run;
    }
    return out;
}

namespace {

// Writes a double without a pattern: Qt's 'g' form with 15 significant digits, with any exponent
// rewritten in upper case, its "+" dropped and its leading zeros cut down to one digit, so
// 1.5e+100 becomes "1.5E100".
QString generalFloat(double value)
{
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    // "1e+20" as "1E20", "1e-05" as "1E-5".
    const bool negative = text[e + 1] == u'-';
    QStringView digits = QStringView(text).sliced(e + 2);
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    return text.left(e) + u'E' + (negative ? QStringLiteral("-") : QString()) + digits.toString();
}

// The sections of a number pattern, split at ";" outside quotes.
QVarLengthArray<QStringView, 3> numberSections(QStringView pattern)
{
    QVarLengthArray<QStringView, 3> sections;
    qsizetype start = 0, at = 0;
    while (at < pattern.size()) {
        const QChar c = pattern[at];
        if (c == u'\'' || c == u'"') {
            quoted(pattern, at);
        } else if (c == u';') {
            sections.append(pattern.sliced(start, at - start));
            start = ++at;
            // At most three sections: anything after a third ';' is dropped, so "0;(0);-;x" keeps
            // three.
            if (sections.size() == 3)
                break;
        } else {
            ++at;
        }
    }
    // The text after the last ';' is a section even when empty: "0;" yields "0" and an empty
    // negative section, which formatFloat treats as absent.
    if (sections.size() < 3 && start <= pattern.size())
        sections.append(pattern.sliced(start));
    return sections;
}

// An "E" or "e" counts as an exponent only with a sign after it; on its own it is literal text.
bool isExponentAt(QStringView section, qsizetype at)
{
    return (section[at] == u'E' || section[at] == u'e') && at + 1 < section.size()
           && (section[at + 1] == u'+' || section[at + 1] == u'-');
}

// The measurements of one section that formatSection rounds and pads by. Integer and decimal
// placeholders are counted separately. minimumInteger counts from the first integer '0' to the
// point, and minimumDecimals runs to the last '0' after it.
struct SectionShape {
    int integerPlaces = 0;
    int minimumInteger = 0;
    int decimalPlaces = 0;
    int minimumDecimals = 0;
    bool thousands = false;
    bool exponent = false;
    int exponentDigits = 0;
};

SectionShape shapeOf(QStringView section)
{
    SectionShape shape;
    bool afterPoint = false;
    int firstZero = -1;
    qsizetype at = 0;
    while (at < section.size()) {
        const QChar c = section[at];
        if (c == u'\'' || c == u'"') {
            quoted(section, at);
            continue;
        }
        // Only the first marker counts; the zeros right after it set the exponent's minimum width,
        // and placeholders after it are not counted.
        if (!shape.exponent && isExponentAt(section, at)) {
            shape.exponent = true;
            at += 2;
            while (at < section.size() && section[at] == u'0') {
                ++shape.exponentDigits;
                ++at;
            }
            continue;
        }
        if (c == u'.' && !afterPoint && !shape.exponent) {
            afterPoint = true;
        } else if ((c == u'0' || c == u'#') && !shape.exponent) {
            if (afterPoint) {
                ++shape.decimalPlaces;
                if (c == u'0')
                    shape.minimumDecimals = shape.decimalPlaces;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = shape.integerPlaces;
                ++shape.integerPlaces;
            }
        } else if (c == u',' && !afterPoint && !shape.exponent) {
            shape.thousands = true;
        }
        ++at;
    }
    // For "#,##0.0#": integerPlaces 4 with the first zero at 3 gives minimumInteger 1;
    // decimalPlaces is 2, minimumDecimals 1 and thousands true.
    shape.minimumInteger = firstZero < 0 ? 0 : shape.integerPlaces - firstZero;
    return shape;
}

QString formatSection(QStringView section, double value, bool minus)
{
    const SectionShape shape = shapeOf(section);
    int exponent = 0;
    double mantissa = value;
    if (shape.exponent && value != 0) {
        const int wholeDigits = std::max(shape.integerPlaces, 1);
        // This leaves the mantissa with as many whole digits as there are integer placeholders:
        // with "0.00E+00", 12345 gives exponent 4 and mantissa 1.2345, written "1.23E+04".
        exponent = int(std::floor(std::log10(value))) - (wholeDigits - 1);
        mantissa = value / std::pow(10.0, exponent);
        // Rounding can add a digit: 9.999 with "0.00E+00" rounds to "10.00", so the exponent
        // becomes 1 and the mantissa 0.9999 rounds to "1.00".
        if (QString::number(mantissa, 'f', shape.decimalPlaces).indexOf(u'.') > wholeDigits
            || (shape.decimalPlaces == 0 && QString::number(mantissa, 'f', 0).size() > wholeDigits)) {
            ++exponent;
            mantissa = value / std::pow(10.0, exponent);
        }
    }
    const QString digits = QString::number(mantissa, 'f', shape.decimalPlaces);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // A lone zero is cleared so that "#" shows nothing ("#.00" writes 0.5 as ".50"), and the
    // padding below restores it for "0" ("0.00" gives "0.50").
    if (whole == u"0")
        whole.clear();
    if (whole.size() < shape.minimumInteger)
        whole.prepend(QString(shape.minimumInteger - whole.size(), u'0'));
    // Rounded to decimalPlaces first, then trailing zeros are dropped down to the minimum: "0.0#"
    // writes 1.5 as "1.5", not "1.50".
    while (fraction.size() > shape.minimumDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Judged on the rounded digits, so -0.001 with "0.00" writes "0.00" with no minus sign.
    const bool zero = !std::any_of(digits.begin(), digits.end(), [](QChar c) { return c > u'0' && c <= u'9'; });

    QString out;
    if (minus && !zero)
        out.append(u'-');
    // Writes one integer digit and, when grouping, a comma wherever a nonzero multiple of three
    // digits follows: "1234567" becomes "1,234,567".
    auto emitWhole = [&](qsizetype index) {
        out.append(whole[index]);
        const qsizetype fromRight = whole.size() - 1 - index;
        if (shape.thousands && fromRight > 0 && fromRight % 3 == 0)
            out.append(u',');
    };
    int placeholder = 0;
    int decimal = 0;
    bool wholeDone = false;
    // Writes any integer digits not yet placed. It runs at the point, at the exponent and at the
    // end, so a section with no integer placeholders still shows them: ".00" writes 12.5 as
    // "12.50".
    auto finishWhole = [&]() {
        if (!wholeDone) {
            for (qsizetype i = 0; i < whole.size(); ++i)
                emitWhole(i);
            wholeDone = true;
        }
    };
    bool afterPoint = false;
    bool exponentDone = false;
    qsizetype at = 0;
    while (at < section.size()) {
        const QChar c = section[at];
        if (c == u'\'' || c == u'"') {
            out.append(quoted(section, at));
            continue;
        }
        // The letter is copied as written. A "-" appears for a negative exponent and a "+" only
        // where the pattern has one, and the digits are padded to the number of zeros.
        if (!exponentDone && isExponentAt(section, at)) {
            finishWhole();
            out.append(c);
            if (exponent < 0)
                out.append(u'-');
            else if (section[at + 1] == u'+')
                out.append(u'+');
            at += 2;
            while (at < section.size() && section[at] == u'0')
                ++at;
            appendNumber(out, std::abs(exponent), shape.exponentDigits);
            exponentDone = true;
            continue;
        }
        if (c == u'.' && !afterPoint && !exponentDone) {
            finishWhole();
            afterPoint = true;
            // The point appears only when some decimals remain, so "0.##" writes 3 as "3".
            if (!fraction.isEmpty())
                out.append(u'.');
        } else if ((c == u'0' || c == u'#') && !exponentDone) {
            if (afterPoint) {
                // Placeholders past the kept decimals write nothing, which is how "#" drops
                // trailing zeros.
                if (decimal < fraction.size())
                    out.append(fraction[decimal]);
                ++decimal;
            } else {
                // The first placeholder takes every digit the remaining ones cannot hold, and each
                // later one takes the digit at its place from the right. With "#0" and 1234, the
                // "#" writes "123" and the "0" writes "4", so literal text between placeholders
                // lands between digits.
                const qsizetype fromRight = shape.integerPlaces - 1 - placeholder;
                if (placeholder == 0) {
                    for (qsizetype i = 0; i < whole.size() - fromRight; ++i)
                        emitWhole(i);
                } else if (fromRight < whole.size()) {
                    emitWhole(whole.size() - 1 - fromRight);
                }
                // Once the last integer placeholder is reached, finishWhole must not write the
                // digits again.
                if (++placeholder == shape.integerPlaces)
                    wholeDone = true;
            }
        } else if (!(c == u',' && !afterPoint && !exponentDone)) {
            out.append(c);
        }
        ++at;
    }
    // Catches sections with neither placeholders nor a point: "x" writes 5 as "x5".
    finishWhole();
    return out;
}

} // namespace

QString formatFloat(QStringView pattern, double value)
{
    // NaN and infinities bypass the pattern entirely.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (pattern.isEmpty())
        return generalFloat(value);
    const auto sections = numberSections(pattern);
    QStringView section = sections[0];
    bool minus = false;
    // A negative value uses the second section without a minus, so that section's own text marks
    // the sign: "0;(0)" writes -5 as "(5)". If the second section is missing or empty, the first
    // section is used with a minus.
    if (value < 0) {
        if (sections.size() > 1 && !sections[1].isEmpty())
            section = sections[1];
        else
            minus = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    // formatSection only ever sees non-negative values, which keeps log10 defined for the
    // exponent.
    return formatSection(section, std::fabs(value), minus);
}

} // namespace zu
