/*
 * Holds the non-inline parts of the page model: font de-duplication for a page, the overlap check
 * for text cells, bounds-checked access to pages in memory, and TeeSink's fan-out to several
 * sinks.
 */
#include "reportengine/layout/page.h"

#include <algorithm>

namespace kronivo::report {

// Linear search for an equal style; a new style is appended, so indices already handed out stay
// valid.
int Page::fontIndex(const FontStyle &font)
{
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == font)
            return int(i);
    }
    fonts.push_back(font);
    return int(fonts.size() - 1);
}

QStringList overlappingTexts(const Page &page)
{
    // Cells that only touch, or meet by a rounding of millimetre sums, do not overlap.
    constexpr double kToleranceMm = 0.01;
    std::vector<const PageText *> texts;
    for (const PageText &text : page.texts)
        texts.push_back(&text);
    // Sorting by top lets the inner loop stop at the first text that starts at or below a's bottom
    // minus the tolerance; no later text can overlap a vertically.
    std::sort(texts.begin(), texts.end(), [](const PageText *a, const PageText *b) { return a->rect.top() < b->rect.top(); });
    QStringList overlaps;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRectF &a = texts[i]->rect;
        // A cell from 10 to 15 mm ends the scan at a text whose top is 14.995, so cells that only
        // meet within 0.01 mm are not compared.
        for (size_t j = i + 1; j < texts.size() && texts[j]->rect.top() < a.bottom() - kToleranceMm; ++j) {
            const QRectF common = a.intersected(texts[j]->rect);
            if (common.width() > kToleranceMm && common.height() > kToleranceMm)
                overlaps.append(texts[i]->text + QStringLiteral(" | ") + texts[j]->text);
        }
    }
    return overlaps;
}

Page MemoryPages::page(int index) const
{
    // An out-of-range index gives a default Page rather than failing.
    if (index < 0 || index >= pageCount())
        return {};
    return m_pages[size_t(index)];
}

template <class Step>
bool TeeSink::all(Step step)
{
    // Sinks are called in list order, and the first sink that fails stops the step for every sink
    // after it; its error becomes TeeSink's error.
    for (PageSink *sink : m_sinks) {
        if (!step(*sink)) {
            m_error = sink->errorString();
            return false;
        }
    }
    return true;
}

bool TeeSink::begin(const QString &title)
{
    return all([&](PageSink &sink) { return sink.begin(title); });
}

bool TeeSink::addPage(const Page &page)
{
    return all([&](PageSink &sink) { return sink.addPage(page); });
}

bool TeeSink::finish()
{
    return all([](PageSink &sink) { return sink.finish(); });
}

} // namespace kronivo::report
