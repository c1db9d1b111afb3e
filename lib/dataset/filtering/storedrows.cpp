// Showing a window its rows as they are stored: after a refusal the whole
// unit (a master and its details) read again in place, each on the record
// it was on; after a save the rows it wrote read back, so that what another
// desk stored meanwhile in the columns this save left alone shows too.
#include "dataset/filtering/vlmadodataset.h"

#include "dataset/binding/datamanager.h"
#include "dataset/connection/commandbusy.h"
#include "dataset/connection/database.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/rows/fieldvalue.h"
#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QtDebug>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <exception>

// Gives the primary-key values a row was read with, so a row whose key was edited still matches
// its stored row. The key is empty for an inserted row and for a row out of range. It is also
// empty with no update table, with no open dataset, or when a key column has no field.
TVLMADODataset::RowKey TVLMADODataset::keyOfRow(int row) const
{
    const kronivo::TableDef *table = updateTableDef();
    if (!table || !active() || row < 0 || row >= recordCount() || rowStatus(row) == TUpdateStatus::usInserted)
        return {};
    RowKey key;
    for (const QString &column : table->primaryKey) {
        const TField *f = findField(column);
        if (!f)
            return {};
        key.fields.push_back(f->index());
        key.values << originalValueAt(row, f->index());
    }
    return key;
}

int TVLMADODataset::positionOf(const RowKey &key) const
{
    // Rows are scanned in order against their current values, and the first match is taken. An
    // empty key finds nothing.
    if (key.empty() || !active())
        return -1;
    for (int row = 0; row < recordCount(); ++row) {
        bool match = true;
        for (size_t k = 0; k < key.fields.size() && match; ++k)
            match = kronivo::cellsEqual(valueAt(row, key.fields[k]), key.values[qsizetype(k)], field(key.fields[k])->dataType());
        if (match)
            return row;
    }
    return -1;
}

std::vector<TVLMADODataset *> TVLMADODataset::unitDetails() const
{
    std::vector<TVLMADODataset *> unit;
    std::vector<const TVLMADODataset *> masters{this};
    // Walks breadth-first through the managers of this dataset and of each detail found, taking
    // each detail once and this dataset never. Example: M lists D1 and D1 lists D2, which gives
    // [D1, D2].
    for (size_t next = 0; next < masters.size(); ++next)
        for (TVLMDataManager *manager : masters[next]->dataManagers())
            for (TVLMADODataset *detail : manager->details())
                if (detail != this && std::find(unit.begin(), unit.end(), detail) == unit.end()) {
                    unit.push_back(detail);
                    masters.push_back(detail);
                }
    return unit;
}

void TVLMADODataset::dropPendingEdits()
{
    // A master still below msBrowsing is cancelled through CancelData. Any other dataset drops its
    // cached updates.
    if (LinkMode == lmMaster && m_masterState < msBrowsing)
        CancelData();
    else
        cancelUpdates();
}

void TVLMADODataset::showStoredRows()
{
    // Every dataset of the unit stays on its record, however often a detail
    // is read again from its master on the way.
    std::vector<TVLMADODataset *> unit = unitDetails();
    unit.insert(unit.begin(), this);
    for (TVLMADODataset *dataset : unit)
        dataset->m_rowToKeep = dataset->keyOfRow(dataset->active() && !dataset->isEmpty() ? dataset->recNo() - 1 : -1);
    // Clears every kept key on any way out, including an exception from cancelling or reading.
    struct Release {
        std::vector<TVLMADODataset *> &unit;
        ~Release()
        {
            for (TVLMADODataset *dataset : unit)
                dataset->m_rowToKeep.reset();
        }
    } release{unit};
    // The fallback position, used when the kept key is no longer found. It is 0 for an empty
    // dataset.
    const int row = active() && !isEmpty() ? recNo() - 1 : 0;
    const RowKey key = *m_rowToKeep;
    dropPendingEdits();
    // A detail has read its rows again from its master by now.
    if (!active() || (m_masterManager && m_masterManager->dataset()))
        return;
    readRowsInPlace(key, row);
}

