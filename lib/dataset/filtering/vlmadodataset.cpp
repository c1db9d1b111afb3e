/*
 * Loads the rows of a query into a dataset, ties datasets together as master and details, and
 * writes their pending changes back to one update table. Opening builds the statement from the
 * command text and the rendered WHERE trees, runs it forward-only, and fills the row buffer using
 * field types taken from the schema catalogue. Master and details talk through data managers with
 * notify codes; a notify lock counter mutes the sends that are not forced. A save joins the
 * connection's save transaction, keeps a journal of the row buffer, and lets PendingRowWrite issue
 * the SQL. When the transaction finishes, finishSave commits or rolls back that journal.
 */
#include "dataset/filtering/vlmadodataset.h"

#include "dataset/binding/datamanager.h"
#include "dataset/connection/commandbusy.h"
#include "dataset/connection/database.h"
#include "dataset/filtering/whereitemsql.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/rows/fieldvalue.h"
#include "dataset/writes/asreadcondition.h"
#include "dataset/writes/columnarrays.h"
#include "dataset/writes/pgcopy.h"
#include "dataset/writes/savetransaction.h"
#include "dataset/writes/storedform.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

using kronivo::ColumnDef;
using kronivo::SqlDialect;
using kronivo::TableDef;

namespace {

// Read only by constructors that get no catalogue, so changing it through setDefaultCatalogue
// leaves datasets already built on their own catalogue; when it is null they fall back to
// mainSchema.
const kronivo::SchemaCatalogue *g_defaultCatalogue = nullptr;

// Put in place of the WHERE marker by openEmpty, so the statement still yields the query's columns
// but no rows.
const QString kOpenEmptyMarker = QStringLiteral("(1=0)");

// True for one identifier such as "orders", even with spaces around it, and false for "dbo.orders"
// or any SELECT. Such a command text is both selected from in full and taken as the update table.
bool isBareTableName(const QString &text)
{
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(text.trimmed()).hasMatch();
}

// On PostgreSQL, rows of one shape from this many on go as one statement
// over column arrays, at most kRowsPerSet a statement.
constexpr int kSetRowsAtLeast = 2;
// For example, 12000 deleted rows go as three statements of 5000, 5000 and 2000 rows.
constexpr size_t kRowsPerSet = 5000;
// Inserted rows from this many on go by COPY, at most kRowsPerCopy at a
// time. COPY takes rows for less work on both sides than arrays do, but
// costs two round trips more (its keys are drawn first, and the copy is a
// conversation of its own), which only a large run makes up for.
constexpr size_t kCopyRowsAtLeast = 500;
// A run of 120000 inserts goes as three COPYs: 50000, 50000 and 20000 rows.
constexpr size_t kRowsPerCopy = 50000;

// An empty name or a missing catalogue gives null without asking the catalogue, so callers can
// pass updateTable() unchecked.
const TableDef *findTable(const kronivo::SchemaCatalogue *catalogue, const QString &name)
{
    return catalogue && !name.isEmpty() ? catalogue->table(name) : nullptr;
}

const ColumnDef *findColumn(const TableDef *table, const QString &name)
{
    return table ? table->column(name) : nullptr;
}

// The last choice for a field's type, used only when there is neither an override nor a catalogue
// column. QDate maps to ftDateTime like QDateTime, and any type not listed becomes ftVariant.
TFieldType driverFieldType(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short: return TFieldType::ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return TFieldType::ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float: return TFieldType::ftFloat;
    case QMetaType::Bool: return TFieldType::ftBoolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate: return TFieldType::ftDateTime;
    case QMetaType::QByteArray: return TFieldType::ftBlob;
    case QMetaType::QString: return TFieldType::ftString;
    default: return TFieldType::ftVariant;
    }
}

// Dates reach the database in the dialect's storage form whatever form the
// caller gave them in.
QVariant bindable(const QVariant &value, SqlDialect dialect)
{
    // Only QDateTime and QDate are converted. If toCellValue fails, the value is bound as the
    // caller gave it.
    const int type = value.typeId();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        QVariant cell;
        QString error;
        if (kronivo::toCellValue(value, TFieldType::ftDateTime, cell, error))
            return kronivo::cellToBindValue(cell, TFieldType::ftDateTime, dialect);
    }
    return value;
}

// A master's value as a condition value: dates as QDateTime, so that they
// bind in the storage form of the dialect.
QVariant conditionValue(const TField &field)
{
    // A datetime field's value is read as a double and turned into a QDateTime. A null value stays
    // null, so it is not turned into a date.
    const QVariant v = field.value();
    if (field.dataType() == TFieldType::ftDateTime && !v.isNull())
        return zu::toQDateTime(v.toDouble());
    return v;
}

// Two nulls count as equal. A null and a non-null value always differ, even when the non-null one
// would compare equal to an empty QVariant, so clearing a column shows as a change.
bool differs(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull();
    return a != b;
}

// "o.cust_id" gives "cust_id" and "cust_id " gives "cust_id". Only the text after the last dot is
// kept and trimmed.
QString unqualified(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name.trimmed() : name.mid(dot + 1).trimmed();
}

} // namespace

// Only the connection's name is kept; connection() looks it up on each call, so the dataset
// follows whatever connection is registered under that name. The catalogue is the argument, else
// the default catalogue, else mainSchema.
TVLMADODataset::TVLMADODataset(const QSqlDatabase &connection, const kronivo::SchemaCatalogue *catalogue)
    : m_connectionName(connection.connectionName())
    , m_catalogue(catalogue            ? catalogue
                  : g_defaultCatalogue ? g_defaultCatalogue
                                       : &kronivo::mainSchema())
{
    m_whereItems.SetOwnerName(QStringLiteral("TVLMADODataset"));
}

TVLMADODataset::~TVLMADODataset()
{
    // Set first so that any doAfterScroll reached while tearing down returns at once.
    m_destroying = true;
    // A dataset still registered with an open save transaction is withdrawn, so finishSave is not
    // called on it after it is gone.
    if (m_inSaveTransaction)
        kronivo::SaveTransaction::withdraw(this);
    if (m_masterManager)
        m_masterManager->removeDetail(this);
    // Iterates over a copy, since datasetDestroyed may unregister the manager and change
    // m_dataManagers during the loop.
    const auto managers = m_dataManagers;
    for (TVLMDataManager *manager : managers)
        manager->datasetDestroyed(this);
}

void TVLMADODataset::setDefaultCatalogue(const kronivo::SchemaCatalogue *catalogue)
{
    g_defaultCatalogue = catalogue;
}

void TVLMADODataset::setConnection(const QSqlDatabase &connection)
{
    m_connectionName = connection.connectionName();
    // The writer is reset together with the connection name, so work it did on the old connection
    // is not carried over to the new one.
    m_writer.reset();
}

QSqlDatabase TVLMADODataset::connection() const
{
    // The false argument means looking up the connection does not open it; execForwardOnly checks
    // connectionOpen itself and reports a closed connection.
    return QSqlDatabase::database(m_connectionName, false);
}

SqlDialect TVLMADODataset::dialect() const
{
    return kronivo::dialectOf(connection());
}

void TVLMADODataset::setCatalogue(const kronivo::SchemaCatalogue *catalogue)
{
    m_catalogue = catalogue;
}

QString TVLMADODataset::commandText() const
{
    return m_commandText;
}

void TVLMADODataset::setCommandText(const QString &sql)
{
    // Both copies are set. doAfterClose restores m_commandText from m_originalSQL, so the text
    // given here is what a later open starts from.
    m_commandText = sql;
    m_originalSQL = sql;
}

QString TVLMADODataset::updateTable() const
{
    // An explicitly set update table wins. Otherwise only a bare table name counts, and any other
    // text gives an empty name, which leaves updateTableDef null and makes applyBatch refuse to
    // write pending changes.
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    return isBareTableName(m_commandText) ? m_commandText.trimmed() : QString();
}

const TableDef *TVLMADODataset::updateTableDef() const
{
    return findTable(m_catalogue, updateTable());
}

void TVLMADODataset::addLinkedConditions(TVLMConditions *conditions)
{
    // Null and already-linked condition sets are ignored. Their WHERE trees render after the
    // dataset's own and Conditions, in the order they were added.
    if (conditions && std::find(m_linkedConditions.begin(), m_linkedConditions.end(), conditions) == m_linkedConditions.end())
        m_linkedConditions.push_back(conditions);
}

// --- opening ------------------------------------------------------------------

