#pragma once
// Pages as plain text for a character printer or a terminal: positions in
// millimetres become columns (10 per inch) and lines (6 per inch), texts are
// measured in columns (textcolumns.h), horizontal rules become dashes; cell
// frames and boxes are left out. A value is never cut: a cell too narrow for
// its text widens and pushes what stands right of it along (on every line of
// the page, so columns stay lined up), a wrapped text's cell widens until it
// goes on the lines the cell holds, and the last text of a line runs on past
// its cell. Pages are separated by a form feed. UTF-8, written atomically.

#include "reportengine/layout/page.h"

#include "zu/files/zuatomicfile.h"

namespace kronivo::report {

struct TextGrid {
    double columnMm = 25.4 / 10;
    double lineMm = 25.4 / 6;
};

// One page as lines of text, trailing blanks and blank lines dropped.
QStringList pageAsText(const Page &page, const TextGrid &grid = {});

class TextFileSink : public PageSink {
public:
    explicit TextFileSink(const QString &fileName, const TextGrid &grid = {});
    bool begin(const QString &title) override;
    bool addPage(const Page &page) override;
    bool finish() override;
    QString errorString() const override { return m_file.errorString(); }

private:
    AtomicFileReplacement m_file;
    TextGrid m_grid;
    int m_pages = 0;
};

} // namespace kronivo::report
