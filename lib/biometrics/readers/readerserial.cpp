/*
 * Reduces reader serials to one comparable form and tests two serials for equality under it.
 * SameSerial is built on NormalizedSerial. HexDigitsOnly is a separate filter that keeps the case
 * of what it keeps.
 */
#include "biometrics/readers/readerserial.h"

QString NormalizedSerial(const QString &serial)
{
    QString reduced;
    reduced.reserve(serial.size());
    for (QChar c : serial) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits survive, and lower-case letters are shifted to upper case.
        // For example, "{ab-12 c}" becomes "AB12C", and any non-ASCII letter is dropped.
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
            reduced.append(c);
        else if (u >= u'a' && u <= u'z')
            reduced.append(QChar(char16_t(u - u'a' + u'A')));
    }
    return reduced;
}

bool SameSerial(const QString &a, const QString &b)
{
    const QString left = NormalizedSerial(a);
    // An empty left side fails at once, so two serials that both reduce to nothing, such as "--"
    // and "", do not match.
    return !left.isEmpty() && left == NormalizedSerial(b);
}

QString HexDigitsOnly(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f'))
            digits.append(c);
    }
    return digits;
}