QString TVLMADODataset::buildStatement(QVector<QPair<QString, QVariant>> &bindings)
{
    // A bare table name such as "orders" becomes "SELECT * FROM orders WHERE " followed by the
    // marker, so the rendered conditions have a place to go.
    m_originalSQL = m_commandText;
    QString sql = isBareTableName(m_commandText)
                      ? QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_commandText.trimmed(), kronivo::kWhereMarker)
                      : m_commandText;
    // A template without the marker runs as written when nothing renders;
    // a condition that would be dropped is refused by the splice below.
    if (m_openEmptyPending && sql.contains(kronivo::kWhereMarker)) {
        // The flag is cleared here and just below, so it affects one open only. This path skips
        // beforeApplyItems, master values and every condition tree, and leaves bindings empty.
        m_openEmptyPending = false;
        sql.replace(sql.indexOf(kronivo::kWhereMarker), kronivo::kWhereMarker.size(), kOpenEmptyMarker);
        return sql;
    }
    m_openEmptyPending = false;
    // Runs before the master values are copied and before rendering, so the callback can still
    // change which items are enabled or what values they hold.
    if (beforeApplyItems)
        beforeApplyItems(*this);
    // Details and detail views take the master's current row values into their link items, so the
    // statement selects that row's children.
    if (LinkMode != lmMaster)
        copyMasterValues();
    // Trees render in this order: own items, then Conditions, then each linked set. Bindings are
    // gathered in the same order.
    std::vector<const TWHEREItems *> trees{&m_whereItems};
    if (Conditions)
        trees.push_back(&Conditions->WHEREItems);
    for (TVLMConditions *linked : m_linkedConditions)
        trees.push_back(&linked->WHEREItems);
    const SqlDialect d = dialect();
    QStringList conditions;
    for (const TWHEREItems *tree : trees) {
        const kronivo::WhereSql where = tree->Render(d);
        // A tree that fails to render stops the open before any SQL is sent.
        if (!where.ok())
            throw EDatabaseError(where.error);
        conditions << where.sql;
        // Each binding keeps the name the renderer gave it. Date values are turned into the
        // dialect's storage form before they reach the query.
        for (const auto &binding : where.bindings)
            bindings.append({binding.first, bindable(binding.second, d)});
    }
    const kronivo::SplicedSql spliced = kronivo::spliceWhere(sql, conditions);
    // Splicing fails when the template cannot take the conditions. That open is refused rather
    // than running without them.
    if (!spliced.ok())
        throw EDatabaseError(spliced.error);
    return spliced.sql;
}

// Gives each result column a field definition. A column is looked up in the update table first,
// then in each of m_typeTables in order, then in every catalogue table until one matches. Only a
// column of the update table makes a field auto-increment, required or defaulted; a match
// elsewhere gives only type and size. For example, an auto-increment "id" of the update table
// becomes autoIncrement and readOnly but not required, because the database fills it.
std::vector<TFieldDef> TVLMADODataset::resolveFieldDefs(const QSqlRecord &record) const
{
    const TableDef *table = updateTableDef();
    std::vector<const TableDef *> typeTables;
    for (const QString &name : m_typeTables)
        if (const TableDef *t = findTable(m_catalogue, name))
            typeTables.push_back(t);
    std::vector<TFieldDef> defs;
    defs.reserve(size_t(record.count()));
    for (int i = 0; i < record.count(); ++i) {
        TFieldDef def;
        def.name = record.fieldName(i);
        const ColumnDef *column = findColumn(table, def.name);
        const bool ofUpdateTable = column != nullptr;
        for (size_t t = 0; !column && t < typeTables.size(); ++t)
            column = findColumn(typeTables[t], def.name);
        if (!column && m_catalogue)
            for (const TableDef &t : m_catalogue->tables())
                if ((column = findColumn(&t, def.name)))
                    break;
        // The lookup uses the lowercased field name, so an override matches "Qty" and "qty" alike
        // only if it was stored in lower case.
        const auto overridden = m_fieldTypes.constFind(def.name.toLower());
        if (overridden != m_fieldTypes.constEnd())
            def.type = *overridden;
        else if (column)
            def.type = kronivo::fieldTypeOf(column->type);
        else
            def.type = driverFieldType(record.field(i));
        if (column) {
            def.size = column->size;
            def.autoIncrement = ofUpdateTable && column->autoIncrement;
            def.readOnly = def.autoIncrement;
            def.required = ofUpdateTable && column->notNull && !column->autoIncrement;
            if (ofUpdateTable)
                def.defaultExpression = column->defaultValue;
        }
        defs.push_back(def);
    }
    return defs;
}

QSqlQuery TVLMADODataset::execForwardOnly(std::vector<TFieldDef> *fields)
{
    QVector<QPair<QString, QVariant>> bindings;
    const QString sql = buildStatement(bindings);
    // Recorded before execution, so after a failed open m_activeSQL still holds the statement that
    // failed.
    m_activeSQL = sql;
    const QSqlDatabase db = connection();
    // The busy scope covers preparing, binding and executing, and ends when this method returns.
    const kronivo::CommandBusyScope busy(db);
    QSqlQuery query(db);
    // Rows are read once, front to back, into the row buffer, so the driver need not keep them for
    // scrolling.
    query.setForwardOnly(true);
    bool ok = kronivo::connectionOpen(query) && query.prepare(sql);
    if (ok) {
        for (const auto &binding : bindings)
            query.bindValue(binding.first, binding.second);
        ok = query.exec();
    }
    if (!ok) {
        // When the connection is closed, the fixed not-open text is reported instead of the
        // driver's error. Either way the message starts with the SQL text, then \r.
        const QString error = kronivo::connectionOpen(query) ? kronivo::sqlErrorMessage(query.lastError())
                                                             : kronivo::notOpenText();
        throw EDatabaseError(QStringLiteral("CommandText = %1\r%2").arg(sql, error));
    }
    if (fields)
        *fields = resolveFieldDefs(query.record());
    return query;
}

void TVLMADODataset::internalOpen()
{
    std::vector<TFieldDef> defs;
    QSqlQuery query = execForwardOnly(&defs);
    // Fields are defined before any row is read, so field(c) already carries the resolved type for
    // each column.
    defineFields(defs);
    const int columns = query.record().count();
    std::vector<TFieldType> types;
    types.reserve(size_t(columns));
    // Types are cached once per column so that each cell is converted for its field without asking
    // the field again.
    for (int c = 0; c < columns; ++c)
        types.push_back(field(c)->dataType());
    // QSqlQuery::size() is -1 when the driver cannot report a count and 0 for no rows. The buffer
    // is reset with a count only when one is known and positive.
    if (query.size() > 0)
        rows().reset(fieldCount(), query.size());
    while (query.next()) {
        QVariant *cells = rows().appendLoaded();
        for (int c = 0; c < columns; ++c)
            cells[c] = kronivo::cellFromDriver(query.value(c), types[size_t(c)]);
    }
}

// Applies ExtraFields to the defined fields. An existing field takes the entry's default and
// required flag. A missing field of kind fkData is skipped, since the query has no such column,
// and missing fields of other kinds are added at run time. Lookup settings, key fields and tag are
// always overwritten; the display label only when one is given.
void TVLMADODataset::createFields()
{
    if (ExtraFields) {
        for (const ExtraField &extra : ExtraFields->fields) {
            TField *f = findField(extra.def.name);
            if (!f) {
                if (extra.kind == TFieldKind::fkData)
                    continue;
                f = addRuntimeField(extra.def, extra.kind);
            } else {
                f->setDefaultExpression(extra.def.defaultExpression);
                f->setRequired(extra.def.required);
            }
            if (!extra.displayLabel.isEmpty())
                f->setDisplayLabel(extra.displayLabel);
            f->lookupDataSet = extra.lookupDataSet;
            f->lookupKeyFields = extra.lookupKeyFields;
            f->lookupResultField = extra.lookupResultField;
            f->keyFields = extra.keyFields;
            f->tag = extra.tag;
        }
    }
    // With AutoFieldValue, every required field that has no default gets one: "N/A" for strings, 0
    // for ftInteger and ftLargeint. Fields of other types keep no default.
    if (!AutoFieldValue)
        return;
    for (int i = 0; i < fieldCount(); ++i) {
        TField *f = field(i);
        if (!f->required() || !f->defaultExpression().isNull())
            continue;
        if (f->dataType() == TFieldType::ftString)
            f->setDefaultExpression(QStringLiteral("N/A"));
        else if (f->dataType() == TFieldType::ftInteger || f->dataType() == TFieldType::ftLargeint)
            f->setDefaultExpression(0);
    }
}

