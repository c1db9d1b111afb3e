#pragma once
// The data of the text export: the punches (HR_EMPTIMELOG) or the punches
// made from time card rows (a memory table), a one-row preview table, the
// default layout and the columns the designer offers; the employee filter
// and the time card rows of one export run.

#include "ledgerdesk/export/dataview.h"

#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"
#include "timeobject/rows/queryrow.h"

#include <QtCore/QHash>

class TDataSet;
class TVLMADODataset;
class TVLMMemoryData;
class TWHEREItem;
class TWHEREItems;

class TdmTimeLogExport : public TVLMDataModule {
    Q_OBJECT
public:
    // sampleTime: the preview row's WorkTime (the moment of creation).
    TdmTimeLogExport(kronivo::Database &db, TDateTime sampleTime, QObject *parent = nullptr);
    ~TdmTimeLogExport() override;

    TVLMADODataset *idsTimeLog;
    TVLMMemoryData *mdsTimeLog;
    TVLMMemoryData *mdsTimeLogPreview;

    kronivo::Database &Db() const { return m_db; }
    // The default layout bound to the current source.
    TVLMDataView *GetDataView();
    TVLMColumnList *GetSourceColumns();
    // mdsTimeLog for time cards, else idsTimeLog.
    TDataSet *GetSourceDataset() const;
    TWHEREItems &GetTimeLogConditions();
    // The punches of idsTimeLog's conditions in its order, as a forward-only
    // reader of only the columns the names find (trimmed, without regard to
    // case, as a layout's columns find theirs): the driver turns every column
    // read into a value, and a punch has thirteen. Throws EDatabaseError as
    // an open does.
    kronivo::QueryRow ReadPunches(const QStringList &fieldNames);
    bool UseCardRows() const { return m_useCardRows; }
    void SetUseCardRows(bool useCardRows);
    TDataSet *GetPreviewData() const;

private:
    kronivo::Database &m_db;
    std::unique_ptr<TVLMMemoryData> m_timeLog;
    std::unique_ptr<TVLMMemoryData> m_preview;
    TVLMDataView m_defaultView;
    std::unique_ptr<TVLMColumnList> m_sourceColumns;
    bool m_useCardRows = false;
};

// The layout used when none is chosen: the device code in 20, in/out, the
// time as "yyyymmdd hhnn" and the cancel mark, blank-separated (38
// characters a line).
void BuildDefaultTimeLogView(TVLMDataView &view);

// The employees of one export run, narrowed by the employee condition.
class TdmEmpFilter : public QObject {
    Q_OBJECT
public:
    explicit TdmEmpFilter(kronivo::Database &db, QObject *parent = nullptr);
    ~TdmEmpFilter() override;

    TVLMADODataset *idsEmp;

    // Remembers the condition (nothing: every employee) and closes idsEmp.
    void SetFilterItem(const TWHEREItem *item);
    // The column's values of the matching employees.
    QVariantList GetFieldValues(const QString &fieldName);
    // The DEVICECODE of the employee, "n/a" when there is none.
    QString GetDeviceCode(int empId);

private:
    void openEmployees();
    std::unique_ptr<TVLMADODataset> m_employees;
    std::unique_ptr<TWHEREItem> m_condition;
    QHash<int, QString> m_deviceCodes;
    bool m_codesRead = false;
};

// The time card rows of one export run.
class TdmTimeBillExport : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmTimeBillExport(kronivo::Database &db, QObject *parent = nullptr);
    TVLMADODataset *idsEmpTimeBill;
};

// Appends one row to punches per filled In and Out of each time card row of
// cards, in the rows' order, periods in order and In before Out, with the
// employee's device code (EmpDeviceCode, WorkTime, InOutFlag 0 for an In and
// 1 for an Out, Source). Answers the rows added.
int FillPunchesFromTimeCards(TDataSet &cards, TdmEmpFilter &employees, TVLMMemoryData &punches);
