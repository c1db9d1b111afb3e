/*
 * Runs the employee choice query and shows each row as one option of code and names, keeping the
 * row keys in the same order, so the chosen option index maps back to its PK_EMPID.
 */
#include "ledgerdesk/mainwindow/employeechoice.h"

#include "timeobject/stores/employeestore.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

namespace ledgerdesk {

int ChooseEmployee(kronivo::Database &db, const QString &title)
{
    kronivo::ChoiceRequest request;
    request.title = title;
    request.label = QCoreApplication::translate("TfrmTimeBillMain", "รหัสพนักงาน");
    QList<int> keys;
    QSqlQuery q = db.query(kronivo::EmployeeChoicesQuery());
    while (q.next()) {
        keys << q.value(0).toInt();
        request.options << QStringLiteral("%1  %2%3  %4")
                               .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
    }
    const int chosen = kronivo::prompts().choose(request);
    // keys and options grow in step, so option i belongs to keys[i]; a negative or out-of-range
    // index, such as -1 for no choice, gives 0.
    return chosen >= 0 && chosen < keys.size() ? keys[chosen] : 0;
}

} // namespace ledgerdesk
