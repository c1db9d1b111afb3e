#pragma once
// Decoding of text files written by this suite (UTF-8) or by its Windows
// predecessor (Thai code page 874).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace kronivo {

// Bytes in code page 874 (TIS-620 with the Windows additions) as text;
// nothing when the bytes are not valid in that code page.
std::optional<QString> decodeCp874(QByteArrayView bytes);

// A file's bytes as text: a UTF-8 or UTF-16 byte-order mark decides; else
// UTF-8 when the bytes are valid UTF-8; else code page 874 when
// acceptLegacy is set; else UTF-8 with replacement characters.
QString decodeTextFile(QByteArrayView bytes, bool acceptLegacy);

} // namespace kronivo
