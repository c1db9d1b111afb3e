#pragma once
// The client-side dataset: fields over a row buffer with a cursor, the
// states inactive / browse / edit / insert, per-row update status with
// original values, calculated and lookup fields, bookmarks and Locate.
// Subclasses supply the rows (a query, or nothing for a memory dataset) and
// what saving means.
//
// Views and managers attach a TDataLink and receive DataChange records
// that say what changed, so a grid can refresh one row, not the table.

#include "dataset/rows/field.h"
#include "dataset/rows/rowbuffer.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

using TBookmark = int; // a row's slot; -1 is no bookmark

struct DataChange {
    enum Kind {
        StateChanged,   // state went from/to inactive, browse, edit, insert
        DataSetChanged, // rows replaced or reordered wholesale (open, close, cancel of a batch)
        FieldChanged,   // `field` of the current row changed while editing
        Scrolled,       // the cursor moved
        RowChanged,     // row `row` was posted or got values from the database
        RowAboutToBeInserted,
        RowInserted,
        RowAboutToBeRemoved,
        RowRemoved,
        UpdateRecord, // a post is about to read the controls' values
    };
    Kind kind;
    int row = -1;
    TField *field = nullptr;
};

class TDataLink {
public:
    virtual ~TDataLink() = default;
    virtual void dataSetEvent(const DataChange &change) = 0;
};

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    QString name; // for messages

    // Opening and closing.
    void open();
    void close();
    bool active() const { return m_state != TDataSetState::dsInactive; }
    void setActive(bool value) { value ? open() : close(); }
    TDataSetState state() const { return m_state; }

    // Fields. Fields added before open survive close; the others are
    // created from the field definitions at each open.
    TField *addField(const TFieldDef &def, TFieldKind kind = TFieldKind::fkData);
    int fieldCount() const { return int(m_fields.size()); }
    TField *field(int index) const { return m_fields[size_t(index)].get(); }
    TField *findField(const QString &name) const;   // case-insensitive; nullptr when absent
    TField *fieldByName(const QString &name) const; // raises when absent
    const std::vector<TFieldDef> &fieldDefs() const { return m_fieldDefs; }

    // Cursor.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const; // an insert in progress counts as a row
    int recordCount() const { return active() ? m_rows.count() : -1; }
    int recNo() const { return m_pos + 1; } // 1-based, 0 when there is no row
    void setRecNo(int recNo);

    TBookmark bookmark() const;
    bool bookmarkValid(TBookmark bookmark) const;
    void gotoBookmark(TBookmark bookmark);

    // Field names separated by ";"; values one per name.
    virtual bool locate(const QString &keyFields, const QVariantList &values, TLocateOptions options = 0);
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const;

    // Editing.
    void edit();
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode(); // posts a pending edit
    bool modified() const { return m_modified; }
    TUpdateStatus updateStatus() const;
    // Fields changed since the row entered edit or insert state.
    QList<TField *> changedFields() const;

    // Controls (links) get no events while disabled; enabling sends one reset.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }
    // Keeps the controls disabled for as long as it lives.
    class ControlsPause {
    public:
        explicit ControlsPause(TDataSet &dataset)
            : m_dataset(dataset)
        {
            m_dataset.disableControls();
        }
        ~ControlsPause() { m_dataset.enableControls(); }
        ControlsPause(const ControlsPause &) = delete;
        ControlsPause &operator=(const ControlsPause &) = delete;

    private:
        TDataSet &m_dataset;
    };
    void addDataLink(TDataLink *link);
    void removeDataLink(TDataLink *link);

    // Direct row access: position `row` among the stored rows (a row being
    // inserted is not one of them until it is posted).
    QVariant valueAt(int row, int column) const;
    TUpdateStatus rowStatus(int row) const;
    // The value as read, before the row's pending change (its current
    // value when the row has none).
    QVariant originalValueAt(int row, int column) const;
    // The column's values of the rows deleted but not yet saved, as read.
    QVariantList deletedValues(int column) const;

    // What grids show: the stored rows and, while a row is being inserted,
    // that row at its place, so that it can be typed into before it is
    // posted. Change records name rows in this order: RowInserted also when
    // an insert starts, RowRemoved when it is cancelled, RowChanged when it
    // is posted.
    int viewRowCount() const;
    int pendingInsertRow() const { return m_insertShown ? m_insertPos : -1; } // -1 when none
    int currentViewRow() const;                                               // -1 when there is no row
    QVariant viewValueAt(int viewRow, int column) const;                      // what is being typed included
    // Puts the cursor on a row a grid shows. Leaving a row being inserted
    // posts it, or drops it when nothing was typed, as scrolling does.
    // Answers whether the cursor is on that row.
    bool moveToViewRow(int viewRow);

    // Events (the dataset is the argument).
    std::function<void(TDataSet &)> onCalcFields;
    std::function<void(TDataSet &)> onNewRecord;
    std::function<void(TDataSet &)> beforePost;
    std::function<void(TDataSet &)> afterPost;
    std::function<void(TDataSet &)> afterOpen;
    std::function<void(TDataSet &)> afterScroll;
    std::function<void(TDataSet &)> afterDelete;
    std::function<void(TDataSet &)> beforeDelete;

    // Used by TField.
    QVariant fieldValue(int index) const;
    void setFieldValue(TField &field, const QVariant &value);
    QVariant fieldOldValue(int index) const;

