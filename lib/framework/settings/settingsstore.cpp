#include "framework/settings/settingsstore.h"

#include "zu/files/zuatomicfile.h"
#include "zu/files/zuownerfiles.h"
#include "zu/files/zureadfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kronivo {

namespace {

const QString kKeyFile = QStringLiteral(".key.json");
const QString kLockFile = QStringLiteral(".lock");
// A key holds a few values; a key file far longer is no key file.
constexpr qint64 kMaxKeyFileBytes = 1024 * 1024;

QMutex &storeMutex()
{
    static QMutex mutex;
    return mutex;
}

// The key files this process could not read, each said once.
QStringList &unreadableKeyFiles()
{
    static QStringList said;
    return said;
}

// Why the last write of this process failed; callers hold the store's mutex.
QString &lastWriteFailure()
{
    static QString why;
    return why;
}

bool writeFailed(const QString &why)
{
    lastWriteFailure() = why;
    return false;
}

// Callers hold the store's mutex.
void noteUnreadable(const QString &why)
{
    if (unreadableKeyFiles().contains(why))
        return;
    unreadableKeyFiles() << why;
    qWarning("%s; its settings are not used and not saved over", qPrintable(why));
}

QStringList splitPath(const QString &path)
{
    QStringList names;
    for (const QString &name : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

// The folder of a key: its name in lower case, with only what a file name
// cannot hold (or should not: "/", control characters, a leading "." that
// would hide it or make "." and "..") and the escape "%" itself written as
// %XX of its UTF-8 bytes. Thai names stay as they are, so a long one still
// fits the 255 bytes of a file name.
QString folderName(const QString &keyName)
{
    const QString lower = keyName.toLower();
    QString folder;
    folder.reserve(lower.size());
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        const bool escaped = c == u'%' || c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7f || (i == 0 && c == u'.');
        folder += escaped ? u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper() : QString(c);
    }
    return folder;
}

// How keys were named before: every character but ASCII letters, digits,
// "-", "_" and "~" percent-encoded. Folders named so are still found.
QString legacyFolderName(const QString &keyName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(keyName.toLower(), "~", "."));
}

// The folder of the key `name` below `parent`: the one of today's naming,
// unless only a folder of the earlier naming exists.
QString childFolder(const QString &parent, const QString &name)
{
    const QString current = parent + QLatin1Char('/') + folderName(name);
    const QString legacy = parent + QLatin1Char('/') + legacyFolderName(name);
    if (legacy != current && !QFileInfo(current).isDir() && QFileInfo(legacy).isDir())
        return legacy;
    return current;
}

struct NamedValue {
    QString name;
    SettingsValue data;
};

struct KeyData {
    QString name;
    std::vector<NamedValue> values;
    // Why the key's file could not be read; such a key reads as empty and
    // is never written, so that its values are not replaced by defaults.
    QString refusal;

    NamedValue *find(const QString &valueName)
    {
        for (NamedValue &v : values) {
            if (v.name.compare(valueName, Qt::CaseInsensitive) == 0)
                return &v;
        }
        return nullptr;
    }
};

std::optional<SettingsValue> valueFromJson(const QJsonObject &o)
{
    const QString type = o.value(QLatin1String("type")).toString();
    const QJsonValue data = o.value(QLatin1String("data"));
    if (type == QLatin1String("dword") && data.isDouble())
        return SettingsValue(qint32(data.toInteger()));
    if (type == QLatin1String("string") && data.isString())
        return SettingsValue(data.toString());
    if (type == QLatin1String("binary") && data.isString())
        return SettingsValue(QByteArray::fromHex(data.toString().toLatin1()));
    if (type == QLatin1String("double") && data.isString()) {
        bool ok = false;
        const double d = data.toString().toDouble(&ok);
        if (ok)
            return SettingsValue(d);
    }
    return std::nullopt;
}

QJsonObject valueToJson(const NamedValue &v)
{
    QJsonObject o{{QLatin1String("name"), v.name}};
    std::visit(
        [&o](const auto &d) {
            using D = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<D, qint32>) {
                o.insert(QLatin1String("type"), QLatin1String("dword"));
                o.insert(QLatin1String("data"), d);
            } else if constexpr (std::is_same_v<D, QString>) {
                o.insert(QLatin1String("type"), QLatin1String("string"));
                o.insert(QLatin1String("data"), d);
            } else if constexpr (std::is_same_v<D, QByteArray>) {
                o.insert(QLatin1String("type"), QLatin1String("binary"));
                o.insert(QLatin1String("data"), QString::fromLatin1(d.toHex()));
            } else {
                o.insert(QLatin1String("type"), QLatin1String("double"));
                o.insert(QLatin1String("data"), QString::number(d, 'g', 17));
            }
        },
        v.data);
    return o;
}

