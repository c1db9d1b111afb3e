#include "framework/config/initconfig.h"

#include "framework/config/connectionstring.h"
#include "framework/config/simpleencrypt.h"
#include "framework/files/vlminifile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kTemp = QStringLiteral("Temp");
const QString kConnString = QStringLiteral("connString");
const QString kConnStringEncrypted = QStringLiteral("connStringEncrypted");
const QString kLocalConnString = QStringLiteral("LocalConnString");

IniFileOptions secretIni()
{
    IniFileOptions options;
    options.secret = true;
    return options;
}

struct IniEntry {
    QString section, key, value;
};

// A connection string as the file stores it, enciphered or not.
QString storedForm(const QString &plain, bool encrypted)
{
    return encrypted && !plain.isEmpty() ? kronivo::encryptConnString(plain) : plain;
}

QString plainForm(const QString &stored, bool encrypted)
{
    if (!encrypted || stored.isEmpty())
        return stored;
    // A prepared string written in the clear before the flag covered [Temp]
    // is no hexadecimal text (it holds "="), and is read as it stands.
    const QString plain = kronivo::decryptConnString(stored);
    return plain.isEmpty() ? stored : plain;
}

// The INI reader strips one pair of surrounding quotes and the blanks
// around a value; a value that would lose either is written quoted.
QString iniValue(const QString &value)
{
    const bool edgeBlank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
    return edgeBlank || quoted ? u'"' + value + u'"' : value;
}

// Writes the entries in one go; false with *error saying why.
bool writeEntries(const QString &fileName, const QList<IniEntry> &entries, QString *error)
{
    // Read afresh: another program may have changed the file meanwhile.
    IniFile ini(fileName, secretIni());
    if (!ini.IsValid()) {
        *error = ini.ErrorString();
        return false;
    }
    for (const IniEntry &entry : entries)
        ini.WriteString(entry.section, entry.key, iniValue(entry.value));
    if (!ini.UpdateFile()) {
        *error = ini.ErrorString();
        return false;
    }
    error->clear();
    return true;
}

} // namespace

namespace kronivo {

QString dataFolder()
{
    const QString home = qEnvironmentVariable("KRONIVO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

} // namespace kronivo

TVLMInitConfig::TVLMInitConfig(const QString &fileName)
    : m_fileName(fileName)
{}

QString TVLMInitConfig::readValue(const QString &section, const QString &key) const
{
    return IniFile(m_fileName, secretIni()).ReadString(section, key, QString());
}

bool TVLMInitConfig::writeValues(const QString &section, const QList<QPair<QString, QString>> &values)
{
    QList<IniEntry> entries;
    for (const auto &[key, value] : values)
        entries.append({section, key, value});
    return writeEntries(m_fileName, entries, &m_lastError);
}

bool TVLMInitConfig::IsConnStringEncrypted() const
{
    return IniFile(m_fileName, secretIni()).ReadInteger(kGeneral, kConnStringEncrypted, 0) != 0;
}

QString TVLMInitConfig::GetConnString() const
{
    IniFile ini(m_fileName, secretIni());
    const QString stored = ini.ReadString(kGeneral, kConnString, QString());
    if (ini.ReadInteger(kGeneral, kConnStringEncrypted, 0) == 0)
        return stored;
    return kronivo::decryptConnString(stored);
}

QString TVLMInitConfig::ReadError() const
{
    return IniFile(m_fileName, secretIni()).ErrorString();
}

QString TVLMInitConfig::GetConnStringToOpen(QString *error) const
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return QString();
    };
    if (!QFileInfo::exists(m_fileName))
        return fail(QStringLiteral("%1 does not exist").arg(m_fileName));
    if (const QString unreadable = ReadError(); !unreadable.isEmpty())
        return fail(unreadable); // "Cannot read <file>: <why>"
    const QString text = GetConnString();
    if (text.isEmpty())
        return fail(QStringLiteral("%1 names no database ([General] connString)").arg(m_fileName));
    const kronivo::ConnectionString connection = kronivo::ConnectionString::parse(text);
    if (!connection.isValid())
        return text; // opening it says what is wrong
    return connection.resolvedAgainst(QFileInfo(m_fileName).absolutePath()).toString();
}

bool TVLMInitConfig::SetConnString(const QString &text)
{
    return WriteRawConnString(storedForm(text, IsConnStringEncrypted()));
}

bool TVLMInitConfig::SetConnStringEncrypted(bool encrypted)
{
    if (encrypted == IsConnStringEncrypted())
        return true;
    const QString plain = GetConnString();
    // The prepared connection strings follow the flag too: a file that
    // enciphers one of its strings and keeps a copy of it in the clear
    // hides nothing.
    QList<IniEntry> entries{{kGeneral, kConnStringEncrypted, QString::number(encrypted ? 1 : 0)},
                            {kGeneral, kConnString, storedForm(plain, encrypted)}};
    const IniFile ini(m_fileName, secretIni());
    for (const QString &key : ini.ReadSection(kTemp))
        entries.append({kTemp, key, storedForm(plainForm(ini.ReadString(kTemp, key, QString()), !encrypted), encrypted)});
    // Flag and strings change in one write, so that no reader ever sees the
    // new flag with the old form of a string.
    return writeEntries(m_fileName, entries, &m_lastError);
}

QString TVLMInitConfig::ReadRawConnString() const
{
    return readValue(kGeneral, kConnString);
}

bool TVLMInitConfig::WriteRawConnString(const QString &text)
{
    return writeValues(kGeneral, {{kConnString, text}});
}

QString TVLMInitConfig::ReadLocalConnString() const
{
    return readValue(kGeneral, kLocalConnString);
}

bool TVLMInitConfig::WriteLocalConnString(const QString &text)
{
    return writeValues(kGeneral, {{kLocalConnString, text}});
}

QString TVLMInitConfig::ReadPreparedConnString(const QString &key) const
{
    const IniFile ini(m_fileName, secretIni());
    return plainForm(ini.ReadString(kTemp, key, QString()), ini.ReadInteger(kGeneral, kConnStringEncrypted, 0) != 0);
}

bool TVLMInitConfig::WritePreparedConnString(const QString &key, const QString &text)
{
    return writeValues(kTemp, {{key, storedForm(text, IsConnStringEncrypted())}});
}

TVLMInitConfig &GetVLMInitConfig()
{
    static TVLMInitConfig config(QDir(kronivo::dataFolder()).filePath(kronivo::kDBIniFileName));
    return config;
}
