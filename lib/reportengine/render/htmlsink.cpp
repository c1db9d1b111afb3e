/*
 * Renders pages as HTML blocks placed absolutely in millimetres and writes them into one document.
 * pageAsHtml turns each box, straight rule and text into a div sized by place. HtmlFileSink wraps
 * those blocks in a document whose style sheet defines the page and the single-line (t) and
 * wrapped (w) text classes. Calls go begin, then addPage for each page, then finish, which closes
 * the body and commits the file. Each call returns false when a write fails, and errorString gives
 * the reason.
 */
#include "reportengine/render/htmlsink.h"

#include "reportengine/render/pagepainter.h"

#include <cmath>

namespace kronivo::report {

namespace {

QString mm(double value)
{
    // Always two decimals: 12.5 becomes "12.50mm".
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString place(const QRectF &rect)
{
    // The absolute placement itself comes from the style sheet's .page>div rule.
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(rect.left()), mm(rect.top()), mm(rect.width()), mm(rect.height()));
}

QString fontStyle(const FontStyle &font)
{
    // An empty family falls back to the same default the painter uses, so the HTML names the face
    // the preview draws with.
    const QString family = font.family.isEmpty() ? defaultReportFontFamily() : font.family;
    // For a bold 10 pt style in family F this yields "font:bold 10pt 'F',sans-serif;", with
    // sans-serif as the browser's fallback.
    return QStringLiteral("font:%1%2%3pt '%4',sans-serif;")
        .arg(font.italic ? QStringLiteral("italic ") : QString(), font.bold ? QStringLiteral("bold ") : QString(),
             QString::number(font.pointSize, 'g', 4), htmlEscaped(family));
}

} // namespace

QString htmlEscaped(const QString &text)
{
    // Escapes <, >, & and double quotes, which also keeps a fill or family name from ending the
    // style attribute it is placed in.
    return text.toHtmlEscaped();
}

QString pageAsHtml(const Page &page)
{
    // position:relative in the style sheet makes this div the frame that the child divs are placed
    // in.
    QString html = QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(page.widthMm), mm(page.heightMm));
    for (const PageBox &box : page.boxes) {
        html += QStringLiteral("<div class=\"b\" style=\"%1").arg(place(box.rect));
        if (!box.fill.isEmpty())
            html += QStringLiteral("background:%1;").arg(htmlEscaped(box.fill));
        // box-sizing:border-box in the style sheet keeps the border inside the box's rectangle.
        if (box.widthMm > 0)
            html += QStringLiteral("border:%1 solid #000;").arg(mm(box.widthMm));
        html += QStringLiteral("\"></div>\n");
    }
    for (const PageLine &line : page.lines) {
        const QLineF &l = line.line;
        // A rule within 0.01 mm of level counts as horizontal, and one within 0.01 mm of upright
        // counts as vertical.
        const bool horizontal = std::abs(l.dy()) < 0.01;
        const bool vertical = std::abs(l.dx()) < 0.01;
        if (!horizontal && !vertical)
            continue; // slanted rules do not occur in reports
        // The rule becomes a flat div drawn by its top or left border: from (10,50) to (100,50)
        // gives left 10, top 50, width 90 and height 0, with a top border.
        const QRectF rect(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2()), std::abs(l.dx()), std::abs(l.dy()));
        html += QStringLiteral("<div class=\"b\" style=\"%1border-%2:%3 solid #000\"></div>\n")
                    .arg(place(rect), horizontal ? QStringLiteral("top") : QStringLiteral("left"), mm(line.widthMm));
    }
    for (const PageText &text : page.texts) {
        // A font index outside the page's list falls back to a default FontStyle, so the text is
        // still written.
        const FontStyle font = text.font >= 0 && size_t(text.font) < page.fonts.size() ? page.fonts[size_t(text.font)]
                                                                                       : FontStyle();
        const char *align = text.align == HAlign::Right ? "right" : text.align == HAlign::Center ? "center" : "left";
        // Class w keeps line breaks and wraps; class t stays on one line, centred vertically and
        // ending in an ellipsis when it overflows. Newlines become <br> after escaping, so the tag
        // itself is not escaped.
        html += QStringLiteral("<div class=\"%1\" style=\"%2%3text-align:%4\">%5</div>\n")
                    .arg(text.wrap ? QStringLiteral("w") : QStringLiteral("t"), place(text.rect), fontStyle(font),
                         QLatin1String(align), htmlEscaped(text.text).replace(u'\n', QStringLiteral("<br>")));
    }
    html += QStringLiteral("</div>\n");
    return html;
}

HtmlFileSink::HtmlFileSink(const QString &fileName)
    : m_file(fileName, {.ownerOnly = true})
{}

bool HtmlFileSink::begin(const QString &title)
{
    // Opening the file and writing the head and style sheet are one step; either failing makes
    // begin return false.
    return m_file.open()
           && m_file.write(
               QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
                              "body{background:#888;margin:0;padding:8mm 0}\n"
                              ".page{position:relative;margin:0 auto 8mm;background:#fff;overflow:hidden;"
                              "page-break-after:always}\n"
                              ".page>div{position:absolute;box-sizing:border-box}\n"
                              ".t{white-space:pre;overflow:hidden;text-overflow:ellipsis;padding:0 0.5mm;"
                              "display:flex;flex-direction:column;justify-content:center}\n"
                              ".w{white-space:pre-wrap;overflow:hidden;padding:0 0.5mm}\n"
                              "@media print{body{background:none;padding:0}.page{margin:0}}\n"
                              "</style>\n</head>\n<body>\n")
                   .arg(htmlEscaped(title)));
}

bool HtmlFileSink::addPage(const Page &page)
{
    return m_file.write(pageAsHtml(page));
}

bool HtmlFileSink::finish()
{
    // commit is reached only after the closing tags have been written.
    return m_file.write(QStringLiteral("</body>\n</html>\n")) && m_file.commit();
}

} // namespace kronivo::report
