/*
 * Stateless helpers for walking settings trees: finding an object's published list properties,
 * telling property keys from child keys, reading and ordering numbered key names, and creating a
 * child of a stored class with a fallback.
 */
#include "framework/settings/treewalk.h"

#include "framework/model/vlmbasiclist.h"

#include "zu/lists/zubasiclist.h"

#include <algorithm>

namespace kronivo::treewalk {

// Only class-kind properties are read; a null value fails both casts and is left out.
std::vector<ListProperty> listProperties(TZuObject *object, bool withZuLists)
{
    std::vector<ListProperty> found;
    for (const PropertyInfo &p : object->classType().properties()) {
        if (p.kind != TypeKind::Class)
            continue;
        TZuObject *value = std::get<TZuObject *>(p.read(*object));
        if (dynamic_cast<TVLMBasicList *>(value) || (withZuLists && dynamic_cast<TZuBasicList *>(value)))
            found.push_back({p.name, value});
    }
    return found;
}

bool isPropertyName(TZuObject *object, const QString &name)
{
    return object->classType().findProperty(name) != nullptr;
}

std::optional<qint64> decimalName(const QString &name)
{
    // ASCII digits only, so "+1", "1.0" or non-Latin digits are not numbers; a name past the
    // qint64 range fails toLongLong and gives nothing too.
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    bool ok = false;
    const qint64 n = name.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QStringList numberedFirst(const QStringList &names)
{
    QStringList numbered, named;
    for (const QString &n : names)
        (decimalName(n) ? numbered : named) << n;
    // Numeric order puts "10" after "9"; the stable sort keeps "02" and "2", equal numbers, in
    // their given order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const QString &a, const QString &b) { return *decimalName(a) < *decimalName(b); });
    return numbered + named;
}

std::unique_ptr<TZuObject> createItem(const ClassInfo *cls, const ClassInfo &fallback)
{
    // cls is tried first, then fallback itself; both must be concrete and derive from fallback.
    for (const ClassInfo *c : {cls, &fallback}) {
        if (c && !c->isAbstract() && c->inheritsFrom(fallback))
            return c->create();
    }
    return nullptr;
}

} // namespace kronivo::treewalk
