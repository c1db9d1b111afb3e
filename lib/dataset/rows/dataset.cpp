/*
 * An in-memory table with a cursor. Rows live in a RowBuffer addressed by slots, the cursor is a
 * position among the stored rows, and edits go to a separate buffer until post copies them in. A
 * state (inactive, browse, edit, insert, calculating) decides which cells field reads and writes
 * reach, and navigation first posts or cancels a pending edit through checkBrowseMode. Every
 * change goes as a DataChange to the attached data links; a row being inserted is shown to views
 * at its place before it is stored, so view rows and stored rows can differ by one.
 */
#include "dataset/rows/dataset.h"

#include "dataset/rows/databaseerror.h"
#include "dataset/rows/fieldvalue.h"

#include <algorithm>

using kronivo::RowBuffer;

namespace {

// Event slots are optional; an unset one is skipped.
void fire(TDataSet &ds, const std::function<void(TDataSet &)> &event)
{
    if (event)
        event(ds);
}

QStringList splitFieldNames(const QString &names)
{
    // For example, "Code; Name;;" gives ["Code", "Name"].
    QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &n : list)
        n = n.trimmed();
    return list;
}

} // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    m_destroying = true;
}

// --- fields -----------------------------------------------------------------

TField *TDataSet::addField(const TFieldDef &def, TFieldKind kind)
{
    // Declared fields survive close; fields added while the dataset is open come from
    // addRuntimeField and are dropped on close.
    Q_ASSERT_X(!active(), "TDataSet::addField", "fields are added while the dataset is closed");
    auto field = std::make_unique<TField>(this, def, kind);
    field->m_declared = true;
    // A field's index is its position in m_fields and is the column of its cell in every row.
    field->m_index = int(m_fields.size());
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

TField *TDataSet::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TDataSet::fieldByName(const QString &name) const
{
    if (TField *f = findField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name.isEmpty() ? QString() : this->name, name));
}

void TDataSet::defineFields(const std::vector<TFieldDef> &defs)
{
    // Rebuilds the field list in the order of the definitions. A declared data field with the same
    // name is reused, keeping its own settings but taking type, size and auto-increment from the
    // definition; every other definition gets a new field.
    m_fieldDefs = defs;
    std::vector<std::unique_ptr<TField>> declared;
    for (auto &f : m_fields)
        if (f->m_declared)
            declared.push_back(std::move(f));
    m_fields.clear();
    for (const TFieldDef &def : defs) {
        auto it = std::find_if(declared.begin(), declared.end(), [&](const auto &f) {
            return f && f->m_kind == TFieldKind::fkData && f->fieldName().compare(def.name, Qt::CaseInsensitive) == 0;
        });
        if (it != declared.end()) {
            (*it)->m_def.type = def.type;
            (*it)->m_def.size = def.size;
            (*it)->m_def.autoIncrement = def.autoIncrement;
            m_fields.push_back(std::move(*it));
        } else {
            m_fields.push_back(std::make_unique<TField>(this, def, TFieldKind::fkData));
        }
    }
    m_hasCalcFields = false;
    // Declared fields left over go after the data fields. A calculated or lookup field is kept,
    // but a declared data field with no definition is an error.
    for (auto &f : declared) {
        if (!f)
            continue;
        if (f->m_kind == TFieldKind::fkData) {
            const QString missing = f->fieldName();
            // Before raising, every declared field is put back and the new ones are removed, so
            // the next defineFields starts from the same declared set.
            for (auto &g : declared)
                if (g)
                    m_fields.push_back(std::move(g)); // keep them for the next open
            for (size_t i = 0; i < m_fields.size(); ++i)
                m_fields[i]->m_index = int(i);
            m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(), [](const auto &g) { return !g->m_declared; }),
                           m_fields.end());
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name, missing));
        }
        m_hasCalcFields = true;
        m_fields.push_back(std::move(f));
    }
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->m_index = int(i);
    // The rows are emptied and sized to the new field count, one cell per field.
    createFields();
    m_rows.reset(int(m_fields.size()));
}

