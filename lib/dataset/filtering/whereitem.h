#pragma once
// One condition of a query's WHERE clause. Queries are fixed SQL templates
// holding the marker "(1=1)"; callers arm conditions by giving them a value
// and disarm them by disabling them, and the enabled conditions are rendered
// into SQL text with bound values and spliced in place of the marker
// (see whereitemsql.h). Values never travel inside the SQL text.

#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <memory>

class TWHEREItems;

// Stored as an 8-bit number in form descriptions and settings.
enum TVLMCompareType : quint8 {
    ctEqual = 0,
    ctNotEqual = 1,
    ctLessThan = 2,
    ctMoreThan = 3,
    ctLessThanAndEqual = 4,
    ctMoreThanAndEqual = 5,
    // The LIKE forms ignore case. In ctLIKE the value is the user's pattern,
    // its % and _ wildcards; in the three others they match only themselves.
    ctLIKE = 6,      // the value as the pattern
    ctBeginWith = 7, // value + "%"
    ctContains = 8,  // "%" + value + "%"
    ctEndWith = 9,   // "%" + value
    ctIn = 10,       // one of a list of values; an empty list selects nothing
    ctIsNull = 11,
};

enum TVLMLogicType : quint8 { lgtAnd = 0, lgtOr = 1 };

namespace kronivo {

// Rendered condition: SQL text with named placeholders and the values to
// bind to them (placeholder names include the leading colon, ready for
// QSqlQuery::bindValue). An error means the tree could not be rendered
// safely and the query must not run.
struct WhereSql {
    QString sql;
    QVector<QPair<QString, QVariant>> bindings;
    QString error;

    bool ok() const { return error.isEmpty(); }
    bool isEmpty() const { return sql.isEmpty(); }
};

} // namespace kronivo

class TWHEREItem {
public:
    TWHEREItem();
    ~TWHEREItem();
    TWHEREItem(const TWHEREItem &) = delete;
    TWHEREItem &operator=(const TWHEREItem &) = delete;

    const QString &ItemName() const { return m_itemName; }
    void SetItemName(const QString &name) { m_itemName = name; }

    // A column or any SQL expression written by the program (never user input).
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }

    const QVariant &Value() const { return m_value; }
    void SetValue(const QVariant &value) { m_value = value; }

    TVLMCompareType CompareType() const { return m_compareType; }
    void SetCompareType(TVLMCompareType type) { m_compareType = type; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // Nested conditions; when not empty the item stands for the whole group.
    TWHEREItems &Items() { return *m_items; }
    const TWHEREItems &Items() const { return *m_items; }
    void SetItems(const TWHEREItems &source);
    bool HasItems() const;

    // Process-wide construction number; keeps parameter names unique.
    int Serial() const { return m_serial; }
    // The item's placeholder name (without the colon): the serial alone
    // without a field, else the field name + "_" + serial, with every
    // character that cannot stand in a placeholder (the dot of "HM.EMPCode")
    // replaced by "_".
    QString ParamName() const;

    // How callers arm a condition: sets the value and enables the item.
    void SetActiveValue(const QVariant &value);

    // Copies everything but the serial, nested items included.
    void Assign(const TWHEREItem &source);

    // "Name(Field)", with "*Noname" / "*NofieldName" for blanks.
    QString DisplayName() const;

    // The item's own condition, ignoring Enabled (the collection skips
    // disabled items). LIKE forms ignore case on both dialects.
    kronivo::WhereSql Render(kronivo::SqlDialect dialect) const;
    QString GetSQLText(kronivo::SqlDialect dialect) const { return Render(dialect).sql; }

private:
    QString m_itemName;
    QString m_fieldName;
    QVariant m_value;
    std::unique_ptr<TWHEREItems> m_items;
    TVLMCompareType m_compareType = ctEqual;
    bool m_enabled = true;
    int m_serial;
};
