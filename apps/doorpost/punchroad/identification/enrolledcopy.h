#pragma once
// The terminal's copy of the enrolled fingers (HR_EMPFINGERPRINTCOPY in the
// local cache database): written after a reload that found them changed,
// read when the terminal starts, so that one started while the main
// database is away identifies everyone as one that was running would.

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TVLMBioSampleList;

namespace kronivo {

class Database;

class EnrolledCopy {
public:
    // A digest of what the copy holds of the samples: equal digests, equal copies.
    static QByteArray Digest(const TVLMBioSampleList &samples);
    // Replaces the copy by the samples (TVLMEmpBioSample) in one transaction.
    static bool Save(Database &local, const TVLMBioSampleList &samples, QString *error = nullptr);
    // The copy into samples (an empty list of TVLMEmpBioSample), in G order.
    static bool Load(Database &local, TVLMBioSampleList &samples, QString *error = nullptr);
};

} // namespace kronivo
