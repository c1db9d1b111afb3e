#pragma once
// TVLMRegistry: the registry object of the suite over the settings store
// (settingsstore.h), with the calls of a Windows registry object. Paths are
// registry paths below HKEY_CURRENT_USER: absolute when they start with
// "\" (e.g. "\SOFTWARE\Velmora\Kronivo\Horalog"), else relative to the open
// key. Only the suite's key "\SOFTWARE\Velmora\Kronivo" and what lies below
// it can be opened; names are compared without regard to case.
//
// Reading a value of another type than asked answers nothing, as a missing
// value does, so callers fall back to their default.

#include "framework/settings/settingsstore.h"
#include "framework/threads/threadobjectlist.h"

class TVLMRegistry {
public:
    static const QString &SuiteKey(); // "\SOFTWARE\Velmora\Kronivo"

    // An empty folder follows KRONIVO_REGISTRY and XDG_CONFIG_HOME at every call.
    explicit TVLMRegistry(QString storeFolder = {});

    QString StoreFolder() const { return m_store.rootFolder(); }

    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    // The open key, absolute, without a trailing "\"; empty when none is open.
    const QString &CurrentPath() const { return m_currentPath; }
    bool HasOpenKey() const { return !m_currentPath.isEmpty(); }

    bool KeyExists(const QString &key) const;
    bool DeleteKey(const QString &key);
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    bool ValueExists(const QString &name) const;
    kronivo::SettingsValueType GetDataType(const QString &name) const;
    std::optional<qint32> ReadInteger(const QString &name) const;
    std::optional<QString> ReadString(const QString &name) const;
    std::optional<QByteArray> ReadBinaryData(const QString &name) const;
    // A double, or the 8 bytes of a double stored as binary data.
    std::optional<double> ReadFloat(const QString &name) const;
    QString ReadStringDef(const QString &name, const QString &defaultValue) const;
    bool WriteInteger(const QString &name, qint32 value);
    bool WriteString(const QString &name, const QString &value);
    bool WriteBinaryData(const QString &name, const QByteArray &value);
    bool WriteFloat(const QString &name, double value);
    bool DeleteValue(const QString &name);

    // The root path: absolute, starting and ending with "\".
    const QString &RootPath() const { return m_rootPath; }
    // Opens (creating) key and makes it the root path; false when it cannot be opened.
    bool SetRootPath(const QString &key);
    QString GetFullPath(const QString &subKey) const { return m_rootPath + subKey; }
    bool OpenSubKey(const QString &subKey, bool canCreate) { return OpenKey(GetFullPath(subKey), canCreate); }

    // The store path of a registry path (absolute or relative to the open
    // key); nothing for paths outside the suite's key.
    std::optional<QString> StorePath(const QString &key) const;

private:
    std::optional<kronivo::SettingsValue> read(const QString &name) const;
    template <class T>
    std::optional<T> readAs(const QString &name) const;
    bool write(const QString &name, const kronivo::SettingsValue &value);

    kronivo::SettingsStore m_store;
    QString m_rootPath = QStringLiteral("\\");
    QString m_currentPath;
};

// The calling thread's registry object, rooted at the suite's key.
TVLMRegistry &GetVLMRegistry();