// No fsync: a settings save writes many small files, and waiting for the
// disk each time made saving a tree take seconds.
bool replaceFile(const QString &target, const QByteArray &bytes)
{
    QString why;
    return writeFileAtomically(target, bytes, {.ownerOnly = true, .sync = false}, &why)
           || writeFailed(why.isEmpty() ? QStringLiteral("Cannot write %1").arg(target) : why);
}

// Makes a folder of the store; false, with why kept, when it cannot be made.
bool makeStoreFolder(const QString &folder)
{
    QString why;
    return makeOwnerOnlyFolders(folder, &why)
           || writeFailed(why.isEmpty() ? QStringLiteral("Cannot create %1").arg(folder) : why);
}

// The store's lock file, locked for writing; -1 when it cannot be had. The
// system drops the lock when a writer dies, so a crash never leaves the
// store locked.
int lockStore(const QString &root)
{
    const QString path = root + QLatin1Char('/') + kLockFile;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0)
        return fd;
    writeFailed(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// A free name beside a damaged key file to keep it under.
QString asideName(const QString &keyFile)
{
    QString name = keyFile + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = keyFile + QStringLiteral(".damaged-%1").arg(n);
    return name;
}

// Locates keys and reads and writes their files; callers hold the mutex.
class Tree {
public:
    explicit Tree(QString root)
        : m_root(std::move(root))
    {}
    // Whether the caller holds the store's lock (a writer).
    void setLocked(bool locked) { m_locked = locked; }

    QString folderOf(const QString &path) const
    {
        QString folder = m_root;
        for (const QString &name : splitPath(path))
            folder = childFolder(folder, name);
        return folder;
    }

    bool exists(const QString &path) const { return QFileInfo(folderOf(path)).isDir(); }

    KeyData read(const QString &path) const
    {
        KeyData key;
        const QStringList names = splitPath(path);
        key.name = names.isEmpty() ? QString() : names.constLast();
        const FileReadResult file = readRegularFile(folderOf(path) + QLatin1Char('/') + kKeyFile, kMaxKeyFileBytes);
        if (file.missing())
            return key;
        if (!file.ok()) {
            key.refusal = file.error;
            noteUnreadable(file.error);
            return key;
        }
        QJsonParseError parsed{};
        const QJsonDocument document = QJsonDocument::fromJson(file.bytes, &parsed);
        if (parsed.error != QJsonParseError::NoError || !document.isObject()) {
            // The user's settings may still be read out of it by hand: it is
            // kept under another name, and the key starts anew.
            const QString keyFile = folderOf(path) + QLatin1Char('/') + kKeyFile;
            const QString why = QStringLiteral("Cannot read %1: %2")
                                    .arg(keyFile, parsed.error != QJsonParseError::NoError ? parsed.errorString()
                                                                                           : QStringLiteral("not a key"));
            const QString aside = setAside(keyFile, file.bytes);
            if (aside.isEmpty())
                key.refusal = why;
            noteUnreadable(aside.isEmpty() ? why : why + QStringLiteral("; kept as ") + aside);
            return key;
        }
        const QJsonObject root = document.object();
        if (const QString spelled = root.value(QLatin1String("name")).toString(); !spelled.isEmpty())
            key.name = spelled;
        for (const QJsonValue &entry : root.value(QLatin1String("values")).toArray()) {
            const QJsonObject o = entry.toObject();
            if (auto data = valueFromJson(o))
                key.values.push_back({o.value(QLatin1String("name")).toString(), *data});
        }
        return key;
    }

    bool write(const QString &path, const KeyData &key) const
    {
        QJsonArray values;
        for (const NamedValue &v : key.values)
            values.append(valueToJson(v));
        const QJsonObject root{{QLatin1String("name"), key.name}, {QLatin1String("values"), values}};
        return replaceFile(folderOf(path) + QLatin1Char('/') + kKeyFile, QJsonDocument(root).toJson(QJsonDocument::Indented));
    }

    // Creates the missing keys along path, each with its spelled name.
    bool create(const QString &path) const
    {
        if (!makeStoreFolder(m_root))
            return false;
        QString sub;
        for (const QString &name : splitPath(path)) {
            sub = sub.isEmpty() ? name : sub + QLatin1Char('\\') + name;
            if (exists(sub))
                continue;
            if (!makeStoreFolder(folderOf(sub)))
                return false;
            if (!write(sub, KeyData{name, {}, {}}))
                return false;
        }
        return true;
    }

    const QString &root() const { return m_root; }

private:
    // Moves a damaged key file out of the way, under the store's lock, when
    // it is still the one read (a writer may have replaced it meanwhile);
    // its new name, empty when it could not be moved.
    QString setAside(const QString &keyFile, const QByteArray &read) const
    {
        const int fd = m_locked ? -1 : lockStore(m_root);
        if (!m_locked && fd < 0)
            return {};
        QString aside;
        if (const FileReadResult again = readRegularFile(keyFile, kMaxKeyFileBytes); again.ok() && again.bytes == read) {
            aside = asideName(keyFile);
            if (::rename(QFile::encodeName(keyFile).constData(), QFile::encodeName(aside).constData()) != 0)
                aside.clear();
        }
        if (fd >= 0)
            ::close(fd);
        return aside;
    }

    QString m_root;
    bool m_locked = false;
};

// Holds the process-wide mutex, and for writers the store's lock file too.
class Access {
public:
    Access(const QString &root, bool writing)
        : m_lock(&storeMutex())
        , m_tree(root)
    {
        if (!writing)
            return;
        m_writing = true;
        if (!makeStoreFolder(root))
            return;
        // An advisory lock of the whole store.
        m_fd = lockStore(root);
        m_tree.setLocked(m_fd >= 0);
    }
    ~Access()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    Access(const Access &) = delete;
    Access &operator=(const Access &) = delete;
    bool ok() const { return !m_writing || m_fd >= 0; }
    Tree &tree() { return m_tree; }

private:
    QMutexLocker<QMutex> m_lock;
    Tree m_tree;
    bool m_writing = false;
    int m_fd = -1;
};

} // namespace