TField *TDataSet::addRuntimeField(const TFieldDef &def, TFieldKind kind)
{
    auto field = std::make_unique<TField>(this, def, kind);
    field->m_index = int(m_fields.size());
    // A non-data field makes open and every field edit compute the calculated and lookup cells.
    if (kind != TFieldKind::fkData)
        m_hasCalcFields = true;
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

// --- open / close -----------------------------------------------------------

void TDataSet::open()
{
    if (active())
        return;
    m_opening = true;
    try {
        doBeforeOpen();
        internalOpen();
        // Calculated and lookup cells are filled once for each stored row after loading.
        if (m_hasCalcFields)
            for (int i = 0; i < m_rows.count(); ++i)
                calculateRow(m_rows.slotAt(i));
    } catch (...) {
        // On failure, runtime fields and rows are discarded so the dataset is closed again, and
        // the error is rethrown.
        m_opening = false;
        m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(), [](const auto &f) { return !f->m_declared; }),
                       m_fields.end());
        for (size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i]->m_index = int(i);
        m_rows.reset(0);
        throw;
    }
    m_opening = false;
    // The cursor starts on the first row, or at -1 with eof set when there are no rows.
    m_pos = m_rows.count() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_rows.count() == 0;
    setDataSetState(TDataSetState::dsBrowse);
    notify({DataChange::DataSetChanged});
    doAfterOpen();
    doAfterScroll();
}

void TDataSet::close()
{
    if (!active())
        return;
    // A pending edit is dropped without posting or notifying.
    discardEdit();
    doBeforeClose();
    internalClose();
    // Runtime fields go with the rows; declared ones stay for the next open.
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(), [](const auto &f) { return !f->m_declared; }),
                   m_fields.end());
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->m_index = int(i);
    m_rows.reset(0);
    m_pos = -1;
    m_bof = m_eof = true;
    setDataSetState(TDataSetState::dsInactive);
    notify({DataChange::DataSetChanged});
    doAfterClose();
}

void TDataSet::doAfterOpen()
{
    fire(*this, afterOpen);
}

void TDataSet::doAfterScroll()
{
    fire(*this, afterScroll);
}

void TDataSet::doAfterDelete()
{
    fire(*this, afterDelete);
}

void TDataSet::doBeforePost()
{
    fire(*this, beforePost);
}

void TDataSet::doAfterPost()
{
    fire(*this, afterPost);
}

void TDataSet::doCalcFields()
{
    fire(*this, onCalcFields);
}

void TDataSet::checkActive() const
{
    if (!active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name));
}

void TDataSet::setDataSetState(TDataSetState state)
{
    // Setting the current state again fires nothing, so handlers see only real changes.
    if (m_state == state)
        return;
    m_state = state;
    doStateChange(state);
    notify({DataChange::StateChanged});
}

// --- cursor -----------------------------------------------------------------

bool TDataSet::isEmpty() const
{
    // A row being inserted makes the dataset non-empty before it is stored, so an edit or save on
    // a freshly appended row in an empty dataset goes ahead.
    return m_rows.count() == 0 && m_state != TDataSetState::dsInsert;
}

bool TDataSet::moveTo(int position, bool runScroll)
{
    // Already at the position: no scroll events and no veto.
    if (position == m_pos)
        return true;
    // doBeforeScroll can veto the move, and the cursor then stays put.
    if (runScroll && !doBeforeScroll())
        return false;
    m_pos = position;
    if (runScroll)
        doAfterScroll();
    return true;
}

void TDataSet::first()
{
    checkActive();
    checkBrowseMode();
    // With no rows there is nothing to move to, but the flags are still set; a vetoed move leaves
    // them as they were.
    if (m_rows.count() == 0 || moveTo(0)) {
        m_bof = true;
        m_eof = m_rows.count() == 0;
    }
    notify({DataChange::Scrolled});
}

void TDataSet::last()
{
    checkActive();
    checkBrowseMode();
    if (m_rows.count() == 0 || moveTo(m_rows.count() - 1)) {
        m_eof = true;
        m_bof = m_rows.count() == 0;
    }
    notify({DataChange::Scrolled});
}

