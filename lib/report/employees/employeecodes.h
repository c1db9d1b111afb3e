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

// A code list is typed or picked as text, its codes separated by commas or
// line breaks alike ("E001,E002" or one code a line); every box that takes
// codes reads it with these.

// The text split into its codes; parts blank after trimming dropped; the
// others (untrimmed) quoted as SQL texts (an apostrophe doubled) and, with
// the flag, upper-cased; joined with ",".
QString MakeQuotedList(const QString &text, bool upperCase);
// The codes of the text, each trimmed, blanks dropped, upper-cased with the
// flag: values to bind, never SQL text.
QStringList SplitCodeList(const QString &text, bool upperCase);
// Arms the item to select the employees of the typed code list, compared
// without regard to case (a code is stored as entered; the list is upper-cased).
void SetCodeListItem(TWHEREItem &item, const QString &typedCodes);
