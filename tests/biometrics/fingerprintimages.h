#pragma once
// The real fingerprint images of the shared data folder, for tests that need
// ridges (libfprint's own checks reject anything else).

#include "biometrics/images/graybitmap.h"

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstring>

namespace kronivo::test {

inline QString FingerprintFolder()
{
    const QByteArray configured = qgetenv("KRONIVO_FINGERPRINTS");
    if (!configured.isEmpty())
        return QString::fromLocal8Bit(configured);
    return QString::fromLocal8Bit(qgetenv("KRONIVO_SOURCE_DIR")) + QStringLiteral("/../shared/data/fingerprints");
}

// One image of the shared set as a grey bitmap; empty when it is not there.
inline TVLMGrayBitmap LoadFingerprint(const QString &relativePath)
{
    const QImage image = QImage(QDir(FingerprintFolder()).filePath(relativePath)).convertToFormat(QImage::Format_Grayscale8);
    TVLMGrayBitmap bitmap;
    if (image.isNull())
        return bitmap;
    bitmap.SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap.GetPixels().data() + std::size_t(y) * image.width(), image.constScanLine(y),
                    std::size_t(image.width()));
    return bitmap;
}

} // namespace kronivo::test
