/*
 * Loads and stores pay-period types and pay periods through TRowStore. Any failure becomes false,
 * with the store's or the transaction's message passed on through fail. Inserts read the generated
 * key back from the inserted row.
 */
#include "timebill/payschedulestore.h"

#include "dataset/transaction.h"
#include "timeobject/rowstore.h"

namespace kronivo {

namespace {
const QString kTypeTable = QStringLiteral("HR_PAYRLMSCHTYPE");
const QString kTypeKey = QStringLiteral("PK_SCHTypeID");
const QString kPeriodTable = QStringLiteral("HR_PAYRLMSCHEDULE");
const QString kPeriodKey = QStringLiteral("PK_PayRLMScheduleID");

// Returns false so that a call can end a condition, as in update || fail.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}
} // namespace

bool LoadScheduleType(Database &db, int typeId, TVLMScheduleTypeItem &type, QString *error)
{
    TRowStore store(db);
    TMemoryRows rows;
    if (!store.select(kTypeTable, kTypeKey + QStringLiteral(" = ?"), {typeId}, QString(), rows))
        return fail(error, store.errorString());
    if (rows.empty())
        return fail(error, QStringLiteral("Pay-period type %1 not found").arg(typeId));
    // The type's own UseSubTypeColumns decides which layout the row is read as, so it must be set
    // before the call.
    return type.LoadFromDataset(rows.front());
}

bool SaveScheduleType(Database &db, TVLMScheduleTypeItem &type, QString *error)
{
    TRowStore store(db);
    TMemoryRow row = store.blankRow(kTypeTable);
    type.SaveToDataset(row);
    // A positive key means the row exists. The key column is set here because SaveToDataset does
    // not write it.
    if (type.PK_SCHTypeID > 0) {
        row.set(kTypeKey, ColumnType::Integer, type.PK_SCHTypeID);
        return store.update(kTypeTable, row, {kTypeKey}) || fail(error, store.errorString());
    }
    if (!store.insert(kTypeTable, row))
        return fail(error, store.errorString());
    // The insert leaves the new key in the row.
    type.PK_SCHTypeID = int(readInteger(row, kTypeKey));
    return true;
}

bool LoadPaySchedules(Database &db, int typeId, int year, TVLMPayScheduleList &list, QString *error)
{
    TRowStore store(db);
    TMemoryRows rows;
    if (!store.select(kPeriodTable, QStringLiteral("PaymentSchTypeID = ? and YearOf = ?"), {typeId, year},
                      QStringLiteral("ScheduleNo"), rows))
        return fail(error, store.errorString());
    list.Clear();
    list.Year = year;
    for (const TMemoryRow &row : rows)
        if (!list.AddNew()->LoadFromDataset(row))
            return fail(error, QStringLiteral("Pay period without BeginDate or EndDate"));
    return true;
}

bool InsertPaySchedules(Database &db, TVLMPayScheduleList &list, QString *error)
{
    TRowStore store(db);
    TransactionScope transaction(db.sql());
    // When no transaction starts, the loop inserts nothing and the failure path runs.
    bool ok = transaction.isActive();
    for (int i = 0; ok && i < list.Count(); ++i) {
        TMemoryRow row = store.blankRow(kPeriodTable);
        list.GetItem(i).SaveToDataset(row);
        ok = store.insert(kPeriodTable, row);
        if (ok)
            list.GetItem(i).PK_PayRLMScheduleID = int(readInteger(row, kPeriodKey));
    }
    if (ok)
        ok = transaction.commit();
    if (!ok) {
        // Every key goes back to 0, those read before the failing step included, so the items
        // again count as unsaved.
        for (int i = 0; i < list.Count(); ++i)
            list.GetItem(i).PK_PayRLMScheduleID = 0; // rolled back
        // The store's message wins; the transaction's is used when the failure came from starting
        // or committing it.
        return fail(error, store.errorString().isEmpty() ? transaction.errorString() : store.errorString());
    }
    return true;
}

} // namespace kronivo
