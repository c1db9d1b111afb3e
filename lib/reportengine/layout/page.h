#pragma once
// One laid-out page: positioned texts, lines and boxes in millimetres from
// the paper's top left corner, with the fonts its texts use. A page holds
// everything needed to draw it, so pages can be drawn, written and read one
// at a time.

#include "reportengine/layout/layoutmodel.h"

#include <QtCore/QLineF>

namespace kronivo::report {

struct PageText {
    QRectF rect;
    QString text;
    int font = 0; // index into Page::fonts
    HAlign align = HAlign::Left;
    bool wrap = false;
    bool operator==(const PageText &) const = default;
};

struct PageLine {
    QLineF line;
    double widthMm = 0.2;
    // Part of a text cell's frame: drawn on paper, left out of plain text.
    bool cellFrame = false;
    bool operator==(const PageLine &) const = default;
};

struct PageBox {
    QRectF rect;
    double widthMm = 0.2; // 0: no outline
    QString fill;         // "#rrggbb", empty for none
    bool operator==(const PageBox &) const = default;
};

struct Page {
    int number = 0; // 1-based
    double widthMm = 210;
    double heightMm = 297;
    std::vector<FontStyle> fonts;
    std::vector<PageBox> boxes; // drawn first
    std::vector<PageLine> lines;
    std::vector<PageText> texts; // drawn last

    int fontIndex(const FontStyle &font);
    bool operator==(const Page &) const = default;
};

// The texts of the page whose cells overlap another text's cell, each pair
// as "first | second": values that run into each other or stand on a
// neighbour's column. The layouts keep this empty.
QStringList overlappingTexts(const Page &page);

// Where laid-out pages go, one at a time: a painter (PDF, printer), a file
// of pages, an HTML or text writer. A sink that fails keeps its error and
// answers false from then on. A sink that writes a file the user names
// writes it as zu/files/zuatomicfile.h replaces a file, readable by its owner only
// (reports hold personal data): in place only once complete, never through
// a link another user planted.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual bool begin(const QString &title) = 0;
    virtual bool addPage(const Page &page) = 0;
    virtual bool finish() = 0;
    virtual QString errorString() const = 0;
};

// Pages to read back one at a time (a stored page file, pages in memory).
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // Page `index` (0-based); an empty page for an index out of range or a
    // page that cannot be read.
    virtual Page page(int index) const = 0;
};

// Pages kept in memory: small outputs and tests.
class MemoryPages : public PageSink, public PageSource {
public:
    bool begin(const QString &) override
    {
        m_pages.clear();
        return true;
    }
    bool addPage(const Page &page) override
    {
        m_pages.push_back(page);
        return true;
    }
    bool finish() override { return true; }
    QString errorString() const override { return {}; }
    int pageCount() const override { return int(m_pages.size()); }
    Page page(int index) const override;
    const std::vector<Page> &pages() const { return m_pages; }

private:
    std::vector<Page> m_pages;
};

// Sends each page to every sink in turn; fails with the first sink that fails.
class TeeSink : public PageSink {
public:
    explicit TeeSink(std::vector<PageSink *> sinks)
        : m_sinks(std::move(sinks))
    {}
    bool begin(const QString &title) override;
    bool addPage(const Page &page) override;
    bool finish() override;
    QString errorString() const override { return m_error; }

private:
    template <class Step>
    bool all(Step step);
    std::vector<PageSink *> m_sinks;
    QString m_error;
};

} // namespace kronivo::report
