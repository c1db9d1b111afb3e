#pragma once
// The per-user settings store that stands in for the Windows registry below
// HKEY_CURRENT_USER\SOFTWARE\Velmora\Kronivo.
//
// On disk: one folder tree under $KRONIVO_REGISTRY, else
// $XDG_CONFIG_HOME/Velmora/Kronivo (default ~/.config/Velmora/Kronivo).
// The root folder is the suite's key; every sub-key is a sub-folder; the
// values of a key lie in the file ".key.json" of its folder:
//
//   { "name": "Lang",
//     "values": [ { "name": "PrimaryLangID", "type": "dword",  "data": 30 },
//                 { "name": "CompanyName",   "type": "string", "data": "…" },
//                 { "name": "Stamp",         "type": "binary", "data": "0a0b…" },
//                 { "name": "Factor",        "type": "double", "data": "0.7783" } ] }
//
// "name" keeps the spelling of the key; folder names are the key names in
// lower case with only '%', '/', control characters and a leading '.'
// percent-encoded (so no name can climb out of the tree or hide, and a Thai
// name of up to 85 characters fits a file name), which makes key names
// case-insensitive. Folders named by the earlier rule (everything but ASCII
// letters, digits, '-', '_' and '~' encoded) are still found. Value names
// are compared without
// regard to case inside the file. Values keep their order of creation;
// sub-keys are listed in case-insensitive name order. Doubles are stored as
// text with every digit needed to read back the same value, binaries as
// hexadecimal text. Folders are created 0700, files 0600: settings may hold
// secrets.
//
// Nothing is cached: every read goes to the file, so two processes see each
// other's writes. Each write re-reads the key file, changes it and replaces
// it atomically (write then rename) while holding an exclusive lock of the
// file ".lock" in the root (flock), so writers in several processes never
// lose each other's values; within a process a mutex serialises all access. A key
// file that cannot be parsed is kept as ".key.json.damaged" (or
// ".damaged-2", …) beside it, said once and listed by unreadableKeyFiles(),
// and its key starts anew, empty; when it cannot be moved, its key reads as
// empty and is never written. Only a regular key file
// of at most 1 MiB is read: one that is not (a FIFO, a device, a folder, a
// file far too long) is refused at once, said once on standard error and
// listed by unreadableKeyFiles(); its key reads as empty and writing a value
// into it fails, so that the user's settings in it are never replaced by
// defaults.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <variant>

namespace kronivo {

enum class SettingsValueType { None, Integer, String, Binary, Double };
using SettingsValue = std::variant<qint32, QString, QByteArray, double>;

SettingsValueType settingsValueType(const SettingsValue &value);

class SettingsStore {
public:
    // An empty folder follows the environment at every call.
    explicit SettingsStore(QString rootFolder = {});
    static QString defaultRootFolder();
    QString rootFolder() const;

    // Paths are key names joined by "\" below the suite's key; "" is that key.
    bool keyExists(const QString &path) const;
    bool createKey(const QString &path);
    bool deleteKey(const QString &path); // with all its sub-keys; false when missing
    QStringList subKeys(const QString &path) const;
    QStringList valueNames(const QString &path) const;

    std::optional<SettingsValue> value(const QString &path, const QString &name) const;
    bool setValue(const QString &path, const QString &name, const SettingsValue &value);
    bool deleteValue(const QString &path, const QString &name);

    // "Cannot read <file>: <why>" of each key file the process could not
    // read (see above), in the order they were found.
    static QStringList unreadableKeyFiles();
    // Why the last write of this process failed ("Cannot write <file>:
    // <why>"), for the message of a save that failed.
    static QString lastWriteError();

private:
    QString m_rootFolder;
};

} // namespace kronivo
