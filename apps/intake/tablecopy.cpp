#include "tablecopy.h"

#include "tableschema.h"

#include "dataset/connection/database.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/bulkinserter.h"
#include "framework/threads/progresslink.h"
#include "timebill/payperiods/scheduletype.h"
#include "timebill/stores/payschedulestore.h"
#include "timeobject/rows/datarow.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <cmath>
#include <limits>
#include <optional>

namespace kronivo::intake {

namespace {

const QString kRecordsDoneText = QStringLiteral("คัดลอกข้อมูลเรียบร้อย");
const QString &kPayPeriodTypeTable = kronivo::kScheduleTypeTable;
const QString kLeaveTypeTable = QStringLiteral("HR_EMPLEAVETYPE");
const QString kOlderLayoutColumn = QStringLiteral("IsDateName");

// How often the message loop and the record progress run while rows copy.
constexpr qint64 kProcessEventsMs = 40;
constexpr int kProgressEveryRows = 1024;

ColumnType typeOfDriverField(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: return ColumnType::Integer;
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return ColumnType::BigInt;
    case QMetaType::Double:
    case QMetaType::Float: return ColumnType::Double;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return ColumnType::DateTime;
    case QMetaType::QByteArray: return ColumnType::Blob;
    default: return ColumnType::Text;
    }
}

// Types come from the catalogue (SQLite reports dates as text); columns of
// the older pay-period type layout from its own description; anything else
// from the driver.
ColumnType sourceColumnType(const TableDef *def, const QString &tableName, const QSqlField &field)
{
    if (def)
        if (const ColumnDef *column = def->column(field.name()))
            return column->type;
    if (tableName.compare(kPayPeriodTypeTable, Qt::CaseInsensitive) == 0)
        if (const ColumnDef *column = schema::legacyPayPeriodTypeTable().column(field.name()))
            return column->type;
    return typeOfDriverField(field);
}

struct SourceColumn {
    QString name;
    ColumnType type;
};

struct DestinationColumn {
    QString name; // as the catalogue spells it
    ColumnType type;
    int sourceIndex = -1;  // -1: not in the source
    QVariant defaultValue; // null: none
};

struct KeyToRecord {
    TVLMKeyValueList *values;
    int sourceIndex;      // the old key in the source row
    int destinationIndex; // -1: the generated key
};

struct LinkToRemap {
    int destinationIndex;
    const TVLMKeyKeeperList *parentKeepers;
    QString parentKeyField;
};

// A copied row of a table that refers to itself: its key in the
// destination and the source values of its links to the same table.
struct RowToRepoint {
    QVariant key;
    QVariantList oldValues;
};

// Points the links of a table to itself at the new keys, once every row is
// in (a row may refer to one copied after it). Rows are found by their new
// key, so that an old key that equals another row's new key changes nothing
// twice.
bool repointSelfLinks(Database &db, const TableDef &def, const QString &keyColumn, const QVector<LinkToRemap> &links,
                      const QVector<DestinationColumn> &columns, const std::vector<RowToRepoint> &rows, QString *error)
{
    QStringList assignments;
    for (const LinkToRemap &link : links)
        assignments << columns[link.destinationIndex].name + QStringLiteral(" = ?");
    QSqlQuery update(db.sql());
    if (!update.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(def.name, assignments.join(QStringLiteral(", ")), keyColumn))) {
        *error = sqlErrorText(update);
        return false;
    }
    const ColumnType keyType = def.column(keyColumn)->type;
    for (const RowToRepoint &row : rows) {
        bool changed = false;
        for (qsizetype i = 0; i < links.size(); ++i) {
            const LinkToRemap &link = links[i];
            const ColumnType type = columns[link.destinationIndex].type;
            const QVariant newKey = copyFieldValue(link.parentKeepers->FindNewKey(link.parentKeyField, row.oldValues[i]),
                                                   ColumnType::BigInt, type);
            changed = changed || newKey != row.oldValues[i];
            update.bindValue(int(i), toSqlValue(newKey, type, db.dialect()));
        }
        if (!changed)
            continue;
        update.bindValue(int(links.size()), toSqlValue(row.key, keyType, db.dialect()));
        if (!update.exec()) {
            *error = sqlErrorText(update);
            return false;
        }
    }
    return true;
}

