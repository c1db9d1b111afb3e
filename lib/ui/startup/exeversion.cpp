/*
 * Turns the build's version string into numbered fields once per process and formats the build
 * labels that the splash and the About box show.
 */
#include "ui/startup/exeversion.h"

#include "kronivo_version.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

TVLMExeVersion ParseExeVersion(const QString &text, bool preRelease)
{
    TVLMExeVersion version;
    version.Text = text;
    version.PreRelease = preRelease;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3 || parts.size() > 4)
        return version;
    int *fields[] = {&version.Major, &version.Minor, &version.Release, &version.Build};
    for (int i = 0; i < parts.size(); ++i)
        *fields[i] = parts[i].trimmed().toInt(); // 0 when not a number
    return version;
}

const TVLMExeVersion &GetExeVersion()
{
    // A function-local static, so the string is parsed on the first call only and every later call
    // returns the same object.
    static const TVLMExeVersion version = ParseExeVersion(QStringLiteral(KRONIVO_FILE_VERSION_STRING));
    return version;
}

QString SplashBuildText(const TVLMExeVersion &version)
{
    const int dot = version.Text.indexOf(QLatin1Char('.'));
    QString text = dot < 0 ? QCoreApplication::translate("TfrmEmpEnrollSplash", "Unknown build")
                           : QStringLiteral("Build ") + version.Text.mid(dot + 1);
    if (version.PreRelease)
        text += QStringLiteral("Pre-Release");
    return text;
}

QString AboutBuildText(const TVLMExeVersion &version)
{
    QString text = QStringLiteral("Build ") + QString::number(version.Build);
    if (version.PreRelease)
        text += QStringLiteral("-PR");
    return text;
}