protected:
    // Subclass work.
    virtual void internalOpen() = 0; // calls defineFields, then loads rows
    virtual void internalClose() {}
    virtual void internalPost() {} // after the buffer took the row
    virtual void createFields() {} // fields exist; adjust them
    // Hooks.
    virtual void doBeforeOpen() {}
    virtual void doAfterOpen();
    virtual void doBeforeClose() {}
    virtual void doAfterClose() {}
    virtual bool doBeforeScroll() { return true; } // false cancels the move silently
    virtual void doAfterScroll();
    virtual void doBeforePost();
    virtual void doAfterPost();
    virtual void doAfterDelete();
    virtual void doStateChange(TDataSetState) {}
    virtual void doFieldChange(TField &) {}
    virtual void doCalcFields();

    // For subclasses that load rows.
    void defineFields(const std::vector<TFieldDef> &defs);
    // A field created for this open only (from createFields).
    TField *addRuntimeField(const TFieldDef &def, TFieldKind kind);
    kronivo::RowBuffer &rows() { return m_rows; }
    const kronivo::RowBuffer &rows() const { return m_rows; }
    bool hasCalcFields() const { return m_hasCalcFields; }
    void calculateRow(kronivo::RowBuffer::Slot slot);
    void notify(const DataChange &change);
    void notifyReset(); // cursor to first row, one DataSetChanged
    void setDataSetState(TDataSetState state);
    void resync(int position); // cursor to `position` after the buffer changed
    int position() const { return m_pos; }
    void discardEdit(); // the edit buffer dropped without events
    bool m_opening = false;
    bool m_destroying = false;

private:
    bool moveTo(int position, bool runScroll = true);
    void startEdit(TDataSetState state, int insertPosition);
    QVariant *activeCells();
    const QVariant *activeCells() const;
    void checkActive() const;
    void applyDefaults();
    void calcLookups(QVariant *cells);

    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<TFieldDef> m_fieldDefs;
    kronivo::RowBuffer m_rows;
    TDataSetState m_state = TDataSetState::dsInactive;
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    std::vector<QVariant> m_editBuffer;
    std::vector<bool> m_changed;
    kronivo::RowBuffer::Slot m_editSlot = -1;
    int m_insertPos = -1;
    bool m_insertShown = false; // views show the row being inserted
    bool m_modified = false;
    QVariant *m_calcCells = nullptr;
    bool m_hasCalcFields = false;
    int m_controlsDisabled = 0;
    bool m_resetPending = false;
    std::vector<TDataLink *> m_links;
};
