#pragma once
// An ordered, owning collection of conditions joined by AND or OR; nested
// collections make groups. Rendering skips disabled items and everything
// below them.

#include "dataset/filtering/whereitem.h"
#include "framework/model/vlmexception.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>
#include <vector>

// Raised for misuse by the program: an item name no item carries, or
// names and values of different lengths.
class EWHEREItemError : public EVLMException {
public:
    using EVLMException::EVLMException;
};

class TWHEREItems {
public:
    TWHEREItems() = default;
    ~TWHEREItems();
    TWHEREItems(const TWHEREItems &) = delete;
    TWHEREItems &operator=(const TWHEREItems &) = delete;

    // The owning component's name, used in error messages.
    const QString &OwnerName() const { return m_ownerName; }
    void SetOwnerName(const QString &name) { m_ownerName = name; }

    TVLMLogicType LogicType() const { return m_logicType; }
    void SetLogicType(TVLMLogicType type) { m_logicType = type; }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TWHEREItem &At(int index) { return *m_items.at(size_t(index)); }
    const TWHEREItem &At(int index) const { return *m_items.at(size_t(index)); }

    TWHEREItem &Add();
    // A new enabled item whose ItemName and FieldName are both Name.
    TWHEREItem &AddItem(const QString &name, const QVariant &value, TVLMCompareType compareType = ctEqual);
    void Clear();

    // Depth-first through every item, nested and disabled ones too; names
    // compared without regard to case; the last match in that order wins.
    TWHEREItem *FindItem(const QString &name);
    const TWHEREItem *FindItem(const QString &name) const;
    // FindItem, else EWHEREItemError "<owner>.WHEREItems : TWHEREItem '<name>' not found".
    TWHEREItem &ItemByName(const QString &name);

    void DisableAll(bool recursive);
    void EnableAll(bool recursive);

    // Sets each named item's value (and enables it when enable is true).
    // Different lengths raise EWHEREItemError before any value is set.
    void SetValues(const QStringList &names, const QVariantList &values, bool enable);

    // Copies the items (with their nested items) and the logic type.
    void Assign(const TWHEREItems &source);

    // Depth-first walk; a disabled item and its nested items are skipped
    // unless includeDisabled.
    void ForEachItem(bool includeDisabled, const std::function<void(TWHEREItem &)> &callback);
    void ForEachItem(bool includeDisabled, const std::function<void(const TWHEREItem &)> &callback) const;

    // The enabled items, each wrapped in parentheses, joined by the logic
    // type; empty when nothing renders. The first item that cannot be
    // rendered makes the whole result an error.
    kronivo::WhereSql Render(kronivo::SqlDialect dialect) const;
    QString GetSQLText(kronivo::SqlDialect dialect) const { return Render(dialect).sql; }

private:
    std::vector<std::unique_ptr<TWHEREItem>> m_items;
    QString m_ownerName;
    TVLMLogicType m_logicType = lgtAnd;
};
