/*
 * Turns layout XML into a ReportProject tree and reports any fault as "<source>: line N: message".
 * parseReportProject lets pugixml parse the buffer, then walks the tree iteratively to refuse
 * nesting past kMaxLayoutDepth before the recursive Reader descends. Reader's helpers check each
 * element's attributes against a per-element list and convert attribute text to typed values. Any
 * fault throws LayoutError with the node's byte offset, and parseReportProject catches it, turns
 * the offset into a line number and returns null. loadReportProject reads the file with a size cap
 * and then parses it.
 */
#include "reportengine/layout/layoutxml.h"

#include "reportengine/xmltext.h"
#include "zu/files/zureadfile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kronivo::report {

namespace {

// A layout fault with the byte offset of the node it was found at.
struct LayoutError : std::runtime_error {
    // Keeps the message as std::string for what(), and parseReportProject turns it back into a
    // QString through xmlText.
    LayoutError(const QString &text, ptrdiff_t offset)
        : std::runtime_error(text.toStdString())
        , offset(offset)
    {}
    ptrdiff_t offset;
};

class Reader {
public:
    // Reads the children in document order and skips comments, text and other non-element nodes;
    // an element other than dataView or report stops the whole read. A fault in any nested element
    // also aborts it, so no partial project is returned.
    std::unique_ptr<ReportProject> project(pugi::xml_node root)
    {
        if (std::strcmp(root.name(), "reportProject") != 0)
            fail(root, QStringLiteral("the root element must be <reportProject>, not <%1>").arg(xmlText(root.name())));
        allow(root, {"version"});
        // A missing version counts as 1, so only an explicit value other than 1 is refused.
        if (const int version = root.attribute("version").as_int(1); version != 1)
            fail(root, QStringLiteral("layout version %1 is not supported").arg(version));
        auto result = std::make_unique<ReportProject>();
        for (pugi::xml_node node : root.children()) {
            if (node.type() != pugi::node_element)
                continue;
            if (is(node, "dataView")) {
                allow(node, {"name", "connection"});
                // The name must be non-blank and is stored trimmed; the connection may be absent
                // and is stored as written, possibly empty.
                result->dataViews.push_back({required(node, "name"), xmlText(node.attribute("connection").value())});
            } else if (is(node, "report")) {
                result->reports.push_back(report(node));
            } else {
                unknown(node);
            }
        }
        return result;
    }

private:
    // Marked noreturn so helpers that end in fail (flag, align, aggregate) need no return after
    // it.
    [[noreturn]] static void fail(pugi::xml_node node, const QString &message)
    {
        throw LayoutError(message, node.offset_debug());
    }

    static bool is(pugi::xml_node node, const char *name) { return std::strcmp(node.name(), name) == 0; }

    // Names the parent so the message shows where the stray element sits, e.g. "unknown element
    // <rows> in <data>".
    [[noreturn]] static void unknown(pugi::xml_node node)
    {
        fail(node, QStringLiteral("unknown element <%1> in <%2>").arg(xmlText(node.name()), xmlText(node.parent().name())));
    }

    // Checks every attribute against the names and fails on the first one not listed; a node with
    // no attributes always passes.
    static void allow(pugi::xml_node node, std::initializer_list<const char *> names)
    {
        for (pugi::xml_attribute attribute : node.attributes()) {
            bool known = false;
            for (const char *name : names)
                known = known || std::strcmp(attribute.name(), name) == 0;
            if (!known)
                fail(node,
                     QStringLiteral("unknown attribute \"%1\" of <%2>").arg(xmlText(attribute.name()), xmlText(node.name())));
        }
    }

    // Absent and blank values both fail; the value is returned trimmed.
    static QString required(pugi::xml_node node, const char *name)
    {
        const QString value = xmlText(node.attribute(name).value()).trimmed();
        if (value.isEmpty())
            fail(node, QStringLiteral("<%1> needs a %2").arg(xmlText(node.name()), xmlText(name)));
        return value;
    }

    static double number(pugi::xml_node node, const char *name, double fallback)
    {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            return fallback;
        bool ok = false;
        const double value = QString::fromUtf8(attribute.value()).trimmed().toDouble(&ok);
        if (!ok || value < 0)
            fail(node, QStringLiteral("%1=\"%2\" of <%3> is not a length")
                           .arg(xmlText(name), xmlText(attribute.value()), xmlText(node.name())));
        return value;
    }

