#pragma once
// The resolution an image file states about itself. Qt's image readers
// answer their screen default (96 dpi) for a file that states none, which
// is no fingerprint's resolution: a file is asked directly instead.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kronivo {

// Dots per inch stated by a PNG (pHYs in metres), BMP (pixels per metre) or
// JPEG (JFIF density in inches or centimetres) file; 0 when the file states
// none, states only an aspect ratio, or is of another kind.
// `file` is the whole file or its start.
int StatedResolution(const QByteArray &file);
// 0 also for what is not a regular file.
int StatedResolutionOfFile(const QString &path);

} // namespace kronivo
