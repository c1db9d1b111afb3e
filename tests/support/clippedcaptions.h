#pragma once
// The captions a window cuts: a visible grid column narrower than its
// caption needs, or a read-only box narrower than the text it shows, as the
// operator meets them after switching the language (an English text longer
// than the Thai one the width was made for). Header only, for the test
// areas of windows (they link the user-interface library).
#include "ui/forms/formhelpers.h"

#include <QtCore/QStringList>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace kronivo::test {

// "<caption>: <width> of <needed> px" for each cut caption of the window's
// visible horizontal headers; a stretched last column is as wide as the
// grid leaves it and is not counted.
inline QStringList clippedCaptionsOf(QWidget &window)
{
    QStringList clipped;
    for (QHeaderView *header : window.findChildren<QHeaderView *>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(&window) || !header->model())
            continue;
        const int last = header->logicalIndex(header->count() - 1);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || (header->stretchLastSection() && section == last))
                continue;
            const int needed = header->sectionSizeHint(section);
            if (header->sectionSize(section) < needed)
                clipped << QStringLiteral("%1: %2 of %3 px")
                               .arg(header->model()->headerData(section, Qt::Horizontal).toString())
                               .arg(header->sectionSize(section))
                               .arg(needed);
        }
    }
    return clipped;
}

// The same for the window's visible read-only boxes that show a caption
// the program wrote (a month, a period), narrower than their text.
inline QStringList clippedBoxesOf(QWidget &window)
{
    QStringList clipped;
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        if (!box->isReadOnly() || !box->isVisibleTo(&window) || box->text().isEmpty())
            continue;
        const int needed = BoxWidthForText(box, box->text());
        if (box->width() < needed)
            clipped << QStringLiteral("%1: %2 of %3 px").arg(box->text()).arg(box->width()).arg(needed);
    }
    return clipped;
}

} // namespace kronivo::test