void TDataSet::next()
{
    moveBy(1);
}

void TDataSet::prior()
{
    moveBy(-1);
}

int TDataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    const int count = m_rows.count();
    if (count == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    // Moves are clamped to the stored rows, and eof or bof records that a move ran off an end.
    // With 3 rows at position 2, next asks for 3, stays at 2, sets eof and returns 0, which ends a
    // first/eof/next loop.
    const int wanted = m_pos + distance;
    const int target = std::clamp(wanted, 0, count - 1);
    const int old = m_pos;
    if (!moveTo(target))
        return 0;
    if (distance > 0) {
        m_bof = false;
        m_eof = wanted > count - 1;
    } else if (distance < 0) {
        m_eof = false;
        m_bof = wanted < 0;
    }
    notify({DataChange::Scrolled});
    // Gives the distance actually moved.
    return target - old;
}

void TDataSet::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    // recNo counts from 1; a number outside the rows is ignored without error.
    if (recNo >= 1 && recNo <= m_rows.count() && moveTo(recNo - 1)) {
        m_bof = m_eof = false;
        notify({DataChange::Scrolled});
    }
}

TBookmark TDataSet::bookmark() const
{
    // A bookmark is the row's slot rather than its position, so positionOf finds the row again
    // after rows around it move; -1 means no row.
    return active() && m_pos >= 0 ? m_rows.slotAt(m_pos) : -1;
}

bool TDataSet::bookmarkValid(TBookmark bookmark) const
{
    return active() && bookmark >= 0 && m_rows.positionOf(bookmark) >= 0;
}

void TDataSet::gotoBookmark(TBookmark bookmark)
{
    checkActive();
    checkBrowseMode();
    // A stale bookmark raises instead of leaving the cursor somewhere else.
    const int position = bookmark >= 0 ? m_rows.positionOf(bookmark) : -1;
    if (position < 0)
        throw EDatabaseError(QStringLiteral("%1: Record not found").arg(name));
    if (moveTo(position)) {
        m_bof = m_eof = false;
        notify({DataChange::Scrolled});
    }
}

void TDataSet::resync(int position)
{
    const int count = m_rows.count();
    // Clamps the cursor into the rows: position 5 with 3 rows gives 2. bof is set at the first row
    // or when there are no rows.
    m_pos = count == 0 ? -1 : std::clamp(position, 0, count - 1);
    m_bof = m_pos <= 0;
    m_eof = count == 0;
}

void TDataSet::notifyReset()
{
    resync(0);
    notify({DataChange::DataSetChanged});
}

namespace {

struct KeyMatch {
    std::vector<TField *> fields;
    std::vector<QVariant> values;
    bool possible = true; // false when a value cannot be of its field's type
};

KeyMatch prepareKeys(const TDataSet &ds, const QString &keyFields, const QVariantList &values)
{
    KeyMatch m;
    const QStringList names = splitFieldNames(keyFields);
    // Key names and values pair by position, so their counts must agree.
    if (names.size() != values.size())
        throw EDatabaseError(QStringLiteral("%1: Locate needs one value per field").arg(ds.name));
    for (int i = 0; i < names.size(); ++i) {
        // An unknown key field raises through fieldByName.
        TField *f = ds.fieldByName(names[i]);
        QVariant cell;
        QString error;
        // A value that cannot be of the field's type matches no row.
        if (!kronivo::toCellValue(values[i], f->dataType(), cell, error))
            m.possible = false;
        m.fields.push_back(f);
        m.values.push_back(cell);
    }
    return m;
}

} // namespace

