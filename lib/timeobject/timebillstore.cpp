#include "timeobject/timebillstore.h"

#include "dataset/transaction.h"
#include "timeobject/daystatus.h"
#include "timeobject/rowstore.h"
#include "zu/zufail.h"

namespace kronivo {

namespace {
const QString kTable = QStringLiteral("HR_EMPTIMEBILL");
const QString kKey = QStringLiteral("PK_EMPTIMEBILLID");
} // namespace

bool LoadTimeBillRows(Database &db, int empId, TDateTime first, TDateTime last, TMemoryRows &rows, QString *error)
{
    TRowStore store(db);
    const bool ok = store.select(kTable, QStringLiteral("EMPID = ? and WorkDate >= ? and WorkDate <= ?"),
                                 {empId, store.bindDate(zu::datePart(first)), store.bindDate(zu::datePart(last))},
                                 QStringLiteral("WorkDate"), rows);
    if (!ok && error)
        *error = store.errorString();
    return ok;
}

TMemoryRow NewTimeBillRow(Database &db)
{
    return TRowStore(db).blankRow(kTable);
}

bool SaveTimeBillRows(Database &db, TMemoryRows &rows, QString *error)
{
    TRowStore store(db);
    TransactionScope transaction(db.sql());
    bool ok = transaction.isActive();
    std::vector<size_t> inserted;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        TMemoryRow &row = rows[i];
        if (rowIsNull(row, kKey)) {
            ok = store.insert(kTable, row);
            inserted.push_back(i);
        } else {
            ok = store.update(kTable, row, {kKey});
        }
    }
    if (ok)
        ok = transaction.commit();
    // Rolled back: the keys handed out in this call no longer exist.
    if (!ok)
        for (size_t i : inserted)
            rows[i].set(kKey, ColumnType::Integer, QVariant(), true);
    if (!ok && error)
        *error = store.errorString().isEmpty() ? transaction.errorString() : store.errorString();
    return ok;
}

bool MarkUnsummarisedDaysAbsent(Database &db, int empId, TDateTime from, TDateTime before, QString *error)
{
    const TRowStore store(db);
    const QSqlQuery q = db.query(
        QStringLiteral("UPDATE HR_EMPTIMEBILL SET SpecWorkFlag = ? WHERE EmpID = ? AND WorkingFlag = ? "
                       "AND (SpecWorkFlag = ? OR SpecWorkFlag = ?) AND WorkDate >= ? AND WorkDate < ?"),
        {dsAbsence, empId, codeOf(DayKind::Working), dsNotSummarised, dsUnknown, store.bindDate(from), store.bindDate(before)});
    return q.isActive() || zu::fail(error, db.errorString());
}

} // namespace kronivo
