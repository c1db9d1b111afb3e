#pragma once
// The failure of a function that returns false and says why in an optional
// text: `return fail(error, tr("…"));`.

#include <QtCore/QString>

namespace zu {

// Stores the message where the caller asked for one; always false.
inline bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace zu