void TVLMADODataset::doBeforeOpen()
{
    TDataSet::doBeforeOpen();
}

void TVLMADODataset::doAfterOpen()
{
    // Own managers hear Opened before the base class finishes its after-open handling.
    sendNotify(NotifyCode::Opened, nullptr, ToOwn);
    TDataSet::doAfterOpen();
}

void TVLMADODataset::internalClose()
{
    // The active statement is cleared, but the command text is only restored in doAfterClose.
    m_activeSQL.clear();
}

void TVLMADODataset::doAfterClose()
{
    m_commandText = m_originalSQL;
}

void TVLMADODataset::openEmpty()
{
    // Set before closing so that the next buildStatement puts (1=0) in place of the marker.
    m_openEmptyPending = true;
    close();
    try {
        open();
    } catch (...) {
        // If open throws before buildStatement uses the flag, it is cleared here so a later
        // ordinary open does not come up empty.
        m_openEmptyPending = false;
        throw;
    }
}

// With holdScroll, scroll events are paused while closing and opening, and one doAfterScroll
// follows. The pause lives only in the inner block, so it has ended before that call.
void TVLMADODataset::reopen(bool holdScroll)
{
    {
        std::optional<ScrollEventsPause> pause;
        if (holdScroll)
            pause.emplace(*this);
        close();
        open();
    }
    if (holdScroll)
        doAfterScroll();
}

// --- events -------------------------------------------------------------------

void TVLMADODataset::sendNotify(NotifyCode code, TField *info, int target, bool forced)
{
    if (!forced && m_notifyLock > 0)
        return;
    if (target & ToOwn) {
        // Handlers get the code with this dataset as the sender.
        const auto managers = m_dataManagers; // a handler may unregister one
        for (TVLMDataManager *manager : managers)
            manager->receive(code, this, info, NotifyRoute::MasterToDetails);
    }
    if ((target & ToMaster) && m_masterManager)
        m_masterManager->receive(code, this, info, NotifyRoute::DetailToMaster);
}

// Any one manager can block a record move. Asking stops at the first refusal.
bool TVLMADODataset::doBeforeScroll()
{
    for (TVLMDataManager *manager : m_dataManagers)
        if (!manager->allowRecordMove())
            return false;
    return true;
}

void TVLMADODataset::doAfterScroll()
{
    // Nothing is sent while the dataset is being destroyed, while scroll events are paused, or
    // while it is opening.
    if (m_destroying || m_scrollLock > 0 || m_opening)
        return;
    TDataSet::doAfterScroll();
    // RecordMoved honours the notify lock, but Scrolled is forced and is held back only while
    // controls are disabled.
    sendNotify(NotifyCode::RecordMoved, nullptr, ToOwn);
    if (!controlsDisabled())
        sendNotify(NotifyCode::Scrolled, nullptr, ToOwn, true);
}

void TVLMADODataset::doBeforePost()
{
    // Only new rows are numbered: renumbering an edited row would move it.
    // One above the highest number in use, so numbers stay unique after deletes.
    if (RowOrderAuto && state() == TDataSetState::dsInsert) {
        // Rows holding 1, 2 and 5 give the new row 6; an empty dataset gives 1. Values that
        // convert to no number count as 0. If the field named by m_rowOrderField does not exist,
        // nothing is numbered.
        if (TField *order = findField(m_rowOrderField)) {
            qint64 highest = 0;
            for (int r = 0; r < recordCount(); ++r)
                highest = std::max(highest, valueAt(r, order->index()).toLongLong());
            order->setValue(highest + 1);
        }
    }
    TDataSet::doBeforePost();
}

void TVLMADODataset::doAfterDelete()
{
    TDataSet::doAfterDelete();
    // Goes to the master only. The master's HandleMasterEvent answers AfterDelete with EditData,
    // which opens the unit for saving.
    sendNotify(NotifyCode::AfterDelete, nullptr, ToMaster);
}

void TVLMADODataset::doStateChange(TDataSetState newState)
{
    // Each detail send is forced but is still skipped while the detail holds its notify lock, so
    // changes of state made inside a locked save or delete are not echoed to the master.
    if (LinkMode == lmDetail) {
        if (m_notifyLock > 0)
            return;
        if (newState == TDataSetState::dsInactive)
            sendNotify(NotifyCode::Closed, nullptr, ToMaster, true);
        else if (newState == TDataSetState::dsEdit)
            sendNotify(NotifyCode::DetailEdit, nullptr, ToMaster, true);
        else if (newState == TDataSetState::dsInsert)
            sendNotify(NotifyCode::DetailInsert, nullptr, ToMaster, true);
    } else if (LinkMode == lmMaster) {
        // A master closing with an open unit (state below msBrowsing) drops its pending changes
        // first, then tells its details, which close too.
        if (newState == TDataSetState::dsInactive) {
            if (m_masterState < msBrowsing)
                cancelUpdates();
            sendNotify(NotifyCode::Closed, nullptr, ToOwn);
        } else if (newState == TDataSetState::dsEdit && m_masterState == msBrowsing) {
            setMasterState(msEditing);
        } else if (newState == TDataSetState::dsInsert && m_masterState == msBrowsing) {
            setMasterState(msInserting);
        } else if (newState == TDataSetState::dsBrowse && m_masterState < msBrowsing) {
            // A master coming back to browse while its unit is open tells both sides Posted; each
            // detail answers by copying the master's values into its link conditions.
            sendNotify(NotifyCode::Posted, nullptr, ToBoth);
        }
    }
}

void TVLMADODataset::doFieldChange(TField &field)
{
    // Carries the changed field as info. Detail views use it to refresh only when a linked master
    // field changed.
    if (!controlsDisabled())
        sendNotify(NotifyCode::FieldChanged, &field, ToOwn);
}

void TVLMADODataset::doCalcFields()
{
    // The base calculation runs first, so the ExtraFields callback sees the values it produced.
    TDataSet::doCalcFields();
    if (ExtraFields && ExtraFields->onCalcFields)
        ExtraFields->onCalcFields(*this);
}

// --- master / detail ----------------------------------------------------------

void TVLMADODataset::registerManager(TVLMDataManager *manager)
{
    // A manager registered twice stays in the list once, so it receives each notification once.
    if (std::find(m_dataManagers.begin(), m_dataManagers.end(), manager) == m_dataManagers.end())
        m_dataManagers.push_back(manager);
}

void TVLMADODataset::unregisterManager(TVLMDataManager *manager)
{
    m_dataManagers.erase(std::remove(m_dataManagers.begin(), m_dataManagers.end(), manager), m_dataManagers.end());
}

void TVLMADODataset::setMasterManager(TVLMDataManager *manager)
{
    // Setting the same manager again returns early, so the dataset is not removed and added back.
    if (m_masterManager == manager)
        return;
    if (m_masterManager)
        m_masterManager->removeDetail(this);
    m_masterManager = manager;
    if (manager)
        manager->addDetail(this);
}

void TVLMADODataset::setDMLink(const TVLMDetailLink &link)
{
    // The previous links are replaced. Each link's where item is enabled if present and silently
    // passed over if not; items enabled by earlier links stay enabled.
    setMasterManager(link.MasterManager);
    MasterFieldLinks = link.MasterFieldLinks;
    for (const TFieldLinkItem &item : MasterFieldLinks)
        if (TWHEREItem *where = m_whereItems.FindItem(item.DetailItemName))
            where->SetEnabled(true);
}

void TVLMADODataset::setMasterState(TVLMMasterState state)
{
    m_masterState = state;
    // Not forced, so under a notify lock the change of state is made but not announced.
    sendNotify(NotifyCode::MasterStateChanged, nullptr, ToOwn);
}

void TVLMADODataset::copyMasterValues()
{
    TVLMADODataset *master = m_masterManager ? m_masterManager->dataset() : nullptr;
    // Without an active master, the link items keep the values they had.
    if (!master || !master->active())
        return;
    for (const TFieldLinkItem &link : MasterFieldLinks)
        m_whereItems.ItemByName(link.DetailItemName).SetValue(conditionValue(*master->fieldByName(link.MasterField)));
}