// Writes rows into the destination, each as the list of its column values
// as they are bound (toSqlValue's form).
class RowWriter {
public:
    virtual ~RowWriter() = default;
    // *newKey receives the generated key when the writer reads it back.
    virtual bool write(const QVariantList &values, QVariant *newKey) = 0;
    virtual bool flush() { return true; }
    QString errorString() const { return m_error; }

protected:
    QString m_error;
};

// One INSERT ... RETURNING per row: for tables whose new keys others need.
class KeyedRowWriter : public RowWriter {
public:
    KeyedRowWriter(Database &db, const TableDef &table, const QStringList &columns)
        : m_inserter(db, table, columns)
    {}
    bool write(const QVariantList &values, QVariant *newKey) override
    {
        if (m_inserter.insert(values, newKey))
            return true;
        m_error = m_inserter.errorString();
        return false;
    }

private:
    RowInserter m_inserter;
};

// Many rows a statement (BulkInserter): for tables nobody refers to
// (punches, time cards).
class BulkRowWriter : public RowWriter {
public:
    BulkRowWriter(Database &db, const TableDef &table, const QStringList &columns)
        : m_inserter(db, table, columns)
    {}
    bool write(const QVariantList &values, QVariant *) override { return m_inserter.insertBound(values) || failed(); }
    bool flush() override { return m_inserter.flush() || failed(); }

private:
    bool failed()
    {
        m_error = m_inserter.errorString();
        return false;
    }

    BulkInserter m_inserter;
};

// A table keyed by its own values (the calendar, by date) that is not
// emptied first: a source row takes the place of the destination's row of
// the same key instead of colliding with it.
class SameKeyRemover {
public:
    SameKeyRemover(Database &db, const TableDef &table, const QVector<DestinationColumn> &columns)
        : m_query(db.sql())
        , m_dialect(db.dialect())
    {
        if (table.autoIncrementColumn() || table.primaryKey.isEmpty())
            return;
        QStringList conditions;
        for (const QString &key : table.primaryKey) {
            qsizetype at = 0;
            while (at < columns.size() && columns[at].name.compare(key, Qt::CaseInsensitive) != 0)
                ++at;
            if (at == columns.size())
                return; // the key is not copied: nothing to match on
            m_keyAt << int(at);
            m_types << columns[at].type;
            conditions << columns[at].name + QStringLiteral(" = ?");
        }
        m_wanted = true;
        if (!m_query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.name, conditions.join(QStringLiteral(" AND ")))))
            m_error = sqlErrorText(m_query);
    }
    bool wanted() const { return m_wanted; }
    bool remove(const QVariantList &values)
    {
        if (!m_error.isEmpty())
            return false;
        for (qsizetype i = 0; i < m_keyAt.size(); ++i)
            m_query.bindValue(int(i), toSqlValue(values[m_keyAt[i]], m_types[i], m_dialect));
        if (m_query.exec())
            return true;
        m_error = sqlErrorText(m_query);
        return false;
    }
    QString errorString() const { return m_error; }

private:
    QSqlQuery m_query;
    SqlDialect m_dialect;
    QVector<int> m_keyAt;
    QVector<ColumnType> m_types;
    bool m_wanted = false;
    QString m_error;
};

// One prepared INSERT a row, the values bound as they are: SQLite takes
// rows one at a time as fast as many at a time, and binding each value of
// a statement of thousands of parameters costs Qt more than re-running a
// small one.
class PreparedRowWriter : public RowWriter {
public:
    PreparedRowWriter(Database &db, const TableDef &table, const QStringList &columns)
        : m_query(db.sql())
    {
        m_prepared = m_query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(table.name, columns.join(QStringLiteral(", ")),
                                              QStringList(columns.size(), QStringLiteral("?")).join(u',')));
        if (!m_prepared)
            m_error = sqlErrorText(m_query);
    }
    bool write(const QVariantList &values, QVariant *) override
    {
        if (!m_prepared)
            return false;
        for (qsizetype i = 0; i < values.size(); ++i)
            m_query.bindValue(int(i), values[i]);
        if (m_query.exec())
            return true;
        m_error = sqlErrorText(m_query);
        return false;
    }

private:
    QSqlQuery m_query;
    bool m_prepared = false;
};

bool startsWithKeyPrefix(const QString &name)
{
    return name.startsWith(QStringLiteral("PK_"), Qt::CaseInsensitive);
}

