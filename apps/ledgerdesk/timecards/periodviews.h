#pragma once
// The read-only views behind an employee's pay period: the edit log of the
// operator's corrections (user, day, action, field, old and new value, when)
// and the period's attendance summary rows.
#include "ui/forms/vlmform.h"

#include "dataset/connection/database.h"

class QMenu;
class QStandardItemModel;
class QTableView;

namespace ledgerdesk {
class TimeCardSession;
}

class TfrmTimeBillEditLog : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillEditLog(ledgerdesk::TimeCardSession &session, QWidget *parent = nullptr);
    // Fills the grid from the session's stored log (by day, then as logged).
    void Reload();
    // Deletes the whole log shown, after the operator typed the keyword;
    // offered only in the grid's pop-up menu.
    void DeleteAll();
    void Translate() override;

    QTableView *grdEditLog;
    QStandardItemModel *mdlEditLog;
    QAction *actDeleteAll;
    QMenu *pmGrid;

private:
    QString UserName(int userId);
    ledgerdesk::TimeCardSession &m_session;
    QHash<int, QString> m_userNames;
};

// One period's summary rows: effective rows first; a type missing from the
// summary types shows an empty "รายการ".
class TfrmEmpAttnSumView : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmEmpAttnSumView(QWidget *parent = nullptr);
    void Load(kronivo::Database &db, int empId, int scheduleId);
    void Translate() override;

    QTableView *grdSummary;
    QStandardItemModel *mdlSummary;
};

class TfrmAttnSum : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmAttnSum(ledgerdesk::TimeCardSession &session, QWidget *parent = nullptr);
    void Reload();
    void Translate() override;

    TfrmEmpAttnSumView *frmView;

private:
    ledgerdesk::TimeCardSession &m_session;
};
