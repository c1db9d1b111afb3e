#include "tablecopy.h"

#include "tableschema.h"

#include "dataset/bulkinserter.h"
#include "dataset/database.h"
#include "dataset/sqlvalue.h"
#include "timebill/scheduletype.h"
#include "timeobject/datarow.h"
#include "ui/progresslink.h"
#include "zu/zudatetime.h"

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
const QString kPayPeriodTypeTable = QStringLiteral("HR_PAYRLMSCHTYPE");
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

    // Columns of both sides.
    const QSqlRecord sourceRecord = source.sql().record(sourceName);
    const QSqlRecord destinationRecord = destination.sql().record(destinationName);
    QVector<SourceColumn> sourceColumns;
    for (int i = 0; i < sourceRecord.count(); ++i)
        sourceColumns.push_back({sourceRecord.fieldName(i), sourceColumnType(def, table.TableName, sourceRecord.field(i))});
    const auto sourceIndexOf = [&sourceColumns](const QString &name) {
        for (qsizetype i = 0; i < sourceColumns.size(); ++i)
            if (sourceColumns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    const bool olderLayout = table.TableName.compare(kPayPeriodTypeTable, Qt::CaseInsensitive) == 0
                             && sourceIndexOf(kOlderLayoutColumn) >= 0;
    const ColumnDef *generated = def->autoIncrementColumn();
    QVector<DestinationColumn> columns;
    for (const ColumnDef &column : def->columns) {
        if (!destinationRecord.contains(column.name))
            continue;
        if (&column == generated && !table.SkipKey)
            continue; // the destination numbers its rows anew
        DestinationColumn out{column.name, column.type, sourceIndexOf(column.name), {}};
        if (out.sourceIndex >= 0 && table.SkipKey && startsWithKeyPrefix(column.name))
            out.sourceIndex = -1;
        for (int d = 0; d < table.Defaults.Count(); ++d)
            if (table.Defaults.GetItem(d).FieldName.compare(column.name, Qt::CaseInsensitive) == 0)
                out.defaultValue = table.Defaults.GetItem(d).DefaultValue;
        // Written are the columns the source fills and those with a default;
        // the others keep the destination's own default.
        if (olderLayout || out.sourceIndex >= 0 || !out.defaultValue.isNull())
            columns.push_back(out);
    }
    QStringList columnNames;
    for (const DestinationColumn &column : columns)
        columnNames << column.name;
    const auto destinationIndexOf = [&columns](const QString &name) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };

    // Keys handed on, and foreign keys re-pointed.
    QVector<KeyToRecord> keys;
    bool needsGeneratedKey = false;
    for (int k = 0; k < table.KeyKeepers.Count(); ++k) {
        TVLMKeyKeeperItem &keeper = table.KeyKeepers.GetItem(k);
        keeper.Values().Clear();
        const int from = sourceIndexOf(keeper.FieldName);
        const bool isGenerated = generated && generated->name.compare(keeper.FieldName, Qt::CaseInsensitive) == 0
                                 && destinationIndexOf(keeper.FieldName) < 0;
        needsGeneratedKey = needsGeneratedKey || isGenerated;
        keys.push_back({&keeper.Values(), from, isGenerated ? -1 : destinationIndexOf(keeper.FieldName)});
    }
    QVector<LinkToRemap> links;
    QVector<LinkToRemap> selfLinks;
    for (int l = 0; l < table.KeyLinks.Count(); ++l) {
        const TVLMKeyLinkItem &link = table.KeyLinks.GetItem(l);
        const int at = destinationIndexOf(link.ChildField);
        if (at < 0 || !link.ParentTable || !list.Contains(link.ParentTable))
            continue;
        (link.ParentTable == &table ? selfLinks : links).push_back({at, &link.ParentTable->KeyKeepers, link.ParentKeyField});
    }
    // The row's key in the destination: copied, or generated.
    const int keyAt = generated ? destinationIndexOf(generated->name) : -1;
    if (!selfLinks.isEmpty() && (!generated || (keyAt < 0 && !needsGeneratedKey)))
        selfLinks.clear(); // no key to find the rows by: nothing to re-point
    std::vector<RowToRepoint> rowsToRepoint;

    QSqlQuery count = source.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sourceName));
    if (!count.isActive() || !count.next())
        return fail(source.errorString());
    const qint64 rowCount = count.value(0).toLongLong();
    count.finish();
    if (rowCount == 0)
        return CopyStatus::Copied;
    RecordProgress progress(list.RecordProgress(), rowCount);

    if (destination.dialect() == SqlDialect::SQLite)
        destination.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kSqliteImportCacheKiB));
    std::unique_ptr<RowWriter> writer;
    const bool alwaysEmptied = table.TableName.compare(kLeaveTypeTable, Qt::CaseInsensitive) == 0;
    if (table.ClearDestination || alwaysEmptied) {
        if (!destination.exec(QStringLiteral("DELETE FROM %1").arg(destinationName)))
            return fail(destination.errorString());
    }

    std::optional<SameKeyRemover> sameKey;
    if (!table.ClearDestination && !alwaysEmptied) {
        sameKey.emplace(destination, *def, columns);
        if (!sameKey->wanted())
            sameKey.reset();
    }
    if (needsGeneratedKey)
        writer = std::make_unique<KeyedRowWriter>(destination, *def, columnNames);
    else if (destination.dialect() == SqlDialect::SQLite)
        writer = std::make_unique<PreparedRowWriter>(destination, *def, columnNames);
    else
        writer = std::make_unique<BulkRowWriter>(destination, *def, columnNames);

    QSqlQuery rows(source.sql());
    rows.setForwardOnly(true);
    const int sourceKey = generated ? sourceIndexOf(generated->name) : -1;
    const QString order = sourceKey >= 0 ? QStringLiteral(" ORDER BY ") + sourceColumns[sourceKey].name : QString();
    if (!rows.exec(QStringLiteral("SELECT * FROM %1%2").arg(sourceName, order)))
        return fail(sqlErrorText(rows));

    if (table.BeforeCopy)
        table.BeforeCopy(table);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // Values travel as the source's driver gives them and as they are bound
    // to the destination (boundCopy); keys are found by value whatever form
    // they are in.
    const SqlDialect dialect = destination.dialect();
    QVector<QVariant> defaults(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
        defaults[i] = toSqlValue(columns[i].defaultValue, columns[i].type, dialect);
    QVariantList sourceValues(sourceColumns.size());
    QVariantList values(columns.size());
    qint64 recordNumber = 0;
    while (!table.Cancelled && rows.next()) {
        ++recordNumber;
        for (qsizetype i = 0; i < sourceColumns.size(); ++i)
            sourceValues[i] = rows.value(int(i));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const DestinationColumn &column = columns[i];
            values[i] = column.sourceIndex >= 0 ? boundCopy(sourceValues[column.sourceIndex],
                                                            sourceColumns[column.sourceIndex].type, column.type, dialect)
                                                : defaults[i];
        }
        if (olderLayout) {
            TMemoryRow from;
            for (qsizetype i = 0; i < sourceColumns.size(); ++i)
                from.set(sourceColumns[i].name, sourceColumns[i].type, fromSqlValue(sourceValues[i], sourceColumns[i].type));
            TMemoryRow into;
            for (qsizetype i = 0; i < columns.size(); ++i)
                into.set(columns[i].name, columns[i].type, fromSqlValue(values[i], columns[i].type));
            TVLMScheduleTypeItem type;
            type.SetUseSubTypeColumns(true);
            type.LoadFromDataset(from);
            type.SaveToDataset(into);
            for (qsizetype i = 0; i < columns.size(); ++i)
                values[i] = toSqlValue(into.columnValue(int(i)), columns[i].type, dialect);
        }
        for (const LinkToRemap &link : links) {
            const QVariant newKey = link.parentKeepers->FindNewKey(link.parentKeyField, values[link.destinationIndex]);
            const ColumnType type = columns[link.destinationIndex].type;
            values[link.destinationIndex] = toSqlValue(copyFieldValue(newKey, ColumnType::BigInt, type), type, dialect);
        }
        if (sameKey && !sameKey->remove(values))
            return fail(sameKey->errorString());
        QVariant newKey;
        if (!writer->write(values, &newKey))
            return fail(writer->errorString());
        for (const KeyToRecord &key : keys) {
            if (key.sourceIndex < 0)
                continue;
            key.values->Add(sourceValues[key.sourceIndex], key.destinationIndex < 0 ? newKey : values[key.destinationIndex]);
        }
        if (!selfLinks.isEmpty()) {
            RowToRepoint row{keyAt >= 0 ? values[keyAt] : newKey, {}};
            for (const LinkToRemap &link : selfLinks)
                row.oldValues << values[link.destinationIndex];
            rowsToRepoint.push_back(std::move(row));
        }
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
    if (!selfLinks.isEmpty()
        && !repointSelfLinks(destination, *def, generated->name, selfLinks, columns, rowsToRepoint, &repointError))
        return fail(repointError);
    table.RowsCopied = recordNumber;
    progress.finish();
    return CopyStatus::Copied;
}

} // namespace kronivo::intake