// Record progress in steps, so that millions of rows cost little; the text
// changes whenever the percentage does.
class RecordProgress {
public:
    RecordProgress(IVLMProgressLink &link, qint64 count)
        : m_link(link)
        , m_count(count)
    {
        m_link.DoProgress(paReset, 0);
        m_link.DoProgress(paMaximum, int(std::min<qint64>(count, INT_MAX)));
    }
    void rowCopied(qint64 recordNumber)
    {
        ++m_pending;
        const qint64 percent = m_count > 0 ? recordNumber * 100 / m_count : 100;
        if (percent != m_percent || m_pending >= kProgressEveryRows || recordNumber == m_count) {
            m_link.DoProgress(paAdd, m_pending);
            m_pending = 0;
        }
        if (percent != m_percent) {
            m_percent = percent;
            m_link.SetStatusText(recordProgressText(recordNumber, m_count), false);
        }
    }
    void finish()
    {
        if (m_pending > 0)
            m_link.DoProgress(paAdd, m_pending);
        m_link.DoProgress(paDone, 0);
        m_link.SetStatusText(kRecordsDoneText, false);
    }

private:
    IVLMProgressLink &m_link;
    qint64 m_count;
    qint64 m_pending = 0;
    qint64 m_percent = -1;
};

} // namespace

bool isOlderLayout(const QString &tableName, const QStringList &sourceColumns)
{
    return tableName.compare(kPayPeriodTypeTable, Qt::CaseInsensitive) == 0
           && sourceColumns.contains(kOlderLayoutColumn, Qt::CaseInsensitive);
}

QString recordProgressText(qint64 recordNumber, qint64 recordCount)
{
    const qint64 percent = recordCount > 0 ? recordNumber * 100 / recordCount : 100;
    return QStringLiteral("ข้อมูลในตารางที่คัดลอกแล้ว %1%").arg(percent);
}

QVariant copyFieldValue(const QVariant &value, ColumnType sourceType, ColumnType destinationType)
{
    if (value.isNull())
        return {};
    const bool sourceBinary = sourceType == ColumnType::Blob;
    const bool destinationBinary = destinationType == ColumnType::Blob;
    if (sourceBinary != destinationBinary)
        return {};
    if (sourceType == ColumnType::DateTime && destinationType == ColumnType::Text)
        return zu::toStorageText(value.toDouble());
    if (sourceType == ColumnType::DateTime && destinationType != ColumnType::DateTime) {
        // A time as a number: the day count of TDateTime.
        return fromSqlValue(value.toDouble(), destinationType);
    }
    if (sourceType == ColumnType::Double && (destinationType == ColumnType::Integer || destinationType == ColumnType::BigInt)) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return {};
        return fromSqlValue(qlonglong(std::llround(number)), destinationType);
    }
    return fromSqlValue(value, destinationType);
}

QVariant boundCopy(const QVariant &raw, ColumnType sourceType, ColumnType destinationType, SqlDialect dialect)
{
    if (sourceType == destinationType && !raw.isNull()) {
        switch (raw.typeId()) {
        case QMetaType::Int:
            if (destinationType == ColumnType::Integer || destinationType == ColumnType::BigInt)
                return raw;
            break;
        case QMetaType::LongLong:
            if (destinationType == ColumnType::BigInt)
                return raw;
            if (destinationType == ColumnType::Integer) {
                const qlonglong value = raw.toLongLong();
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                    return int(value);
            }
            break;
        case QMetaType::Double:
            if (destinationType == ColumnType::Double && std::isfinite(raw.toDouble()))
                return raw;
            break;
        case QMetaType::QString:
            if (destinationType == ColumnType::Text
                || (destinationType == ColumnType::DateTime && zu::isStorageText(raw.toString())))
                return raw;
            break;
        case QMetaType::QByteArray:
            if (destinationType == ColumnType::Blob)
                return raw;
            break;
        default: break;
        }
    }
    return toSqlValue(copyFieldValue(fromSqlValue(raw, sourceType), sourceType, destinationType), destinationType, dialect);
}

namespace {

// The columns of one table's copy: the source's, and those of the
// destination that are written.
struct CopyColumns {
    QVector<SourceColumn> source;
    QVector<DestinationColumn> written;
    QStringList writtenNames;
    const ColumnDef *generated = nullptr; // the table's numbered key
    bool olderLayout = false;             // pay-period types in the older layout, converted row by row