bool TDataSet::locate(const QString &keyFields, const QVariantList &values, TLocateOptions options)
{
    checkActive();
    // A pending edit is posted or cancelled first, since the search may move the cursor.
    checkBrowseMode();
    const KeyMatch keys = prepareKeys(*this, keyFields, values);
    // Scans the stored rows in order; the first row where every key cell matches wins.
    for (int pos = 0; keys.possible && pos < m_rows.count(); ++pos) {
        const QVariant *row = m_rows.cells(m_rows.slotAt(pos));
        bool match = true;
        // Case-insensitive and partial-key matching come only from the options; lookup compares
        // exactly.
        for (size_t k = 0; k < keys.fields.size() && match; ++k)
            match = kronivo::cellsEqual(row[keys.fields[k]->index()], keys.values[k], keys.fields[k]->dataType(),
                                        options & loCaseInsensitive, options & loPartialKey);
        if (match) {
            // A vetoed move gives false even though a row matched.
            if (!moveTo(pos))
                return false;
            m_bof = m_eof = false;
            notify({DataChange::Scrolled});
            return true;
        }
    }
    return false;
}

QVariant TDataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    // Unlike locate, a closed dataset gives NULL instead of raising, and the cursor never moves.
    if (!active())
        return QVariant();
    const KeyMatch keys = prepareKeys(*this, keyFields, values);
    const TField *result = fieldByName(resultField);
    for (int pos = 0; keys.possible && pos < m_rows.count(); ++pos) {
        const QVariant *row = m_rows.cells(m_rows.slotAt(pos));
        bool match = true;
        for (size_t k = 0; k < keys.fields.size() && match; ++k)
            match = kronivo::cellsEqual(row[keys.fields[k]->index()], keys.values[k], keys.fields[k]->dataType());
        if (match)
            return row[result->index()];
    }
    return QVariant();
}

// --- values -----------------------------------------------------------------

const QVariant *TDataSet::activeCells() const
{
    switch (m_state) {
    // While calculating, reads and writes reach the row being calculated, which is either a stored
    // row or the edit buffer.
    case TDataSetState::dsCalcFields: return m_calcCells;
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert: return m_editBuffer.data();
    // In browse mode with no current row there are no cells, so fieldValue reads NULL.
    case TDataSetState::dsBrowse: return m_pos >= 0 ? m_rows.cells(m_rows.slotAt(m_pos)) : nullptr;
    default: return nullptr;
    }
}

QVariant *TDataSet::activeCells()
{
    return const_cast<QVariant *>(std::as_const(*this).activeCells());
}

QVariant TDataSet::fieldValue(int index) const
{
    const QVariant *cells = activeCells();
    return cells ? cells[index] : QVariant();
}

QVariant TDataSet::fieldOldValue(int index) const
{
    // A row being inserted has no stored original.
    if (m_pos < 0 || m_state == TDataSetState::dsInsert)
        return QVariant();
    return m_rows.original(m_rows.slotAt(m_pos))[index];
}

void TDataSet::setFieldValue(TField &field, const QVariant &value)
{
    const bool calculating = m_state == TDataSetState::dsCalcFields;
    // During calculation only calculated and lookup fields may be written, and the write skips
    // change tracking and events.
    if (calculating) {
        if (field.fieldKind() == TFieldKind::fkData)
            throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field.displayName()));
    } else {
        if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
            throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name));
        if (field.readOnly() || field.fieldKind() != TFieldKind::fkData)
            throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field.displayName()));
    }
    QVariant cell;
    QString error;
    // The value is first converted to the field's cell type; a value it cannot hold raises with
    // the converter's message, and nothing is written.
    if (!kronivo::toCellValue(value, field.dataType(), cell, error))
        throw EDatabaseError(QStringLiteral("%1: %2").arg(field.displayName(), error));
    activeCells()[field.index()] = cell;
    if (calculating)
        return;
    m_changed[size_t(field.index())] = true;
    m_modified = true;
    if (m_hasCalcFields) {
        // Calculated cells are recomputed on the edit buffer under a temporary dsCalcFields state
        // set directly. No state change is reported, and any setFieldValue call during the
        // handlers takes the calculating branch above.
        const TDataSetState state = m_state;
        m_calcCells = m_editBuffer.data();
        m_state = TDataSetState::dsCalcFields;
        calcLookups(m_calcCells);
        doCalcFields();
        m_state = state;
    }
    if (field.onChange)
        field.onChange(field);
    doFieldChange(field);
    // Views are told which row and field changed; while inserting, currentViewRow points at the
    // shown new row.
    notify({DataChange::FieldChanged, currentViewRow(), &field});
}

