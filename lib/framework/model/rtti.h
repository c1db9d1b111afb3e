#pragma once
// Property access by text, number or object over the class descriptors:
// TrtWrapper lists the published properties of one object (or class),
// TrtProperty reads and writes one of them. The serializers walk these.

#include "zu/objects/zuobject.h"

#include <QtCore/QStringList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class TrtProperty {
public:
    TrtProperty(TZuObject *instance, const PropertyInfo &info)
        : m_instance(instance)
        , m_info(&info)
    {}

    const QString &Name() const { return m_info->name; }
    TypeKind Kind() const { return m_info->kind; }
    QString TypeName() const { return m_info->typeName(); }
    bool ReadOnly() const { return m_info->isReadOnly(); }
    const PropertyInfo &Info() const { return *m_info; }
    const ClassInfo *PropClassType() const;
    // The declared class is persistent (can be stored as a sub-key).
    bool IsObjectPersistent() const;

    // Readers; an enumeration reads as its ordinal (AsInteger) or value name
    // (AsString), a set as "[a,b]", floats in the invariant form.
    qint64 AsInteger() const;
    double AsFloat() const;
    QString AsString() const;
    QStringList AsStrings() const;
    TZuObject *AsObject() const;

    // Setters answer false when the value does not fit the property; the
    // property then keeps its value. SetString takes enumerations by value
    // name and sets in their bracketed form.
    bool SetInteger(qint64 value);
    bool SetFloat(double value);
    bool SetString(const QString &value);
    bool SetStrings(const QStringList &value);
    bool SetObject(TZuObject *value);

private:
    PropertyValue read() const;
    bool write(const PropertyValue &value);

    TZuObject *m_instance;
    const PropertyInfo *m_info;
};

class TrtWrapper {
public:
    // The published properties of instance, minus the excluded names
    // (without regard to case), limited to allowedKinds when given.
    explicit TrtWrapper(TZuObject *instance, const QStringList &excluded = {},
                        std::optional<std::set<TypeKind>> allowedKinds = std::nullopt);
    // Class-only: lists properties, but reading or writing them asserts.
    explicit TrtWrapper(const ClassInfo &cls);

    TZuObject *Instance() const { return m_instance; }
    int Count() const { return int(m_properties.size()); }
    TrtProperty &Items(int index) { return m_properties.at(size_t(index)); }
    TrtProperty *Find(QStringView name);
    void SetExcluded(const QStringList &names);

private:
    void rebuild();

    TZuObject *m_instance;
    const ClassInfo *m_class;
    QStringList m_excluded; // lower case
    std::optional<std::set<TypeKind>> m_allowedKinds;
    std::vector<TrtProperty> m_properties;
};
