#pragma once
// String routines of the base library.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zu {

// Hexadecimal text to bytes: an odd length gets a "0" in front; any
// character that is not a hexadecimal digit (either case) makes the whole
// result empty.
QByteArray HexToStr(QStringView hex);

// The part of text before the first separator, removed from text together
// with the separator; without a separator the whole text, leaving it empty.
QString SplitFirst(QString &text, QChar separator);

// The parts of text between separators: an empty text gives none, a
// trailing separator adds no empty part (inner empty parts are kept).
QStringList StrToStrings(const QString &text, QChar separator);

// Each string followed by the separator (empty strings skipped unless
// includeEmpty), without the final separator.
QString JoinStrings(const QStringList &list, const QString &separator, bool includeEmpty);

// The characters of text that occur in allowed, in order.
QString KeepChars(QStringView text, QStringView allowed);

QString LeftStr(const QString &text, int count);
QString RightStr(const QString &text, int count);

} // namespace zu
