/*
 * Implements RowBuffer. A slot indexes both the flat cell array (slot times stride) and the meta
 * vector, while m_order lists the visible slots and m_deleted the removed rows awaiting
 * acceptance. Edits save originals on the first change and accept calls drop them. cancelUpdates
 * restores them and re-sorts rows by sortKey. While journaling, acceptRow, acceptDeleted and
 * setCell record entries that rollbackJournal undoes.
 */
#include "dataset/rows/rowbuffer.h"

#include <algorithm>

namespace kronivo {

void RowBuffer::reset(int stride, int reserveRows)
{
    m_stride = stride;
    m_cells.clear();
    m_meta.clear();
    m_order.clear();
    m_deleted.clear();
    m_journal.clear();
    m_journaling = false;
    if (reserveRows > 0) {
        m_cells.reserve(size_t(reserveRows) * size_t(stride));
        m_meta.reserve(size_t(reserveRows));
        m_order.reserve(size_t(reserveRows));
    }
}

int RowBuffer::positionOf(Slot slot) const
{
    const auto it = std::find(m_order.begin(), m_order.end(), slot);
    return it == m_order.end() ? -1 : int(it - m_order.begin());
}

bool RowBuffer::isLive(Slot slot) const
{
    return slot >= 0 && size_t(slot) < m_meta.size() && m_meta[size_t(slot)].status != TUpdateStatus::usDeleted
           && positionOf(slot) >= 0;
}

RowBuffer::Slot RowBuffer::newSlot(double sortKey)
{
    const Slot slot = Slot(m_meta.size());
    // Slots are only ever appended, so a slot's offset never changes, but this resize can
    // reallocate and invalidate pointers returned earlier by cells().
    m_cells.resize(m_cells.size() + size_t(m_stride));
    m_meta.push_back(Meta{TUpdateStatus::usUnmodified, sortKey, {}});
    return slot;
}

QVariant *RowBuffer::appendLoaded()
{
    // Loaded rows get sort keys 0, 1, 2 and so on, in load order.
    const Slot slot = newSlot(double(m_order.size()));
    m_order.push_back(slot);
    return cells(slot);
}

double RowBuffer::sortKeyForInsert(int pos) const
{
    // The key is the midpoint of the neighbouring keys. Inserting at 1 between keys 0 and 1 gives
    // 0.5, and at 0 before key 0 gives -0.5. After a last key 3 it gives (3 + 5) / 2 = 4, and into
    // an empty buffer (-1 + 1) / 2 = 0.
    const double before = pos > 0 ? m_meta[size_t(m_order[size_t(pos - 1)])].sortKey : -1.0;
    const double after = pos < count() ? m_meta[size_t(m_order[size_t(pos)])].sortKey : before + 2.0;
    return (before + after) / 2.0;
}

RowBuffer::Slot RowBuffer::insertRow(int pos, const std::vector<QVariant> &values)
{
    pos = std::clamp(pos, 0, count());
    const Slot slot = newSlot(sortKeyForInsert(pos));
    // Values beyond the stride are dropped; missing ones leave the new cells as default QVariants.
    std::copy(values.begin(), values.begin() + std::min<size_t>(values.size(), size_t(m_stride)), cells(slot));
    m_meta[size_t(slot)].status = TUpdateStatus::usInserted;
    m_order.insert(m_order.begin() + pos, slot);
    return slot;
}

void RowBuffer::updateRow(Slot slot, const std::vector<QVariant> &values)
{
    Meta &meta = m_meta[size_t(slot)];
    QVariant *row = cells(slot);
    // Only the first change of a loaded row saves its originals, so later updates keep the values
    // as read; inserted rows keep none.
    if (meta.status == TUpdateStatus::usUnmodified) {
        meta.original.assign(row, row + m_stride);
        meta.status = TUpdateStatus::usModified;
    }
    std::copy(values.begin(), values.begin() + std::min<size_t>(values.size(), size_t(m_stride)), row);
}

void RowBuffer::removeRow(int pos)
{
    const Slot slot = m_order[size_t(pos)];
    m_order.erase(m_order.begin() + pos);
    Meta &meta = m_meta[size_t(slot)];
    if (meta.status == TUpdateStatus::usInserted) {
        meta.status = TUpdateStatus::usDeleted; // never reached the database: nothing to delete there
        meta.original.clear();
        return;
    }
    // An unmodified row saves its current values so cancelUpdates can restore it; a modified row
    // already holds its originals.
    if (meta.status == TUpdateStatus::usUnmodified) {
        const QVariant *row = cells(slot);
        meta.original.assign(row, row + m_stride);
    }
    meta.status = TUpdateStatus::usDeleted;
    m_deleted.push_back(slot);
}

const QVariant *RowBuffer::original(Slot slot) const
{
    const Meta &meta = m_meta[size_t(slot)];
    return meta.original.empty() ? cells(slot) : meta.original.data();
}

bool RowBuffer::hasPendingChanges() const
{
    if (!m_deleted.empty())
        return true;
    // Inserted rows removed before saving are neither visible nor in m_deleted, so they count as
    // no change.
    for (Slot slot : m_order)
        if (m_meta[size_t(slot)].status != TUpdateStatus::usUnmodified)
            return true;
    return false;
}

void RowBuffer::acceptRow(Slot slot)
{
    Meta &meta = m_meta[size_t(slot)];
    // Status and originals are saved before they are cleared, so a rollback gives a modified row
    // back its originals.
    if (m_journaling)
        m_journal.push_back({JournalEntry::Status, slot, -1, {}, meta.status, meta.original});
    meta.status = TUpdateStatus::usUnmodified;
    meta.original.clear();
}

void RowBuffer::acceptDeleted(Slot slot)
{
    const auto it = std::find(m_deleted.begin(), m_deleted.end(), slot);
    if (it == m_deleted.end())
        return;
    if (m_journaling)
        m_journal.push_back({JournalEntry::Deleted, slot, -1, {}, TUpdateStatus::usDeleted, {}});
    m_deleted.erase(it);
}

void RowBuffer::setCell(Slot slot, int column, const QVariant &value)
{
    QVariant &cell = cells(slot)[column];
    if (m_journaling)
        m_journal.push_back({JournalEntry::Cell, slot, column, cell, TUpdateStatus::usUnmodified, {}});
    cell = value;
}

void RowBuffer::cancelUpdates()
{
    std::vector<Slot> rows;
    rows.reserve(m_order.size() + m_deleted.size());
    // Inserted rows are marked deleted and left out of the new order. Every other visible row and
    // each pending deleted row is restored, then all are sorted by sortKey, so deleted rows return
    // to their former place.
    for (Slot slot : m_order) {
        Meta &meta = m_meta[size_t(slot)];
        if (meta.status == TUpdateStatus::usInserted) {
            meta.status = TUpdateStatus::usDeleted;
            continue;
        }
        rows.push_back(slot);
    }
    for (Slot slot : m_deleted)
        rows.push_back(slot);
    for (Slot slot : rows) {
        Meta &meta = m_meta[size_t(slot)];
        if (!meta.original.empty())
            std::copy(meta.original.begin(), meta.original.end(), cells(slot));
        meta.original.clear();
        meta.status = TUpdateStatus::usUnmodified;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [this](Slot a, Slot b) { return m_meta[size_t(a)].sortKey < m_meta[size_t(b)].sortKey; });
    m_order = std::move(rows);
    m_deleted.clear();
}

void RowBuffer::beginJournal()
{
    m_journal.clear();
    m_journaling = true;
}

void RowBuffer::commitJournal()
{
    m_journal.clear();
    m_journaling = false;
}

void RowBuffer::rollbackJournal()
{
    // Entries are undone newest first, so repeated writes to one cell end at the value before the
    // first write; a Deleted entry appends the slot back to m_deleted.
    for (auto it = m_journal.rbegin(); it != m_journal.rend(); ++it) {
        switch (it->kind) {
        case JournalEntry::Cell: cells(it->slot)[it->column] = it->value; break;
        case JournalEntry::Status:
            m_meta[size_t(it->slot)].status = it->status;
            m_meta[size_t(it->slot)].original = it->original;
            break;
        case JournalEntry::Deleted: m_deleted.push_back(it->slot); break;
        }
    }
    m_journal.clear();
    m_journaling = false;
}

} // namespace kronivo