SettingsValueType settingsValueType(const SettingsValue &value)
{
    switch (value.index()) {
    case 0: return SettingsValueType::Integer;
    case 1: return SettingsValueType::String;
    case 2: return SettingsValueType::Binary;
    case 3: return SettingsValueType::Double;
    }
    return SettingsValueType::None;
}

SettingsStore::SettingsStore(QString rootFolder)
    : m_rootFolder(std::move(rootFolder))
{}

QString SettingsStore::defaultRootFolder()
{
    const QString overridden = qEnvironmentVariable("KRONIVO_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QLatin1String("/.config");
    return config + QLatin1String("/Velmora/Kronivo");
}

QString SettingsStore::rootFolder() const
{
    return m_rootFolder.isEmpty() ? defaultRootFolder() : m_rootFolder;
}

bool SettingsStore::keyExists(const QString &path) const
{
    Access access(rootFolder(), false);
    return access.tree().exists(path);
}

bool SettingsStore::createKey(const QString &path)
{
    Access access(rootFolder(), true);
    return access.ok() && access.tree().create(path);
}

bool SettingsStore::deleteKey(const QString &path)
{
    if (splitPath(path).isEmpty())
        return false; // the suite's key itself stays
    Access access(rootFolder(), true);
    if (!access.ok() || !access.tree().exists(path))
        return false;
    // Out of sight first, so that no reader finds a half-deleted tree.
    const QString folder = access.tree().folderOf(path);
    const QString doomed = QFileInfo(folder).path() + QLatin1String("/.deleted-")
                           + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().rename(folder, doomed))
        return false;
    QDir(doomed).removeRecursively();
    return true;
}

QStringList SettingsStore::subKeys(const QString &path) const
{
    Access access(rootFolder(), false);
    QDir folder(access.tree().folderOf(path));
    QStringList names;
    for (const QString &entry : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.startsWith(QLatin1Char('.')))
            continue;
        const QString sub = path.isEmpty() ? QString() : path + QLatin1Char('\\');
        QString decoded = QUrl::fromPercentEncoding(entry.toUtf8());
        names << access.tree().read(sub + decoded).name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList SettingsStore::valueNames(const QString &path) const
{
    Access access(rootFolder(), false);
    QStringList names;
    for (const NamedValue &v : access.tree().read(path).values)
        names << v.name;
    return names;
}

std::optional<SettingsValue> SettingsStore::value(const QString &path, const QString &name) const
{
    Access access(rootFolder(), false);
    KeyData key = access.tree().read(path);
    if (const NamedValue *v = key.find(name))
        return v->data;
    return std::nullopt;
}

bool SettingsStore::setValue(const QString &path, const QString &name, const SettingsValue &value)
{
    Access access(rootFolder(), true);
    if (!access.ok() || !access.tree().create(path))
        return false;
    KeyData key = access.tree().read(path);
    if (!key.refusal.isEmpty())
        return writeFailed(key.refusal);
    if (NamedValue *v = key.find(name))
        v->data = value;
    else
        key.values.push_back({name, value});
    return access.tree().write(path, key);
}

bool SettingsStore::deleteValue(const QString &path, const QString &name)
{
    Access access(rootFolder(), true);
    if (!access.ok())
        return false;
    KeyData key = access.tree().read(path);
    if (!key.refusal.isEmpty())
        return writeFailed(key.refusal);
    const auto removed = std::erase_if(key.values,
                                       [&name](const NamedValue &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    return removed > 0 && access.tree().write(path, key);
}

QString SettingsStore::lastWriteError()
{
    QMutexLocker lock(&storeMutex());
    return lastWriteFailure();
}

QStringList SettingsStore::unreadableKeyFiles()
{
    QMutexLocker lock(&storeMutex());
    return kronivo::unreadableKeyFiles();
}

} // namespace kronivo
