#pragma once
// Columns that keep what is written to them only in a form of their own,
// whoever writes them: VLM_USER.Password keeps password verifiers, never a
// password (framework/login/passwordverifier.h). Every writer of rows of
// such a table (the dataset's batch, RowInserter, the user store) passes
// the values it writes there through storedForm, so that no path, a grid
// cell included, can put a password into the table as typed.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace kronivo {

// Whether `column` of `table` keeps its values in a stored form.
bool hasStoredForm(const QString &table, const QString &column);

// What `column` of `table` keeps for `value` written to it: the value
// itself for every column without a stored form. nullopt when the form
// cannot be made; nothing may be written then.
std::optional<QVariant> storedForm(const QString &table, const QString &column, const QVariant &value);

// Why a value was not written when storedForm answered nullopt.
QString storedFormError(const QString &table, const QString &column);

} // namespace kronivo
