/*
 * Stores rendered report pages in one file and reads them back one at a time. The file holds a
 * start marker, a version and a title, then each page as a 32-bit length followed by the bytes
 * from encodePage. After the pages come an index of 64-bit page offsets and a trailer of page
 * count, index offset and end marker. PageFileWriter needs begin, then any number of addPage
 * calls, then finish. PageFileReader::open checks the header, trailer and index, and page decodes
 * one page from its offset.
 */
#include "report/render/pagefile.h"

#include <QtCore/QDataStream>

#include <cstring>

namespace kronivo::report {

namespace {

constexpr char kMagic[] = "KRNVPAGE";
constexpr char kEndMagic[] = "KRNVEND!";
constexpr quint32 kVersion = 1;
constexpr qint64 kMagicSize = 8;
// The trailer holds a 32-bit page count, a 64-bit index offset and the 8-byte end marker, 20 bytes
// in all.
constexpr qint64 kTrailerSize = 4 + 8 + kMagicSize;

// Every stream here passes through this, so writer and reader agree on stream version, big-endian
// order and double-precision reals.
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
    return in.status() == QDataStream::Ok && qsizetype(count) <= limit;
}

} // namespace

QByteArray encodePage(const Page &page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setUp(out);
    // Values are written in exactly the order decodePage reads them. Fonts come before texts so
    // that a text's font index can be checked on reading.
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
        // A text's font must index a font already decoded and its alignment must not pass
        // HAlign::Right; otherwise the whole page is refused.
        if (font < 0 || quint32(font) >= result.fonts.size() || align > quint8(HAlign::Right))
            return false;
        text.font = font;
        text.align = HAlign(align);
        result.texts.push_back(text);
    }
    // Leftover bytes also refuse the page. The caller's page is written only on success.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    *page = std::move(result);
    return true;
}

// -- writer -----------------------------------------------------------------

PageFileWriter::PageFileWriter(const QString &fileName)
    : m_file(fileName)
{}

bool PageFileWriter::written(const QDataStream &out)
{
    // A stream in the Ok state gives true. Otherwise the device's error goes to m_file.fail and
    // its result is returned.
    return out.status() == QDataStream::Ok || m_file.fail(m_file.device().errorString());
}

bool PageFileWriter::begin(const QString &title)
{
    // Offsets from an earlier run are dropped, so the index lists only the pages of this file.
    m_offsets.clear();
    if (!m_file.open())
        return false;
    QDataStream out(&m_file.device());
    setUp(out);
    out.writeRawData(kMagic, int(kMagicSize));
    out << kVersion << title;
    return written(out);
}

bool PageFileWriter::addPage(const Page &page)
{
    if (m_file.failed())
        return false;
    // The recorded offset is where the length prefix starts, which is where the reader seeks to.
    m_offsets.push_back(quint64(m_file.device().pos()));
    const QByteArray bytes = encodePage(page);
    QDataStream out(&m_file.device());
    setUp(out);
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
    return written(out);
}

bool PageFileWriter::finish()
{
    // After a failure no index is written, and the result is whatever commit gives.
    if (m_file.failed())
        return m_file.commit();
    QDataStream out(&m_file.device());
    setUp(out);
    // The index starts right after the last page, which bounds the last page's length for the
    // reader.
    const quint64 indexOffset = quint64(m_file.device().pos());
    for (quint64 offset : m_offsets)
        out << offset;
    out << quint32(m_offsets.size()) << indexOffset;
    out.writeRawData(kEndMagic, int(kMagicSize));
    return written(out) && m_file.commit();
}

// -- reader -----------------------------------------------------------------

std::unique_ptr<PageFileReader> PageFileReader::open(const QString &fileName, QString *error)
{
    const auto refuse = [&](const QString &why) -> std::unique_ptr<PageFileReader> {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, why);
        return nullptr;
    };
    std::unique_ptr<PageFileReader> reader(new PageFileReader);
    reader->m_file.setFileName(fileName);
    if (!reader->m_file.open(QIODevice::ReadOnly))
        return refuse(reader->m_file.errorString());
    QFile &file = reader->m_file;
    const qint64 size = file.size();
    QDataStream in(&file);
    setUp(in);
    char magic[kMagicSize];
    quint32 version = 0;
    // The start marker and the version must match exactly; any other version is refused.
    if (in.readRawData(magic, int(kMagicSize)) != kMagicSize || memcmp(magic, kMagic, kMagicSize) != 0)
        return refuse(QStringLiteral("not a page file"));
    in >> version >> reader->m_title;
    if (in.status() != QDataStream::Ok)
        return refuse(QStringLiteral("not a page file"));
    if (version != kVersion)
        return refuse(QStringLiteral("page file version %1 is not supported").arg(version));
    const qint64 headerEnd = file.pos();
    if (size < headerEnd + kTrailerSize || !file.seek(size - kTrailerSize))
        return refuse(QStringLiteral("the page file is cut short"));
    quint32 count = 0;
    quint64 indexOffset = 0;
    in >> count >> indexOffset;
    if (in.readRawData(magic, int(kMagicSize)) != kMagicSize || memcmp(magic, kEndMagic, kMagicSize) != 0
        || in.status() != QDataStream::Ok)
        return refuse(QStringLiteral("the page file is cut short"));
    // The index must come after the header and end exactly where the trailer begins. For example,
    // a header ending at 30 with pages of 100 and 50 bytes gives offsets 30 and 134, an index at
    // 188 and a 224-byte file: 188 + 2 * 8 = 204 = 224 - 20.
    if (indexOffset < quint64(headerEnd) || indexOffset + quint64(count) * 8 != quint64(size - kTrailerSize))
        return refuse(QStringLiteral("the page index is damaged"));
    if (!file.seek(qint64(indexOffset)))
        return refuse(file.errorString());
    reader->m_indexOffset = indexOffset;
    reader->m_offsets.resize(count);
    quint64 previous = 0;
    for (quint64 &offset : reader->m_offsets) {
        in >> offset;
        // Offsets must lie after the header and leave room for a length before the index. Each
        // must also be at least 4 past the one before, so no page starts inside the previous
        // page's length.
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
    Page page;
    if (index < 0 || index >= pageCount() || !m_file.seek(qint64(m_offsets[size_t(index)])))
        return page;
    QDataStream in(&m_file);
    setUp(in);
    quint32 length = 0;
    in >> length;
    // A page may reach only as far as the next page's offset, or the index for the last page. A
    // longer length gives an empty Page.
    const quint64 end = size_t(index) + 1 < m_offsets.size() ? m_offsets[size_t(index) + 1] : m_indexOffset;
    if (in.status() != QDataStream::Ok || m_offsets[size_t(index)] + 4 + length > end)
        return page;
    const QByteArray bytes = m_file.read(length);
    // A short read or a failed decode gives a default Page rather than a partly filled one.
    if (bytes.size() != qsizetype(length) || !decodePage(bytes, &page))
        return Page();
    return page;
}

} // namespace kronivo::report
