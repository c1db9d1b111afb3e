/*
 * Reads and writes one property by passing a PropertyValue variant through its descriptor,
 * converting between numbers and text according to the property's kind. TrtWrapper builds its list
 * of TrtProperty entries from the class's properties, dropping the lower-cased excluded names and,
 * when given, the kinds outside the allowed set. Each entry holds the wrapper's instance and the
 * class's PropertyInfo. Every reader and setter goes through read or write, and both assert an
 * instance.
 */
#include "framework/model/rtti.h"

#include "framework/files/invarianttext.h"

namespace {

const char *const kNoInstance = "This method cannot be called without an object instance.  Construct the RTTI "
                                "object by passing an object instance to the constructor.";

} // namespace

const ClassInfo *TrtProperty::PropClassType() const
{
    Q_ASSERT_X(Kind() == TypeKind::Class, "TrtProperty", "PropClassType property is only valid for tkClass properties");
    return m_info->propClass();
}

bool TrtProperty::IsObjectPersistent() const
{
    return Kind() == TypeKind::Class && m_info->propClass()->inheritsFrom(TZuPersistent::staticClass());
}

PropertyValue TrtProperty::read() const
{
    Q_ASSERT_X(m_instance, "TrtProperty", kNoInstance);
    return m_info->read(*m_instance);
}

bool TrtProperty::write(const PropertyValue &value)
{
    Q_ASSERT_X(m_instance, "TrtProperty", kNoInstance);
    return m_info->write(*m_instance, value);
}

qint64 TrtProperty::AsInteger() const
{
    // A double is truncated toward zero by the cast, so 2.9 reads as 2 and -2.9 as -2; strings,
    // lists and objects read as 0.
    const PropertyValue v = read();
    if (const qint64 *n = std::get_if<qint64>(&v))
        return *n;
    if (const double *d = std::get_if<double>(&v))
        return qint64(*d);
    return 0;
}

double TrtProperty::AsFloat() const
{
    // An integer widens to double; strings, lists and objects read as 0.
    const PropertyValue v = read();
    if (const double *d = std::get_if<double>(&v))
        return *d;
    if (const qint64 *n = std::get_if<qint64>(&v))
        return double(*n);
    return 0;
}

QString TrtProperty::AsString() const
{
    const PropertyValue v = read();
    switch (Kind()) {
    // std::get throws std::bad_variant_access when the value read is not the alternative the kind
    // implies.
    case TypeKind::Enumeration: return m_info->enumType->nameOf(std::get<qint64>(v));
    case TypeKind::Set: return m_info->enumType->setToText(std::get<qint64>(v));
    case TypeKind::Integer:
    case TypeKind::Int64: return QString::number(std::get<qint64>(v));
    case TypeKind::Float: return kronivo::formatInvariantFloat(std::get<double>(v));
    case TypeKind::String: return std::get<QString>(v);
    // Entries are joined with newlines, the separator SetString splits on, so ["a","b"] reads as
    // "a\nb".
    case TypeKind::StringList: return std::get<QStringList>(v).join(QLatin1Char('\n'));
    // A class property has no text form and reads as an empty string.
    case TypeKind::Class: break;
    }
    return {};
}

QStringList TrtProperty::AsStrings() const
{
    const PropertyValue v = read();
    if (const QStringList *list = std::get_if<QStringList>(&v))
        return *list;
    // A value that is not a list becomes a one-entry list of its text.
    return {AsString()};
}

TZuObject *TrtProperty::AsObject() const
{
    const PropertyValue v = read();
    auto *const *object = std::get_if<TZuObject *>(&v);
    return object ? *object : nullptr;
}

bool TrtProperty::SetInteger(qint64 value)
{
    // A float property is given the integer as a double, the variant alternative its kind expects.
    if (Kind() == TypeKind::Float)
        return write(double(value));
    return write(value);
}

bool TrtProperty::SetFloat(double value)
{
    return write(value);
}

bool TrtProperty::SetString(const QString &value)
{
    switch (Kind()) {
    case TypeKind::Enumeration:
        if (const auto ordinal = m_info->enumType->ordinalOf(value))
            return write(*ordinal);
        return false;
    case TypeKind::Set:
        if (const auto mask = m_info->enumType->setFromText(value))
            return write(*mask);
        return false;
    case TypeKind::Integer:
        if (const auto n = kronivo::parseIntegerText(value))
            return write(qint64(*n));
        return false;
    case TypeKind::Int64: {
        bool ok = false;
        // Surrounding spaces are trimmed before Qt parses the text; text that does not parse
        // writes nothing and answers false.
        const qint64 n = value.trimmed().toLongLong(&ok);
        return ok && write(n);
    }
    case TypeKind::Float:
        if (const auto d = kronivo::parseFloatText(value))
            return write(*d);
        return false;
    case TypeKind::String: return write(value);
    // Splitting on newline mirrors AsString; an empty text becomes a one-entry list holding an
    // empty string.
    case TypeKind::StringList: return write(value.split(QLatin1Char('\n')));
    case TypeKind::Class: break;
    }
    return false;
}

bool TrtProperty::SetStrings(const QStringList &value)
{
    return write(value);
}

bool TrtProperty::SetObject(TZuObject *value)
{
    return write(value);
}

TrtWrapper::TrtWrapper(TZuObject *instance, const QStringList &excluded, std::optional<std::set<TypeKind>> allowedKinds)
    : m_instance(instance)
    , m_class(instance ? &instance->classType() : nullptr)
    , m_allowedKinds(std::move(allowedKinds))
{
    // Runs in the body, after m_allowedKinds is set, so the rebuild it triggers already applies
    // the kind filter.
    SetExcluded(excluded);
}

TrtWrapper::TrtWrapper(const ClassInfo &cls)
    : m_instance(nullptr)
    , m_class(&cls)
{
    // No exclusions or kind filter apply here: m_allowedKinds stays nullopt, so every property of
    // the class is listed.
    rebuild();
}

void TrtWrapper::SetExcluded(const QStringList &names)
{
    m_excluded.clear();
    // Names are lower-cased once, so rebuild can test each property's lowered name with contains.
    for (const QString &n : names)
        m_excluded << n.toLower();
    rebuild();
}

// Linear search without regard to case; the first match in class order wins. The pointer lasts
// only until the next rebuild.
TrtProperty *TrtWrapper::Find(QStringView name)
{
    for (TrtProperty &p : m_properties) {
        if (name.compare(p.Name(), Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

void TrtWrapper::rebuild()
{
    // Clearing discards the earlier entries, so pointers from Find or Items no longer point into
    // the list afterwards.
    m_properties.clear();
    if (!m_class)
        return;
    for (const PropertyInfo &info : m_class->properties()) {
        if (m_excluded.contains(info.name.toLower()))
            continue;
        // An allowed set that is given but empty admits no property; nullopt admits all.
        if (m_allowedKinds && !m_allowedKinds->count(info.kind))
            continue;
        m_properties.emplace_back(m_instance, info);
    }
}
