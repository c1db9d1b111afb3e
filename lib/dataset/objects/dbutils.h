#pragma once
// Null-safe field routines: every loader and saver of the suite reads and
// writes single fields through these. Getters answer the caller's default
// for a missing field (nullptr) or NULL; setters answer false instead of
// raising when the field is missing, read-only, of a kind they do not
// handle, or cannot hold the value.

#include "dataset/rows/field.h"

#include <QtCore/QStringList>

class TDataSet;

// 0 text, 1 integer, 2 boolean, 3 float, 4 date/time, 5 variant, 6 blob, 7 other.
int GetFieldKind(const TField *field);

int GetFieldAsInteger(const TField *field, int defaultValue = 0);          // raises on a conversion error
TDateTime GetFieldAsDateTime(const TField *field, TDateTime defaultValue); // raises on a conversion error
double GetFieldAsFloat(const TField *field, double defaultValue = 0.0);
QString GetFieldAsString(const TField *field, const QString &defaultValue = QString());
QString GetFieldAsTrimmedString(const TField *field, const QString &defaultValue = QString());
// Text: true unless exactly "F"; integer: not 0; other kinds: the default.
bool GetFieldAsBoolean(const TField *field, bool defaultValue = false);

bool SetFieldAsInteger(TField *field, int value);
// Into text: the sortable "yyyyMMddhhmmss"; into an integer: whole days.
bool SetFieldAsDateTime(TField *field, TDateTime value);
bool SetFieldAsBoolean(TField *field, bool value);
// Converts the text for integer, float, date/time and boolean fields and
// answers false when it does not read as such (nothing is written then).
bool SetFieldAsString(TField *field, const QString &text);

QByteArray GetFieldAsBytes(const TField *field);
// An empty array clears the field.
bool SetFieldAsBytes(const QByteArray &bytes, TField *field);

// The named column of every row, first to last, as values ready to bind
// (dates as QDateTime), e.g. for an IN condition; the dataset is left at
// its end. A missing column raises the dataset's error.
QVariantList GetFieldValuesList(TDataSet &dataSet, const QString &fieldName);

QString JoinStrings(const QStringList &list, const QString &separator, bool includeEmpty);

// Pairs the names by position; pairs missing on either side are skipped.
void CopyFieldValues(const TDataSet &source, const QStringList &sourceNames, TDataSet &target, const QStringList &targetNames);
