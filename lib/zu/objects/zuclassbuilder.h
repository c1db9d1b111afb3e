#pragma once
// ClassBuilder: writes a class descriptor in a few lines, e.g.
//
//   const ClassInfo &TVLMLangConfig::staticClass()
//   {
//       static const ClassInfo cls = ClassBuilder<TVLMLangConfig>("TVLMLangConfig", TZuSettings::staticClass())
//           .property("PrimaryLangID", &TVLMLangConfig::PrimaryLangID)
//           .build();
//       return cls;
//   }
//
// A public field published under its own name is written ZU_FIELD(Class,
// field), so the stored name and the member cannot drift apart; a setting
// is then declared once, by its member with its default as initialiser:
//
//   .property(ZU_FIELD(TVLMLangConfig, PrimaryLangID))
//
// A property is a public field or a getter/setter pair (readOnly for a
// getter alone). The kind follows the C++ type: int and smaller integers
// Integer, qint64 Int64, bool Boolean, double Float, QString, QStringList,
// a pointer to a reflected class Class. Enumerations and sets name their
// EnumType; typeName() renames the last property's type (dates:
// "TDateTime", "TDate", "TTime"). Objects are created with (owner) when the
// class has a constructor taking TZuPersistent*, else without arguments.

#include "zu/objects/zuobject.h"

#include <limits>
#include <type_traits>

#define ZU_FIELD(Class, field) QStringLiteral(#field), &Class::field

namespace zu::detail {

template <class T, class V>
struct Accessor {
    std::function<V(T &)> get;
    std::function<void(T &, const V &)> set; // empty: read-only
};

template <class T, class V>
Accessor<T, V> fieldAccessor(V T::*field)
{
    return {[field](T &o) { return o.*field; }, [field](T &o, const V &v) { o.*field = v; }};
}

template <class T, class G, class S>
auto methodAccessor(G getter, S setter)
{
    using V = std::remove_cvref_t<std::invoke_result_t<G, T &>>;
    Accessor<T, V> a;
    a.get = [getter](T &o) -> V { return std::invoke(getter, o); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
        a.set = [setter](T &o, const V &v) { std::invoke(setter, o, v); };
    return a;
}

template <class V>
constexpr bool isObjectPointer = std::is_pointer_v<V> &&std::is_base_of_v<TZuObject, std::remove_pointer_t<V>>;

} // namespace zu::detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(QString name)
        : m_name(std::move(name))
    {}
    ClassBuilder(QString name, const ClassInfo &parent)
        : m_name(std::move(name))
        , m_parent(&parent)
        , m_properties(parent.properties())
    {}

    template <class V>
    ClassBuilder &property(const QString &name, V T::*field)
    {
        return add(name, zu::detail::fieldAccessor(field), nullptr, false);
    }
    template <class G, class S>
    ClassBuilder &property(const QString &name, G getter, S setter)
    {
        return add(name, zu::detail::methodAccessor<T>(getter, setter), nullptr, false);
    }
    template <class G>
    ClassBuilder &readOnly(const QString &name, G getter)
    {
        return property(name, getter, nullptr);
    }

    // Enumerations, stored by value name.
    template <class V>
    ClassBuilder &property(const QString &name, V T::*field, const EnumType &type)
    {
        return add(name, zu::detail::fieldAccessor(field), &type, false);
    }
    template <class G, class S>
    ClassBuilder &property(const QString &name, G getter, S setter, const EnumType &type)
    {
        return add(name, zu::detail::methodAccessor<T>(getter, setter), &type, false);
    }

    // Sets of an enumeration, held as a bit mask (bit n = ordinal n).
    template <class V>
    ClassBuilder &setProperty(const QString &name, V T::*field, const EnumType &type)
    {
        return add(name, zu::detail::fieldAccessor(field), &type, true);
    }
    template <class G, class S>
    ClassBuilder &setProperty(const QString &name, G getter, S setter, const EnumType &type)
    {
        return add(name, zu::detail::methodAccessor<T>(getter, setter), &type, true);
    }

    // Renames the type of the last property (dates: "TDateTime", "TDate", "TTime").
    ClassBuilder &typeName(const QString &name)
    {
        m_properties.back().declaredTypeName = name;
        return *this;
    }

    // The class cannot be created by name even if it could be constructed.
    ClassBuilder &abstract()
    {
        m_abstract = true;
        return *this;
    }

