/*
 * Reads, deletes and appends an employee's logged corrections in HR_EMPTIMEBILLEDITLOG through
 * RowStore. Loads select a date window and sort the items for replay. Deletions match each item by
 * key, employee and logical date inside one transaction. Appends insert row by row inside a
 * SaveTransaction and read each new key back. EditLogStore wraps the load for the engine, sharing
 * a caller's RowStore and reporting through the StatementCache.
 */
#include "timeobject/stores/editlogstore.h"

#include "dataset/rows/databaseerror.h"
#include "dataset/writes/savetransaction.h"
#include "dataset/writes/transaction.h"
#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace kronivo {

namespace {
const QString kEditLogKey = QStringLiteral("PK_EMPTIMEBILLEDITLOGID");
} // namespace

bool LoadEditLog(Database &db, int empId, TDateTime first, TDateTime last, TVLMEditLogList &list, QString *error)
{
    RowStore store(db);
    return LoadEditLog(store, empId, first, last, list, error);
}

bool LoadEditLog(RowStore &store, int empId, TDateTime first, TDateTime last, TVLMEditLogList &list, QString *error)
{
    MemoryRows rows;
    // The upper bound is the day after last's date and is exclusive, so every time on that day is
    // included. With first and last on one day, the window is that whole day.
    if (!store.select(kEditLogTable, QStringLiteral("EmpID = ? and LogicalDate >= ? and LogicalDate < ?"),
                      {empId, store.bindDate(zu::datePart(first)), store.bindDate(zu::datePart(last) + 1)},
                      QStringLiteral("EditTime, PK_EMPTIMEBILLEDITLOGID"), rows)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    // Cleared only after a successful select, so a failed read keeps the list's old items.
    list.Clear();
    for (const MemoryRow &row : rows)
        list.Add().LoadFromDataset(row);
    list.SortForReplay();
    return true;
}

RowStore::AsRead DeleteEditLog(Database &db, const TVLMEditLogList &read, int *gone, QString *error)
{
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive()) {
        zu::fail(error, transaction.errorString());
        return RowStore::AsRead::Failed;
    }
    for (int i = 0; i < read.Count(); ++i) {
        // A correction's row is never changed once logged (a later change
        // logs a row of its own): its key, with the employee and the day it
        // was read under, names it as read.
        const TVLMEditLogItem &item = read.GetItem(i);
        MemoryRow asRead;
        asRead.set(kEditLogKey, ColumnType::Integer, item.PK);
        asRead.set(QStringLiteral("EmpID"), ColumnType::Integer, item.EmpID);
        asRead.set(QStringLiteral("LogicalDate"), ColumnType::DateTime, item.LogicalDate);
        const RowStore::AsRead removed = store.removeAsRead(kEditLogTable, asRead, {kEditLogKey});
        if (removed == RowStore::AsRead::Written)
            continue;
        // gone is set only for a concurrent change. The error text is filled both for that case
        // and for Failed, and the early return skips the commit.
        if (removed == RowStore::AsRead::ChangedMeanwhile && gone)
            *gone = i;
        zu::fail(error, store.errorString());
        return removed;
    }
    if (!transaction.commit()) {
        zu::fail(error, transaction.errorString());
        return RowStore::AsRead::Failed;
    }
    return RowStore::AsRead::Written;
}

bool DeleteEmployeeEditLog(const QSqlDatabase &connection, int empId, QString *error)
{
    return DeleteRowsWhereEqual(connection, kEditLogTable, QStringLiteral("EmpID"), empId, error);
}

bool AppendEditLog(Database &db, TVLMEditLogList &list, QString *error)
{
    // Joins the caller's save when one is open (the log belongs to the
    // cards it explains and must go or stay with them); alone it is a
    // transaction of its own.
    RowStore store(db);
    QString failure;
    try {
        SaveTransaction transaction(db.sql());
        bool ok = true;
        // Stops at the first refused insert; the keys given to earlier items are then reset below.
        for (int i = 0; ok && i < list.Count(); ++i) {
            MemoryRow row = store.blankRow(kEditLogTable);
            list.GetItem(i).SaveToDataset(row);
            ok = store.insert(kEditLogTable, row);
            if (ok)
                list.GetItem(i).PK = int(readInteger(row, QStringLiteral("PK_EMPTIMEBILLEDITLOGID")));
        }
        if (ok) {
            transaction.commit();
            return true;
        }
        failure = store.errorString();
    } catch (const EDatabaseError &e) {
        failure = e.message();
    }
    for (int i = 0; i < list.Count(); ++i)
        list.GetItem(i).PK = 0; // rolled back: no key was kept
    if (error)
        *error = failure;
    return false;
}

EditLogStore::EditLogStore(StatementCache &statements, RowStore &rows)
    : m_statements(statements)
    , m_rows(rows)
{}

bool EditLogStore::load(int empId, engine::Ms first, engine::Ms last, TVLMEditLogList &log)
{
    QString error;
    // Both bounds become the start of their day before conversion. The failure text goes to the
    // statement cache, and the result of its fail is returned.
    if (!LoadEditLog(m_rows, empId, engine::fromMs(engine::dateOf(first)), engine::fromMs(engine::dateOf(last)), log, &error))
        return m_statements.fail(error);
    return true;
}

} // namespace kronivo
