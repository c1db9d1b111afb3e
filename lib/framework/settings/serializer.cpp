/*
 * Maps an object's published properties onto a tree of keys and named values, and builds that tree
 * from INI sections. SerializeFrom and DeserializeTo wrap the object in a TrtWrapper and walk its
 * properties, passing each one by kind to the typed Write and Read virtuals. Nested persistent
 * objects recurse into sub-keys, and collections store their items as CItemN sub-keys. Writing
 * opens the key first and removes leftover LineN values and CItemN keys, so a shorter list does
 * not read back stale entries. Reading stops each list or collection walk at the first missing
 * index and collects the names of top-level properties that had nothing stored.
 */
#include "framework/settings/serializer.h"

#include "framework/files/invarianttext.h"
#include "framework/files/vlminifile.h"

#include "zu/lists/zucollection.h"

namespace {

const QString kCollectionMarker = QStringLiteral("rt_TCollection");

QString collectionItemKey(int index)
{
    return QStringLiteral("CItem%1").arg(index);
}

QString lineName(int index)
{
    return QStringLiteral("Line%1").arg(index);
}

} // namespace

QString TclAbstractSerializer::ParentPath(const QString &path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('\\'));
    // Keeps the trailing backslash, so "a\b\c" gives "a\b\"; a path with no backslash has an empty
    // parent.
    return at < 0 ? QString() : path.left(at + 1);
}

QString TclAbstractSerializer::JoinPath(const QString &path, const QString &name)
{
    // An empty path is not special-cased: JoinPath("", "x") gives "\x".
    return path + QLatin1Char('\\') + name;
}

