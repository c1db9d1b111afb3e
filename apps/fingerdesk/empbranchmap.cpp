/*
 * Keeps an employee's branch membership. SetEmployee reads every branch and marks those mapped to
 * the employee, Edit shows them as a list of check boxes, and Apply writes only the difference
 * between the edit and what was read, in one transaction. m_choices is the shared state:
 * SetEmployee fills it, and Apply compares against it and then replaces it. SetEmployee must
 * succeed before Edit, which refuses while the module is not active.
 */
#include "empbranchmap.h"

#include "dataset/connection/database.h"
#include "dataset/connection/tablenames.h"
#include "dataset/writes/transaction.h"
#include "ui/prompts/promptservice.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TfrmEditEmpBranch::TfrmEditEmpBranch(std::vector<BranchChoice> branches, QWidget *parent)
    : TVLMBasicForm(parent)
    , m_branches(std::move(branches))
{
    setObjectName(QStringLiteral("frmEditEmpBranch"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    // There is one grid row per branch, in m_branches order: column 0 holds the check mark, 1 the
    // name and 2 the description.
    m_grid = new QTableWidget(int(m_branches.size()), 3, this);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Sorting stays off so that grid row r is still m_branches[r] when Branches reads the marks
    // back.
    m_grid->setSortingEnabled(false);
    for (int r = 0; r < int(m_branches.size()); ++r) {
        const BranchChoice &b = m_branches[std::size_t(r)];
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(b.Checked ? Qt::Checked : Qt::Unchecked);
        m_grid->setItem(r, 0, check);
        for (int c = 1; c <= 2; ++c) {
            auto *item = new QTableWidgetItem(c == 1 ? b.Name : b.Description);
            item->setFlags(Qt::ItemIsEnabled);
            m_grid->setItem(r, c, item);
        }
    }
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 300);
}

void TfrmEditEmpBranch::Translate()
{
    setWindowTitle(tr("สาขา"));
    m_grid->setHorizontalHeaderLabels({tr("สังกัด"), tr("ชื่อสาขา"), tr("คำอธิบาย")});
    m_ok->setText(tr("ตกลง"));
    m_cancel->setText(tr("ยกเลิก"));
}

std::vector<BranchChoice> TfrmEditEmpBranch::Branches() const
{
    // Starts from the branches as they were passed in and takes only the check state from the
    // grid, so ids, names and descriptions cannot change.
    std::vector<BranchChoice> out = m_branches;
    for (int r = 0; r < int(out.size()); ++r)
        out[std::size_t(r)].Checked = m_grid->item(r, 0)->checkState() == Qt::Checked;
    return out;
}

bool TdmEmpBranchMap::TableExists() const
{
    const QStringList tables = kronivo::tableNamesOf(m_db);
    // Both tables must exist, matched case-insensitively; if only one exists the result is false.
    return tables.contains(QStringLiteral("VLM_EMP_BRANCH_MAP"), Qt::CaseInsensitive)
           && tables.contains(QStringLiteral("VLM_BRANCH"), Qt::CaseInsensitive);
}

bool TdmEmpBranchMap::SetEmployee(int empID)
{
    m_empID = empID;
    // The previous employee's choices are dropped first. On a failed query the list therefore
    // holds at most unchecked branches, and the module is inactive.
    m_choices.clear();
    QSqlQuery branches(m_db);
    if (!branches.exec(
            QStringLiteral("select PK_BRANCH_ID, BRANCH_NAME, BRANCH_DESCRIPTION from vlm_branch order by PK_BRANCH_ID"))) {
        kronivo::showError(kronivo::sqlErrorMessage(branches.lastError()));
        return m_active = false;
    }
    // Every branch starts unchecked; the map rows then check the ones the employee has.
    while (branches.next())
        m_choices.push_back({branches.value(0).toInt(), false, branches.value(1).toString(), branches.value(2).toString()});
    QSqlQuery map(m_db);
    map.prepare(QStringLiteral("select BRANCH_ID from vlm_emp_branch_map WHERE TAB_RCID=:TAB_RCID"));
    map.bindValue(QStringLiteral(":TAB_RCID"), empID);
    if (!map.exec()) {
        kronivo::showError(kronivo::sqlErrorMessage(map.lastError()));
        return m_active = false;
    }
    // A map row whose branch is not in vlm_branch matches nothing and is ignored.
    while (map.next())
        for (BranchChoice &c : m_choices)
            if (c.BranchID == map.value(0).toInt())
                c.Checked = true;
    return m_active = true;
}

bool TdmEmpBranchMap::Apply(const std::vector<BranchChoice> &edited)
{
    // Only the branches checked or cleared here are written: another desk's
    // changes of the others stay. A branch row holds nothing but its two
    // keys, so one both desks checked is stored once, and one both cleared
    // is gone either way.
    kronivo::TransactionScope transaction(m_db);
    if (!transaction.isActive())
        return false;
    for (const BranchChoice &choice : edited) {
        const auto before = std::find_if(m_choices.begin(), m_choices.end(),
                                         [&](const BranchChoice &c) { return c.BranchID == choice.BranchID; });
        // A branch missing from what was read counts as unchecked, so checking it inserts and
        // leaving it clear writes nothing. Example: read {1 checked, 2 clear}, edited {1 clear, 2
        // clear} gives one DELETE, for branch 1.
        const bool was = before != m_choices.end() && before->Checked;
        if (was == choice.Checked)
            continue;
        QSqlQuery q(m_db);
        QVariantList values = {m_empID, choice.BranchID};
        if (choice.Checked) {
            // The NOT EXISTS guard skips the insert when the pair is already stored. It takes four
            // positional values: the two inserted, then the same two again for the check.
            q.prepare(QStringLiteral("INSERT INTO VLM_EMP_BRANCH_MAP (TAB_RCID, BRANCH_ID) SELECT CAST(? AS INTEGER), CAST(? AS "
                                     "INTEGER) WHERE NOT EXISTS (SELECT 1 FROM VLM_EMP_BRANCH_MAP WHERE TAB_RCID = ? AND "
                                     "BRANCH_ID = ?)"));
            values << m_empID << choice.BranchID;
        } else {
            q.prepare(QStringLiteral("DELETE FROM VLM_EMP_BRANCH_MAP WHERE TAB_RCID = ? AND BRANCH_ID = ?"));
        }
        for (const QVariant &value : values)
            q.addBindValue(value);
        // Returning here leaves the transaction uncommitted and m_choices as it was read.
        if (!q.exec())
            return false;
    }
    if (!transaction.commit())
        return false;
    // Only after the commit does the edit become the baseline for the next Apply.
    m_choices = edited;
    return true;
}

bool TdmEmpBranchMap::Edit(QWidget *parent)
{
    if (!m_active) {
        kronivo::showError(QStringLiteral("Error Module Not Active"));
        return false;
    }
    std::unique_ptr<TfrmEditEmpBranch> editor(kronivo::makeForm<TfrmEditEmpBranch>(m_choices, parent));
    // Cancel writes nothing and counts as success.
    if (kronivo::runModal(*editor) != QDialog::Accepted)
        return true;
    return Apply(editor->Branches());
}
