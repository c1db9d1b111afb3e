#pragma once
// HR_EMP: the employees, with what hangs on them. The statements on the
// table live here, each named by what it is for; the screens and reports
// run them through their datasets.

#include <QtCore/QString>

namespace kronivo {

// The terminal's employees: the columns its screen shows and the photo,
// with a (1=1) condition that where items narrow.
QString TerminalEmployeesQuery();

} // namespace kronivo
