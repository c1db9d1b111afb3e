/*
 * Implements the export layout: its named properties, setters that signal Changed only on a real
 * change, copying from another layout, and rendering. Rendering has two sources, the bound dataset
 * (RenderToStream) or a forward-only reader (RenderRowsToStream), and both go through renderWalk,
 * which calls renderLine once per row into a byte buffer and flushes it to the stream every 64
 * KiB. saveFile wraps either source in an atomic file replacement, and the text forms render into
 * memory and decode from code page 874. m_renderedLines and m_problems are reset when a walk
 * starts and describe only the most recent rendering.
 */
#include "ledgerdesk/export/dataview.h"

#include "dataset/rows/dataset.h"
#include "framework/files/textdecoding.h"
#include "timeobject/rows/queryrow.h"

#include "zu/files/zuatomicfile.h"
#include "zu/objects/zuclassbuilder.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <climits>

TVLMDataView::TVLMDataView(TZuPersistent *owner)
    : TVLMDataPersistent(owner)
    , m_columns(std::make_unique<TVLMColumnList>(this))
{}

TVLMDataView::~TVLMDataView() = default;

const ClassInfo &TVLMDataView::staticClass()
{
    // ColumnSeparator, Columns and ViewName are the properties registered here; StoredName and the
    // dataset are not among them.
    static const ClassInfo cls = ClassBuilder<TVLMDataView>(QStringLiteral("TVLMDataView"), TVLMDataPersistent::staticClass())
                                     .property(QStringLiteral("ColumnSeparator"), &TVLMDataView::ColumnSeparator,
                                               &TVLMDataView::SetColumnSeparator)
                                     .property(QStringLiteral("Columns"), &TVLMDataView::Columns, &TVLMDataView::SetColumns)
                                     .property(QStringLiteral("ViewName"), &TVLMDataView::ViewName, &TVLMDataView::SetViewName)
                                     .build();
    return cls;
}

void TVLMDataView::SetColumnSeparator(const QString &value)
{
    // An equal value returns before Changed, so listeners hear only real edits.
    if (m_columnSeparator == value)
        return;
    m_columnSeparator = value;
    Changed();
}

void TVLMDataView::SetColumns(TVLMColumnList *columns)
{
    // A null list, or the view's own list, is ignored. Any other list is copied item by item into
    // the owned list, and the caller keeps the list it passed.
    if (columns && columns != m_columns.get())
        m_columns->Assign(columns);
}

void TVLMDataView::SetViewName(const QString &value)
{
    if (m_viewName == value)
        return;
    m_viewName = value;
    Changed();
}

void TVLMDataView::SetDataSet(TDataSet *dataSet)
{
    // The column list gets the same dataset, so each column reads its field from the rows being
    // walked.
    m_dataSet = dataSet;
    m_columns->SetDataSet(dataSet);
}

void TVLMDataView::Assign(TZuPersistent *source)
{
    // A source that is not a view falls back to the base class's Assign.
    auto *other = dynamic_cast<TVLMDataView *>(source);
    if (!other) {
        TVLMDataPersistent::Assign(source);
        return;
    }
    // The dataset pointer is copied too, so a copy renders the same rows unless it is rebound
    // afterwards.
    SetDataSet(other->DataSet());
    SetColumnSeparator(other->ColumnSeparator());
    SetViewName(other->ViewName());
    SetStoredName(other->StoredName());
    SetColumns(other->Columns());
}

void TVLMDataView::renderLine(QByteArray &line)
{
    // A separator goes before every column except the first, so n columns give n-1 separators. For
    // example, three columns with "," give "a,b,c".
    const int count = m_columns->GetCount();
    for (int i = 0; i < count; ++i) {
        char32_t lost = 0;
        // The line is reported 1-based as m_renderedLines + 1, because the counter is raised only
        // after the line is done.
        if (i > 0)
            m_problems.add(kronivo::appendCp874(line, m_columnSeparator, &lost), lost, m_renderedLines + 1);
        TVLMColumn *column = m_columns->GetItem(i);
        // The separator for a null column is already written, so the columns after it keep their
        // places.
        if (!column)
            continue;
        qsizetype missing = 0;
        // When AppendText throws, missing stays 0, and the add below records nothing for this
        // column.
        try {
            missing = column->AppendText(line, &lost);
        } catch (const std::exception &) {
            // The column's text stays empty; the row is still written.
        }
        m_problems.add(missing, lost, m_renderedLines + 1);
    }
    // CR LF ends every line, the last one included.
    line.append("\r\n", 2);
}

template <class AtEnd, class Advance>
bool TVLMDataView::renderWalk(QIODevice &stream, AtEnd atEnd, Advance advance)
{
    // Both values are reset here, so after the walk they describe this rendering alone.
    m_renderedLines = 0;
    m_problems = {};
    // The buffer is flushed at 64 KiB. The extra 1024 bytes reserved leave room for the line that
    // crosses that threshold.
    constexpr qsizetype kFlushAt = 1 << 16;
    QByteArray buffer;
    buffer.reserve(kFlushAt + 1024);
    bool written = true;
    auto flush = [&]() {
        // A short write marks the walk as failed. The loop checks this, so no further rows are
        // rendered after the first refused write.
        if (!buffer.isEmpty() && stream.write(buffer) != buffer.size())
            written = false;
        buffer.clear();
    };
    try {
        while (!atEnd() && written) {
            renderLine(buffer);
            // A line is counted once it is rendered, before any flush, so it stays counted even if
            // its write is later refused.
            ++m_renderedLines;
            if (buffer.size() >= kFlushAt)
                flush();
            advance();
        }
    } catch (const std::exception &) {
        // The walk ends here; what was rendered is kept.
    }
    // This final flush also runs after an exception, so rows rendered before the error reach the
    // stream.
    flush();
    return written;
}

