/*
 * Returns the first family of a fixed preference list that appears among the installed ones,
 * spelled as in the list rather than as installed.
 */
#include "zu/values/zuthaifonts.h"

namespace kronivo {

namespace {
// In order of preference.
constexpr const char *kThaiFontFamilies[] = {"Loma", "Noto Sans Thai", "Garuda", "Waree"};
} // namespace

QString PreferredThaiFontFamily(const QStringList &installedFamilies)
{
    for (const char *family : kThaiFontFamilies) {
        if (installedFamilies.contains(QString::fromLatin1(family), Qt::CaseInsensitive))
            return QString::fromLatin1(family);
    }
    return {};
}

} // namespace kronivo