void TDataSet::calcLookups(QVariant *cells)
{
    for (const auto &f : m_fields) {
        if (f->fieldKind() == TFieldKind::fkCalculated) {
            // Calculated cells are cleared so onCalcFields starts from NULL rather than a stale
            // value.
            cells[f->index()] = QVariant();
        } else if (f->fieldKind() == TFieldKind::fkLookup && f->lookupDataSet) {
            QVariantList keys;
            for (const QString &k : splitFieldNames(f->keyFields))
                keys << cells[fieldByName(k)->index()];
            // With a lookup dataset set, the cell takes the result field of that dataset's first
            // row whose key fields equal this row's key cells. It is NULL when no row matches or
            // that dataset is closed.
            cells[f->index()] = f->lookupDataSet->lookup(f->lookupKeyFields, keys, f->lookupResultField);
        }
    }
}

void TDataSet::calculateRow(RowBuffer::Slot slot)
{
    const TDataSetState state = m_state;
    m_calcCells = m_rows.cells(slot);
    m_state = TDataSetState::dsCalcFields;
    try {
        calcLookups(m_calcCells);
        doCalcFields();
    } catch (...) {
        // The state is restored before rethrowing, so the dataset is not left calculating.
        m_state = state;
        throw;
    }
    m_state = state;
}

// --- editing ----------------------------------------------------------------

void TDataSet::startEdit(TDataSetState state, int insertPosition)
{
    const size_t n = m_fields.size();
    if (state == TDataSetState::dsEdit) {
        // Editing starts from a copy of the current stored row; the stored row stays untouched
        // until post.
        const QVariant *row = m_rows.cells(m_rows.slotAt(m_pos));
        m_editBuffer.assign(row, row + n);
        m_editSlot = m_rows.slotAt(m_pos);
    } else {
        // A new row starts all NULL and has no slot until it is posted.
        m_editBuffer.assign(n, QVariant());
        m_editSlot = -1;
        m_insertPos = insertPosition;
    }
    m_changed.assign(n, false);
    m_modified = false;
    setDataSetState(state);
    if (state == TDataSetState::dsInsert) {
        // The new row shows at its place at once, ready to be typed into.
        notify({DataChange::RowAboutToBeInserted, m_insertPos});
        m_insertShown = true;
        notify({DataChange::RowInserted, m_insertPos});
        // Defaults go straight into the buffer without change tracking or events. A new row
        // holding only defaults therefore counts as unmodified, and checkBrowseMode cancels it
        // instead of posting it.
        applyDefaults();
        if (onNewRecord)
            onNewRecord(*this);
    }
}

void TDataSet::applyDefaults()
{
    for (const auto &f : m_fields) {
        if (f->fieldKind() != TFieldKind::fkData || f->defaultExpression().isNull())
            continue;
        QVariant cell;
        QString error;
        // A default that cannot be converted to the field's type is skipped without error.
        if (kronivo::toCellValue(f->defaultExpression(), f->dataType(), cell, error))
            m_editBuffer[size_t(f->index())] = cell;
    }
}

void TDataSet::edit()
{
    checkActive();
    // Calling edit while already editing or inserting keeps the current buffer.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return;
    // An empty dataset has no row to edit, so edit starts an insert instead.
    if (m_rows.count() == 0) {
        insert();
        return;
    }
    startEdit(TDataSetState::dsEdit, -1);
}

void TDataSet::insert()
{
    checkActive();
    checkBrowseMode();
    // The new row goes before the current one, or at 0 when there is none.
    startEdit(TDataSetState::dsInsert, std::max(m_pos, 0));
}

void TDataSet::append()
{
    checkActive();
    checkBrowseMode();
    startEdit(TDataSetState::dsInsert, m_rows.count());
}

