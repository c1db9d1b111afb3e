#pragma once
// The flag letters a time card keeps for each In and Out (L, E, O, F, V)
// as the codes and counts the report columns show.

#include <QtCore/QStringList>

class TDataSet;

// 1 L, 2 E, 3 O, 4 F, 5 V (any case); the last such letter decides; 0 for none.
int FlagLetterCode(const QString &flags);
void ConvertFlagLetters(const QStringList &sourceFields, const QStringList &targetFields, TDataSet *dataSet);
// How many of the named fields contain the text.
int FindTextInFields(const QStringList &fieldNames, const QString &text, TDataSet *dataSet);
