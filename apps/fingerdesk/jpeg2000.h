#pragma once
// JPEG 2000 pictures (JP2 files) of grey images, through OpenJPEG.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace kronivo {

// The picture as a grey JP2 file; `rate` is the compressed size as a part
// of the raw size (0.1: a tenth), 0 or more than 1 lossless. Empty with
// *error set when encoding fails.
QByteArray EncodeJpeg2000(const QImage &image, double rate, QString *error);
// A JP2 file back into a grey picture; null with *error set when it is none.
QImage DecodeJpeg2000(const QByteArray &file, QString *error);

} // namespace kronivo
