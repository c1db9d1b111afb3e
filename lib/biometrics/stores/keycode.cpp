/*
 * Derives a default key code from an employee code and a finger number.
 */
#include "biometrics/stores/keycode.h"

#include <QtCore/QLocale>

QString GenerateKeyCode(const QString &empCode, int finger)
{
    const QChar separator = QLocale().decimalPoint().at(0);
    QString kept;
    for (const QChar c : empCode)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-') || c == separator)
            kept += c;
    // For example, "EMP-042" with finger 3 gives "-042-3".
    return kept.isEmpty() ? QString() : kept + QLatin1Char('-') + QString::number(finger);
}
