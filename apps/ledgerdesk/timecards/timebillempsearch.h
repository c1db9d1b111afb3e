#pragma once
// The employee search of the time card manager: the search definition
// "sdSearchEm" over every employee, used by the main window's employee
// search and by the period reset's choice of employees.
#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"

#include <QtCore/QList>

class QWidget;
class TfrmGeneralSearch2;

class TdmTimeBillEmpSearch : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmTimeBillEmpSearch(kronivo::Database &db, QObject *parent = nullptr);
};

namespace ledgerdesk {

// Runs "sdSearchEm" in the dialog, narrowed to one pay-period type when
// typeId > 0; the PK_EMPID of every row chosen (several with multiSelect),
// empty when the operator cancelled or chose none.
QList<int> SearchEmployees(TfrmGeneralSearch2 &dialog, kronivo::Database &db, const QString &caption, bool multiSelect,
                           int typeId = 0);

} // namespace ledgerdesk
