#pragma once
// Fingerprints of the demonstration company: enrolled from one of the shared
// image sets (ten fingers of eight impressions, "<finger>_<impression>.png",
// fingers 101-110, read in place, never copied), or drawn by the synthetic
// fingerprint generator (further below).
//
// From a shared set, the n-th active employee in employee-code order
// (n = 0..9) gets the right index finger (FingerIndex 7) enrolled from
// impressions 1-3 of finger 101+n, generalized as the enrolment program does;
// impressions 4-8 of the same finger are the probes that tests and
// demonstrations touch the terminal with.

#include "dataset/connection/database.h"

#include <QtCore/QString>

#include <vector>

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

// Fingers drawn by the synthetic fingerprint generator, so that the
// demonstration needs nothing beside a clone. The first few active employees
// in employee-code order get the right index finger enrolled from three
// impressions, with the key code the enrolment desk makes for it; the
// employee after them has a finger left to enrol at the desk. Their touch
// images are written as PNG files (500 dpi) into a folder, with a list that
// names the employee of each. A finger is only taken when every touch of it
// is recognised as its owner at the terminal's default threshold.
inline constexpr int kGeneratedEnrolledEmployees = 5;
inline constexpr int kGeneratedTouches = 3;           // per finger, to lay on the terminal's reader
inline constexpr int kGeneratedEnrolmentCaptures = 4; // the desk's three captures and its verification
inline const QString kTouchListName = QStringLiteral("touches.txt");

// One image of the touch folder: its file name, whose finger it is and what
// it is for (enrolled at the desk or touched at the terminal).
struct DemoTouch {
    QString file;
    int employeeId = 0;
    QString empCode;
    bool enrolled = false;     // the finger is in the database
    bool forEnrolment = false; // one of the captures that enrol it at the desk
    int number = 0;            // of the touch, or of the capture
};

// Enrols the generated fingers (one transaction with the caller's work) and
// writes their touch images and kTouchListName into touchFolder (made when
// missing). False with *error set when the database refuses or a file cannot
// be written; the images written so far are removed again.
bool addGeneratedDemoFingerprints(Database &db, const QString &touchFolder, QString *error,
                                  std::vector<DemoTouch> *touches = nullptr);

} // namespace kronivo::dbprep
