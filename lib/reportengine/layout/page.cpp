#include "reportengine/layout/page.h"

namespace kronivo::report {

int Page::fontIndex(const FontStyle &font)
{
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == font)
            return int(i);
    }
    fonts.push_back(font);
    return int(fonts.size() - 1);
}

Page MemoryPages::page(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    return m_pages[size_t(index)];
}

template <class Step>
bool TeeSink::all(Step step)
{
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
