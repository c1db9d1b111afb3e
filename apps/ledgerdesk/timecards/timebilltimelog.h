#pragma once
// The punch grid: the punches read for the employee's pay period, coloured
// by their in/out flag. The operator may correct a punch's flag, time and
// marks; "จัดเก็บ" stores them with an edit-log row each (the time cards
// follow at the next build).
#include "ledgerdesk/timecards/punchrows.h"

#include "ui/forms/vlmform.h"

#include <QtCore/QAbstractTableModel>

#include <functional>

class QComboBox;
class QStandardItemModel;
class QTableView;
class QTreeView;
class QWidget;

namespace ledgerdesk {
class GroupBar;
class TimeCardSession;

class PunchGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colDate, colInOut, colTime, colSource, colCancelled, colProcessed, colCount };
    explicit PunchGridModel(QObject *parent = nullptr);
    void setRows(std::vector<PunchRow> rows);
    const std::vector<PunchRow> &rows() const { return m_rows; }
    const std::vector<PunchRow> &original() const { return m_original; }
    bool changed() const { return m_rows != m_original; }
    void revert() { setRows(m_original); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    std::vector<PunchRow> m_rows;
    std::vector<PunchRow> m_original;
};
} // namespace ledgerdesk

class TfrmTimeBillTimeLog : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillTimeLog(ledgerdesk::TimeCardSession &session, QWidget *parent = nullptr);
    // Reads the punches of the session's period again.
    void Reload();
    bool Save();
    // Punches changed in the grid and not saved yet.
    bool HasUnsavedChanges() const override;
    // "จัดเก็บเป็นไฟล์ Excel": the grid as shown, dates and marks included.
    void ExportExcel();
    // "Reupdate Timebill": the focused punch fed again to the engine, which
    // places it in its day's time card (a punch already processed or
    // cancelled is left as it is).
    void ReupdateTimebill();
    // The group bar: the punches grouped by one column (-1: none), shown
    // as a tree of groups to read; corrections are made ungrouped.
    void SetGroupBarShown(bool on);
    void GroupBy(int column);
    void Translate() override;

    // Asks where to save the export (empty: cancelled).
    std::function<QString(const QString &proposed)> chooseExportFile;

    QTableView *grdTimeLog;
    ledgerdesk::PunchGridModel *mdlTimeLog;
    ledgerdesk::GroupBar *grpTimeLog;
    // The group bar's parts.
    QWidget *pnGroupBar;
    QComboBox *cbGroupBy;
    QTreeView *tvGrouped;
    QStandardItemModel *mdlGrouped;
    QAction *actSave;
    QAction *actCancel;
    QAction *actGroupBar;
    QAction *actExcel;
    // Ctrl+Shift+F10, kept off the toolbar.
    QAction *actReupdate;

protected:
    bool SaveChanges() override { return Save(); }
    void DiscardChanges() override;

private:
    void UpdateActions();
    // The punches of the session's period as stored; false (said) when the
    // database refused.
    bool LoadStoredPunches(std::vector<ledgerdesk::PunchRow> &rows);
    // A punch as the operator knows it: the employee, its date and time.
    QString PunchName(const ledgerdesk::PunchRow &punch) const;
    ledgerdesk::TimeCardSession &m_session;
};
