#pragma once
// The leave types (HR_EMPLEAVETYPE) for their editor. Rows are edited in
// the dataset; a new one is stored through the leave-type writer, so that it
// gets its key from the database, a stored one by the dataset, which refuses
// a type another desk changed since it was read.
#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"

class TVLMADODataset;
class TVLMDataManager;

class TDMLeaveTypeEdit : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TDMLeaveTypeEdit(kronivo::Database &db, QObject *parent = nullptr);

    TVLMADODataset *adsLeaveTypeEdit;
    TVLMDataManager *idmLeaveTypeEdit;

    // Stores the row being edited or inserted, then shows the stored rows
    // with the cursor on it. False with the database's message.
    bool SaveCurrent(QString *error);

private:
    kronivo::Database &m_db;
};
