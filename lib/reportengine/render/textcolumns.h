#pragma once
// Text measured in the columns of a character printer or a terminal. A text
// is cut only between grapheme clusters, and a cluster takes one column per
// spacing character in it: Thai vowels written above or below a consonant
// and the tone marks combine with it and take no column of their own
// ("ที่" is one column, "ทำ" two: SARA AM is written beside).

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kronivo::report {

int textColumns(const QString &text);

// The longest start of the text that takes at most `columns` columns.
QString leftColumns(const QString &text, int columns);

// The text as clusters, each with the columns it takes (0, 1 or 2).
struct TextCluster {
    QString text;
    int columns = 1;
};
std::vector<TextCluster> textClusters(const QString &text);

// Words of the text broken into lines of at most `columns` columns; a word
// longer than a line is cut.
QStringList wrapColumns(const QString &text, int columns);

} // namespace kronivo::report
