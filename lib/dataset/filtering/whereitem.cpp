#include "dataset/filtering/whereitem.h"

#include "dataset/filtering/whereitems.h"
#include "dataset/filtering/whereitemsql.h"

#include <QtCore/QStringList>

#include <atomic>

namespace {

// Serials are never reused in a process, so two items on one field always
// get different parameter names.
std::atomic<int> g_nextSerial{0};

QString operatorText(TVLMCompareType type)
{
    switch (type) {
    case ctEqual: return QStringLiteral("=");
    case ctNotEqual: return QStringLiteral("<>");
    case ctLessThan: return QStringLiteral("<");
    case ctMoreThan: return QStringLiteral(">");
    case ctLessThanAndEqual: return QStringLiteral("<=");
    case ctMoreThanAndEqual: return QStringLiteral(">=");
    default: return {};
    }
}

// SQLite's LIKE already ignores case (ASCII); PostgreSQL's does not.
QString likeKeyword(kronivo::SqlDialect dialect)
{
    return dialect == kronivo::SqlDialect::PostgreSQL ? QStringLiteral(" ILIKE ") : QStringLiteral(" LIKE ");
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// The value list of an IN condition, from a list or from the literal list
// text callers prepared; nothing when the text is malformed.
std::optional<QVariantList> inValues(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList: return value.toList();
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QString: return kronivo::parseSqlLiteralList(value.toString());
    default:
        if (!value.isValid() || value.isNull())
            return QVariantList{};
        return QVariantList{value};
    }
}

} // namespace

TWHEREItem::TWHEREItem()
    : m_items(std::make_unique<TWHEREItems>())
    , m_serial(g_nextSerial++)
{}

TWHEREItem::~TWHEREItem() = default;

void TWHEREItem::SetItems(const TWHEREItems &source)
{
    m_items->Assign(source);
}

bool TWHEREItem::HasItems() const
{
    return !m_items->IsEmpty();
}

QString TWHEREItem::ParamName() const
{
    const QString serial = QString::number(m_serial);
    if (m_fieldName.isEmpty())
        return serial;
    QString name = m_fieldName + u'_' + serial;
    for (QChar &c : name) {
        if (!kronivo::isPlaceholderChar(c))
            c = u'_';
    }
    if (name.front().isDigit())
        name.prepend(u'p');
    return name;
}

void TWHEREItem::SetActiveValue(const QVariant &value)
{
    m_value = value;
    m_enabled = true;
}

void TWHEREItem::Assign(const TWHEREItem &source)
{
    if (&source == this)
        return;
    m_itemName = source.m_itemName;
    m_fieldName = source.m_fieldName;
    m_value = source.m_value;
    m_compareType = source.m_compareType;
    m_enabled = source.m_enabled;
    m_items->Assign(*source.m_items);
}

QString TWHEREItem::DisplayName() const
{
    const QString name = m_itemName.trimmed();
    const QString field = m_fieldName.trimmed();
    return (name.isEmpty() ? QStringLiteral("*Noname") : name) + u'(' + (field.isEmpty() ? QStringLiteral("*NofieldName") : field)
           + u')';
}

kronivo::WhereSql TWHEREItem::Render(kronivo::SqlDialect dialect) const
{
    if (HasItems())
        return m_items->Render(dialect);

    kronivo::WhereSql out;
    if (m_fieldName.trimmed().isEmpty()) {
        out.sql = kronivo::kWhereMarker;
        return out;
    }

    const QString &field = m_fieldName;
    const QString param = ParamName();
    const QString placeholder = u':' + param;

    switch (m_compareType) {
    case ctEqual:
    case ctNotEqual:
    case ctLessThan:
    case ctMoreThan:
    case ctLessThanAndEqual:
    case ctMoreThanAndEqual:
        out.sql = field + operatorText(m_compareType) + placeholder;
        out.bindings.append({placeholder, m_value});
        break;
    case ctLIKE:
        // The user's own pattern: its % and _ are wildcards, and no
        // character escapes another. The value is still bound, never written
        // into the SQL. PostgreSQL takes the backslash as escape unless told
        // otherwise (and refuses a pattern ending with it); SQLite has none.
        out.sql = field + likeKeyword(dialect) + placeholder
                  + (dialect == kronivo::SqlDialect::PostgreSQL ? QStringLiteral(" ESCAPE ''") : QString());
        out.bindings.append({placeholder, m_value.isNull() ? m_value : QVariant(m_value.toString())});
        break;
    case ctBeginWith:
    case ctContains:
    case ctEndWith: {
        // The value is bound, never written into the SQL, and the user's own
        // % and _ are escaped, so that they match only themselves. The
        // ESCAPE clause names the escape character on both dialects; without
        // it PostgreSQL would take the backslash as one, and refuse a value
        // that ends with it.
        QVariant pattern = m_value;
        if (isText(m_value)) {
            const QString text = kronivo::escapeLikeText(m_value.toString());
            pattern = m_compareType == ctBeginWith ? text + u'%' : m_compareType == ctEndWith ? u'%' + text : u'%' + text + u'%';
        }
        out.sql = field + likeKeyword(dialect) + placeholder + QStringLiteral(" ESCAPE '") + kronivo::kLikeEscape + u'\'';
        out.bindings.append({placeholder, pattern});
        break;
    }
    case ctIn: {
        const std::optional<QVariantList> values = inValues(m_value);
        if (!values) {
            out.error = QStringLiteral("Condition %1: the value list of IN is not a list of SQL literals: %2")
                            .arg(DisplayName(), m_value.toString());
            return out;
        }
        if (values->isEmpty()) {
            out.sql = QStringLiteral("(1=0)");
            return out;
        }
        QStringList placeholders;
        for (int i = 0; i < values->size(); ++i) {
            // "_v" cannot end another item's name, which always ends in "_<serial>".
            const QString name = placeholder + QStringLiteral("_v") + QString::number(i);
            placeholders.append(name);
            out.bindings.append({name, values->at(i)});
        }
        out.sql = field + QStringLiteral(" IN (") + placeholders.join(u',') + u')';
        break;
    }
    case ctIsNull: out.sql = field + QStringLiteral(" IS NULL "); break;
    default:
        out.error = QStringLiteral("Condition %1: unknown compare type %2").arg(DisplayName()).arg(int(m_compareType));
        break;
    }
    return out;
}