// After a master save, writes the master's key values into every inserted or modified detail row,
// so new details carry, for example, the key the master row was just given. The target field is
// the where item's FieldName without its qualifier: "d.order_id" sets the field "order_id" from
// the master's link field. Notifications, controls and scroll events are paused for the walk.
void TVLMADODataset::copyMasterKeys()
{
    TVLMADODataset *master = m_masterManager ? m_masterManager->dataset() : nullptr;
    if (!master)
        return;
    const TBookmark mark = bookmark();
    Lock lock(m_notifyLock);
    ControlsPause controls(*this);
    ScrollEventsPause scroll(*this);
    for (int r = 0; r < recordCount(); ++r) {
        // RecNo counts from 1, so row r is record r + 1.
        setRecNo(r + 1);
        if (updateStatus() != TUpdateStatus::usInserted && updateStatus() != TUpdateStatus::usModified)
            continue;
        edit();
        for (const TFieldLinkItem &link : MasterFieldLinks) {
            TField *target = findField(unqualified(m_whereItems.ItemByName(link.DetailItemName).FieldName()));
            if (target)
                target->setValue(master->fieldByName(link.MasterField)->value());
        }
        post();
    }
    // The row shown before the walk is shown again only if its bookmark still points at a row.
    if (bookmarkValid(mark))
        gotoBookmark(mark);
}

void TVLMADODataset::InsertData(bool append)
{
    // An open unit is saved before a new row is started.
    if (m_masterState < msBrowsing)
        UpdateData(false);
    if (LinkMode != lmMaster) {
        if (beforeInsertEx)
            beforeInsertEx(*this);
        append ? this->append() : insert();
    } else {
        // A master already inserting returns at once, without calling beforeInsertEx or
        // afterInsertEx.
        if (m_masterState == msInserting)
            return;
        if (beforeInsertEx)
            beforeInsertEx(*this);
        {
            Lock lock(m_notifyLock);
            // In btADO batch mode an inactive master is opened first so it has a buffer to insert
            // into.
            if (!active() && BatchMode == btADO)
                open();
            const TVLMMasterState old = m_masterState;
            try {
                append ? this->append() : insert();
                setMasterState(msInserting);
            } catch (...) {
                // If insert throws, the state is put back, so the master is not left marked
                // inserting without a new row.
                m_masterState = old;
                throw;
            }
        }
        // Sent after the lock is released, so the details hear it; they open empty and go to
        // msInserting.
        sendNotify(NotifyCode::MasterInsert, nullptr, ToBoth);
    }
    if (afterInsertEx)
        afterInsertEx(*this);
}

void TVLMADODataset::EditData()
{
    if (LinkMode == lmMaster) {
        // Only a browsing master announces editing. Its state is set under the lock, so the
        // MasterStateChanged send is muted, and MasterEdit is then sent to both sides.
        if (m_masterState == msBrowsing) {
            {
                Lock lock(m_notifyLock);
                if (!active() && BatchMode == btADO)
                    open();
                setMasterState(msEditing);
            }
            sendNotify(NotifyCode::MasterEdit, nullptr, ToBoth);
        }
        // Edits only if the dataset is active by now; an inactive master outside btADO mode only
        // changes state.
        if (active())
            edit();
    } else {
        edit();
    }
}

void TVLMADODataset::UpdateData(bool useTransaction)
{
    // A detail posts its own edit under the lock, so the change of state reaches no one, then
    // sends Posted both ways. A master ignores Posted coming from a detail, and the detail's own
    // details copy master values again.
    if (LinkMode == lmDetail) {
        {
            Lock lock(m_notifyLock);
            checkBrowseMode();
        }
        sendNotify(NotifyCode::Posted, nullptr, ToBoth);
        return;
    }
    // Detail views never save, and a browsing master has no open unit to save.
    if (LinkMode == lmDetailView || m_masterState == msBrowsing)
        return;
    // The master and its details are saved as one unit even when the caller
    // asked for no transaction of its own: a half-saved unit is never kept.
    (void)useTransaction;
    savingOrShowingStored([this] {
        kronivo::SaveTransaction transaction(connection());
        joinSave();
        // Whether this dataset joined the transaction, and so whether finishSave will show the
        // written rows as stored after a commit.
        m_windowSave = m_inSaveTransaction;
        checkBrowseMode();
        {
            Lock lock(m_notifyLock);
            postAndApply();
        }
        // Details answer MasterSaved by joining the same transaction, copying the master's keys
        // and saving their rows. A failure in any of them leaves commit uncalled.
        sendNotify(NotifyCode::MasterSaved, nullptr, ToBoth);
        transaction.commit();
    });
}

void TVLMADODataset::CancelData()
{
    // Datasets that are not masters cancel only their current edit.
    if (LinkMode != lmMaster) {
        cancel();
        sendNotify(NotifyCode::DetailCancelled, nullptr, ToBoth);
        return;
    }
    if (m_masterState == msBrowsing)
        return;
    // Pending changes are dropped before the details are told, so MasterCancelled and then
    // DataChanged find the master already back to browsing.
    cancelUpdates();
    sendNotify(NotifyCode::MasterCancelled, nullptr, ToBoth);
    sendNotify(NotifyCode::DataChanged, nullptr, ToBoth);
}

void TVLMADODataset::DeleteData()
{
    if (LinkMode != lmMaster) {
        deleteRecord();
        return;
    }
    // Only a browsing, active master deletes a unit. One that is editing or inserting must save or
    // cancel first.
    if (m_masterState != msBrowsing || !active())
        return;
    savingOrShowingStored([this] { deleteUnit(); });
    // Reached only when the delete succeeded, so the row that now has the cursor is announced
    // once.
    doAfterScroll();
}

void TVLMADODataset::deleteUnit()
{
    // A refused delete shows the record it was asked for, not the one the
    // cursor moved to when the row left the buffer.
    const int shown = position();
    try {
        // The details' rows and the master's row go in one transaction.
        kronivo::SaveTransaction transaction(connection());
        joinSave();
        // Sent before the master row is deleted, so the details delete and write their rows inside
        // this same transaction first.
        sendNotify(NotifyCode::MasterDelete, nullptr, ToBoth);
        {
            Lock lock(m_notifyLock);
            deleteRecord();
            applyBatch();
            // Set directly under the lock, so no MasterStateChanged is sent for it.
            m_masterState = msBrowsing;
        }
        transaction.commit();
    } catch (...) {
        // Nothing was deleted: show the rows again, here and in the details.
        rows().cancelUpdates();
        resync(shown);
        notify({DataChange::DataSetChanged});
        for (TVLMDataManager *manager : m_dataManagers)
            for (TVLMADODataset *detail : manager->details())
                if (detail->active() && detail->LinkMode == lmDetail)
                    detail->refreshFromMaster();
        throw;
    }
}

// Posts any edit and writes pending changes; the master state becomes msBrowsing only when writing
// succeeds and keeps its old value when it throws.
void TVLMADODataset::postAndApply()
{
    Lock lock(m_notifyLock);
    checkBrowseMode();
    const TVLMMasterState old = m_masterState;
    try {
        applyBatch();
        m_masterState = msBrowsing;
    } catch (...) {
        m_masterState = old;
        throw;
    }
}

void TVLMADODataset::cancelUpdates()
{
    if (active()) {
        const TBookmark mark = bookmark();
        // Checked before the edit is discarded, since a new row has no place in the buffer
        // afterwards.
        const bool wasNew = updateStatus() == TUpdateStatus::usInserted;
        discardEdit();
        rows().cancelUpdates();
        // A new row, or a bookmark below 0, puts the cursor on the first row. Otherwise the cursor
        // goes to the bookmarked row's position after the cancel, and to the first row if that row
        // is gone.
        const int pos = wasNew || mark < 0 ? 0 : rows().positionOf(mark);
        resync(pos < 0 ? 0 : pos);
        setDataSetState(TDataSetState::dsBrowse);
        notify({DataChange::DataSetChanged});
        // A dataset linked to a master rereads its rows, so they match what the master currently
        // shows.
        if (m_masterManager && m_masterManager->dataset())
            refreshFromMaster();
    }
    // Set even for an inactive dataset, so a later save or insert starts from browsing.
    m_masterState = msBrowsing;
}

