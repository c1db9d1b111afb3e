#pragma once
// The client-side row store of a dataset: one flat array of cells (a row is
// `stride` cells), the visible order of rows, and per row its update status
// and original values. Rows never move in memory; a row's slot is its
// bookmark. Deleted rows stay (hidden) until the batch that deletes them in
// the database is accepted.
//
// While a journal is open, accepting rows and writing keys read back from
// the database are recorded, so a save that fails later in the same
// transaction can put the buffer back exactly as it was.

#include <QtCore/QVariant>
#include <vector>

enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

namespace kronivo {

class RowBuffer {
public:
    using Slot = int;

    void reset(int stride, int reserveRows = 0);
    int stride() const { return m_stride; }
    int count() const { return int(m_order.size()); }
    Slot slotAt(int pos) const { return m_order[size_t(pos)]; }
    int positionOf(Slot slot) const; // -1 when not visible
    bool isLive(Slot slot) const;

    const QVariant *cells(Slot slot) const { return m_cells.data() + size_t(slot) * size_t(m_stride); }
    QVariant *cells(Slot slot) { return m_cells.data() + size_t(slot) * size_t(m_stride); }

    // Loading: a new unmodified row at the end, its cells to be filled.
    QVariant *appendLoaded();

    Slot insertRow(int pos, const std::vector<QVariant> &values);
    void updateRow(Slot slot, const std::vector<QVariant> &values);
    void removeRow(int pos);

    TUpdateStatus status(Slot slot) const { return m_meta[size_t(slot)].status; }
    // The values the row had when read; its current ones when unmodified.
    const QVariant *original(Slot slot) const;
    const std::vector<Slot> &deleted() const { return m_deleted; }
    bool hasPendingChanges() const;

    // After the row's statement ran: unmodified, originals dropped.
    void acceptRow(Slot slot);
    void acceptDeleted(Slot slot);
    // A value the database produced (a new key), kept without marking the row.
    void setCell(Slot slot, int column, const QVariant &value);

    // Pending changes undone: originals back, inserted rows gone, deleted rows back in place.
    void cancelUpdates();

    void beginJournal();
    void commitJournal();
    void rollbackJournal();

private:
    struct Meta {
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        double sortKey = 0;             // the row's place among loaded rows, for cancel
        std::vector<QVariant> original; // empty unless modified
    };
    struct JournalEntry {
        enum Kind { Cell, Status, Deleted } kind;
        Slot slot;
        int column = -1;
        QVariant value;
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        std::vector<QVariant> original;
    };

    Slot newSlot(double sortKey);
    double sortKeyForInsert(int pos) const;

    int m_stride = 0;
    std::vector<QVariant> m_cells;
    std::vector<Meta> m_meta;
    std::vector<Slot> m_order;
    std::vector<Slot> m_deleted;
    bool m_journaling = false;
    std::vector<JournalEntry> m_journal;
};

} // namespace kronivo
