/*
 * Finds ${Name} references in text. expandPlaceholders does the scan, and placeholderNames reuses
 * it with a callback that records each name and returns an empty string.
 */
#include "reportengine/layout/placeholders.h"

namespace kronivo::report {

QString nameKey(const QString &name)
{
    return name.trimmed().toLower();
}

namespace {
const QLatin1String kOpen("${");
}

QStringList placeholderNames(const QString &text)
{
    QStringList names;
    expandPlaceholders(text, [&](const QString &name) {
        names.append(name);
        return QString();
    });
    return names;
}

QString expandPlaceholders(const QString &text, const std::function<QString(const QString &)> &value)
{
    // Text without "${" is returned as it is.
    if (!text.contains(kOpen))
        return text;
    QString out;
    qsizetype from = 0;
    while (true) {
        // For "a ${ X } b", start is 2 and end is 7, so the name is " X " trimmed to "X", and the
        // scan resumes at 8. When no "}" follows, the rest, including "${", is appended unchanged.
        const qsizetype start = text.indexOf(kOpen, from);
        const qsizetype end = start < 0 ? -1 : text.indexOf(u'}', start + 2);
        if (end < 0)
            return out + text.mid(from);
        out += text.mid(from, start - from) + value(text.mid(start + 2, end - start - 2).trimmed());
        from = end + 1;
    }
}

std::optional<QString> lonePlaceholder(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Refuses a second "${" or any "}" before the end, so "${a}${b}" and "${a}b}" both give
    // nullopt; "${A}" gives "A".
    if (!trimmed.startsWith(kOpen) || !trimmed.endsWith(u'}') || trimmed.indexOf(kOpen, 2) >= 0
        || trimmed.indexOf(u'}') != trimmed.size() - 1)
        return std::nullopt;
    return trimmed.mid(2, trimmed.size() - 3).trimmed();
}

} // namespace kronivo::report
