#pragma once
// The pay-period assignment grid: every employee with the pay-period type,
// wage type and shift the time cards are built by, set in one grid for the
// whole company. An employee without a pay-period type has no periods and
// is never built, so this is where a new company's employees get theirs.
#include "ui/forms/vlmform.h"

#include "dataset/connection/database.h"

#include <memory>

class QTableView;
class TVLMADODataset;

namespace kronivo {
class FieldGridModel;
}

class TfrmSelectSchedule : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmSelectSchedule(kronivo::Database &db, QWidget *parent = nullptr);
    ~TfrmSelectSchedule() override;

    // Puts the cursor on the employee; false when not listed.
    bool LocateEmployee(int empId);
    // "ค้นหา": the operator picks an employee by code and name.
    void Search();

    void Translate() override;

    QTableView *grdEmployees;
    kronivo::FieldGridModel *mdlEmployees;
    QAction *actSearch;
    TVLMADODataset *adsEmployees;

private:
    void FillChoices();

    kronivo::Database &m_db;
    std::unique_ptr<TVLMADODataset> m_rows;
};