    // Case-insensitive: "TRUE" and "1" are true, "false" and "0" are false. An empty or any other
    // value, such as "yes", fails, and only an absent attribute gives the fallback.
    static bool flag(pugi::xml_node node, const char *name, bool fallback)
    {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            return fallback;
        const QString value = xmlText(attribute.value()).trimmed().toLower();
        if (value == QLatin1String("true") || value == QLatin1String("1"))
            return true;
        if (value == QLatin1String("false") || value == QLatin1String("0"))
            return false;
        fail(node, QStringLiteral("%1=\"%2\" of <%3> is not true or false").arg(xmlText(name), value, xmlText(node.name())));
    }

    // Splits on ';' and drops blank items, so "DomainID; ; Dept" gives ["DomainID", "Dept"]; an
    // absent attribute gives an empty list.
    static QStringList list(pugi::xml_node node, const char *name)
    {
        QStringList items;
        for (const QString &item : xmlText(node.attribute(name).value()).split(u';', Qt::SkipEmptyParts)) {
            if (!item.trimmed().isEmpty())
                items.append(item.trimmed());
        }
        return items;
    }

    // The paper sets both sizes first, then landscape swaps them, then explicit width and height
    // override the result. A5 landscape therefore gives 210 x 148, and width="200" after it gives
    // 200 x 148. Margins start from the values setup already holds, so a repeated <page> keeps the
    // earlier margins but resets the paper.
    static void page(pugi::xml_node node, PageSetup &setup)
    {
        allow(node, {"paper", "orientation", "width", "height", "left", "top", "right", "bottom"});
        const QString paper = xmlText(node.attribute("paper").value()).trimmed().toUpper();
        // A missing or blank paper attribute means A4.
        if (paper == QLatin1String("A4") || paper.isEmpty()) {
            setup.widthMm = 210, setup.heightMm = 297;
        } else if (paper == QLatin1String("A5")) {
            setup.widthMm = 148, setup.heightMm = 210;
        } else if (paper == QLatin1String("LETTER")) {
            setup.widthMm = 215.9, setup.heightMm = 279.4;
        } else {
            fail(node, QStringLiteral("unknown paper \"%1\"").arg(paper));
        }
        const QString orientation = xmlText(node.attribute("orientation").value()).trimmed().toLower();
        if (orientation == QLatin1String("landscape"))
            std::swap(setup.widthMm, setup.heightMm);
        else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
            fail(node, QStringLiteral("unknown orientation \"%1\"").arg(orientation));
        setup.widthMm = number(node, "width", setup.widthMm);
        setup.heightMm = number(node, "height", setup.heightMm);
        setup.leftMm = number(node, "left", setup.leftMm);
        setup.topMm = number(node, "top", setup.topMm);
        setup.rightMm = number(node, "right", setup.rightMm);
        setup.bottomMm = number(node, "bottom", setup.bottomMm);
        // Checked last so that a paper, orientation and margins that are each valid on their own
        // still fail together when no body area is left.
        if (setup.bodyWidth() <= 0 || setup.bodyHeight() <= 0)
            fail(node, QStringLiteral("the margins leave no room on the page"));
    }

    // Case-insensitive; an absent value means left, and both spellings "center" and "centre" are
    // accepted.
    static HAlign align(pugi::xml_node node)
    {
        const QString value = xmlText(node.attribute("align").value()).trimmed().toLower();
        if (value.isEmpty() || value == QLatin1String("left"))
            return HAlign::Left;
        if (value == QLatin1String("center") || value == QLatin1String("centre"))
            return HAlign::Center;
        if (value == QLatin1String("right"))
            return HAlign::Right;
        fail(node, QStringLiteral("unknown alignment \"%1\"").arg(value));
    }

    // Upper-cased first, so "all" and "lt" are accepted. Each letter adds one side, so "LR" gives
    // left and right, and repeating a letter changes nothing. An absent or empty value gives 0,
    // meaning no frame.
    static unsigned frame(pugi::xml_node node)
    {
        const QString value = xmlText(node.attribute("frame").value()).trimmed().toUpper();
        if (value == QLatin1String("ALL"))
            return FrameLeft | FrameTop | FrameRight | FrameBottom;
        unsigned sides = 0;
        for (QChar side : value) {
            switch (side.unicode()) {
            case 'L': sides |= FrameLeft; break;
            case 'T': sides |= FrameTop; break;
            case 'R': sides |= FrameRight; break;
            case 'B': sides |= FrameBottom; break;
            default: fail(node, QStringLiteral("frame=\"%1\" is not made of the letters LTRB").arg(value));
            }
        }
        return sides;
    }