bool TVLMDataView::RenderToStream(QIODevice &stream)
{
    // Without a dataset there is nothing to write. The counts are cleared and the answer is true,
    // since no write was refused.
    if (!m_dataSet) {
        m_renderedLines = 0;
        m_problems = {};
        return true;
    }
    // The pause object lives until the function returns, so it covers first() and the whole walk.
    TDataSet::ControlsPause pause(*m_dataSet);
    try {
        // A failing first() counts as an empty rendering, not as a refused write.
        m_dataSet->first();
    } catch (const std::exception &) {
        m_renderedLines = 0;
        m_problems = {};
        return true;
    }
    return renderWalk(
        stream, [this] { return m_dataSet->eof(); }, [this] { m_dataSet->next(); });
}

bool TVLMDataView::RenderRowsToStream(QIODevice &stream, kronivo::QueryRow &rows)
{
    // The columns read from the reader while bound to it and are unbound after the walk.
    m_columns->BindRow(&rows);
    const bool written = renderWalk(
        stream, [&rows] { return !rows.onRow(); }, [&rows] { rows.next(); });
    m_columns->BindRow(nullptr);
    // A reader that failed partway makes the answer false, even when every write succeeded.
    return written && !rows.failed();
}

template <class Render>
bool TVLMDataView::saveFile(const QString &fileName, Render render)
{
    kronivo::AtomicFileReplacement file(fileName, {.ownerOnly = true});
    if (!file.open())
        return false;
    // When rendering reports a refused write, the replacement is cancelled and any former file
    // stays as it was.
    if (!render(file.device())) {
        file.cancel();
        return false;
    }
    return file.commit();
}

bool TVLMDataView::SaveToFile(const QString &fileName)
{
    return saveFile(fileName, [this](QIODevice &file) { return RenderToStream(file); });
}

bool TVLMDataView::SaveRowsToFile(const QString &fileName, kronivo::QueryRow &rows)
{
    return saveFile(fileName, [&](QIODevice &file) { return RenderRowsToStream(file, rows); });
}

QString TVLMDataView::RenderToText()
{
    // The layout renders into memory. Bytes that do not decode give an empty text.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    RenderToStream(buffer);
    return kronivo::decodeCp874(buffer.data()).value_or(QString());
}

void TVLMDataView::RenderToStrings(QStringList &lines)
{
    QString text = RenderToText();
    // The trailing CR LF is dropped so that split gives no empty last entry. For example,
    // "a\r\nb\r\n" becomes ["a", "b"].
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    // No rows give an empty list. One row whose text is empty gives [""], so the list length still
    // matches the rendered line count.
    lines = text.isEmpty() && m_renderedLines == 0 ? QStringList() : text.split(QLatin1String("\r\n"));
}

const ClassInfo &TVLMDataViewList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMDataViewList>(QStringLiteral("TVLMDataViewList"), TVLMBasicList::staticClass()).build();
    return cls;
}

bool IsValidLayoutFileName(const QString &name, QString *problem)
{
    // The reason is written only when the caller passed somewhere to put it.
    auto refuse = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return false;
    };
    if (name.trimmed().isEmpty())
        return refuse(QCoreApplication::translate("TVLMDataView", "ชื่อไฟล์ต้องไม่ว่าง"));
    // A file whose name starts with a dot is hidden, and the layout would
    // vanish from the list after saving.
    if (name.trimmed().startsWith(u'.'))
        return refuse(QCoreApplication::translate("TVLMDataView", "ชื่อไฟล์ต้องไม่ขึ้นต้นด้วยจุด"));
    // The forbidden set also covers the control characters 0x00 to 0x1f. The names "." and ".."
    // are refused separately.
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    if (name.contains(forbidden) || name == u"." || name == u"..")
        return refuse(QCoreApplication::translate("TVLMDataView", "ชื่อไฟล์ต้องไม่มีตัวอักษร \\ / : * ? \" < > |"));
    // The match is case-insensitive and made on the trimmed name, so "Con.txt" and " lpt3" are
    // both refused.
    static const QRegularExpression device(QStringLiteral(R"(^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\..*)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(name.trimmed()).hasMatch())
        return refuse(QCoreApplication::translate("TVLMDataView", "ชื่อไฟล์ \"%1\" เป็นชื่อที่ระบบสงวนไว้").arg(name));
    // This test uses the untrimmed name, so a trailing space is caught here.
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return refuse(QCoreApplication::translate("TVLMDataView", "ชื่อไฟล์ต้องไม่ลงท้ายด้วยจุดหรือช่องว่าง"));
    // The file system counts bytes, and a Thai letter takes three.
    if (QFile::encodeName(name + kLayoutFileSuffix).size() > NAME_MAX)
        return refuse(QCoreApplication::translate("TVLMDataView", "ชื่อไฟล์ยาวเกินไป กรุณาตั้งชื่อให้สั้นลง"));
    return true;
}

QString LayoutProblem(const TVLMDataView &view)
{
    // Only the first column that is too wide is reported, numbered from 1.
    for (int i = 0; i < view.Columns()->GetCount(); ++i) {
        const TVLMColumn *column = view.Columns()->GetItem(i);
        const int width = column->DataFormatter()->Format()->FixedWidth();
        // A width of exactly kMaxColumnWidth passes; one more is refused.
        if (width > kMaxColumnWidth)
            return QCoreApplication::translate("TVLMDataView", "คอลัมน์ที่ %1 (%2) กว้าง %3 ตัวอักษร เกินกว่า %4")
                .arg(i + 1)
                .arg(column->GetDisplayName())
                .arg(width)
                .arg(kMaxColumnWidth);
    }
    return {};
}