void TVLMADODataset::readRowsInPlace(const RowKey &keep, int fallbackPosition)
{
    std::vector<TFieldDef> defs;
    QSqlQuery query = execForwardOnly(&defs);
    const std::vector<TFieldDef> &made = fieldDefs();
    // The rows can be reloaded into the existing fields only if the columns match in count, order,
    // name (ignoring case) and type.
    const bool sameColumns = defs.size() == made.size()
                             && std::equal(defs.begin(), defs.end(), made.begin(), [](const auto &a, const auto &b) {
                                    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 && a.type == b.type;
                                });
    if (!sameColumns) {
        // The statement answers other columns than the fields were made for:
        // they are made anew.
        query.finish();
        reopen(true);
        // After a reopen the kept row is found by key if possible. Otherwise the record is
        // wherever reopen left it.
        if (const int kept = positionOf(keep); kept >= 0)
            setRecNo(kept + 1);
        return;
    }
    kronivo::RowBuffer &buffer = rows();
    // query.size() is -1 when the driver cannot tell, so it is clamped to 0.
    buffer.reset(fieldCount(), std::max(0, query.size()));
    while (query.next()) {
        QVariant *cells = buffer.appendLoaded();
        for (size_t c = 0; c < defs.size(); ++c)
            cells[c] = kronivo::cellFromDriver(query.value(int(c)), field(int(c))->dataType());
    }
    if (hasCalcFields())
        for (int pos = 0; pos < buffer.count(); ++pos)
            calculateRow(buffer.slotAt(pos));
    const int kept = positionOf(keep);
    // A kept row found at 7 where it used to be at 5 is shown at 7. Without a match, the old
    // position is used.
    resync(kept >= 0 ? kept : fallbackPosition);
    notify({DataChange::DataSetChanged});
    // Bound controls and the details follow the record shown.
    doAfterScroll();
}

// Slots, not positions, are recorded because positions shift as rows come and go. Each inserted or
// modified slot is listed once, and calls add to the list.
void TVLMADODataset::rememberWrittenRows()
{
    const kronivo::RowBuffer &buffer = rows();
    for (int pos = 0; pos < buffer.count(); ++pos) {
        const kronivo::RowBuffer::Slot slot = buffer.slotAt(pos);
        const TUpdateStatus status = buffer.status(slot);
        if ((status == TUpdateStatus::usInserted || status == TUpdateStatus::usModified)
            && std::find(m_writtenRows.begin(), m_writtenRows.end(), slot) == m_writtenRows.end())
            m_writtenRows.push_back(slot);
    }
}

// Reads back, by primary key, every stored data column of the rows recorded as written.
void TVLMADODataset::showWrittenRowsAsStored()
{
    const kronivo::TableDef *table = updateTableDef();
    if (m_writtenRows.empty() || !table || !active())
        return;
    std::vector<int> columns, keys;
    QStringList names;
    for (int i = 0; i < fieldCount(); ++i) {
        const TField *f = field(i);
        if (f->fieldKind() == TFieldKind::fkData && table->column(f->fieldName())) {
            columns.push_back(i);
            names << f->fieldName();
        }
    }
    QStringList conditions;
    for (const QString &column : table->primaryKey) {
        const TField *key = findField(column);
        // A key column without a field means no row can be matched, so nothing is read.
        if (!key)
            return;
        keys.push_back(key->index());
        // Positional placeholders, bound below in key order.
        conditions << column + QStringLiteral(" = ?");
    }
    // The save is stored whatever this read meets: a row that cannot be read
    // back keeps what this desk wrote.
    try {
        const QSqlDatabase db = connection();
        const kronivo::CommandBusyScope busy(db);
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!kronivo::connectionOpen(query))
            throw EDatabaseError(kronivo::notOpenText());
        if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                               .arg(names.join(QStringLiteral(", ")), table->name, conditions.join(QStringLiteral(" AND ")))))
            throw EDatabaseError(query.lastError().text());
        kronivo::RowBuffer &buffer = rows();
        for (const kronivo::RowBuffer::Slot slot : m_writtenRows) {
            const int pos = buffer.positionOf(slot);
            // A slot no longer in the buffer is skipped.
            if (pos < 0)
                continue;
            for (size_t k = 0; k < keys.size(); ++k)
                query.bindValue(int(k),
                                kronivo::cellToBindValue(buffer.cells(slot)[keys[k]], field(keys[k])->dataType(), dialect()));
            if (!query.exec())
                throw EDatabaseError(query.lastError().text());
            // When no stored row matches, the row keeps what this desk wrote.
            if (query.next()) {
                for (size_t c = 0; c < columns.size(); ++c)
                    buffer.setCell(slot, columns[c], kronivo::cellFromDriver(query.value(int(c)), field(columns[c])->dataType()));
                if (hasCalcFields())
                    calculateRow(slot);
                notify({DataChange::RowChanged, pos});
            }
            // The result is released before the same statement runs for the next row.
            query.finish();
        }
    } catch (const std::exception &e) {
        // The first failure ends the read-back. Rows read before it keep their stored values, and
        // the rest keep what was written.
        qWarning("%s: the rows saved could not be read back: %s", qPrintable(name), e.what());
    }
}
