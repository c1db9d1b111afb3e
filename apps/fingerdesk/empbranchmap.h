#pragma once
// The branches an employee belongs to (VLM_EMP_BRANCH_MAP), edited as a
// list of all branches with a check mark each.
#include "ui/forms/vlmbasicform.h"

#include <QtSql/QSqlDatabase>

#include <vector>

class QTableWidget;
class QPushButton;

struct BranchChoice {
    int BranchID = 0;
    bool Checked = false;
    QString Name;
    QString Description;
};

class TfrmEditEmpBranch : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmEditEmpBranch(std::vector<BranchChoice> branches, QWidget *parent = nullptr);
    void Translate() override;
    std::vector<BranchChoice> Branches() const;
    QTableWidget *Grid() const { return m_grid; }

private:
    std::vector<BranchChoice> m_branches;
    QTableWidget *m_grid;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

class TdmEmpBranchMap {
public:
    explicit TdmEmpBranchMap(const QSqlDatabase &db)
        : m_db(db)
    {}

    bool TableExists() const;
    // Reads the branches and the employee's map; false (after a message) on a database error.
    bool SetEmployee(int empID);
    int EmpID() const { return m_empID; }
    const std::vector<BranchChoice> &Choices() const { return m_choices; }
    // Shows the editor; on OK adds the newly checked branches and removes the
    // cleared ones, in one transaction, leaving the others as they are stored
    // (another desk's changes of them stay). False when not active or the
    // writing failed.
    bool Edit(QWidget *parent);
    bool Apply(const std::vector<BranchChoice> &edited);

private:
    QSqlDatabase m_db;
    int m_empID = -1;
    bool m_active = false;
    std::vector<BranchChoice> m_choices;
};
