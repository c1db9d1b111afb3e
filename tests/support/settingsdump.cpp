/*
 * Turns a settings key and everything below it into tab-separated lines and back, and reads or
 * rewrites reference files of the source tree. dumpKey walks the store depth first, with each
 * key's values before its sub-keys, carrying the store path and the relative path side by side.
 * WriteSettingsDump creates each line's key before setting its value.
 */
#include "support/settingsdump.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

namespace kronivo::test {

namespace {

QString joinKey(const QString &key, const QString &sub)
{
    // The dumped key itself gets an empty relative path, so its values have an empty first field:
    // joinKey("", "Window") is "Window", and joinKey("Window", "Size") is "Window\Size".
    return key.isEmpty() ? sub : key + QLatin1Char('\\') + sub;
}

QString valueText(const SettingsValue &value)
{
    switch (settingsValueType(value)) {
    case SettingsValueType::Integer: return QStringLiteral("dword\t%1").arg(std::get<qint32>(value));
    case SettingsValueType::String: return QStringLiteral("string\t") + std::get<QString>(value);
    case SettingsValueType::Binary: return QStringLiteral("binary\t") + QString::fromLatin1(std::get<QByteArray>(value).toHex());
    // Seventeen significant digits make the text read back as the same double.
    case SettingsValueType::Double: return QStringLiteral("double\t") + QString::number(std::get<double>(value), 'g', 17);
    case SettingsValueType::None: break;
    }
    // parsedValue gives no value for "none", so WriteSettingsDump stops at such a line.
    return QStringLiteral("none\t");
}

void dumpKey(const SettingsStore &store, const QString &path, const QString &relative, QStringList &lines)
{
    for (const QString &name : store.valueNames(path)) {
        const auto value = store.value(path, name);
        lines << relative + QLatin1Char('\t') + name + QLatin1Char('\t') + (value ? valueText(*value) : QStringLiteral("none\t"));
    }
    for (const QString &sub : store.subKeys(path))
        dumpKey(store, joinKey(path, sub), joinKey(relative, sub), lines);
}

std::optional<SettingsValue> parsedValue(const QString &type, const QString &data)
{
    bool ok = true;
    std::optional<SettingsValue> value;
    if (type == QLatin1String("dword"))
        value = SettingsValue(data.toInt(&ok));
    else if (type == QLatin1String("string"))
        value = SettingsValue(data);
    else if (type == QLatin1String("binary"))
        value = SettingsValue(QByteArray::fromHex(data.toLatin1()));
    else if (type == QLatin1String("double"))
        value = SettingsValue(data.toDouble(&ok));
    // An unknown type leaves the value empty, and a dword or double that does not parse (e.g. "x")
    // returns nullopt too.
    return ok ? value : std::nullopt;
}

} // namespace

QString DumpSettings(const SettingsStore &store, const QString &key)
{
    QStringList lines;
    dumpKey(store, key, QString(), lines);
    // The text always ends with a newline, so dumping nothing gives a single "\n".
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool WriteSettingsDump(SettingsStore &store, const QString &key, const QString &dump)
{
    for (const QString &line : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A name or string holding a tab splits into more fields and counts as malformed.
        if (fields.size() != 4)
            return false;
        const auto value = parsedValue(fields.at(2), fields.at(3));
        const QString path = fields.at(0).isEmpty() ? key : joinKey(key, fields.at(0));
        if (!value || !store.createKey(path) || !store.setValue(path, fields.at(1), *value))
            return false;
    }
    return true;
}

QString SourceText(const QString &path)
{
    QFile file(qEnvironmentVariable("KRONIVO_SOURCE_DIR") + QLatin1Char('/') + path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString GoldenDump(const QString &path, const QString &actual)
{
    if (qEnvironmentVariableIsSet("KRONIVO_UPDATE_GOLDEN")) {
        QFile file(qEnvironmentVariable("KRONIVO_SOURCE_DIR") + QLatin1Char('/') + path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(actual.toUtf8());
    }
    // The file is always read back, so a failed write shows as a mismatch rather than passing
    // silently.
    return SourceText(path);
}

} // namespace kronivo::test