void TDataSet::post()
{
    checkActive();
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    notify({DataChange::UpdateRecord});
    doBeforePost();
    // A required data field left NULL raises while the dataset stays in edit or insert state with
    // its buffer kept; read-only and auto-increment fields are exempt.
    for (const auto &f : m_fields)
        if (f->fieldKind() == TFieldKind::fkData && f->required() && !f->readOnly() && !f->autoIncrement()
            && m_editBuffer[size_t(f->index())].isNull())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->displayName()));
    RowBuffer::Slot slot;
    if (m_state == TDataSetState::dsInsert) {
        // Views show the row already: it becomes a stored row at the same place.
        const bool shown = m_insertShown;
        // If views were not told about the new row yet, the insertion is announced around the
        // store.
        if (!shown)
            notify({DataChange::RowAboutToBeInserted, m_insertPos});
        slot = m_rows.insertRow(m_insertPos, m_editBuffer);
        m_insertShown = false;
        m_pos = m_insertPos;
        m_bof = m_eof = false;
        if (!shown)
            notify({DataChange::RowInserted, m_pos});
    } else {
        slot = m_editSlot;
        // An edit with no field changes writes nothing to the row buffer.
        if (m_modified)
            m_rows.updateRow(slot, m_editBuffer);
    }
    m_editBuffer.clear();
    m_state = TDataSetState::dsBrowse; // the row is in the buffer before subclass work runs
    internalPost();
    // The state is set back to edit so that setDataSetState sees a change to browse and reports
    // it.
    m_state = TDataSetState::dsEdit;
    setDataSetState(TDataSetState::dsBrowse);
    notify({DataChange::RowChanged, m_rows.positionOf(slot)});
    doAfterPost();
}

void TDataSet::discardEdit()
{
    // Drops the edit without telling views; close relies on this.
    m_editBuffer.clear();
    m_insertShown = false;
    m_modified = false;
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        m_state = TDataSetState::dsBrowse;
}

void TDataSet::cancel()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    m_editBuffer.clear();
    m_modified = false;
    // A new row already shown to views is taken back from them.
    if (m_insertShown) {
        notify({DataChange::RowAboutToBeRemoved, m_insertPos});
        m_insertShown = false;
        notify({DataChange::RowRemoved, m_insertPos});
    }
    setDataSetState(TDataSetState::dsBrowse);
    // The current row is reported as changed so views redraw its stored values over the discarded
    // edits.
    if (m_pos >= 0)
        notify({DataChange::RowChanged, m_pos});
}

void TDataSet::checkBrowseMode()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    notify({DataChange::UpdateRecord});
    // Leaving an edit posts it when any field was set and cancels it otherwise. Navigation
    // therefore saves typed changes and can raise whatever post raises.
    if (m_modified)
        post();
    else
        cancel();
}

void TDataSet::deleteRecord()
{
    checkActive();
    // Deleting while inserting just discards the new row.
    if (m_state == TDataSetState::dsInsert) {
        cancel();
        return;
    }
    if (m_rows.count() == 0)
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name));
    // A pending edit is cancelled, not posted, before the row goes.
    if (m_state == TDataSetState::dsEdit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    const int pos = m_pos;
    notify({DataChange::RowAboutToBeRemoved, pos});
    m_rows.removeRow(pos);
    notify({DataChange::RowRemoved, pos});
    // The cursor keeps its position, which now holds the next row, or moves to the new last row.
    // Deleting position 2 of 3 rows leaves the cursor at 1; deleting the only row leaves -1.
    resync(pos >= m_rows.count() ? m_rows.count() - 1 : pos);
    doAfterDelete();
    doAfterScroll();
    notify({DataChange::Scrolled});
}

TUpdateStatus TDataSet::updateStatus() const
{
    if (m_state == TDataSetState::dsInsert)
        return TUpdateStatus::usInserted;
    return m_pos >= 0 ? m_rows.status(m_rows.slotAt(m_pos)) : TUpdateStatus::usUnmodified;
}

QList<TField *> TDataSet::changedFields() const
{
    QList<TField *> list;
    // Outside editing there are no changed fields.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        for (size_t i = 0; i < m_changed.size(); ++i)
            if (m_changed[i])
                list << m_fields[i].get();
    return list;
}