void TVLMADODataset::refreshFromMaster()
{
    {
        ScrollEventsPause pause(*this);
        close();
        TVLMADODataset *master = m_masterManager ? m_masterManager->dataset() : nullptr;
        // Opens only for an active, non-empty master. Otherwise it opens empty, keeping the fields
        // but showing no rows.
        if (master && master->active() && !master->isEmpty())
            open();
        else
            openEmpty();
        // Showing the stored rows after a refusal: the record it was on.
        if (m_rowToKeep) {
            // When m_rowToKeep is set and that row is still present, the cursor returns to it and
            // views are told it scrolled.
            if (const int kept = positionOf(*m_rowToKeep); kept >= 0 && kept != position()) {
                resync(kept);
                notify({DataChange::Scrolled});
            }
        }
    }
    // Runs after the pause's block has closed, so exactly one record move is announced.
    doAfterScroll();
}

void TVLMADODataset::deleteAllRows()
{
    Lock lock(m_notifyLock);
    ControlsPause controls(*this);
    // Always deletes record 1, since each delete shifts the remaining rows up. All deletes then go
    // to the database in one applyBatch.
    while (recordCount() > 0) {
        setRecNo(1);
        deleteRecord();
    }
    applyBatch();
}

// Receives both directions of notification. DetailToMaster messages reach this dataset as a
// master: a detail insert into an empty or inactive master starts a master row, otherwise the
// master goes to editing. Messages going the other way reach it as a detail and are handled by
// code below.
void TVLMADODataset::HandleMasterEvent(NotifyCode code, TVLMADODataset *master, TField *info, NotifyRoute route)
{
    if (route == NotifyRoute::DetailToMaster) {
        if (m_notifyLock > 0)
            return;
        if (code == NotifyCode::DetailInsert) {
            if (active() && !isEmpty())
                EditData();
            else
                InsertData(false);
        } else if (code == NotifyCode::DetailEdit || code == NotifyCode::AfterDelete) {
            EditData();
        }
        return;
    }
    switch (code) {
    case NotifyCode::MasterInsert:
        // Only a detail in browsing or editing state takes a master insert. A dataset that is
        // itself a master refuses it with a logic_error.
        if (m_masterState == msEditing || m_masterState == msBrowsing) {
            if (LinkMode == lmMaster)
                throw std::logic_error("ไม่สามารถ Link Master กับ Master ได้");
            // Under the detail's own lock, the state changes but the buffer is not emptied.
            if (m_notifyLock == 0)
                openEmpty();
            m_masterState = msInserting;
        }
        break;
    case NotifyCode::MasterEdit:
        if (m_masterState == msBrowsing && m_notifyLock == 0) {
            Lock lock(m_notifyLock);
            if (!active() && BatchMode == btADO)
                open();
            setMasterState(msEditing);
        }
        break;
    case NotifyCode::MasterSaved: {
        // Joins the master's save transaction, so the detail's rows and the master's commit or
        // roll back together.
        joinSave();
        m_windowSave = m_inSaveTransaction;
        Lock lock(m_notifyLock);
        try {
            checkBrowseMode();
            if (LinkMode == lmDetail && recordCount() > 0)
                copyMasterKeys();
            if (active())
                postAndApply();
        } catch (...) {
            // The detail returns to browsing whether its save succeeds or throws; on failure the
            // rollback in finishSave restores the state it had when it joined.
            m_masterState = msBrowsing;
            throw;
        }
        m_masterState = msBrowsing;
        break;
    }
    case NotifyCode::MasterCancelled: cancelUpdates(); break;
    case NotifyCode::MasterDelete:
        // Detail views and empty or inactive details have no rows to delete.
        if (LinkMode == lmDetail && active() && recordCount() > 0) {
            joinSave();
            deleteAllRows();
        }
        break;
    case NotifyCode::Posted: copyMasterValues(); break;
    case NotifyCode::Closed: close(); break;
    case NotifyCode::RecordMoved:
        // A detail follows the master's cursor only when the master is not locked, not editing and
        // not inserting, and the move carries no field. Its open unit is cancelled first, then its
        // rows are reread.
        if (master && master->notifyLock() == 0 && master->state() != TDataSetState::dsEdit
            && master->state() != TDataSetState::dsInsert && !info && LinkMode != lmMaster) {
            Lock lock(m_notifyLock);
            if (m_masterState < msBrowsing)
                cancelUpdates();
            refreshFromMaster();
        }
        break;
    case NotifyCode::FieldChanged:
        // Only detail views follow field changes, and only changes to a field named as a master
        // field in their links, compared case-insensitively.
        if (LinkMode == lmDetailView && info) {
            const bool linked = std::any_of(MasterFieldLinks.begin(), MasterFieldLinks.end(), [&](const TFieldLinkItem &l) {
                return l.MasterField.compare(info->fieldName(), Qt::CaseInsensitive) == 0;
            });
            if (linked) {
                Lock lock(m_notifyLock);
                if (m_masterState < msBrowsing)
                    cancelUpdates();
                refreshFromMaster();
            }
        }
        break;
    default: break;
    }
}

// --- batch --------------------------------------------------------------------

void TVLMADODataset::joinSave()
{
    // A dataset already in the save transaction does nothing more; the journal and the saved state
    // stay as they were at the first join.
    if (m_inSaveTransaction)
        return;
    const QSqlDatabase db = connection();
    const TVLMMasterState savedState = m_masterState;
    // The state is captured before registering. If onFinish declines the registration, the dataset
    // stays outside the transaction with no journal begun.
    if (!kronivo::SaveTransaction::onFinish(db, this, [this](bool committed) { finishSave(committed); }))
        return;
    m_savedMasterState = savedState;
    m_inSaveTransaction = true;
    // The journal records buffer changes from here on, so finishSave can roll them back if the
    // transaction does not commit.
    rows().beginJournal();
}

void TVLMADODataset::finishSave(bool committed)
{
    m_inSaveTransaction = false;
    // Cleared on both outcomes, so a later save that does not set it does not show stored rows.
    const bool windowSave = std::exchange(m_windowSave, false);
    if (committed) {
        rows().commitJournal();
        // Only a save that set m_windowSave shows the written rows as stored after the commit.
        if (windowSave)
            showWrittenRowsAsStored();
        m_writtenRows.clear();
        return;
    }
    m_writtenRows.clear();
    rows().rollbackJournal();
    // After a rollback, the rows go back to their state before the join and the master state to
    // the one captured then.
    m_masterState = m_savedMasterState;
    if (active())
        notify({DataChange::DataSetChanged});
}

void TVLMADODataset::applyBatch()
{
    if (beforeUpdate)
        beforeUpdate(*this);
    checkBrowseMode();
    // Without pending changes, only the two callbacks run; an undeclared update table causes no
    // error in that case.
    if (active() && rows().hasPendingChanges()) {
        const TableDef *table = updateTableDef();
        if (!table)
            throw EDatabaseError(QStringLiteral("%1: no update table is declared for this query").arg(name));
        savingOrShowingStored([&] {
            kronivo::SaveTransaction transaction(connection());
            joinSave();
            // The rows about to be written are remembered before writing, for
            // showWrittenRowsAsStored after the commit.
            if (m_windowSave)
                rememberWrittenRows();
            if (storeWrites) {
                // The storeWrites hook takes the place of the SQL writes; afterwards every pending
                // row is accepted as written.
                storeWrites(*this);
                acceptWrittenRows();
            } else {
                writePending(*table);
            }
            transaction.commit();
        });
    }
    if (afterUpdate)
        afterUpdate(*this);
}

void TVLMADODataset::cancelBatch()
{
    cancelUpdates();
}

// Runs a save. If another user changed the rows meanwhile, the stored rows are shown, but only
// when this call began the save transaction. Nested saves rethrow without doing so, so the stored
// rows are shown once, at the outermost level.
void TVLMADODataset::savingOrShowingStored(const std::function<void()> &save)
{
    // Decided before save runs, because save itself opens the transaction.
    const bool outermost = !kronivo::SaveTransaction::isActive(connection());
    try {
        save();
    } catch (const EChangedMeanwhile &) {
        // The transaction is rolled back and the buffers are as before the
        // save; the edit must not stay as though it could still be saved.
        if (outermost)
            showStoredRows();
        throw;
    }
}

