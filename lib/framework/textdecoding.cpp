#include "framework/textdecoding.h"

#include <QtCore/QStringDecoder>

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
