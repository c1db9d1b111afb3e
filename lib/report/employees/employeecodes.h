#pragma once
// Employee codes in the criteria: the first employee to offer, and the code
// lists typed or picked into the employee docks.

#include <QtCore/QStringList>
#include <QtCore/QVariant>

class TWHEREItem;

// -- the first employee by code (empty when there is none) ----------------------------

QString GetFirstEmpCode();
QString GetFirstEmpCodeOfPayType(const QVariant &payTypeId);
QString GetFirstEmpCodeOfShift(const QVariant &shiftId);

// -- code lists -------------------------------------------------------------------------

// The text split at commas; parts blank after trimming dropped; the others
// (untrimmed) quoted as SQL texts (an apostrophe doubled) and, with the
// flag, upper-cased; joined with ",".
QString MakeQuotedList(const QString &text, bool upperCase);
// Codes typed or picked as a comma-separated text, each trimmed, blanks
// dropped, upper-cased with the flag: values to bind, never SQL text.
QStringList SplitCodeList(const QString &text, bool upperCase);
// Arms the item to select the employees of the typed code list, compared
// without regard to case (a code is stored as entered; the list is upper-cased).
void SetCodeListItem(TWHEREItem &item, const QString &typedCodes);
