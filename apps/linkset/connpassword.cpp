#include "connpassword.h"

#include "framework/connectionstring.h"

namespace kronivo::linkset {

QString PasswordKey(const QString &connString)
{
    const ConnectionString parsed = ConnectionString::parse(connString);
    return parsed.value(ConnectionString::kProvider).contains(QLatin1String("Microsoft.Jet"))
               ? QStringLiteral("Jet OLEDB:Database Password")
               : ConnectionString::kPassword;
}

QString ReplacePassword(const QString &connString, const QString &newValue, QString *oldValue, bool addWhenMissing)
{
    if (oldValue)
        oldValue->clear();
    ConnectionString parsed = ConnectionString::parse(connString);
    if (!parsed.isValid())
        return connString;
    const QString key = PasswordKey(connString);
    if (!parsed.contains(key)) {
        if (!addWhenMissing || newValue.isEmpty())
            return connString;
    } else if (oldValue) {
        *oldValue = parsed.value(key);
    }
    if (newValue.isEmpty())
        parsed.remove(key);
    else if (!parsed.contains(key) || parsed.value(key) != newValue)
        parsed.setValue(key, newValue);
    return parsed.toString();
}

} // namespace kronivo::linkset
