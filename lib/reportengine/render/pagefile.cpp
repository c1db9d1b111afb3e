/*
 * Reads and writes the page file format. encodePage and decodePage turn one Page into bytes and
 * back. The writers frame each page with its length, remember where it starts, and close the file
 * with an index of offsets and a trailer. PageFileWriter writes the whole file through an atomic
 * replacement, while LivePageFile writes a plain file, flushes after each page and serves the
 * pages already written from a second handle. PageFileReader checks the header, then the trailer
 * at the file's end, then the index, and afterwards reads any one page by seeking to its offset.
 */
#include "reportengine/render/pagefile.h"

#include "zu/files/zureadfile.h"

#include <QtCore/QDataStream>

#include <cstring>
#include <limits>

namespace kronivo::report {

namespace {

// A run's pages hold the report's personal data: its owner's only.
constexpr QFileDevice::Permissions kPrivatePagePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Only the first kMagicSize (8) bytes are written; the terminating NUL is not.
constexpr char kMagic[] = "KRNVPAGE";
constexpr char kEndMagic[] = "KRNVEND!";
constexpr quint32 kVersion = 1;
constexpr qint64 kMagicSize = 8;
// The trailer is a quint32 count (4 bytes), a quint64 index offset (8) and the end magic (8), 20
// bytes in all.
constexpr qint64 kTrailerSize = 4 + 8 + kMagicSize;

// Writers and readers set their streams up the same way; any other byte order or float precision
// would misread every field.
void setUp(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

void writeRect(QDataStream &out, const QRectF &rect)
{
    out << rect.x() << rect.y() << rect.width() << rect.height();
}

QRectF readRect(QDataStream &in)
{
    double x = 0, y = 0, w = 0, h = 0;
    in >> x >> y >> w >> h;
    return {x, y, w, h};
}

// A count read from the page's bytes: never more items than there are bytes.
bool readCount(QDataStream &in, qsizetype limit, quint32 &count)
{
    in >> count;
    // A count is read with the stream's state checked, so damaged data cannot drive a loop into
    // pushing millions of empty items.
    return in.status() == QDataStream::Ok && qsizetype(count) <= limit;
}

} // namespace

QByteArray encodePage(const Page &page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setUp(out);
    // The order of fields here is the format, and decodePage reads them back in exactly this
    // order.
    out << qint32(page.number) << page.widthMm << page.heightMm;
    out << quint32(page.fonts.size());
    for (const FontStyle &font : page.fonts)
        out << font.family << font.pointSize << font.bold << font.italic;
    out << quint32(page.boxes.size());
    for (const PageBox &box : page.boxes) {
        writeRect(out, box.rect);
        out << box.widthMm << box.fill;
    }
    out << quint32(page.lines.size());
    for (const PageLine &line : page.lines)
        out << line.line.x1() << line.line.y1() << line.line.x2() << line.line.y2() << line.widthMm << line.cellFrame;
    out << quint32(page.texts.size());
    for (const PageText &text : page.texts) {
        writeRect(out, text.rect);
        // The font is written as an index into page.fonts and the alignment as a single byte.
        out << text.text << qint32(text.font) << quint8(text.align) << text.wrap;
    }
    return bytes;
}

bool decodePage(const QByteArray &bytes, Page *page)
{
    QDataStream in(bytes);
    setUp(in);
    Page result;
    qint32 number = 0;
    in >> number >> result.widthMm >> result.heightMm;
    result.number = number;
    // One limit serves every count: the byte size of the whole page.
    const qsizetype limit = bytes.size();
    quint32 count = 0;
    if (!readCount(in, limit, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        FontStyle font;
        in >> font.family >> font.pointSize >> font.bold >> font.italic;
        result.fonts.push_back(font);
    }
    if (!readCount(in, limit, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        PageBox box;
        box.rect = readRect(in);
        in >> box.widthMm >> box.fill;
        result.boxes.push_back(box);
    }
    if (!readCount(in, limit, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        PageLine line;
        in >> x1 >> y1 >> x2 >> y2 >> line.widthMm >> line.cellFrame;
        line.line = QLineF(x1, y1, x2, y2);
        result.lines.push_back(line);
    }
    if (!readCount(in, limit, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        PageText text;
        text.rect = readRect(in);
        qint32 font = 0;
        quint8 align = 0;
        in >> text.text >> font >> align >> text.wrap;
        // Texts must refer to a font already read and an alignment within HAlign. Fonts precede
        // texts in the bytes, so the font list is complete at this point.
        if (font < 0 || quint32(font) >= result.fonts.size() || align > quint8(HAlign::Right))
            return false;
        text.font = font;
        text.align = HAlign(align);
        result.texts.push_back(text);
    }
    // A read past the end anywhere, or bytes left over after the last text, rejects the page;
    // *page is only assigned on success.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    *page = std::move(result);
    return true;
}

// -- the file's parts ---------------------------------------------------------

namespace {

void writeHeader(QDataStream &out, const QString &title)
{
    // The magic is written raw, without QDataStream's length prefix, so a reader can compare the
    // first 8 bytes directly.
    out.writeRawData(kMagic, int(kMagicSize));
    out << kVersion << title;
}

void writePageRecord(QDataStream &out, const Page &page)
{
    const QByteArray bytes = encodePage(page);
    // The length lets a reader take exactly one page's bytes and check them against where the next
    // record starts.
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}

void writeIndexAndTrailer(QDataStream &out, const std::vector<quint64> &offsets, quint64 indexOffset)
{
    for (quint64 offset : offsets)
        out << offset;
    // The index offset is where the first offset was written; with no pages it is the end of the
    // header.
    out << quint32(offsets.size()) << indexOffset;
    out.writeRawData(kEndMagic, int(kMagicSize));
}

// The page whose record starts at offset, the next record (or the index)
// at end; an empty page when it does not read.
Page readPageRecord(QFile &file, quint64 offset, quint64 end)
{
    Page page;
    if (!file.seek(qint64(offset)))
        return page;
    QDataStream in(&file);
    setUp(in);
    quint32 length = 0;
    in >> length;
    // A length that would run past the next record or the index is refused before reading: at
    // offset 100 with end 180, a length of 76 passes (100+4+76 = 180) and 77 does not.
    if (in.status() != QDataStream::Ok || offset + 4 + length > end)
        return page;
    const QByteArray bytes = file.read(length);
    // A short read or undecodable bytes both give an empty Page, never a half-filled one.
    if (bytes.size() != qsizetype(length) || !decodePage(bytes, &page))
        return Page();
    return page;
}

} // namespace

// -- writer -----------------------------------------------------------------

PageFileWriter::PageFileWriter(const QString &fileName)
    : m_file(fileName, {.ownerOnly = true})
{}

bool PageFileWriter::written(const QDataStream &out)
{
    // A stream error is recorded on the file with the device's reason, and addPage then stops once
    // m_file.failed() reports it.
    return out.status() == QDataStream::Ok || m_file.fail(m_file.device().errorString());
}

bool PageFileWriter::begin(const QString &title)
{
    // Offsets from an earlier run are dropped, so the writer can be begun again.
    m_offsets.clear();
    if (!m_file.open())
        return false;
    QDataStream out(&m_file.device());
    setUp(out);
    writeHeader(out, title);
    return written(out);
}

bool PageFileWriter::addPage(const Page &page)
{
    if (m_file.failed())
        return false;
    // The offset is taken before writing, where the record's length field will start.
    m_offsets.push_back(quint64(m_file.device().pos()));
    QDataStream out(&m_file.device());
    setUp(out);
    writePageRecord(out, page);
    return written(out);
}

bool PageFileWriter::finish()
{
    // After a failure no index is written; commit is still called and its result returned.
    if (m_file.failed())
        return m_file.commit();
    QDataStream out(&m_file.device());
    setUp(out);
    // The index starts at the current position, just after the last page record.
    writeIndexAndTrailer(out, m_offsets, quint64(m_file.device().pos()));
    return written(out) && m_file.commit();
}

// -- a run's growing file -----------------------------------------------------

LivePageFile::LivePageFile(const QString &fileName)
    : m_out(fileName)
    , m_in(fileName)
{}

bool LivePageFile::fail(const QString &reason)
{
    // Only the first reason is kept, prefixed by the file name; later failures do not overwrite
    // it.
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1: %2").arg(m_out.fileName(), reason);
    return false;
}

bool LivePageFile::written(const QDataStream &out)
{
    // Flushed page by page: the reading side sees every finished page.
    return (out.status() == QDataStream::Ok && m_out.flush()) || fail(m_out.errorString());
}

bool LivePageFile::begin(const QString &title)
{
    m_offsets.clear();
    m_error.clear();
    // The reading handle is closed so that page() reopens it on the rewritten file.
    m_in.close();
    // The permissions are passed to open, which applies them only when it creates the file, and
    // set again to cover a file that already existed.
    if (!m_out.open(QIODevice::WriteOnly | QIODevice::Truncate, kPrivatePagePermissions)
        || !m_out.setPermissions(kPrivatePagePermissions))
        return fail(m_out.errorString());
    QDataStream out(&m_out);
    setUp(out);
    writeHeader(out, title);
    if (!written(out))
        return false;
    // With no pages yet, the index would start right after the header.
    m_pagesEnd = quint64(m_out.pos());
    return true;
}

bool LivePageFile::addPage(const Page &page)
{
    if (!m_error.isEmpty() || !m_out.isOpen())
        return false;
    const quint64 offset = quint64(m_out.pos());
    QDataStream out(&m_out);
    setUp(out);
    writePageRecord(out, page);
    if (!written(out))
        return false;
    // The offset is recorded only after the flush succeeds, so pageCount never counts a page the
    // reading side cannot see yet.
    m_offsets.push_back(offset);
    m_pagesEnd = quint64(m_out.pos());
    return true;
}

bool LivePageFile::finish()
{
    if (!m_error.isEmpty() || !m_out.isOpen())
        return false;
    QDataStream out(&m_out);
    setUp(out);
    // m_pagesEnd equals the current position here: the end of the last flushed page.
    writeIndexAndTrailer(out, m_offsets, m_pagesEnd);
    const bool ok = written(out);
    // The writing handle closes even after a failed write; the reading handle stays open for the
    // preview.
    m_out.close();
    return ok;
}

Page LivePageFile::page(int index) const
{
    // The reading handle opens on the first request, after begin has created the file.
    if (index < 0 || index >= pageCount() || (!m_in.isOpen() && !m_in.open(QIODevice::ReadOnly)))
        return Page();
    // A page ends where the next one starts, and the last one ends at m_pagesEnd: with offsets 30,
    // 150 and 290 and m_pagesEnd 400, page 2 may span 290 to 400.
    const quint64 end = size_t(index) + 1 < m_offsets.size() ? m_offsets[size_t(index) + 1] : m_pagesEnd;
    return readPageRecord(m_in, m_offsets[size_t(index)], end);
}

// -- reader -----------------------------------------------------------------

std::unique_ptr<PageFileReader> PageFileReader::open(const QString &fileName, QString *error)
{
    const auto refuse = [&](const QString &why) -> std::unique_ptr<PageFileReader> {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, why);
        return nullptr;
    };
    // A stored preview is read page by page, so its length is no matter; but
    // it must be a regular file (a pipe given as one would hold the preview).
    constexpr qint64 kAnyLength = std::numeric_limits<qint64>::max();
    RegularFile opened(fileName, kAnyLength);
    if (!opened.isOpen()) {
        if (error)
            *error = opened.error();
        return nullptr;
    }
    std::unique_ptr<PageFileReader> reader(new PageFileReader);
    // opened.release() hands its handle to m_file, and AutoCloseHandle makes m_file close it.
    if (!reader->m_file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return refuse(reader->m_file.errorString());
    QFile &file = reader->m_file;
    // The size is read once, and every later check is made against it.
    const qint64 size = file.size();
    QDataStream in(&file);
    setUp(in);
    char magic[kMagicSize];
    quint32 version = 0;
    // readRawData returns the bytes it read, so fewer than 8 means a file shorter than its magic.
    if (in.readRawData(magic, int(kMagicSize)) != kMagicSize || memcmp(magic, kMagic, kMagicSize) != 0)
        return refuse(QStringLiteral("not a page file"));
    in >> version >> reader->m_title;
    if (in.status() != QDataStream::Ok)
        return refuse(QStringLiteral("not a page file"));
    if (version != kVersion)
        return refuse(QStringLiteral("page file version %1 is not supported").arg(version));
    const qint64 headerEnd = file.pos();
    // The trailer must fit after the header: a header ending at byte 30 needs a file of at least
    // 50 bytes.
    if (size < headerEnd + kTrailerSize || !file.seek(size - kTrailerSize))
        return refuse(QStringLiteral("the page file is cut short"));
    quint32 count = 0;
    quint64 indexOffset = 0;
    in >> count >> indexOffset;
    if (in.readRawData(magic, int(kMagicSize)) != kMagicSize || memcmp(magic, kEndMagic, kMagicSize) != 0
        || in.status() != QDataStream::Ok)
        return refuse(QStringLiteral("the page file is cut short"));
    // The index must lie between the header and the trailer and fill that space exactly: with 3
    // pages in a 400-byte file, the trailer starts at 380 and the index must start at 356.
    if (indexOffset < quint64(headerEnd) || indexOffset + quint64(count) * 8 != quint64(size - kTrailerSize))
        return refuse(QStringLiteral("the page index is damaged"));
    if (!file.seek(qint64(indexOffset)))
        return refuse(file.errorString());
    reader->m_indexOffset = indexOffset;
    reader->m_offsets.resize(count);
    quint64 previous = 0;
    for (quint64 &offset : reader->m_offsets) {
        in >> offset;
        // Each offset must lie after the header, leave room for its 4-byte length before the
        // index, and come at least 4 bytes after the previous one, so the records stay in order.
        if (offset < quint64(headerEnd) || offset + 4 > indexOffset || offset < previous)
            return refuse(QStringLiteral("the page index is damaged"));
        previous = offset + 4;
    }
    if (in.status() != QDataStream::Ok)
        return refuse(QStringLiteral("the page index is damaged"));
    return reader;
}

Page PageFileReader::page(int index) const
{
    if (index < 0 || index >= pageCount())
        return Page();
    // The same span rule as the live file, with the index offset closing the last page.
    const quint64 end = size_t(index) + 1 < m_offsets.size() ? m_offsets[size_t(index) + 1] : m_indexOffset;
    return readPageRecord(m_file, m_offsets[size_t(index)], end);
}

} // namespace kronivo::report
