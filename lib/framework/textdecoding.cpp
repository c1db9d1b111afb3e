/*
 * Converts file bytes to text and back. decodeText picks the encoding from a byte-order mark, then
 * from strict UTF-8, then optionally from code page 874 through iconv, and reports which one it
 * chose. encodeText writes text back in a chosen encoding, so a file can be saved the way it was
 * read. convert is the shared iconv step for both code-page directions.
 */
#include "framework/textdecoding.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <cerrno>
#include <iconv.h>

namespace kronivo {

namespace {

// Converts with iconv; nothing when a byte or character has no place in the
// target code page (no transliteration: a changed character is a lost one).
std::optional<QByteArray> convert(const char *to, const char *from, QByteArrayView bytes, qsizetype growth)
{
    iconv_t cd = iconv_open(to, from);
    // An unknown code-page name gives nothing rather than an exception.
    if (cd == iconv_t(-1))
        return std::nullopt;
    // Sized for the caller's worst-case growth per input byte plus some slack. The conversion runs
    // as a single call, and running out of room counts as a failure.
    QByteArray out(bytes.size() * growth + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A positive result is the count of irreversible conversions, so it is rejected just as an
    // outright error is.
    if (result == size_t(-1) || result > 0)
        return std::nullopt;
    // outLeft is the unused tail: with 10 bytes allocated and 3 left over, the result keeps 7.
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
    // Invalid UTF-8 still comes back as UTF-8 with replacement characters when legacy decoding is
    // off or CP874 rejects the bytes too.
    return {text, TextEncoding::Utf8};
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