// --- views ------------------------------------------------------------------

QVariant TDataSet::valueAt(int row, int column) const
{
    if (!active() || row < 0 || row >= m_rows.count() || column < 0 || column >= fieldCount())
        return QVariant();
    // The row being edited shows its edit buffer, so views see typed values before post.
    if (row == m_pos && m_state == TDataSetState::dsEdit)
        return m_editBuffer[size_t(column)];
    return m_rows.cells(m_rows.slotAt(row))[column];
}

TUpdateStatus TDataSet::rowStatus(int row) const
{
    // There is no range check: row must be a valid stored position.
    return m_rows.status(m_rows.slotAt(row));
}

QVariant TDataSet::originalValueAt(int row, int column) const
{
    if (!active() || row < 0 || row >= m_rows.count() || column < 0 || column >= fieldCount())
        return QVariant();
    return m_rows.original(m_rows.slotAt(row))[column];
}

QVariantList TDataSet::deletedValues(int column) const
{
    QVariantList values;
    if (!active() || column < 0 || column >= fieldCount())
        return values;
    // Reads the original values of rows removed from the buffer.
    for (const kronivo::RowBuffer::Slot slot : m_rows.deleted())
        values << m_rows.original(slot)[column];
    return values;
}

int TDataSet::viewRowCount() const
{
    // While a new row is shown, views have one more row than the store.
    return active() ? m_rows.count() + (m_insertShown ? 1 : 0) : 0;
}

int TDataSet::currentViewRow() const
{
    if (m_insertShown)
        return m_insertPos;
    if (m_pos < 0)
        return -1;
    return m_pos;
}

QVariant TDataSet::viewValueAt(int viewRow, int column) const
{
    if (!active() || column < 0 || column >= fieldCount())
        return QVariant();
    // View rows after the shown new row map one lower: with the insert at 2, view row 3 reads
    // stored row 2.
    if (m_insertShown) {
        if (viewRow == m_insertPos)
            return m_editBuffer[size_t(column)];
        if (viewRow > m_insertPos)
            --viewRow;
    }
    return valueAt(viewRow, column);
}

bool TDataSet::moveToViewRow(int viewRow)
{
    checkActive();
    if (viewRow < 0 || viewRow >= viewRowCount())
        return false;
    if (viewRow == currentViewRow())
        return true;
    // The row is found again by its slot: posting or dropping the row being
    // inserted shifts the places of the rows after it.
    const int stored = m_insertShown && viewRow > m_insertPos ? viewRow - 1 : viewRow;
    const RowBuffer::Slot target = m_rows.slotAt(stored);
    checkBrowseMode();
    const int position = m_rows.positionOf(target);
    if (position < 0)
        return false;
    setRecNo(position + 1);
    // Gives false when setRecNo was vetoed and the cursor did not move.
    return m_pos == position;
}

void TDataSet::disableControls()
{
    // Calls nest; views hear nothing until the outermost enableControls.
    ++m_controlsDisabled;
}

void TDataSet::enableControls()
{
    // Unbalanced calls are ignored, so the counter never goes negative.
    if (m_controlsDisabled == 0)
        return;
    // Everything held back collapses into one StateChanged and one DataSetChanged, so views reload
    // once instead of following each change.
    if (--m_controlsDisabled == 0 && m_resetPending) {
        m_resetPending = false;
        notify({DataChange::StateChanged});
        notify({DataChange::DataSetChanged});
    }
}

void TDataSet::addDataLink(TDataLink *link)
{
    // A link attached twice is held only once.
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
        m_links.push_back(link);
}

void TDataSet::removeDataLink(TDataLink *link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

void TDataSet::notify(const DataChange &change)
{
    if (m_controlsDisabled > 0) {
        m_resetPending = true;
        return;
    }
    const std::vector<TDataLink *> links = m_links; // a handler may detach itself
    for (TDataLink *link : links)
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            link->dataSetEvent(change);
}
