#include "timeobject/employeestore.h"

namespace kronivo {

QString TerminalEmployeesQuery()
{
    return QStringLiteral("SELECT PK_EMPID, EMPCode, DeviceCode, TitleEN, FirstNameEN, MiddleNameEN, LastNameEN, TitleTH, "
                          "FirstNameTH, LastNameTH, StartDate, Birthdate, PaymentTypeID, ShiftID, Photo FROM HR_EMP WHERE (1=1)");
}

} // namespace kronivo