namespace {

// One column of the update table the dataset holds.
struct PendingColumn {
    // Index of the dataset field that holds this column.
    int field;
    // The column's name as the catalogue spells it, used in the SQL.
    QString name;
    TFieldType type;
    const ColumnDef *def;
};
using PendingColumns = std::vector<PendingColumn>;

// A changed row with its shape: inserted with a generated key, inserted
// with its own key, or updated in which columns.
enum class PendingKind { GeneratedKey, OwnKey, Update };
// pos is the row's position when changes were collected, used only to notify views. slot addresses
// the row in the buffer. sameShape joins two inserts of the same kind, or two updates of the same
// changed columns: updates of columns {1,3} and {1,3} share a shape, while {1,3} and {1} do not.
struct PendingChange {
    int pos;
    kronivo::RowBuffer::Slot slot;
    PendingKind kind;
    std::vector<int> changed; // indexes into the written columns, for an update
    bool sameShape(const PendingChange &o) const { return kind == o.kind && changed == o.changed; }
};

// Keeps the list's order, which must match the order cells are appended to a ColumnArrays.
QVector<const ColumnDef *> definitionsOf(const PendingColumns &list)
{
    QVector<const ColumnDef *> defs;
    for (const PendingColumn &c : list)
        defs << c.def;
    return defs;
}

// Writes a dataset's pending changes to its update table: the deleted rows
// first, then the changed rows in row order. PostgreSQL writes a run of
// rows of one shape as one statement over column arrays, or by COPY when
// the run is long; a row alone, SQLite, and binary columns go row by row.
class PendingRowWrite {
public:
    PendingRowWrite(const TVLMADODataset &dataset, const TableDef &table, kronivo::RowBuffer &rows, kronivo::BatchWriter &writer,
                    std::function<void(int pos)> rowChanged)
        : m_dataset(dataset)
        , m_table(table)
        , m_rows(rows)
        , m_writer(writer)
        , m_rowChanged(std::move(rowChanged))
        , m_db(dataset.connection())
        , m_dialect(dataset.dialect())
    {
        // Matching comes first because the statements are built from the matched columns. A query
        // that lacks a key column throws here, before any SQL is sent.
        matchColumns(dataset);
        prepareStatements();
    }

    void run()
    {
        // Deletes go before inserts and updates, so a new row that reuses a deleted row's key does
        // not meet the old row.
        deleteRows();
        collectChanges();
        writeChanges();
    }

private:
    // The dataset's fields that are columns of the table: written ones, the
    // key, and the generated key apart.
    void matchColumns(const TVLMADODataset &dataset)
    {
        // Only data fields that are columns of the table count. The auto-increment column is kept
        // apart from the written columns; if more than one field matched such a column, the last
        // one is kept.
        for (int i = 0; i < dataset.fieldCount(); ++i) {
            const TField *f = dataset.field(i);
            if (f->fieldKind() != TFieldKind::fkData)
                continue;
            const ColumnDef *c = findColumn(&m_table, f->fieldName());
            if (!c)
                continue;
            const PendingColumn column{i, c->name, f->dataType(), c};
            if (c->autoIncrement) {
                m_autoColumn = column;
            } else {
                if (kronivo::hasStoredForm(m_table.name, c->name))
                    m_storedForms.push_back(int(m_columns.size()));
                m_columns.push_back(column);
            }
            // A key column is kept in m_keys as well, even when it is the auto-increment column.
            if (m_table.primaryKey.contains(c->name, Qt::CaseInsensitive))
                m_keys.push_back(column);
        }
        // Every key column of the table must be held by the query; a key (a, b) with only a in the
        // query throws.
        if (m_keys.size() != size_t(m_table.primaryKey.size()))
            throw EDatabaseError(QStringLiteral("%1: the query lacks the key columns of %2").arg(dataset.name, m_table.name));
        m_everyColumn = m_columns;
        if (m_autoColumn)
            m_everyColumn.push_back(*m_autoColumn);
        // Everything but the key is compared with its read value when deleting, including a
        // generated key that is not part of the primary key.
        for (const PendingColumn &c : m_everyColumn)
            if (!m_table.primaryKey.contains(c.name, Qt::CaseInsensitive))
                m_others.push_back(c);
        // Sets are used only on PostgreSQL, and only when ColumnArrays can carry every written
        // column and the generated key.
        m_sets = m_dialect == SqlDialect::PostgreSQL && kronivo::ColumnArrays::suits(definitionsOf(m_everyColumn));
    }