    // An absent function means sum; "avg" and "average" both mean average.
    static Aggregate aggregate(pugi::xml_node node)
    {
        const QString value = xmlText(node.attribute("function").value()).trimmed().toLower();
        if (value.isEmpty() || value == QLatin1String("sum"))
            return Aggregate::Sum;
        if (value == QLatin1String("count"))
            return Aggregate::Count;
        if (value == QLatin1String("min"))
            return Aggregate::Min;
        if (value == QLatin1String("max"))
            return Aggregate::Max;
        if (value == QLatin1String("avg") || value == QLatin1String("average"))
            return Aggregate::Average;
        fail(node, QStringLiteral("unknown function \"%1\"").arg(value));
    }

    // The tag selects the kind and the attributes that kind accepts; the common attributes below
    // are then read for every kind. Any attribute the kind does not accept has already been
    // refused, so for that kind it reads as its default, e.g. a <line> always gets an empty view
    // and format.
    static Element element(pugi::xml_node node)
    {
        Element element;
        if (is(node, "text")) {
            element.kind = ElementKind::Text;
            allow(node, {"x", "y", "width", "height", "align", "wrap", "font", "size", "bold", "frame", "lineWidth", "fill"});
            // The element's own text, kept untrimmed; placeholders in it are left for later
            // expansion.
            element.text = xmlText(node.child_value());
        } else if (is(node, "field")) {
            element.kind = ElementKind::Field;
            allow(node, {"x", "y", "width", "height", "align", "wrap", "font", "size", "bold", "frame", "lineWidth", "fill",
                         "field", "view", "format"});
            element.field = required(node, "field");
        } else if (is(node, "calc")) {
            element.kind = ElementKind::Calc;
            allow(node, {"x", "y", "width", "height", "align", "font", "size", "bold", "frame", "lineWidth", "fill", "field",
                         "view", "format", "function", "reset"});
            element.aggregate = aggregate(node);
            // Optional here, unlike <field>, because a count needs no column; every other function
            // fails without a field.
            element.field = xmlText(node.attribute("field").value()).trimmed();
            if (element.field.isEmpty() && element.aggregate != Aggregate::Count)
                fail(node, QStringLiteral("<calc> needs a field unless it counts rows"));
            element.resetScope = xmlText(node.attribute("reset").value()).trimmed();
        } else if (is(node, "line")) {
            element.kind = ElementKind::Line;
            allow(node, {"x", "y", "width", "height", "lineWidth"});
        } else if (is(node, "box")) {
            element.kind = ElementKind::Box;
            allow(node, {"x", "y", "width", "height", "lineWidth", "fill"});
        } else {
            // unknown throws, so the reading below runs only for the five known kinds.
            unknown(node);
        }
        // Every coordinate defaults to 0 and number refuses negatives, so a rectangle never has a
        // negative size.
        element.rect = QRectF(number(node, "x", 0), number(node, "y", 0), number(node, "width", 0), number(node, "height", 0));
        element.view = xmlText(node.attribute("view").value()).trimmed();
        element.format = xmlText(node.attribute("format").value());
        element.align = align(node);
        element.wrap = flag(node, "wrap", false);
        element.font = xmlText(node.attribute("font").value()).trimmed();
        element.fontSize = number(node, "size", 0);
        // Three states: -1 when bold is absent, otherwise 0 or 1 from flag.
        element.bold = node.attribute("bold") ? int(flag(node, "bold", false)) : -1;
        element.frame = frame(node);
        // Falls back to the default Element already holds rather than 0.
        element.lineWidthMm = number(node, "lineWidth", element.lineWidthMm);
        element.fill = xmlText(node.attribute("fill").value()).trimmed();
        return element;
    }

