#pragma once
// The font family windows and reports write Thai with: the first of a few
// Thai-capable families that is installed.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kronivo {

// The first of the preferred Thai-capable families among the installed ones
// (compared without regard to case), or empty when none is installed.
QString PreferredThaiFontFamily(const QStringList &installedFamilies);

} // namespace kronivo