    void prepareStatements()
    {
        // For the key (a, b) this gives "a=? AND b=?". Key values are bound in m_keys order to
        // match it.
        for (const PendingColumn &k : m_keys)
            m_keyCondition += (m_keyCondition.isEmpty() ? QString() : QStringLiteral(" AND ")) + k.name + QStringLiteral("=?");
        QString insertNames, insertMarks;
        for (const PendingColumn &c : m_columns) {
            insertNames += (insertNames.isEmpty() ? QString() : QStringLiteral(",")) + c.name;
            insertMarks += insertMarks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
        // With generated key id this gives "INSERT INTO t (x,y) VALUES (?,?) RETURNING id", so the
        // new key comes back from the same statement.
        m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                          .arg(m_table.name, insertNames, insertMarks,
                               m_autoColumn ? QStringLiteral(" RETURNING ") + m_autoColumn->name : QString());
        // A row that already holds its generated key is inserted with that value as the last
        // parameter.
        if (m_autoColumn)
            m_insertWithKeySql = QStringLiteral("INSERT INTO %1 (%2,%3) VALUES (%4,?)")
                                     .arg(m_table.name, insertNames, m_autoColumn->name, insertMarks);
        m_values.reserve(qsizetype(m_columns.size() + m_keys.size() + 1));
    }

    QVariant bound(const QVariant *cells, const PendingColumn &c) const
    {
        return kronivo::cellToBindValue(cells[c.field], c.type, m_dialect);
    }
    void appendKeyValues(const QVariant *cells, QVariantList &values) const
    {
        for (const PendingColumn &k : m_keys)
            values << bound(cells, k);
    }
    // Fills set positions first, first + 1 and so on, in the list's order; the caller works out
    // where the next columns start.
    void appendCells(kronivo::ColumnArrays &set, const PendingColumns &list, const QVariant *cells, qsizetype first) const
    {
        for (const PendingColumn &c : list)
            set.append(first++, bound(cells, c));
    }
    // A row the statement did not meet: another user changed or deleted it.
    [[noreturn]] void refuse(const QVariant *original) const
    {
        // The exception names the row from the values it had when read, not from the edit.
        throw EChangedMeanwhile(m_table.name, m_dataset.recordName([original](int field) { return original[field]; }));
    }
    // The key of a row as read, and as a statement answered it, in one form.
    QString keyText(const QVariant *cells) const
    {
        QStringList parts;
        for (const PendingColumn &k : m_keys)
            parts << kronivo::cellText(cells[k.field], k.type);
        // Parts are joined with the unit separator, so the keys ("a", "bc") and ("ab", "c") give
        // different texts.
        return parts.join(u'\x1f');
    }
    QSet<QString> answeredKeys(QSqlQuery &query) const
    {
        QSet<QString> keys;
        while (query.next()) {
            QStringList parts;
            for (size_t i = 0; i < m_keys.size(); ++i)
                parts << kronivo::cellText(kronivo::cellFromDriver(query.value(int(i)), m_keys[i].type), m_keys[i].type);
            keys.insert(parts.join(u'\x1f'));
        }
        // Every returned row has been read; finish frees the query for the writer's next
        // statement.
        query.finish();
        return keys;
    }
    // Refuses the first of the rows a set statement should have met that it
    // did not answer.
    void checkAnswered(QSqlQuery &query, const std::vector<const QVariant *> &originals) const
    {
        // A set statement returns the keys of the rows it met. The first read row whose key is
        // missing is refused, which throws and stops the save.
        const QSet<QString> met = answeredKeys(query);
        for (const QVariant *original : originals)
            if (!met.contains(keyText(original)))
                refuse(original);
    }
    // The columns besides the key, each with the value as read, for a row
    // deleted only while it holds what was read.
    QString asReadConditions(const PendingColumns &columns, const QVariant *original, QVariantList &values) const
    {
        QString conditions;
        for (const PendingColumn &c : columns)
            conditions += QStringLiteral(" AND ") + kronivo::asReadCondition(*c.def, m_dialect, bound(original, c), values);
        return conditions;
    }

    // The generated key the database gave a row, into the row.
    void takeNewKey(const PendingChange &change, const QVariant &key)
    {
        // The view is told of the row's new key by its position.
        m_rows.setCell(change.slot, m_autoColumn->field, kronivo::cellFromDriver(key, m_autoColumn->type));
        m_rowChanged(change.pos);
    }

    // A row is deleted only while every column it holds is as read.
    void deleteRows()
    {
        const std::vector<kronivo::RowBuffer::Slot> deleted = m_rows.deleted();
        // Sets are used only on PostgreSQL and for two or more deleted rows.
        if (m_sets && deleted.size() >= size_t(kSetRowsAtLeast)) {
            PendingColumns matched = m_keys;
            matched.insert(matched.end(), m_others.begin(), m_others.end());
            kronivo::ColumnArrays set(definitionsOf(matched));
            const QString sql = set.deleteAsReadSql(m_table.name, int(m_keys.size()));
            // A chunk's rows are accepted only after its statement answered every one of them, so
            // a refusal leaves that chunk's rows still pending.
            for (size_t first = 0; first < deleted.size(); first += kRowsPerSet) {
                const size_t last = std::min(deleted.size(), first + kRowsPerSet);
                std::vector<const QVariant *> originals;
                for (size_t i = first; i < last; ++i) {
                    originals.push_back(m_rows.original(deleted[i]));
                    appendCells(set, matched, originals.back(), 0);
                    set.endRow();
                }
                checkAnswered(m_writer.execSet(m_db, sql, {}, set), originals);
                for (size_t i = first; i < last; ++i)
                    m_rows.acceptDeleted(deleted[i]);
            }
            return;
        }
        // Row by row: a DELETE that matches the key and every other held column's read value. If
        // another user changed, say, the price, no row is met and the delete is refused.
        for (kronivo::RowBuffer::Slot slot : deleted) {
            const QVariant *original = m_rows.original(slot);
            QVariantList values;
            appendKeyValues(original, values);
            const QString conditions = asReadConditions(m_others, original, values);
            QSqlQuery &query = m_writer.exec(
                m_db, QStringLiteral("DELETE FROM %1 WHERE %2%3").arg(m_table.name, m_keyCondition, conditions), values);
            // Exactly one row must go; zero means the row was changed or deleted meanwhile.
            if (query.numRowsAffected() != 1)
                refuse(original);
            m_rows.acceptDeleted(slot);
        }
    }

    void collectChanges()
    {
        // Changes are collected in row order, and runs of one shape are formed from that order.
        for (int pos = 0; pos < m_rows.count(); ++pos) {
            const kronivo::RowBuffer::Slot slot = m_rows.slotAt(pos);
            const TUpdateStatus status = m_rows.status(slot);
            if (status == TUpdateStatus::usUnmodified)
                continue;
            const QVariant *cells = m_rows.cells(slot);
            PendingChange change{pos, slot, PendingKind::Update, {}};
            if (status == TUpdateStatus::usInserted) {
                // An inserted row with a value in the generated key column keeps that value.
                // Without one, or when the table has no such column, the database is left to fill
                // the key.
                change.kind = m_autoColumn && !cells[m_autoColumn->field].isNull() ? PendingKind::OwnKey
                                                                                   : PendingKind::GeneratedKey;
            } else {
                const QVariant *original = m_rows.original(slot);
                // An update lists only the written columns whose value differs from the one read;
                // the generated key is never among them. An update that differs nowhere keeps an
                // empty list.
                for (size_t c = 0; c < m_columns.size(); ++c)
                    if (differs(cells[m_columns[c].field], original[m_columns[c].field]))
                        change.changed.push_back(int(c));
            }
            // Runs before anything is written, so every later read of the row's cells sees the
            // stored form.
            putStoredForms(change);
            m_changes.push_back(std::move(change));
        }
    }

    // A column the table keeps only in a form of its own (a password as its
    // verifier) is written in that form, and the row shows it so; an update
    // that leaves the column alone leaves what is stored there alone.
    void putStoredForms(const PendingChange &change)
    {
        for (const int c : m_storedForms) {
            // An update skips stored-form columns it did not change; an insert always converts
            // them.
            if (change.kind == PendingKind::Update
                && std::find(change.changed.begin(), change.changed.end(), c) == change.changed.end())
                continue;
            const PendingColumn &column = m_columns[size_t(c)];
            const QVariant cell = m_rows.cells(change.slot)[column.field];
            const std::optional<QVariant> stored = kronivo::storedForm(m_table.name, column.name, cell);
            // A value that has no stored form stops the save before any row is written.
            if (!stored)
                throw EDatabaseError(kronivo::storedFormError(m_table.name, column.name));
            if (*stored != cell) {
                m_rows.setCell(change.slot, column.field, *stored);
                m_rowChanged(change.pos);
            }
        }
    }

    // Runs of one shape: long runs of inserts by COPY, other runs by sets,
    // single rows and what a set cannot match by their own statements.
    void writeChanges()
    {
        // For example: 600 inserts with generated keys go by one COPY, the next 3 updates of the
        // same column go as one set, and a single insert after them goes by its own statement. Off
        // PostgreSQL, every row goes by its own statement.
        for (size_t first = 0; first < m_changes.size();) {
            size_t last = first + 1;
            while (last < m_changes.size() && m_changes[last].sameShape(m_changes[first]))
                ++last;
            // COPY is only for inserts; runs of updates, however long, go as sets.
            if (m_sets && last - first >= kCopyRowsAtLeast && m_changes[first].kind != PendingKind::Update) {
                for (size_t from = first; from < last; from += kRowsPerCopy)
                    copySet(from, std::min(last, from + kRowsPerCopy));
            } else if (m_sets && last - first >= size_t(kSetRowsAtLeast) && setWorthy(m_changes[first])) {
                for (size_t from = first; from < last; from += kRowsPerSet)
                    writeSet(from, std::min(last, from + kRowsPerSet));
            } else {
                for (size_t i = first; i < last; ++i)
                    writeRow(m_changes[i]);
            }
            first = last;
        }
    }

    // A set can match an update only by the row's key as it was read, so an
    // update that changes a key column goes row by row.
    bool setWorthy(const PendingChange &change) const
    {
        // Inserts can always go by set.
        if (change.kind != PendingKind::Update)
            return true;
        // An update with no changed column goes to writeRow, which only accepts the row.
        return !change.changed.empty() && std::none_of(change.changed.begin(), change.changed.end(), [&](int c) {
            return m_table.primaryKey.contains(m_columns[size_t(c)].name, Qt::CaseInsensitive);
        });
    }

    // One row by its own statement, as ever.
    void writeRow(const PendingChange &change)
    {
        const QVariant *cells = m_rows.cells(change.slot);
        m_values.clear();
        if (change.kind != PendingKind::Update) {
            // Values are bound in m_columns order to match m_insertSql; a row's own key value is
            // added last for m_insertWithKeySql.
            for (const PendingColumn &c : m_columns)
                m_values << bound(cells, c);
            if (change.kind == PendingKind::OwnKey) {
                m_values << bound(cells, *m_autoColumn);
                m_writer.exec(m_db, m_insertWithKeySql, m_values);
            } else {
                QSqlQuery &query = m_writer.exec(m_db, m_insertSql, m_values);
                if (m_autoColumn) {
                    // The key is taken only if the insert returned a row. stepToEnd reads any rest
                    // of the result and reports a failure as an error.
                    const bool keyBack = query.next();
                    const QVariant key = keyBack ? query.value(0) : QVariant();
                    if (QString error; !kronivo::stepToEnd(query, &error))
                        throw EDatabaseError(error);
                    if (keyBack)
                        takeNewKey(change, key);
                }
            }
        } else if (!change.changed.empty()) {
            // Placeholders come in this order: the new values of the changed columns, then the key
            // as read, then each changed column as read.
            QString assignments;
            for (int c : change.changed) {
                assignments += (assignments.isEmpty() ? QString() : QStringLiteral(",")) + m_columns[size_t(c)].name
                               + QStringLiteral("=?");
                m_values << bound(cells, m_columns[size_t(c)]);
            }
            const QVariant *original = m_rows.original(change.slot);
            appendKeyValues(original, m_values);
            QString conditions;
            for (int c : change.changed)
                conditions += QStringLiteral(" AND ")
                              + kronivo::asReadCondition(*m_columns[size_t(c)].def, m_dialect,
                                                         bound(original, m_columns[size_t(c)]), m_values);
            QSqlQuery &query = m_writer.exec(
                m_db, QStringLiteral("UPDATE %1 SET %2 WHERE %3%4").arg(m_table.name, assignments, m_keyCondition, conditions),
                m_values);
            // An update that meets no row, because the key or a changed column no longer holds its
            // read value, is refused.
            if (query.numRowsAffected() != 1)
                refuse(original);
        }
        // Every change that gets here is accepted, including an update with nothing to write.
        m_rows.acceptRow(change.slot);
    }

    // Keys for `count` new rows, drawn from the key's sequence.
    std::vector<qlonglong> drawKeys(size_t count)
    {
        // The first two placeholders take the table and key column that name the key's sequence;
        // the third takes the count.
        QVariantList leading = kronivo::ColumnArrays::keyBindings(m_table.name, m_autoColumn->name);
        leading << qlonglong(count);
        QSqlQuery &query = m_writer.exec(m_db,
                                         QStringLiteral("SELECT string_agg(CAST(nextval((SELECT CAST(pg_get_serial_"
                                                        "sequence(?, ?) AS REGCLASS))) AS TEXT), ',') FROM "
                                                        "generate_series(1, ?)"),
                                         leading);
        const QString keys = query.next() ? query.value(0).toString() : QString();
        query.finish();
        std::vector<qlonglong> drawn;
        // A reply of "41,42,43" for a count of 3 gives the keys 41, 42 and 43.
        for (const QStringView key : QStringView(keys).split(u','))
            drawn.push_back(key.toLongLong());
        // Fewer or more keys than rows stops the COPY before it begins.
        if (drawn.size() != count)
            throw EDatabaseError(QStringLiteral("%1: the keys of the new rows could not be drawn").arg(m_table.name));
        return drawn;
    }

    // Inserted rows [first, last) of one shape by one COPY. Generated keys
    // are drawn from the key's sequence first and copied with the rows, so
    // each row knows its key without reading the rows back.
    void copySet(size_t first, size_t last)
    {
        const PendingChange &shape = m_changes[first];
        const bool withDrawnKeys = shape.kind == PendingKind::GeneratedKey && m_autoColumn;
        // Both m_everyColumn and the cells below put the written columns first and the generated
        // key last, so names and cells line up.
        const PendingColumns &copyColumns = shape.kind == PendingKind::OwnKey || withDrawnKeys ? m_everyColumn : m_columns;
        const std::vector<qlonglong> drawn = withDrawnKeys ? drawKeys(last - first) : std::vector<qlonglong>();
        QStringList names;
        for (const PendingColumn &c : copyColumns)
            names << c.name;
        kronivo::pg::CopyIn copy(m_db);
        bool sent = copy.begin(m_table.name, names);
        // Once a cell or row fails to send, no more rows are added, and the failure is reported
        // after the loop.
        for (size_t i = first; sent && i < last; ++i) {
            const QVariant *cells = m_rows.cells(m_changes[i].slot);
            for (const PendingColumn &c : m_columns)
                copy.addCell(cells[c.field], c.type, c.def->type);
            if (withDrawnKeys)
                copy.addInteger(drawn[i - first]);
            else if (shape.kind == PendingKind::OwnKey)
                copy.addCell(cells[m_autoColumn->field], m_autoColumn->type, m_autoColumn->def->type);
            sent = copy.endRow();
        }
        if (!sent || !copy.end())
            throw EDatabaseError(QStringLiteral("COPY %1\r%2").arg(m_table.name, copy.errorString()));
        // Keys go into the rows and rows are accepted only after the COPY has ended successfully.
        for (size_t i = first; i < last; ++i) {
            if (withDrawnKeys)
                takeNewKey(m_changes[i], drawn[i - first]);
            m_rows.acceptRow(m_changes[i].slot);
        }
    }

    // Rows [first, last) of one shape by one statement.
    void writeSet(size_t first, size_t last)
    {
        const PendingChange &shape = m_changes[first];
        PendingColumns setColumns;
        QVector<const ColumnDef *> definitions;
        // The changed columns as read, named apart from their new values.
        std::vector<ColumnDef> asRead;
        // For key id and a changed price, the set has the columns id, price and the as-read price;
        // each row carries the read id, the new price and the read price.
        if (shape.kind == PendingKind::Update) {
            setColumns = m_keys;
            for (int c : shape.changed)
                setColumns.push_back(m_columns[size_t(c)]);
            definitions = definitionsOf(setColumns);
            asRead.reserve(shape.changed.size());
            for (int c : shape.changed) {
                asRead.push_back(*m_columns[size_t(c)].def);
                asRead.back().name = kronivo::ColumnArrays::asReadName(asRead.back().name);
                definitions << &asRead.back();
            }
        } else {
            setColumns = shape.kind == PendingKind::OwnKey ? m_everyColumn : m_columns;
            definitions = definitionsOf(setColumns);
        }
        kronivo::ColumnArrays set(definitions);
        std::vector<const QVariant *> originals;
        for (size_t i = first; i < last; ++i) {
            const QVariant *cells = m_rows.cells(m_changes[i].slot);
            if (shape.kind == PendingKind::Update) {
                const QVariant *original = m_rows.original(m_changes[i].slot);
                originals.push_back(original);
                appendCells(set, m_keys, original, 0);
                qsizetype at = qsizetype(m_keys.size());
                for (int c : shape.changed)
                    set.append(at++, bound(cells, m_columns[size_t(c)]));
                for (int c : shape.changed)
                    set.append(at++, bound(original, m_columns[size_t(c)]));
            } else {
                appendCells(set, setColumns, cells, 0);
            }
            set.endRow();
        }
        if (shape.kind == PendingKind::Update) {
            // Every updated row must be answered, or the first one missing is refused.
            checkAnswered(
                m_writer.execSet(m_db, set.updateAsReadSql(m_table.name, int(m_keys.size()), int(shape.changed.size())), {}, set),
                originals);
        } else if (shape.kind == PendingKind::OwnKey || !m_autoColumn) {
            m_writer.execSet(m_db, set.insertSql(m_table.name), {}, set);
        } else {
            // The new keys are put into the rows in the order the statement returns them, one per
            // row from first onward, for as many rows as come back.
            QSqlQuery &query = m_writer.execSet(m_db, set.insertReturningKeysSql(m_table.name, m_autoColumn->name),
                                                kronivo::ColumnArrays::keyBindings(m_table.name, m_autoColumn->name), set);
            for (size_t i = first; i < last && query.next(); ++i)
                takeNewKey(m_changes[i], query.value(0));
            query.finish();
        }
        // Rows are accepted only after the statement and key handling succeeded.
        for (size_t i = first; i < last; ++i)
            m_rows.acceptRow(m_changes[i].slot);
    }

    const TVLMADODataset &m_dataset;
    const TableDef &m_table;
    kronivo::RowBuffer &m_rows;
    kronivo::BatchWriter &m_writer;
    std::function<void(int pos)> m_rowChanged;
    const QSqlDatabase m_db;
    const SqlDialect m_dialect;
    PendingColumns m_columns; // written columns, autoincrement excluded
    // Key columns in field order; this may include the generated key.
    PendingColumns m_keys;
    // Present only when the table's auto-increment column is among the held fields.
    std::optional<PendingColumn> m_autoColumn;
    PendingColumns m_everyColumn;   // written columns and the generated key
    PendingColumns m_others;        // every column held but the key
    std::vector<int> m_storedForms; // written columns kept in a form of their own
    bool m_sets = false;            // runs of one shape go as one statement
    // Built once for the key, shared by the row-by-row deletes and updates.
    QString m_keyCondition;
    QString m_insertSql;
    QString m_insertWithKeySql;
    // Filled in row order by collectChanges; writeChanges walks it in runs.
    std::vector<PendingChange> m_changes;
    QVariantList m_values; // one row's values, reused
};

} // namespace

void TVLMADODataset::writePending(const TableDef &table)
{
    // The callback tells views which row changed when a generated key or a stored form is written
    // into it.
    PendingRowWrite write(*this, table, rows(), m_writer, [this](int pos) { notify({DataChange::RowChanged, pos}); });
    write.run();
}

// Used after the storeWrites hook has written the changes itself: each deleted row is dropped and
// each changed row is marked as stored.
void TVLMADODataset::acceptWrittenRows()
{
    kronivo::RowBuffer &buffer = rows();
    // Walks a copy, since accepting a deleted row changes the buffer's list of deleted rows.
    for (const kronivo::RowBuffer::Slot slot : std::vector<kronivo::RowBuffer::Slot>(buffer.deleted()))
        buffer.acceptDeleted(slot);
    for (int pos = 0; pos < buffer.count(); ++pos) {
        const kronivo::RowBuffer::Slot slot = buffer.slotAt(pos);
        if (buffer.status(slot) != TUpdateStatus::usUnmodified)
            buffer.acceptRow(slot);
    }
}
