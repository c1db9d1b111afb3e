/*
 * Implements the reflection descriptors. Enumeration names convert to ordinals and set masks and
 * back, and class descriptors create objects by factory and find properties by name. A
 * mutex-guarded, process-wide registry maps class names to descriptors without regard to case.
 * Registering a name already known replaces the older descriptor, and lookups hand out descriptor
 * addresses.
 */
#include "zu/objects/zuclass.h"

#include "zu/objects/zuexception.h"
#include "zu/objects/zuobject.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

QString EnumType::nameOf(qint64 ordinal) const
{
    // Negative or too-large ordinals give an empty string rather than throwing.
    if (ordinal < 0 || ordinal >= m_names.size())
        return {};
    return m_names.at(int(ordinal));
}

std::optional<qint64> EnumType::ordinalOf(QStringView name) const
{
    // Only the given name is trimmed, not the stored names, so " true " finds True.
    const QStringView trimmed = name.trimmed();
    for (int i = 0; i < m_names.size(); ++i) {
        if (trimmed.compare(m_names.at(i), Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

QString EnumType::setToText(qint64 mask) const
{
    QStringList names;
    // Only the first 64 names fit a qint64 mask. With names a, b, c, mask 5 gives "[a,c]".
    for (int i = 0; i < m_names.size() && i < 64; ++i) {
        if (mask & (qint64(1) << i))
            names << m_names.at(i);
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

std::optional<qint64> EnumType::setFromText(QStringView text) const
{
    QStringView inner = text.trimmed();
    // Brackets are optional, and empty parts are skipped, so "[]" and "" both give 0. A single
    // unknown name, or one at ordinal 64 or more, rejects the whole text.
    if (inner.startsWith(QLatin1Char('[')) && inner.endsWith(QLatin1Char(']')))
        inner = inner.mid(1, inner.size() - 2);
    qint64 mask = 0;
    for (QStringView part : inner.split(QLatin1Char(','))) {
        if (part.trimmed().isEmpty())
            continue;
        const auto ordinal = ordinalOf(part);
        if (!ordinal || *ordinal >= 64)
            return std::nullopt;
        mask |= qint64(1) << *ordinal;
    }
    return mask;
}

const EnumType &zuBooleanType()
{
    static const EnumType type(QStringLiteral("Boolean"), {QStringLiteral("False"), QStringLiteral("True")});
    return type;
}

QString PropertyInfo::typeName() const
{
    if (kind == TypeKind::Class && propClassOf)
        return propClassOf().name();
    return declaredTypeName;
}

ClassInfo::ClassInfo(QString name, const ClassInfo *parent, Factory factory, std::vector<PropertyInfo> properties)
    : m_name(std::move(name))
    , m_parent(parent)
    , m_factory(factory)
    , m_properties(std::move(properties))
{
    for (auto &p : m_properties) {
        // Properties copied from a parent already carry their declaring class and keep it.
        if (!p.declaringClass)
            p.declaringClass = this;
    }
}

bool ClassInfo::inheritsFrom(const ClassInfo &ancestor) const
{
    for (const ClassInfo *c = this; c; c = c->m_parent) {
        if (c == &ancestor)
            return true;
    }
    return false;
}

std::unique_ptr<TZuObject> ClassInfo::create(TZuPersistent *owner) const
{
    if (!m_factory)
        throw EZuException(QStringLiteral("Cannot create an instance of the abstract class %1").arg(m_name));
    // AfterConstruction runs once the unique_ptr holds the object, so an exception there frees it.
    std::unique_ptr<TZuObject> object(m_factory(owner));
    object->AfterConstruction();
    return object;
}

const PropertyInfo *ClassInfo::findProperty(QStringView name) const
{
    for (const auto &p : m_properties) {
        if (name.compare(p.name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

namespace {

struct ClassRegistry {
    QMutex mutex;
    std::vector<const ClassInfo *> classes;
};

ClassRegistry &registry()
{
    static ClassRegistry instance;
    return instance;
}

} // namespace

void RegisterClass(const ClassInfo &cls)
{
    auto &r = registry();
    QMutexLocker lock(&r.mutex);
    // Writing through the reference overwrites a same-named entry in place, keeping its position.
    for (const ClassInfo *&known : r.classes) {
        if (known->name().compare(cls.name(), Qt::CaseInsensitive) == 0) {
            known = &cls;
            return;
        }
    }
    r.classes.push_back(&cls);
}

void RegisterClasses(std::initializer_list<const ClassInfo *> classes)
{
    for (const ClassInfo *cls : classes)
        RegisterClass(*cls);
}

void UnRegisterClass(const ClassInfo &cls)
{
    auto &r = registry();
    QMutexLocker lock(&r.mutex);
    // Removes by address, so a different descriptor with the same name stays registered.
    std::erase(r.classes, &cls);
}

const ClassInfo *GetClass(QStringView name)
{
    auto &r = registry();
    QMutexLocker lock(&r.mutex);
    for (const ClassInfo *known : r.classes) {
        if (name.compare(known->name(), Qt::CaseInsensitive) == 0)
            return known;
    }
    return nullptr;
}

const ClassInfo &FindClass(QStringView name)
{
    if (const ClassInfo *cls = GetClass(name))
        return *cls;
    throw EZuClassNotFound(name.toString());
}
