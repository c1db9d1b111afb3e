#pragma once
// Decoding of text files written by this suite (UTF-8) or by its Windows
// predecessor (Thai code page 874), and text written in code page 874 for
// the files other Thai software reads (the text exports).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace kronivo {

// Bytes in code page 874 (TIS-620 with the Windows additions) as text;
// nothing when the bytes are not valid in that code page.
std::optional<QString> decodeCp874(QByteArrayView bytes);

// Appends text to out in code page 874, one byte a character. A character
// the code page cannot hold becomes one '?' (a surrogate pair too, so that
// widths counted in bytes stay one per character); answers how many there
// were and, through firstUnencodable, the first of them.
qsizetype appendCp874(QByteArray &out, QStringView text, char32_t *firstUnencodable = nullptr);
// The single byte of one character; nothing when the code page lacks it.
std::optional<char> cp874Byte(char16_t character);

// A file's bytes as text: a UTF-8 or UTF-16 byte-order mark decides; else
// UTF-8 when the bytes are valid UTF-8; else code page 874 when
// acceptLegacy is set; else UTF-8 with replacement characters.
QString decodeTextFile(QByteArrayView bytes, bool acceptLegacy);

} // namespace kronivo
