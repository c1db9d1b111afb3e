/*
 * Routes every written value through one column test: only VLM_USER.Password, matched without
 * regard to case, has a stored form, and its values become verifiers while every other column
 * passes through unchanged.
 */
#include "dataset/writes/storedform.h"

#include "framework/login/passwordverifier.h"

namespace kronivo {

namespace {

bool isPasswordColumn(const QString &table, const QString &column)
{
    return table.compare(QLatin1String("VLM_USER"), Qt::CaseInsensitive) == 0
           && column.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool hasStoredForm(const QString &table, const QString &column)
{
    return isPasswordColumn(table, column);
}

std::optional<QVariant> storedForm(const QString &table, const QString &column, const QVariant &value)
{
    // A null value stays null and is never turned into a verifier, so clearing the password column
    // writes null rather than failing.
    if (!isPasswordColumn(table, column) || value.isNull())
        return value;
    const std::optional<QString> stored = passwordAsStored(value.toString());
    if (!stored)
        return std::nullopt;
    return QVariant(*stored);
}

QString storedFormError(const QString &table, const QString &column)
{
    return QStringLiteral("%1.%2: the password could not be made a verifier; nothing was stored").arg(table, column);
}

} // namespace kronivo
