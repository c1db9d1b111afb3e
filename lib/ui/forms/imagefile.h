#pragma once
// A picture the operator named (a photo, the terminal's background): read
// only from a regular file of at most kMaxPictureFileBytes, so that a pipe or
// a device named as a picture is refused at once instead of holding the
// window for good.

#include <QtCore/QString>
#include <QtGui/QImage>

namespace kronivo {

inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// The picture, turned as its file says (a photo's orientation); a null image
// with *error ("Cannot read <file>: <why>", or the image reader's reason)
// when there is none.
QImage readPictureFile(const QString &path, QString *error = nullptr);

} // namespace kronivo
