#pragma once
// The text of the XML documents the engine reads (layouts, workbook parts):
// pugixml hands it out as UTF-8.

#include <QtCore/QString>

namespace kronivo::report {

inline QString xmlText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace kronivo::report