    int sourceIndexOf(const QString &name) const
    {
        for (qsizetype i = 0; i < source.size(); ++i)
            if (source[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    int writtenIndexOf(const QString &name) const
    {
        for (qsizetype i = 0; i < written.size(); ++i)
            if (written[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

CopyColumns matchCopyColumns(const TableDef &def, const TVLMTableSchemaItem &table, const QSqlRecord &sourceRecord,
                             const QSqlRecord &destinationRecord)
{
    CopyColumns columns;
    QStringList sourceNames;
    for (int i = 0; i < sourceRecord.count(); ++i) {
        columns.source.push_back({sourceRecord.fieldName(i), sourceColumnType(&def, table.TableName, sourceRecord.field(i))});
        sourceNames << sourceRecord.fieldName(i);
    }
    columns.olderLayout = isOlderLayout(table.TableName, sourceNames);
    columns.generated = def.autoIncrementColumn();
    for (const ColumnDef &column : def.columns) {
        if (!destinationRecord.contains(column.name))
            continue;
        if (&column == columns.generated && !table.SkipKey)
            continue; // the destination numbers its rows anew
        DestinationColumn out{column.name, column.type, columns.sourceIndexOf(column.name), {}};
        if (out.sourceIndex >= 0 && table.SkipKey && startsWithKeyPrefix(column.name))
            out.sourceIndex = -1;
        for (int d = 0; d < table.Defaults.Count(); ++d)
            if (table.Defaults.GetItem(d).FieldName.compare(column.name, Qt::CaseInsensitive) == 0)
                out.defaultValue = table.Defaults.GetItem(d).DefaultValue;
        // Written are the columns the source fills and those with a default;
        // the others keep the destination's own default.
        if (columns.olderLayout || out.sourceIndex >= 0 || !out.defaultValue.isNull())
            columns.written.push_back(out);
    }
    for (const DestinationColumn &column : columns.written)
        columns.writtenNames << column.name;
    return columns;
}

// The keys a table's copy hands on to the tables copied after it, and the
// foreign keys it re-points at keys handed on before.
struct CopyKeys {
    QVector<KeyToRecord> handedOn;
    QVector<LinkToRemap> links;
    QVector<LinkToRemap> selfLinks; // to rows of the same table, re-pointed once all are in
    bool needsGeneratedKey = false; // the destination's new key is read back
    int keyAt = -1;                 // the row's key among the written columns; -1: generated
};

CopyKeys matchCopyKeys(const TVLMTableSchemaList &list, TVLMTableSchemaItem &table, const CopyColumns &columns)
{
    CopyKeys keys;
    const ColumnDef *generated = columns.generated;
    for (int k = 0; k < table.KeyKeepers.Count(); ++k) {
        TVLMKeyKeeperItem &keeper = table.KeyKeepers.GetItem(k);
        keeper.Values().Clear();
        const int from = columns.sourceIndexOf(keeper.FieldName);
        const bool isGenerated = generated && generated->name.compare(keeper.FieldName, Qt::CaseInsensitive) == 0
                                 && columns.writtenIndexOf(keeper.FieldName) < 0;
        keys.needsGeneratedKey = keys.needsGeneratedKey || isGenerated;
        keys.handedOn.push_back({&keeper.Values(), from, isGenerated ? -1 : columns.writtenIndexOf(keeper.FieldName)});
    }
    for (int l = 0; l < table.KeyLinks.Count(); ++l) {
        const TVLMKeyLinkItem &link = table.KeyLinks.GetItem(l);
        const int at = columns.writtenIndexOf(link.ChildField);
        if (at < 0 || !link.ParentTable || !list.Contains(link.ParentTable))
            continue;
        (link.ParentTable == &table ? keys.selfLinks : keys.links)
            .push_back({at, &link.ParentTable->KeyKeepers, link.ParentKeyField});
    }
    // The row's key in the destination: copied, or generated.
    keys.keyAt = generated ? columns.writtenIndexOf(generated->name) : -1;
    if (!keys.selfLinks.isEmpty() && (!generated || (keys.keyAt < 0 && !keys.needsGeneratedKey)))
        keys.selfLinks.clear(); // no key to find the rows by: nothing to re-point
    return keys;
}

// Empties the destination table where the copy replaces it, and chooses how
// rows are written: with their new key read back, prepared once (SQLite),
// or many rows a statement. Rows with the key of a copied one are removed
// first when the table is kept. False, with *error, when emptying failed.
bool prepareCopyDestination(Database &destination, const QString &destinationName, const TableDef &def,
                            const TVLMTableSchemaItem &table, const CopyColumns &columns, const CopyKeys &keys,
                            std::unique_ptr<RowWriter> &writer, std::optional<SameKeyRemover> &sameKey, QString *error)
{
    if (destination.dialect() == SqlDialect::SQLite)
        destination.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kSqliteImportCacheKiB));
    const bool alwaysEmptied = table.TableName.compare(kLeaveTypeTable, Qt::CaseInsensitive) == 0;
    if (table.ClearDestination || alwaysEmptied) {
        if (!destination.exec(QStringLiteral("DELETE FROM %1").arg(destinationName))) {
            *error = destination.errorString();
            return false;
        }
    }
    if (!table.ClearDestination && !alwaysEmptied) {
        sameKey.emplace(destination, def, columns.written);
        if (!sameKey->wanted())
            sameKey.reset();
    }
    if (keys.needsGeneratedKey)
        writer = std::make_unique<KeyedRowWriter>(destination, def, columns.writtenNames);
    else if (destination.dialect() == SqlDialect::SQLite)
        writer = std::make_unique<PreparedRowWriter>(destination, def, columns.writtenNames);
    else
        writer = std::make_unique<BulkRowWriter>(destination, def, columns.writtenNames);
    return true;
}

// A pay-period type of the older layout: its row read as the older type and
// written as the current one.
void convertOlderLayoutRow(const CopyColumns &columns, const QVariantList &sourceValues, QVariantList &values, SqlDialect dialect)
{
    MemoryRow from;
    for (qsizetype i = 0; i < columns.source.size(); ++i)
        from.set(columns.source[i].name, columns.source[i].type, fromSqlValue(sourceValues[i], columns.source[i].type));
    MemoryRow into;
    for (qsizetype i = 0; i < columns.written.size(); ++i)
        into.set(columns.written[i].name, columns.written[i].type, fromSqlValue(values[i], columns.written[i].type));
    TVLMScheduleTypeItem type;
    type.SetUseSubTypeColumns(true);
    type.LoadFromDataset(from);
    type.SaveToDataset(into);
    for (qsizetype i = 0; i < columns.written.size(); ++i)
        values[i] = toSqlValue(into.columnValue(int(i)), columns.written[i].type, dialect);
}

// The written values of one source row, as they are bound: copied or
// defaulted, converted from the older layout, links re-pointed. Values
// travel as the source's driver gives them and as they are bound to the
// destination (boundCopy); keys are found by value whatever form they are in.
void fillCopyRow(const CopyColumns &columns, const CopyKeys &keys, const QVector<QVariant> &defaults,
                 const QVariantList &sourceValues, QVariantList &values, SqlDialect dialect)
{
    for (qsizetype i = 0; i < columns.written.size(); ++i) {
        const DestinationColumn &column = columns.written[i];
        values[i] = column.sourceIndex >= 0 ? boundCopy(sourceValues[column.sourceIndex], columns.source[column.sourceIndex].type,
                                                        column.type, dialect)
                                            : defaults[i];
    }
    if (columns.olderLayout)
        convertOlderLayoutRow(columns, sourceValues, values, dialect);
    for (const LinkToRemap &link : keys.links) {
        const QVariant newKey = link.parentKeepers->FindNewKey(link.parentKeyField, values[link.destinationIndex]);
        const ColumnType type = columns.written[link.destinationIndex].type;
        values[link.destinationIndex] = toSqlValue(copyFieldValue(newKey, ColumnType::BigInt, type), type, dialect);
    }
}

// What a written row hands on: its old and new keys, and for links to the
// same table its new key with the old values to re-point.
void recordCopiedRow(const CopyKeys &keys, const QVariantList &sourceValues, const QVariantList &values, const QVariant &newKey,
                     std::vector<RowToRepoint> &rowsToRepoint)
{
    for (const KeyToRecord &key : keys.handedOn) {
        if (key.sourceIndex < 0)
            continue;
        key.values->Add(sourceValues[key.sourceIndex], key.destinationIndex < 0 ? newKey : values[key.destinationIndex]);
    }
    if (!keys.selfLinks.isEmpty()) {
        RowToRepoint row{keys.keyAt >= 0 ? values[keys.keyAt] : newKey, {}};
        for (const LinkToRemap &link : keys.selfLinks)
            row.oldValues << values[link.destinationIndex];
        rowsToRepoint.push_back(std::move(row));
    }
}

} // namespace

CopyStatus copyTable(TVLMTableSchemaList &list, TVLMTableSchemaItem &table)
{
    table.RowsCopied = 0;
    table.LastError.clear();
    Database &source = *list.Source();
    Database &destination = *list.Destination();
    const QString sourceName = list.SourceTableName(table.TableName);
    const QString destinationName = list.DestinationTableName(table.TableName);
    if (sourceName.isEmpty())
        return CopyStatus::SourceMissing;
    if (destinationName.isEmpty())
        return CopyStatus::DestinationMissing;
    const auto fail = [&table](const QString &why) {
        table.LastError = why;
        return CopyStatus::Failed;
    };
    const TableDef *def = mainSchema().table(table.TableName);
    if (!def)
        return fail(QStringLiteral("the table is not part of the suite's database"));

    const CopyColumns columns = matchCopyColumns(*def, table, source.sql().record(sourceName),
                                                 destination.sql().record(destinationName));
    const CopyKeys keys = matchCopyKeys(list, table, columns);
    std::vector<RowToRepoint> rowsToRepoint;

    QSqlQuery count = source.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sourceName));
    if (!count.isActive() || !count.next())
        return fail(source.errorString());
    const qint64 rowCount = count.value(0).toLongLong();
    count.finish();
    if (rowCount == 0)
        return CopyStatus::Copied;
    RecordProgress progress(list.RecordProgress(), rowCount);

    std::unique_ptr<RowWriter> writer;
    std::optional<SameKeyRemover> sameKey;
    QString prepareError;
    if (!prepareCopyDestination(destination, destinationName, *def, table, columns, keys, writer, sameKey, &prepareError))
        return fail(prepareError);

    QSqlQuery rows(source.sql());
    rows.setForwardOnly(true);
    const int sourceKey = columns.generated ? columns.sourceIndexOf(columns.generated->name) : -1;
    const QString order = sourceKey >= 0 ? QStringLiteral(" ORDER BY ") + columns.source[sourceKey].name : QString();
    if (!rows.exec(QStringLiteral("SELECT * FROM %1%2").arg(sourceName, order)))
        return fail(sqlErrorText(rows));

    if (table.BeforeCopy)
        table.BeforeCopy(table);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const SqlDialect dialect = destination.dialect();
    QVector<QVariant> defaults(columns.written.size());
    for (qsizetype i = 0; i < columns.written.size(); ++i)
        defaults[i] = toSqlValue(columns.written[i].defaultValue, columns.written[i].type, dialect);
    QVariantList sourceValues(columns.source.size());
    QVariantList values(columns.written.size());
    qint64 recordNumber = 0;
    while (!table.Cancelled && rows.next()) {
        ++recordNumber;
        for (qsizetype i = 0; i < columns.source.size(); ++i)
            sourceValues[i] = rows.value(int(i));
        fillCopyRow(columns, keys, defaults, sourceValues, values, dialect);
        if (sameKey && !sameKey->remove(values))
            return fail(sameKey->errorString());
        QVariant newKey;
        if (!writer->write(values, &newKey))
            return fail(writer->errorString());
        recordCopiedRow(keys, sourceValues, values, newKey, rowsToRepoint);
        progress.rowCopied(recordNumber);
        if (sinceEvents.elapsed() >= kProcessEventsMs) {
            if (list.ProcessEvents())
                list.ProcessEvents()();
            sinceEvents.restart();
        }
    }
    if (rows.lastError().isValid())
        return fail(sqlErrorText(rows));
    if (table.Cancelled)
        return CopyStatus::Cancelled;
    if (!writer->flush())
        return fail(writer->errorString());
    QString repointError;
    if (!keys.selfLinks.isEmpty()
        && !repointSelfLinks(destination, *def, columns.generated->name, keys.selfLinks, columns.written, rowsToRepoint,
                             &repointError))
        return fail(repointError);
    table.RowsCopied = recordNumber;
    progress.finish();
    return CopyStatus::Copied;
}

} // namespace kronivo::intake
