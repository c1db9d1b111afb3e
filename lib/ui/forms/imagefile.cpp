/*
 * Reads a picture by first loading the whole file under a size cap, then decoding it from memory.
 */
#include "ui/forms/imagefile.h"

#include "zu/files/zureadfile.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

namespace kronivo {

QImage readPictureFile(const QString &path, QString *error)
{
    // The regular-file and size checks are made by readRegularFile, and its error text is passed
    // on as it stands.
    const FileReadResult file = readRegularFile(path, kMaxPictureFileBytes);
    if (!file.ok()) {
        if (error)
            *error = file.error;
        return {};
    }
    QBuffer buffer;
    buffer.setData(file.bytes);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the image file, so photos come out turned upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull() && error)
        *error = QStringLiteral("Cannot read %1: %2").arg(path, reader.errorString());
    return picture;
}

} // namespace kronivo
