#pragma once
// Pages as one HTML document: each page a block of the paper's size with
// its texts, rules and boxes placed in millimetres, so the browser shows
// and prints the report as laid out. UTF-8, written atomically.

#include "reportengine/layout/page.h"

#include "zu/files/zuatomicfile.h"

namespace kronivo::report {

// Text with the characters HTML gives a meaning escaped.
QString htmlEscaped(const QString &text);

// One page as an HTML block (no document around it).
QString pageAsHtml(const Page &page);

class HtmlFileSink : public PageSink {
public:
    explicit HtmlFileSink(const QString &fileName);
    bool begin(const QString &title) override;
    bool addPage(const Page &page) override;
    bool finish() override;
    QString errorString() const override { return m_file.errorString(); }

private:
    AtomicFileReplacement m_file;
};

} // namespace kronivo::report
