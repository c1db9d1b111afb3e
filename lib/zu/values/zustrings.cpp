/*
 * Small text helpers on Qt strings: hexadecimal decoding, splitting off and joining parts,
 * filtering characters, and left and right slices with the count clamped; each works on its
 * arguments alone.
 */
#include "zu/values/zustrings.h"

namespace zu {

namespace {

// -1 marks a character that is not a hex digit, which makes HexToStr give up.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QByteArray HexToStr(QStringView hex)
{
    QString digits = hex.toString();
    // "abc" becomes "0abc", which decodes to the bytes 0x0a and 0xbc.
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int high = hexDigit(digits.at(i));
        const int low = hexDigit(digits.at(i + 1));
        if (high < 0 || low < 0)
            return {};
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

QString SplitFirst(QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        QString whole;
        // The swap hands back the whole text and leaves the caller's string empty.
        whole.swap(text);
        return whole;
    }
    const QString first = text.left(at);
    text.remove(0, at + 1);
    return first;
}

QStringList StrToStrings(const QString &text, QChar separator)
{
    QStringList parts = text.split(separator);
    // Splitting "" gives one empty part, which is removed here, so empty text yields no parts;
    // "a,b," gives "a" and "b".
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    return parts;
}

QString JoinStrings(const QStringList &list, const QString &separator, bool includeEmpty)
{
    QString joined;
    bool first = true;
    for (const QString &s : list) {
        if (s.isEmpty() && !includeEmpty)
            continue;
        // A separator goes only between kept strings, so skipped empty strings leave no doubled
        // separators.
        if (!first)
            joined += separator;
        joined += s;
        first = false;
    }
    return joined;
}

QString KeepChars(QStringView text, QStringView allowed)
{
    QString kept;
    for (QChar c : text) {
        if (allowed.contains(c))
            kept += c;
    }
    return kept;
}

QString LeftStr(const QString &text, int count)
{
    // A negative count gives an empty string, where QString::left would return the whole text.
    return text.left(qMax(count, 0));
}

QString RightStr(const QString &text, int count)
{
    return text.right(qMax(count, 0));
}

} // namespace zu
