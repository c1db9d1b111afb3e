#include "framework/files/textdecoding.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace kronivo {

namespace {

// Converts with iconv; nothing when a byte or character has no place in the
// target code page (no transliteration: a changed character is a lost one).
std::optional<QByteArray> convert(const char *to, const char *from, QByteArrayView bytes, qsizetype growth)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray out(bytes.size() * growth + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == size_t(-1) || result > 0)
        return std::nullopt;
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

} // namespace

std::optional<QString> decodeCp874(QByteArrayView bytes)
{
    // Every CP874 byte becomes at most three UTF-8 bytes.
    const auto utf8 = convert("UTF-8", "CP874", bytes, 3);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

DecodedText decodeText(QByteArrayView bytes, bool acceptLegacy)
{
    if (bytes.startsWith(kUtf8Bom))
        return {QString::fromUtf8(bytes.sliced(3)), TextEncoding::Utf8WithBom};
    if (bytes.startsWith("\xFF\xFE"))
        return {QStringDecoder(QStringConverter::Utf16LE).decode(bytes.sliced(2)), TextEncoding::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return {QStringDecoder(QStringConverter::Utf16BE).decode(bytes.sliced(2)), TextEncoding::Utf16BE};
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, TextEncoding::Utf8};
    if (acceptLegacy) {
        if (auto legacy = decodeCp874(bytes))
            return {*legacy, TextEncoding::Cp874};
    }
    return {text, TextEncoding::Utf8};
}

namespace {

// Byte of every character of the basic plane that code page 874 holds,
// built once by decoding each single byte (so both directions agree with
// the decoder); 0 marks a character the code page lacks (U+0000 aside).
struct Cp874Table {
    Cp874Table()
    {
        bytes.fill(0);
        for (int b = 1; b < 256; ++b) {
            const char byte = char(b);
            const auto text = decodeCp874(QByteArrayView(&byte, 1));
            if (text && text->size() == 1)
                bytes[text->at(0).unicode()] = uchar(b);
        }
    }
    std::array<uchar, 0x10000> bytes;
};

const Cp874Table &cp874Table()
{
    static const Cp874Table table;
    return table;
}

} // namespace

std::optional<char> cp874Byte(char16_t character)
{
    if (character == 0)
        return '\0';
    const uchar b = cp874Table().bytes[character];
    if (b == 0)
        return std::nullopt;
    return char(b);
}

qsizetype appendCp874(QByteArray &out, QStringView text, char32_t *firstUnencodable)
{
    const auto &bytes = cp874Table().bytes;
    qsizetype missing = 0;
    // A byte at most per UTF-16 unit (a surrogate pair gives one '?'):
    // written in place and cut to size after, instead of an append a byte,
    // as the text export writes millions of lines.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *to++ = char(c);
            continue;
        }
        if (const uchar b = bytes[c]) {
            *to++ = char(b);
            continue;
        }
        char32_t lost = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            lost = QChar::surrogateToUcs4(c, text[++i].unicode());
        if (missing++ == 0 && firstUnencodable)
            *firstUnencodable = lost;
        *to++ = '?';
    }
    out.truncate(to - out.constData());
    return missing;
}

QString decodeTextFile(QByteArrayView bytes, bool acceptLegacy)
{
    return decodeText(bytes, acceptLegacy).text;
}

std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return text.toUtf8();
    case TextEncoding::Utf8WithBom: return kUtf8Bom + text.toUtf8();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    }
    case TextEncoding::Cp874: return convert("CP874", "UTF-8", text.toUtf8(), 1);
    }
    return std::nullopt;
}

} // namespace kronivo