    // Reads only height, startNewPage and visible; callers do the attribute checks. Each element
    // child becomes one Element in document order, and an unknown tag fails through element.
    static void bandContent(pugi::xml_node node, Band &band)
    {
        band.heightMm = number(node, "height", 0);
        band.startNewPage = flag(node, "startNewPage", false);
        band.visible = flag(node, "visible", true);
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                band.elements.push_back(element(child));
        }
    }

    // Performs the same check as allow, against the common band attributes plus the caller's
    // extras, such as "repeat" for a data header.
    static std::unique_ptr<Band> band(pugi::xml_node node, std::initializer_list<const char *> extra = {})
    {
        std::vector<const char *> names{"name", "height", "startNewPage", "visible"};
        names.insert(names.end(), extra);
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (std::find_if(names.begin(), names.end(),
                             [&](const char *name) { return std::strcmp(attribute.name(), name) == 0; })
                == names.end())
                fail(node,
                     QStringLiteral("unknown attribute \"%1\" of <%2>").arg(xmlText(attribute.name()), xmlText(node.name())));
        }
        auto result = std::make_unique<Band>();
        result->name = xmlText(node.attribute("name").value()).trimmed();
        bandContent(node, *result);
        return result;
    }

    // The group needs at least one field to break on. Only header and footer children are allowed,
    // and a second header or footer replaces the first.
    static GroupLevel group(pugi::xml_node node)
    {
        allow(node, {"name", "fields", "startNewPage"});
        GroupLevel group;
        group.name = xmlText(node.attribute("name").value()).trimmed();
        group.fields = list(node, "fields");
        if (group.fields.isEmpty())
            fail(node, QStringLiteral("<group> needs the fields it breaks on"));
        group.startNewPage = flag(node, "startNewPage", false);
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (is(child, "header"))
                group.header = band(child);
            else if (is(child, "footer"))
                group.footer = band(child);
            else
                unknown(child);
        }
        return group;
    }

    // Recurses through nested <data> details; tooDeep has already bounded how deep that can go.
    // The row band takes its name, startNewPage and visible from the <data> element itself, and
    // <row> supplies only height and elements.
    static std::unique_ptr<DataBand> dataBand(pugi::xml_node node)
    {
        allow(node, {"name", "view", "startNewPage", "visible", "masterFields", "detailFields", "repeatRow", "keepTogether",
                     "onlyWith"});
        auto result = std::make_unique<DataBand>();
        result->name = xmlText(node.attribute("name").value()).trimmed();
        result->view = xmlText(node.attribute("view").value()).trimmed();
        result->row.name = result->name;
        result->row.startNewPage = flag(node, "startNewPage", false);
        result->row.visible = flag(node, "visible", true);
        result->masterFields = list(node, "masterFields");
        result->detailFields = list(node, "detailFields");
        result->repeatRow = flag(node, "repeatRow", false);
        result->keepTogether = flag(node, "keepTogether", false);
        result->onlyWith = xmlText(node.attribute("onlyWith").value()).trimmed();
        // Only the counts are compared, so "A;B" against "X" fails while any two equal-length
        // lists pass.
        if (result->masterFields.size() != result->detailFields.size())
            fail(node, QStringLiteral("masterFields and detailFields must name as many fields"));
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (is(child, "header")) {
                result->header = band(child, {"repeat"});
                // The repeat flag lives on the header element but is stored on the data band.
                result->repeatHeader = flag(child, "repeat", false);
            } else if (is(child, "footer")) {
                result->footer = band(child);
            } else if (is(child, "group")) {
                result->groups.push_back(group(child));
            } else if (is(child, "row")) {
                allow(child, {"height"});
                // bandContent would reset startNewPage and visible from <row>, which accepts only
                // height, so it would reset them to their defaults; saving and restoring them
                // keeps the values read from <data>.
                const bool startNewPage = result->row.startNewPage;
                const bool visible = result->row.visible;
                bandContent(child, result->row);
                result->row.startNewPage = startNewPage;
                result->row.visible = visible;
            } else if (is(child, "data")) {
                result->details.push_back(dataBand(child));
            } else {
                unknown(child);
            }
        }
        // Checked after all children are read, so the named detail may come after other children
        // in the file; names are compared without regard to case.
        if (!result->onlyWith.isEmpty() && std::none_of(result->details.begin(), result->details.end(), [&](const auto &detail) {
                return detail->name.compare(result->onlyWith, Qt::CaseInsensitive) == 0;
            }))
            fail(node, QStringLiteral("onlyWith=\"%1\" names no detail of <data>").arg(result->onlyWith));
        return result;
    }

    // The name is required. Each band slot (title, pageHeader, pageFooter, summary) is replaced by
    // a later element of the same tag, and fonts and data bands accumulate in document order.
    static std::unique_ptr<ReportLayout> report(pugi::xml_node node)
    {
        allow(node, {"name"});
        auto result = std::make_unique<ReportLayout>();
        result->name = required(node, "name");
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (is(child, "page")) {
                page(child, result->page);
            } else if (is(child, "font")) {
                allow(child, {"name", "family", "size", "bold", "italic"});
                FontStyle font;
                font.family = xmlText(child.attribute("family").value()).trimmed();
                font.pointSize = number(child, "size", font.pointSize);
                font.bold = flag(child, "bold", false);
                font.italic = flag(child, "italic", false);
                // The name may be empty and is stored as given; entries with the same name are all
                // kept.
                result->fonts.emplace_back(xmlText(child.attribute("name").value()).trimmed(), font);
            } else if (is(child, "title")) {
                result->title = band(child);
            } else if (is(child, "pageHeader")) {
                result->pageHeader = band(child);
            } else if (is(child, "pageFooter")) {
                result->pageFooter = band(child);
            } else if (is(child, "summary")) {
                result->summary = band(child);
            } else if (is(child, "data")) {
                result->body.push_back(dataBand(child));
            } else {
                unknown(child);
            }
        }
        return result;
    }
};

