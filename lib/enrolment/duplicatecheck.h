#pragma once
// Before a newly enrolled finger is stored: is it already enrolled, for
// another active employee, or as another finger of the same employee? And
// does a key code already belong to someone else?
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <optional>

class TDataSet;
class TVLMBioSample;
class TVLMBioSampleList;
class TVLMVeriFinger;

namespace kronivo {

inline constexpr int kDuplicateSearchWindow = 255;

// The text standing for the employee's own code when the duplicate is
// another of their own fingers.
QString SamePersonText();

// Every active finger of every active employee, ascending G order.
int LoadActiveFingerprints(const QSqlDatabase &db, TVLMBioSampleList &list);

// Looks for the best match at or above threshold among the other employees'
// fingers, then among the employee's own other fingers (ownRows: the
// employee's fingerprint rows as the window holds them, unsaved changes
// included). On a match `found` receives the sample and its MatchScore
// (EmpCode SamePersonText() for the employee's own finger). Raises nothing;
// false when there is no match.
bool CheckDuplicate(TVLMVeriFinger &kit, const QSqlDatabase &db, const TVLMBioSample &newSample, TDataSet *ownRows, int threshold,
                    TVLMBioSample &found);
// The same over lists already loaded (others: every enrolled finger).
bool CheckDuplicateIn(TVLMVeriFinger &kit, TVLMBioSampleList &others, TVLMBioSampleList &own, const TVLMBioSample &newSample,
                      int threshold, TVLMBioSample &found);

// The code of the employee, other than empID, whose finger already carries
// this key code (compared without regard to case); nullopt when none does
// or the code is blank.
std::optional<QString> KeyCodeOwner(const QSqlDatabase &db, const QString &keyCode, int empID);

} // namespace kronivo
