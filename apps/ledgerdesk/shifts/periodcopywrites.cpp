#include "ledgerdesk/shifts/periodcopywrites.h"
#include "ledgerdesk/shifts/shiftrecordname.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"
#include "timebill/stores/periodshiftstore.h"

#include <functional>

using namespace kronivo;

namespace {

struct CopyRows {
    const QString &table;
    QString key;
    bool (*update)(Database &, const PeriodShiftRowChange &, QString *, bool *);
    bool (*remove)(Database &, const MemoryRow &, QString *, bool *);
};

const CopyRows kHeaderRows{kPeriodShiftTable, QStringLiteral("PK_EMPSHIFTREFMSID"), UpdatePeriodShiftHeader, DeletePeriodShift};
const CopyRows kDayRows{kPeriodShiftDayTable, QStringLiteral("PK_EMPSHIFTREFID"), UpdatePeriodShiftDay, DeletePeriodShiftDay};

bool valueChanged(const QVariant &now, const QVariant &read)
{
    if (now.isNull() || read.isNull())
        return now.isNull() != read.isNull();
    return now != read;
}

// The columns of the table the row changed, with their new values and
// their values as read.
PeriodShiftRowChange changeOf(const TVLMADODataset &rows, int row, const TField &key, const TableDef &table)
{
    PeriodShiftRowChange change{rows.originalValueAt(row, key.index()).toLongLong(), {}, {}};
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const TField *field = rows.field(i);
        const ColumnDef *column = field->fieldKind() == TFieldKind::fkData ? table.column(field->fieldName()) : nullptr;
        if (column && !column->autoIncrement && valueChanged(rows.valueAt(row, i), rows.originalValueAt(row, i))) {
            change.changed.set(column->name, column->type, rows.valueAt(row, i));
            change.read.set(column->name, column->type, rows.originalValueAt(row, i));
        }
    }
    return change;
}

QVariant copyColumnValue(const DataRow &row, const QString &column)
{
    const int at = row.columnIndex(column);
    return at < 0 ? QVariant() : row.columnValue(at);
}

// The columns of the table a deleted row held, as read.
MemoryRow deletedRow(const TVLMADODataset &rows, qsizetype deleted, const TableDef &table)
{
    MemoryRow read;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const TField *field = rows.field(i);
        if (const ColumnDef *column = field->fieldKind() == TFieldKind::fkData ? table.column(field->fieldName()) : nullptr)
            read.set(column->name, column->type, rows.deletedValues(i).value(deleted));
    }
    return read;
}

// A row of the copy as the operator knows it: whose copy for which period
// and, for a weekday row, the day; `asRead` gives a column's value as read.
QString copyRowName(Database &db, const std::function<QVariant(const QString &column)> &asRead)
{
    return ledgerdesk::PeriodCopyRecordName(db, asRead(QStringLiteral("EmpID")).toInt(),
                                            asRead(QStringLiteral("ScheduleID")).toInt(),
                                            asRead(QStringLiteral("WeekDay")).toInt());
}

// A refusal: another desk's change or delete names the row this window
// read; anything else as the store words it.
[[noreturn]] void refuse(const CopyRows &copy, bool changedMeanwhile, const std::function<QString()> &record,
                         const QString &error)
{
    if (changedMeanwhile)
        throw EChangedMeanwhile(copy.table, record());
    throw EDatabaseError(error);
}

// As a dataset writes its buffer: the deleted rows first, then the changed
// ones in row order.
void writeChanges(Database &db, const TVLMADODataset &rows, const CopyRows &copy)
{
    const TableDef *table = mainSchema().table(copy.table);
    const TField *key = rows.findField(copy.key);
    if (!table || !key)
        throw EDatabaseError(QStringLiteral("%1: the query lacks the key columns of %2").arg(rows.name, copy.table));
    QString error;
    bool meanwhile = false;
    for (qsizetype i = 0; i < rows.deletedValues(key->index()).size(); ++i) {
        const MemoryRow read = deletedRow(rows, i, *table);
        if (!copy.remove(db, read, &error, &meanwhile))
            refuse(
                copy, meanwhile,
                [&] { return copyRowName(db, [&](const QString &column) { return copyColumnValue(read, column); }); }, error);
    }
    for (int row = 0; row < rows.recordCount(); ++row) {
        const TUpdateStatus status = rows.rowStatus(row);
        if (status == TUpdateStatus::usInserted)
            throw EDatabaseError(QStringLiteral("%1: a period's copy of a shift is made by the build").arg(copy.table));
        if (status == TUpdateStatus::usModified && !copy.update(db, changeOf(rows, row, *key, *table), &error, &meanwhile))
            refuse(
                copy, meanwhile,
                [&] {
                    return copyRowName(db, [&](const QString &column) {
                        const TField *field = rows.findField(column);
                        return field ? rows.originalValueAt(row, field->index()) : QVariant();
                    });
                },
                error);
    }
}

} // namespace

void WritePeriodShiftHeaderChanges(Database &db, const TVLMADODataset &header)
{
    writeChanges(db, header, kHeaderRows);
}

void WritePeriodShiftDayChanges(Database &db, const TVLMADODataset &days)
{
    writeChanges(db, days, kDayRows);
}
