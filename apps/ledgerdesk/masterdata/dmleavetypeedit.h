#pragma once
// The leave types (HR_EMPLEAVETYPE) for their editor. Rows are edited in
// the dataset and stored through the leave-type writer: a new one gets its
// key from the database, a stored one is written only in the columns
// changed here and only while they are stored as read, so a type another
// desk changed meanwhile in such a column is refused.
#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"
#include "timeobject/stores/rowstore.h"

class TVLMADODataset;
class TVLMDataManager;

class TDMLeaveTypeEdit : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TDMLeaveTypeEdit(kronivo::Database &db, QObject *parent = nullptr);

    TVLMADODataset *adsLeaveTypeEdit;
    TVLMDataManager *idmLeaveTypeEdit;

    // Stores the row being edited or inserted, then shows the rows as
    // stored (another desk's columns too) with the cursor on it. Refused
    // (ChangedMeanwhile) when another desk changed a column changed here or
    // deleted the type: nothing stored, the edit dropped, the rows shown as
    // stored, *error the message naming the type by its code and name.
    // Failed with the database's message, the edit kept.
    kronivo::RowStore::AsRead SaveCurrent(QString *error);
    // Deletes the type the cursor is on, as read, and shows the rows as
    // stored; refused as SaveCurrent is.
    kronivo::RowStore::AsRead DeleteCurrent(QString *error);

private:
    // What the operator is told when another desk changed or deleted the
    // type meanwhile, naming it by its code and name as read.
    static QString ChangedMeanwhileText(const kronivo::DataRow &read);
    // Drops the edit pending and reads the types again, on the type with
    // the key when it is still there.
    void ShowStored(const QVariant &key);

    kronivo::Database &m_db;
};
