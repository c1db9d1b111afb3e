/*
 * Maps the serializer's path-and-name calls onto one registry object. Each call opens the key at
 * path, asking for creation on writes and not on reads, then works on the named value. Write
 * results are passed to wrote. Reads answer std::nullopt, and GetSubKeys an empty list, when the
 * key cannot be opened. Dates and times are stored as floating-point values through WriteFloat and
 * read back through ReadFloat.
 */
#include "framework/settings/regserializer.h"

#include "zu/objects/zuexception.h"

void TclRegSerializer::OpenKey(const QString &path)
{
    wrote(open(path, true));
}

void TclRegSerializer::DeleteKey(const QString &path)
{
    // A missing key is not an error; only a key that exists but cannot be deleted throws.
    if (m_registry.KeyExists(path) && !m_registry.DeleteKey(path))
        throw EZuException(QStringLiteral("Error deleting key (%1)").arg(path));
}

bool TclRegSerializer::KeyExists(const QString &path)
{
    return m_registry.KeyExists(path);
}

bool TclRegSerializer::ValueExists(const QString &path, const QString &name)
{
    return open(path, false) && m_registry.ValueExists(name);
}

void TclRegSerializer::DeleteValue(const QString &path, const QString &name)
{
    // When the key cannot be opened, nothing happens and nothing is reported.
    if (open(path, false))
        m_registry.DeleteValue(name);
}

void TclRegSerializer::WriteString(const QString &path, const QString &name, const QString &text)
{
    // The value is written only once the key has opened, so wrote gets false for either failure.
    wrote(open(path, true) && m_registry.WriteString(name, text));
}

void TclRegSerializer::WriteDateTime(const QString &path, const QString &name, TDateTime value)
{
    // The TDateTime passes as a double.
    WriteFloat(path, name, value);
}

void TclRegSerializer::WriteTime(const QString &path, const QString &name, TDateTime value)
{
    WriteFloat(path, name, value);
}

void TclRegSerializer::WriteDate(const QString &path, const QString &name, TDateTime value)
{
    WriteFloat(path, name, value);
}

void TclRegSerializer::WriteFloat(const QString &path, const QString &name, double value)
{
    wrote(open(path, true) && m_registry.WriteFloat(name, value));
}

void TclRegSerializer::WriteInteger(const QString &path, const QString &name, qint32 value)
{
    wrote(open(path, true) && m_registry.WriteInteger(name, value));
}

std::optional<QString> TclRegSerializer::ReadString(const QString &path, const QString &name)
{
    return open(path, false) ? m_registry.ReadString(name) : std::nullopt;
}

std::optional<TDateTime> TclRegSerializer::ReadDateTime(const QString &path, const QString &name)
{
    // The stored float comes back as a TDateTime.
    return ReadFloat(path, name);
}

std::optional<TDateTime> TclRegSerializer::ReadTime(const QString &path, const QString &name)
{
    return ReadFloat(path, name);
}

std::optional<TDateTime> TclRegSerializer::ReadDate(const QString &path, const QString &name)
{
    return ReadFloat(path, name);
}

std::optional<double> TclRegSerializer::ReadFloat(const QString &path, const QString &name)
{
    return open(path, false) ? m_registry.ReadFloat(name) : std::nullopt;
}

std::optional<qint32> TclRegSerializer::ReadInteger(const QString &path, const QString &name)
{
    return open(path, false) ? m_registry.ReadInteger(name) : std::nullopt;
}

QStringList TclRegSerializer::GetSubKeys(const QString &path)
{
    // Keys that cannot be opened list no subkeys.
    return open(path, false) ? m_registry.GetKeyNames() : QStringList();
}
