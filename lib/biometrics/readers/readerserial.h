#pragma once
// The one rule by which reader serials are compared, wherever a configured or
// remembered serial meets an attached device.

#include <QtCore/QString>

// The serial reduced to its ASCII letters and digits, upper-cased: braces,
// hyphens, spaces and letter case never tell two readers apart.
QString NormalizedSerial(const QString &serial);

// True when both serials reduce to the same non-empty text. An empty serial
// matches nothing, so an unconfigured reader never picks up an arbitrary one.
bool SameSerial(const QString &a, const QString &b);

// The characters of the text that are decimal digits or the letters A to F in
// either case, in their order and case.
QString HexDigitsOnly(const QString &text);
