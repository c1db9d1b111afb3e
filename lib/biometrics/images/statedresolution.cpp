#include "biometrics/images/statedresolution.h"

#include "zu/files/zureadfile.h"

#include <QtCore/QFile>

#include <algorithm>
#include <limits>

#include <cmath>

namespace kronivo {
namespace {

constexpr double kInchesPerMetre = 0.0254;
constexpr double kCentimetresPerInch = 2.54;
// The header parts looked at all lie well within this.
constexpr qint64 kHeaderBytes = 64 * 1024;

quint32 bigEndian32(const QByteArray &data, qsizetype at)
{
    return quint32(quint8(data[at])) << 24 | quint32(quint8(data[at + 1])) << 16 | quint32(quint8(data[at + 2])) << 8
           | quint32(quint8(data[at + 3]));
}

quint16 bigEndian16(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data[at]) << 8 | quint8(data[at + 1]));
}

qint32 littleEndian32(const QByteArray &data, qsizetype at)
{
    return qint32(quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 | quint32(quint8(data[at + 2])) << 16
                  | quint32(quint8(data[at + 3])) << 24);
}

int perMetre(double dots)
{
    return dots > 0 ? int(std::lround(dots * kInchesPerMetre)) : 0;
}

int pngResolution(const QByteArray &data)
{
    // Chunks follow the 8-byte signature: length, type, data, CRC. pHYs
    // must come before the image data.
    qsizetype at = 8;
    while (at + 8 <= data.size()) {
        const quint32 length = bigEndian32(data, at);
        const QByteArray type = data.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            return 0;
        if (type == "pHYs") {
            if (length < 9 || at + 8 + 9 > data.size())
                return 0;
            const quint32 x = bigEndian32(data, at + 8);
            const bool metres = quint8(data[at + 16]) == 1;
            return metres ? perMetre(x) : 0;
        }
        at += 12 + qsizetype(length);
    }
    return 0;
}

int bmpResolution(const QByteArray &data)
{
    // File header (14 bytes), then an info header of at least 40 bytes
    // with the horizontal pixels per metre at its offset 24.
    if (data.size() < 14 + 40 || littleEndian32(data, 14) < 40)
        return 0;
    return perMetre(littleEndian32(data, 14 + 24));
}

int jpegResolution(const QByteArray &data)
{
    // JFIF: SOI, then APP0 "JFIF\0", version, units, X density.
    if (data.size() < 2 + 2 + 2 + 5 + 2 + 1 + 2 || quint8(data[2]) != 0xFF || quint8(data[3]) != 0xE0
        || data.mid(6, 5) != QByteArray("JFIF\0", 5))
        return 0;
    const int units = quint8(data[13]);
    const int x = bigEndian16(data, 14);
    if (x <= 0)
        return 0;
    if (units == 1)
        return x;
    if (units == 2)
        return int(std::lround(x * kCentimetresPerInch));
    return 0;
}

} // namespace

int StatedResolution(const QByteArray &file)
{
    // What a file states of itself lies in its first part.
    const QByteArray fileStart = QByteArray::fromRawData(file.constData(), std::min<qsizetype>(file.size(), kHeaderBytes));
    if (fileStart.startsWith("\x89PNG\r\n\x1a\n"))
        return pngResolution(fileStart);
    if (fileStart.startsWith("BM"))
        return bmpResolution(fileStart);
    if (fileStart.startsWith("\xFF\xD8"))
        return jpegResolution(fileStart);
    return 0;
}

int StatedResolutionOfFile(const QString &path)
{
    // An image of any length, but a regular file: a pipe someone copied
    // among the images would hold the reader for good.
    RegularFile opened(path, std::numeric_limits<qint64>::max());
    QFile file;
    if (!opened.isOpen() || !file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return 0;
    return StatedResolution(file.read(kHeaderBytes));
}

} // namespace kronivo
