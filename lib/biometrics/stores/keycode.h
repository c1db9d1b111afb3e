#pragma once
// The key code an enrolled finger is offered by default: typed at a terminal
// instead of the finger. The enrolment dialog proposes it, and the
// demonstration's fingers are enrolled with it.

#include <QtCore/QString>

// The digits (and "+", "-", the decimal separator) of the employee code, in
// their order, then "-" and the finger; empty when the code has none.
QString GenerateKeyCode(const QString &empCode, int finger);