QString TclAbstractSerializer::LastName(const QString &path)
{
    // With no backslash, lastIndexOf gives -1, so the whole path is the last name.
    return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

void TclAbstractSerializer::SerializeFrom(TZuObject *source, const QString &path)
{
    Q_ASSERT_X(source, "DoSerializeFrom", "Source cannot be nil");
    TrtWrapper wrapper(source);
    DoSerializeFrom(wrapper, path);
}

QStringList TclAbstractSerializer::DeserializeTo(TZuObject *target, const QString &path)
{
    Q_ASSERT_X(target, "DoDeserializeTo", "Target cannot be nil");
    TrtWrapper wrapper(target);
    QStringList missing;
    // Only top-level property names land in missing; nested objects collect theirs into a list
    // that is thrown away.
    DoDeserializeTo(wrapper, path, missing);
    return missing;
}

void TclAbstractSerializer::DoSerializeFrom(TrtWrapper &wrapper, const QString &path)
{
    Q_ASSERT_X(wrapper.Instance(), "DoSerializeFrom", "Source wrapper's object cannot be nil");
    // Opens the key before any write, so a store that creates keys on opening has the key even
    // when the object has no storable properties.
    OpenKey(path);
    for (int i = 0; i < wrapper.Count(); ++i) {
        TrtProperty &p = wrapper.Items(i);
        // Read-only object properties still pass, because the object they return is written in
        // place and never replaced.
        if (p.ReadOnly() && p.Kind() != TypeKind::Class)
            continue;
        switch (p.Kind()) {
        case TypeKind::Integer: WriteInteger(path, p.Name(), qint32(p.AsInteger())); break;
        case TypeKind::Float: writeFloatProperty(p, path); break;
        case TypeKind::Enumeration:
        case TypeKind::Set:
        case TypeKind::String: WriteString(path, p.Name(), p.AsString()); break;
        case TypeKind::StringList: {
            const QString sub = JoinPath(path, p.Name());
            const QStringList lines = p.AsStrings();
            OpenKey(sub);
            for (int n = 0; n < lines.size(); ++n)
                WriteString(sub, lineName(n), lines.at(n));
            // Lines of a longer former list would come back on reading.
            for (int n = int(lines.size()); ValueExists(sub, lineName(n)); ++n)
                DeleteValue(sub, lineName(n));
            break;
        }
        case TypeKind::Class:
            // A null or non-persistent object writes nothing, not even an empty sub-key.
            if (TZuObject *object = p.AsObject(); object && p.IsObjectPersistent())
                serializeObject(object, JoinPath(path, p.Name()));
            break;
        case TypeKind::Int64: break;
        }
    }
}

void TclAbstractSerializer::serializeObject(TZuObject *object, const QString &path)
{
    TrtWrapper wrapper(object);
    DoSerializeFrom(wrapper, path);
    auto *collection = dynamic_cast<ItemCollection *>(object);
    if (!collection)
        return;
    WriteString(path, kCollectionMarker, QStringLiteral("1"));
    // Old items are removed first, from CItem0 up to the first gap. A collection of 5 items saved
    // over one of 8 therefore leaves no CItem5 to CItem7 to read back.
    for (int n = 0; KeyExists(JoinPath(path, collectionItemKey(n))); ++n)
        DeleteKey(JoinPath(path, collectionItemKey(n)));
    for (int n = 0; n < collection->Count(); ++n)
        serializeObject(collection->Item(n), JoinPath(path, collectionItemKey(n)));
}

void TclAbstractSerializer::DoDeserializeTo(TrtWrapper &wrapper, const QString &path, QStringList &missing)
{
    Q_ASSERT_X(wrapper.Instance(), "DoDeserializeTo", "Target wrapper's object cannot be nil");
    for (int i = 0; i < wrapper.Count(); ++i) {
        TrtProperty &p = wrapper.Items(i);
        if (p.ReadOnly() && p.Kind() != TypeKind::Class)
            continue;
        const QString sub = JoinPath(path, p.Name());
        // A property counts as stored when a value or a sub-key of its name exists, since string
        // lists and objects are kept as sub-keys.
        if (!ValueExists(path, p.Name()) && !KeyExists(sub)) {
            missing << p.Name();
            continue;
        }
        switch (p.Kind()) {
        case TypeKind::Integer:
            if (const auto n = ReadInteger(path, p.Name()))
                p.SetInteger(*n);
            break;
        case TypeKind::Float: readFloatProperty(p, path); break;
        case TypeKind::Enumeration:
        case TypeKind::Set:
        case TypeKind::String:
            if (const auto text = ReadString(path, p.Name()))
                p.SetString(*text);
            break;
        case TypeKind::StringList: {
            QStringList lines;
            // Lines are read from Line0 up to the first absent index. A line that exists but
            // cannot be read becomes an empty string instead of ending the list.
            for (int n = 0; ValueExists(sub, lineName(n)); ++n)
                lines << ReadString(sub, lineName(n)).value_or(QString());
            p.SetStrings(lines);
            break;
        }
        case TypeKind::Class:
            if (TZuObject *object = p.AsObject(); object && p.IsObjectPersistent())
                deserializeObject(object, sub);
            break;
        case TypeKind::Int64: break;
        }
    }
}

void TclAbstractSerializer::deserializeObject(TZuObject *object, const QString &path)
{
    TrtWrapper wrapper(object);
    QStringList ignored;
    DoDeserializeTo(wrapper, path, ignored);
    auto *collection = dynamic_cast<ItemCollection *>(object);
    if (!collection)
        return;
    // The collection is emptied only after its own properties are read, then refilled through Add
    // for each consecutive CItemN. A stored collection without CItem0 therefore reads back empty.
    collection->Clear();
    for (int n = 0; KeyExists(JoinPath(path, collectionItemKey(n))); ++n)
        deserializeObject(collection->Add(), JoinPath(path, collectionItemKey(n)));
}

void TclAbstractSerializer::writeFloatProperty(TrtProperty &p, const QString &path)
{
    const QString type = p.TypeName();
    // Type names match case-insensitively, so a "tdate" property goes to WriteDate and any
    // unlisted float type goes to WriteFloat.
    if (type.compare(QLatin1String("TDateTime"), Qt::CaseInsensitive) == 0)
        WriteDateTime(path, p.Name(), p.AsFloat());
    else if (type.compare(QLatin1String("TTime"), Qt::CaseInsensitive) == 0)
        WriteTime(path, p.Name(), p.AsFloat());
    else if (type.compare(QLatin1String("TDate"), Qt::CaseInsensitive) == 0)
        WriteDate(path, p.Name(), p.AsFloat());
    else
        WriteFloat(path, p.Name(), p.AsFloat());
}

bool TclAbstractSerializer::readFloatProperty(TrtProperty &p, const QString &path)
{
    const QString type = p.TypeName();
    std::optional<double> value;
    if (type.compare(QLatin1String("TDateTime"), Qt::CaseInsensitive) == 0)
        value = ReadDateTime(path, p.Name());
    else if (type.compare(QLatin1String("TTime"), Qt::CaseInsensitive) == 0)
        value = ReadTime(path, p.Name());
    else if (type.compare(QLatin1String("TDate"), Qt::CaseInsensitive) == 0)
        value = ReadDate(path, p.Name());
    else
        value = ReadFloat(path, p.Name());
    // False when nothing could be read or SetFloat refuses the value; the property then keeps its
    // current value.
    return value && p.SetFloat(*value);
}

// INI store

void TclIniSerializer::DeleteKey(const QString &path)
{
    m_ini.EraseSection(path);
}

bool TclIniSerializer::KeyExists(const QString &path)
{
    return m_ini.SectionExists(path);
}

bool TclIniSerializer::ValueExists(const QString &path, const QString &name)
{
    return m_ini.ValueExists(path, name);
}

void TclIniSerializer::DeleteValue(const QString &path, const QString &name)
{
    m_ini.DeleteKey(path, name);
}

void TclIniSerializer::WriteString(const QString &path, const QString &name, const QString &text)
{
    // A value " a " is stored as "' a '", so its leading and trailing blanks survive.
    m_ini.WriteString(path, name, QLatin1Char('\'') + text + QLatin1Char('\''));
}

void TclIniSerializer::WriteDateTime(const QString &path, const QString &name, TDateTime value)
{
    m_ini.WriteDateTime(path, name, value);
}

void TclIniSerializer::WriteTime(const QString &path, const QString &name, TDateTime value)
{
    m_ini.WriteTime(path, name, value);
}

void TclIniSerializer::WriteDate(const QString &path, const QString &name, TDateTime value)
{
    m_ini.WriteDate(path, name, value);
}

void TclIniSerializer::WriteFloat(const QString &path, const QString &name, double value)
{
    m_ini.WriteFloat(path, name, value);
}

void TclIniSerializer::WriteInteger(const QString &path, const QString &name, qint32 value)
{
    m_ini.WriteInteger(path, name, value);
}

std::optional<QString> TclIniSerializer::ReadString(const QString &path, const QString &name)
{
    return m_ini.Value(path, name);
}

std::optional<TDateTime> TclIniSerializer::ReadDateTime(const QString &path, const QString &name)
{
    const auto text = m_ini.Value(path, name);
    // An absent value returns nullopt without parsing; otherwise the parser's optional result is
    // returned as is.
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::DateTime) : std::nullopt;
}

std::optional<TDateTime> TclIniSerializer::ReadTime(const QString &path, const QString &name)
{
    const auto text = m_ini.Value(path, name);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::Time) : std::nullopt;
}

std::optional<TDateTime> TclIniSerializer::ReadDate(const QString &path, const QString &name)
{
    const auto text = m_ini.Value(path, name);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::Date) : std::nullopt;
}

std::optional<double> TclIniSerializer::ReadFloat(const QString &path, const QString &name)
{
    const auto text = m_ini.Value(path, name);
    return text ? kronivo::parseFloatText(*text) : std::nullopt;
}

std::optional<qint32> TclIniSerializer::ReadInteger(const QString &path, const QString &name)
{
    const auto text = m_ini.Value(path, name);
    // Text that does not parse as an integer gives nullopt, which leaves the caller's property
    // unchanged.
    return text ? kronivo::parseIntegerText(*text) : std::nullopt;
}

QStringList TclIniSerializer::GetSubKeys(const QString &path)
{
    return m_ini.ReadChildSections(path);
}
