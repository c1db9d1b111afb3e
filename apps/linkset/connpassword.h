#pragma once
// The password part of a connection string, taken out for editing and put
// back: the part "Jet OLEDB:Database Password" of an Access string (its
// Provider holds "Microsoft.Jet"), the part "Password" of any other. The
// string is read by the suite's one connection-string parser, so quoted
// values and a password holding ";" come through whole; a string it refuses
// (a password with an unquoted ";" or quote) is read at its ";" as written,
// the password taking every following piece that is no "name=value" part,
// so that no piece of it is ever shown.

#include <QtCore/QString>

namespace kronivo::linkset {

// What the connection editor shows instead of the password.
inline const QString kHiddenPassword = QStringLiteral("<hidden>");

QString PasswordKey(const QString &connString);

// The string with its password part's value replaced by newValue; the old
// value in *oldValue. A missing part is added at the end when
// addWhenMissing (and newValue is not empty), else the string is answered
// unchanged. An empty newValue removes the part.
QString ReplacePassword(const QString &connString, const QString &newValue, QString *oldValue, bool addWhenMissing);

} // namespace kronivo::linkset
