#pragma once
// Decoding of text files written by this suite (UTF-8) or by its Windows
// predecessor (Thai code page 874), and encoding them back in the form they
// were found in; text streamed into code page 874 for the files other Thai
// software reads (the text exports).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace kronivo {

enum class TextEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Cp874 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Bytes in code page 874 (TIS-620 with the Windows additions) as text;
// nothing when the bytes are not valid in that code page.
std::optional<QString> decodeCp874(QByteArrayView bytes);

// A file's bytes as text, with the encoding they were in: a UTF-8 or UTF-16
// byte-order mark decides; else UTF-8 when the bytes are valid UTF-8; else
// code page 874 when acceptLegacy is set; else UTF-8 with replacement
// characters.
DecodedText decodeText(QByteArrayView bytes, bool acceptLegacy);
QString decodeTextFile(QByteArrayView bytes, bool acceptLegacy);

// Text as bytes of the encoding (with its byte-order mark where it has one);
// nothing when the text holds a character the encoding cannot hold (code
// page 874 holds ASCII and Thai only).
std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding);

// Appends text to out in code page 874, one byte a character, for output
// written row by row (a table lookup, no conversion per call). Unlike
// encodeText it does not refuse the whole text: a character the code page
// cannot hold becomes one '?' (a surrogate pair too, so that widths counted
// in bytes stay one a character); answers how many there were and, through
// firstUnencodable, the first of them.
qsizetype appendCp874(QByteArray &out, QStringView text, char32_t *firstUnencodable = nullptr);
// The single byte of one character; nothing when the code page lacks it.
std::optional<char> cp874Byte(char16_t character);

} // namespace kronivo
