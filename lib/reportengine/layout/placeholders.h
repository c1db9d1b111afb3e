#pragma once
// Texts of layouts and templates with ${Name} references in them.

#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace kronivo::report {

// A name as layouts and templates compare names (of fields, parameters,
// data views): blanks aside, without regard to case.
QString nameKey(const QString &name);
// The names referenced, trimmed, in order.
QStringList placeholderNames(const QString &text);
// The text with every reference replaced; an unclosed "${" stays as written.
QString expandPlaceholders(const QString &text, const std::function<QString(const QString &name)> &value);
// The name, when the text (blanks aside) is one reference and nothing else.
std::optional<QString> lonePlaceholder(const QString &text);

} // namespace kronivo::report
