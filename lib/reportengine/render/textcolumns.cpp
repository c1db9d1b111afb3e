/*
 * Measures text in fixed-width columns. QTextBoundaryFinder splits the text into grapheme
 * clusters, and each code point in a cluster counts two columns if wide, none if it is a mark,
 * format or control character, and one otherwise. leftColumns and wrapColumns build on these
 * counts, so they cut text only between clusters. wrapColumns also breaks only at line-break
 * opportunities.
 */
#include "reportengine/render/textcolumns.h"

#include <QtCore/QTextBoundaryFinder>

namespace kronivo::report {

namespace {

bool takesNoColumn(char32_t ch)
{
    switch (QChar::category(ch)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control: return true;
    default: return false;
    }
}

bool isWide(char32_t ch)
{
    // East Asian wide and full-width forms take two columns.
    return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0xA4CF) || (ch >= 0xAC00 && ch <= 0xD7A3)
           || (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60)
           || (ch >= 0xFFE0 && ch <= 0xFFE6) || (ch >= 0x20000 && ch <= 0x3FFFD);
}

// The columns of any run of text: one per spacing character.
int clusterColumns(const QString &cluster)
{
    int columns = 0;
    for (char32_t ch : cluster.toUcs4()) {
        if (!takesNoColumn(ch))
            columns += isWide(ch) ? 2 : 1;
    }
    return columns;
}

} // namespace

std::vector<TextCluster> textClusters(const QString &text)
{
    std::vector<TextCluster> clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // toNextBoundary() returns -1 past the end, which ends the loop; each boundary closes the
    // cluster begun at the previous one, and empty text gives no clusters.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QString cluster = text.mid(start, end - start);
        clusters.push_back({cluster, clusterColumns(cluster)});
        start = end;
    }
    return clusters;
}

int textColumns(const QString &text)
{
    // Because the count is per code point, summing over the whole string gives the same total as
    // summing cluster by cluster.
    return clusterColumns(text);
}

QString leftColumns(const QString &text, int columns)
{
    QString out;
    int used = 0;
    for (const TextCluster &cluster : textClusters(text)) {
        // Stops at the first cluster that would overflow: with "a" followed by a two-column
        // cluster and a width of 2, the result is "a".
        if (used + cluster.columns > columns)
            break;
        out += cluster.text;
        used += cluster.columns;
    }
    return out;
}

QStringList wrapColumns(const QString &text, int columns)
{
    QStringList lines;
    // A zero or negative width yields no lines, which also keeps the cutting loop below from
    // running without end.
    if (columns <= 0)
        return lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
        qsizetype start = 0;
        for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
            QString word = paragraph.mid(start, end - start);
            start = end;
            // Each piece keeps its trailing blank. For "ab cd" at width 3, the pieces are "ab "
            // and "cd": "ab " fits, "ab cd" (5) does not, so "ab" is emitted and "cd" starts the
            // next line.
            if (textColumns(line + word) <= columns) {
                line += word;
                continue;
            }
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
            line.clear();
            // A word still wider than the line is cut into full-width heads. The head is empty
            // when its first cluster alone is too wide, as with a two-column cluster at width 1,
            // and the rest then stays whole.
            while (textColumns(word) > columns) {
                const QString head = leftColumns(word, columns);
                if (head.isEmpty())
                    break;
                lines.append(head);
                word = word.mid(head.size());
            }
            line = word;
        }
        // Every paragraph adds at least one line, so an empty paragraph gives an empty line.
        lines.append(line.trimmed());
    }
    return lines;
}

} // namespace kronivo::report
