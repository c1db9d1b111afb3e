/*
 * Maps registry-style paths onto SettingsStore paths. m_currentPath holds the open key, absolute;
 * StorePath joins a relative key to it (an absolute key replaces it), checks the suite prefix
 * without regard to case and strips it. Every value call works on the open key and answers nothing
 * or false while no key is open. SetRootPath opens and remembers a root, which OpenSubKey prefixes
 * to sub-keys. GetVLMRegistry gives each calling thread its own object rooted at the suite key.
 */
#include "framework/settings/vlmregistry.h"

#include <cstring>

namespace {

// Empty parts are dropped, so doubled, leading or trailing backslashes change nothing: "\A\\B\"
// gives A, B.
QStringList names(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString absolute(const QStringList &names)
{
    return QLatin1Char('\\') + names.join(QLatin1Char('\\'));
}

} // namespace

const QString &TVLMRegistry::SuiteKey()
{
    static const QString key = QStringLiteral("\\SOFTWARE\\Velmora\\Kronivo");
    return key;
}

TVLMRegistry::TVLMRegistry(QString storeFolder)
    : m_store(std::move(storeFolder))
{}

std::optional<QString> TVLMRegistry::StorePath(const QString &key) const
{
    // With "\SOFTWARE\Velmora\Kronivo\Horalog" open, key "Layout" gives the parts SOFTWARE,
    // Velmora, Kronivo, Horalog, Layout and the store path "Horalog\Layout"; the suite key itself
    // maps to "".
    QStringList full = key.startsWith(QLatin1Char('\\')) ? QStringList() : names(m_currentPath);
    full += names(key);
    const QStringList suite = names(SuiteKey());
    // Paths above the suite key, such as "\SOFTWARE", map to nothing and so can never be opened.
    if (full.size() < suite.size())
        return std::nullopt;
    for (int i = 0; i < suite.size(); ++i) {
        if (full.at(i).compare(suite.at(i), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    return full.mid(suite.size()).join(QLatin1Char('\\'));
}

bool TVLMRegistry::OpenKey(const QString &key, bool canCreate)
{
    const auto path = StorePath(key);
    if (!path)
        return false;
    // The key must exist or be created; only then does the open key change, so a failed open keeps
    // the previous one.
    if (!m_store.keyExists(*path) && !(canCreate && m_store.createKey(*path)))
        return false;
    QStringList full = key.startsWith(QLatin1Char('\\')) ? QStringList() : names(m_currentPath);
    full += names(key);
    m_currentPath = absolute(full);
    return true;
}

void TVLMRegistry::CloseKey()
{
    // With no open key, StorePath("") finds too few parts, so every value call answers nothing or
    // false.
    m_currentPath.clear();
}

bool TVLMRegistry::KeyExists(const QString &key) const
{
    const auto path = StorePath(key);
    return path && m_store.keyExists(*path);
}

bool TVLMRegistry::DeleteKey(const QString &key)
{
    const auto path = StorePath(key);
    return path && m_store.deleteKey(*path);
}

QStringList TVLMRegistry::GetKeyNames() const
{
    const auto path = StorePath(QString());
    return (path && HasOpenKey()) ? m_store.subKeys(*path) : QStringList();
}

QStringList TVLMRegistry::GetValueNames() const
{
    const auto path = StorePath(QString());
    return (path && HasOpenKey()) ? m_store.valueNames(*path) : QStringList();
}

std::optional<kronivo::SettingsValue> TVLMRegistry::read(const QString &name) const
{
    const auto path = StorePath(QString());
    if (!path || !HasOpenKey())
        return std::nullopt;
    return m_store.value(*path, name);
}

bool TVLMRegistry::write(const QString &name, const kronivo::SettingsValue &value)
{
    const auto path = StorePath(QString());
    return path && HasOpenKey() && m_store.setValue(*path, name, value);
}

bool TVLMRegistry::ValueExists(const QString &name) const
{
    return read(name).has_value();
}

kronivo::SettingsValueType TVLMRegistry::GetDataType(const QString &name) const
{
    const auto v = read(name);
    return v ? kronivo::settingsValueType(*v) : kronivo::SettingsValueType::None;
}

template <class T>
std::optional<T> TVLMRegistry::readAs(const QString &name) const
{
    const auto v = read(name);
    if (const T *typed = v ? std::get_if<T>(&*v) : nullptr)
        return *typed;
    return std::nullopt;
}

std::optional<qint32> TVLMRegistry::ReadInteger(const QString &name) const
{
    return readAs<qint32>(name);
}

std::optional<QString> TVLMRegistry::ReadString(const QString &name) const
{
    return readAs<QString>(name);
}

std::optional<QByteArray> TVLMRegistry::ReadBinaryData(const QString &name) const
{
    return readAs<QByteArray>(name);
}

std::optional<double> TVLMRegistry::ReadFloat(const QString &name) const
{
    const auto v = read(name);
    if (!v)
        return std::nullopt;
    if (const double *d = std::get_if<double>(&*v))
        return *d;
    // Binary data of exactly 8 bytes is taken as a double in host byte order; memcpy makes the
    // byte array's alignment irrelevant.
    if (const QByteArray *b = std::get_if<QByteArray>(&*v); b && b->size() == qsizetype(sizeof(double))) {
        double d = 0;
        std::memcpy(&d, b->constData(), sizeof d);
        return d;
    }
    return std::nullopt;
}

QString TVLMRegistry::ReadStringDef(const QString &name, const QString &defaultValue) const
{
    return ReadString(name).value_or(defaultValue);
}

bool TVLMRegistry::WriteInteger(const QString &name, qint32 value)
{
    return write(name, value);
}

bool TVLMRegistry::WriteString(const QString &name, const QString &value)
{
    return write(name, value);
}

bool TVLMRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    return write(name, value);
}

bool TVLMRegistry::WriteFloat(const QString &name, double value)
{
    return write(name, value);
}

bool TVLMRegistry::DeleteValue(const QString &name)
{
    const auto path = StorePath(QString());
    return path && HasOpenKey() && m_store.deleteValue(*path, name);
}

bool TVLMRegistry::SetRootPath(const QString &key)
{
    // Normalised to "\...\" so "SOFTWARE\Velmora\Kronivo" and "\SOFTWARE\Velmora\Kronivo\" compare
    // equal below.
    QString root = key;
    if (!root.startsWith(QLatin1Char('\\')))
        root.prepend(QLatin1Char('\\'));
    if (!root.endsWith(QLatin1Char('\\')))
        root.append(QLatin1Char('\\'));
    if (root.compare(m_rootPath, Qt::CaseInsensitive) == 0 && HasOpenKey())
        return true;
    // OpenKey leaves the root as the open key; m_rootPath changes only when that open succeeded.
    if (!OpenKey(root, true))
        return false;
    m_rootPath = root;
    return true;
}

TVLMRegistry &GetVLMRegistry()
{
    static TVLMThreadObjectList<TVLMRegistry> perThread([] {
        auto registry = std::make_unique<TVLMRegistry>();
        registry->SetRootPath(TVLMRegistry::SuiteKey());
        return registry;
    });
    return perThread.GetObject();
}
