// How a dataset names one of its rows to its user: in a message that a save
// was refused, the record as the window shows it, never an internal key
// where the row has a code, a name, a date or an account.
#include "dataset/filtering/vlmadodataset.h"

#include "dataset/schema/schemacatalogue.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDateTime>

namespace {

// Whether the column alone tells the table's rows apart.
bool identifiesRows(const kronivo::TableDef &table, const QString &column)
{
    for (const kronivo::IndexDef &index : table.indexes)
        if (index.unique && index.columns.size() == 1 && index.columns.first().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString TVLMADODataset::recordName(int row) const
{
    return recordName([this, row](int field) { return originalValueAt(row, field); });
}

QString TVLMADODataset::recordName(const std::function<QVariant(int field)> &valueOf) const
{
    auto text = [&](int i) {
        const QVariant value = valueOf(i);
        if (value.isNull())
            return QString();
        if (field(i)->dataType() != TFieldType::ftDateTime)
            return value.toString().trimmed();
        const QDateTime at = zu::toQDateTime(value.toDouble());
        return at.toString(at.time() == QTime(0, 0) ? QStringLiteral("d/M/yyyy") : QStringLiteral("d/M/yyyy hh:mm"));
    };
    const auto said = [&](const std::vector<int> &fields) {
        QStringList parts;
        for (const int i : fields)
            if (const QString part = text(i); !part.isEmpty())
                parts << part;
        return parts.join(u' ');
    };
    if (const QString name = said(recordNamingFields()); !name.isEmpty())
        return name;
    // Nothing the user knows the row by is filled in: its key rather than nothing.
    std::vector<int> keys;
    if (const kronivo::TableDef *table = updateTableDef())
        for (const QString &column : table->primaryKey)
            if (const TField *key = findField(column))
                keys.push_back(key->index());
    return said(keys);
}

std::vector<int> TVLMADODataset::recordNamingFields() const
{
    std::vector<int> fields;
    if (!m_recordNameFields.isEmpty()) {
        for (const QString &name : m_recordNameFields)
            if (const TField *f = findField(name))
                fields.push_back(f->index());
        return fields;
    }
    const kronivo::TableDef *table = updateTableDef();
    if (!table)
        return fields;
    int identifying = -1, code = -1, caption = -1;
    std::vector<int> keys;
    for (int i = 0; i < fieldCount(); ++i) {
        const TField *f = field(i);
        const kronivo::ColumnDef *c = f->fieldKind() == TFieldKind::fkData ? table->column(f->fieldName()) : nullptr;
        if (!c)
            continue;
        if (identifying < 0 && !c->autoIncrement && identifiesRows(*table, c->name))
            identifying = i;
        if (code < 0 && c->name.endsWith(QLatin1String("Code"), Qt::CaseInsensitive))
            code = i;
        else if (caption < 0 && c->name.endsWith(QLatin1String("Name"), Qt::CaseInsensitive))
            caption = i;
        if (table->primaryKey.contains(c->name, Qt::CaseInsensitive))
            keys.push_back(i);
    }
    // A column that alone tells the rows apart is what the user knows a row
    // by (an employee's code, an account's name): another column ending in
    // "Code" (a postcode) is no code of the row.
    if (identifying >= 0)
        code = identifying;
    for (const int i : {code, caption})
        if (i >= 0 && (fields.empty() || fields.front() != i))
            fields.push_back(i);
    return fields.empty() ? keys : fields;
}
