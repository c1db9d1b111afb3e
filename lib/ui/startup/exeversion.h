#pragma once
// The running program's version, from the build's generated version header.
#include <QtCore/QString>

struct TVLMExeVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    bool PreRelease = false;
    QString Text; // as the build states it, e.g. "1.0.1.146"
};

// Splits "major.minor.release[.build]"; parts that are no number count 0, and
// text with fewer than three or more than four parts gives zeros.
TVLMExeVersion ParseExeVersion(const QString &text, bool preRelease = false);
// The process-wide version of this program.
const TVLMExeVersion &GetExeVersion();

// The splash's build label: "Build " and the text after the first ".".
QString SplashBuildText(const TVLMExeVersion &version);
// The About box's build label: "Build " and the build number.
QString AboutBuildText(const TVLMExeVersion &version);
