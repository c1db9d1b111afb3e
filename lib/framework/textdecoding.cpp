#include "framework/textdecoding.h"

#include <QtCore/QStringDecoder>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace kronivo {

std::optional<QString> decodeCp874(QByteArrayView bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP874");
    if (cd == iconv_t(-1))
        return std::nullopt;
    // Every CP874 byte becomes at most three UTF-8 bytes.
    QByteArray out(bytes.size() * 3 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == size_t(-1))
        return std::nullopt;
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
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
    out.reserve(out.size() + text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        if (const uchar b = bytes[c]) {
            out.append(char(b));
            continue;
        }
        char32_t lost = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            lost = QChar::surrogateToUcs4(c, text[++i].unicode());
        if (missing++ == 0 && firstUnencodable)
            *firstUnencodable = lost;
        out.append('?');
    }
    return missing;
}

QString decodeTextFile(QByteArrayView bytes, bool acceptLegacy)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringConverter::Utf16);
        return utf16.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    if (acceptLegacy) {
        if (auto legacy = decodeCp874(bytes))
            return *legacy;
    }
    return text;
}

} // namespace kronivo
