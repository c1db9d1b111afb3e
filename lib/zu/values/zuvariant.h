#pragma once
// Questions about QVariant values that the database layer and the report
// formatters both ask.

#include <QtCore/QVariant>

namespace zu {

// Whether the value holds a number of a built-in arithmetic type (integers of
// every width, characters, float, double). A bool is not a number here:
// reports write it as "1"/"0" and the database reads it by column type.
bool isNumberVariant(const QVariant &value);

} // namespace zu