    ClassInfo build()
    {
        ClassInfo::Factory factory = nullptr;
        if constexpr (!std::is_abstract_v<T>) {
            if constexpr (std::is_constructible_v<T, TZuPersistent *>)
                factory = [](TZuPersistent *owner) -> TZuObject * { return new T(owner); };
            else if constexpr (std::is_default_constructible_v<T>)
                factory = [](TZuPersistent *) -> TZuObject * { return new T(); };
        }
        return ClassInfo(m_name, m_parent, m_abstract ? nullptr : factory, std::move(m_properties));
    }

private:
    template <class V>
    ClassBuilder &add(const QString &name, zu::detail::Accessor<T, V> access, const EnumType *enumType, bool isSet)
    {
        PropertyInfo info;
        info.name = name;
        info.enumType = enumType;
        if constexpr (zu::detail::isObjectPointer<V>) {
            using P = std::remove_pointer_t<V>;
            info.kind = TypeKind::Class;
            info.propClassOf = &P::staticClass;
            info.get = [g = access.get](TZuObject &o) -> PropertyValue { return static_cast<TZuObject *>(g(self(o))); };
            if (access.set) {
                info.set = [s = access.set](TZuObject &o, const PropertyValue &v) {
                    auto *const *object = std::get_if<TZuObject *>(&v);
                    if (!object)
                        return false;
                    P *typed = nullptr;
                    if (*object && !(typed = dynamic_cast<P *>(*object)))
                        return false;
                    s(self(o), typed);
                    return true;
                };
            }
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            if constexpr (std::is_same_v<V, bool>) {
                info.kind = TypeKind::Enumeration;
                info.enumType = &zuBooleanType();
                info.declaredTypeName = QStringLiteral("Boolean");
            } else if (enumType) {
                info.kind = isSet ? TypeKind::Set : TypeKind::Enumeration;
                info.declaredTypeName = isSet ? QStringLiteral("set of ") + enumType->name() : enumType->name();
            } else {
                Q_ASSERT_X(!std::is_enum_v<V>, "ClassBuilder", "an enumeration property needs its EnumType");
                info.kind = sizeof(V) == 8 ? TypeKind::Int64 : TypeKind::Integer;
                info.declaredTypeName = integerTypeName<V>();
            }
            const TypeKind kind = info.kind;
            const EnumType *names = info.enumType;
            info.get = [g = access.get](TZuObject &o) -> PropertyValue { return static_cast<qint64>(g(self(o))); };
            if (access.set) {
                info.set = [s = access.set, kind, names](TZuObject &o, const PropertyValue &v) {
                    const qint64 *n = std::get_if<qint64>(&v);
                    if (!n || !fitsOrdinal<V>(*n, kind, names))
                        return false;
                    s(self(o), static_cast<V>(*n));
                    return true;
                };
            }
        } else if constexpr (std::is_floating_point_v<V>) {
            info.kind = TypeKind::Float;
            info.declaredTypeName = QStringLiteral("Double");
            info.get = [g = access.get](TZuObject &o) -> PropertyValue { return static_cast<double>(g(self(o))); };
            if (access.set)
                info.set = simpleSetter<double>(access.set);
        } else if constexpr (std::is_same_v<V, QString>) {
            info.kind = TypeKind::String;
            info.declaredTypeName = QStringLiteral("string");
            info.get = [g = access.get](TZuObject &o) -> PropertyValue { return g(self(o)); };
            if (access.set)
                info.set = simpleSetter<QString>(access.set);
        } else {
            static_assert(std::is_same_v<V, QStringList>, "unsupported property type");
            info.kind = TypeKind::StringList;
            info.declaredTypeName = QStringLiteral("TStrings");
            info.get = [g = access.get](TZuObject &o) -> PropertyValue { return g(self(o)); };
            if (access.set)
                info.set = simpleSetter<QStringList>(access.set);
        }
        for (auto &existing : m_properties) {
            if (existing.name.compare(name, Qt::CaseInsensitive) == 0) { // republished by a subclass
                info.declaringClass = existing.declaringClass;
                existing = std::move(info);
                return *this;
            }
        }
        m_properties.push_back(std::move(info));
        return *this;
    }

    static T &self(TZuObject &o) { return static_cast<T &>(o); }

    template <class W, class V>
    static std::function<bool(TZuObject &, const PropertyValue &)> simpleSetter(std::function<void(T &, const V &)> s)
    {
        return [s](TZuObject &o, const PropertyValue &v) {
            const W *w = std::get_if<W>(&v);
            if (!w)
                return false;
            s(self(o), static_cast<V>(*w));
            return true;
        };
    }

    template <class V>
    static bool fitsOrdinal(qint64 n, TypeKind kind, const EnumType *names)
    {
        if (kind == TypeKind::Enumeration)
            return n >= 0 && n < names->count();
        if (kind == TypeKind::Set)
            return n >= 0 && (names->count() >= 63 || n < (qint64(1) << names->count()));
        if constexpr (std::is_integral_v<V> && sizeof(V) < 8) {
            using L = std::numeric_limits<V>;
            return n >= qint64(L::min()) && n <= qint64(L::max());
        }
        return true;
    }

    template <class V>
    static QString integerTypeName()
    {
        if constexpr (std::is_same_v<V, quint8>)
            return QStringLiteral("Byte");
        else if constexpr (std::is_same_v<V, quint16>)
            return QStringLiteral("Word");
        else if constexpr (sizeof(V) == 8)
            return QStringLiteral("Int64");
        else
            return QStringLiteral("Integer");
    }

    QString m_name;
    const ClassInfo *m_parent = nullptr;
    std::vector<PropertyInfo> m_properties;
    bool m_abstract = false;
};
