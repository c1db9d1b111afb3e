/*
 * Reads, prints and rewrites A1-style cell references in spreadsheet formulas. columnLetters and
 * columnNumber convert between a 1-based column and its bijective base-26 letters. CellRef parses
 * and prints one reference together with its $ marks. rewriteReferences scans a formula and hands
 * each reference or range end to a callback, copying everything else as it stands. shiftFormula
 * uses it to move the relative parts by a row and column offset, clamped to kMaxRow and
 * kMaxColumn.
 */
#include "reportengine/xlsx/cellref.h"

#include <algorithm>

namespace kronivo::report {

namespace {

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

bool isTokenChar(QChar c)
{
    // '$', '.' and '\\' count as token characters, so a reference with $ marks, or a dotted name,
    // is read as one token.
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\';
}

// The position after the quoted run that starts at `start`.
qsizetype quotedEnd(const QString &text, qsizetype start)
{
    // A doubled quote stays inside the run; an unclosed quote runs to the end of the text.
    const QChar quote = text[start];
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

} // namespace

QString columnLetters(int column)
{
    QString letters;
    while (column > 0) {
        // Example: for 28, (27 % 26) = 1 gives 'B' and 27 / 26 = 1 leaves 1, which gives 'A', so
        // the result is "AB". Zero or less gives an empty string.
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

int columnNumber(const QString &letters)
{
    // Up to three letters reach 18278, so parse() still checks the result against kMaxColumn.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (QChar c : letters) {
        // Lower case is accepted, so "ab" gives 28 as well.
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        column = column * 26 + (u - u'A' + 1);
    }
    return column;
}

QString CellRef::toString() const
{
    return (absoluteColumn ? QStringLiteral("$") : QString()) + columnLetters(column)
           + (absoluteRow ? QStringLiteral("$") : QString()) + QString::number(row);
}

std::optional<CellRef> CellRef::parse(const QString &text)
{
    qsizetype i = 0;
    CellRef ref;
    if (i < text.size() && text[i] == u'$') {
        ref.absoluteColumn = true;
        ++i;
    }
    const qsizetype lettersStart = i;
    // Only ASCII letters are taken; any other letter ends the run and then fails the digit check.
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 128)
        ++i;
    // For "$B$12" this gives absoluteColumn, column 2, absoluteRow and row 12.
    ref.column = columnNumber(text.mid(lettersStart, i - lettersStart));
    if (ref.column == 0 || ref.column > kMaxColumn)
        return std::nullopt;
    if (i < text.size() && text[i] == u'$') {
        ref.absoluteRow = true;
        ++i;
    }
    const QString digits = text.mid(i);
    // Everything after the row mark must be digits, so "A1B" is rejected. The seven-digit cap
    // keeps toInt() in range before the row limit is checked.
    if (digits.isEmpty() || digits.size() > 7)
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    ref.row = digits.toInt();
    if (ref.row < 1 || ref.row > kMaxRow)
        return std::nullopt;
    return ref;
}

QString rewriteReferences(const QString &formula, const std::function<void(CellRef &, RefRole, bool)> &rewrite)
{
    QString out;
    out.reserve(formula.size());
    // Set after a "Sheet!" prefix and passed to the callback for the reference that follows; any
    // non-token character other than ':' clears it, as does any token that is not a reference.
    bool otherSheet = false;
    qsizetype i = 0;
    const qsizetype n = formula.size();
    while (i < n) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            // A string literal or a quoted sheet name, the quote doubled inside.
            const qsizetype start = i;
            i = quotedEnd(formula, i);
            out += formula.mid(start, i - start);
            // A string literal is copied as it stands and never sets otherSheet.
            if (c == u'"')
                continue;
            if (i < n && formula[i] == u'!') {
                out += u'!';
                ++i;
                otherSheet = true;
            }
            continue;
        }
        if (!isTokenChar(c)) {
            out += c;
            ++i;
            if (c != u':')
                otherSheet = false;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isTokenChar(formula[i]))
            ++i;
        const QString token = formula.mid(start, i - start);
        if (i < n && formula[i] == u'!') {
            out += token + u'!';
            ++i;
            otherSheet = true;
            continue;
        }
        // Without this check, "LOG10(" would parse as column LOG, row 10.
        if (i < n && formula[i] == u'(') { // a function's name
            out += token;
            continue;
        }
        std::optional<CellRef> first = CellRef::parse(token);
        // Names, numbers and words such as TRUE fail to parse and pass through unchanged.
        if (!first) {
            out += token;
            otherSheet = false;
            continue;
        }
        // A range "A5:C9" is rewritten as one, its ends knowing their part.
        std::optional<CellRef> second;
        qsizetype after = i;
        // If the second end does not parse, as in "A1:B", the first is rewritten as a single
        // reference and the colon and the rest are copied in later iterations.
        if (i < n && formula[i] == u':') {
            qsizetype j = i + 1;
            while (j < n && isTokenChar(formula[j]))
                ++j;
            second = CellRef::parse(formula.mid(i + 1, j - i - 1));
            if (second)
                after = j;
        }
        // The callback may change the reference before it is printed, so $ marks and values come
        // out as it leaves them.
        rewrite(*first, second ? RefRole::RangeStart : RefRole::Single, otherSheet);
        out += first->toString();
        if (second) {
            rewrite(*second, RefRole::RangeEnd, otherSheet);
            out += u':' + second->toString();
        }
        i = after;
        otherSheet = false;
    }
    return out;
}

QString shiftFormula(const QString &formula, int rows, int columns)
{
    return rewriteReferences(formula, [&](CellRef &ref, RefRole, bool) {
        // Parts marked with $ stay put. Relative parts are clamped, so shifting A2 by -5 rows
        // gives A1 rather than an invalid reference.
        if (!ref.absoluteRow)
            ref.row = std::clamp(ref.row + rows, 1, kMaxRow);
        if (!ref.absoluteColumn)
            ref.column = std::clamp(ref.column + columns, 1, kMaxColumn);
    });
}

} // namespace kronivo::report
