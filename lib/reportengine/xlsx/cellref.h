#pragma once
// Cell references of spreadsheet formulas ("B7", "$C$5", "A5:H5") and the
// rewriting of the references in a formula, leaving strings, function
// names, defined names and whole-column ranges alone.

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace kronivo::report {

struct CellRef {
    int row = 1;    // 1-based
    int column = 1; // 1-based: A = 1
    bool absoluteRow = false;
    bool absoluteColumn = false;

    QString toString() const;
    static std::optional<CellRef> parse(const QString &text);
};

QString columnLetters(int column);
int columnNumber(const QString &letters); // 0 when not letters of a column

enum class RefRole { Single, RangeStart, RangeEnd };

// Calls `rewrite` for every cell reference of the formula (a range gives
// its start and its end) and answers the formula with the rewritten ones.
// otherSheet tells a reference that names a sheet ("Data!B2").
QString rewriteReferences(const QString &formula,
                          const std::function<void(CellRef &ref, RefRole role, bool otherSheet)> &rewrite);

// The formula as it reads when copied by (rows, columns): relative parts move.
QString shiftFormula(const QString &formula, int rows, int columns);

} // namespace kronivo::report
