#pragma once
// Fingerprints of the demonstration company, enrolled from one of the shared
// image sets (ten fingers of eight impressions, "<finger>_<impression>.png",
// fingers 101-110). The images are read in place, never copied.
//
// The n-th active employee in employee-code order (n = 0..9) gets the right
// index finger (FingerIndex 7) enrolled from impressions 1-3 of finger 101+n,
// generalized as the enrolment program does; impressions 4-8 of the same
// finger are the probes that tests and demonstrations touch the terminal with.

#include "dataset/database.h"

#include <QtCore/QString>

namespace kronivo::dbprep {

inline constexpr int kDemoFingerprintEmployees = 10;
inline constexpr int kDemoFingerIndex = 7;         // right index finger
inline constexpr int kDemoEnrolledImpressions = 3; // impressions 1..3; 4..8 are probes
inline constexpr int kDemoImpressions = 8;
inline constexpr int kDemoDefaultDpi = 500; // for images that carry no resolution

// <folder>/<101+employee>_<impression>.png
QString demoFingerprintImage(const QString &folder, int employee, int impression);

// True when the folder holds every image the enrolment needs; else *missing
// names the first image that is not there.
bool hasDemoFingerprintImages(const QString &folder, QString *missing);

// Enrols the ten employees in one transaction; false with *error set (and
// nothing written) when an image is missing, a finger fails to enrol or the
// database refuses.
bool addDemoFingerprints(Database &db, const QString &folder, QString *error);
// The same into the database the connection names.
bool addDemoFingerprints(const ConnectionString &target, const QString &folder, QString *error);

} // namespace kronivo::dbprep
