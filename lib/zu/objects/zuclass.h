#pragma once
// Run-time description of our classes: the published properties of each
// class (name, kind, type name, get/set) and the class registry that turns
// stored class names back into objects. Copying, the INI and settings
// serializers and the text-export layouts all walk these descriptors.
//
// Each reflected class declares
//     static const ClassInfo &staticClass();
//     const ClassInfo &classType() const override { return staticClass(); }
// and builds its descriptor once with ClassBuilder (zuclassbuilder.h).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class TZuObject;
class TZuPersistent;
class ClassInfo;

// Kinds of published properties. Booleans are enumerations named "Boolean"
// with the value names False and True; dates are floats whose type name is
// TDateTime, TDate or TTime; string lists travel by value.
enum class TypeKind { Integer, Int64, Enumeration, Set, Float, String, StringList, Class };

// Value of a property as it crosses the descriptor: ordinals (integers,
// enumerations, sets as bit masks, Booleans 0/1) as qint64, floats as
// double, strings, string lists, and object references (not owned).
using PropertyValue = std::variant<std::monostate, qint64, double, QString, QStringList, TZuObject *>;

// The value names of an enumeration, in ordinal order (ordinals from 0).
class EnumType {
public:
    EnumType(QString name, QStringList valueNames)
        : m_name(std::move(name))
        , m_names(std::move(valueNames))
    {}
    const QString &name() const { return m_name; }
    const QStringList &valueNames() const { return m_names; }
    int count() const { return int(m_names.size()); }
    QString nameOf(qint64 ordinal) const;                    // empty when out of range
    std::optional<qint64> ordinalOf(QStringView name) const; // without regard to case

    // A set as its bracketed names, "[a,b]", and back (unknown names refuse).
    QString setToText(qint64 mask) const;
    std::optional<qint64> setFromText(QStringView text) const;

private:
    QString m_name;
    QStringList m_names;
};

// The enumeration of Boolean properties.
const EnumType &zuBooleanType();

struct PropertyInfo {
    QString name;
    TypeKind kind = TypeKind::Integer;
    QString declaredTypeName;                  // empty for the Class kind: see typeName()
    const ClassInfo *declaringClass = nullptr; // the class that published it
    // Class kind: the declared class, looked up on use, so that a class may
    // publish a property of its own class.
    const ClassInfo &(*propClassOf)() = nullptr;
    const EnumType *enumType = nullptr; // Enumeration and Set kinds
    std::function<PropertyValue(TZuObject &)> get;
    // Answers false when the value is of the wrong alternative or out of range.
    std::function<bool(TZuObject &, const PropertyValue &)> set;

    bool isReadOnly() const { return !set; }
    const ClassInfo *propClass() const { return propClassOf ? &propClassOf() : nullptr; }
    // "Integer", "TDateTime", "Boolean", an enumeration's or a class's name…
    QString typeName() const;
    PropertyValue read(TZuObject &object) const { return get(object); }
    bool write(TZuObject &object, const PropertyValue &value) const { return set && set(object, value); }
};

class ClassInfo {
public:
    using Factory = TZuObject *(*)(TZuPersistent *owner);

    // Properties without a declaring class are declared by this class. A
    // descriptor lives at one address for the whole run (a function-local
    // static initialised from ClassBuilder::build()).
    ClassInfo(QString name, const ClassInfo *parent, Factory factory, std::vector<PropertyInfo> properties);
    ClassInfo(const ClassInfo &) = delete;
    ClassInfo &operator=(const ClassInfo &) = delete;

    const QString &name() const { return m_name; }
    const ClassInfo *parent() const { return m_parent; }
    bool inheritsFrom(const ClassInfo &ancestor) const; // true for the class itself
    bool isAbstract() const { return m_factory == nullptr; }

    // A new object of this class, its AfterConstruction already run; the
    // caller owns it. Throws EZuException for an abstract class.
    std::unique_ptr<TZuObject> create(TZuPersistent *owner = nullptr) const;

    // Inherited properties first, then the class's own, in declaration order.
    const std::vector<PropertyInfo> &properties() const { return m_properties; }
    const PropertyInfo *findProperty(QStringView name) const; // without regard to case

private:
    QString m_name;
    const ClassInfo *m_parent;
    Factory m_factory;
    std::vector<PropertyInfo> m_properties;
};

// The class registry. Names are compared without regard to case.
void RegisterClass(const ClassInfo &cls);
void RegisterClasses(std::initializer_list<const ClassInfo *> classes);
void UnRegisterClass(const ClassInfo &cls);
const ClassInfo *GetClass(QStringView name);  // nullptr when not registered
const ClassInfo &FindClass(QStringView name); // throws EZuClassNotFound