// The shipped layouts nest seven levels deep; the reader and the engine
// recurse into nested data bands, so a layout nested thousands of levels
// deep would overflow the stack instead of being refused.
constexpr int kMaxLayoutDepth = 32;

// The first element below the limit's depth, found without recursing.
pugi::xml_node tooDeep(pugi::xml_node root)
{
    // Uses an explicit stack of (node, depth), with the root at depth 1, so a depth-33 element is
    // the first refused. It returns the first such node it pops, or a null node, which tests
    // false.
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > kMaxLayoutDepth)
            return node;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                pending.emplace_back(child, depth + 1);
        }
    }
    return {};
}

int lineOf(const QByteArray &xml, ptrdiff_t offset)
{
    if (offset < 0)
        return 0;
    return int(xml.left(qsizetype(offset)).count('\n')) + 1;
}

} // namespace

// Returns null when pugixml cannot parse the buffer or the layout is refused; *error is set only
// when error is non-null. The buffer is read as UTF-8 whatever its declaration says.
std::unique_ptr<ReportProject> parseReportProject(const QByteArray &xml, QString *error, const QString &sourceName)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default,
                                                               pugi::encoding_utf8);
    if (!parsed) {
        if (error)
            *error = QStringLiteral("%1: line %2: %3")
                         .arg(sourceName)
                         .arg(lineOf(xml, parsed.offset))
                         .arg(xmlText(parsed.description()));
        return nullptr;
    }
    try {
        // Runs before Reader, whose recursion through nested data bands is what the depth limit
        // protects.
        if (const pugi::xml_node deep = tooDeep(document.document_element()))
            throw LayoutError(QStringLiteral("elements nested more than %1 levels deep").arg(kMaxLayoutDepth),
                              deep.offset_debug());
        return Reader().project(document.document_element());
    } catch (const LayoutError &fault) {
        if (error)
            *error = QStringLiteral("%1: line %2: %3").arg(sourceName).arg(lineOf(xml, fault.offset)).arg(xmlText(fault.what()));
        return nullptr;
    }
}

// The read error text is passed on unchanged, and the file name serves as the source name in parse
// messages.
std::unique_ptr<ReportProject> loadReportProject(const QString &fileName, QString *error)
{
    // A layout is some kilobytes of XML: nothing but a regular file of
    // reasonable length is read as one (a pipe in its place would hold the
    // report window for good).
    constexpr qint64 kMaxLayoutBytes = 16 * 1024 * 1024;
    const FileReadResult file = readRegularFile(fileName, kMaxLayoutBytes);
    if (!file.ok()) {
        if (error)
            *error = file.error;
        return nullptr;
    }
    return parseReportProject(file.bytes, error, fileName);
}

} // namespace kronivo::report
